#include "platform/richedit/PictureFile.h"

#include "platform/documentfile/DocumentFile.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace {

// As for the pictures of a document read: a larger one is decoded smaller,
// for it is shown on a page anyway.
constexpr qreal MaxDecodedPixels = 16 * 1024 * 1024;
// A drawing is rendered at twice its size, for print, within this side.
constexpr qreal DrawingScale = 2;
constexpr int MaxDrawingSide = 4096;
constexpr qreal MaxSide = 20000; // document units: larger sizes are damage

QSizeF bounded(QSizeF size)
{
    if (size.width() > MaxSide || size.height() > MaxSide)
        size.scale(MaxSide, MaxSide, Qt::KeepAspectRatio);
    return size;
}

NewPicture renderDrawing(const QByteArray &data)
{
    QSvgRenderer renderer(data);
    if (!renderer.isValid())
        return {};
    QSizeF size = renderer.defaultSize();
    if (size.isEmpty())
        size = renderer.viewBoxF().size();
    if (size.isEmpty())
        return {};
    size = bounded(size);
    const qreal scale =
        std::min(DrawingScale, MaxDrawingSide / std::max(size.width(), size.height()));
    QImage image((size * scale).toSize().expandedTo(QSize(1, 1)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return {image, {}, size};
}

} // namespace

NewPicture pictureFromImage(const QImage &image)
{
    if (image.isNull())
        return {};
    return {image, {}, bounded(QSizeF(image.size()))};
}

NewPicture pictureFromData(const QByteArray &data)
{
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QByteArray format = reader.format();
    if (format.startsWith("svg"))
        return renderDrawing(data);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid() || size.isEmpty())
        return renderDrawing(data); // an SVG file when Qt's plugin for them is missing
    const qreal pixels = qreal(size.width()) * size.height();
    if (pixels > MaxDecodedPixels)
        reader.setScaledSize(size * std::sqrt(MaxDecodedPixels / pixels));
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    NewPicture picture = pictureFromImage(image);
    picture.size = bounded(reader.transformation() & QImageIOHandler::TransformationRotate90
                               ? QSizeF(size.height(), size.width())
                               : QSizeF(size));
    // A photograph turned by its own orientation tag is written turned, as
    // PNG: other programs do not all read the tag.
    if (format == "jpeg" && reader.transformation() == QImageIOHandler::TransformationNone)
        picture.jpeg = data;
    return picture;
}

PictureFileResult readPictureFile(const QString &path)
{
    PictureFileResult result;
    QByteArray data;
    result.systemError = readWholeFile(path, data);
    if (result.systemError != 0) {
        result.error = PictureFileError::CannotOpen;
        return result;
    }
    result.picture = pictureFromData(data);
    if (result.picture.isNull())
        result.error = PictureFileError::NotAPicture;
    return result;
}
