#include "textcommands/DocumentEdits.h"

#include <QTextCursor>
#include <QTextDocument>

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
    // From the last edit back, so that earlier positions stay valid.
    for (auto it = edits.crbegin(); it != edits.crend(); ++it) {
        const int position = int(offset + it->position);
        cursor.setPosition(position);
        if (it->length > 0) {
            // Replacing a character keeps that character's own format.
            cursor.setPosition(position + int(it->length), QTextCursor::KeepAnchor);
            if (it->text.isEmpty()) {
                cursor.removeSelectedText();
                continue;
            }
            QTextCursor first(cursor.document());
            first.setPosition(position + 1);
            const QTextCharFormat format = first.charFormat();
            cursor.insertText(it->text, format);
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
