#pragma once

#include <QByteArray>
#include <QStringView>

namespace rtf {

// Text as RTF: Windows-1252 characters as themselves or \'xx, everything else
// as \uN with "?" for readers that do not know \u (the document says \uc1).
// Braces and backslashes are escaped, tabs and forced line breaks become
// \tab and \line, control characters are dropped.
void appendRtfText(QByteArray &out, QStringView text);

// A control word with its number, e.g. "\fs" and 24 give "\fs24".
inline void appendWord(QByteArray &out, const char *word, int parameter)
{
    out += word;
    out += QByteArray::number(parameter);
}

} // namespace rtf
