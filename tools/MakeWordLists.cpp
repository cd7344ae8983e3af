// Builds the dictionary's 14 word lists from French word lists (one word a
// line, UTF-8): every word of any of them that has 2 to 15 characters, in
// capitals, written with letters, hyphens and apostrophes only, that
// Windows-1252 can hold, one list per length, sorted in French
// order without duplicates, written in Windows-1252 with CR LF line ends.
//
// Usage: make_wordlists WORDS... OUTPUT_FOLDER

#include "dictionary/WordLists.h"
#include "platform/text/Encoding.h"

#include <QCollator>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>
#include <vector>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "make_wordlists: %s\n", qPrintable(message));
    return 1;
}

qsizetype characterCount(const QString &word)
{
    qsizetype count = 0;
    for (const QChar c : word)
        count += c.isLowSurrogate() ? 0 : 1;
    return count;
}

// Letters, hyphens and apostrophes: the source lists also hold
// abbreviations ("cit.") and the like, which are not words.
bool isWordSpelling(const QString &word)
{
    for (const QChar c : word) {
        if (!c.isLetter() && c != u'-' && c != u'\'' && c != u'\u2019')
            return false;
    }
    return true;
}

// French dictionary order; words that the collation finds equal keep a fixed
// order, so that every build writes the same files.
void sortFrench(std::vector<QString> &words)
{
    QCollator collator{QLocale(QLocale::French, QLocale::France)};
    struct Keyed {
        QCollatorSortKey key;
        QString word;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(words.size());
    for (QString &word : words)
        keyed.push_back({collator.sortKey(word), std::move(word)});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        const int order = a.key.compare(b.key);
        return order != 0 ? order < 0 : a.word < b.word;
    });
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = std::move(keyed[i].word);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3)
        return fail(QStringLiteral("usage: make_wordlists WORDS... OUTPUT_FOLDER"));
    const QString folder = QFile::decodeName(argv[argc - 1]);

    std::array<std::set<QString>, kWordListCount> byLength;
    for (int source = 1; source < argc - 1; ++source) {
        const QString path = QFile::decodeName(argv[source]);
        QFile input(path);
        if (!input.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read %1 (%2)").arg(path, input.errorString()));
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(input.readAll());
        if (utf8.hasError())
            return fail(QStringLiteral("%1 is not UTF-8 text").arg(path));

        for (const QStringView line : QStringView(text).split(u'\n')) {
            const QString word = line.trimmed().toString().toUpper();
            const int slot = wordListSlot(int(characterCount(word)));
            bool fits = true;
            toWindows1252(word, &fits);
            if (slot >= 0 && fits && isWordSpelling(word))
                byLength[slot].insert(word);
        }
    }

    for (int slot = 0; slot < kWordListCount; ++slot) {
        std::vector<QString> words(byLength[slot].begin(), byLength[slot].end());
        sortFrench(words);
        QByteArray bytes;
        for (const QString &word : words)
            bytes += toWindows1252(word) + "\r\n";

        const QString path = folder + wordListFileName(slot);
        QSaveFile output(path);
        if (!output.open(QIODevice::WriteOnly) || output.write(bytes) != bytes.size() ||
            !output.commit()) {
            return fail(QStringLiteral("cannot write %1 (%2)").arg(path, output.errorString()));
        }
    }
    return 0;
}
