#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

// A picture about to be put into a document.
struct NewPicture {
    QImage image;    // what the document shows
    QByteArray jpeg; // a JPEG's own bytes, written back as they are
    QSizeF size;     // its own size in document units (pixels at 96 dpi)
    bool isNull() const { return image.isNull(); }
};

enum class PictureFileError {
    None,
    CannotOpen,  // see systemError
    NotAPicture, // no image the program reads
};

struct PictureFileResult {
    PictureFileError error = PictureFileError::None;
    int systemError = 0; // errno, for CannotOpen
    NewPicture picture;
};

// The picture a file holds: any image Qt reads (the first frame of an
// animation), or an SVG drawing rendered once to a bitmap finer than its own
// size, for print.
PictureFileResult readPictureFile(const QString &path);

// The same for bytes: a file's content, or what the clipboard offers.
NewPicture pictureFromData(const QByteArray &data);

// A picture from a decoded image, shown at one image pixel per pixel.
NewPicture pictureFromImage(const QImage &image);
