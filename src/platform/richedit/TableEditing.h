#pragma once

#include <QTextCursor>

class QTextTable;

// Tables as the editor changes them: made at the caret, rows and columns
// added and taken away, cells merged and split, Tab from cell to cell. Each
// change is one undo step; the cursor given ends where the user goes on.

// A table of rows × columns at the cursor, before the text it selects,
// which stays: equal columns sharing the whole width of the text, thin lines
// around the cells. The cursor ends in the first cell.
QTextTable *insertTable(QTextCursor &cursor, int rows, int columns);

enum class TableChange {
    RowAbove,
    RowBelow,
    ColumnLeft,
    ColumnRight,
    RemoveRows,
    RemoveColumns,
    RemoveTable,
    MergeCells,
    SplitCell,
};

// Whether change applies where the cursor stands: in a table, and for
// merging with several cells selected, for splitting in a merged cell.
bool canChangeTable(const QTextCursor &cursor, TableChange change);

// Changes the cursor's table; false when the change does not apply there.
// Rows and columns are added beside the selected cells, taken away with
// them; the table keeps its width. Taking away every row or every column
// takes the table away.
bool changeTable(QTextCursor &cursor, TableChange change);

// Whether the cursor's selection holds position: a selection from one cell
// of a table to another holds the cells between them, whole.
bool selectionHolds(const QTextCursor &cursor, int position);

// Tab and Maj+Tab in a table: the cursor goes to the next cell, a new row
// after the last one, or to the previous cell, and selects what the cell
// holds. False when the cursor is in no table.
bool moveToNextCell(QTextCursor &cursor);
bool moveToPreviousCell(QTextCursor &cursor);
