#pragma once

#include <QString>

class QWidget;

// What the find dialog searches for.
struct FindOptions {
    QString text;
    bool wholeWord = false;
    bool matchCase = false;
    bool downward = true;
    // « é », « è » and « e » alike, « œ » as « oe »; the find dialog never
    // sets it.
    bool ignoreAccents = false;
};

// Searches an edit control (a rich or plain text editor, or a single-line
// edit) from its caret, and selects what it finds. Remembers the last search
// so that "find next" can repeat it.
class TextFinder {
public:
    // Searches target; true and the occurrence selected when found.
    bool find(QWidget *target, const FindOptions &options);
    // Repeats the last search; false when there is none or nothing is found.
    bool findNext(QWidget *target);
    bool hasSearch() const { return !m_last.text.isEmpty(); }
    const FindOptions &lastSearch() const { return m_last; }

private:
    FindOptions m_last;
};

// Position of the occurrence of options.text in text from position start
// (downward) or before it (upward), or -1.
qsizetype findInText(const QString &text, qsizetype start, const FindOptions &options);
