#pragma once

#include <QColor>
#include <QRectF>

class QPainter;
class QTextDocument;

// Paints, above each paragraph that starts a page (a page break before it),
// a dotted line across the text width with « Saut de page » in its middle,
// so that the break the screen does not lay out shows where it stands. The
// document is laid out; area, in the document's coordinates, is the part
// being painted; colour is the colour of text.
void paintPageBreaks(QPainter &painter, const QTextDocument &document, const QRectF &area,
                     const QColor &colour);
