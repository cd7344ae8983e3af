#pragma once

// A file format a document can be read from or written to. Every road a
// document takes (the open and save dialogs, drops, the command line, the
// saves, recovery copies and the converter) goes through these and the
// registry (FormatRegistry.h): a new format is one more class.
#include "platform/text/Encoding.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>
#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QTextDocument;
struct DocumentContent;

namespace formats {

// How sure a format is that bytes are its own.
enum class Match {
    No,       // they cannot be
    Possible, // they could be, as they could be another format's: the extension decides
    Sure,     // they say so themselves ("{\rtf")
};

// What a write is asked for; each format takes what applies to it.
struct WriteOptions {
    // The title, for formats that carry one, when the document has none.
    QString title;
    // Plain text: the encoding and the line ends written.
    TextEncoding encoding = TextEncoding::Utf8;
    LineEnding lineEnding = LineEnding::Lf;
    // Plain text: each paragraph of a list preceded by its label ("1.", "•").
    bool listLabels = false;
};

// A file written a part at a time, so that a long document can be written
// between a window's events. The document must not change meanwhile.
class PartWrite {
public:
    virtual ~PartWrite() = default;
    // Writes one part at least, until the deadline has passed; true once the
    // whole file is written.
    virtual bool writeUntil(QDeadlineTimer deadline) = 0;
    // The file's bytes, in pieces to join, once writeUntil returned true.
    virtual QByteArrayList takeFile() = 0;
};

// The bytes of a conversion, or what failed.
struct Conversion {
    enum Error { None, Read, Write };
    Error error = None;
    QByteArray bytes;
};

class DocumentFormat {
public:
    virtual ~DocumentFormat() = default;

    // The word that names it on the command line ("rtf", "txt").
    virtual QString name() const = 0;
    // Its file extensions without the dot; the first is the one written.
    virtual QStringList extensions() const = 0;
    // What `--convert-to` says of it in its help.
    virtual QString conversionDescription() const { return {}; }

    // The entries it adds to the open dialog and to the save dialog of text
    // files, each "Description (patterns)".
    virtual QStringList openFilters() const { return {}; }
    virtual QStringList saveFilters() const { return {}; }
    // Its entry in « Enregistrer sous… »; empty when it is not offered there.
    virtual QString saveAsFilter() const { return {}; }

    // Whether the format holds text alone: the editor reads and writes it in
    // its plain-text mode.
    virtual bool isPlainText() const { return false; }
    // Whether writing it lays the document out with fonts, and so needs a
    // graphical application.
    virtual bool needsFonts() const { return true; }

    virtual bool canRead() const { return false; }
    virtual bool canWrite() const { return false; }

    // What the content of a file says of being this format.
    virtual Match detect(QByteArrayView bytes) const;

    // Takes the bytes of a file into content (its bytes, or its decoded
    // text, and how it was written); false when they are not this format.
    // content's encoding and lineEnding are set before, from the bytes.
    virtual bool decode(QByteArray bytes, DocumentContent &content) const;
    // Replaces document's content with what content holds; false when the
    // content cannot be read after all.
    virtual bool read(const DocumentContent &content, QTextDocument &document) const;
    // The text that documentTextWithListLabels gives of the document read
    // from content; a format may find it without building the document.
    virtual std::optional<QString> textWithListLabels(const DocumentContent &content) const;

    // The document as a file of this format; nothing when it cannot be
    // written.
    virtual std::optional<QByteArray> write(const QTextDocument &document,
                                            const WriteOptions &options) const;
    // The same file written a part at a time; nothing for a format that
    // writes it in one go (use write).
    virtual std::unique_ptr<PartWrite> writeInParts(const QTextDocument &document) const;
    // The document that content gives, read by its own format, written in
    // this one; a format may take a shorter road than a whole document.
    virtual Conversion convert(const DocumentContent &content, const WriteOptions &options) const;

    // What a write in this format would leave out of the document, one
    // French phrase each ("les images"); empty when it keeps everything.
    virtual QStringList losses(const QTextDocument &document) const = 0;
};

} // namespace formats
