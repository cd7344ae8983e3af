#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <optional>

namespace rtf {

// Byte-to-text decoding for the code pages RTF documents name through
// \ansicpg, \cpg and \fcharset. Single-byte pages decode through a table of
// 256 characters; double-byte pages (932, 936, 949, 950) mark their lead bytes
// and decode a lead/trail pair at a time.
class CodePage {
public:
    // The code page with this number, built once and kept; unknown numbers
    // give Windows-1252.
    static const CodePage &get(int number);

    int number() const { return m_number; }
    bool isDoubleByte() const { return m_doubleByte; }
    bool isLeadByte(uchar byte) const { return m_doubleByte && m_lead[byte]; }
    QChar single(uchar byte) const { return m_single[byte]; }

private:
    explicit CodePage(int number);

    int m_number;
    bool m_doubleByte = false;
    QChar m_single[256];
    bool m_lead[256] = {};
};

// Decodes the lead/trail pairs of double-byte pages. The decoder of the last
// page is kept from one pair to the next: making one costs far more than
// decoding a pair, and a text in such a page is all pairs.
class PairDecoder {
public:
    // The characters of a lead/trail pair; U+FFFD when the pair is not valid.
    QString decode(const CodePage &page, uchar lead, uchar trail);

private:
    int m_page = 0; // none yet, or the last pair left the decoder in doubt
    // Made in place: a decoder moved into another loses its error count.
    std::optional<QStringDecoder> m_decoder;
};

// The code page that a font's \fcharset value stands for; 0 when the charset
// follows the document's code page (default, symbol) or is unknown.
int codePageForCharset(int charset);

} // namespace rtf
