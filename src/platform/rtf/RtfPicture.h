#pragma once

#include <QByteArray>
#include <QVariant>

namespace rtf {

// What a \pict group says about its picture.
struct PictureInfo {
    enum Kind { Png, Jpeg, Other };
    Kind kind = Other;
    int width = 0; // \picw, \pich: pixels, or hundredths of a millimetre for metafiles
    int height = 0;
    int goalWidth = 0; // \picwgoal, \pichgoal: twips
    int goalHeight = 0;
    int scaleX = 100; // percent
    int scaleY = 100;
};

struct PictureResult {
    QVariant resource; // a QImage, null when there is nothing to show
    qreal width = 0;   // pixels at 96 dpi
    qreal height = 0;
    QByteArray jpeg; // the data of a JPEG that decoded, kept to be written back as they are
};

// The image to show for a picture and its size on the page. PNG and JPEG are
// decoded; metafiles and anything undecodable become a plain placeholder of
// the picture's size.
PictureResult makePicture(const PictureInfo &info, const QByteArray &data);

} // namespace rtf
