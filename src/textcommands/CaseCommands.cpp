// The six case changes and the case drop-down. Each command edits in place
// only the characters its rule changes, so the document keeps its formatting,
// and is one undo step.
#include "app/Unit1.h"
#include "textcommands/CaseRules.h"
#include "textcommands/DocumentEdits.h"
#include "textcommands/StagedRewrite.h"

#include "platform/actions/Action.h"
#include "platform/richedit/LayoutPause.h"
#include "platform/richedit/RichEdit.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The change of every paragraph whose letters differ between text and
// changed, the document's text before and after.
QList<ParagraphChange> paragraphChanges(const QTextDocument &document, const QString &text,
                                        const QString &changed)
{
    QList<ParagraphChange> changes;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QStringView before = QStringView(text).sliced(block.position(), block.length() - 1);
        const QStringView after = QStringView(changed).sliced(block.position(), before.size());
        if (before != after)
            changes.append(
                {block.blockNumber(), before.toString(), {}, before.toString(), after.toString()});
    }
    return changes;
}

// A rule that changes letters only, over the whole document, as one undo
// step.
void applyWholeDocument(QTextEdit *editor, QString (*rule)(const QString &))
{
    const QTextDocument &document = *editor->document();
    const QString text = documentText(document);
    const QString changed = rule(text);
    if (changed != text)
        applyParagraphChanges(editor, paragraphChanges(document, text, changed));
}

// Every line without the characters up to U+0020 at both ends and with its
// first character in capitals, then rule on the result, as one undo step.
// Worked out on the text first, so that each paragraph is rewritten once.
void capitalizeEveryLine(QTextEdit *editor, QString (*rule)(const QString &))
{
    const QTextDocument &document = *editor->document();
    const QString text = documentText(document);
    QList<ParagraphChange> lines;
    QString trimmed; // the document's text, its lines trimmed and capitalised
    trimmed.reserve(text.size());
    QList<qsizetype> starts; // where each paragraph starts in it
    int end = 0;             // of the previous paragraph, in text
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString raw = block.text();
        ParagraphChange line{block.blockNumber(), withLineEnds(raw), {}, {}, {}};
        for (const TextEdit &edit : lineCapitalEdits(raw))
            if (edit.text.isEmpty() && edit.length > 0)
                line.removals.append(edit);
        QString kept = applyEdits(raw, line.removals);
        line.before = withLineEnds(kept);
        for (const TextEdit &edit : lineCapitalEdits(kept))
            if (edit.length == edit.text.size())
                kept.replace(edit.position, edit.length, edit.text);
        // What lies between paragraphs (their ends, frames) stays as it is.
        trimmed += QStringView(text).sliced(end, block.position() - end);
        starts.append(trimmed.size());
        trimmed += withLineEnds(kept);
        end = block.position() + block.length() - 1;
        lines.append(std::move(line));
    }
    trimmed += QStringView(text).sliced(end);
    const QString changed = rule(trimmed);
    QList<ParagraphChange> changes;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        ParagraphChange &line = lines[i];
        line.after = changed.sliced(starts[i], line.before.size());
        if (!line.removals.isEmpty() || line.after != line.before)
            changes.append(std::move(line));
    }
    applyParagraphChanges(editor, std::move(changes));
}

QString unchanged(const QString &text)
{
    return text;
}

// The selection's text mapped character for character, each keeping its
// format; afterwards nothing is selected and the caret follows the text.
void mapSelection(QTextEdit *editor, QString (*map)(const QString &))
{
    const QTextCursor selection = editor->textCursor();
    if (!selection.hasSelection())
        return;
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    const QTextDocument &document = *editor->document();
    const QString text = documentText(document);
    QString mapped = text;
    mapped.replace(start, end - start, map(text.mid(start, end - start)));
    // The caret first, so that the view shows where it ends up.
    QTextCursor caret(editor->document());
    caret.setPosition(end);
    editor->setTextCursor(caret);
    applyParagraphChanges(editor, paragraphChanges(document, text, mapped));
}

} // namespace

void TForm1::ChangeCaseMotsActnExecute()
{
    finishParagraphChanges(RE);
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
