#pragma once

#include <QString>

class QTextDocument;

// What a document says of itself, for the formats that carry it: an HTML
// page's title and language, a PDF file's title.

// The title of the document's properties, on one line; empty when it has
// none.
QString documentTitle(const QTextDocument &document);

// The document's language as a language tag ("fr", "en"); French when it
// names none or one the program does not know.
QString documentLanguage(const QTextDocument &document);
