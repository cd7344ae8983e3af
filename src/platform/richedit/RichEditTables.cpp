// Tables in the editor: made at the caret, changed from the context menu,
// gone through with Tab.
#include "platform/richedit/RichEdit.h"

#include "platform/richedit/TableEditing.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextTable>

namespace {

// One entry of the context menu. The name becomes the action's object name, by which it can be
// found whatever its caption.
struct TableCommand {
    const char16_t *caption;
    const char *name;
    TableChange change;
    bool groupEnds; // a separator follows
};

// The menu follows this order. The groupEnds marks split it into three groups: four insertions,
// three removals, then merging and splitting.
const TableCommand tableCommands[] = {
    {u"Insérer une ligne au-dessus", "TableauLigneDessus", TableChange::RowAbove, false},
    {u"Insérer une ligne en dessous", "TableauLigneDessous", TableChange::RowBelow, false},
    {u"Insérer une colonne à gauche", "TableauColonneGauche", TableChange::ColumnLeft, false},
    {u"Insérer une colonne à droite", "TableauColonneDroite", TableChange::ColumnRight, true},
    {u"Supprimer la ligne", "TableauSupprimerLigne", TableChange::RemoveRows, false},
    {u"Supprimer la colonne", "TableauSupprimerColonne", TableChange::RemoveColumns, false},
    {u"Supprimer le tableau", "TableauSupprimer", TableChange::RemoveTable, true},
    {u"Fusionner les cellules", "TableauFusionner", TableChange::MergeCells, false},
    {u"Fractionner la cellule", "TableauFractionner", TableChange::SplitCell, false},
};

} // namespace

void RichEdit::insertTable(int rows, int columns)
{
    QTextCursor cursor = textCursor();
    // The :: is needed: without it the name would find this method, not the free function. On
    // failure the editor's caret is left alone, as only a copy of its cursor was passed.
    if (!::insertTable(cursor, rows, columns))
        return;
    setTextCursor(cursor);
    ensureCursorVisible();
}

bool RichEdit::moveBetweenCells(const QKeyEvent *event)
{
    if (event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab)
        return false;
    // With Ctrl, Alt or Meta held the key is not a move between cells, and false leaves it to the
    // caller.
    if (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        return false;
    QTextCursor cursor = textCursor();
    if (!cursor.currentTable())
        return false;
    // Shift+Tab may arrive as Backtab or as Tab with Shift; both go backwards.
    if (event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier))
        moveToPreviousCell(cursor);
    else
        moveToNextCell(cursor);
    setTextCursor(cursor);
    ensureCursorVisible();
    // True for a caret in a table whatever the move did, so the caller can tell that the key is
    // used up.
    return true;
}

void RichEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // The table commands are offered for the place clicked, and work on its
    // cell, or on the selection when the click falls in it.
    bool inTable = textCursor().currentTable() != nullptr;
    // A menu opened from the keyboard has no clicked place, so the caret decides.
    if (event->reason() == QContextMenuEvent::Mouse) {
        const QTextCursor clicked = cursorForPosition(event->pos());
        // A click inside the selection keeps it, so that several cells can still be merged.
        // Elsewhere the caret moves to the click, but only when that is in a table.
        if (!selectionHolds(textCursor(), clicked.position())) {
            inTable = clicked.currentTable() != nullptr;
            if (inTable)
                setTextCursor(clicked);
        }
    }
    // The standard menu expects document coordinates, while the event gives the viewport's: a
    // click at height 40 in a view scrolled by 300 becomes 340.
    const QPoint offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    QMenu *menu = createStandardContextMenu(event->pos() + offset);
    if (!menu)
        return;
    if (inTable && !isReadOnly())
        addTableCommands(menu);
    // popup returns at once, so the menu must delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Sent before the menu appears, so that receivers can still change its entries.
    Q_EMIT contextMenuAboutToShow(menu, event->pos());
    menu->popup(event->globalPos());
}

void RichEdit::addTableCommands(QMenu *menu)
{
    menu->addSeparator();
    const QTextCursor cursor = textCursor();
    for (const TableCommand &command : tableCommands) {
        QAction *action = menu->addAction(QString::fromUtf16(command.caption));
        action->setObjectName(QLatin1String(command.name));
        action->setEnabled(canChangeTable(cursor, command.change));
        // The change is copied because the action fires after the loop has ended; the cursor is
        // taken afresh at that moment.
        connect(action, &QAction::triggered, this, [this, change = command.change] {
            QTextCursor changed = textCursor();
            if (!changeTable(changed, change))
                return;
            setTextCursor(changed);
            ensureCursorVisible();
        });
        if (command.groupEnds)
            menu->addSeparator();
    }
}
