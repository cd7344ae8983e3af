/*
 * Gives actions their behaviour by installing an update handler, which sets the enabled and
 * checked state, and an execute handler, which does the work. Edit and search commands look up the
 * current command target each time a handler runs, so they follow the focus. Format commands are
 * tied to the one document editor and are enabled only while it is the command target. The page
 * and printer setups get an execute handler alone and work on the shared document printer.
 */
#include "platform/actions/StandardActions.h"

#include "platform/ErrorBox.h"
#include "platform/actions/Action.h"
#include "platform/actions/CommandTarget.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/FindDialog.h"
#include "platform/dialogs/TextFinder.h"
#include "platform/text/DocumentConventions.h"
#include "platform/text/PageSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>

namespace {

// The edit control the commands act on (the one with the focus, or the one
// the keyboard came from to a command button), seen through one interface.
struct EditTarget {
    QLineEdit *line = nullptr;
    QTextEdit *rich = nullptr;
    QPlainTextEdit *plain = nullptr;

    // At most one pointer is set, as the three editor classes do not derive from one another. With
    // no focus, or with the focus on another kind of control, all three stay null and valid() is
    // false.
    static EditTarget focused()
    {
        EditTarget t;
        QWidget *w = commandTarget();
        t.line = qobject_cast<QLineEdit *>(w);
        t.rich = qobject_cast<QTextEdit *>(w);
        t.plain = qobject_cast<QPlainTextEdit *>(w);
        return t;
    }
    bool valid() const { return line || rich || plain; }
    // Without a target this answers true, so nothing counts as modifiable.
    bool readOnly() const
    {
        return line    ? line->isReadOnly()
               : rich  ? rich->isReadOnly()
               : plain ? plain->isReadOnly()
                       : true;
    }
    bool hasSelection() const
    {
        if (line)
            return line->hasSelectedText();
        if (rich)
            return rich->textCursor().hasSelection();
        return plain && plain->textCursor().hasSelection();
    }
    bool hasText() const
    {
        if (line)
            return !line->text().isEmpty();
        if (rich)
            return !rich->document()->isEmpty();
        return plain && !plain->document()->isEmpty();
    }
    bool canUndo() const
    {
        if (line)
            return line->isUndoAvailable();
        if (rich)
            return rich->document()->isUndoAvailable();
        return plain && plain->document()->isUndoAvailable();
    }
    // Plain text can go into all three kinds of control. The rich editor is also asked itself,
    // since it can take content that has no text form.
    bool canPaste() const
    {
        if (!valid() || readOnly())
            return false;
        const QMimeData *data = QApplication::clipboard()->mimeData();
        return data && (data->hasText() || (rich && rich->canPaste()));
    }
    // The operations from here on end in the plain branch without a null check, so callers must
    // have checked valid() first.
    void cut() const { line ? line->cut() : rich ? rich->cut() : plain->cut(); }
    void copy() const { line ? line->copy() : rich ? rich->copy() : plain->copy(); }
    void paste() const { line ? line->paste() : rich ? rich->paste() : plain->paste(); }
    void selectAll() const
    {
        line ? line->selectAll() : rich ? rich->selectAll() : plain->selectAll();
    }
    void undo() const { line ? line->undo() : rich ? rich->undo() : plain->undo(); }
    // Call this only with a selection: QLineEdit::del() without one deletes the character after
    // the cursor. For the other two, textCursor() returns a copy, but removing text through it
    // still changes the document.
    void deleteSelection() const
    {
        if (line) {
            line->del();
        } else {
            QTextCursor cursor = rich ? rich->textCursor() : plain->textCursor();
            cursor.removeSelectedText();
        }
    }
};

using Predicate = bool (EditTarget::*)() const;
using Operation = void (EditTarget::*)() const;

// For commands that need a single condition. The target is looked up anew in both handlers,
// because the focus may have moved between the last update and the execution; without a target the
// execution does nothing.
void bindEdit(Action *action, Predicate enabledWhen, Operation operation)
{
    action->setUpdateHandler([action, enabledWhen] {
        const EditTarget target = EditTarget::focused();
        action->setEnabled(target.valid() && (target.*enabledWhen)());
    });
    action->setExecuteHandler([operation] {
        const EditTarget target = EditTarget::focused();
        if (target.valid())
            (target.*operation)();
    });
}

// Adds the read-only test for commands that change the text. Copying needs no such test and goes
// through bindEdit() with the selection alone.
bool canModify(const EditTarget &t, bool (EditTarget::*condition)() const)
{
    return !t.readOnly() && (t.*condition)();
}

// A character property of the selection, switched on and off.
void bindCharacter(Action *action, QTextEdit *editor, bool (*has)(const QTextCharFormat &),
                   void (*set)(QTextCharFormat &, bool))
{
    // The checked state follows the format at the editor's cursor even while the action is
    // disabled.
    action->setUpdateHandler([action, editor, has] {
        action->setEnabled(commandTarget() == editor);
        action->setChecked(has(editor->currentCharFormat()));
    });
    action->setExecuteHandler([editor, has, set] {
        // The new format holds just the one property, so merging it leaves font, size and colour
        // as they are. The new value is the opposite of the current format's, not of each
        // character's: in a partly bold selection, all of it ends up the same.
        QTextCharFormat format;
        set(format, !has(editor->currentCharFormat()));
        editor->mergeCurrentCharFormat(format);
    });
}

void bindAlignment(Action *action, QTextEdit *editor, Qt::Alignment alignment)
{
    action->setUpdateHandler([action, editor, alignment] {
        action->setEnabled(commandTarget() == editor);
        // The raw value cannot be compared directly: after the handler below has run, it is
        // AlignLeft with AlignAbsolute added, which differs from AlignLeft.
        action->setChecked(horizontalAlignment(editor->alignment()) == alignment);
    });
    // AlignAbsolute keeps left on the left in right-to-left paragraphs too, where Qt would
    // otherwise mirror it. Executing the alignment already set keeps it; there is no switching
    // off.
    action->setExecuteHandler(
        [editor, alignment] { editor->setAlignment(alignment | Qt::AlignAbsolute); });
}

// Looks only at the list the cursor is in. A numbered list does not count as bulleted, so
// switchBullets() turns such paragraphs into bullets instead of taking them out of their list.
bool hasBullet(const QTextEdit *editor)
{
    const QTextList *list = editor->textCursor().currentList();
    return list && (list->format().style() == QTextListFormat::ListDisc ||
                    !listBulletCharacter(list->format()).isEmpty());
}

void switchBullets(QTextEdit *editor)
{
    QTextCursor cursor = editor->textCursor();
    // The edit block makes the whole switch a single undo step, however many paragraphs it
    // changes.
    cursor.beginEditBlock();
    if (hasBullet(editor)) {
        // Each selected paragraph leaves its list and keeps its own indent.
        QTextCursor walker = cursor;
        const int end = cursor.selectionEnd();
        // Setting the position also drops the selection copied from cursor, so each
        // setBlockFormat() below touches one paragraph only.
        walker.setPosition(cursor.selectionStart());
        while (true) {
            QTextBlock block = walker.block();
            if (QTextList *list = block.textList()) {
                list->remove(block);
                // Read after remove(), because the earlier format still refers to the list and
                // would put the paragraph back into it. remove() also moves the list's indent to
                // the paragraph, which the zero takes away again.
                QTextBlockFormat format = block.blockFormat();
                format.setIndent(0);
                walker.setBlockFormat(format);
            }
            // The length includes the paragraph separator. With "abc" at position 0 (length 4), a
            // selection ending at 3 stops here, as 4 > 3; one ending at 4 goes on to the next
            // paragraph, since its end lies at that paragraph's start.
            if (block.position() + block.length() > end ||
                !walker.movePosition(QTextCursor::NextBlock))
                break;
        }
    } else {
        QTextListFormat format;
        format.setStyle(QTextListFormat::ListDisc);
        format.setIndent(1);
        // With a selection, every paragraph it touches joins the new list.
        cursor.createList(format);
    }
    cursor.endEditBlock();
}

} // namespace

// The handlers copy the pointers in targets, so the struct may be a temporary, but the editor,
// finder and parent must live as long as the action can run. Format commands need an editor and
// search commands a finder; neither is checked for null.
void bindStandardCommand(Action *action, StandardCommand command, const StandardTargets &targets)
{
    QTextEdit *editor = targets.editor;
    switch (command) {
    case StandardCommand::EditCut:
        // Written out because two conditions apply, a selection and a writable control, while
        // bindEdit() takes one.
        action->setUpdateHandler([action] {
            const EditTarget t = EditTarget::focused();
            action->setEnabled(t.valid() && canModify(t, &EditTarget::hasSelection));
        });
        action->setExecuteHandler([] {
            const EditTarget t = EditTarget::focused();
            if (t.valid())
                t.cut();
        });
        break;
    case StandardCommand::EditCopy:
        bindEdit(action, &EditTarget::hasSelection, &EditTarget::copy);
        break;
    case StandardCommand::EditPaste:
        bindEdit(action, &EditTarget::canPaste, &EditTarget::paste);
        break;
    case StandardCommand::EditSelectAll:
        bindEdit(action, &EditTarget::hasText, &EditTarget::selectAll);
        break;
    case StandardCommand::EditUndo:
        bindEdit(action, &EditTarget::canUndo, &EditTarget::undo);
        break;
    case StandardCommand::EditDelete:
        action->setUpdateHandler([action] {
            const EditTarget t = EditTarget::focused();
            action->setEnabled(t.valid() && canModify(t, &EditTarget::hasSelection));
        });
        action->setExecuteHandler([] {
            const EditTarget t = EditTarget::focused();
            // The selection is tested again here, since deleteSelection() relies on it.
            if (t.valid() && t.hasSelection())
                t.deleteSelection();
        });
        break;
    case StandardCommand::RichEditBold:
        bindCharacter(
            action, editor, [](const QTextCharFormat &f) { return f.fontWeight() >= QFont::Bold; },
            [](QTextCharFormat &f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
        break;
    case StandardCommand::RichEditItalic:
        bindCharacter(
            action, editor, [](const QTextCharFormat &f) { return f.fontItalic(); },
            [](QTextCharFormat &f, bool on) { f.setFontItalic(on); });
        break;
    case StandardCommand::RichEditUnderline:
        bindCharacter(
            action, editor, [](const QTextCharFormat &f) { return f.fontUnderline(); },
            [](QTextCharFormat &f, bool on) { f.setFontUnderline(on); });
        break;
    case StandardCommand::RichEditStrikeOut:
        bindCharacter(
            action, editor, [](const QTextCharFormat &f) { return f.fontStrikeOut(); },
            [](QTextCharFormat &f, bool on) { f.setFontStrikeOut(on); });
        break;
    case StandardCommand::RichEditAlignLeft:
        bindAlignment(action, editor, Qt::AlignLeft);
        break;
    case StandardCommand::RichEditAlignCenter:
        bindAlignment(action, editor, Qt::AlignHCenter);
        break;
    case StandardCommand::RichEditAlignRight:
        bindAlignment(action, editor, Qt::AlignRight);
        break;
    case StandardCommand::RichEditBullets:
        action->setUpdateHandler([action, editor] {
            action->setEnabled(commandTarget() == editor);
            action->setChecked(hasBullet(editor));
        });
        action->setExecuteHandler([editor] { switchBullets(editor); });
        break;
    case StandardCommand::SearchFind:
        action->setUpdateHandler([action] { action->setEnabled(EditTarget::focused().valid()); });
        action->setExecuteHandler([targets] {
            // The target is taken before the dialog opens, because the dialog's own fields then
            // get the focus.
            FindDialog dialog(*targets.finder, commandTarget(), targets.dialogParent);
            dialog.exec();
        });
        break;
    case StandardCommand::SearchFindNext:
        action->setUpdateHandler([action, targets] {
            // Stays disabled until there is a search to repeat.
            action->setEnabled(targets.finder->hasSearch() && EditTarget::focused().valid());
        });
        action->setExecuteHandler([targets] {
            if (!targets.finder->findNext(commandTarget()))
                ShowMessage(QStringLiteral("Impossible de trouver \"%1\".")
                                .arg(targets.finder->lastSearch().text));
        });
        break;
    case StandardCommand::FilePageSetup:
        action->setExecuteHandler([targets] {
            // The page chosen is also the one saved documents carry.
            if (dialogs().pageSetup(documentPrinter(), targets.dialogParent))
                setDocumentPageLayout(documentPrinter().pageLayout());
        });
        break;
    case StandardCommand::FilePrintSetup:
        action->setExecuteHandler(
            [targets] { dialogs().printerSetup(documentPrinter(), targets.dialogParent); });
        break;
    }
}
