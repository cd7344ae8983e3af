#include "platform/dialogs/TextMatching.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <array>

namespace {

char32_t codePointAt(QStringView text, qsizetype i)
{
    const char16_t unit = text[i].unicode();
    if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(unit, text[i + 1].unicode());
    return unit;
}

char32_t codePointBefore(QStringView text, qsizetype i)
{
    const char16_t unit = text[i - 1].unicode();
    if (QChar::isLowSurrogate(unit) && i >= 2 && text[i - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[i - 2].unicode(), unit);
    return unit;
}

qsizetype unitsOf(char32_t c)
{
    return QChar::requiresSurrogates(c) ? 2 : 1;
}

bool isMark(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

bool isWordCharacter(char32_t c)
{
    return QChar::isLetterOrNumber(c) || isMark(c) || c == U'_';
}

// The letter an accented letter is made of: the first character of its
// canonical decomposition when the others are all accents. Hangul syllables
// and the like decompose into letters and stay whole.
char32_t baseLetter(char32_t c)
{
    while (QChar::decompositionTag(c) == QChar::Canonical) {
        const QString parts = QChar::decomposition(c);
        if (parts.isEmpty())
            break;
        const char32_t first = codePointAt(parts, 0);
        for (qsizetype i = unitsOf(first); i < parts.size();) {
            const char32_t accent = codePointAt(parts, i);
            if (QChar::category(accent) != QChar::Mark_NonSpacing)
                return c;
            i += unitsOf(accent);
        }
        c = first;
    }
    return c;
}

// What one character of the text becomes in the search form: none, one or
// two characters.
struct Folded {
    std::array<char32_t, 2> letters{};
    int size = 0;
};

Folded fold(char32_t c, bool matchCase, bool ignoreAccents)
{
    Folded folded{{c, 0}, 1};
    if (ignoreAccents) {
        switch (c) {
        case U'œ':
            folded = {{U'o', U'e'}, 2};
            break;
        case U'Œ':
            folded = {{U'O', U'E'}, 2};
            break;
        case U'æ':
            folded = {{U'a', U'e'}, 2};
            break;
        case U'Æ':
            folded = {{U'A', U'E'}, 2};
            break;
        default:
            if (QChar::category(c) == QChar::Mark_NonSpacing)
                return {};
            folded.letters[0] = baseLetter(c);
        }
    }
    if (!matchCase)
        for (int i = 0; i < folded.size; ++i)
            folded.letters[i] = QChar::toCaseFolded(folded.letters[i]);
    return folded;
}

// The Latin letters, which make up nearly all of a French text, come from a
// table worked out once for each way of comparing.
constexpr char16_t LatinEnd = 0x250;

struct LatinFolded {
    std::array<char16_t, 2> letters{};
    quint8 size = 0;
};
using LatinTable = std::array<LatinFolded, LatinEnd>;

const LatinTable &latinTable(bool matchCase, bool ignoreAccents)
{
    static const std::array<LatinTable, 4> tables = [] {
        std::array<LatinTable, 4> made{};
        for (int way = 0; way < 4; ++way)
            for (char16_t c = 0; c < LatinEnd; ++c) {
                const Folded folded = fold(c, way & 1, way & 2);
                LatinFolded &entry = made[way][c];
                entry.size = quint8(folded.size);
                for (int i = 0; i < folded.size; ++i)
                    entry.letters[i] = char16_t(folded.letters[i]);
            }
        return made;
    }();
    return tables[(matchCase ? 1 : 0) | (ignoreAccents ? 2 : 0)];
}

// The search form of text in form, and where each of its characters comes
// from in sources (then text.size()), both written over in the room they
// already have.
void foldInto(QStringView text, bool matchCase, bool ignoreAccents, QString &form,
              std::vector<qsizetype> &sources)
{
    const LatinTable &latin = latinTable(matchCase, ignoreAccents);
    // A ligature makes two characters, so the room may have to grow.
    form.resize(text.size());
    QChar *out = form.data();
    qsizetype size = 0;
    sources.clear();
    for (qsizetype i = 0; i < text.size();) {
        if (form.size() - size < 4) {
            form.resize(form.size() * 2 + 4);
            out = form.data();
        }
        const char16_t unit = text[i].unicode();
        if (unit < LatinEnd) {
            const LatinFolded &folded = latin[unit];
            for (int k = 0; k < folded.size; ++k)
                out[size++] = QChar(folded.letters[k]);
            sources.insert(sources.end(), folded.size, i);
            ++i;
            continue;
        }
        const char32_t c = codePointAt(text, i);
        const Folded folded = fold(c, matchCase, ignoreAccents);
        for (int k = 0; k < folded.size; ++k) {
            const char32_t letter = folded.letters[k];
            if (QChar::requiresSurrogates(letter)) {
                out[size++] = QChar(QChar::highSurrogate(letter));
                out[size++] = QChar(QChar::lowSurrogate(letter));
                sources.insert(sources.end(), 2, i);
            } else {
                out[size++] = QChar(char16_t(letter));
                sources.push_back(i);
            }
        }
        i += unitsOf(c);
    }
    form.resize(size);
    sources.push_back(text.size());
}

// Whether an occurrence at [start, end) of text stands as the options want:
// it never stops before the accent of its last letter, and a whole word has
// no word character against it.
bool standsAlone(QStringView text, qsizetype start, qsizetype end, bool wholeWord)
{
    if (end < text.size() && isMark(codePointAt(text, end)))
        return false;
    if (!wholeWord)
        return true;
    return (start == 0 || !isWordCharacter(codePointBefore(text, start))) &&
           (end == text.size() || !isWordCharacter(codePointAt(text, end)));
}

// Calls found with each occurrence within [from, to) in order, as long as
// it returns true.
template <class Found>
void scan(QStringView text, qsizetype from, qsizetype to, const FindOptions &options, Found found)
{
    from = std::clamp<qsizetype>(from, 0, text.size());
    to = std::clamp<qsizetype>(to, from, text.size());
    if (options.text.isEmpty())
        return;
    if (!options.ignoreAccents) {
        const QStringView range = text.first(to);
        const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
        for (qsizetype pos = from;;) {
            pos = range.indexOf(options.text, pos, cs);
            if (pos < 0)
                return;
            const qsizetype end = pos + options.text.size();
            if (!standsAlone(text, pos, end, options.wholeWord)) {
                ++pos;
                continue;
            }
            if (!found(TextMatch{pos, end - pos}))
                return;
            pos = end;
        }
    }
    // Accents ignored: both texts in their search form, compared exactly,
    // each occurrence found there taken back to the characters it came from.
    // The text is put in that form a line at a time, in the same room each
    // time: far less memory to go through than the whole text at once.
    const QString sought = searchForm(options.text, options.matchCase, true);
    if (sought.isEmpty())
        return;
    QString folded;
    std::vector<qsizetype> sources;
    for (qsizetype lineStart = from; lineStart < to;) {
        qsizetype lineEnd = text.first(to).indexOf(u'\n', lineStart);
        lineEnd = lineEnd < 0 ? to : lineEnd;
        foldInto(text.sliced(lineStart, lineEnd - lineStart), options.matchCase, true, folded,
                 sources);
        for (qsizetype pos = 0;;) {
            pos = folded.indexOf(sought, pos);
            if (pos < 0)
                break;
            const qsizetype end = pos + sought.size();
            // Not half of a ligature: « e » is not found in « œ ».
            const bool wholeCharacters = (pos == 0 || sources[pos] != sources[pos - 1]) &&
                                         (end == folded.size() || sources[end] != sources[end - 1]);
            const qsizetype start = lineStart + sources[pos];
            const qsizetype stop = lineStart + sources[end];
            if (!wholeCharacters || !standsAlone(text, start, stop, options.wholeWord)) {
                ++pos;
                continue;
            }
            if (!found(TextMatch{start, stop - start}))
                return;
            pos = end;
        }
        lineStart = lineEnd + 1;
    }
}

} // namespace

QString searchForm(QStringView text, bool matchCase, bool ignoreAccents)
{
    QString form;
    std::vector<qsizetype> sources;
    foldInto(text, matchCase, ignoreAccents, form, sources);
    return form;
}

TextMatch findMatch(QStringView text, qsizetype from, qsizetype to, const FindOptions &options)
{
    TextMatch first;
    scan(text, from, to, options, [&first](TextMatch match) {
        first = match;
        return false;
    });
    return first;
}

QList<TextMatch> findAllMatches(QStringView text, qsizetype from, qsizetype to,
                                const FindOptions &options)
{
    QList<TextMatch> matches;
    scan(text, from, to, options, [&matches](TextMatch match) {
        matches.append(match);
        return true;
    });
    return matches;
}
