#pragma once

// How far two texts of the same document agree, word for word, once the
// differences that do not matter between readers are set aside.

#include <QChar>
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Folds whitespace and sets list markers aside: the reference writes numbers
// and bullets as text, a Qt list draws them.
inline QStringList normalisedWords(QString text)
{
    static const QRegularExpression marker(
        QStringLiteral(
            R"(^\s*(?:[•◦▪■□●○·–\x{F0B7}\x{F0A7}\x{F0D8}-]|\(?(?:\d{1,3}|[a-zA-Z]|[ivxlcdmIVXLCDM]{1,6})[.)]|\d{1,3}(?=\s*$))(?:\s|$))"),
        QRegularExpression::UseUnicodePropertiesOption);
    text.remove(QChar(0xFEFF));
    text.remove(QChar(0x00AD));
    text.remove(QChar::ObjectReplacementCharacter);
    text.replace(QChar(QChar::LineSeparator), u'\n');
    text.replace(QChar(QChar::ParagraphSeparator), u'\n');
    QStringList words;
    for (QString line : text.split(u'\n')) {
        line.replace(QChar(0x00A0), u' ');
        line.remove(marker);
        QString word;
        for (const QChar c : std::as_const(line)) {
            if (!c.isSpace()) {
                word += c;
            } else if (!word.isEmpty()) {
                words += word;
                word.clear();
            }
        }
        if (!word.isEmpty())
            words += word;
    }
    return words;
}

// How much two texts share, word for word, from 0 to 1 (the Dice
// coefficient of their word multisets).
inline double similarity(const QStringList &a, const QStringList &b)
{
    if (a.isEmpty() && b.isEmpty())
        return 1.0;
    QHash<QString, int> counts;
    for (const QString &word : a)
        ++counts[word];
    qsizetype common = 0;
    for (const QString &word : b) {
        auto it = counts.find(word);
        if (it != counts.end() && *it > 0) {
            --*it;
            ++common;
        }
    }
    return 2.0 * double(common) / double(a.size() + b.size());
}
