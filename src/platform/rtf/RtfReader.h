#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

class QTextDocument;

namespace rtf {

enum class ReadError {
    None,
    NotRtf, // the data does not start with an RTF header
};

struct ReadResult {
    ReadError error = ReadError::None;
    qsizetype position = 0; // byte offset where the error was found
};

// True when the data is an RTF document: "{\rtf" at its start, blanks and a
// UTF-8 byte-order mark allowed before it.
bool isRtf(const QByteArray &data);

// Replaces the document's content with the RTF document in data. Any bytes
// after a valid header give a document: damaged or truncated content shows
// what it holds.
ReadResult read(const QByteArray &data, QTextDocument &document);

// The text that documentTextWithListLabels gives of the document read from
// data, found without building the document, which costs most of the time
// and memory of a conversion to text. Nothing when data is not RTF, or in the
// rare documents whose text only the built document gives exactly (text in
// table cells that merging joins, line ends inside a paragraph's text).
std::optional<QString> readTextWithListLabels(const QByteArray &data);

} // namespace rtf
