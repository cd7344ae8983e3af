/*
 * Draws a dotted line with a centred label above the paragraphs in the painted area that have a
 * page break before them. It walks from the paragraph hit at the area's top and stops at the first
 * such paragraph below the area.
 */
#include "platform/text/PageBreakMarks.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>

void paintPageBreaks(QPainter &painter, const QTextDocument &document, const QRectF &area,
                     const QColor &colour)
{
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    const QString label = QStringLiteral("Saut de page");
    QFont font = document.defaultFont();
    // Three quarters of the document's size, but at least 6 points: 12 gives 9, and 7 gives 6. A
    // font sized in pixels reports -1 and also gets 6.
    font.setPointSizeF(qMax(6.0, font.pointSizeF() * 0.75));
    const QFontMetricsF metrics(font, painter.device());
    const qreal margin = document.documentMargin();
    // The text width is -1 when none is set; the area's right edge then stands in.
    const qreal width = document.textWidth() > 0 ? document.textWidth() : area.right();
    painter.save();
    painter.setFont(font);
    QColor faint = colour;
    faint.setAlphaF(0.6f);
    // From the paragraph at the top of the area: a long document is not
    // walked from its start at each paint.
    const int top = layout->hitTest(QPointF(area.left(), qMax(0.0, area.top() - metrics.height())),
                                    Qt::FuzzyHit);
    // The hit test gives -1 when it finds nothing; the walk then starts at the first paragraph.
    for (QTextBlock block = document.findBlock(qMax(0, top)); block.isValid();
         block = block.next()) {
        if (!(block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) ||
            block == document.firstBlock())
            continue;
        const QRectF box = layout->blockBoundingRect(block);
        if (box.top() > area.bottom())
            break;
        // The line goes in the space above the paragraph.
        const qreal y = box.top() + block.blockFormat().topMargin() / 2;
        // Half the label hangs below the line, so a mark slightly above the area may still show in
        // it.
        if (y < area.top() - metrics.height() || !block.isVisible())
            continue;
        const qreal labelWidth = metrics.horizontalAdvance(label) + 8;
        // With width 400, margin 10 and a labelWidth of 80, the middle is 200 and the lines run
        // from 10 to 160 and from 240 to 390.
        const qreal middle = margin + (width - 2 * margin) / 2;
        painter.setPen(QPen(faint, 1, Qt::DotLine));
        painter.drawLine(QPointF(margin, y), QPointF(middle - labelWidth / 2, y));
        painter.drawLine(QPointF(middle + labelWidth / 2, y), QPointF(width - margin, y));
        painter.setPen(faint);
        painter.drawText(
            QRectF(middle - labelWidth / 2, y - metrics.height() / 2, labelWidth, metrics.height()),
            Qt::AlignCenter, label);
    }
    painter.restore();
}
