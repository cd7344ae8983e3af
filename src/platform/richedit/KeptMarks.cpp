/*
 * Gives Qt's text layout the size and the drawing of the anchored objects, which are shown as one
 * small character each. The layout calls intrinsicSize to reserve room and drawObject to fill it;
 * both take the character from markText and the font from markFont, so they agree.
 */
#include "platform/richedit/KeptMarks.h"

#include "platform/model/DocumentModel.h"
#include "platform/text/DeviceFonts.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextDocument>

namespace {

// The mark's font: the text's, two thirds of its size.
QFont markFont(const QTextDocument *document, const QTextFormat &format)
{
    QFont font = document ? document->defaultFont() : QFont();
    // What the text's format sets wins, and the document's default font fills in the rest.
    font = format.toCharFormat().font().resolve(font);
    // A font set in pixels has a point size of -1 and counts as 10. A text of 12 pt gets a mark of
    // 8 pt.
    const qreal size = font.pointSizeF() > 0 ? font.pointSizeF() : 10;
    font.setPointSizeF(qMax<qreal>(1, size * 2 / 3));
    return font;
}

} // namespace

QString KeptMarks::markText(const QTextFormat &format)
{
    switch (model::objectKind(format)) {
    case model::ObjectKind::Comment:
        return QStringLiteral("†");
    case model::ObjectKind::SectionBreak:
        return QStringLiteral("§");
    case model::ObjectKind::CommentRange:
        // Where the commented text starts and ends.
        return model::commentRangeOf(format).start ? QStringLiteral("[") : QStringLiteral("]");
    case model::ObjectKind::Note:
    case model::ObjectKind::None:
        break;
    }
    return QStringLiteral("*");
}

QSizeF KeptMarks::intrinsicSize(QTextDocument *document, int, const QTextFormat &format)
{
    // Measured for the device the document is laid out for (a zoomed view).
    const QPaintDevice *device = document ? document->documentLayout()->paintDevice() : nullptr;
    const QFontMetricsF metrics(markFont(document, format), device);
    QFont text = format.toCharFormat().font();
    if (document)
        text = text.resolve(document->defaultFont());
    // As high as the line's text, so that the line keeps its height.
    return {metrics.horizontalAdvance(markText(format)) + 1, QFontMetricsF(text, device).ascent()};
}

void KeptMarks::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int,
                           const QTextFormat &format)
{
    // The device the mark was measured for, which may not be the one painted on, as when printing.
    const QPaintDevice *device = document ? document->documentLayout()->paintDevice() : nullptr;
    const QFont font = fontOnDevice(markFont(document, format), device, painter->device());
    painter->save();
    painter->setFont(font);
    const QTextCharFormat character = format.toCharFormat();
    if (character.hasProperty(QTextFormat::ForegroundBrush))
        painter->setPen(character.foreground().color());
    // drawText takes the baseline. The box is as high as the text's ascent, so with ascents of 12
    // for the text and 8 for the mark, the mark stands 4 above the line's baseline.
    painter->drawText(
        QPointF(rect.left(), rect.top() + QFontMetricsF(font, painter->device()).ascent()),
        markText(format));
    painter->restore();
}

void KeptMarks::install(QTextDocument &document, KeptMarks &handler)
{
    // The handler is registered with the layout, so a document given another layout needs this
    // call again.
    document.documentLayout()->registerHandler(model::ObjectType, &handler);
}
