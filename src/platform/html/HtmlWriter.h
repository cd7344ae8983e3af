#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace html {

// The document as an HTML5 page in UTF-8: its language and title (the
// document's own title, else fallbackTitle), paragraphs and headings, lists
// with their kind and first number, character formats, tables with their
// merged cells, pictures inside the page, and links whose target is safe to
// follow. Fonts, sizes and colours that differ from the document's usual ones
// are written as inline CSS.
QByteArray write(const QTextDocument &document, const QString &fallbackTitle);

} // namespace html
