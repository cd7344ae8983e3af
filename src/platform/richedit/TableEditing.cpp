#include "platform/richedit/TableEditing.h"

#include <QTextTable>

#include <algorithm>

namespace {

// The cells a change applies to: those the selection covers when it runs
// from one cell of the table to another, else the cursor's cell.
struct Cells {
    QTextTable *table = nullptr;
    int row = 0;
    int rows = 1;
    int column = 0;
    int columns = 1;
    bool selected = false; // more than the cursor's cell
};

// Widens a block of cells until no merged cell lies across its edges.
void takeWholeCells(Cells &cells)
{
    for (bool grown = true; grown;) {
        grown = false;
        for (int r = cells.row; r < cells.row + cells.rows; ++r) {
            for (int c = cells.column; c < cells.column + cells.columns; ++c) {
                const QTextTableCell cell = cells.table->cellAt(r, c);
                const int top = std::min(cells.row, cell.row());
                const int left = std::min(cells.column, cell.column());
                const int bottom = std::max(cells.row + cells.rows, cell.row() + cell.rowSpan());
                const int right =
                    std::max(cells.column + cells.columns, cell.column() + cell.columnSpan());
                if (top != cells.row || left != cells.column || bottom != cells.row + cells.rows ||
                    right != cells.column + cells.columns) {
                    cells.row = top;
                    cells.column = left;
                    cells.rows = bottom - top;
                    cells.columns = right - left;
                    grown = true;
                }
            }
        }
    }
}

Cells cellsOf(const QTextCursor &cursor)
{
    QTextTable *table = cursor.currentTable();
    if (!table)
        return {};
    const QTextTableCell here = table->cellAt(cursor.position());
    Cells cells{table, here.row(), here.rowSpan(), here.column(), here.columnSpan(), false};
    if (!cursor.hasSelection())
        return cells;
    QTextCursor anchor(cursor);
    anchor.setPosition(cursor.anchor());
    if (anchor.currentTable() != table)
        return cells;
    const QTextTableCell there = table->cellAt(cursor.anchor());
    if (there == here)
        return cells;
    cells.row = std::min(here.row(), there.row());
    cells.column = std::min(here.column(), there.column());
    cells.rows = std::max(here.row() + here.rowSpan(), there.row() + there.rowSpan()) - cells.row;
    cells.columns =
        std::max(here.column() + here.columnSpan(), there.column() + there.columnSpan()) -
        cells.column;
    cells.selected = true;
    takeWholeCells(cells);
    return cells;
}

// A new cell looks like the one beside it: its sides and shading, the
// format of the text typed in it (both are the cell's format in Qt), and the
// format of its paragraph.
void copyLook(const QTextTableCell &source, QTextTableCell target)
{
    target.setFormat(source.format());
    QTextBlockFormat paragraph = source.firstCursorPosition().blockFormat();
    paragraph.setObjectIndex(-1); // out of any list
    paragraph.clearProperty(QTextFormat::PageBreakPolicy);
    target.firstCursorPosition().setBlockFormat(paragraph);
}

// The columns' widths after columns came or went: when all of them are of
// one kind, the table keeps its width, each column its share of it.
QList<QTextLength> keepingWidth(const QList<QTextLength> &before, QList<QTextLength> after)
{
    if (before.isEmpty() || after.isEmpty())
        return after;
    const QTextLength::Type type = before.first().type();
    if (type == QTextLength::VariableLength)
        return after;
    qreal total = 0;
    for (const QTextLength &width : before) {
        if (width.type() != type)
            return after;
        total += width.rawValue();
    }
    qreal now = 0;
    for (const QTextLength &width : after)
        now += width.rawValue();
    if (now <= 0)
        return after;
    for (QTextLength &width : after)
        width = QTextLength(type, width.rawValue() * total / now);
    return after;
}

void setColumnWidths(QTextTable &table, const QList<QTextLength> &widths)
{
    QTextTableFormat format = table.format();
    format.setColumnWidthConstraints(widths);
    table.setFormat(format);
}

// A row at index, looking like the row reference (counted before it came).
void insertRow(QTextTable &table, int index, int reference)
{
    table.insertRows(index, 1);
    const int source = reference >= index ? reference + 1 : reference;
    for (int c = 0; c < table.columns(); ++c) {
        const QTextTableCell cell = table.cellAt(index, c);
        // A merged cell that the row went through grew instead.
        if (cell.row() == index)
            copyLook(table.cellAt(source, c), cell);
    }
}

// The same for a column, which takes the width of its model.
void insertColumn(QTextTable &table, int index, int reference)
{
    const QList<QTextLength> widths = table.format().columnWidthConstraints();
    table.insertColumns(index, 1);
    const int source = reference >= index ? reference + 1 : reference;
    for (int r = 0; r < table.rows(); ++r) {
        const QTextTableCell cell = table.cellAt(r, index);
        if (cell.column() == index)
            copyLook(table.cellAt(r, source), cell);
    }
    if (widths.size() == table.columns() - 1) {
        QList<QTextLength> after = widths;
        after.insert(index, widths.at(reference));
        setColumnWidths(table, keepingWidth(widths, after));
    }
}

// Qt keeps a merged cell that lies wholly in the rows or columns it takes
// away, and loses count of the table's grid: such a cell is split first.
// lines: Qt::Horizontal for rows, Qt::Vertical for columns.
void splitCellsWithin(QTextTable &table, int first, int count, Qt::Orientation lines)
{
    const bool rows = lines == Qt::Horizontal;
    for (int r = 0; r < table.rows(); ++r) {
        for (int c = 0; c < table.columns(); ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            const int start = rows ? cell.row() : cell.column();
            const int span = rows ? cell.rowSpan() : cell.columnSpan();
            if (cell.row() != r || cell.column() != c || span < 2 || start < first ||
                start + span > first + count)
                continue;
            table.splitCell(r, c, rows ? 1 : cell.rowSpan(), rows ? cell.columnSpan() : 1);
        }
    }
}

// Takes the whole table away, the paragraphs before and after it apart as
// they were (Qt joins them); returns where the text after it begins.
int removeWholeTable(QTextTable &table)
{
    QTextDocument &document = *table.document();
    const int place = table.firstPosition() - 1;
    const QTextBlock before = document.findBlock(place);
    const QTextBlock after = document.findBlock(table.lastPosition() + 1);
    const bool beforeEmpty = before.length() == 1;
    const bool afterEmpty = after.length() == 1;
    const QTextBlockFormat paragraph = after.blockFormat();
    const QTextCharFormat characters = after.charFormat();
    table.removeRows(0, table.rows());
    QTextCursor cursor(&document);
    cursor.setPosition(place);
    if (beforeEmpty) {
        cursor.setBlockFormat(paragraph);
        cursor.setBlockCharFormat(characters);
    } else if (!afterEmpty) {
        cursor.insertBlock(paragraph, characters);
    }
    return cursor.position();
}

void placeIn(QTextCursor &cursor, const QTextTable &table, int row, int column)
{
    row = std::clamp(row, 0, table.rows() - 1);
    column = std::clamp(column, 0, table.columns() - 1);
    cursor.setPosition(table.cellAt(row, column).firstPosition());
}

// The text a cell holds, selected; the caret alone in an empty cell.
void selectCell(QTextCursor &cursor, const QTextTableCell &cell)
{
    cursor.setPosition(cell.firstPosition());
    cursor.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
}

bool isOrigin(const QTextTableCell &cell, int row, int column)
{
    return cell.row() == row && cell.column() == column;
}

// The paragraph the table went into is split around it: an empty part
// left on either side goes, unless the table would then begin or end its
// frame (the document, a cell), which Qt does not allow.
void leaveNoEmptyParagraphBeside(const QTextTable &table)
{
    QTextDocument &document = *table.document();
    // A paragraph followed by another of its frame ends with a plain break;
    // the others end with a mark of a frame or a cell. (Which frame a block
    // is in is only known once the edit block ends.)
    const auto plainBreakAt = [&document](int position) {
        return document.characterAt(position) == QChar::ParagraphSeparator;
    };
    const QTextBlock below = document.findBlock(table.lastPosition() + 1);
    const QTextBlock next = below.next();
    if (below.length() == 1 && next.isValid() && plainBreakAt(below.position())) {
        // The paragraph after it keeps its own format.
        QTextCursor joined(below);
        joined.setBlockFormat(next.blockFormat());
        joined.setBlockCharFormat(next.charFormat());
        joined.deleteChar();
    }
    const QTextBlock above = document.findBlock(table.firstPosition() - 1);
    if (above.length() == 1 && above.previous().isValid() && plainBreakAt(above.position() - 1)) {
        QTextCursor joined(&document);
        joined.setPosition(above.position() - 1);
        joined.deleteChar();
    }
}

} // namespace

QTextTable *insertTable(QTextCursor &cursor, int rows, int columns)
{
    if (rows < 1 || columns < 1)
        return nullptr;
    QTextTableFormat format;
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setColumnWidthConstraints(
        QList<QTextLength>(columns, QTextLength(QTextLength::PercentageLength, 100.0 / columns)));
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(QColor(Qt::black));
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(4);
    cursor.beginEditBlock();
    cursor.setPosition(cursor.selectionStart());
    QTextTable *table = cursor.insertTable(rows, columns, format);
    leaveNoEmptyParagraphBeside(*table);
    cursor.endEditBlock();
    cursor.setPosition(table->cellAt(0, 0).firstPosition());
    return table;
}

bool canChangeTable(const QTextCursor &cursor, TableChange change)
{
    const Cells cells = cellsOf(cursor);
    if (!cells.table)
        return false;
    switch (change) {
    case TableChange::MergeCells: {
        const QTextTableCell first = cells.table->cellAt(cells.row, cells.column);
        return cells.selected &&
               (first.rowSpan() != cells.rows || first.columnSpan() != cells.columns);
    }
    case TableChange::SplitCell:
        return !cells.selected && (cells.rows > 1 || cells.columns > 1);
    default:
        return true;
    }
}

bool changeTable(QTextCursor &cursor, TableChange change)
{
    if (!canChangeTable(cursor, change))
        return false;
    const Cells cells = cellsOf(cursor);
    QTextTable &table = *cells.table;
    const int lastRow = cells.row + cells.rows - 1;
    const int lastColumn = cells.column + cells.columns - 1;
    cursor.beginEditBlock();
    switch (change) {
    case TableChange::RowAbove:
        insertRow(table, cells.row, cells.row);
        placeIn(cursor, table, cells.row, cells.column);
        break;
    case TableChange::RowBelow:
        insertRow(table, lastRow + 1, lastRow);
        placeIn(cursor, table, lastRow + 1, cells.column);
        break;
    case TableChange::ColumnLeft:
        insertColumn(table, cells.column, cells.column);
        placeIn(cursor, table, cells.row, cells.column);
        break;
    case TableChange::ColumnRight:
        insertColumn(table, lastColumn + 1, lastColumn);
        placeIn(cursor, table, cells.row, lastColumn + 1);
        break;
    case TableChange::RemoveRows:
        if (cells.rows == table.rows()) {
            cursor.setPosition(removeWholeTable(table));
            break;
        }
        splitCellsWithin(table, cells.row, cells.rows, Qt::Horizontal);
        table.removeRows(cells.row, cells.rows);
        placeIn(cursor, table, cells.row, cells.column);
        break;
    case TableChange::RemoveColumns: {
        if (cells.columns == table.columns()) {
            cursor.setPosition(removeWholeTable(table));
            break;
        }
        const QList<QTextLength> widths = table.format().columnWidthConstraints();
        splitCellsWithin(table, cells.column, cells.columns, Qt::Vertical);
        table.removeColumns(cells.column, cells.columns);
        if (widths.size() == table.columns() + cells.columns) {
            QList<QTextLength> after = widths;
            after.remove(cells.column, cells.columns);
            setColumnWidths(table, keepingWidth(widths, after));
        }
        placeIn(cursor, table, cells.row, cells.column);
        break;
    }
    case TableChange::RemoveTable:
        cursor.setPosition(removeWholeTable(table));
        break;
    case TableChange::MergeCells:
        table.mergeCells(cells.row, cells.column, cells.rows, cells.columns);
        placeIn(cursor, table, cells.row, cells.column);
        break;
    case TableChange::SplitCell:
        table.splitCell(cells.row, cells.column, 1, 1);
        placeIn(cursor, table, cells.row, cells.column);
        break;
    }
    cursor.endEditBlock();
    return true;
}

bool selectionHolds(const QTextCursor &cursor, int position)
{
    if (!cursor.hasSelection())
        return false;
    const Cells cells = cellsOf(cursor);
    if (!cells.selected)
        return position >= cursor.selectionStart() && position <= cursor.selectionEnd();
    QTextCursor there(cursor.document());
    there.setPosition(position);
    if (there.currentTable() != cells.table)
        return false;
    const QTextTableCell cell = cells.table->cellAt(position);
    return cell.row() >= cells.row && cell.row() < cells.row + cells.rows &&
           cell.column() >= cells.column && cell.column() < cells.column + cells.columns;
}

bool moveToNextCell(QTextCursor &cursor)
{
    QTextTable *table = cursor.currentTable();
    if (!table)
        return false;
    const QTextTableCell here = table->cellAt(cursor.position());
    int column = here.column() + here.columnSpan();
    for (int row = here.row(); row < table->rows(); ++row, column = 0) {
        for (; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            if (isOrigin(cell, row, column)) {
                selectCell(cursor, cell);
                return true;
            }
        }
    }
    // Past the last cell, a new row to fill in.
    cursor.beginEditBlock();
    const int last = table->rows() - 1;
    insertRow(*table, last + 1, last);
    cursor.endEditBlock();
    cursor.setPosition(table->cellAt(last + 1, 0).firstPosition());
    return true;
}

bool moveToPreviousCell(QTextCursor &cursor)
{
    QTextTable *table = cursor.currentTable();
    if (!table)
        return false;
    const QTextTableCell here = table->cellAt(cursor.position());
    int column = here.column() - 1;
    for (int row = here.row(); row >= 0; --row, column = table->columns() - 1) {
        for (; column >= 0; --column) {
            const QTextTableCell cell = table->cellAt(row, column);
            if (isOrigin(cell, row, column)) {
                selectCell(cursor, cell);
                return true;
            }
        }
    }
    return true; // the first cell stays where it is
}
