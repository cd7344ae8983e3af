#pragma once

#include <QTextListFormat>
#include <QtGlobal>

// The numbering of a paragraph (kind, style, start, tab) on Qt's lists.

// The list style of a numbering kind 1 to 6; ListStyleUndefined otherwise.
QTextListFormat::Style listStyleForNumbering(int numbering);

// The numbering kind of a list's style: 1 for every bullet, a document's own
// (ListStyleUndefined) too.
int numberingForListStyle(QTextListFormat::Style style);

// The number's prefix and suffix for a numbering style: 0x000 "1)",
// 0x100 "(1)", 0x200 "1.", 0x300 "1". False for any other value, the format
// being left alone.
bool applyNumberingStyle(QTextListFormat &format, int numberingStyle);

// The numbering style that a list's prefix and suffix show; a pair that no
// style gives counts as 0x300 (the number alone), never as 0x200.
int numberingStyleOf(const QTextListFormat &format);

int numberingStartOf(const QTextListFormat &format);
int numberingTabOf(const QTextListFormat &format);
