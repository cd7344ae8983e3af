// libFuzzer target: any bytes as a word list file of the dictionary.
#include "FuzzChecks.h"
#include "FuzzMain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::failUnless(
        fuzz::checkWordList(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))));
    return 0;
}
