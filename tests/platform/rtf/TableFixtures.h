/*
 * Pairs small hand-written RTF documents, each holding one table, with a one-line description of
 * what loading them should give, and computes that same description from a loaded QTextDocument. A
 * test loads the RTF of a fixture, describes the result with shape() and compares the two strings;
 * a round trip can do so again after writing. The expected strings follow the exact format shape()
 * produces, so a change to its separators, order or number format has to be made in the fixtures
 * too. Nothing is shared between calls, as each one builds its result afresh.
 */
#pragma once

// Small tables as other programs write them, with what a reader sees of
// each: shared by the reader's tests and the writer's round trips.
#include "DocumentDescription.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace tables {

// The document's paragraphs and tables, " | " between them: a table as its
// size and place, then each cell as "row,column rowsxcolumns text" and its
// borders and shading; paragraphs of a cell joined by "/".
inline QString shape(const QTextDocument &document)
{
    // Parts are gathered in document order and joined at the end, so an empty paragraph still
    // shows as an empty part between two separators. A stray paragraph beside a table therefore
    // changes the string.
    QStringList parts;
    for (QTextFrame::iterator it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        // At a plain paragraph currentFrame() is null, the cast gives null too, and the branch
        // below takes the block. A child frame that is not a table matches neither branch and
        // leaves no part.
        if (const auto *table = qobject_cast<QTextTable *>(it.currentFrame())) {
            // The place brings its own leading space and is empty for a table at its default
            // place, hence "table 1x1" but "table 1x1 center".
            parts << QStringLiteral("table %1x%2").arg(table->rows()).arg(table->columns()) +
                         description::tablePlace(table->format());
            for (int r = 0; r < table->rows(); ++r) {
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    // cellAt() returns the same merged cell for each grid position it covers,
                    // while row() and column() name its top left one. A 1x2 cell at 0,0 is found
                    // again at 0,1, where its column 0 differs from 1, so it is listed once.
                    if (cell.row() != r || cell.column() != c)
                        continue;
                    // Selecting from the first to the last position takes in all paragraphs of the
                    // cell. selectedText() puts U+2029 between them, which becomes "/", as in
                    // "b/b2".
                    QTextCursor cursor = cell.firstCursorPosition();
                    cursor.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
                    parts << QStringLiteral("%1,%2 %3x%4 ")
                                     .arg(r)
                                     .arg(c)
                                     .arg(cell.rowSpan())
                                     .arg(cell.columnSpan()) +
                                 cursor.selectedText().replace(QChar::ParagraphSeparator, u'/') +
                                 description::cellLook(*table, cell);
                }
            }
        } else if (!it.currentFrame()) {
            parts << it.currentBlock().text();
        }
    }
    return parts.join(QStringLiteral(" | "));
}

// One case: its label, a complete RTF document, and the string shape() should give once that
// document is loaded.
struct Fixture {
    const char *name;
    QByteArray rtf;
    QString shape;
};

inline QList<Fixture> fixtures()
{
    // The colour table starts with an empty entry, the automatic colour, so index 1 is red
    // (#ff0000) and index 2 is blue (#0000ff) in the border and shading words below.
    const QByteArray head =
        "{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
    // Each \cellx gives the right edge of a cell in twips, measured from the same origin and not
    // from the previous cell: three columns of 1000 each.
    const QByteArray row3 = "\\trowd\\cellx1000\\cellx2000\\cellx3000";
    // Outer sides are single lines, the lines between rows double and those between columns
    // dotted, so an expected string shows which row border a cell side came from. It already opens
    // the row with \trowd; a second one after it would reset these borders.
    const QByteArray rowBorders = "\\trowd\\trbrdrt\\brdrs\\brdrw10\\trbrdrl\\brdrs\\brdrw10"
                                  "\\trbrdrb\\brdrs\\brdrw10\\trbrdrr\\brdrs\\brdrw10"
                                  "\\trbrdrh\\brdrdb\\brdrw10\\trbrdrv\\brdrdot\\brdrw10";
    // The body follows \par directly, so it must begin with a control word: plain letters would be
    // read as part of the word. The closing \pard ends the table state, which puts "end" in a
    // paragraph after the table.
    auto rtf = [&](const QByteArray &body) {
        return head + "start\\par" + body + "\\pard end\\par}";
    };
    // Columns come from the edges of all rows together: 2000 and 3000 under 1000, 2000 and 3000
    // make the first cell span two, while 1000 and 1010 count as one edge. A thick line of width
    // 10 is expected as 20tw. Shading is in hundredths of a percent: 2500 is 25% black on white,
    // 255 * 0.75 = 191 = bf; 5000 mixes half red with half blue into #800080. With row borders,
    // \brdrnone on the first cell overrides the row's top line for that cell alone.
    return {
        // Merged cells
        {"merged with the cell on the left",
         rtf("\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\cellx3000\\pard\\intbl a\\cell\\cell "
             "b\\cell\\row" +
             row3 + "\\pard\\intbl c\\cell d\\cell e\\cell\\row"),
         u"start | table 2x3 | 0,0 1x2 a | 0,2 1x1 b | 1,0 1x1 c | 1,1 1x1 d | 1,2 1x1 e | end"_qs},
        {"a wide cell below narrow ones",
         rtf(row3 + "\\pard\\intbl a\\cell b\\cell c\\cell\\row"
                    "\\trowd\\cellx2000\\cellx3000\\pard\\intbl d\\cell e\\cell\\row"),
         u"start | table 2x3 | 0,0 1x1 a | 0,1 1x1 b | 0,2 1x1 c | 1,0 1x2 d | 1,2 1x1 e | end"_qs},
        {"a wide cell above narrow ones",
         rtf("\\trowd\\cellx2000\\cellx3000\\pard\\intbl a\\cell b\\cell\\row" + row3 +
             "\\pard\\intbl c\\cell d\\cell e\\cell\\row"),
         u"start | table 2x3 | 0,0 1x2 a | 0,2 1x1 b | 1,0 1x1 c | 1,1 1x1 d | 1,2 1x1 e | end"_qs},
        {"edges a rounding apart",
         rtf("\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row"
             "\\trowd\\cellx1010\\cellx2005\\pard\\intbl c\\cell d\\cell\\row"),
         u"start | table 2x2 | 0,0 1x1 a | 0,1 1x1 b | 1,0 1x1 c | 1,1 1x1 d | end"_qs},
        {"merged down and across",
         rtf("\\trowd\\clvmgf\\cellx2000\\cellx3000\\pard\\intbl a\\cell b\\cell\\row"
             "\\trowd\\clvmrg\\cellx2000\\cellx3000\\pard\\intbl\\cell c\\cell\\row" +
             row3 + "\\pard\\intbl d\\cell e\\cell f\\cell\\row"),
         u"start | table 3x3 | 0,0 2x2 a | 0,2 1x1 b | 1,2 1x1 c | 2,0 1x1 d | 2,1 1x1 e | 2,2 1x1 f | end"_qs},
        // Rows whose paragraphs lack \intbl
        {"rows without intbl",
         rtf("\\trowd\\cellx1000\\cellx2000 a\\cell b\\par b2\\cell\\row"
             "\\trowd\\cellx1000\\cellx2000 c\\cell d\\cell\\row"),
         u"start | table 2x2 | 0,0 1x1 a | 0,1 1x1 b/b2 | 1,0 1x1 c | 1,1 1x1 d | end"_qs},
        {"rows without intbl under one definition",
         rtf("\\trowd\\cellx1000\\cellx2000\\pard a\\cell b\\cell\\row c\\cell d\\cell\\row"),
         u"start | table 2x2 | 0,0 1x1 a | 0,1 1x1 b | 1,0 1x1 c | 1,1 1x1 d | end"_qs},
        // Borders
        {"no borders", rtf("\\trowd\\cellx1000\\pard\\intbl a\\cell\\row"),
         u"start | table 1x1 | 0,0 1x1 a | end"_qs},
        {"one side", rtf("\\trowd\\clbrdrb\\brdrs\\brdrw30\\cellx1000\\pard\\intbl a\\cell\\row"),
         u"start | table 1x1 | 0,0 1x1 a bottom=style3/30tw/#000000 | end"_qs},
        {"double, in colour",
         rtf("\\trowd\\clbrdrt\\brdrdb\\brdrw15\\brdrcf1\\cellx1000\\pard\\intbl a\\cell\\row"),
         u"start | table 1x1 | 0,0 1x1 a top=style4/15tw/#ff0000 | end"_qs},
        {"dotted and dashed",
         rtf("\\trowd\\clbrdrl\\brdrdot\\brdrw10\\clbrdrr\\brdrdash\\brdrw20\\brdrcf2\\cellx1000"
             "\\pard\\intbl a\\cell\\row"),
         u"start | table 1x1 | 0,0 1x1 a left=style1/10tw/#000000 right=style2/20tw/#0000ff | end"_qs},
        {"thick", rtf("\\trowd\\clbrdrt\\brdrth\\brdrw10\\cellx1000\\pard\\intbl a\\cell\\row"),
         u"start | table 1x1 | 0,0 1x1 a top=style3/20tw/#000000 | end"_qs},
        {"border words followed by a number",
         rtf("\\trowd\\clbrdrt2\\brdrs20\\brdrw30\\cellx1000\\pard\\intbl a\\cell\\row"),
         u"start | table 1x1 | 0,0 1x1 a top=style3/30tw/#000000 | end"_qs},
        {"a side named without a line",
         rtf("\\trowd\\clbrdrt\\brdrnone\\brdrw10\\cellx1000\\pard\\intbl a\\cell\\row"),
         u"start | table 1x1 | 0,0 1x1 a | end"_qs},
        {"a paragraph's border is not the cell's",
         rtf("\\trowd\\cellx1000\\pard\\intbl\\brdrb\\brdrs\\brdrw30 a\\cell\\row"),
         u"start | table 1x1 | 0,0 1x1 a | end"_qs},
        {"row borders for the cells",
         rtf(rowBorders +
             "\\clbrdrt\\brdrnone\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row" +
             rowBorders + "\\cellx1000\\cellx2000\\pard\\intbl c\\cell d\\cell\\row"),
         u"start | table 2x2"
         " | 0,0 1x1 a left=style3/10tw/#000000 bottom=style4/10tw/#000000 "
         "right=style1/10tw/#000000"
         " | 0,1 1x1 b top=style3/10tw/#000000 left=style1/10tw/#000000 bottom=style4/10tw/#000000 "
         "right=style3/10tw/#000000"
         " | 1,0 1x1 c top=style4/10tw/#000000 left=style3/10tw/#000000 bottom=style3/10tw/#000000 "
         "right=style1/10tw/#000000"
         " | 1,1 1x1 d top=style4/10tw/#000000 left=style1/10tw/#000000 bottom=style3/10tw/#000000 "
         "right=style3/10tw/#000000"
         " | end"_qs},
        // Shading
        {"background colour", rtf("\\trowd\\clcbpat2\\cellx1000\\pard\\intbl a\\cell\\row"),
         u"start | table 1x1 | 0,0 1x1 a bg=#0000ff | end"_qs},
        {"grey shading", rtf("\\trowd\\clshdng2500\\cellx1000\\pard\\intbl a\\cell\\row"),
         u"start | table 1x1 | 0,0 1x1 a bg=#bfbfbf | end"_qs},
        {"shading of one colour over another",
         rtf("\\trowd\\clcfpat1\\clcbpat2\\clshdng5000\\cellx1000\\pard\\intbl a\\cell\\row"),
         u"start | table 1x1 | 0,0 1x1 a bg=#800080 | end"_qs},
        // Where the row stands
        {"centred", rtf("\\trowd\\trqc\\cellx1000\\pard\\intbl a\\cell\\row"),
         u"start | table 1x1 center | 0,0 1x1 a | end"_qs},
        {"right", rtf("\\trowd\\trqr\\cellx1000\\pard\\intbl a\\cell\\row"),
         u"start | table 1x1 right | 0,0 1x1 a | end"_qs},
        {"indented", rtf("\\trowd\\trleft600\\cellx1600\\pard\\intbl a\\cell\\row"),
         u"start | table 1x1 left=600tw | 0,0 1x1 a | end"_qs},
    };
}

} // namespace tables
