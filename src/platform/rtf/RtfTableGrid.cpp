#include "platform/rtf/RtfTableGrid.h"

#include "platform/rtf/RtfUnits.h"

#include <algorithm>

namespace rtf {

namespace {

// Bounds that keep damaged documents from costing more than their size.
constexpr size_t MaxGridCells = 1 << 18;
constexpr size_t MaxColumns = 63; // no word processor makes more
// Edges this close (twips) are one column's edge: rows of real documents
// differ by a rounding here and there.
constexpr int EdgeTolerance = 20;
// \trftsWidth of a width in fiftieths of a percent.
constexpr int WidthInFiftiethsOfPercent = 2;

// A cell of a row, once the cells merged into it (\clmrg) joined it.
struct Placed {
    size_t first = 0;
    size_t span = 1;
    const Cell *cells = nullptr; // consecutive cells of the row
    size_t count = 1;
    const CellDefinition *definition = nullptr; // of its first cell
    const CellDefinition *last = nullptr;       // of its last cell
    int rightEdge = 0;
};

// What an area's borders and shading come from.
struct AreaSource {
    const CellDefinition *top = nullptr;
    const CellDefinition *right = nullptr;
    const CellDefinition *bottom = nullptr;
    const RowDefinition *topRow = nullptr;
    const RowDefinition *bottomRow = nullptr;
    bool firstInRow = false;
    bool lastInRow = false;
};

std::vector<std::vector<Placed>> joinMergedCells(const Table &table, bool &allDefined)
{
    std::vector<std::vector<Placed>> rows;
    rows.reserve(table.rows.size());
    allDefined = true;
    for (const Row &row : table.rows) {
        std::vector<Placed> placed;
        placed.reserve(row.cells.size());
        const std::vector<CellDefinition> &definitions = row.definition.cells;
        for (size_t i = 0; i < row.cells.size(); ++i) {
            const CellDefinition *definition = i < definitions.size() ? &definitions[i] : nullptr;
            if (definition && definition->mergedWithLeft && !placed.empty() &&
                placed.back().definition) {
                ++placed.back().count;
                placed.back().last = definition;
                placed.back().rightEdge = definition->rightEdge;
                continue;
            }
            allDefined = allDefined && definition;
            placed.push_back(Placed{0, 1, &row.cells[i], 1, definition, definition,
                                    definition ? definition->rightEdge : 0});
        }
        rows.push_back(std::move(placed));
    }
    return rows;
}

// The columns' right edges: every edge of every row, close ones as one.
std::vector<int> columnEdges(const std::vector<std::vector<Placed>> &rows)
{
    std::vector<int> all;
    for (const std::vector<Placed> &row : rows)
        for (const Placed &cell : row)
            all.push_back(cell.rightEdge);
    std::sort(all.begin(), all.end());
    std::vector<int> edges;
    for (const int edge : all) {
        if (edges.empty() || edge >= edges.back() + EdgeTolerance)
            edges.push_back(edge);
    }
    return edges;
}

// Places each cell between the column edges its own edges fall on.
size_t placeByEdges(std::vector<std::vector<Placed>> &rows, const std::vector<int> &edges)
{
    size_t columns = 0;
    for (std::vector<Placed> &row : rows) {
        size_t end = 0;
        for (Placed &cell : row) {
            const size_t after = size_t(
                std::upper_bound(edges.begin(), edges.end(), cell.rightEdge) - edges.begin());
            const size_t stop = qMax(after, end + 1); // a cell takes one column at least
            cell.first = end;
            cell.span = stop - end;
            end = stop;
        }
        columns = qMax(columns, end);
    }
    return columns;
}

// Places each cell by its position in its row: the last cell of a short row
// takes the rest of the width, cells past the last column join it.
size_t placeByPosition(std::vector<std::vector<Placed>> &rows)
{
    size_t columns = 1;
    for (const std::vector<Placed> &row : rows)
        columns = qMax(columns, row.size());
    // The grid holds rows × columns cells whatever the rows hold: a damaged
    // table with one very wide row must not multiply memory.
    columns = qMin(columns, qMax<size_t>(1, MaxGridCells / qMax<size_t>(1, rows.size())));
    for (std::vector<Placed> &row : rows) {
        for (size_t i = columns; i < row.size(); ++i)
            row[columns - 1].count += row[i].count;
        if (row.size() > columns)
            row.resize(columns);
        for (size_t i = 0; i < row.size(); ++i) {
            row[i].first = i;
            row[i].span = i + 1 == row.size() ? columns - i : 1;
        }
    }
    return columns;
}

QList<QTextLength> columnWidths(const std::vector<int> &edges, int left)
{
    QList<QTextLength> widths;
    for (const int edge : edges) {
        widths.append(QTextLength(QTextLength::FixedLength, twipsToPixels(qMax(edge - left, 0))));
        left = qMax(left, edge);
    }
    return widths;
}

void setSide(QTextTableCellFormat &format, const Border &border, QTextFormat::Property width,
             QTextFormat::Property style, QTextFormat::Property brush)
{
    if (border.style == QTextFrameFormat::BorderStyle_None)
        return;
    // A border without a width is drawn as the thinnest line.
    format.setProperty(width, border.width > 0 ? twipsToPixels(border.width) : 1.0);
    format.setProperty(style, border.style);
    format.setProperty(brush, QBrush(border.color.isValid() ? border.color : QColor(Qt::black)));
}

// A side of a cell: the cell's own, else the row's for that place.
const Border &side(const CellDefinition *cell, BorderSide cellSide, const RowDefinition &row,
                   BorderSide rowSide)
{
    return cell && cell->borders[cellSide].given ? cell->borders[cellSide] : row.borders[rowSide];
}

CellLook lookOf(const TableGrid::Area &area, const AreaSource &source, size_t rows)
{
    const bool firstRow = area.row == 0;
    const bool lastRow = area.row + area.rows == rows;
    CellLook look;
    look.borders[TopSide] =
        side(source.top, TopSide, *source.topRow, firstRow ? TopSide : InsideHorizontal);
    look.borders[BottomSide] =
        side(source.bottom, BottomSide, *source.bottomRow, lastRow ? BottomSide : InsideHorizontal);
    look.borders[LeftSide] =
        side(source.top, LeftSide, *source.topRow, source.firstInRow ? LeftSide : InsideVertical);
    look.borders[RightSide] = side(source.right, RightSide, *source.topRow,
                                   source.lastInRow ? RightSide : InsideVertical);
    for (Border &border : look.borders)
        border.given = false; // where it came from makes no difference to the cell
    if (source.top)
        look.background = source.top->background;
    return look;
}

} // namespace

bool CellLook::isPlain() const
{
    return !background.isValid() &&
           std::all_of(borders.begin(), borders.end(), [](const Border &border) {
               return border.style == QTextFrameFormat::BorderStyle_None;
           });
}

QTextTableCellFormat CellLook::format() const
{
    QTextTableCellFormat format;
    setSide(format, borders[TopSide], QTextFormat::TableCellTopBorder,
            QTextFormat::TableCellTopBorderStyle, QTextFormat::TableCellTopBorderBrush);
    setSide(format, borders[LeftSide], QTextFormat::TableCellLeftBorder,
            QTextFormat::TableCellLeftBorderStyle, QTextFormat::TableCellLeftBorderBrush);
    setSide(format, borders[BottomSide], QTextFormat::TableCellBottomBorder,
            QTextFormat::TableCellBottomBorderStyle, QTextFormat::TableCellBottomBorderBrush);
    setSide(format, borders[RightSide], QTextFormat::TableCellRightBorder,
            QTextFormat::TableCellRightBorderStyle, QTextFormat::TableCellRightBorderBrush);
    if (background.isValid())
        format.setBackground(background);
    return format;
}

int CellFormats::indexOf(const CellLook &look)
{
    if (m_last >= 0 && m_formats[size_t(m_last)].first == look)
        return m_last;
    // The looks met lately: a document has few, a damaged one may have many.
    const size_t from = m_formats.size() > 32 ? m_formats.size() - 32 : 0;
    for (size_t i = m_formats.size(); i-- > from;) {
        if (m_formats[i].first == look)
            return m_last = int(i);
    }
    m_formats.emplace_back(look, look.format());
    return m_last = int(m_formats.size() - 1);
}

bool isEmptyCell(const Cell &cell)
{
    return cell.blocks.empty() || (cell.blocks.size() == 1 && !cell.blocks.front().table &&
                                   cell.blocks.front().paragraph.isEmpty());
}

TableGrid::TableGrid(const Table &table, CellFormats &formats)
{
    bool allDefined = false;
    std::vector<std::vector<Placed>> placed = joinMergedCells(table, allDefined);
    rows = placed.size();
    const std::vector<int> edges = allDefined ? columnEdges(placed) : std::vector<int>();
    if (!edges.empty() && edges.size() <= MaxColumns)
        columns = placeByEdges(placed, edges);
    if (columns == 0 || columns * rows > MaxGridCells) {
        columns = placeByPosition(placed);
        // Widths only when one row tells them all.
        for (const std::vector<Placed> &row : placed) {
            if (row.size() == columns && allDefined) {
                std::vector<int> rowEdges;
                for (const Placed &cell : row)
                    rowEdges.push_back(cell.rightEdge);
                widths = columnWidths(rowEdges, table.rows.front().definition.left);
                break;
            }
        }
    } else if (columns == edges.size()) {
        widths = columnWidths(edges, table.rows.front().definition.left);
    }
    // A table that takes a share of its page's width keeps it on any page,
    // each column its share of the table's.
    const RowDefinition &first = table.rows.front().definition;
    qreal total = 0;
    for (const QTextLength &column : widths)
        total += column.rawValue();
    if (first.widthUnit == WidthInFiftiethsOfPercent && first.width > 0 && total > 0) {
        width = QTextLength(QTextLength::PercentageLength, qMin(first.width / 50.0, 100.0));
        for (QTextLength &column : widths)
            column = QTextLength(QTextLength::PercentageLength, column.rawValue() * 100 / total);
    }

    // Areas: a cell merged with the one above joins that one's area when it
    // spans the same columns.
    std::vector<AreaSource> sources;
    std::vector<size_t> areaAt(columns, size_t(-1)); // by first column, rows so far
    for (size_t r = 0; r < rows; ++r) {
        const RowDefinition &definition = table.rows[r].definition;
        for (size_t i = 0; i < placed[r].size(); ++i) {
            Placed &cell = placed[r][i];
            const size_t above = areaAt[cell.first];
            if (cell.definition && cell.definition->mergedWithAbove && above != size_t(-1) &&
                areas[above].row + areas[above].rows == r && areas[above].columns == cell.span) {
                ++areas[above].rows;
                sources[above].bottom = cell.definition;
                sources[above].bottomRow = &definition;
            } else {
                areaAt[cell.first] = areas.size();
                areas.push_back(Area{r, cell.first, 1, cell.span, -1});
                sources.push_back(AreaSource{cell.definition, cell.last, cell.definition,
                                             &definition, &definition, i == 0,
                                             i + 1 == placed[r].size()});
            }
            pieces.push_back(Piece{r, cell.first, cell.cells, cell.count});
        }
    }
    for (size_t i = 0; i < areas.size(); ++i) {
        const CellLook look = lookOf(areas[i], sources[i], rows);
        if (!look.isPlain())
            areas[i].format = formats.indexOf(look);
    }
}

} // namespace rtf
