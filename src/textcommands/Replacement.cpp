/*
 * Finds text in a document and puts other text in its place, with positions counted from the
 * document's start. The search for one occurrence goes paragraph by paragraph and turns
 * findMatch's positions back into the document's. The search for all of them gives a list in
 * ascending order, as replaceOccurrences needs.
 */
#include "textcommands/Replacement.h"
#include "textcommands/DocumentEdits.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

TextMatch findInDocument(const QTextDocument &document, qsizetype from, qsizetype to,
                         const FindOptions &options)
{
    // The text sought holds no line break: an occurrence never leaves its
    // paragraph.
    for (QTextBlock block = document.findBlock(int(from)); block.isValid() && block.position() < to;
         block = block.next()) {
        const qsizetype start = block.position();
        const QString text = block.text();
        // The whole paragraph is passed with bounds, not a cut piece, so that a whole-word test
        // can see the neighbours. After the first paragraph, from - start is negative and becomes
        // 0.
        const TextMatch match = findMatch(text, std::max<qsizetype>(from - start, 0),
                                          std::min<qsizetype>(to - start, text.size()), options);
        if (match.found())
            return {start + match.position, match.length};
    }
    return {};
}

QList<TextMatch> occurrencesInDocument(const QTextDocument &document, qsizetype from, qsizetype to,
                                       const FindOptions &options)
{
    return findAllMatches(documentText(document), from, to, options);
}

bool isOccurrence(const QTextDocument &document, qsizetype position, qsizetype length,
                  const FindOptions &options)
{
    const QTextBlock block = document.findBlock(int(position));
    if (!block.isValid() || length <= 0)
        return false;
    const qsizetype start = position - block.position();
    // For position 12 and length 5 in a paragraph starting at 10, the range is 2 to 7, and the
    // match must fill it exactly.
    return findMatch(block.text(), start, start + length, options) == TextMatch{start, length};
}

void replaceOccurrences(QTextCursor &cursor, const QList<TextMatch> &occurrences,
                        const QString &replacement)
{
    // With occurrences at 3 and 10 and a replacement one character longer, going forwards would
    // push the second to 11.
    for (auto it = occurrences.crbegin(); it != occurrences.crend(); ++it) {
        // Just after its first character, the cursor reads that character's
        // format.
        cursor.setPosition(int(it->position + 1));
        const QTextCharFormat format = cursor.charFormat();
        cursor.setPosition(int(it->position));
        cursor.setPosition(int(it->end()), QTextCursor::KeepAnchor);
        if (replacement.isEmpty())
            cursor.removeSelectedText();
        else
            cursor.insertText(replacement, format);
    }
}
