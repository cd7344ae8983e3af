// Tables: a row definition (\trowd, \cellx) before the cells of each row,
// cells ended by \cell, nested tables by \nestcell and \nestrow.
#include "platform/rtf/RtfWriterBody.h"

#include "platform/rtf/RtfWriterText.h"
#include "platform/text/DocumentConventions.h"
#include "platform/text/PageSettings.h"

#include <QTextTable>
#include <QTextTableCellFormat>

namespace rtf {

namespace {

// RTF's page where a document gives none of its own: 8.5 inches wide, with
// margins of 1.25 inch.
constexpr int RtfPaperWidth = 12240;
constexpr qreal RtfSideMargin = 90; // points
// Space on either side of a cell's text (\trgaph).
constexpr int CellGap = 70;

} // namespace

int BodyWriter::textWidth() const
{
    const model::PageSetup &page = m_parts.firstSection.page;
    if (!page.paper && !page.margins) {
        // Written with the page it is printed on (see settingsWords()).
        const qreal millimetres = documentPageLayout().paintRect(QPageLayout::Millimeter).width();
        return qRound(millimetres * 1440 / 25.4);
    }
    const qreal paper = page.paper ? page.paper->width() * 20 : RtfPaperWidth;
    const QMarginsF margins =
        page.margins.value_or(QMarginsF(RtfSideMargin, 72, RtfSideMargin, 72));
    return qMax(qRound(paper - (margins.left() + margins.right()) * 20), 1440);
}

// The right edge of each column, in twips from the table's left, for a table
// that has available twips of width: the page's text, or its cell's.
QList<int> BodyWriter::columnEdges(const QTextTable &table, int available)
{
    const QTextTableFormat format = table.format();
    int width = available;
    if (format.width().type() == QTextLength::PercentageLength)
        width = qRound(available * format.width().rawValue() / 100);
    else if (format.width().type() == QTextLength::FixedLength)
        width = documentUnitsToTwips(format.width().rawValue());
    const int columns = table.columns();
    const QList<QTextLength> constraints = format.columnWidthConstraints();
    QList<qreal> widths(columns, 0);
    qreal fixed = 0;
    int unknown = 0;
    for (int c = 0; c < columns; ++c) {
        const QTextLength length = c < constraints.size() ? constraints.at(c) : QTextLength();
        if (length.type() == QTextLength::FixedLength)
            widths[c] = documentUnitsToTwips(length.rawValue());
        else if (length.type() == QTextLength::PercentageLength)
            widths[c] = width * length.rawValue() / 100;
        if (widths[c] > 0)
            fixed += widths[c];
        else
            ++unknown;
    }
    const qreal share = unknown ? qMax(width - fixed, unknown * 300.0) / unknown : 0;
    // Each edge rounded on its own: the last one ends where the table does.
    QList<int> edges;
    qreal edge = 0;
    for (int c = 0; c < columns; ++c) {
        edge += widths[c] > 0 ? widths[c] : share;
        edges.append(qRound(edge));
    }
    return edges;
}

namespace {

// The words of each border style, the nearest where RTF has no match.
const char *styleWord(int style)
{
    switch (style) {
    case QTextFrameFormat::BorderStyle_Dotted:
        return "\\brdrdot";
    case QTextFrameFormat::BorderStyle_Dashed:
        return "\\brdrdash";
    case QTextFrameFormat::BorderStyle_Double:
        return "\\brdrdb";
    case QTextFrameFormat::BorderStyle_DotDash:
        return "\\brdrdashd";
    case QTextFrameFormat::BorderStyle_DotDotDash:
        return "\\brdrdashdd";
    case QTextFrameFormat::BorderStyle_Groove:
        return "\\brdrengrave";
    case QTextFrameFormat::BorderStyle_Ridge:
        return "\\brdremboss";
    case QTextFrameFormat::BorderStyle_Inset:
        return "\\brdrinset";
    default:
        return "\\brdrs";
    }
}

struct CellSide {
    const char *word;
    QTextFormat::Property width;
    QTextFormat::Property style;
    QTextFormat::Property brush;
};

constexpr CellSide cellSides[] = {
    {"\\clbrdrt", QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle,
     QTextFormat::TableCellTopBorderBrush},
    {"\\clbrdrl", QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle,
     QTextFormat::TableCellLeftBorderBrush},
    {"\\clbrdrb", QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle,
     QTextFormat::TableCellBottomBorderBrush},
    {"\\clbrdrr", QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle,
     QTextFormat::TableCellRightBorderBrush},
};

} // namespace

// A cell's side has the cell's own border when it has one; otherwise the
// table's grid, written as single lines, when the table has one (a table made
// in the editor has its grid only).
void BodyWriter::writeBorder(QByteArray &out, const QTextTable &table,
                             const QTextTableCellFormat &cell, int side)
{
    const CellSide &words = cellSides[side];
    qreal width = 0;
    int style = QTextFrameFormat::BorderStyle_Solid;
    QColor color;
    if (cell.hasProperty(words.style) || cell.hasProperty(words.width)) {
        width = cell.doubleProperty(words.width);
        style = cell.intProperty(words.style);
        color = cell.brushProperty(words.brush).color();
    } else if (table.format().borderStyle() != QTextFrameFormat::BorderStyle_None) {
        width = table.format().border();
    }
    if (width <= 0 || style == QTextFrameFormat::BorderStyle_None)
        return;
    out += words.word;
    out += styleWord(style);
    appendWord(out, "\\brdrw", qMax(1, documentUnitsToTwips(width)));
    // Black is what readers draw without a colour.
    if (color.isValid() && color.rgb() != qRgb(0, 0, 0))
        appendWord(out, "\\brdrcf", m_colors.index(color));
}

QByteArray BodyWriter::rowDefinition(const QTextTable &table, int row, const QList<int> &edges)
{
    const QTextTableFormat format = table.format();
    const int left = documentUnitsToTwips(format.leftMargin());
    QByteArray out = "\\trowd";
    appendWord(out, "\\trgaph", CellGap);
    appendWord(out, "\\trleft", left);
    // A table as wide as a share of its page or cell says so: it keeps that
    // share on a page of another width.
    if (format.width().type() == QTextLength::PercentageLength) {
        out += "\\trftsWidth2";
        appendWord(out, "\\trwWidth", qRound(format.width().rawValue() * 50));
    }
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment == Qt::AlignHCenter)
        out += "\\trqc";
    else if (alignment == Qt::AlignRight)
        out += "\\trqr";
    for (int c = 0; c < table.columns();) {
        const QTextTableCell cell = table.cellAt(row, c);
        const int last = qMin(c + qMax(1, cell.columnSpan()), table.columns()) - 1;
        if (cell.row() != row)
            out += "\\clvmrg";
        else if (cell.rowSpan() > 1)
            out += "\\clvmgf";
        const QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
        for (int side = 0; side < 4; ++side)
            writeBorder(out, table, cellFormat, side);
        const QBrush background = cellFormat.background();
        if (background.style() != Qt::NoBrush)
            appendWord(out, "\\clcbpat", m_colors.index(background.color()));
        appendWord(out, "\\cellx", left + edges.at(last));
        c = last + 1;
    }
    return out;
}

void BodyWriter::writeTable(const QTextTable &table, int depth)
{
    const QList<int> edges = columnEdges(table, m_available);
    for (int r = 0; r < table.rows(); ++r)
        writeRow(table, r, depth, edges);
    m_currentFormat = -1;
}

void BodyWriter::writeRow(const QTextTable &table, int row, int depth, const QList<int> &edges)
{
    const QByteArray definition = rowDefinition(table, row, edges);
    if (depth == 1) {
        m_out += definition;
        m_out += '\n';
    }
    for (int c = 0; c < table.columns();) {
        const QTextTableCell cell = table.cellAt(row, c);
        if (cell.row() == row) {
            // A table in the cell has the cell's width.
            const int available = m_available;
            const int last = qMin(c + qMax(1, cell.columnSpan()), table.columns()) - 1;
            m_available = qMax(edges.at(last) - (c > 0 ? edges.at(c - 1) : 0) - 2 * CellGap, 300);
            writeFrame(cell.begin(), depth, true);
            m_available = available;
        } else {
            // The cell below the start of a vertical merge stays empty.
            m_out += "\\pard\\intbl";
            if (depth > 1)
                appendWord(m_out, "\\itap", depth);
            m_out += depth > 1 ? "\\nestcell\n" : "\\cell\n";
        }
        c += qMax(1, cell.columnSpan());
    }
    // The definition again at the row's end: readers that keep the last
    // one read must not take a nested table's for it.
    if (depth == 1) {
        m_out += definition;
        m_out += "\\row\n";
    } else {
        m_out += "{\\*\\nesttableprops";
        m_out += definition;
        m_out += "\\nestrow}\n";
    }
}

} // namespace rtf
