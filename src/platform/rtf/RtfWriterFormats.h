#pragma once

#include <QByteArray>

class QTextBlockFormat;
class QTextCharFormat;

namespace rtf {

class ColorTable;
class FontTable;

// The control words of a character format as they follow \plain, ending
// with a space. A format without a size of its own gets defaultHalfPoints,
// without a family font 0: what the document shows for it.
QByteArray characterWords(const QTextCharFormat &format, int defaultHalfPoints, FontTable &fonts,
                          ColorTable &colors);

// The control words of a paragraph format as they follow \pard: alignment,
// indents, spacing, tab stops, page break, direction. Lists and tables add
// their own.
QByteArray paragraphWords(const QTextBlockFormat &format);

// Half-points of the size a character format is shown at in a document
// whose size is defaultHalfPoints, or 0 when it has none of its own.
int halfPoints(const QTextCharFormat &format, int defaultHalfPoints);

} // namespace rtf
