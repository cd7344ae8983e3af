#pragma once

#include "platform/rtf/RtfDocumentModel.h"

#include <QList>
#include <QTextFormat>
#include <QTextLength>

#include <vector>

namespace rtf {

// Where the cells of a table read from RTF lie in Qt's grid of rows and
// columns. The columns are the union of all rows' cell edges, so a cell
// whose edges span those of other rows spans their columns; a cell joined
// to the one on its left (\clmrg) or above (\clvmrg) makes one area with it.
// Rows that do not say where their cells end count cells by position.
struct TableGrid {
    // The content read for one place of the grid, in order.
    struct Piece {
        size_t row = 0;
        size_t column = 0;
        std::vector<const Cell *> cells;
    };
    // One cell as the table shows it: its place, its size, its borders and
    // shading.
    struct Area {
        size_t row = 0;
        size_t column = 0;
        size_t rows = 1;
        size_t columns = 1;
        QTextTableCellFormat format;
        bool hasFormat = false;
    };

    explicit TableGrid(const Table &table);

    size_t rows = 0;
    size_t columns = 0;
    QList<QTextLength> widths; // empty when the edges do not give them
    std::vector<Piece> pieces;
    std::vector<Area> areas;
};

// A cell that holds nothing but one empty paragraph.
bool isEmptyCell(const Cell &cell);

} // namespace rtf
