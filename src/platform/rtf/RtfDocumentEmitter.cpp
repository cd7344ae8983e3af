// Builds the QTextDocument from the gathered body in one pass: whole runs go
// through one insertText each, tables are inserted at their final size.
#include "platform/rtf/RtfDocumentBuilder.h"

#include "platform/rtf/RtfUnits.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace rtf {

namespace {

// Bounds that keep damaged documents from costing more than their size.
// Merging cells rebuilds a table's grid; adding a block to a Qt list touches
// every block of that list.
constexpr int MaxMerges = 100;
constexpr size_t MaxGridCells = 1 << 18;
constexpr int MaxListItems = 1000;
constexpr int MaxListItemsPastBudget = 20;
constexpr qint64 ListWorkBudget = 4'000'000;
constexpr int MaxLists = 5000;

class Emitter {
public:
    Emitter(QTextDocument &document, const std::vector<Image> &images)
        : m_document(document), m_images(images)
    {}

    void emitBlocks(QTextCursor &cursor, const std::vector<Block> &blocks, bool fresh);

private:
    void emitParagraph(QTextCursor &cursor, const Paragraph &paragraph, bool fresh);
    void emitTable(QTextCursor &cursor, const Table &table);
    void addToList(QTextCursor &cursor, const Paragraph &paragraph);

    QTextDocument &m_document;
    const std::vector<Image> &m_images;
    struct ListInProgress {
        QTextList *list = nullptr;
        int items = 0;
    };
    QHash<qint64, ListInProgress> m_lists;
    int m_listCount = 0;
    qint64 m_listWork = 0; // blocks touched by adding to lists so far
};

void Emitter::emitParagraph(QTextCursor &cursor, const Paragraph &paragraph, bool fresh)
{
    if (fresh) {
        cursor.setBlockFormat(paragraph.blockFormat);
        cursor.setBlockCharFormat(paragraph.charFormat);
    } else {
        cursor.insertBlock(paragraph.blockFormat, paragraph.charFormat);
    }
    if (paragraph.listFormat)
        addToList(cursor, paragraph);
    for (const Run &run : paragraph.runs) {
        if (run.image >= 0) {
            const Image &image = m_images[size_t(run.image)];
            QTextImageFormat format;
            format.merge(run.format);
            format.setName(image.name);
            format.setWidth(image.width);
            format.setHeight(image.height);
            cursor.insertImage(format);
        } else {
            cursor.insertText(run.text, run.format);
        }
    }
}

void Emitter::addToList(QTextCursor &cursor, const Paragraph &paragraph)
{
    ListInProgress &entry = m_lists[paragraph.listKey];
    const int maxItems = m_listWork < ListWorkBudget ? MaxListItems : MaxListItemsPastBudget;
    if (entry.list && entry.items < maxItems) {
        entry.list->add(cursor.block());
        m_listWork += ++entry.items;
        return;
    }
    if (m_listCount >= MaxLists)
        return;
    // A very long list goes on in a new Qt list that starts where it stopped.
    QTextListFormat format = *paragraph.listFormat;
    if (entry.list) {
        format.setProperty(ListStartProperty,
                           entry.list->format().intProperty(ListStartProperty) + entry.items);
    }
    entry.list = cursor.createList(format);
    entry.items = 1;
    ++m_listCount;
}

void Emitter::emitTable(QTextCursor &cursor, const Table &table)
{
    size_t columns = 0;
    const Row *widest = nullptr;
    for (const Row &row : table.rows) {
        if (row.cells.size() > columns) {
            columns = row.cells.size();
            widest = &row;
        }
    }
    // The grid holds rows × columns cells whatever the rows hold: a damaged
    // table with one very wide row must not multiply memory. Cells past the
    // last column join the last one.
    const size_t rows = table.rows.size();
    columns = qBound<size_t>(1, columns, qMax<size_t>(1, MaxGridCells / rows));
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellPadding(2);
    format.setCellSpacing(0);
    if (widest && widest->rightEdges.size() == columns) {
        QList<QTextLength> widths;
        int left = 0;
        for (const int edge : widest->rightEdges) {
            widths.append(
                QTextLength(QTextLength::FixedLength, twipsToPixels(qMax(edge - left, 0))));
            left = qMax(left, edge);
        }
        format.setColumnWidthConstraints(widths);
    }
    QTextTable *qtable = cursor.insertTable(int(rows), int(columns), format);
    for (size_t r = 0; r < rows; ++r) {
        const Row &row = table.rows[r];
        QTextCursor cellCursor;
        for (size_t c = 0; c < row.cells.size(); ++c) {
            const bool extra = c >= columns;
            if (!extra)
                cellCursor = qtable->cellAt(int(r), int(c)).firstCursorPosition();
            emitBlocks(cellCursor, row.cells[c].blocks, !extra);
        }
    }

    // Merging rebuilds the table's grid, so it comes last and stays bounded;
    // cells left unmerged lose nothing.
    int merges = 0;
    auto merge = [&](size_t row, size_t column, size_t rows, size_t columns) {
        if (++merges <= MaxMerges)
            qtable->mergeCells(int(row), int(column), int(rows), int(columns));
    };
    // A short row's last cell takes the rest of the width.
    for (size_t r = 0; r < table.rows.size(); ++r) {
        const size_t count = table.rows[r].cells.size();
        if (count < columns && count > 0)
            merge(r, count - 1, 1, columns - count + 1);
    }
    // Vertically merged cells join the cell above them.
    for (size_t c = 0; c < columns; ++c) {
        size_t r = 0;
        while (r < table.rows.size()) {
            const size_t count = table.rows[r].cells.size();
            size_t end = r + 1;
            while (end < table.rows.size() && table.rows[end].cells.size() == count && c < count &&
                   table.rows[end].cells[c].mergedWithAbove)
                ++end;
            if (end - r > 1)
                merge(r, c, end - r, 1);
            r = end;
        }
    }
    cursor.setPosition(qtable->lastPosition() + 1);
}

void Emitter::emitBlocks(QTextCursor &cursor, const std::vector<Block> &blocks, bool fresh)
{
    for (const Block &block : blocks) {
        if (block.table) {
            emitTable(cursor, *block.table);
            fresh = true; // the block after a table is empty
        } else {
            emitParagraph(cursor, block.paragraph, fresh);
            fresh = false;
        }
    }
}

} // namespace

void DocumentBuilder::finish(QTextDocument &document, const State &state)
{
    endSideText(state);
    if (m_started)
        flushParagraph(state);
    placeSideBlocks();
    ensureDepth(0);

    document.clear();
    for (size_t i = 0; i < m_images.size(); ++i)
        document.addResource(QTextDocument::ImageResource, QUrl(m_images[i].name), m_resources[i]);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    Emitter emitter(document, m_images);
    emitter.emitBlocks(cursor, m_body, true);
    cursor.endEditBlock();
}

} // namespace rtf
