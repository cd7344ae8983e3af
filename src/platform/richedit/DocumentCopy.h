#pragma once

class QTextDocument;

// Replaces document's content by a copy of source's: text, formats, lists,
// tables, the root frame's format and the pictures. The editor keeps its own
// document object, which others watch, so a document read aside is copied
// in rather than swapped. Not an undo step: the undo history is cleared and
// the document is unmodified.
void replaceDocumentContent(QTextDocument &document, const QTextDocument &source);
