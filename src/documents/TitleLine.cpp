/*
 * Pads a trimmed name by window width: 130 pixels give two spaces.
 */
#include "documents/TitleLine.h"

#include "platform/text/TextUtils.h"

QString titleLine(int windowWidth, const QString &documentName)
{
    const int spaces = windowWidth > 0 ? windowWidth / 60 : 0;
    return QString(spaces, u' ') + Trim(documentName);
}
