// Pictures put into the document, found under the pointer or beside the
// caret, and resized. A picture is a QTextImageFormat whose name is that of
// its image among the document's resources, as the RTF reader makes them.
#include "platform/richedit/RichEdit.h"

#include "platform/model/DocumentModel.h"
#include "platform/text/DocumentConventions.h"
#include "platform/text/PageSettings.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QCryptographicHash>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextLayout>

namespace {

// The same picture twice is one resource; no name of the reader's is taken.
QString resourceName(const NewPicture &picture)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!picture.jpeg.isEmpty()) {
        hash.addData(picture.jpeg);
    } else {
        const QImage &image = picture.image;
        const int header[] = {image.width(), image.height(), int(image.format())};
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(header), sizeof header));
        hash.addData(
            QByteArrayView(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()));
    }
    return QStringLiteral("picture-") + QString::fromLatin1(hash.result().toHex());
}

bool selectsPicture(const QTextCursor &cursor)
{
    return cursor.hasSelection() && cursor.selectionEnd() - cursor.selectionStart() == 1 &&
           cursor.charFormat().isImageFormat();
}

// A cursor on the character at position when it is a picture.
QTextCursor pictureCharacter(QTextDocument *document, int position)
{
    if (position < 0 || position >= document->characterCount() - 1)
        return {};
    QTextCursor cursor(document);
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    return selectsPicture(cursor) ? cursor : QTextCursor();
}

} // namespace

qreal RichEdit::textWidthAtCaret() const
{
    const QTextCursor cursor = textCursor();
    const QTextBlock block = cursor.block();
    // The layout gives each line the width its paragraph has, in a table
    // cell as well.
    if (const QTextLayout *layout = block.layout(); layout && layout->lineCount() > 0) {
        const QTextLine line = layout->lineForTextPosition(cursor.positionInBlock());
        if (line.isValid() && line.width() > 0)
            return line.width();
    }
    const QTextBlockFormat format = block.blockFormat();
    return document()->textWidth() - 2 * document()->documentMargin() - format.leftMargin() -
           format.rightMargin();
}

void RichEdit::insertPicture(const NewPicture &picture)
{
    if (picture.isNull() || isReadOnly())
        return;
    QSizeF size = picture.size.isEmpty() ? QSizeF(picture.image.size()) : picture.size;
    // No wider than the text on the screen, nor than the text of a page,
    // where printing and other programs show it.
    const qreal pageWidth = documentPageLayout().paintRect(QPageLayout::Inch).width() * 96;
    const qreal screenWidth = textWidthAtCaret();
    qreal width = qMin(pageWidth, screenWidth);
    if (width >= 1 && size.width() > width) {
        size.scale(width, size.height(), Qt::KeepAspectRatio);
        // A picture that makes the document taller than the view brings the
        // vertical scroll bar, whose width the text on the screen loses.
        QScrollBar *bar = verticalScrollBar();
        const qreal barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
        if (!bar->isVisible() && verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
            document()->size().height() + size.height() > viewport()->height() &&
            size.width() > screenWidth - barWidth && screenWidth - barWidth >= 1)
            size.scale(screenWidth - barWidth, size.height(), Qt::KeepAspectRatio);
    }

    const QString name = resourceName(picture);
    document()->addResource(QTextDocument::ImageResource, QUrl(name), picture.image);
    if (!picture.jpeg.isEmpty())
        document()->addResource(QTextDocument::ImageResource, pictureBytesUrl(name), picture.jpeg);

    QTextCursor cursor = textCursor();
    // The picture stands in the text's font, as one read does, which gives
    // its line the text's height.
    // Just after a table, that format is the table cell's: it is an
    // object of its own, which the picture must not become.
    QTextCharFormat text = model::withoutObject(cursor.charFormat());
    text.clearProperty(QTextFormat::ObjectType);
    QTextImageFormat format;
    format.merge(text);
    format.setName(name);
    format.setWidth(size.width());
    format.setHeight(size.height());
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    cursor.insertImage(format);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

void RichEdit::adoptPictures(QTextDocument &pasted)
{
    struct Renamed {
        int position;
        int length;
        QTextImageFormat format;
    };
    QList<Renamed> renamed;
    QHash<QString, QString> names; // in pasted, here
    for (QTextBlock block = pasted.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QString name = format.name();
            if (!names.contains(name)) {
                const QVariant shown = pasted.resource(QTextDocument::ImageResource, QUrl(name));
                NewPicture picture;
                picture.image = shown.typeId() == QMetaType::QPixmap
                                    ? shown.value<QPixmap>().toImage()
                                    : shown.value<QImage>();
                if (picture.image.isNull())
                    continue;
                picture.jpeg = pasted.resource(QTextDocument::ImageResource, pictureBytesUrl(name))
                                   .toByteArray();
                const QString own = resourceName(picture);
                document()->addResource(QTextDocument::ImageResource, QUrl(own), picture.image);
                if (!picture.jpeg.isEmpty())
                    document()->addResource(QTextDocument::ImageResource, pictureBytesUrl(own),
                                            picture.jpeg);
                names.insert(name, own);
            }
            format.setName(names.value(name));
            renamed.append({fragment.position(), fragment.length(), format});
        }
    }
    QTextCursor cursor(&pasted);
    for (const Renamed &picture : renamed) {
        cursor.setPosition(picture.position);
        cursor.setPosition(picture.position + picture.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(picture.format);
    }
}

QRect RichEdit::pictureRect(const QTextCursor &picture) const
{
    QTextCursor edge(picture.document());
    edge.setPosition(picture.selectionStart());
    const QRect before = cursorRect(edge);
    edge.setPosition(picture.selectionEnd());
    const QRect after = cursorRect(edge);
    // Past the end of its line, the picture reaches the line's end.
    const int right = after.top() == before.top() ? after.left() : viewport()->width();
    return QRect(QPoint(before.left(), before.top()), QPoint(right, before.bottom()));
}

QTextCursor RichEdit::pictureAt(const QPoint &point) const
{
    const QPointF inDocument(point.x() + horizontalScrollBar()->value(),
                             point.y() + verticalScrollBar()->value());
    const int hit = document()->documentLayout()->hitTest(inDocument, Qt::ExactHit);
    if (hit >= 0) {
        // The hit is the place before or after the picture, by the half.
        for (const int position : {hit, hit - 1}) {
            const QTextCursor picture = pictureCharacter(document(), position);
            if (!picture.isNull() && pictureRect(picture).contains(point))
                return picture;
        }
    }
    return pictureAtCaret();
}

QTextCursor RichEdit::pictureAtCaret() const
{
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection())
        return selectsPicture(cursor) ? cursor : QTextCursor();
    QTextCursor picture = pictureCharacter(document(), cursor.position() - 1);
    if (picture.isNull())
        picture = pictureCharacter(document(), cursor.position());
    return picture;
}

QSizeF RichEdit::pictureSize(const QTextCursor &picture)
{
    const QTextImageFormat format = picture.charFormat().toImageFormat();
    QSizeF size(format.width(), format.height());
    if (size.isEmpty() && picture.document()) {
        const QImage image = picture.document()
                                 ->resource(QTextDocument::ImageResource, QUrl(format.name()))
                                 .value<QImage>();
        size = image.size();
    }
    return size;
}

void RichEdit::setPictureSize(QTextCursor picture, const QSizeF &size)
{
    if (!selectsPicture(picture) || size.isEmpty() || isReadOnly())
        return;
    QTextImageFormat format = picture.charFormat().toImageFormat();
    format.setWidth(size.width());
    format.setHeight(size.height());
    picture.beginEditBlock();
    picture.setCharFormat(format);
    picture.endEditBlock();
}

void RichEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const QTextCursor picture = pictureAt(event->position().toPoint());
        if (!picture.isNull() && pictureRect(picture).contains(event->position().toPoint())) {
            setTextCursor(picture);
            Q_EMIT pictureDoubleClicked(picture);
            return;
        }
    }
    QTextEdit::mouseDoubleClickEvent(event);
}
