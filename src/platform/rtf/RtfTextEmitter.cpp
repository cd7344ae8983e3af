// The text of the gathered body as the document built from it gives it with
// its list labels (documentTextWithListLabels), without building the
// document: the same paragraphs in the same order, lists split where the
// document's emitter splits them, items numbered in document order. Where
// Qt would rearrange text (cells that merging joins, line ends that
// insertText makes paragraphs of), nothing is given and the caller builds
// the document instead.
#include "platform/rtf/RtfDocumentBuilder.h"

#include "platform/rtf/RtfEmitterLimits.h"
#include "platform/rtf/RtfTableGrid.h"
#include "platform/rtf/RtfUnits.h"
#include "platform/rtf/RtfWriterLists.h"

#include <algorithm>

namespace rtf {

namespace {

// One paragraph of the document as its text shows it.
struct TextBlock {
    QString text;
    qsizetype length = 0; // characters in the document, pictures and objects included
    int list = -1;        // the Qt list it is an item of
};

using TextBlocks = std::vector<TextBlock>;

// The characters that QTextCursor::insertText turns into paragraph ends (the
// last two mark frames).
bool endsParagraph(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == QChar::ParagraphSeparator || u == 0xFDD0 || u == 0xFDD1;
}

// Walks the body as the document's emitter does (RtfDocumentEmitter.cpp),
// with a list of paragraphs for the document: its last paragraph is where
// the emitter's cursor stands.
class TextEmitter {
public:
    bool emitBlocks(TextBlocks &out, const std::vector<Block> &blocks, bool fresh);
    QString text(const TextBlocks &blocks) const;

private:
    bool emitParagraph(TextBlocks &out, const Paragraph &paragraph, bool fresh);
    bool emitTable(TextBlocks &out, const Table &table);
    int addToList(const Paragraph &paragraph);

    struct ListInProgress {
        int list = -1;
        int items = 0;
    };
    QHash<qint64, ListInProgress> m_lists;
    std::vector<QTextListFormat> m_listFormats; // of the Qt lists the emitter would make
    CellFormats m_cellFormats;
    qint64 m_listWork = 0;
};

bool TextEmitter::emitParagraph(TextBlocks &out, const Paragraph &paragraph, bool fresh)
{
    if (!fresh)
        out.emplace_back();
    TextBlock &block = out.back();
    if (paragraph.listFormat)
        block.list = addToList(paragraph);
    for (const Run &run : paragraph.runs) {
        if (run.image >= 0) {
            ++block.length;
            continue;
        }
        if (std::any_of(run.text.cbegin(), run.text.cend(), endsParagraph))
            return false;
        block.length += run.text.size();
        if (isKeptObject(run.format))
            continue;
        if (block.text.isEmpty())
            block.text = run.text; // shared, not copied
        else
            block.text += run.text;
    }
    block.text.replace(QChar::LineSeparator, u'\n');
    return true;
}

int TextEmitter::addToList(const Paragraph &paragraph)
{
    ListInProgress &entry = m_lists[paragraph.listKey];
    const int maxItems = m_listWork < ListWorkBudget ? MaxListItems : MaxListItemsPastBudget;
    if (entry.list >= 0 && entry.items < maxItems) {
        m_listWork += ++entry.items;
        return entry.list;
    }
    if (int(m_listFormats.size()) >= MaxLists)
        return -1;
    QTextListFormat format = *paragraph.listFormat;
    if (entry.list >= 0) {
        format.setProperty(ListStartProperty,
                           m_listFormats[size_t(entry.list)].intProperty(ListStartProperty) +
                               entry.items);
    }
    entry.list = int(m_listFormats.size());
    entry.items = 1;
    m_listFormats.push_back(format);
    return entry.list;
}

bool TextEmitter::emitTable(TextBlocks &out, const Table &table)
{
    // The table follows the paragraph the cursor is in; each place of its
    // grid starts as one empty paragraph.
    const TableGrid grid(table, m_cellFormats);
    const size_t gridCells = grid.rows * grid.columns;
    std::vector<TextBlocks> places(gridCells, TextBlocks(1));
    std::vector<bool> filled(gridCells, false);
    for (const TableGrid::Piece &piece : grid.pieces) {
        const size_t place = piece.row * grid.columns + piece.column;
        // A second piece at one place would go before the first one's text.
        if (piece.row >= grid.rows || piece.column >= grid.columns || filled[place])
            return false;
        filled[place] = true;
        bool fresh = true;
        for (size_t i = 0; i < piece.count; ++i) {
            const Cell &cell = piece.cells[i];
            if (!fresh && isEmptyCell(cell))
                continue;
            if (!emitBlocks(places[place], cell.blocks, fresh))
                return false;
            fresh = false;
        }
    }

    // Merging takes the covered places out of the table; their text, if they
    // have any, would join the first place's.
    std::vector<bool> merged(gridCells, false);
    std::vector<bool> covered(gridCells, false);
    size_t work = 0;
    for (const TableGrid::Area &area : grid.areas) {
        if (area.rows == 1 && area.columns == 1)
            continue;
        work += gridCells;
        if (work > MaxMergeWork)
            break;
        if (area.row + area.rows > grid.rows || area.column + area.columns > grid.columns)
            return false;
        for (size_t r = area.row; r < area.row + area.rows; ++r) {
            for (size_t c = area.column; c < area.column + area.columns; ++c) {
                const size_t place = r * grid.columns + c;
                if (merged[place]) // Qt refuses merges across another merged cell
                    return false;
                merged[place] = true;
                if (r == area.row && c == area.column)
                    continue;
                const TextBlocks &content = places[place];
                if (content.size() != 1 || content.front().length != 0)
                    return false;
                covered[place] = true;
            }
        }
    }

    // A covered place's empty paragraph joins the one before it, which keeps
    // its own format and list.
    for (size_t place = 0; place < gridCells; ++place) {
        if (covered[place])
            continue;
        out.insert(out.end(), std::make_move_iterator(places[place].begin()),
                   std::make_move_iterator(places[place].end()));
    }
    // The empty paragraph after the table, where the cursor goes on.
    out.emplace_back();
    return true;
}

bool TextEmitter::emitBlocks(TextBlocks &out, const std::vector<Block> &blocks, bool fresh)
{
    for (const Block &block : blocks) {
        if (block.table) {
            if (!emitTable(out, *block.table))
                return false;
            fresh = true;
        } else {
            if (!emitParagraph(out, block.paragraph, fresh))
                return false;
            fresh = false;
        }
    }
    return true;
}

QString TextEmitter::text(const TextBlocks &blocks) const
{
    qsizetype size = 0;
    for (const TextBlock &block : blocks)
        size += block.text.size() + 1;
    QString text;
    text.reserve(size);
    // Items are numbered in document order, as QTextList::itemNumber counts.
    std::vector<int> items(m_listFormats.size(), 0);
    for (size_t i = 0; i < blocks.size(); ++i) {
        const TextBlock &block = blocks[i];
        if (i > 0)
            text += u'\n';
        if (block.list >= 0) {
            const size_t list = size_t(block.list);
            text += ListTable::labelInText(m_listFormats[list], items[list]++);
        }
        text += block.text;
    }
    return text;
}

} // namespace

std::optional<QString> DocumentBuilder::finishText(const State &state)
{
    close(state);
    TextEmitter emitter;
    TextBlocks blocks(1); // a document starts with one empty paragraph
    blocks.reserve(m_body.size() + 1);
    if (!emitter.emitBlocks(blocks, m_body, true))
        return std::nullopt;
    return emitter.text(blocks);
}

} // namespace rtf
