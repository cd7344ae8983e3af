// libFuzzer target: a document made by random edits, saved as RTF and as
// plain text, reads back the same.
#include "FuzzChecks.h"
#include "FuzzMain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::failUnless(
        fuzz::checkDocumentSave(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))));
    return 0;
}
