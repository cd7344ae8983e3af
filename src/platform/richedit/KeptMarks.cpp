#include "platform/richedit/KeptMarks.h"

#include "platform/rtf/RtfKept.h"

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
    font = format.toCharFormat().font().resolve(font);
    const qreal size = font.pointSizeF() > 0 ? font.pointSizeF() : 10;
    font.setPointSizeF(qMax<qreal>(1, size * 2 / 3));
    return font;
}

} // namespace

QString KeptMarks::markText(const QTextFormat &format)
{
    switch (rtf::keptObjectKind(format)) {
    case rtf::KeptObjectKind::Annotation:
        return QStringLiteral("†");
    case rtf::KeptObjectKind::Section:
        return QStringLiteral("§");
    case rtf::KeptObjectKind::AnnotationRange:
        // Where the commented text starts and ends.
        return rtf::keptObjectRtf(format).rtf.contains("atrfstart") ? QStringLiteral("[")
                                                                    : QStringLiteral("]");
    case rtf::KeptObjectKind::Footnote:
        break;
    }
    return QStringLiteral("*");
}

QSizeF KeptMarks::intrinsicSize(QTextDocument *document, int, const QTextFormat &format)
{
    const QFontMetricsF metrics(markFont(document, format));
    QFont text = format.toCharFormat().font();
    if (document)
        text = text.resolve(document->defaultFont());
    // As high as the line's text, so that the line keeps its height.
    return {metrics.horizontalAdvance(markText(format)) + 1, QFontMetricsF(text).ascent()};
}

void KeptMarks::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int,
                           const QTextFormat &format)
{
    const QFont font = markFont(document, format);
    painter->save();
    painter->setFont(font);
    const QTextCharFormat character = format.toCharFormat();
    if (character.hasProperty(QTextFormat::ForegroundBrush))
        painter->setPen(character.foreground().color());
    painter->drawText(QPointF(rect.left(), rect.top() + QFontMetricsF(font).ascent()),
                      markText(format));
    painter->restore();
}

void KeptMarks::install(QTextDocument &document, KeptMarks &handler)
{
    document.documentLayout()->registerHandler(rtf::KeptObjectType, &handler);
}
