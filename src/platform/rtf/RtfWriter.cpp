#include "platform/rtf/RtfWriter.h"

#include <QTextBlock>
#include <QTextDocument>

namespace rtf {

namespace {

void appendEscaped(QByteArray &out, QStringView text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == QChar::LineSeparator) {
            out += "\\line ";
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u >= 0x20) {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
}

} // namespace

// Text and paragraphs only, for now: formats, lists, tables and pictures
// come with the full writer.
QByteArray write(const QTextDocument &document)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss Calibri;}}\n";
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        out += "\\pard\\plain ";
        appendEscaped(out, block.text());
        if (block.next().isValid())
            out += "\\par\n";
    }
    out += "}\n";
    return out;
}

} // namespace rtf
