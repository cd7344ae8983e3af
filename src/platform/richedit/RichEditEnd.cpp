// The document's last paragraph when it follows a table.
//
// Qt hides an empty paragraph that follows a table in the table's bottom
// right corner. The document's last one is where a user goes to write after
// the table, with Ctrl+End: the caret stood at the table's right edge, and a
// table wider than the window took the view sideways, away from the text, to
// show it. The editor shows that paragraph as a line of its own under the
// table, where its text goes once typed, as word processors do.
#include "platform/richedit/RichEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QtMath>

void RichEdit::followLayout()
{
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    if (layout == m_followedLayout)
        return;
    m_followedLayout = layout;
    // A new document is shown as large as the one before.
    if (m_zoom != 100) {
        applyZoom();
        layOutAgain();
    }
    // Qt places the paragraph again each time it lays the document out.
    connect(layout, &QAbstractTextDocumentLayout::update, this, &RichEdit::placeLastParagraph);
}

QTextBlock RichEdit::lastParagraphAfterTable() const
{
    const QTextBlock last = document()->lastBlock();
    if (last.length() != 1)
        return {};
    const QList<QTextFrame *> frames = document()->rootFrame()->childFrames();
    const auto *table = frames.isEmpty() ? nullptr : qobject_cast<QTextTable *>(frames.last());
    if (!table || table->lastPosition() + 1 != last.position())
        return {};
    return last;
}

void RichEdit::placeLastParagraph()
{
    const QTextBlock block = lastParagraphAfterTable();
    QTextLayout *layout = block.isValid() ? block.layout() : nullptr;
    if (!layout || layout->lineCount() == 0)
        return;
    const QTextFrameFormat root = document()->rootFrame()->frameFormat();
    const qreal left = root.leftMargin() + root.border() + root.padding();
    // Qt puts it beside the table's last line, its bottom on the table's.
    if (layout->position().x() <= left)
        return;
    layout->setPosition(QPointF(left, layout->position().y() + layout->boundingRect().height()));
    makeRoomForLastParagraph();
}

void RichEdit::makeRoomForLastParagraph()
{
    // The line lies below the height that Qt gives the document.
    const QTextBlock block = lastParagraphAfterTable();
    const QTextLayout *layout = block.isValid() ? block.layout() : nullptr;
    if (!layout || layout->lineCount() == 0)
        return;
    const qreal bottom = layout->position().y() + layout->boundingRect().height() +
                         document()->rootFrame()->frameFormat().bottomMargin();
    const int room = qCeil(bottom) - viewport()->height();
    QScrollBar *bar = verticalScrollBar();
    if (room > bar->maximum())
        bar->setMaximum(room);
}
