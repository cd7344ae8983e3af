// The six case changes and the case drop-down. Each command edits in place
// only the characters its rule changes, so the document keeps its formatting,
// and is one undo step.
#include "app/Unit1.h"
#include "textcommands/CaseRules.h"
#include "textcommands/DocumentEdits.h"

#include "platform/actions/Action.h"
#include "platform/richedit/LayoutPause.h"
#include "platform/richedit/RichEdit.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Puts the caret and selection back where they were once the letters are
// rewritten: the rewrites keep every position but drag the caret along.
class CaretKeeper {
public:
    explicit CaretKeeper(QTextEdit *editor)
        : m_editor(editor), m_anchor(editor->textCursor().anchor()),
          m_position(editor->textCursor().position())
    {}
    ~CaretKeeper()
    {
        QTextCursor cursor = m_editor->textCursor();
        cursor.setPosition(m_anchor);
        cursor.setPosition(m_position, QTextCursor::KeepAnchor);
        m_editor->setTextCursor(cursor);
    }

private:
    QTextEdit *m_editor;
    int m_anchor;
    int m_position;
};

// A rule that changes letters only, over the whole document, as one undo
// step.
void applyWholeDocument(QTextEdit *editor, QString (*rule)(const QString &))
{
    QTextDocument *document = editor->document();
    const QString text = documentText(*document);
    const QString changed = rule(text);
    if (changed == text)
        return;
    const LayoutPause pause(editor);
    const CaretKeeper caret(editor);
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    applyChangedCharacters(cursor, text, changed);
    cursor.endEditBlock();
}

// The first half of the line pass: the characters up to U+0020 at both ends
// of every line removed.
void trimEveryLine(QTextCursor &cursor)
{
    QList<TextEdit> removals;
    for (QTextBlock block = cursor.document()->begin(); block.isValid(); block = block.next())
        for (TextEdit edit : lineCapitalEdits(block.text()))
            if (edit.text.isEmpty()) {
                edit.position += block.position();
                removals.append(edit);
            }
    applyToDocument(cursor, removals);
}

// The second half, on the text of a document whose lines are trimmed: the
// first character of every line in capitals.
QString withCapitalLineStarts(const QTextDocument &document, QString text)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (const TextEdit &edit : lineCapitalEdits(block.text()))
            if (edit.length == edit.text.size())
                text.replace(block.position() + edit.position, edit.length, edit.text);
    return text;
}

// The line pass, then rule on its result, the letters rewritten once.
void capitalizeEveryLine(QTextEdit *editor, QString (*rule)(const QString &))
{
    QTextDocument *document = editor->document();
    const LayoutPause pause(editor);
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    trimEveryLine(cursor);
    const CaretKeeper caret(editor);
    const QString text = documentText(*document);
    applyChangedCharacters(cursor, text, rule(withCapitalLineStarts(*document, text)));
    cursor.endEditBlock();
}

QString unchanged(const QString &text)
{
    return text;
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
    const QString text = documentText(*editor->document());
    QString mapped = text;
    mapped.replace(start, end - start, map(text.mid(start, end - start)));
    QTextCursor cursor(editor->document());
    cursor.beginEditBlock();
    applyChangedCharacters(cursor, text, mapped);
    cursor.endEditBlock();
    cursor.setPosition(end);
    editor->setTextCursor(cursor);
}

} // namespace

void TForm1::ChangeCaseMotsActnExecute()
{
    QTextDocument *document = RE->document();
    const QList<TextEdit> edits = sentencePerLineEdits(documentText(*document));
    if (!edits.isEmpty()) {
        const LayoutPause pause(RE);
        QTextCursor cursor(document);
        cursor.beginEditBlock();
        applyToDocument(cursor, edits);
        cursor.endEditBlock();
    }
    RE->viewport()->update();
}

void TForm1::ChangeCaseToggleActnExecute()
{
    capitalizeEveryLine(RE, unchanged);
    RE->viewport()->update();
}

void TForm1::ChangeCaseSentenceActnExecute()
{
    applyWholeDocument(RE, capitalAfterFullStop);
    RE->viewport()->update();
}

void TForm1::ChangeCaseCapitalizeActnExecute()
{
    capitalizeEveryLine(RE, capitalAfterSpace);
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
