#pragma once

#include "dictionary/WordLists.h"

#include <QFont>

#include <array>

class QObject;
class QTextDocument;

// The documents that show the word lists in the dictionary window's list
// controls.
//
// A text document costs time for every block it holds, when it is filled and
// again whenever a control switches to it: one block per word would make a
// check of the 10-letter list (50,000 words) take a tenth of a second. So the
// words are grouped, a few dozen to a block, each ending its line with a line
// separator; the control shows the same lines, and the document's plain text
// and character positions are those of the list, one "\n" between words.
//
// Each list's document is filled when a word of its length is first checked
// and shown again by later checks for as long as it holds the list unchanged:
// text typed into it makes the next check fill a fresh one.
class ListDocuments {
public:
    ListDocuments(QObject *owner, const QFont &font);

    // The document holding exactly ListesMots[slot].text(), unmodified, with
    // no undo history. The one returned before for the slot is deleted once
    // control returns to the event loop when it had been modified.
    QTextDocument *document(int slot);

    // The slot whose list document this is, or -1.
    int slotOf(const QTextDocument *document) const;

    // A document laid out as the plain list controls need.
    static QTextDocument *createDocument(QObject *owner, const QFont &font);

private:
    QObject *m_owner;
    QFont m_font;
    std::array<QTextDocument *, kWordListCount> m_documents{};
    std::array<quint64, kWordListCount> m_revisions{};
};
