#pragma once

#include <QByteArray>

class QTextDocument;
class QTextImageFormat;

namespace rtf {

// The {\pict} group of a picture of the document: PNG or JPEG data as the
// document holds them (a JPEG's kept bytes first), any other image as PNG,
// at the size the document shows. Empty when the document has no image under
// that name.
QByteArray pictureGroup(const QTextDocument &document, const QTextImageFormat &format);

} // namespace rtf
