/*
 * Works out case and line changes on plain strings, as new text or as lists of edits that a caller
 * can apply to a document in place. The functions that make edits leave the text alone, and
 * applyEdits carries a list out on a string. Capitals after a prefix come from a small fixed table
 * of letters, while whole-text changes and a line's first character use Qt's Unicode mapping.
 */
#include "textcommands/CaseRules.h"

#include "platform/text/TextUtils.h"

namespace {

// The letters with a capital pair, in the order the rules take them.
constexpr char16_t kAccentedSmall[] = u"êéèàô";
// Must keep the order and length of kAccentedSmall, since a letter's index in one finds its
// capital in the other.
constexpr char16_t kAccentedCapital[] = u"ÊÉÈÀÔ";

// The capital of a letter of the table.
QChar capitalOf(QChar c)
{
    // Only for letters that passed hasCapitalPair; another would give index -1 and read outside
    // the table.
    if (c >= u'a' && c <= u'z')
        return QChar(c.unicode() - u'a' + u'A');
    return QChar(kAccentedCapital[QStringView(kAccentedSmall).indexOf(c)]);
}

// A capital for every letter of the table that follows prefix. Each
// replacement changes only the letter, never the prefix, so one pass from the
// left gives what the replacements taken letter by letter give.
QString capitalAfter(const QString &text, QStringView prefix)
{
    QString result = text;
    const qsizetype n = prefix.size();
    // A prefix at the very end has no letter behind it. The search resumes at the letter itself,
    // so for a space as prefix "a  b" is matched twice and becomes "a  B".
    for (qsizetype i = text.indexOf(prefix); i >= 0 && i + n < text.size();
         i = text.indexOf(prefix, i + n)) {
        const QChar letter = text.at(i + n);
        if (hasCapitalPair(letter))
            result[i + n] = capitalOf(letter);
    }
    return result;
}

// Keeps the text's length, which mapSelection relies on when it compares paragraphs at the same
// positions. A mapping that would need a different number of UTF-16 units is dropped, and a lone
// surrogate stays as it is.
template <class Map> QString mapEachCodePoint(const QString &text, Map map)
{
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar c = result.at(i);
        if (c.isHighSurrogate() && i + 1 < result.size() && result.at(i + 1).isLowSurrogate()) {
            const char32_t mapped = map(QChar::surrogateToUcs4(c, result.at(i + 1)));
            if (QChar::requiresSurrogates(mapped)) {
                result[i] = QChar(QChar::highSurrogate(mapped));
                result[i + 1] = QChar(QChar::lowSurrogate(mapped));
            }
            ++i;
        } else if (!c.isSurrogate()) {
            const char32_t mapped = map(c.unicode());
            if (!QChar::requiresSurrogates(mapped))
                result[i] = QChar(char16_t(mapped));
        }
    }
    return result;
}

} // namespace

// Edits must be in ascending order without overlap, and their positions refer to the original
// text, not to the result so far. Replacing one character at 1 in "abc" by "XY" gives "aXYc".
QString applyEdits(const QString &text, const QList<TextEdit> &edits)
{
    QString result;
    result.reserve(text.size() + edits.size());
    qsizetype from = 0;
    for (const TextEdit &edit : edits) {
        result += QStringView(text).sliced(from, edit.position - from);
        result += edit.text;
        from = edit.position + edit.length;
    }
    result += QStringView(text).sliced(from);
    return result;
}

QString replaceAllExact(const QString &text, const QString &pattern, const QString &replacement)
{
    // An empty pattern would match without moving on, and the loop below would not end.
    if (pattern.isEmpty())
        return text;
    QList<TextEdit> edits;
    // Matches do not overlap: "aa" is found once in "aaa".
    for (qsizetype i = text.indexOf(pattern); i >= 0; i = text.indexOf(pattern, i + pattern.size()))
        edits.append({i, pattern.size(), replacement});
    return applyEdits(text, edits);
}

QString simpleUpperCase(const QString &text)
{
    // One character gives one character, so "ß", whose capital form is two letters, stays.
    return mapEachCodePoint(text, [](char32_t c) { return QChar::toUpper(c); });
}

QString simpleLowerCase(const QString &text)
{
    return mapEachCodePoint(text, [](char32_t c) { return QChar::toLower(c); });
}

bool hasCapitalPair(QChar c)
{
    return (c >= u'a' && c <= u'z') || QStringView(kAccentedSmall).contains(c);
}

QList<TextEdit> sentencePerLineEdits(const QString &text)
{
    QList<TextEdit> edits;
    // The line end goes in behind the space, which stays: "A. B" gets an insertion at 3 and
    // becomes "A. ", then "B" on the next line.
    for (qsizetype i = text.indexOf(u". "); i >= 0; i = text.indexOf(u". ", i + 2))
        edits.append({i + 2, 0, QStringLiteral("\n")});
    return edits;
}

// The edits come in ascending order, as applyEdits needs. "  abc " gives a removal of 2 at 0, "A"
// for 1 at 2, and a removal of 1 at 5. capitalizeEveryLine tells removals from the capital by
// their empty text.
QList<TextEdit> lineCapitalEdits(const QString &line)
{
    const QString trimmed = Trim(line);
    QList<TextEdit> edits;
    if (trimmed.isEmpty()) {
        if (!line.isEmpty())
            edits.append({0, line.size(), QString()});
        return edits;
    }
    // Only blanks come before the trimmed text and it starts with a non-blank, so the first match
    // is its true place.
    const qsizetype first = line.indexOf(trimmed);
    const qsizetype end = first + trimmed.size();
    if (first > 0)
        edits.append({0, first, QString()});
    // The first character, a surrogate pair counting as one.
    const qsizetype width = trimmed.at(0).isHighSurrogate() && trimmed.size() > 1 ? 2 : 1;
    const QString firstChar = trimmed.left(width);
    const QString capital = simpleUpperCase(firstChar);
    // No edit when the character is already a capital or has none, so an unchanged line gives an
    // empty list.
    if (capital != firstChar)
        edits.append({first, width, capital});
    if (end < line.size())
        edits.append({end, line.size() - end, QString()});
    return edits;
}

QString oneSentencePerLine(const QString &text)
{
    return applyEdits(text, sentencePerLineEdits(text));
}

QString capitalAfterFullStop(const QString &text)
{
    return capitalAfter(text, u". ");
}

QString capitalAfterSpace(const QString &text)
{
    return capitalAfter(text, u" ");
}

QString capitalizeLine(const QString &line)
{
    return applyEdits(line, lineCapitalEdits(line));
}
