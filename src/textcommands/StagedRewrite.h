#pragma once

// A command that rewrites paragraphs all through a long document. Laying out
// every changed paragraph before the window repaints would keep the user
// waiting for text they cannot see; instead the paragraphs in view are
// rewritten at once, and the others in short steps from the event loop,
// below the view first. The whole command is one undo step, and anything the
// user does (a key, a click, a drop, closing the window) first finishes it.
#include "textcommands/CaseRules.h"

#include <QList>
#include <QString>

class QTextEdit;

// The change of one paragraph: characters taken away (its line ends trimmed),
// then letters replaced one for one.
struct ParagraphChange {
    int block = 0;            // the paragraph's number
    QString original;         // its text as withLineEnds gives it, to check it is unchanged
    QList<TextEdit> removals; // in its text, ascending
    QString before;           // its text once the removals are made
    QString after;            // the same length as before
};

// Makes the changes as one undo step; the caret and the selection stay on the
// same text, and the view stays where it is. Returns at once with only the
// paragraphs in view changed in a long document.
void applyParagraphChanges(QTextEdit *editor, QList<ParagraphChange> changes);

// Makes any changes still waiting now.
void finishParagraphChanges(QTextEdit *editor);
// Whether some are still waiting.
bool paragraphChangesWaiting(QTextEdit *editor);
