/*
 * Turns the code page numbers and font charsets of RTF into decoders. CodePage::get builds a page
 * on first request and hands out the same object from then on, while codePageForCharset gives the
 * number to ask for. A single byte is answered from the page's table, filled in the constructor. A
 * lead byte has no character of its own there: the caller must pass it with its trail byte to
 * PairDecoder, which keeps one decoder between calls.
 */
#include "platform/rtf/RtfCodePages.h"

#include <QHash>
#include <QMutex>
#include <QStringDecoder>

#include <memory>

namespace rtf {

namespace {

// Windows-1252 has its own table: Latin-1 would turn 0x80-0x9F (€ ‚ ƒ „ … † ‡
// ˆ ‰ Š ‹ Œ Ž ‘ ’ “ ” • – — ˜ ™ š › œ ž Ÿ) into control characters.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

const char *decoderName(int number)
{
    switch (number) {
    case 437:
        return "IBM437";
    case 850:
        return "IBM850";
    case 874:
        return "windows-874";
    case 932:
        return "windows-31j";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    case 1250:
    case 1251:
    case 1253:
    case 1254:
    case 1255:
    case 1256:
    case 1257:
    case 1258:
        return nullptr; // built from the number below
    case 10000:
        return "macintosh";
    case 10001: // Mac Japanese, Chinese and Korean: the Windows pages hold them
        return "windows-31j";
    case 10002:
        return "Big5";
    case 10003:
        return "windows-949";
    case 10008:
        return "GBK";
    case 10006:
        return "x-mac-greek";
    case 10007:
        return "x-mac-cyrillic";
    case 10029:
        return "x-mac-centraleurroman";
    case 10081:
        return "x-mac-turkish";
    default:
        return nullptr;
    }
}

QByteArray decoderNameFor(int number)
{
    // 1252 is left out so that it ends with an empty name, which the constructor takes as the sign
    // to keep its built-in table.
    if (number >= 1250 && number <= 1258 && number != 1252)
        return "windows-" + QByteArray::number(number);
    if (const char *name = decoderName(number))
        return name;
    return {};
}

bool isDoubleBytePage(int number)
{
    return number == 932 || number == 936 || number == 949 || number == 950 || number == 10001 ||
           number == 10002 || number == 10003 || number == 10008;
}

} // namespace

CodePage::CodePage(int number) : m_number(number)
{
    // The table starts as Windows-1252, so both early returns below leave a usable page: byte 0x80
    // gives U+20AC, byte 0xE9 gives U+00E9.
    for (int byte = 0; byte < 256; ++byte)
        m_single[byte] =
            QChar(byte >= 0x80 && byte < 0xA0 ? windows1252High[byte - 0x80] : char16_t(byte));
    const QByteArray name = decoderNameFor(number);
    if (name.isEmpty()) {
        m_number = 1252;
        return;
    }
    QStringDecoder probe(name.constData());
    // Which names are known depends on how Qt was built. The number changes with the table, so
    // number() tells the page really used.
    if (!probe.isValid()) {
        m_number = 1252;
        return;
    }
    m_doubleByte = isDoubleBytePage(number);
    for (int byte = 0x80; byte < 256; ++byte) {
        // In the Japanese pages 0xA0-0xDF stand alone (0xB1 is a half-width katakana), so they go
        // on to the single-byte decoding, as do 0x80 and 0xFF.
        if (m_doubleByte && byte >= 0x81 && byte <= 0xFE &&
            !((number == 932 || number == 10001) && byte >= 0xA0 && byte <= 0xDF)) {
            m_lead[byte] = true;
            m_single[byte] = QChar(0xFFFD);
            continue;
        }
        // A new decoder for each byte, so that nothing left over from one byte changes the next.
        QStringDecoder decoder(name.constData());
        const char raw = char(byte);
        const QString text = decoder(QByteArrayView(&raw, 1));
        // Some decoders give a control character (SUB) for a byte they
        // cannot map: that is no text either.
        m_single[byte] =
            text.size() == 1 && text.at(0).unicode() >= 0x20 ? text.at(0) : QChar(0xFFFD);
    }
}

QString PairDecoder::decode(const CodePage &page, uchar lead, uchar trail)
{
    // No page has the number 0, since unknown numbers become 1252, so m_page 0 always leads to a
    // new decoder here.
    if (m_page != page.number()) {
        m_decoder.emplace(decoderNameFor(page.number()).constData());
        m_page = page.number();
    }
    const char raw[2] = {char(lead), char(trail)};
    QString text = (*m_decoder)(QByteArrayView(raw, 2));
    if (m_decoder->hasError() || text.isEmpty()) {
        // A bad pair can leave part of itself in the decoder, and its error
        // stays: the next pair gets a new decoder.
        m_page = 0;
        return QString(QChar(0xFFFD));
    }
    for (QChar &c : text) {
        if (c.unicode() < 0x20)
            c = QChar(0xFFFD);
    }
    return text;
}

const CodePage &CodePage::get(int number)
{
    static QMutex mutex;
    static QHash<int, std::shared_ptr<const CodePage>> pages;
    const QMutexLocker locker(&mutex);
    auto it = pages.find(number);
    // The key is the number asked for, so an unknown one gets its own entry holding a 1252 page.
    // Entries are never removed and the pages live on the heap, so the reference returned outlasts
    // the lock and any rehash.
    if (it == pages.end())
        it = pages.insert(number, std::shared_ptr<const CodePage>(new CodePage(number)));
    return **it;
}

int codePageForCharset(int charset)
{
    // Charsets 78 to 81 give Mac page numbers, which share their decoders with 932, 949, 936 and
    // 950.
    switch (charset) {
    case 0:
        return 1252;
    case 77:
        return 10000;
    case 78:
        return 10001;
    case 79:
        return 10003;
    case 80:
        return 10008;
    case 81:
        return 10002;
    case 85:
        return 10006;
    case 86:
        return 10081;
    case 88:
        return 10029;
    case 89:
        return 10007;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return 0;
    }
}

} // namespace rtf
