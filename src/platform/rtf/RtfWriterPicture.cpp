// Pictures as {\pict\pngblip} or {\pict\jpegblip} groups.
#include "platform/rtf/RtfWriterPicture.h"

#include "platform/rtf/RtfWriterText.h"
#include "platform/text/DocumentConventions.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

namespace rtf {

namespace {

// Empty data means that there is no picture to write; pictureGroup() tests for that.
struct EncodedPicture {
    QByteArray data;
    bool jpeg = false;
    QSize size; // pixels
};

EncodedPicture encode(const QVariant &resource)
{
    EncodedPicture picture;
    if (resource.typeId() == QMetaType::QByteArray) {
        // Data kept as they came: PNG and JPEG are written unchanged.
        const QByteArray data = resource.toByteArray();
        const bool png = data.startsWith("\x89PNG\r\n\x1a\n");
        const bool jpeg = data.startsWith("\xFF\xD8\xFF");
        const QImage image = QImage::fromData(data);
        // The signature alone is not enough: the data must also decode, which gives the pixel size
        // as well.
        if ((png || jpeg) && !image.isNull())
            return {data, jpeg, image.size()};
        if (image.isNull())
            return picture;
        // Bytes in another format go round once more as a QImage and come out as PNG from the code
        // below.
        return encode(image);
    }
    QImage image;
    if (resource.typeId() == QMetaType::QImage)
        image = resource.value<QImage>();
    else if (resource.typeId() == QMetaType::QPixmap)
        image = resource.value<QPixmap>().toImage();
    // A resource of any other type leaves the image null and ends here too.
    if (image.isNull())
        return picture;
    // The buffer writes straight into picture.data.
    QBuffer buffer(&picture.data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    picture.size = image.size();
    return picture;
}

// The bytes a JPEG picture keeps beside its image, unless they are damaged.
EncodedPicture keptJpeg(const QTextDocument &document, const QString &name)
{
    const QVariant kept = document.resource(QTextDocument::ImageResource, pictureBytesUrl(name));
    if (kept.typeId() != QMetaType::QByteArray)
        return {};
    QByteArray data = kept.toByteArray();
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "jpeg");
    // The size comes from the JPEG's header, so the pixels need not be decoded here.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return {};
    return {data, true, size};
}

} // namespace

QByteArray pictureGroup(const QTextDocument &document, const QTextImageFormat &format)
{
    // The kept bytes must be tried first: the resource under the picture's own name is the decoded
    // image, which encode() would turn into PNG.
    EncodedPicture picture = keptJpeg(document, format.name());
    if (picture.data.isEmpty())
        picture = encode(document.resource(QTextDocument::ImageResource, QUrl(format.name())));
    if (picture.data.isEmpty())
        return {};
    // Width and height fall back to the pixel size separately, so a format that sets only one of
    // them does not keep the picture's proportions.
    const qreal width = format.width() > 0 ? format.width() : picture.size.width();
    const qreal height = format.height() > 0 ? format.height() : picture.size.height();

    QByteArray out = picture.jpeg ? "{\\pict\\jpegblip" : "{\\pict\\pngblip";
    appendWord(out, "\\picw", picture.size.width());
    appendWord(out, "\\pich", picture.size.height());
    // \picw and \pich count pixels, the goals twips: a width of 100 is written as 1500.
    appendWord(out, "\\picwgoal", documentUnitsToTwips(width));
    appendWord(out, "\\pichgoal", documentUnitsToTwips(height));
    out += '\n';
    // Lines of 128 digits, as other writers keep them.
    const QByteArray hex = picture.data.toHex();
    // Room for the digits, the line ends and the brace: 300 digits make three lines, and 300 / 128
    // + 4 allows 6 extra bytes.
    out.reserve(out.size() + hex.size() + hex.size() / 128 + 4);
    for (qsizetype i = 0; i < hex.size(); i += 128) {
        // 128 is even, so the two digits of a byte stay on one line.
        out += QByteArrayView(hex).sliced(i, qMin<qsizetype>(128, hex.size() - i));
        out += '\n';
    }
    out += '}';
    return out;
}

} // namespace rtf
