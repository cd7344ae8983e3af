#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QDeadlineTimer>

#include <memory>

class QPageLayout;
class QTextDocument;

namespace rtf {

class BodyWriter;

// The document as an RTF file: everything the reader reads, written so that
// other word processors show it the same way.
QByteArray write(const QTextDocument &document);

// The page words of a document that has none of its own: paper size,
// margins and orientation, as the reader keeps them.
QByteArray pageWords(const QPageLayout &page);

// The same file written a part at a time, so that a long document can be
// written by a thread that has other work between the parts. The document
// must not change, nor be destroyed, until the file is taken.
class PartWriter {
public:
    explicit PartWriter(const QTextDocument &document);
    ~PartWriter();

    // Writes parts of the document, one at least, until the deadline has
    // passed; true once the whole document is written.
    bool writeUntil(QDeadlineTimer deadline);
    // The bytes write() gives, once writeUntil() has returned true, in
    // pieces to join: joining megabytes is left to a thread that has the
    // time.
    QByteArrayList takeFile();

private:
    std::unique_ptr<BodyWriter> m_writer;
};

} // namespace rtf
