#pragma once

#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextListFormat>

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
    bool mergedWithAbove = false;
};

struct Row {
    std::vector<Cell> cells;
    std::vector<int> rightEdges; // \cellx, twips
};

struct Table {
    std::vector<Row> rows;
};

struct Image {
    QString name;
    qreal width = 0; // pixels
    qreal height = 0;
};

} // namespace rtf
