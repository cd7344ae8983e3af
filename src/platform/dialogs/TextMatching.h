#pragma once

#include "platform/dialogs/TextFinder.h"

#include <QList>
#include <QStringView>

// An occurrence found in a text: where it starts and how many characters it
// covers there. With accents ignored it may differ from the length of the
// text sought: « cœur » found for « coeur » covers four characters.
struct TextMatch {
    qsizetype position = -1;
    qsizetype length = 0;

    bool found() const { return position >= 0; }
    qsizetype end() const { return position + length; }
    friend bool operator==(const TextMatch &, const TextMatch &) = default;
};

// The text as a search compares it: with ignoreAccents, letters without
// their accents (a decomposed accent dropped too) and the ligatures œ and æ
// as two letters; without matchCase, case-folded.
QString searchForm(QStringView text, bool matchCase, bool ignoreAccents);

// The first occurrence of options.text, which holds no line break, lying
// wholly within [from, to) of text, searching downward; the characters around the range count only to
// tell a whole word. An occurrence never ends inside a letter: « e » is not
// found in the « é » written as e and a combining accent, nor in « œ ».
// A whole word has no letter, digit or « _ » just before or after it: an
// apostrophe or a hyphen ends a word (« l'été » holds the word « été »).
TextMatch findMatch(QStringView text, qsizetype from, qsizetype to, const FindOptions &options);

// Every occurrence within [from, to), in order, none overlapping another.
QList<TextMatch> findAllMatches(QStringView text, qsizetype from, qsizetype to,
                                const FindOptions &options);
