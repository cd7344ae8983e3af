// libFuzzer target: RTF read, written and read again keeps its text.
#include "FuzzChecks.h"
#include "FuzzMain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::failUnless(
        fuzz::checkRtfRoundTrip(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))));
    return 0;
}
