#pragma once

#include "textcommands/CaseRules.h"

class QTextBlock;
class QTextCursor;
class QTextDocument;

// The document's text as the rules see it: one character for each position
// of the document, paragraphs separated by "\n".
QString documentText(const QTextDocument &document);
// A text with its paragraph and line separators as "\n", as documentText
// gives them.
QString withLineEnds(QString text);

// Applies edits to the document at their positions. Replaced characters
// keep their own format, a "\n" becomes a paragraph break that keeps the
// paragraph's format, and nothing else of the document changes. The caller
// groups the edits into one undo step.
void applyToDocument(QTextCursor &cursor, const QList<TextEdit> &edits);

// Rewrites the characters of a paragraph where after differs from before:
// before is its text as withLineEnds gives it, after the text it becomes, of
// the same length. Each character keeps its format; the caller groups the
// change into one undo step.
void rewriteParagraph(QTextCursor &cursor, const QTextBlock &block, QStringView before,
                      QStringView after);
