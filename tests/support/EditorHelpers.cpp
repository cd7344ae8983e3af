/*
 * Builds a RichEdit with known text and reads or changes its formats by character position. The
 * caller owns the editor, which has no parent.
 */
#include "support/EditorHelpers.h"

#include "platform/richedit/RichEdit.h"

#include <QTextCursor>

RichEdit *makeEditor(const QString &text)
{
    auto *edit = new RichEdit;
    edit->resize(800, 400);
    edit->setDefaultAttributes(QStringLiteral("Carlito"), 10);
    edit->setWholeText(text);
    return edit;
}

void select(RichEdit &edit, int start, int end)
{
    QTextCursor cursor(edit.document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
}

QTextCharFormat formatAt(const RichEdit &edit, int position)
{
    QTextCursor cursor(edit.document());
    // A cursor reports the format of the character before it, so the character at 0 is read from
    // position 1.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

void mergeAt(RichEdit &edit, int start, int end, const QTextCharFormat &format)
{
    // A cursor apart from the editor's own, so the user's selection stays as it was.
    QTextCursor cursor(edit.document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(format);
}

void makeBold(RichEdit &edit, int start, int end)
{
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    mergeAt(edit, start, end, bold);
}
