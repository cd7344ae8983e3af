#pragma once

#include <QtGlobal>

class QPagedPaintDevice;
class QTextCursor;
class QTextDocument;

// What the statistics tell of a text, counted as a French reader counts:
//
// - A word is what white space delimits, when it holds a letter or a digit:
//   punctuation alone (« — », « : », « … ») is no word, « porte-monnaie »
//   and « 3,5 » are one. An elided word ends at its apostrophe, straight or
//   typographic: « l'été », « qu’il », « jusqu'à » are two words each, while
//   « aujourd'hui » or « quelqu'un », where no elided word comes before the
//   apostrophe, are one. A no-break space between digits groups them into
//   one number (« 1 000 »); an ordinary space does not.
// - Characters are those the reader sees: the paragraph and line breaks, the
//   marks of pictures and footnotes (U+FFFC), the invisible format
//   characters (a soft hyphen, a zero-width space) and the accents added to
//   a letter (combining marks) are none; no-break and narrow no-break spaces
//   are spaces, like a tab.
// - A paragraph counts when it holds a character other than a space: empty
//   paragraphs, those of spaces only or of a picture alone do not.
struct TextStatistics {
    qint64 words = 0;
    qint64 characters = 0; // spaces included
    qint64 charactersWithoutSpaces = 0;
    qint64 paragraphs = 0;
    friend bool operator==(const TextStatistics &, const TextStatistics &) = default;
};

TextStatistics documentStatistics(const QTextDocument &document);
// The selected text only, nothing when the cursor selects nothing; a
// paragraph counts when its selected part does. Cells chosen together in a
// table count each for itself.
TextStatistics selectionStatistics(const QTextCursor &selection);

// The pages the document fills, printed on the device (the program's
// printer, on its page layout); 1 for an empty document.
int documentPages(const QTextDocument &document, QPagedPaintDevice &device);
// The pages the selection fills printed alone; 0 when nothing is selected.
int selectionPages(const QTextCursor &selection, QPagedPaintDevice &device);
