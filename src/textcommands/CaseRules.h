#pragma once

#include <QList>
#include <QString>

// One change to a text: length characters at position replaced by text.
struct TextEdit {
    qsizetype position = 0;
    qsizetype length = 0;
    QString text;
    friend bool operator==(const TextEdit &, const TextEdit &) = default;
};

// The text with the edits applied; edits are in ascending order and do not
// overlap.
QString applyEdits(const QString &text, const QList<TextEdit> &edits);

// Every occurrence of pattern, compared exactly, replaced from left to right;
// the scan resumes after each occurrence, so they never overlap.
QString replaceAllExact(const QString &text, const QString &pattern, const QString &replacement);

// Simple one-to-one case mapping, the same whatever the user's language: the
// length never changes, and a character without a single counterpart stays.
QString simpleUpperCase(const QString &text);
QString simpleLowerCase(const QString &text);

// The letters the word and sentence rules know: a to z, then ê é è à ô.
bool hasCapitalPair(QChar c);

// One sentence per line: a line break after every ". ".
QList<TextEdit> sentencePerLineEdits(const QString &text);
// Capital at the start of a line: the line without the characters up to
// U+0020 at its ends, its first character in capitals.
QList<TextEdit> lineCapitalEdits(const QString &line);

// Capital after a full stop: the small letter (of the table) after ". ".
// Capital at the start of each word: the small letter (of the table) after a
// space. Both change letters only, so the length stays.
QString capitalAfterFullStop(const QString &text);
QString capitalAfterSpace(const QString &text);

// The same rules as whole-text functions.
QString oneSentencePerLine(const QString &text);
QString capitalizeLine(const QString &line);
