/*
 * Turns the bytes of a text file into a QString and back, and tells which encoding and line ends
 * they use. Detection looks for a byte-order mark, then tests for strict UTF-8, and otherwise
 * settles on Windows-1252, where every byte has a character. The encoding found is what decoding
 * and encoding then take: both branch on it, sending the Unicode forms through Qt's converters and
 * Windows-1252 through a table. No state is kept between calls, so the caller carries the encoding
 * and the line ending from reading to writing.
 */
#include "platform/text/Encoding.h"

#include <cstring>

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

namespace {

constexpr char utf8Bom[] = "\xEF\xBB\xBF";
constexpr char utf16LeBom[] = "\xFF\xFE";
constexpr char utf16BeBom[] = "\xFE\xFF";

// Windows-1252 from 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Looks the character up backwards in the table: U+20AC is at index 0 and gives 0x80. A C1 control
// is found only where the table holds it as itself, so U+0081 gives 0x81 but U+0080 gives -1,
// which marks a character without a byte.
int windows1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (std::size_t i = 0; i < cp1252High.size(); ++i) {
        if (cp1252High[i] == c)
            return int(0x80 + i);
    }
    return -1;
}

QString decodeWith(QByteArrayView data, QStringConverter::Encoding encoding)
{
    // The mark has been taken off already: a second one is text. Stateless,
    // so that a sequence cut at the end of the file becomes U+FFFD rather
    // than nothing.
    QStringDecoder decoder(encoding, QStringConverter::Flag::ConvertInitialBom |
                                         QStringConverter::Flag::Stateless);
    QString text = decoder.decode(data);
    // U+FDD0 and U+FDD1 are no characters, and a document takes them for the
    // edges of its frames: they would come back as line ends.
    text.replace(QChar(0xFDD0), QChar(QChar::ReplacementCharacter));
    text.replace(QChar(0xFDD1), QChar(QChar::ReplacementCharacter));
    return text;
}

} // namespace

TextEncoding detectEncoding(QByteArrayView data)
{
    if (data.startsWith(utf8Bom))
        return TextEncoding::Utf8Bom;
    if (data.startsWith(utf16LeBom))
        return TextEncoding::Utf16LE;
    if (data.startsWith(utf16BeBom))
        return TextEncoding::Utf16BE;
    // Empty data and plain ASCII pass as UTF-8. "caf" followed by a lone 0xE9 does not: that byte
    // announces three bytes and the data ends, so it is read as Windows-1252.
    return isValidUtf8(data) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

qsizetype byteOrderMarkLength(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8Bom:
        return 3;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        return 2;
    case TextEncoding::Utf8:
    case TextEncoding::Windows1252:
        break;
    }
    return 0;
}

QString decodeText(QByteArrayView data, TextEncoding encoding)
{
    const qsizetype mark = byteOrderMarkLength(encoding);
    // Only the length is checked, not the bytes themselves: encoding must be the one the data's
    // own mark gave, or text is cut off.
    if (mark > 0 && data.size() >= mark)
        data = data.sliced(mark);
    switch (encoding) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        return decodeWith(data, QStringConverter::Utf8);
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        QString text =
            decodeWith(data, encoding == TextEncoding::Utf16LE ? QStringConverter::Utf16LE
                                                               : QStringConverter::Utf16BE);
        // The decoder keeps an odd last byte back for more input: it is
        // half a character, not nothing.
        if (data.size() % 2 != 0)
            text += QChar(QChar::ReplacementCharacter);
        return text;
    }
    case TextEncoding::Windows1252:
        break;
    }
    return fromWindows1252(data);
}

QByteArray encodeText(QStringView text, TextEncoding encoding, bool *lossless)
{
    if (lossless)
        *lossless = true;
    QStringConverter::Encoding unicode = QStringConverter::Utf8;
    QByteArray bytes;
    switch (encoding) {
    case TextEncoding::Windows1252:
        return toWindows1252(text, lossless);
    case TextEncoding::Utf8:
        break;
    case TextEncoding::Utf8Bom:
        bytes = utf8Bom;
        break;
    case TextEncoding::Utf16LE:
        unicode = QStringConverter::Utf16LE;
        bytes = QByteArray(utf16LeBom);
        break;
    case TextEncoding::Utf16BE:
        unicode = QStringConverter::Utf16BE;
        bytes = QByteArray(utf16BeBom);
        break;
    }
    // The encoder is not asked for a mark, since the switch has already put it in bytes; asking
    // here would write it twice.
    QStringEncoder encoder(unicode, QStringConverter::Flag::Stateless);
    bytes += encoder.encode(text);
    return bytes;
}

bool isValidUtf8(QByteArrayView data)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data.data());
    const auto *end = p + data.size();
    while (p < end) {
        // Eight bytes at a time while they are all ASCII, as most text is.
        quint64 eight;
        // The length is tested first, so the copy stays inside the data. memcpy allows any
        // alignment, and the mask tests the top bit of each byte, whatever the machine's byte
        // order.
        if (end - p >= 8 && (std::memcpy(&eight, p, 8), (eight & 0x8080808080808080u) == 0)) {
            p += 8;
            continue;
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int length;
        char32_t code;
        char32_t minimum;
        // The lead byte gives the length, the first bits and the least code that needs that
        // length. For E2 82 AC, code goes from 0x2 to 0x82 to 0x20AC, above the minimum of 0x800.
        if ((c & 0xE0) == 0xC0) {
            length = 2, code = c & 0x1F, minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, code = c & 0x0F, minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, code = c & 0x07, minimum = 0x10000;
        } else {
            // A continuation byte without a lead, or a byte from 0xF8 up.
            return false;
        }
        if (end - p < length)
            return false;
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        // The minimum catches overlong forms: C0 80 gives 0, below 0x80.
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        p += length;
    }
    return true;
}

QString fromWindows1252(QByteArrayView data)
{
    QString text(data.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (const char byte : data) {
        const auto c = static_cast<unsigned char>(byte);
        *out++ = (c >= 0x80 && c < 0xA0) ? cp1252High[c - 0x80] : char16_t(c);
    }
    return text;
}

QByteArray toWindows1252(QStringView text, bool *lossless)
{
    if (lossless)
        *lossless = true;
    // One byte for each UTF-16 unit, so a character beyond U+FFFF, a surrogate pair, becomes two
    // question marks.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    for (const QChar c : text) {
        const int byte = windows1252Byte(c.unicode());
        if (byte < 0 && lossless)
            *lossless = false;
        *out++ = byte < 0 ? '?' : char(byte);
    }
    return bytes;
}

namespace {

template <typename Chars> LineEnding firstLineEnding(const Chars &chars)
{
    const qsizetype size = chars.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (chars[i] == u'\n')
            return LineEnding::Lf;
        // The next character is read only if there is one: a CR that ends the data counts as Cr.
        if (chars[i] == u'\r')
            return (i + 1 < size && chars[i + 1] == u'\n') ? LineEnding::CrLf : LineEnding::Cr;
    }
    return LineEnding::Lf;
}

} // namespace

LineEnding detectLineEnding(QStringView text)
{
    return firstLineEnding(text);
}

LineEnding detectLineEnding(QByteArrayView data)
{
    return firstLineEnding(data);
}

QString normalizeLineBreaks(QString text)
{
    if (!text.contains(u'\r'))
        return text;
    // Pairs go first: were lone CRs replaced before them, each CR LF would become two line ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}
