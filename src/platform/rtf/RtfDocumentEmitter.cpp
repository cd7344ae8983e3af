// Builds the QTextDocument from the gathered body in one pass: whole runs go
// through one insertText each, tables are inserted at their final size.
#include "platform/rtf/RtfDocumentBuilder.h"

#include "platform/rtf/RtfEmitterLimits.h"
#include "platform/rtf/RtfModel.h"
#include "platform/rtf/RtfTableGrid.h"
#include "platform/rtf/RtfUnits.h"
#include "platform/text/DocumentConventions.h"

#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace rtf {

namespace {

class Emitter {
public:
    Emitter(const std::vector<Image> &images, const ReadingContext &context)
        : m_images(images), m_context(context)
    {}

    void emitBlocks(QTextCursor &cursor, const std::vector<Block> &blocks, bool fresh);

private:
    void emitParagraph(QTextCursor &cursor, const Paragraph &paragraph, bool fresh);
    void emitTable(QTextCursor &cursor, const Table &table);
    QTextList *continuedList(const Paragraph &paragraph);
    void startList(QTextCursor &cursor, const Paragraph &paragraph);

    const std::vector<Image> &m_images;
    const ReadingContext &m_context;
    struct ListInProgress {
        // Gone once merged cells took every paragraph it had: Qt deletes a
        // list left without paragraphs.
        QPointer<QTextList> list;
        int start = 0; // its ListStartProperty
        int items = 0; // paragraphs given to it; 0 until a list is made
    };
    QHash<qint64, ListInProgress> m_lists;
    CellFormats m_cellFormats;
    int m_listCount = 0;
    qint64 m_listWork = 0; // blocks touched by adding to lists so far
};

void Emitter::emitParagraph(QTextCursor &cursor, const Paragraph &paragraph, bool fresh)
{
    QTextList *list = paragraph.listFormat ? continuedList(paragraph) : nullptr;
    if (fresh) {
        cursor.setBlockFormat(paragraph.blockFormat);
        cursor.setBlockCharFormat(paragraph.charFormat);
        if (list)
            list->add(cursor.block());
    } else if (list) {
        // Inserted into the list through its format, rather than added once
        // inserted, which would change its format a second time.
        QTextBlockFormat format = paragraph.blockFormat;
        format.setObjectIndex(list->objectIndex());
        cursor.insertBlock(format, paragraph.charFormat);
    } else {
        cursor.insertBlock(paragraph.blockFormat, paragraph.charFormat);
    }
    if (paragraph.listFormat && !list)
        startList(cursor, paragraph);
    for (const Run &run : paragraph.runs) {
        if (run.image >= 0) {
            const Image &image = m_images[size_t(run.image)];
            QTextImageFormat format;
            format.merge(run.format);
            format.setName(image.name);
            format.setWidth(image.width);
            format.setHeight(image.height);
            cursor.insertImage(format);
        } else if (isKeptObject(run.format)) {
            // What was kept while reading becomes the model's.
            cursor.insertText(run.text, modelObjectFormat(run.format, m_context));
        } else {
            cursor.insertText(run.text, run.format);
        }
    }
}

// The list a paragraph goes on in, counted in it, or null when its list is
// still to be made.
QTextList *Emitter::continuedList(const Paragraph &paragraph)
{
    ListInProgress &entry = m_lists[paragraph.listKey];
    const int maxItems = m_listWork < ListWorkBudget ? MaxListItems : MaxListItemsPastBudget;
    if (!entry.list || entry.items >= maxItems)
        return nullptr;
    m_listWork += ++entry.items;
    return entry.list;
}

void Emitter::startList(QTextCursor &cursor, const Paragraph &paragraph)
{
    ListInProgress &entry = m_lists[paragraph.listKey];
    if (m_listCount >= MaxLists)
        return;
    // A very long list, or one whose paragraphs went with merged cells, goes
    // on in a new Qt list that starts where it stopped.
    QTextListFormat format = *paragraph.listFormat;
    if (entry.items > 0)
        format.setProperty(ListStartProperty, entry.start + entry.items);
    entry.list = cursor.createList(format);
    entry.start = format.intProperty(ListStartProperty);
    entry.items = 1;
    ++m_listCount;
}

void Emitter::emitTable(QTextCursor &cursor, const Table &table)
{
    const TableGrid grid(table, m_cellFormats);
    QTextTableFormat format;
    // Borders are the cells' own, from the document: none unless it gives them.
    format.setBorder(0);
    format.setBorderCollapse(true);
    format.setCellPadding(2);
    format.setCellSpacing(0);
    if (!grid.widths.isEmpty())
        format.setColumnWidthConstraints(grid.widths);
    if (grid.width.type() != QTextLength::VariableLength)
        format.setWidth(grid.width);
    const RowDefinition &first = table.rows.front().definition;
    format.setAlignment(first.alignment);
    if (first.left > 0)
        format.setLeftMargin(twipsToPixels(first.left));
    QTextTable *qtable = cursor.insertTable(int(grid.rows), int(grid.columns), format);

    for (const TableGrid::Piece &piece : grid.pieces) {
        QTextCursor cellCursor =
            qtable->cellAt(int(piece.row), int(piece.column)).firstCursorPosition();
        bool fresh = true;
        for (size_t i = 0; i < piece.count; ++i) {
            const Cell &cell = piece.cells[i];
            if (!fresh && isEmptyCell(cell))
                continue;
            emitBlocks(cellCursor, cell.blocks, fresh);
            fresh = false;
        }
    }
    for (const TableGrid::Area &area : grid.areas) {
        if (area.format >= 0)
            qtable->cellAt(int(area.row), int(area.column))
                .setFormat(m_cellFormats.at(area.format));
    }

    // Merging rebuilds the table's grid, so it comes last and stays bounded;
    // cells left unmerged lose nothing.
    const size_t gridCells = grid.rows * grid.columns;
    size_t work = 0;
    for (const TableGrid::Area &area : grid.areas) {
        if (area.rows == 1 && area.columns == 1)
            continue;
        work += gridCells;
        if (work > MaxMergeWork)
            break;
        qtable->mergeCells(int(area.row), int(area.column), int(area.rows), int(area.columns));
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
    close(state);
    document.clear();
    for (size_t i = 0; i < m_images.size(); ++i) {
        const Image &image = m_images[i];
        document.addResource(QTextDocument::ImageResource, QUrl(image.name), m_resources[i]);
        if (!image.jpeg.isEmpty())
            document.addResource(QTextDocument::ImageResource, pictureBytesUrl(image.name),
                                 image.jpeg);
    }
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    Emitter emitter(m_images, m_context);
    emitter.emitBlocks(cursor, m_body, true);
    cursor.endEditBlock();
}

} // namespace rtf
