#include "textcommands/DocumentEdits.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

bool isSubstitution(const TextEdit &edit)
{
    return edit.length == 1 && edit.text.size() == 1;
}

// Character-for-character replacements, one rewrite for each run of text
// that shares a format: far fewer document operations than one for each
// character, and every character keeps its format.
void applySubstitutions(QTextCursor &cursor, const QList<TextEdit> &edits, qsizetype offset)
{
    QTextDocument *document = cursor.document();
    qsizetype i = 0;
    while (i < edits.size()) {
        const int position = int(offset + edits[i].position);
        const QTextBlock block = document->findBlock(position);
        QTextFragment fragment;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().contains(position)) {
                fragment = it.fragment();
                break;
            }
        if (!fragment.isValid()) {
            ++i;
            continue;
        }
        const int start = fragment.position();
        const int end = start + fragment.length();
        qsizetype last = i;
        while (last < edits.size() && offset + edits[last].position < end)
            ++last;
        if (last - i < 4) {
            // A few characters: each replaced alone, cheaper than the run.
            for (; i < last; ++i) {
                const int at = int(offset + edits[i].position);
                cursor.setPosition(at);
                cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
                cursor.insertText(edits[i].text, fragment.charFormat());
            }
            continue;
        }
        QString text = fragment.text();
        for (; i < last; ++i)
            text[offset + edits[i].position - start] = edits[i].text.at(0);
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.insertText(text, fragment.charFormat());
    }
}

} // namespace

QString documentText(const QTextDocument &document)
{
    QString text = document.toRawText();
    // Paragraph and line separators both end a line for the rules.
    for (QChar &c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    return text;
}

void applyToDocument(QTextCursor &cursor, const QList<TextEdit> &edits, qsizetype offset)
{
    // Substitutions first: they move nothing, so the other edits' positions
    // stay valid.
    QList<TextEdit> substitutions;
    QList<TextEdit> others;
    for (const TextEdit &edit : edits)
        (isSubstitution(edit) ? substitutions : others).append(edit);
    applySubstitutions(cursor, substitutions, offset);

    // The others from the last back, so that earlier positions stay valid.
    for (auto it = others.crbegin(); it != others.crend(); ++it) {
        const int position = int(offset + it->position);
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
