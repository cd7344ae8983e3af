// Tables: a row definition (\trowd, \cellx) before the cells of each row,
// cells ended by \cell, nested tables by \nestcell and \nestrow.
#include "platform/rtf/RtfWriterBody.h"

#include "platform/rtf/RtfWriterText.h"
#include "platform/text/DocumentConventions.h"

#include <QTextTable>

namespace rtf {

namespace {

// The width a table takes when its columns say nothing: an A4 page less
// margins of 2 cm, in twips.
constexpr int TextWidth = 9638;

// The right edge of each column, in twips from the table's left.
QList<int> columnEdges(const QTextTable &table, int width)
{
    const int columns = table.columns();
    const QList<QTextLength> constraints = table.format().columnWidthConstraints();
    QList<int> widths(columns, 0);
    int fixed = 0;
    int unknown = 0;
    for (int c = 0; c < columns; ++c) {
        const QTextLength length = c < constraints.size() ? constraints.at(c) : QTextLength();
        if (length.type() == QTextLength::FixedLength)
            widths[c] = documentUnitsToTwips(length.rawValue());
        else if (length.type() == QTextLength::PercentageLength)
            widths[c] = qRound(width * length.rawValue() / 100);
        if (widths[c] > 0)
            fixed += widths[c];
        else
            ++unknown;
    }
    const int share = unknown ? qMax(width - fixed, unknown * 300) / unknown : 0;
    QList<int> edges;
    int edge = 0;
    for (int c = 0; c < columns; ++c) {
        edge += widths[c] > 0 ? widths[c] : share;
        edges.append(edge);
    }
    return edges;
}

} // namespace

QByteArray BodyWriter::rowDefinition(const QTextTable &table, int row,
                                     const QList<int> &edges) const
{
    const bool borders = table.format().border() > 0;
    QByteArray out = "\\trowd\\trgaph70\\trleft0";
    for (int c = 0; c < table.columns();) {
        const QTextTableCell cell = table.cellAt(row, c);
        const int last = qMin(c + qMax(1, cell.columnSpan()), table.columns()) - 1;
        if (cell.row() != row)
            out += "\\clvmrg";
        else if (cell.rowSpan() > 1)
            out += "\\clvmgf";
        if (borders)
            out += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                   "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
        appendWord(out, "\\cellx", edges.at(last));
        c = last + 1;
    }
    return out;
}

void BodyWriter::writeTable(const QTextTable &table, int depth)
{
    const QList<int> edges = columnEdges(table, TextWidth);
    for (int r = 0; r < table.rows(); ++r) {
        const QByteArray definition = rowDefinition(table, r, edges);
        if (depth == 1) {
            m_out += definition;
            m_out += '\n';
        }
        for (int c = 0; c < table.columns();) {
            const QTextTableCell cell = table.cellAt(r, c);
            if (cell.row() == r) {
                writeFrame(cell.begin(), depth, true);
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
    m_currentFormat = -1;
}

} // namespace rtf
