// Writes the words of a hunspell dictionary with the forms its affix rules
// give them (plurals, feminines, conjugations, units with their multiples):
// one word a line, in UTF-8, sorted in code-point order without duplicates.
//
// Only the lexicon's common words are taken: entries written in small
// letters that may be written in capitals (no KEEPCASE) and that the lexicon
// offers (no NOSUGGEST, FORBIDDENWORD or ONLYINCOMPOUND). A form that the
// lexicon marks as needing an affix (NEEDAFFIX) is written only with one.
// Prefix rules that join an elided word ("l'", "qu'", "d'hecto") are left
// out: "l'arbre" is two words. So are circumfixes, which this tool does not
// pair.
//
// Usage: expand_lexicon DIC AFF OUTPUT

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Word = std::u32string;

int fail(const QString &message)
{
    std::fprintf(stderr, "expand_lexicon: %s\n", qPrintable(message));
    return 1;
}

Word toWord(const QString &text)
{
    Word word;
    for (const char32_t c : text.toUcs4())
        word.push_back(c);
    return word;
}

// One letter of a rule's condition: a letter, any letter (".") or a set of
// letters ("[aeo]"), or the letters outside a set ("[^aeo]").
struct ConditionLetter {
    Word letters;
    bool any = false;
    bool negated = false;

    bool matches(char32_t c) const
    {
        if (any)
            return true;
        const bool listed = letters.find(c) != Word::npos;
        return listed != negated;
    }
};

std::vector<ConditionLetter> parseCondition(const Word &text)
{
    std::vector<ConditionLetter> condition;
    for (std::size_t i = 0; i < text.size(); ++i) {
        ConditionLetter letter;
        if (text[i] == U'.') {
            letter.any = true;
        } else if (text[i] == U'[') {
            ++i;
            if (i < text.size() && text[i] == U'^') {
                letter.negated = true;
                ++i;
            }
            for (; i < text.size() && text[i] != U']'; ++i)
                letter.letters.push_back(text[i]);
        } else {
            letter.letters.push_back(text[i]);
        }
        condition.push_back(std::move(letter));
    }
    return condition;
}

// A prefix rule puts `add` in place of `strip` at the start of a word whose
// first letters meet the condition; a suffix rule does so at the end.
struct AffixRule {
    Word strip;
    Word add;
    QStringList continuation; // flags that the made word carries
    std::vector<ConditionLetter> condition;
};

struct AffixClass {
    bool crossProduct = false; // may join an affix of the other kind
    std::vector<AffixRule> rules;
};

class Lexicon {
public:
    QString load(const QString &affixPath, const QString &dictionaryPath);
    std::vector<QString> forms() const;

private:
    enum class FlagKind { Character, Long, Number };

    QStringList splitFlags(const QString &field) const;
    QStringList flagsOf(const QString &field) const;
    bool appliesAtStart(const AffixRule &rule, const Word &root) const;
    bool appliesAtEnd(const AffixRule &rule, const Word &root) const;
    bool usable(const AffixRule &rule) const;
    void addForms(const Word &stem, const QStringList &flags, std::vector<Word> &out) const;

    FlagKind m_flagKind = FlagKind::Character;
    int m_aliasCount = -1;
    QList<QStringList> m_aliases; // AF: flag sets that entries name by number, from 1
    QHash<QString, AffixClass> m_prefixes;
    QHash<QString, AffixClass> m_suffixes;
    QString m_needAffix, m_circumfix;
    QStringList m_leftOut; // flags whose entries are not taken
    bool m_fullStrip = false;
    std::vector<std::pair<Word, QStringList>> m_entries;
};

// The lines of a UTF-8 file, without their line ends, or an error message.
QString readLines(const QString &path, QStringList *lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1 (%2)").arg(path, file.errorString());
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(file.readAll());
    if (utf8.hasError())
        return QStringLiteral("%1 is not UTF-8 text").arg(path);
    *lines = text.split(u'\n');
    for (QString &line : *lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return {};
}

QStringList fieldsOf(const QString &line)
{
    return line.simplified().split(u' ', Qt::SkipEmptyParts);
}

QString Lexicon::load(const QString &affixPath, const QString &dictionaryPath)
{
    QStringList lines;
    if (QString error = readLines(affixPath, &lines); !error.isEmpty())
        return error;
    QHash<QString, int> rulesLeft; // per "PFX flag" or "SFX flag", after its header
    for (const QString &line : std::as_const(lines)) {
        const QStringList fields = fieldsOf(line);
        if (fields.isEmpty() || fields[0].startsWith(u'#'))
            continue;
        const QString &key = fields[0];
        if (key == u"SET" && fields.size() > 1 && fields[1] != u"UTF-8") {
            return QStringLiteral("%1: only UTF-8 dictionaries are read, not %2")
                .arg(affixPath, fields[1]);
        }
        if (key == u"FLAG" && fields.size() > 1) {
            if (fields[1] == u"long")
                m_flagKind = FlagKind::Long;
            else if (fields[1] == u"num")
                m_flagKind = FlagKind::Number;
        } else if (key == u"AF" && fields.size() > 1) {
            if (m_aliasCount < 0)
                m_aliasCount = fields[1].toInt(); // the first line gives the count
            else
                m_aliases.append(splitFlags(fields[1]));
        } else if ((key == u"NEEDAFFIX" || key == u"PSEUDOROOT") && fields.size() > 1) {
            m_needAffix = fields[1];
        } else if (key == u"CIRCUMFIX" && fields.size() > 1) {
            m_circumfix = fields[1];
        } else if ((key == u"KEEPCASE" || key == u"NOSUGGEST" || key == u"FORBIDDENWORD" ||
                    key == u"ONLYINCOMPOUND") &&
                   fields.size() > 1) {
            m_leftOut.append(fields[1]);
        } else if (key == u"FULLSTRIP") {
            m_fullStrip = true;
        } else if ((key == u"PFX" || key == u"SFX") && fields.size() >= 4) {
            const QString &flag = fields[1];
            AffixClass &affixes = (key == u"PFX" ? m_prefixes : m_suffixes)[flag];
            int &left = rulesLeft[key + flag];
            if (left == 0) { // the header: cross product and count of rules
                affixes.crossProduct = fields[2] == u"Y";
                left = fields[3].toInt();
                continue;
            }
            --left;
            AffixRule rule;
            if (fields[2] != u"0")
                rule.strip = toWord(fields[2]);
            const qsizetype slash = fields[3].indexOf(u'/');
            const QString add = fields[3].left(slash);
            if (add != u"0")
                rule.add = toWord(add.normalized(QString::NormalizationForm_C));
            if (slash >= 0)
                rule.continuation = flagsOf(fields[3].mid(slash + 1));
            rule.condition = parseCondition(toWord(fields.value(4, QStringLiteral("."))));
            affixes.rules.push_back(std::move(rule));
        }
    }

    if (QString error = readLines(dictionaryPath, &lines); !error.isEmpty())
        return error;
    for (qsizetype i = 1; i < lines.size(); ++i) { // the first line is the count
        const QStringList fields = fieldsOf(lines[i]);
        if (fields.isEmpty())
            continue;
        // "word/flags", where "\/" is a slash of the word.
        QString entry = fields[0];
        qsizetype slash = -1;
        for (qsizetype at = 0; at < entry.size(); ++at) {
            if (entry[at] == u'\\' && at + 1 < entry.size() && entry[at + 1] == u'/') {
                entry.remove(at, 1);
            } else if (entry[at] == u'/') {
                slash = at;
                break;
            }
        }
        const Word word = toWord(entry.left(slash).normalized(QString::NormalizationForm_C));
        const QStringList flags = slash >= 0 ? flagsOf(entry.mid(slash + 1)) : QStringList();
        if (word.empty() || !QChar::isLower(word.front()))
            continue;
        const bool leftOut = std::any_of(flags.begin(), flags.end(), [this](const QString &flag) {
            return m_leftOut.contains(flag);
        });
        if (!leftOut)
            m_entries.emplace_back(word, flags);
    }
    return {};
}

QStringList Lexicon::flagsOf(const QString &field) const
{
    if (m_aliasCount < 0)
        return splitFlags(field);
    const int alias = field.toInt();
    return alias >= 1 && alias <= m_aliases.size() ? m_aliases[alias - 1] : QStringList();
}

QStringList Lexicon::splitFlags(const QString &field) const
{
    QStringList flags;
    switch (m_flagKind) {
    case FlagKind::Long:
        for (qsizetype i = 0; i + 1 < field.size(); i += 2)
            flags.append(field.mid(i, 2));
        break;
    case FlagKind::Number:
        flags = field.split(u',', Qt::SkipEmptyParts);
        break;
    case FlagKind::Character:
        for (const char32_t c : field.toUcs4())
            flags.append(QString::fromUcs4(&c, 1));
        break;
    }
    return flags;
}

bool Lexicon::appliesAtStart(const AffixRule &rule, const Word &root) const
{
    const std::size_t rest = m_fullStrip ? 0 : 1; // what stripping must leave
    if (root.size() < rule.strip.size() + rest || !root.starts_with(rule.strip) ||
        root.size() < rule.condition.size())
        return false;
    for (std::size_t i = 0; i < rule.condition.size(); ++i) {
        if (!rule.condition[i].matches(root[i]))
            return false;
    }
    return true;
}

bool Lexicon::appliesAtEnd(const AffixRule &rule, const Word &root) const
{
    const std::size_t rest = m_fullStrip ? 0 : 1;
    if (root.size() < rule.strip.size() + rest || !root.ends_with(rule.strip) ||
        root.size() < rule.condition.size())
        return false;
    const std::size_t from = root.size() - rule.condition.size();
    for (std::size_t i = 0; i < rule.condition.size(); ++i) {
        if (!rule.condition[i].matches(root[from + i]))
            return false;
    }
    return true;
}

// Circumfixes need a partner that the tool does not look for.
bool Lexicon::usable(const AffixRule &rule) const
{
    return m_circumfix.isEmpty() || !rule.continuation.contains(m_circumfix);
}

// A prefix that ends in or holds an elided word ("l'", "d'hecto") makes two
// words of one.
bool joinsElidedWord(const AffixRule &prefix)
{
    return prefix.add.find(U'\'') != Word::npos || prefix.add.find(U'’') != Word::npos;
}

// The stem and what the affix rules of its flags make of it: one suffix, two
// suffixes when the first one's flags name a second, a prefix, or a prefix
// and a suffix when both allow the cross product or one's flags name the
// other.
void Lexicon::addForms(const Word &stem, const QStringList &flags, std::vector<Word> &out) const
{
    const auto needsAffix = [this](const QStringList &carried) {
        return !m_needAffix.isEmpty() && carried.contains(m_needAffix);
    };
    const auto withSuffix = [](const Word &root, const AffixRule &rule) {
        return root.substr(0, root.size() - rule.strip.size()) + rule.add;
    };
    const auto withPrefix = [](const AffixRule &rule, const Word &root) {
        return rule.add + root.substr(rule.strip.size());
    };
    // A prefix and a suffix that would strip the same letters do not meet.
    const auto meet = [&stem](const AffixRule &prefix, const AffixRule &suffix) {
        return prefix.strip.size() + suffix.strip.size() <= stem.size();
    };

    if (!needsAffix(flags))
        out.push_back(stem);

    for (const QString &flag : flags) {
        const auto suffixes = m_suffixes.constFind(flag);
        if (suffixes == m_suffixes.cend())
            continue;
        for (const AffixRule &suffix : suffixes->rules) {
            if (!usable(suffix) || !appliesAtEnd(suffix, stem))
                continue;
            const Word form = withSuffix(stem, suffix);
            if (!needsAffix(suffix.continuation))
                out.push_back(form);
            for (const QString &next : suffix.continuation) {
                if (const auto outer = m_suffixes.constFind(next); outer != m_suffixes.cend()) {
                    for (const AffixRule &second : outer->rules) {
                        if (usable(second) && !needsAffix(second.continuation) &&
                            appliesAtEnd(second, form))
                            out.push_back(withSuffix(form, second));
                    }
                }
                if (const auto prefixes = m_prefixes.constFind(next);
                    prefixes != m_prefixes.cend()) {
                    for (const AffixRule &prefix : prefixes->rules) {
                        if (usable(prefix) && !joinsElidedWord(prefix) &&
                            appliesAtStart(prefix, stem) && meet(prefix, suffix))
                            out.push_back(withPrefix(prefix, form));
                    }
                }
            }
        }
    }

    for (const QString &flag : flags) {
        const auto prefixes = m_prefixes.constFind(flag);
        if (prefixes == m_prefixes.cend())
            continue;
        for (const AffixRule &prefix : prefixes->rules) {
            if (!usable(prefix) || joinsElidedWord(prefix) || !appliesAtStart(prefix, stem))
                continue;
            if (!needsAffix(prefix.continuation))
                out.push_back(withPrefix(prefix, stem));
            for (const QString &other : flags + prefix.continuation) {
                const auto suffixes = m_suffixes.constFind(other);
                const bool joined = prefix.continuation.contains(other) ||
                                    (prefixes->crossProduct && suffixes != m_suffixes.cend() &&
                                     suffixes->crossProduct);
                if (suffixes == m_suffixes.cend() || !joined)
                    continue;
                for (const AffixRule &suffix : suffixes->rules) {
                    if (usable(suffix) && appliesAtEnd(suffix, stem) && meet(prefix, suffix))
                        out.push_back(withPrefix(prefix, withSuffix(stem, suffix)));
                }
            }
        }
    }
}

std::vector<QString> Lexicon::forms() const
{
    std::vector<Word> words;
    for (const auto &[stem, flags] : m_entries)
        addForms(stem, flags, words);
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    std::vector<QString> forms;
    forms.reserve(words.size());
    for (const Word &word : words)
        forms.push_back(QString::fromUcs4(word.data(), qsizetype(word.size())));
    return forms;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4)
        return fail(QStringLiteral("usage: expand_lexicon DIC AFF OUTPUT"));
    const QString dictionary = QFile::decodeName(argv[1]);
    const QString affixes = QFile::decodeName(argv[2]);
    const QString outputPath = QFile::decodeName(argv[3]);

    Lexicon lexicon;
    if (const QString error = lexicon.load(affixes, dictionary); !error.isEmpty())
        return fail(error);
    QByteArray bytes;
    for (const QString &form : lexicon.forms())
        bytes += form.toUtf8() + '\n';

    QSaveFile output(outputPath);
    if (!output.open(QIODevice::WriteOnly) || output.write(bytes) != bytes.size() ||
        !output.commit())
        return fail(QStringLiteral("cannot write %1 (%2)").arg(outputPath, output.errorString()));
    return 0;
}
