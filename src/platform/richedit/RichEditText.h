#pragma once

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

// Small document helpers shared by the editor's files.

// position brought within the document (its last position excluded: it
// stands after the final paragraph).
inline int clampPosition(const QTextDocument &document, int position)
{
    return qBound(0, position, document.characterCount() - 1);
}

// The format of the character at position. A paragraph break's format is the
// one the next paragraph reports as its own.
inline QTextCharFormat charFormatAt(const QTextDocument &document, int position)
{
    const QTextBlock block = document.findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.contains(position))
            return fragment.charFormat();
    }
    const QTextBlock next = block.next();
    return next.isValid() ? next.charFormat() : block.charFormat();
}

// format for text typed in place of a character: a picture's format would
// make a picture of the text.
inline QTextCharFormat textFormat(QTextCharFormat format)
{
    if (format.isImageFormat())
        format.setObjectType(QTextFormat::NoObject);
    return format;
}

// The format of a line's first character, for text put in its place.
inline QTextCharFormat firstCharFormat(const QTextBlock &block)
{
    const auto it = block.begin();
    return textFormat(it.atEnd() ? block.charFormat() : it.fragment().charFormat());
}
