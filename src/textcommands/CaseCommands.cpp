// The six case changes and the case drop-down. Each command edits in place
// only the characters its rule changes, so the document keeps its formatting,
// and is one undo step.
#include "app/Unit1.h"
#include "textcommands/CaseRules.h"
#include "textcommands/DocumentEdits.h"

#include "platform/actions/Action.h"
#include "platform/richedit/RichEdit.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

using RuleEdits = QList<TextEdit> (*)(const QString &);

// One rule over the whole document, as one undo step.
void applyWholeDocument(QTextEdit *editor, RuleEdits rule)
{
    QTextDocument *document = editor->document();
    const QList<TextEdit> edits = rule(documentText(*document));
    if (edits.isEmpty())
        return;
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    applyToDocument(cursor, edits);
    cursor.endEditBlock();
}

// The line pass: every line trimmed, its first character a capital.
void capitalizeEveryLine(QTextCursor &cursor)
{
    QList<TextEdit> edits;
    for (QTextBlock block = cursor.document()->begin(); block.isValid(); block = block.next())
        for (TextEdit edit : lineCapitalEdits(block.text())) {
            edit.position += block.position();
            edits.append(edit);
        }
    applyToDocument(cursor, edits);
}

// The selection's text mapped character for character, each keeping its
// format; afterwards nothing is selected and the caret follows the text.
void mapSelection(QTextEdit *editor, QString (*map)(const QString &))
{
    QTextCursor selection = editor->textCursor();
    if (!selection.hasSelection())
        return;
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    const QString text = editor->document()->toRawText().mid(start, end - start);
    const QString mapped = map(text);
    QList<TextEdit> edits;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) != mapped.at(i))
            edits.append({i, 1, QString(mapped.at(i))});
    QTextCursor cursor(editor->document());
    cursor.beginEditBlock();
    applyToDocument(cursor, edits, start);
    cursor.endEditBlock();
    cursor.setPosition(end);
    editor->setTextCursor(cursor);
}

} // namespace

void TForm1::ChangeCaseMotsActnExecute()
{
    applyWholeDocument(RE, sentencePerLineEdits);
    RE->viewport()->update();
}

void TForm1::ChangeCaseToggleActnExecute()
{
    QTextCursor cursor(RE->document());
    cursor.beginEditBlock();
    capitalizeEveryLine(cursor);
    cursor.endEditBlock();
    RE->viewport()->update();
}

void TForm1::ChangeCaseSentenceActnExecute()
{
    applyWholeDocument(RE, capitalAfterFullStopEdits);
    RE->viewport()->update();
}

void TForm1::ChangeCaseCapitalizeActnExecute()
{
    // The line pass, then the capital after each space: one undo step.
    QTextCursor cursor(RE->document());
    cursor.beginEditBlock();
    capitalizeEveryLine(cursor);
    applyToDocument(cursor, capitalAfterSpaceEdits(documentText(*RE->document())));
    cursor.endEditBlock();
    RE->viewport()->update();
}

void TForm1::ChangeCaseUpperActnExecute()
{
    mapSelection(RE, simpleUpperCase);
}

void TForm1::ChangeCaseLowerActnExecute()
{
    mapSelection(RE, simpleLowerCase);
}

void TForm1::ChangeCaseActnExecute()
{
    for (Action *action : {ChangeCaseCapitalizeActn, ChangeCaseLowerActn, ChangeCaseMotsActn,
                           ChangeCaseSentenceActn, ChangeCaseToggleActn, ChangeCaseUpperActn})
        action->setChecked(true);
}
