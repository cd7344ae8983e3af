// libFuzzer target: the RTF reader on any bytes behind an RTF header.
#include "FuzzChecks.h"
#include "FuzzMain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::failUnless(
        fuzz::checkRtfRead(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))));
    return 0;
}
