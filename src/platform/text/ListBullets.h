#pragma once

#include <QColor>
#include <QRectF>

class QPainter;
class QTextDocument;

// Paints the bullets that lists take from their documents (see
// ListBulletCharacter), which Qt's layout leaves out, where Qt would put its
// own: before each item's first line, a space away from its text, in the
// item's font. The document is laid out; area, in the document's
// coordinates, is the part being painted; text is the colour of text
// without one of its own.
void paintListBullets(QPainter &painter, const QTextDocument &document, const QRectF &area,
                      const QColor &text);
