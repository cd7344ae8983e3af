#include "platform/text/ListBullets.h"

#include "platform/text/DeviceFonts.h"
#include "platform/text/DocumentConventions.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>

namespace {

void paintBullet(QPainter &painter, const QTextDocument &document, const QTextBlock &block,
                 const QString &bullet, const QColor &text)
{
    const QTextLayout *layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return;
    const QTextLine line = layout->lineAt(0);
    const QRectF textRect = line.naturalTextRect();
    // The block's rectangle starts where its layout does, table cells and
    // frames included.
    const QPointF origin =
        document.documentLayout()->blockBoundingRect(block).topLeft() + textRect.topLeft();

    const QTextCharFormat format = QTextCursor(block).charFormat();
    QPaintDevice *device = document.documentLayout()->paintDevice();
    QFont font = format.font();
    if (device)
        font = QFont(font, device);
    const QFontMetricsF metrics(font);
    const qreal space = metrics.horizontalAdvance(u' ');
    qreal x = origin.x() - space - metrics.horizontalAdvance(bullet);
    if (block.textDirection() == Qt::RightToLeft)
        x = origin.x() + textRect.width() + space;

    painter.save();
    painter.setFont(fontOnDevice(font, device, painter.device()));
    painter.setPen(format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                                    : text);
    // On the line's base line, as the item's text.
    painter.drawText(QPointF(x, origin.y() + line.ascent()), bullet);
    painter.restore();
}

} // namespace

void paintListBullets(QPainter &painter, const QTextDocument &document, const QRectF &area,
                      const QColor &text)
{
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    // From the paragraph at the area's top, so that a long document is not
    // laid out to its end for the first screen.
    const int first = layout->hitTest(area.topLeft(), Qt::FuzzyHit);
    QTextBlock block = first >= 0 ? document.findBlock(first) : document.begin();
    for (; block.isValid(); block = block.next()) {
        const QTextList *list = block.textList();
        const QString bullet = list ? listBulletCharacter(list->format()) : QString();
        const QRectF box = layout->blockBoundingRect(block);
        if (box.top() > area.bottom()) {
            const QTextTable *table = QTextCursor(block).currentTable();
            if (!table)
                break;
            // The next cell of the row may begin higher than this paragraph;
            // the next row does not.
            const QTextTableCell cell = table->cellAt(block.position());
            if (cell.column() == 0 && cell.firstPosition() == block.position() &&
                table->parentFrame() == document.rootFrame())
                break;
            block = document.findBlock(cell.lastPosition());
            continue;
        }
        if (!bullet.isEmpty() && box.bottom() >= area.top())
            paintBullet(painter, document, block, bullet, text);
    }
}
