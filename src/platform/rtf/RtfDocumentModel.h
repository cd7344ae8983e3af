#pragma once

#include <QColor>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextFrameFormat>
#include <QTextListFormat>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace rtf {

// What the reader gathers before it builds the QTextDocument in one pass:
// tables are only known whole at their end, and list fallbacks only once the
// paragraph's list is known.
struct Run {
    QString text;
    QTextCharFormat format;
    int image = -1; // index into the builder's images when the run is a picture
};

struct Paragraph {
    std::vector<Run> runs;
    QTextBlockFormat blockFormat;
    QTextCharFormat charFormat; // the format of the paragraph mark
    // The list this paragraph belongs to: a key shared by the paragraphs of
    // one list, and its format.
    qint64 listKey = -1;
    std::optional<QTextListFormat> listFormat;

    bool isEmpty() const { return runs.empty(); }
};

struct Table;

struct Block {
    Paragraph paragraph;
    std::unique_ptr<Table> table; // set for a table, the paragraph then unused
};

struct Cell {
    std::vector<Block> blocks;
};

// One side of a cell's border, as the document gives it.
struct Border {
    QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_None;
    int width = 0;      // \brdrw, twips
    QColor color;       // invalid: automatic
    bool given = false; // the document names this side

    bool operator==(const Border &) const = default;
};

// A cell's four sides, then the lines inside a row (\trbrdrh, \trbrdrv).
enum BorderSide { TopSide, LeftSide, BottomSide, RightSide, InsideHorizontal, InsideVertical };

// What a row definition (\trowd ... \cellx) says of one cell.
struct CellDefinition {
    int rightEdge = 0;             // \cellx, twips
    bool mergedWithAbove = false;  // \clvmrg
    bool mergedWithLeft = false;   // \clmrg
    std::array<Border, 4> borders; // by BorderSide
    QColor background;             // invalid: none
};

struct RowDefinition {
    std::vector<CellDefinition> cells;
    int left = 0; // \trleft, twips
    // The table's preferred width: \trwWidth, counted as \trftsWidth says.
    int widthUnit = 0;
    int width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    std::array<Border, 6> borders; // \trbrdr..., by BorderSide: defaults for the cells' sides
};

struct Row {
    std::vector<Cell> cells;
    RowDefinition definition;
};

struct Table {
    std::vector<Row> rows;
};

struct Image {
    QString name;
    qreal width = 0; // pixels
    qreal height = 0;
    QByteArray jpeg; // a JPEG picture's own bytes, kept for writing it back
};

} // namespace rtf
