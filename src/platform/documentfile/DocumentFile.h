#pragma once

#include "platform/text/Encoding.h"

#include <QByteArray>
#include <QString>

class QTextBlock;
class QTextDocument;

// Whole-file reading of a document, shared by the editor and the converter.

enum class DocumentReadError {
    None,
    CannotOpen, // the file cannot be opened or read; see systemError
    NotText,    // the content is neither RTF nor text
};

enum class DocumentKind { Rtf, Text };

// A file read and classified, not yet put into a document.
struct DocumentContent {
    DocumentReadError error = DocumentReadError::None;
    int systemError = 0; // errno, for CannotOpen
    DocumentKind kind = DocumentKind::Text;
    QByteArray rtf; // the file's bytes, for Rtf
    QString text;   // the decoded text with LF line breaks, for Text
    TextEncoding encoding = TextEncoding::Utf8;
    LineEnding lineEnding = LineEnding::Lf;
    QByteArray digest; // fileDigest of the bytes read
};

// A fingerprint of a file's bytes: two files with the same one hold the
// same bytes.
QByteArray fileDigest(QByteArrayView bytes);

// The whole file at path into data; 0, or the errno of the failing call.
// POSIX calls rather than QFile, so that the reason shown is the system's own.
int readWholeFile(const QString &path, QByteArray &data);

// Reads the file. Unless plainText, RTF content is kept for the RTF reader;
// anything else is decoded as plain text by its byte-order mark or its bytes.
// Text holding a NUL character is binary data, not text.
DocumentContent readDocumentContent(const QString &path, bool plainText);

// Replaces document's content with the content read; false when the RTF
// reader refuses it. Loading is not an undo step: the undo history is
// cleared and the document is unmodified.
bool fillDocument(const DocumentContent &content, QTextDocument &document);

// Both steps: the file at path read into document. The document is left as
// it was when the file cannot be opened or is not text; when the RTF reader
// refuses the content, it may hold part of it (read into a spare document
// where that matters).
DocumentReadError readDocumentFile(const QString &path, bool plainText, QTextDocument &document,
                                   DocumentContent *details = nullptr);

// The messages of the class library for a failed read.
QString fileOpenErrorMessage(const QString &path, int systemError);
QString streamLoadErrorMessage();

// The document's text as a plain-text file holds it: one line per paragraph,
// forced line breaks as line breaks, pictures left out; LF between lines.
QString documentPlainText(const QTextDocument &document);

// One paragraph of it, its forced line breaks as LF.
QString blockPlainText(const QTextBlock &block);
