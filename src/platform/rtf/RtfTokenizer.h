#pragma once

#include <QByteArrayView>

namespace rtf {

struct Token {
    enum Kind {
        End,
        GroupStart,
        GroupEnd,
        ControlWord,   // word, hasParameter, parameter
        ControlSymbol, // symbol: \* \~ \- \_ \: \|; a backslash before a line end gives \par
        Text,          // bytes: a run of plain text, line ends removed
        HexByte,       // byte: \'hh
        Binary,        // bytes: the data after \binN
    };

    Token(Kind k = End) : kind(k) {}

    Kind kind;
    QByteArrayView word;
    QByteArrayView bytes;
    int parameter = 0;
    bool hasParameter = false;
    char symbol = 0;
    uchar byte = 0;
};

// Splits RTF bytes into tokens, one pass, no look-back. \binN is handled here
// because its data must never be read as RTF: the next N bytes (cut to what is
// left) come back as one Binary token. Numeric parameters are clamped to
// ±ParameterLimit so that no later arithmetic overflows.
class Tokenizer {
public:
    static constexpr int ParameterLimit = 1 << 30;
    static constexpr int WordLimit = 32;

    explicit Tokenizer(QByteArrayView data) : m_data(data) {}

    Token next();
    qsizetype position() const { return m_pos; }
    QByteArrayView data() const { return m_data; }

private:
    Token readControl();

    QByteArrayView m_data;
    qsizetype m_pos = 0;
};

} // namespace rtf
