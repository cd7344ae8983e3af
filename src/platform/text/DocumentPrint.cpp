#include "platform/text/DocumentPrint.h"

#include "platform/text/ListBullets.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace {

// Rows that merged cells tie together are moved as one.
struct RowGroup {
    QTextTable *table = nullptr;
    int first = 0;
    int last = 0;
    int position = 0; // where its first cell begins in the document
};

// Where a group of rows lies: from the top of its cells' first blocks to the
// bottom of their last lines.
struct RowExtent {
    qreal top = 0;
    qreal bottom = 0;
    qreal firstLine = 0; // the least high first line of the group's first row
};

int pageOf(qreal y, qreal pageHeight)
{
    return int(y / pageHeight);
}

// A row pushed to the next page may begin, and one that ends at the foot of
// the page may end, a fraction of a pixel beyond it.
bool splitAcrossPages(const RowExtent &extent, qreal pageHeight)
{
    return pageOf(extent.bottom - 0.5, pageHeight) > pageOf(extent.top + 0.5, pageHeight);
}

void collectTables(const QTextFrame &frame, std::vector<QTextTable *> &tables)
{
    for (QTextFrame *child : frame.childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            tables.push_back(table);
        collectTables(*child, tables);
    }
}

RowGroup groupFrom(QTextTable &table, int first)
{
    RowGroup group{&table, first, first, table.cellAt(first, 0).firstPosition()};
    for (int row = first; row <= group.last && row < table.rows(); ++row) {
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            group.last = std::max(group.last, cell.row() + cell.rowSpan() - 1);
        }
    }
    group.last = std::min(group.last, table.rows() - 1);
    return group;
}

// The group that ends with the row above the given one.
RowGroup groupBefore(QTextTable &table, int row)
{
    int first = row - 1;
    for (bool moved = true; moved;) {
        moved = false;
        for (int column = 0; column < table.columns(); ++column) {
            const int start = table.cellAt(first, column).row();
            if (start < first) {
                first = start;
                moved = true;
            }
        }
    }
    return {&table, first, row - 1, table.cellAt(first, 0).firstPosition()};
}

std::optional<RowExtent> extentOf(const QTextDocument &document, const RowGroup &group)
{
    const QAbstractTextDocumentLayout *layout = document.documentLayout();
    std::optional<RowExtent> extent;
    for (int row = group.first; row <= group.last; ++row) {
        for (int column = 0; column < group.table->columns(); ++column) {
            const QTextTableCell cell = group.table->cellAt(row, column);
            if (cell.row() != row || cell.column() != column)
                continue;
            for (QTextBlock block = document.findBlock(cell.firstPosition());
                 block.isValid() && block.position() <= cell.lastPosition(); block = block.next()) {
                const qreal top = layout->blockBoundingRect(block).top();
                const QTextLayout *lines = block.layout();
                if (!extent)
                    extent = RowExtent{top, top, std::numeric_limits<qreal>::max()};
                if (block.position() == cell.firstPosition()) {
                    extent->top = std::min(extent->top, top);
                    if (row == group.first && lines->lineCount() > 0)
                        extent->firstLine = std::min(extent->firstLine, lines->lineAt(0).height());
                }
                for (int i = 0; i < lines->lineCount(); ++i) {
                    const QTextLine line = lines->lineAt(i);
                    extent->bottom = std::max(extent->bottom, top + line.y() + line.height());
                }
            }
        }
    }
    if (extent && extent->firstLine == std::numeric_limits<qreal>::max())
        extent->firstLine = 0;
    return extent;
}

// The first group of rows after the given position that the layout splits
// across pages.
std::optional<RowGroup> firstSplitGroup(const QTextDocument &document, qreal pageHeight, int after)
{
    std::vector<QTextTable *> tables;
    collectTables(*document.rootFrame(), tables);
    std::optional<RowGroup> found;
    for (QTextTable *table : tables) {
        if (table->lastPosition() <= after || (found && table->firstPosition() > found->position))
            continue;
        for (int row = 0; row < table->rows();) {
            const RowGroup group = groupFrom(*table, row);
            row = group.last + 1;
            if (group.position <= after)
                continue;
            if (found && group.position > found->position)
                break;
            const std::optional<RowExtent> extent = extentOf(document, group);
            if (extent && splitAcrossPages(*extent, pageHeight)) {
                found = group;
                break;
            }
        }
    }
    return found;
}

// A changed format lays out again only the blocks it covers: the table's
// other cells and what follows keep lines placed for the former page breaks,
// and may even be lost. All of it is laid out again.
void relayout(QTextDocument &document, const QTextTable &table)
{
    document.markContentsDirty(table.firstPosition(),
                               document.characterCount() - table.firstPosition());
}

// Moves a group of rows split across pages to the next page, when it fits
// there whole. Qt moves a row only when none of its cells' first lines fits
// at the page's foot: a row whose cells begin with a line of text there and
// go on with a picture, or with more lines, is split. The row above is made
// taller until the group's first lines no longer fit, so that Qt moves the
// group itself and stretches that row to the page's foot, as it does for the
// rows it moves; a group that begins its table takes the table to the next
// page. The change is undone when the group is split there too (it is taller
// than a page) or when it splits the row above.
void moveToNextPage(QTextDocument &document, const RowGroup &group, qreal pageHeight,
                    qreal deviceScale)
{
    QTextTable &table = *group.table;
    const std::optional<RowExtent> before = extentOf(document, group);
    if (!before)
        return;
    const int page = pageOf(before->top + 0.5, pageHeight);
    auto movedWhole = [&] {
        const std::optional<RowExtent> now = extentOf(document, group);
        return now && pageOf(now->top + 0.5, pageHeight) > page &&
               !splitAcrossPages(*now, pageHeight);
    };

    if (group.first <= table.format().headerRowCount()) {
        const QTextTableFormat original = table.format();
        QTextTableFormat format = original;
        format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        table.setFormat(format);
        relayout(document, table);
        if (!movedWhole()) {
            table.setFormat(original);
            relayout(document, table);
        }
        return;
    }

    const RowGroup above = groupBefore(table, group.first);
    const std::optional<RowExtent> aboveBefore = extentOf(document, above);
    const bool aboveWasSplit = aboveBefore && splitAcrossPages(*aboveBefore, pageHeight);
    std::vector<QTextCharFormat> originals;
    for (int column = 0; column < table.columns(); ++column)
        originals.push_back(table.cellAt(above.last, column).format());
    auto setBottomPadding = [&](qreal added) {
        for (int column = 0; column < table.columns(); ++column) {
            QTextTableCell cell = table.cellAt(above.last, column);
            if (cell.column() != column)
                continue;
            QTextTableCellFormat format = originals[size_t(column)].toTableCellFormat();
            const qreal padding = format.hasProperty(QTextFormat::TableCellBottomPadding)
                                      ? format.bottomPadding()
                                      : table.format().cellPadding();
            format.setBottomPadding(padding + added);
            cell.setFormat(format);
        }
        relayout(document, table);
    };

    // The group's first lines end up half their height above the page's foot:
    // none fits there, with room for rounding on either side.
    const qreal distance = (page + 1) * pageHeight - before->firstLine / 2 - before->top;
    if (distance <= 0)
        return;
    // Paddings are in the screen's pixels, laid out in the device's.
    qreal added = distance / deviceScale;
    for (int attempt = 0; attempt < 3; ++attempt) {
        setBottomPadding(added);
        const std::optional<RowExtent> now = extentOf(document, group);
        if (!now || pageOf(now->top + 0.5, pageHeight) > page)
            break;
        // Still on its page: the padding's scale is now known.
        const qreal moved = now->top - before->top;
        if (moved <= 0)
            break;
        added *= distance / moved;
    }
    const std::optional<RowExtent> aboveNow = extentOf(document, above);
    const bool aboveSplit = !aboveWasSplit && aboveNow && splitAcrossPages(*aboveNow, pageHeight);
    if (!movedWhole() || aboveSplit) {
        for (int column = 0; column < table.columns(); ++column) {
            QTextTableCell cell = table.cellAt(above.last, column);
            if (cell.column() == column)
                cell.setFormat(originals[size_t(column)]);
        }
        relayout(document, table);
    }
}

// Table rows shorter than a page are printed whole, on the next page when
// they do not fit at the foot of their own.
void keepTableRowsWhole(QTextDocument &document, qreal pageHeight, qreal deviceScale)
{
    if (pageHeight <= 0)
        return;
    // Moving a group changes nothing before it: each group is looked at once.
    int after = -1;
    while (const std::optional<RowGroup> group = firstSplitGroup(document, pageHeight, after)) {
        after = group->position;
        moveToNextPage(document, *group, pageHeight, deviceScale);
    }
}

// Scales the lengths a table's own format gives: its margins and its fixed
// widths, those of the table and of its columns.
void scaleTableFormat(QTextTable &table, qreal factor)
{
    QTextTableFormat format = table.format();
    format.setLeftMargin(format.leftMargin() * factor);
    format.setRightMargin(format.rightMargin() * factor);
    if (format.width().type() == QTextLength::FixedLength)
        format.setWidth(QTextLength(QTextLength::FixedLength, format.width().rawValue() * factor));
    QList<QTextLength> columns = format.columnWidthConstraints();
    for (QTextLength &column : columns) {
        if (column.type() == QTextLength::FixedLength)
            column = QTextLength(QTextLength::FixedLength, column.rawValue() * factor);
    }
    format.setColumnWidthConstraints(columns);
    table.setFormat(format);
}

// The part of a table's width that its format's lengths make, in the
// device's pixels: its margins, and its own width or its columns'.
qreal scalableWidth(const QTextTable &table, qreal deviceScale)
{
    const QTextTableFormat format = table.format();
    qreal columns = 0;
    for (const QTextLength &column : format.columnWidthConstraints()) {
        if (column.type() == QTextLength::FixedLength)
            columns += column.rawValue();
    }
    if (format.width().type() == QTextLength::FixedLength)
        columns = std::max(columns, format.width().rawValue());
    return (format.leftMargin() + format.rightMargin() + columns) * deviceScale;
}

// A table's whole width when its format gives every column's, in the
// device's pixels; none when a column takes its width from its content.
std::optional<qreal> givenWidth(const QTextTable &table, qreal deviceScale)
{
    const QTextTableFormat format = table.format();
    const QList<QTextLength> columns = format.columnWidthConstraints();
    if (columns.size() != table.columns())
        return std::nullopt;
    for (const QTextLength &column : columns) {
        if (column.type() != QTextLength::FixedLength)
            return std::nullopt;
    }
    const qreal frame = 2 * (format.border() + format.padding());
    const qreal cells =
        columns.size() * 2 * format.border() + (columns.size() + 1) * format.cellSpacing();
    return scalableWidth(table, deviceScale) + (frame + cells) * deviceScale;
}

// Narrows each table by its factor, with the tables in its cells.
void narrowTables(QTextDocument &document,
                  const std::vector<std::pair<QTextTable *, qreal>> &factors)
{
    // Without a page size, Qt lays nothing out at each change: the document
    // is laid out once, when it gets its pages back.
    const QSizeF pageSize = document.pageSize();
    document.setPageSize(QSizeF());
    for (const auto &[table, factor] : factors) {
        std::vector<QTextTable *> narrowed{table};
        collectTables(*table, narrowed);
        for (QTextTable *each : narrowed)
            scaleTableFormat(*each, factor);
    }
    document.setPageSize(pageSize);
}

// What a table's format lengths are multiplied by for it to lose excess
// pixels of its width.
qreal narrowing(const QTextTable &table, qreal excess, qreal deviceScale)
{
    const qreal scalable = scalableWidth(table, deviceScale);
    return std::max(0.1, (scalable - excess) / scalable);
}

// A table's columns keep the widths its document gives them, in inches: on
// a page narrower than the window it was made for, it would run past the
// right margin, and the paper would lose the end of its lines. Such a table
// is narrowed to the page's width, the tables in its cells with it, so that
// its text wraps inside the margins as it does in a window wide enough.
void fitTablesToPageWidth(QTextDocument &document, qreal pageWidth, qreal deviceScale)
{
    std::vector<QTextTable *> tables;
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(frame))
            tables.push_back(table);
    }
    // Most tables give every width: they are narrowed before any layout.
    std::vector<std::pair<QTextTable *, qreal>> tooWide;
    for (QTextTable *table : tables) {
        const std::optional<qreal> width = givenWidth(*table, deviceScale);
        if (width && *width - pageWidth >= 0.5)
            tooWide.emplace_back(table, narrowing(*table, *width - pageWidth, deviceScale));
    }
    if (!tooWide.empty())
        narrowTables(document, tooWide);
    // Others are measured once laid out, and so are those whose cells need
    // more than their columns give (their padding, a table inside them):
    // narrowed once more, the table fits, or holds nothing narrower.
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (int pass = 0; pass < 2; ++pass) {
        tooWide.clear();
        for (QTextTable *table : tables) {
            // A table of the root frame begins at its left edge; its
            // bounding rectangle is moved to its first cell.
            const qreal excess = layout->frameBoundingRect(table).width() - pageWidth;
            if (excess >= 0.5 && scalableWidth(*table, deviceScale) > 0)
                tooWide.emplace_back(table, narrowing(*table, excess, deviceScale));
        }
        if (tooWide.empty())
            break;
        narrowTables(document, tooWide);
    }
}

} // namespace

PagedDocument::PagedDocument(const QTextDocument &document, QPaintDevice &device, QSizeF pageArea)
    : m_document(document.clone()), m_area(pageArea)
{
    m_document->documentLayout()->setPaintDevice(&device);
    QTextFrameFormat frame = m_document->rootFrame()->frameFormat();
    frame.setMargin(0);
    m_document->rootFrame()->setFrameFormat(frame);
    m_document->setPageSize(m_area);
    // Qt's table layout scales paddings from the screen's resolution to the
    // device's.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal screenDpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    const qreal deviceScale = device.logicalDpiY() / screenDpi;
    fitTablesToPageWidth(*m_document, m_area.width(), deviceScale);
    keepTableRowsWhole(*m_document, m_area.height(), deviceScale);
}

PagedDocument::~PagedDocument() = default;

int PagedDocument::pageCount() const
{
    return std::max(1, m_document->pageCount());
}

int PagedDocument::pageOfPosition(int position) const
{
    const QTextBlock block = m_document->findBlock(position);
    if (!block.isValid() || m_area.height() <= 0)
        return 1;
    // A block pushed to the next page may begin a fraction of a pixel above
    // it (see paintPage).
    const qreal top = m_document->documentLayout()->blockBoundingRect(block).top();
    return int((top + 0.5) / m_area.height()) + 1;
}

void PagedDocument::paintPage(QPainter &painter, int page) const
{
    const QRectF view(0, (page - 1) * m_area.height(), m_area.width(), m_area.height());
    painter.save();
    // The layout draws whole lines and whole frames: those that only reach
    // into the page (a paragraph pushed to the next page by a break, a
    // table's border) are cut at its edges.
    painter.setClipRect(QRectF(QPointF(0, 0), m_area), Qt::IntersectClip);
    painter.translate(0, -view.top());
    QAbstractTextDocumentLayout::PaintContext context;
    // Lines lie on whole pixels of the device: the first line of the next
    // page may begin a fraction of a pixel above the page's end. It is not
    // drawn here at all, so that a PDF does not hold its text twice.
    context.clip = view.adjusted(0, 0, 0, -1);
    context.palette.setColor(QPalette::Text, Qt::black);
    m_document->documentLayout()->draw(&painter, context);
    paintListBullets(painter, *m_document, context.clip, Qt::black);
    painter.restore();
}

namespace {

// The part of the device's page that the text fills, in its pixels.
QRectF printedArea(const QPagedPaintDevice &device)
{
    return device.pageLayout().paintRectPixels(device.logicalDpiX());
}

} // namespace

bool printDocument(const QTextDocument &document, QPagedPaintDevice &device, int firstPage,
                   int lastPage, const PageMargins *margins)
{
    const int dpi = device.logicalDpiX();
    const QRectF area = printedArea(device);
    const QRectF paper =
        QRectF(device.pageLayout().fullRectPixels(dpi)).translated(-area.topLeft());
    const PagedDocument printed(document, device, area.size());
    QPainter painter(&device);
    if (!painter.isActive())
        return false;
    const int pages = printed.pageCount();
    const int first = firstPage > 0 ? std::clamp(firstPage, 1, pages) : 1;
    const int last = lastPage > 0 ? std::clamp(lastPage, first, pages) : pages;
    for (int page = first; page <= last; ++page) {
        if (page > first)
            device.newPage();
        printed.paintPage(painter, page);
        if (margins)
            margins->paint(painter, printed, page, paper, dpi);
    }
    return painter.end();
}

int printedPageCount(const QTextDocument &document, QPagedPaintDevice &device)
{
    return PagedDocument(document, device, printedArea(device).size()).pageCount();
}

std::unique_ptr<QTextDocument> printedSelection(const QTextCursor &selection)
{
    auto printed = std::make_unique<QTextDocument>();
    if (const QTextDocument *source = selection.document())
        printed->setDefaultFont(source->defaultFont());
    QTextCursor(printed.get()).insertFragment(selection.selection());
    return printed;
}
