#pragma once

#include <QString>

class QTextDocument;

// What a document says of itself, for the formats that carry it: an HTML
// page's title and language, a PDF file's title.

// The title of the document's information (\info), on one line; empty when
// it has none.
QString documentTitle(const QTextDocument &document);

// The document's language as a language tag ("fr", "en"), from its default
// language (\deflang); French when it names none or one this table lacks.
QString documentLanguage(const QTextDocument &document);
