#include "dictionary/ListDocuments.h"

#include <QPlainTextDocumentLayout>
#include <QTextDocument>

#include <algorithm>

ListDocuments::ListDocuments(QObject *owner, const QFont &font) : m_owner(owner), m_font(font) {}

QTextDocument *ListDocuments::createDocument(QObject *owner, const QFont &font)
{
    auto *document = new QTextDocument(owner);
    document->setDocumentLayout(new QPlainTextDocumentLayout(document));
    document->setDefaultFont(font);
    return document;
}

QTextDocument *ListDocuments::document(int slot)
{
    QTextDocument *&document = m_documents[slot];
    const WordList &list = ListesMots[slot];
    const bool stale = document && (document->isModified() || m_revisions[slot] != list.revision());
    if (stale) {
        // A list control may still show it until the check moves on.
        document->deleteLater();
        document = nullptr;
    }
    if (!document) {
        document = createDocument(m_owner, m_font);
        document->setPlainText(list.text());
        document->setModified(false);
        m_revisions[slot] = list.revision();
    }
    document->clearUndoRedoStacks();
    return document;
}

bool ListDocuments::isListDocument(const QTextDocument *document) const
{
    return document &&
           std::find(m_documents.begin(), m_documents.end(), document) != m_documents.end();
}
