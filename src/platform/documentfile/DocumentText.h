#pragma once

#include <QString>

class QTextBlock;
class QTextDocument;

// The document's text as a text export gives it: documentPlainText, each
// paragraph of a list preceded by four spaces a level and its label ("1.",
// "a)", "IV.", "•"), as word processors write lists into text files.
QString documentTextWithListLabels(const QTextDocument &document);

// The label of a paragraph in a list, as the list shows it: the list's kind,
// its first number and its own text around the number; empty outside a list.
QString listLabel(const QTextBlock &block);
