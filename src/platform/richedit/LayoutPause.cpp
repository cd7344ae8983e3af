#include "platform/richedit/LayoutPause.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

LayoutPause::LayoutPause(QTextEdit *editor)
    : m_editor(editor), m_scroll(editor->verticalScrollBar()->value()),
      m_firstVisible(editor->cursorForPosition(QPoint(0, 0)).position()),
      m_pageWidth(editor->document()->pageSize().width()),
      m_pageHeight(editor->document()->pageSize().height())
{
    // A document whose page has no size is not laid out.
    editor->document()->setPageSize(QSizeF(0, 0));
}

LayoutPause::~LayoutPause()
{
    QTextDocument *document = m_editor->document();
    document->setPageSize(QSizeF(m_pageWidth, m_pageHeight));
    // Laid out as far as the view reaches, so that it can stay there.
    const QTextBlock block = document->findBlock(m_firstVisible);
    if (block.isValid()) {
        const QRectF area = document->documentLayout()->blockBoundingRect(block);
        document->documentLayout()->hitTest(QPointF(0, area.top() + m_editor->viewport()->height()),
                                            Qt::FuzzyHit);
    }
    m_editor->verticalScrollBar()->setValue(m_scroll);
}
