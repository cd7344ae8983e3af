#pragma once

#include <QString>
#include <QTextCharFormat>

class RichEdit;

// A shown-size editor holding text in Carlito 10.
RichEdit *makeEditor(const QString &text);

// Selects from start to end (end may come first: a backward selection).
void select(RichEdit &edit, int start, int end);

// The format of the character at position.
QTextCharFormat formatAt(const RichEdit &edit, int position);

// Merges format into the characters from start to end.
void mergeAt(RichEdit &edit, int start, int end, const QTextCharFormat &format);

// Makes the characters from start to end bold.
void makeBold(RichEdit &edit, int start, int end);
