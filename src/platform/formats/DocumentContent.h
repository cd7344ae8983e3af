#pragma once

// Whole-file reading of a document, shared by the editor and the converter:
// the file read, its format found, then put into a document.
#include "platform/text/Encoding.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QTextDocument;

namespace formats {
class DocumentFormat;
}

enum class DocumentReadError {
    None,
    CannotOpen, // the file cannot be opened or read; see systemError
    NotText,    // no format reads the content
};

// A file read and recognised, not yet put into a document.
struct DocumentContent {
    DocumentReadError error = DocumentReadError::None;
    int systemError = 0; // errno, for CannotOpen
    // The format the content is in; set when error is None.
    const formats::DocumentFormat *format = nullptr;
    QByteArray bytes; // the file's bytes, for a format that reads them as they are
    QString text;     // the decoded text with LF line breaks, for plain text
    TextEncoding encoding = TextEncoding::Utf8;
    LineEnding lineEnding = LineEnding::Lf;
    QByteArray digest; // fileDigest of the bytes read
};

// Reads the file at path and finds its format: unless plainText, the one
// the registry detects (RTF content is RTF whatever the file's name);
// anything else, and everything in plainText, is decoded as plain text by
// its byte-order mark or its bytes. Text holding a NUL character is binary
// data, not text.
DocumentContent readDocumentContent(const QString &path, bool plainText);

// Replaces document's content with the content read; false when its format
// refuses it. Loading is not an undo step: the undo history is cleared and
// the document is unmodified.
bool fillDocument(const DocumentContent &content, QTextDocument &document);

// Both steps: the file at path read into document. The document is left as
// it was when the file cannot be opened or is not text; when the format
// refuses the content, it may hold part of it (read into a spare document
// where that matters).
DocumentReadError readDocumentFile(const QString &path, bool plainText, QTextDocument &document,
                                   DocumentContent *details = nullptr);

// documentTextWithListLabels of the document that fillDocument makes of the
// content, without building it where the format can give the text directly;
// nothing when fillDocument would fail.
std::optional<QString> contentTextWithListLabels(const DocumentContent &content);
