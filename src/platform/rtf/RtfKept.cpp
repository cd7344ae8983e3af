// Kept RTF: made self-contained when it is read, written into the tables of
// the document it is written with.
#include "platform/rtf/RtfKept.h"

#include "platform/rtf/RtfCodePages.h"
#include "platform/rtf/RtfKeptReading.h"
#include "platform/rtf/RtfTables.h"
#include "platform/rtf/RtfTokenizer.h"
#include "platform/rtf/RtfWriterHead.h"
#include "platform/rtf/RtfWriterText.h"

#include <QTextCharFormat>
#include <QTextDocument>
#include <QVariant>

#include <vector>

namespace rtf {

namespace {

enum KeptProperty {
    KindProperty = QTextFormat::UserProperty + 170,
    RtfProperty,
    FontsProperty,
    ColorsProperty,
};

// Groups deeper than this inside kept RTF share the deepest one's state.
constexpr int MaxKeptDepth = 256;

bool isFontWord(QByteArrayView word)
{
    return word == "f" || word == "af";
}

bool isColorWord(QByteArrayView word)
{
    static constexpr const char *words[] = {
        "cf",    "cb",     "highlight", "chcbpat", "chcfpat", "ulc",     "cbpat",
        "cfpat", "brdrcf", "clcbpat",   "clcfpat", "trcbpat", "trcfpat",
    };
    for (const char *name : words) {
        if (word == name)
            return true;
    }
    return false;
}

void appendControlWord(QByteArray &out, QByteArrayView word, bool hasParameter, int parameter)
{
    out += '\\';
    out += word;
    if (hasParameter)
        out += QByteArray::number(parameter);
}

// Writes the tokens of kept RTF back as RTF: a control word is followed by a
// space before text, so that the text cannot run into it.
class TokenWriter {
public:
    explicit TokenWriter(QByteArray &out) : m_out(out) {}

    void groupStart()
    {
        m_out += '{';
        ++m_depth;
        m_afterWord = false;
    }
    void groupEnd()
    {
        if (m_depth == 0)
            return; // a "}" that would close more than the kept group
        m_out += '}';
        --m_depth;
        m_afterWord = false;
    }
    void word(QByteArrayView word, bool hasParameter, int parameter)
    {
        appendControlWord(m_out, word, hasParameter, parameter);
        m_afterWord = true;
    }
    void symbol(char symbol)
    {
        if (symbol == '\n') {
            word("par", false, 0);
            return;
        }
        if (symbol == '\'')
            return; // an escape without its digits
        const bool afterWord = m_afterWord;
        m_out += '\\';
        m_out += symbol;
        m_afterWord = false;
        if (symbol == '*')
            m_star = Star{m_out.size(), afterWord};
    }
    void rawText(QByteArrayView bytes)
    {
        if (bytes.isEmpty())
            return;
        delimit(bytes.front());
        if (bytes.size() == 1 && (bytes[0] == '\\' || bytes[0] == '{' || bytes[0] == '}'))
            m_out += '\\';
        m_out += bytes;
        m_afterWord = false;
    }
    void text(QStringView text)
    {
        if (text.isEmpty())
            return;
        QByteArray bytes;
        appendRtfText(bytes, text);
        if (bytes.isEmpty())
            return;
        delimit(bytes.front());
        m_out += bytes;
        m_afterWord = false;
    }
    void hexByte(uchar byte)
    {
        static const char digits[] = "0123456789abcdef";
        const char hex[4] = {'\\', '\'', digits[byte >> 4], digits[byte & 15]};
        m_out.append(hex, 4);
        m_afterWord = false;
    }
    void binary(QByteArrayView bytes)
    {
        appendControlWord(m_out, "bin", true, int(bytes.size()));
        m_out += ' ';
        m_out += bytes;
        m_afterWord = false;
    }
    void close()
    {
        while (m_depth > 0)
            groupEnd();
    }
    int depth() const { return m_depth; }
    // Takes back a "\*" written last.
    void dropStar()
    {
        if (m_star.end != m_out.size())
            return;
        m_out.chop(2);
        m_afterWord = m_star.afterWord;
        m_star = Star();
    }

private:
    // A space ends a control word before text that could be read as part
    // of it: a letter, a digit, a hyphen, or a space of the text.
    void delimit(char next)
    {
        const bool digit = next >= '0' && next <= '9';
        const bool letter = (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z');
        if (m_afterWord && (letter || digit || next == '-' || next == ' '))
            m_out += ' ';
    }

    QByteArray &m_out;
    int m_depth = 0;
    bool m_afterWord = false;
    struct Star {
        qsizetype end = -1; // where the last "\*" ends
        bool afterWord = false;
    };
    Star m_star;
};

// Reads on to the end of the group the tokenizer stands in, its "}" left
// for the caller.
void skipToGroupEnd(Tokenizer &tokenizer)
{
    for (int depth = 0;;) {
        Tokenizer ahead = tokenizer;
        const Token token = ahead.next();
        if (token.kind == Token::End || (token.kind == Token::GroupEnd && depth == 0))
            return;
        if (token.kind == Token::GroupStart)
            ++depth;
        else if (token.kind == Token::GroupEnd)
            --depth;
        tokenizer = ahead;
    }
}

// Kept RTF names no more fonts or colours than this; a word past them is
// left out (a font) or automatic (a colour).
constexpr qsizetype MaxKeptEntries = 256;

// The index of value in list, added if needed; -1 when the list is full.
int indexIn(QStringList &list, const QString &value)
{
    const qsizetype found = list.indexOf(value);
    if (found >= 0)
        return int(found);
    if (list.size() >= MaxKeptEntries)
        return -1;
    list.append(value);
    return int(list.size() - 1);
}

} // namespace

bool isKeptObject(const QTextFormat &format)
{
    return format.objectType() == KeptObjectType;
}

KeptObjectKind keptObjectKind(const QTextFormat &format)
{
    switch (format.intProperty(KindProperty)) {
    case int(KeptObjectKind::Annotation):
        return KeptObjectKind::Annotation;
    case int(KeptObjectKind::Section):
        return KeptObjectKind::Section;
    case int(KeptObjectKind::AnnotationRange):
        return KeptObjectKind::AnnotationRange;
    default:
        return KeptObjectKind::Footnote;
    }
}

KeptRtf keptObjectRtf(const QTextFormat &format)
{
    return KeptRtf{format.property(RtfProperty).toByteArray(),
                   format.property(FontsProperty).toStringList(),
                   format.property(ColorsProperty).toStringList(),
                   {}};
}

QTextCharFormat keptObjectFormat(const QTextCharFormat &base, KeptObjectKind kind,
                                 const KeptRtf &kept)
{
    QTextCharFormat format = base;
    format.setObjectType(KeptObjectType);
    format.setProperty(KindProperty, int(kind));
    format.setProperty(RtfProperty, kept.rtf);
    format.setProperty(FontsProperty, kept.fonts);
    format.setProperty(ColorsProperty, kept.colors);
    // The mark stands for the object: a link or raised text around it is
    // not its own.
    format.clearProperty(QTextFormat::TextVerticalAlignment);
    return format;
}

bool hasKeptProperties(const QTextFormat &format)
{
    return format.hasProperty(RtfProperty);
}

QTextCharFormat withoutKeptProperties(const QTextCharFormat &format)
{
    QTextCharFormat text = format;
    for (const int property : {KindProperty, RtfProperty, FontsProperty, ColorsProperty})
        text.clearProperty(property);
    if (text.objectType() == KeptObjectType)
        text.setObjectType(QTextFormat::NoObject);
    return text;
}

void appendKept(KeptRtf &kept, QByteArrayView slice, const KeptSource &source)
{
    struct Group {
        const CodePage *page;
        int unicodeSkip;
    };
    std::vector<Group> groups;
    Group current{source.start, source.unicodeSkip};
    int flatGroups = 0;
    int skip = 0;
    int pendingLead = -1;
    PairDecoder pairs;
    QString text;
    TokenWriter writer(kept.rtf);

    auto flush = [&] {
        if (pendingLead >= 0) {
            text += QChar(QChar::ReplacementCharacter);
            pendingLead = -1;
        }
        writer.text(text);
        text.clear();
    };
    auto appendByte = [&](uchar byte) {
        if (pendingLead >= 0) {
            text += pairs.decode(*current.page, uchar(pendingLead), byte);
            pendingLead = -1;
        } else if (byte < 0x80) {
            if (byte >= 0x20 || byte == '\t')
                text += QLatin1Char(char(byte));
        } else if (current.page->isLeadByte(byte)) {
            pendingLead = byte;
        } else {
            text += current.page->single(byte);
        }
    };
    auto fontPage = [&](int font) {
        const auto it = source.tables.fonts.constFind(font);
        return &CodePage::get(it != source.tables.fonts.cend() && it->codePage != 0
                                  ? it->codePage
                                  : source.documentCodePage);
    };

    Tokenizer tokenizer(slice);
    for (;;) {
        const Token token = tokenizer.next();
        if (token.kind == Token::Text) {
            qsizetype i = 0;
            for (; skip > 0 && i < token.bytes.size(); ++i)
                --skip;
            // An escaped brace or backslash is text of its own.
            for (; i < token.bytes.size(); ++i)
                appendByte(uchar(token.bytes[i]));
            continue;
        }
        if (token.kind == Token::HexByte) {
            if (skip > 0)
                --skip;
            else
                appendByte(token.byte);
            continue;
        }
        if (token.kind == Token::ControlWord && token.word == "u") {
            const int parameter = token.hasParameter ? token.parameter : 0;
            const int value = parameter < 0 ? parameter + 65536 : parameter;
            if (value >= 0x20 && value <= 0xFFFF && value != QChar::ObjectReplacementCharacter)
                text += QChar(char16_t(value));
            else if (value == '\t')
                text += QLatin1Char('\t');
            skip = current.unicodeSkip;
            continue;
        }
        flush();
        if (token.kind == Token::End)
            break;
        if (token.kind == Token::GroupStart || token.kind == Token::GroupEnd) {
            skip = 0;
            if (token.kind == Token::GroupStart) {
                writer.groupStart();
                if (groups.size() < MaxKeptDepth)
                    groups.push_back(current);
                else
                    ++flatGroups;
            } else {
                writer.groupEnd();
                if (flatGroups > 0) {
                    --flatGroups;
                } else if (!groups.empty()) {
                    current = groups.back();
                    groups.pop_back();
                }
            }
            continue;
        }
        if (skip > 0) {
            --skip;
            continue;
        }
        switch (token.kind) {
        case Token::ControlSymbol:
            writer.symbol(token.symbol);
            break;
        case Token::Binary:
            writer.binary(token.bytes);
            break;
        case Token::ControlWord:
            if (token.word == "uc") {
                current.unicodeSkip = qBound(0, token.hasParameter ? token.parameter : 1, 16);
            } else if (token.word == "fonttbl" && writer.depth() > 0) {
                // The rest of the group is a font table, read into the
                // document's own, which the writer writes; kept text names
                // its fonts by name. Written again inside the kept group, it
                // would take the place of the document's table when read
                // back, and change the fonts, and with them the text, after
                // it.
                writer.dropStar();
                skipToGroupEnd(tokenizer);
            } else if (token.word == "ls") {
                // A number in the source's list table, which is not written.
            } else if (isFontWord(token.word)) {
                const int font = token.hasParameter ? token.parameter : 0;
                const auto it = source.tables.fonts.constFind(font);
                if (token.word == "f")
                    current.page = fontPage(font);
                const int index = it != source.tables.fonts.cend() && !it->name.isEmpty()
                                      ? indexIn(kept.fonts, it->name)
                                      : -1;
                if (index >= 0)
                    writer.word(token.word, true, index);
            } else if (token.word == "plain") {
                current.page = fontPage(source.defaultFont);
                writer.word(token.word, false, 0);
            } else if (isColorWord(token.word)) {
                const QColor color = source.tables.color(token.hasParameter ? token.parameter : 0);
                writer.word(token.word, true,
                            color.isValid() ? indexIn(kept.colors, color.name()) + 1 : 0);
            } else {
                writer.word(token.word, token.hasParameter, token.parameter);
            }
            break;
        default:
            break;
        }
    }
    writer.close();
}

void appendKeptWord(KeptRtf &kept, QByteArrayView word)
{
    appendControlWord(kept.rtf, word, false, 0);
    kept.rtf += ' ';
}

namespace {

// Writes the tokens of kept RTF again, its font and colour numbers passed
// through font(n) and color(n); a font mapped below 0 drops its word. When
// plainFont is 0 or more, the text starts in that font and \plain goes back
// to it rather than to the default font of the document written.
template <typename FontMap, typename ColorMap>
QByteArray rewrite(const QByteArray &rtf, FontMap font, ColorMap color, int plainFont = -1)
{
    QByteArray out;
    out.reserve(rtf.size() + 16);
    TokenWriter writer(out);
    if (plainFont >= 0)
        writer.word("f", true, plainFont);
    Tokenizer tokenizer(rtf);
    for (;;) {
        const Token token = tokenizer.next();
        switch (token.kind) {
        case Token::End:
            writer.close();
            return out;
        case Token::GroupStart:
            writer.groupStart();
            break;
        case Token::GroupEnd:
            writer.groupEnd();
            break;
        case Token::Text:
            writer.rawText(token.bytes);
            break;
        case Token::HexByte:
            writer.hexByte(token.byte);
            break;
        case Token::Binary:
            writer.binary(token.bytes);
            break;
        case Token::ControlSymbol:
            writer.symbol(token.symbol);
            break;
        case Token::ControlWord: {
            const int n = token.hasParameter ? token.parameter : 0;
            if (isFontWord(token.word)) {
                if (const int mapped = font(n); mapped >= 0)
                    writer.word(token.word, true, mapped);
            } else if (isColorWord(token.word)) {
                writer.word(token.word, true, color(n));
            } else {
                writer.word(token.word, token.hasParameter, token.parameter);
                if (plainFont >= 0 && token.word == "plain")
                    writer.word("f", true, plainFont);
            }
            break;
        }
        }
    }
}

} // namespace

void finishKept(KeptRtf &kept)
{
    const auto same = [](int n) { return n; };
    kept.rtf = rewrite(kept.rtf, same, same);
}

void trimKept(KeptRtf &kept)
{
    QStringList fonts;
    QStringList colors;
    kept.rtf = rewrite(
        kept.rtf,
        [&](int n) {
            return n >= 0 && n < kept.fonts.size() ? indexIn(fonts, kept.fonts.at(n)) : -1;
        },
        [&](int n) {
            return n > 0 && n <= kept.colors.size() ? indexIn(colors, kept.colors.at(n - 1)) + 1
                                                    : 0;
        });
    kept.fonts = fonts;
    kept.colors = colors;
}

QByteArray writeKept(const KeptRtf &kept, FontTable &fonts, ColorTable &colors)
{
    return rewrite(
        kept.rtf,
        [&](int n) { return n >= 0 && n < kept.fonts.size() ? fonts.index(kept.fonts.at(n)) : -1; },
        [&](int n) {
            return n > 0 && n <= kept.colors.size()
                       ? colors.index(QColor::fromString(kept.colors.at(n - 1)))
                       : 0;
        },
        kept.defaultFamily.isEmpty() ? -1 : fonts.index(kept.defaultFamily));
}

} // namespace rtf
