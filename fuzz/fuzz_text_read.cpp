// libFuzzer target: the plain-text reader, and the same bytes written back.
#include "FuzzChecks.h"
#include "FuzzMain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::failUnless(
        fuzz::checkTextRead(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))));
    return 0;
}
