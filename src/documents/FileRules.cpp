/*
 * Asks the format registry whether a path names a readable rich-text format.
 */
#include "documents/FileRules.h"

#include "platform/formats/FormatRegistry.h"

bool isFormattedDocument(const QString &path)
{
    const formats::DocumentFormat *format = formats::registry().byPath(path);
    return format && format->canRead() && !format->isPlainText();
}
