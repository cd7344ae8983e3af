#pragma once

#include <QByteArray>

class QTextDocument;

namespace rtf {

// The document as an RTF file: everything the reader reads, written so that
// other word processors show it the same way.
QByteArray write(const QTextDocument &document);

} // namespace rtf
