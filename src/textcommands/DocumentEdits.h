#pragma once

#include "textcommands/CaseRules.h"

class QTextCursor;
class QTextDocument;

// The document's text as the rules see it: one character for each position
// of the document, paragraphs separated by "\n".
QString documentText(const QTextDocument &document);

// Applies edits to the document at their positions. Replaced characters
// keep their own format, a "\n" becomes a paragraph break that keeps the
// paragraph's format, and nothing else of the document changes. The caller
// groups the edits into one undo step.
void applyToDocument(QTextCursor &cursor, const QList<TextEdit> &edits);

// Rewrites the characters where after differs from before, the document's
// text as documentText gives it; both have the same length. Each character
// keeps its format; the caller groups the change into one undo step.
void applyChangedCharacters(QTextCursor &cursor, const QString &before, const QString &after);
