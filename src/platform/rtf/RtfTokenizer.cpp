/*
 * Cuts RTF bytes into tokens, one for each call of next(). Both methods read on from m_pos and
 * leave it just past what they took, so the order of calls is the order of the document. next()
 * deals with braces, line breaks and runs of text itself and hands each backslash to
 * readControl(). Groups are not matched here, and one stretch of text may come as several tokens.
 * Once the data is used up, further calls keep returning End.
 */
#include "platform/rtf/RtfTokenizer.h"

#include <array>

namespace rtf {

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The bytes that end a run of text: one look-up a byte instead of five
// comparisons, in the loop every byte of text goes through.
constexpr std::array<bool, 256> endsText = [] {
    std::array<bool, 256> ends{};
    for (const char c : {'{', '}', '\\', '\r', '\n'})
        ends[uchar(c)] = true;
    return ends;
}();

} // namespace

Token Tokenizer::next()
{
    const qsizetype size = m_data.size();
    while (m_pos < size) {
        const char c = m_data[m_pos];
        switch (c) {
        case '{':
            ++m_pos;
            return {Token::GroupStart};
        case '}':
            ++m_pos;
            return {Token::GroupEnd};
        case '\\':
            return readControl();
        // A bare line break is not text: it ends a run, and the loop goes on to the next byte.
        case '\r':
        case '\n':
            ++m_pos;
            continue;
        default:
            break;
        }
        // The switch has ruled out the bytes that end text, so the run holds at least one byte and
        // m_pos moves on.
        const qsizetype start = m_pos;
        const char *const text = m_data.data();
        // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
        while (m_pos < size && !endsText[uchar(text[m_pos])])
            ++m_pos;
        Token token{Token::Text};
        token.bytes = m_data.sliced(start, m_pos - start);
        return token;
    }
    return {Token::End};
}

Token Tokenizer::readControl()
{
    const qsizetype size = m_data.size();
    ++m_pos; // the backslash
    if (m_pos >= size)
        return {Token::End};
    const char c = m_data[m_pos];
    if (!isLetter(c)) {
        ++m_pos;
        if (c == '\'') {
            // The escape takes two characters even when one is not a hex
            // digit, so that a damaged escape does not spill into the text.
            int value = 0;
            int digits = 0;
            for (int i = 0; i < 2 && m_pos < size; ++i) {
                const char d = m_data[m_pos];
                // These bytes stay unread for the next token, so a cut-off escape cannot swallow a
                // brace and upset the nesting of groups.
                if (d == '\\' || d == '{' || d == '}')
                    break;
                ++m_pos;
                if (hexValue(d) >= 0) {
                    // \'e9 gives 14 * 16 + 9 = 233; with a single valid digit, that digit is the
                    // value.
                    value = value * 16 + hexValue(d);
                    ++digits;
                }
            }
            // Without a digit there is no byte to give, and a HexByte of 0 would look like a real
            // one.
            if (digits == 0) {
                Token nothing{Token::ControlSymbol};
                nothing.symbol = '\'';
                return nothing;
            }
            Token token{Token::HexByte};
            token.byte = uchar(value);
            return token;
        }
        // An escaped backslash or brace is text, given as a token of its own.
        if (c == '\\' || c == '{' || c == '}') {
            Token token{Token::Text};
            token.bytes = m_data.sliced(m_pos - 1, 1);
            return token;
        }
        Token token{Token::ControlSymbol};
        // Either line end gives the same symbol. After \r\n the \n is still unread, and next()
        // skips it.
        token.symbol = (c == '\r' || c == '\n') ? '\n' : c;
        return token;
    }

    const qsizetype wordStart = m_pos;
    while (m_pos < size && isLetter(m_data[m_pos]))
        ++m_pos;
    Token token{Token::ControlWord};
    // The loop has passed all the letters, so those beyond WordLimit are dropped and do not turn
    // up as text.
    token.word = m_data.sliced(wordStart, qMin<qsizetype>(m_pos - wordStart, WordLimit));

    bool negative = false;
    // A minus counts only before a digit; otherwise it stays as the text after the word.
    if (m_pos + 1 < size && m_data[m_pos] == '-' && isDigit(m_data[m_pos + 1])) {
        negative = true;
        ++m_pos;
    }
    if (m_pos < size && isDigit(m_data[m_pos])) {
        qint64 value = 0;
        while (m_pos < size && isDigit(m_data[m_pos])) {
            // The value stops growing at the limit, which keeps a long number from overflowing,
            // while its remaining digits are still read past.
            if (value < ParameterLimit)
                value = value * 10 + (m_data[m_pos] - '0');
            ++m_pos;
        }
        value = qMin<qint64>(value, ParameterLimit);
        token.hasParameter = true;
        token.parameter = int(negative ? -value : value);
    }
    // One space belongs to the word as its end; a second one is text. It has to go before \bin is
    // handled, whose data starts right after it.
    if (m_pos < size && m_data[m_pos] == ' ')
        ++m_pos;

    if (token.word == "bin" && token.hasParameter && token.parameter > 0) {
        // A length beyond the end of the data is cut to what is left. The bytes are skipped
        // unread, as braces and backslashes among them mean nothing.
        const qsizetype length = qMin<qsizetype>(token.parameter, size - m_pos);
        Token binary{Token::Binary};
        binary.bytes = m_data.sliced(m_pos, length);
        m_pos += length;
        return binary;
    }
    return token;
}

} // namespace rtf
