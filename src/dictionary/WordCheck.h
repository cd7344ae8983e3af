#pragma once

#include <QString>

// The rules of the word check, apart from the window.

// The length of a word in characters: ÉTÉ has 3.
int wordLength(const QString &word);

// The first place from `from` on where word stands in text, case for case,
// whatever stands around it; -1 when there is none. A word never spans two
// lines of the text.
qsizetype findWord(const QString &text, const QString &word, qsizetype from);

// The entry that "Voir tous les mots de :" checks for count letters: count
// spaces, none for a count of 0 or less, at most 15.
QString runOfSpaces(int count);
