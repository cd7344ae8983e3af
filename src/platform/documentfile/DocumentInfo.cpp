#include "platform/documentfile/DocumentInfo.h"

#include "platform/rtf/RtfKept.h"
#include "platform/rtf/RtfReader.h"

#include <QRegularExpression>
#include <QTextDocument>

#include <cctype>

namespace {

// The content of the kept group {\name ...}, without its braces and name;
// empty when there is none.
QByteArray keptGroup(const QByteArray &rtf, QByteArrayView name)
{
    const QByteArray opening = "{\\" + name.toByteArray();
    qsizetype from = 0;
    while ((from = rtf.indexOf(opening, from)) >= 0) {
        const qsizetype start = from + opening.size();
        from = start;
        // {\titlepg is not {\title.
        if (start < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf.at(start))))
            continue;
        int depth = 1;
        for (qsizetype i = start; i < rtf.size(); ++i) {
            const char c = rtf.at(i);
            if (c == '\\')
                ++i; // \{, \} and \\ are text
            else if (c == '{')
                ++depth;
            else if (c == '}' && --depth == 0)
                return rtf.mid(start, i - start);
        }
        return {};
    }
    return {};
}

struct Language {
    int primary; // the low ten bits of a Windows language number
    const char *tag;
};

constexpr Language languages[] = {
    {0x01, "ar"}, {0x02, "bg"}, {0x03, "ca"}, {0x04, "zh"}, {0x05, "cs"}, {0x06, "da"},
    {0x07, "de"}, {0x08, "el"}, {0x09, "en"}, {0x0A, "es"}, {0x0B, "fi"}, {0x0C, "fr"},
    {0x0D, "he"}, {0x0E, "hu"}, {0x10, "it"}, {0x11, "ja"}, {0x12, "ko"}, {0x13, "nl"},
    {0x14, "no"}, {0x15, "pl"}, {0x16, "pt"}, {0x18, "ro"}, {0x19, "ru"}, {0x1A, "hr"},
    {0x1B, "sk"}, {0x1D, "sv"}, {0x1F, "tr"}, {0x22, "uk"}, {0x24, "sl"}, {0x25, "et"},
    {0x26, "lv"}, {0x27, "lt"}, {0x2A, "vi"}, {0x2D, "eu"}, {0x56, "gl"},
};

} // namespace

QString documentTitle(const QTextDocument &document)
{
    const QByteArray title = keptGroup(rtf::keptParts(document).info.rtf, "title");
    if (title.isEmpty())
        return {};
    // Kept RTF holds its text as the writer writes it: the reader decodes it.
    QTextDocument text;
    rtf::read("{\\rtf1\\ansi\\ansicpg1252\\uc1{" + title + "}}", text);
    return text.toPlainText().simplified();
}

QString documentLanguage(const QTextDocument &document)
{
    static const QRegularExpression deflang(QStringLiteral("\\\\deflang(\\d+)(?!\\d)"));
    const QRegularExpressionMatch match =
        deflang.match(QString::fromLatin1(rtf::keptParts(document).settings));
    if (match.hasMatch()) {
        const int primary = match.captured(1).toInt() & 0x3FF;
        for (const Language &language : languages) {
            if (language.primary == primary)
                return QString::fromLatin1(language.tag);
        }
    }
    return QStringLiteral("fr");
}
