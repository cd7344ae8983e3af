#include "dictionary/ListDocuments.h"

#include <QPlainTextDocumentLayout>
#include <QTextDocument>

#include <algorithm>

namespace {

constexpr int kLinesPerBlock = 32;

// The list's text with all but every kLinesPerBlock-th line break turned
// into a line separator: same length, same positions.
QString groupedLines(const QString &text)
{
    QString grouped = text;
    int line = 0;
    for (QChar &c : grouped) {
        if (c == u'\n' && ++line % kLinesPerBlock != 0)
            c = QChar::LineSeparator;
    }
    return grouped;
}

} // namespace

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
    if (document && (document->isModified() || m_revisions[slot] != list.revision())) {
        // A list control may still show it until the check moves on.
        document->deleteLater();
        document = nullptr;
    }
    if (!document) {
        document = createDocument(m_owner, m_font);
        document->setPlainText(groupedLines(list.text()));
        document->setModified(false);
        m_revisions[slot] = list.revision();
    }
    document->clearUndoRedoStacks();
    return document;
}

int ListDocuments::slotOf(const QTextDocument *document) const
{
    const auto found = std::find(m_documents.begin(), m_documents.end(), document);
    return document && found != m_documents.end() ? int(found - m_documents.begin()) : -1;
}
