#pragma once

// The formats the registry is made of, and what they share.
#include "platform/formats/DocumentFormat.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>

class QTextDocument;

namespace formats {

std::unique_ptr<DocumentFormat> makeTextFormat();
std::unique_ptr<DocumentFormat> makeRtfFormat();
std::unique_ptr<DocumentFormat> makeHtmlFormat();
std::unique_ptr<DocumentFormat> makePdfFormat();

// A dialog's filter entry: its description, then the patterns the dialog
// matches names with (Qt shows the description and hides them).
QString dialogFilter(const char *description, const char *patterns);

// What a document may hold that some formats cannot.
enum class Feature {
    Formatting,     // character or paragraph formats beyond the document's defaults
    Pictures,       // pictures in the text
    Tables,         // tables
    Lists,          // numbered or bulleted paragraphs
    Notes,          // footnotes and endnotes
    Comments,       // comments on the text
    HeadersFooters, // page headers and footers
    PageSetup,      // paper, margins, columns, sections
    Properties,     // title, author and the like
};

// Of features, in their order, those that document holds, each as a French
// phrase saying what a write without it leaves out.
QStringList heldFeatures(const QTextDocument &document, std::initializer_list<Feature> features);

} // namespace formats
