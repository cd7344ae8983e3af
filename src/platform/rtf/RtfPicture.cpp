/*
 * Decodes PNG or JPEG data and works out the size at which the picture is shown. The two are
 * separate: a picture that cannot be decoded still takes up its stated size, filled by a small
 * grey image. The caller gets a null resource when there is neither data nor a stated width.
 */
#include "platform/rtf/RtfPicture.h"

#include "platform/rtf/RtfUnits.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <cmath>

namespace rtf {

namespace {

constexpr qreal MaxSide = 20000; // pixels: larger sizes are damage
constexpr qreal MaxDecodedPixels = 16 * 1024 * 1024;

QImage placeholder()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(QColor(0xE0, 0xE0, 0xE0));
    return image;
}

} // namespace

PictureResult makePicture(const PictureInfo &info, const QByteArray &data)
{
    if (data.isEmpty() && info.goalWidth == 0 && info.width == 0)
        return {};
    QImage image;
    if (info.kind != PictureInfo::Other && !data.isEmpty()) {
        QBuffer buffer;
        buffer.setData(data);
        QImageReader reader(&buffer, info.kind == PictureInfo::Png ? "png" : "jpeg");
        const QSize size = reader.size();
        const qreal pixels = qreal(size.width()) * size.height();
        // The size is read before decoding, so the memory needed can be limited. At 8192 x 8192
        // the pixels are four times the limit, so each side is multiplied by the root of 1/4 and
        // becomes 4096.
        if (size.isValid() && !size.isEmpty()) {
            // A huge picture is decoded smaller: it is shown on a page anyway.
            if (pixels > MaxDecodedPixels)
                reader.setScaledSize(size * std::sqrt(MaxDecodedPixels / pixels));
            image = reader.read();
        }
    }

    qreal width = 0;
    qreal height = 0;
    // The goal size wins when both sides are positive; next come the decoded pixels, then the
    // stated size.
    if (info.goalWidth > 0 && info.goalHeight > 0) {
        width = twipsToPixels(info.goalWidth);
        height = twipsToPixels(info.goalHeight);
    } else if (!image.isNull()) {
        width = image.width();
        height = image.height();
    } else if (info.kind == PictureInfo::Other) {
        // 2540 hundredths of a millimetre make an inch, which is 96 pixels.
        width = info.width * 96.0 / 2540;
        height = info.height * 96.0 / 2540;
    } else {
        width = info.width;
        height = info.height;
    }
    // The lower bound turns a zero or negative size into one pixel.
    width = qBound<qreal>(1, width * info.scaleX / 100, MaxSide);
    height = qBound<qreal>(1, height * info.scaleY / 100, MaxSide);

    PictureResult result;
    result.resource = image.isNull() ? placeholder() : image;
    result.width = width;
    result.height = height;
    if (info.kind == PictureInfo::Jpeg && !image.isNull())
        result.jpeg = data;
    return result;
}

} // namespace rtf
