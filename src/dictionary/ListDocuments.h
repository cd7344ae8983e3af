#pragma once

#include "dictionary/WordLists.h"

#include <QFont>

#include <array>

class QObject;
class QTextDocument;

// The documents behind the dictionary window's list controls.
//
// Filling a text document with a list of 50,000 lines takes about a tenth of
// a second, too slow for a check; switching a list control to a document that
// is already filled costs far less. So each list's document is filled the
// first time a word of its length is checked, and shown again by later
// checks for as long as it holds the list unchanged. Text typed into the list
// area changes the document; the next check of that length fills a fresh one.
class ListDocuments {
public:
    ListDocuments(QObject *owner, const QFont &font);

    // The document holding exactly ListesMots[slot].text(), with no undo
    // history. Valid until the next call for the same slot.
    QTextDocument *document(int slot);

    // Whether document is one of the list documents.
    bool isListDocument(const QTextDocument *document) const;

    // A document for a list control's own text, laid out as the list
    // controls need.
    static QTextDocument *createDocument(QObject *owner, const QFont &font);

private:
    QObject *m_owner;
    QFont m_font;
    std::array<QTextDocument *, kWordListCount> m_documents{};
    std::array<quint64, kWordListCount> m_revisions{};
};
