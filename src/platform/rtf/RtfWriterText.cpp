#include "platform/rtf/RtfWriterText.h"

#include "platform/rtf/RtfCodePages.h"

#include <array>

namespace rtf {

namespace {

// How each character below U+0100 and each Windows-1252 character is written:
// a byte of the code page, or 0 when it needs \u.
class Windows1252Map {
public:
    Windows1252Map()
    {
        const CodePage &page = CodePage::get(1252);
        for (int byte = 0xA0; byte < 0x100; ++byte)
            m_latin[size_t(byte)] = uchar(byte);
        for (int byte = 0x80; byte < 0xA0; ++byte) {
            const char16_t c = page.single(uchar(byte)).unicode();
            // The bytes the code page leaves undefined (read as U+FFFD)
            // are never written: U+FFFD is written as \u.
            if (c >= 0x100 && c != QChar::ReplacementCharacter)
                m_high.push_back({c, uchar(byte)});
        }
    }

    uchar byteFor(char16_t c) const
    {
        if (c < 0x100)
            return m_latin[c];
        // At most 32 entries, so a plain search will do.
        for (const auto &[character, byte] : m_high) {
            if (character == c)
                return byte;
        }
        return 0;
    }

private:
    std::array<uchar, 0x100> m_latin{};
    std::vector<std::pair<char16_t, uchar>> m_high;
};

const Windows1252Map &windows1252()
{
    static const Windows1252Map map;
    return map;
}

void appendUnicode(QByteArray &out, char16_t unit)
{
    out += "\\u";
    out += QByteArray::number(int(qint16(unit)));
    out += '?';
}

} // namespace

void appendRtfText(QByteArray &out, QStringView text)
{
    static const char hex[] = "0123456789abcdef";
    const Windows1252Map &map = windows1252();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x20 && c < 0x80) {
            if (c == u'\\' || c == u'{' || c == u'}')
                out += '\\';
            out += char(c);
            continue;
        }
        // These cases must come before the table, which would write U+00A0 and U+00AD as plain
        // bytes.
        switch (c) {
        case u'\t':
            out += "\\tab ";
            continue;
        case QChar::LineSeparator:
            out += "\\line ";
            continue;
        case 0x00A0:
            out += "\\~";
            continue;
        case 0x00AD:
            out += "\\-";
            continue;
        case 0x2011:
            out += "\\_";
            continue;
        case QChar::ObjectReplacementCharacter:
        case QChar::ParagraphSeparator:
            continue;
        default:
            break;
        }
        // Tabs are already written by now; line feeds and the other controls are dropped here.
        if (c < 0x20)
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            appendUnicode(out, c);
            appendUnicode(out, text[++i].unicode());
            continue;
        }
        if (QChar::isSurrogate(c)) {
            // Half a pair is no character.
            appendUnicode(out, QChar::ReplacementCharacter);
            continue;
        }
        // A result of 0 means that the code page lacks the character; "é" gives 0xE9 and is
        // written as \'e9.
        if (const uchar byte = map.byteFor(c)) {
            const char escaped[4] = {'\\', '\'', hex[byte >> 4], hex[byte & 15]};
            out.append(escaped, 4);
            continue;
        }
        appendUnicode(out, c);
    }
}

} // namespace rtf
