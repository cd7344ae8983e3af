#include "textcommands/DocumentEdits.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// Text sharing one format.
struct Piece {
    int start = 0;
    int length = 0;
    QTextCharFormat format;
};

// One rewrite: a few characters replaced one by one, or a stretch of a
// paragraph removed and written again piece by piece.
struct Rewrite {
    bool characterByCharacter = false;
    QList<Piece> pieces;
};

int changesIn(QStringView before, QStringView after)
{
    int changes = 0;
    for (qsizetype i = 0; i < before.size(); ++i)
        changes += before[i] != after[i];
    return changes;
}

// The rewrites of one paragraph: its changed stretch written again as a
// whole, one removal for all its pieces (far cheaper than one for each), or
// a few characters replaced alone. before and after hold the text from the
// document's position offset on.
void rewritesOfBlock(const QTextBlock &block, QStringView before, QStringView after, int offset,
                     QList<Rewrite> &rewrites)
{
    const int blockEnd = block.position() + block.length() - 1;
    QList<Piece> pieces;
    QList<int> changes;
    qsizetype first = -1;
    qsizetype last = -1;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int start = fragment.position();
        const int length = std::min(fragment.length(), blockEnd - start);
        const int changed =
            changesIn(before.sliced(start - offset, length), after.sliced(start - offset, length));
        if (changed > 0) {
            if (first < 0)
                first = pieces.size();
            last = pieces.size();
        }
        pieces.append({start, length, fragment.charFormat()});
        changes.append(changed);
    }
    if (first < 0)
        return;
    int total = 0;
    for (qsizetype i = first; i <= last; ++i)
        total += changes[i];
    if (total < 4) {
        for (qsizetype i = first; i <= last; ++i)
            if (changes[i] > 0)
                rewrites.append({true, {pieces[i]}});
        return;
    }
    rewrites.append({false, pieces.mid(first, last - first + 1)});
}

void replaceCharacters(QTextCursor &cursor, const Piece &piece, QStringView before,
                       QStringView after, int offset)
{
    const int end = piece.start + piece.length;
    for (int i = piece.start; i < end; ++i) {
        if (before[i - offset] == after[i - offset])
            continue;
        // A surrogate pair is replaced whole.
        int from = i;
        int to = i + 1;
        if (from > piece.start && before[from - offset].isLowSurrogate())
            --from;
        if (to < end && before[to - 1 - offset].isHighSurrogate())
            ++to;
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        cursor.insertText(after.sliced(from - offset, to - from).toString(), piece.format);
        i = to - 1;
    }
}

void applyRewrites(QTextCursor &cursor, const QList<Rewrite> &rewrites, QStringView before,
                   QStringView after, int offset)
{
    for (const Rewrite &rewrite : rewrites) {
        if (rewrite.characterByCharacter) {
            replaceCharacters(cursor, rewrite.pieces.front(), before, after, offset);
            continue;
        }
        const Piece &last = rewrite.pieces.back();
        cursor.setPosition(rewrite.pieces.front().start);
        cursor.setPosition(last.start + last.length, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        for (const Piece &piece : rewrite.pieces)
            cursor.insertText(after.sliced(piece.start - offset, piece.length).toString(),
                              piece.format);
    }
}

} // namespace

void rewriteParagraph(QTextCursor &cursor, const QTextBlock &block, QStringView before,
                      QStringView after)
{
    Q_ASSERT(before.size() == block.length() - 1 && after.size() == before.size());
    QList<Rewrite> rewrites;
    rewritesOfBlock(block, before, after, block.position(), rewrites);
    applyRewrites(cursor, rewrites, before, after, block.position());
}

QString documentText(const QTextDocument &document)
{
    return withLineEnds(document.toRawText());
}

QString withLineEnds(QString text)
{
    // Paragraph and line separators both end a line for the rules.
    for (QChar &c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    return text;
}

void applyToDocument(QTextCursor &cursor, const QList<TextEdit> &edits)
{
    // From the last back, so that earlier positions stay valid.
    for (auto it = edits.crbegin(); it != edits.crend(); ++it) {
        const int position = int(it->position);
        cursor.setPosition(position);
        if (it->length > 0) {
            cursor.setPosition(position + int(it->length), QTextCursor::KeepAnchor);
            if (it->text.isEmpty()) {
                cursor.removeSelectedText();
                continue;
            }
            // The new text takes the format of the first character it replaces.
            QTextCursor first(cursor.document());
            first.setPosition(position + 1);
            cursor.insertText(it->text, first.charFormat());
            continue;
        }
        const QStringList lines = it->text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                cursor.insertBlock();
            if (!lines[i].isEmpty())
                cursor.insertText(lines[i]);
        }
    }
}
