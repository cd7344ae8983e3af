#pragma once

#include "platform/rtf/RtfDocumentModel.h"

#include <QColor>
#include <QList>
#include <QTextFormat>
#include <QTextLength>

#include <array>
#include <utility>
#include <vector>

namespace rtf {

// What a cell shows of its own: its four sides and its background.
struct CellLook {
    std::array<Border, 4> borders; // by BorderSide
    QColor background;

    bool operator==(const CellLook &) const = default;
    bool isPlain() const;
    QTextTableCellFormat format() const;
};

// The formats of the looks met so far in a document, each made once: cells
// mostly look alike.
class CellFormats {
public:
    int indexOf(const CellLook &look);
    const QTextTableCellFormat &at(int index) const { return m_formats[size_t(index)].second; }

private:
    std::vector<std::pair<CellLook, QTextTableCellFormat>> m_formats;
    int m_last = -1;
};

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
        const Cell *cells = nullptr; // consecutive cells of the row
        size_t count = 0;
    };
    // One cell as the table shows it: its place, its size, its borders and
    // shading.
    struct Area {
        size_t row = 0;
        size_t column = 0;
        size_t rows = 1;
        size_t columns = 1;
        int format = -1; // in the document's CellFormats; -1: a plain cell
    };

    TableGrid(const Table &table, CellFormats &formats);

    size_t rows = 0;
    size_t columns = 0;
    QList<QTextLength> widths; // empty when the edges do not give them
    QTextLength width;         // the table's own: a share of its page's, or none
    std::vector<Piece> pieces;
    std::vector<Area> areas;
};

// A cell that holds nothing but one empty paragraph.
bool isEmptyCell(const Cell &cell);

} // namespace rtf
