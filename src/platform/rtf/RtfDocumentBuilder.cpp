#include "platform/rtf/RtfDocumentBuilder.h"

#include "platform/rtf/RtfFormats.h"
#include "platform/rtf/RtfKeptReading.h"
#include "platform/rtf/RtfLists.h"
#include "platform/rtf/RtfTables.h"

#include <algorithm>

namespace rtf {

namespace {

// Keys of lists: \ls lists below, legacy lists above.
constexpr qint64 LegacyListKeyBase = 1 << 24;

// How many tables deep the blocks from first to last go: 0 without a table.
int tableNesting(std::vector<Block>::const_iterator first, std::vector<Block>::const_iterator last)
{
    int deepest = 0;
    for (; first != last; ++first) {
        if (!first->table)
            continue;
        deepest = std::max(deepest, 1);
        for (const Row &row : first->table->rows) {
            for (const Cell &cell : row.cells)
                deepest =
                    std::max(deepest, 1 + tableNesting(cell.blocks.cbegin(), cell.blocks.cend()));
        }
    }
    return deepest;
}

} // namespace

int DocumentBuilder::tableDepth(const ParaState &para)
{
    return para.inTable ? qBound(1, para.tableLevel, MaxTableDepth) : 0;
}

const QTextCharFormat &DocumentBuilder::format(const CharState &chr)
{
    if (m_textOnly)
        return m_plainFormat;
    if (m_hasLastFormat && chr == m_lastCharState)
        return m_lastFormat;
    auto it = m_formatCache.find(chr);
    if (it == m_formatCache.end())
        it = m_formatCache.insert(chr, charFormat(chr, m_tables));
    m_lastCharState = chr;
    m_lastFormat = *it;
    m_hasLastFormat = true;
    return m_lastFormat;
}

std::vector<Block> &DocumentBuilder::container()
{
    return m_open.empty() ? m_body : m_open.back().cell.blocks;
}

void DocumentBuilder::openTable()
{
    if (m_tableCount >= MaxTables)
        return;
    ++m_tableCount;
    auto table = std::make_unique<Table>();
    Table *raw = table.get();
    container().push_back(Block{{}, std::move(table)});
    m_open.push_back(OpenTable{raw, {}, {}});
}

void DocumentBuilder::closeTable()
{
    OpenTable open = std::move(m_open.back());
    m_open.pop_back();
    if (!open.cell.blocks.empty())
        open.row.cells.push_back(std::move(open.cell));
    if (m_open.empty())
        m_partialRowTable = open.row.cells.empty() ? nullptr : open.table;
    if (!open.row.cells.empty()) {
        open.row.definition = m_definition;
        open.table->rows.push_back(std::move(open.row));
    }
    if (open.table->rows.empty()) {
        std::vector<Block> &parent = container();
        if (!parent.empty() && parent.back().table.get() == open.table)
            parent.pop_back();
        if (m_looseTable == open.table)
            m_looseTable = nullptr;
    }
}

void DocumentBuilder::ensureDepth(int depth)
{
    while (int(m_open.size()) > depth)
        closeTable();
    while (int(m_open.size()) < depth && m_tableCount < MaxTables)
        openTable();
}

void DocumentBuilder::startParagraph(const State &state)
{
    if (m_started)
        return;
    m_started = true;
    // A text box's paragraphs stay in the table its anchor is in.
    if (!m_anchor)
        ensureDepth(tableDepth(state.para));
    // A section does not start in a table: its mark waits for the first
    // paragraph after the table, where it is written back.
    if (m_sectionPending && !m_anchor && m_open.empty()) {
        m_sectionPending = false;
        finishKept(m_nextSection);
        // A section starts a new page unless it says otherwise.
        if (!m_nextSection.rtf.contains("\\sbknone") && !m_nextSection.rtf.contains("\\sbkcol"))
            m_pageBreak = true;
        m_paragraph.runs.push_back(
            Run{QString(QChar::ObjectReplacementCharacter),
                keptObjectFormat(format(state.chr), KeptObjectKind::Section, m_nextSection), -1});
    }
}

void DocumentBuilder::appendText(QStringView text, const State &state)
{
    if (text.isEmpty())
        return;
    startParagraph(state);
    const QTextCharFormat &fmt = format(state.chr);
    std::vector<Run> &runs = m_paragraph.runs;
    if (!runs.empty() && runs.back().image < 0 && runs.back().format == fmt)
        runs.back().text += text;
    else
        runs.push_back(Run{text.toString(), fmt, -1});
}

void DocumentBuilder::appendFallback(QStringView text, const State &state)
{
    // The fallback does not open the paragraph: its group often resets the
    // paragraph state (\pard), which would take the paragraph out of its
    // table.
    if (text.isEmpty())
        return;
    const QTextCharFormat &fmt = format(state.chr);
    if (!m_fallback.empty() && m_fallback.back().format == fmt)
        m_fallback.back().text += text;
    else
        m_fallback.push_back(Run{text.toString(), fmt, -1});
}

void DocumentBuilder::appendImage(const QVariant &resource, qreal width, qreal height,
                                  const QByteArray &jpeg, const State &state)
{
    startParagraph(state);
    const int index = int(m_images.size());
    m_images.push_back(Image{QStringLiteral("rtf-image-%1").arg(index + 1), width, height, jpeg});
    m_resources.push_back(resource);
    m_paragraph.runs.push_back(Run{QString(), format(state.chr), index});
}

void DocumentBuilder::appendObject(KeptObjectKind kind, const KeptRtf &kept, const State &state)
{
    startParagraph(state);
    m_paragraph.runs.push_back(Run{QString(QChar::ObjectReplacementCharacter),
                                   keptObjectFormat(format(state.chr), kind, kept), -1});
}

void DocumentBuilder::resolveList(Paragraph &paragraph, const ParaState &para)
{
    if (para.listOverride >= 0) {
        // The paragraphs of a list mostly follow one another.
        if (!m_lastListValid || m_lastListRevision != m_tables.listRevision ||
            m_lastListOverride != para.listOverride || m_lastListLevel != para.listLevel) {
            m_lastList = m_tables.listFormat(para.listOverride, para.listLevel);
            m_lastListValid = true;
            m_lastListRevision = m_tables.listRevision;
            m_lastListOverride = para.listOverride;
            m_lastListLevel = para.listLevel;
        }
        paragraph.listFormat = m_lastList;
        paragraph.listKey =
            qint64(qMin(para.listOverride, 1 << 19)) * 16 + qBound(0, para.listLevel, 15);
    }
    // Legacy numbering counts when no list of the list table applies.
    const PnState &pn = para.pn;
    const bool legacy = !paragraph.listFormat && pn.kind != PnState::None;
    if (legacy && !pn.continuation) {
        const bool sameList = m_previousWasLegacy && m_previousPn.kind == pn.kind;
        if (!m_previousWasLegacy || (!sameList && m_previousPn.level == pn.level))
            ++m_legacyList;
        paragraph.listFormat = legacyListFormat(pn, m_tables);
        paragraph.listKey =
            LegacyListKeyBase + (qint64(m_legacyList) * 8 + pn.kind) * 16 + qBound(0, pn.level, 15);
    }
    // Continuation paragraphs keep a legacy list going.
    m_previousWasLegacy = legacy;
    if (legacy && !pn.continuation)
        m_previousPn = pn;
    if (!paragraph.listFormat) {
        paragraph.listKey = -1;
        return;
    }
    // One shared format per list rather than a copy per paragraph.
    const auto known = m_listFormats.constFind(paragraph.listKey);
    if (known != m_listFormats.cend())
        paragraph.listFormat = *known;
    else
        m_listFormats.insert(paragraph.listKey, *paragraph.listFormat);
}

void DocumentBuilder::flushParagraph(const State &state)
{
    if (!m_hasLastBlockFormat || !(state.para == m_lastParaState)) {
        m_lastParaState = state.para;
        m_lastBlockFormat = blockFormat(state.para);
        m_hasLastBlockFormat = true;
        m_hasLastListBlockFormat = false;
    }
    Paragraph paragraph = std::move(m_paragraph);
    m_paragraph = Paragraph();
    paragraph.charFormat = format(state.chr);
    resolveList(paragraph, state.para);
    if (paragraph.listFormat) {
        // The list draws its own number and indent.
        if (!m_hasLastListBlockFormat) {
            m_lastListBlockFormat = m_lastBlockFormat;
            m_lastListBlockFormat.setLeftMargin(0);
            m_lastListBlockFormat.setTextIndent(0);
            m_hasLastListBlockFormat = true;
        }
        paragraph.blockFormat = m_lastListBlockFormat;
    } else {
        paragraph.blockFormat = m_lastBlockFormat;
    }
    if (m_pageBreak) {
        paragraph.blockFormat.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        m_pageBreak = false;
    }
    if (!paragraph.listFormat && !m_fallback.empty()) {
        // The number written as text opens the paragraph, after the mark of
        // a section the paragraph starts: that mark stays first, where the
        // section is written back.
        auto at = paragraph.runs.begin();
        if (at != paragraph.runs.end() && keptObjectKind(at->format) == KeptObjectKind::Section)
            ++at;
        paragraph.runs.insert(at, std::make_move_iterator(m_fallback.begin()),
                              std::make_move_iterator(m_fallback.end()));
    }
    m_fallback.clear();
    if (m_anchor) {
        m_sideBlocks.push_back(Block{std::move(paragraph), nullptr});
        m_started = false;
        return;
    }
    container().push_back(Block{std::move(paragraph), nullptr});
    m_started = false;
    placeSideBlocks();
}

void DocumentBuilder::placeSideBlocks()
{
    if (m_sideBlocks.empty())
        return;
    std::vector<Block> &target = container();
    target.insert(target.end(), std::make_move_iterator(m_sideBlocks.begin()),
                  std::make_move_iterator(m_sideBlocks.end()));
    m_sideBlocks.clear();
}

void DocumentBuilder::beginSideText()
{
    if (m_anchor)
        return;
    m_anchor = Anchor{std::move(m_paragraph), std::move(m_fallback), m_started, m_pageBreak};
    m_paragraph = Paragraph();
    m_fallback.clear();
    m_started = false;
    m_pageBreak = false;
}

void DocumentBuilder::endSideText(const State &state)
{
    if (!m_anchor)
        return;
    if (m_started)
        flushParagraph(state);
    Anchor anchor = std::move(*m_anchor);
    m_anchor.reset();
    m_paragraph = std::move(anchor.paragraph);
    m_fallback = std::move(anchor.fallback);
    m_started = anchor.started;
    m_pageBreak = anchor.pageBreak;
    if (!m_started)
        placeSideBlocks();
}

void DocumentBuilder::close(const State &state)
{
    endSideText(state);
    if (m_started)
        flushParagraph(state);
    placeSideBlocks();
    ensureDepth(0);
}

void DocumentBuilder::endParagraph(const State &state)
{
    startParagraph(state);
    flushParagraph(state);
}

void DocumentBuilder::pageBreak(const State &state)
{
    if (m_started)
        flushParagraph(state);
    m_pageBreak = true;
}

void DocumentBuilder::endSection(const State &state)
{
    if (m_started)
        flushParagraph(state);
    // A section without a paragraph gives its place to the next one.
    m_sectionPending = true;
    m_nextSection = KeptRtf{"\\sectd", {}, {}, {}};
}

void DocumentBuilder::beginRowDefinition()
{
    m_definition = RowDefinition();
    m_rowDefined = true;
    if (m_open.empty()) {
        m_looseStart = m_body.size();
        m_looseTable = nullptr;
    }
}

void DocumentBuilder::addCell(const CellDefinition &cell)
{
    if (m_definition.cells.size() < 4096) // more cells than any real row holds
        m_definition.cells.push_back(cell);
}

// A cell ends while its paragraph is outside any table: the row is written
// without \intbl, and what was read since the last cell or row is the cell's.
bool DocumentBuilder::isLooseRow(const State &state) const
{
    return m_rowDefined && m_open.empty() && tableDepth(state.para) == 0;
}

void DocumentBuilder::adoptLooseParagraphs()
{
    const size_t start = qMin(m_looseStart, m_body.size());
    // Paragraphs around tables as deep as tables go stay where they are: a
    // table more around them would go deeper, and would not read back so.
    if (tableNesting(m_body.cbegin() + qsizetype(start), m_body.cend()) >= MaxTableDepth)
        return;
    std::vector<Block> loose(std::make_move_iterator(m_body.begin() + qsizetype(start)),
                             std::make_move_iterator(m_body.end()));
    m_body.erase(m_body.begin() + qsizetype(start), m_body.end());
    // The mark of a section given to a paragraph that turns out to be a
    // cell's waits for the first paragraph after the table, as a section
    // read in a table does; of several, the last counts.
    const bool laterSection = m_sectionPending;
    for (Block &block : loose) {
        std::vector<Run> &runs = block.paragraph.runs;
        if (block.table || runs.empty() ||
            keptObjectKind(runs.front().format) != KeptObjectKind::Section)
            continue;
        if (!laterSection) {
            m_nextSection = keptObjectRtf(runs.front().format);
            m_sectionPending = true;
        }
        runs.erase(runs.begin());
    }
    Table *previous = start > 0 ? m_body[start - 1].table.get() : nullptr;
    if (previous && previous == m_looseTable) {
        // The table that the previous cell's paragraph closed goes on.
        OpenTable open{previous, {}, {}};
        if (m_partialRowTable == previous && !previous->rows.empty()) {
            open.row = std::move(previous->rows.back());
            previous->rows.pop_back();
        }
        m_open.push_back(std::move(open));
    } else {
        openTable();
    }
    m_partialRowTable = nullptr;
    std::vector<Block> &blocks = container();
    blocks.insert(blocks.end(), std::make_move_iterator(loose.begin()),
                  std::make_move_iterator(loose.end()));
}

void DocumentBuilder::markLooseStart()
{
    if (m_open.size() != 1)
        return;
    m_looseStart = m_body.size();
    m_looseTable = m_open.front().table;
}

void DocumentBuilder::endCell(const State &state, int depth)
{
    if (m_anchor) { // a table in a text box: its cells as paragraphs
        if (m_started)
            flushParagraph(state);
        return;
    }
    const bool started = m_started;
    if (started)
        flushParagraph(state);
    if (depth == 1 && isLooseRow(state))
        adoptLooseParagraphs();
    ensureDepth(qBound(1, depth, MaxTableDepth));
    if (m_open.empty()) {
        m_fallback.clear();
        return;
    }
    OpenTable &open = m_open.back();
    // What follows the cell's last \par is its last paragraph, empty or not.
    if (!started && !open.cell.blocks.empty() && !open.cell.blocks.back().table)
        flushParagraph(state);
    m_fallback.clear();
    open.row.cells.push_back(std::move(open.cell));
    open.cell = Cell();
    markLooseStart();
}

void DocumentBuilder::endRow(const State &state, int depth)
{
    if (m_started)
        flushParagraph(state);
    if (m_anchor)
        return;
    if (depth == 1 && isLooseRow(state) && m_looseStart < m_body.size())
        adoptLooseParagraphs();
    ensureDepth(qBound(1, depth, MaxTableDepth));
    if (m_open.empty())
        return;
    OpenTable &open = m_open.back();
    if (!open.cell.blocks.empty()) {
        open.row.cells.push_back(std::move(open.cell));
        open.cell = Cell();
    }
    if (open.row.cells.empty())
        return;
    open.row.definition = m_definition;
    open.table->rows.push_back(std::move(open.row));
    open.row = Row();
    markLooseStart();
}

} // namespace rtf
