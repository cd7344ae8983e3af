/*
 * Turns a document into lines of text that can be compared as strings. A Describer walks the
 * frames, tables and paragraphs in order, writing a line for each paragraph and cell, and then
 * adds what parts() says of the model's data outside the body. The small functions each describe
 * one kind of format and mostly leave out what has its default value, so that a value left unset
 * and one set to the default read alike. Headers, footers, notes and comments hold documents of
 * their own, for which text() calls describe() again.
 */
#pragma once

// A normalised description of a QTextDocument for comparing documents: text,
// character formats run by run, paragraph formats, lists and tables. Shared
// by the writer's tests. What the document model holds beside the body
// (properties, sections with their headers and footers, notes, comments) is
// described too, the rich texts as the body is.
#include "platform/model/DocumentModel.h"
#include "platform/rtf/RtfModel.h"
#include "platform/rtf/RtfUnderlines.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/text/DocumentConventions.h"
#include "platform/text/PageSettings.h"

#include <QHash>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

namespace description {

// Gives "#rrggbb", so transparency is not compared. A brush of style NoBrush still has a colour,
// black, which is why callers look at the style first.
inline QString color(const QBrush &brush)
{
    return brush.color().name();
}

// Declared ahead because the calls go round: describe() reaches text() through parts() and
// object(), and text() describes the document it is given.
inline QString describe(const QTextDocument &document);

inline QString kept(const rtf::KeptRtf &kept)
{
    // Latin-1 maps each byte to one character, so the raw RTF is compared byte for byte. The font
    // and colour lists are part of the description, so a difference in them alone shows too.
    return QString::fromLatin1(kept.rtf) + QStringLiteral(" fonts[") + kept.fonts.join(u',') +
           QStringLiteral("] colors[") + kept.colors.join(u',') + u']';
}

// A header, a footer, a note's or a comment's text, on one line.
inline QString text(const model::SubDocument &text)
{
    return text ? QStringLiteral("<") + describe(*text).replace(u'\n', QStringLiteral(" / ")) + u'>'
                : QStringLiteral("<none>");
}

// Paper and margins may be absent, and then nothing is written for them; the columns and the
// header and footer distances are written in every case.
inline QString page(const model::PageSetup &page)
{
    QString line;
    if (page.paper)
        line += QStringLiteral(" paper=%1x%2").arg(page.paper->width()).arg(page.paper->height());
    if (page.margins)
        line += QStringLiteral(" margins=%1,%2,%3,%4")
                    .arg(page.margins->left())
                    .arg(page.margins->top())
                    .arg(page.margins->right())
                    .arg(page.margins->bottom());
    if (page.landscape)
        line += QStringLiteral(" landscape");
    return line + QStringLiteral(" columns=%1/%2 header=%3 footer=%4")
                      .arg(page.columns)
                      .arg(page.columnSpacing)
                      .arg(page.headerDistance)
                      .arg(page.footerDistance);
}

// Forgets the page the writer gives a document that has none of its own:
// read back, that page is the document's, as written. Paper and margins each:
// a section that gives its paper only takes the document's margins.
inline void clearDefaultPage(model::PageSetup &page)
{
    // As the writer writes the page: in twips from Qt's exact millimetres.
    const QPageLayout layout = documentPageLayout();
    const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    // Compares in whole twips, 20 to the point and 1440 to the inch, so rounding on the way does
    // not count. A width of 210 mm is 11905.5 twips, rounded to 11906, and matches 595.3 points,
    // also 11906.
    const auto same = [](qreal points, qreal millimetres) {
        return qRound(points * 20) == qRound(millimetres * 1440 / 25.4);
    };
    if (page.paper && same(page.paper->width(), paper.width()) &&
        same(page.paper->height(), paper.height()))
        page.paper.reset();
    // All four margins must match for them to be dropped; one that differs keeps the four.
    if (page.margins && same(page.margins->left(), margins.left()) &&
        same(page.margins->right(), margins.right()) && same(page.margins->top(), margins.top()) &&
        same(page.margins->bottom(), margins.bottom()))
        page.margins.reset();
}

// Takes the section by value, since clearing the default page changes it and the caller's must
// stay whole.
inline QString section(model::Section section)
{
    clearDefaultPage(section.page);
    QString line = QStringLiteral("section") + page(section.page);
    if (section.titlePage)
        line += QStringLiteral(" title-page");
    // Indexed by the kind of page, the first kind having no suffix, so a line reads "header",
    // "headerfirst" or "headerleft". It needs an entry for each value below model::PagesCount, or
    // the loop reads past its end.
    static const char *names[] = {"", "first", "left"};
    for (int pages = 0; pages < model::PagesCount; ++pages) {
        if (section.headers[size_t(pages)])
            line += QStringLiteral(" header%1").arg(QLatin1String(names[pages])) +
                    text(section.headers[size_t(pages)]);
        if (section.footers[size_t(pages)])
            line += QStringLiteral(" footer%1").arg(QLatin1String(names[pages])) +
                    text(section.footers[size_t(pages)]);
    }
    // An invalid variant means that nothing was kept, and the word is then left out.
    if (section.kept.isValid())
        line += QStringLiteral(" kept ") + kept(section.kept.value<rtf::KeptRtf>());
    return line;
}

// The parts of a document, but for the page the writer gives a document
// that has none of its own.
inline QStringList parts(const QTextDocument &document)
{
    model::Parts parts = model::parts(document);
    clearDefaultPage(parts.firstSection.page);
    // Tested after the default page is cleared: a document with nothing beside its body adds no
    // lines, and neither does its copy read back with the writer's page in it.
    if (parts == model::Parts())
        return {};
    const model::Properties &p = parts.properties;
    QStringList lines;
    // The strings go into one arg() call, which fills all the places at once. In a chain of calls,
    // a title holding "%2" would have the subject put inside it.
    lines << QStringLiteral("properties: title=%1 subject=%2 author=%3 keywords=%4 comments=%5 "
                            "company=%6 created=%7 modified=%8")
                 .arg(p.title, p.subject, p.author, p.keywords, p.comments, p.company,
                      p.created.toString(Qt::ISODate), p.modified.toString(Qt::ISODate));
    lines << QStringLiteral("document: facing=%1 language=%2")
                 .arg(parts.facingPages)
                 .arg(parts.language);
    // Describes the first section alone; the others appear in the text, where object() meets their
    // section breaks.
    lines << QStringLiteral("first ") + section(parts.firstSection);
    // With nothing kept, value() gives a default Leftovers, so the line below still has its
    // labels.
    const rtf::Leftovers leftovers = parts.kept.value<rtf::Leftovers>();
    lines << QStringLiteral("kept: info ") + kept(leftovers.info) + QStringLiteral(" settings ") +
                 QString::fromLatin1(leftovers.settings);
    return lines;
}

// An object of the model anchored in the text.
inline QString object(const QTextFormat &format)
{
    // Gives an empty string for a format that holds no object. Notes and comments carry their
    // whole text inside the result, so a change within a note shows in the paragraph it is
    // anchored in.
    switch (model::objectKind(format)) {
    case model::ObjectKind::Note: {
        const model::Note note = model::noteOf(format);
        return QStringLiteral("note%1%2 ")
                   .arg(note.kind == model::NoteKind::Endnote ? QStringLiteral(" end") : QString())
                   .arg(note.kept.isValid() ? QStringLiteral(" unnumbered") : QString()) +
               text(note.text);
    }
    case model::ObjectKind::Comment: {
        const model::Comment comment = model::commentOf(format);
        // The number goes in first and the strings together in one call, so a "%" in an author's
        // name is not taken for a place to fill.
        return QStringLiteral("comment %1 by %2 (%3) on %4 ")
                   .arg(comment.id)
                   .arg(comment.author, comment.initials, comment.date.toString(Qt::ISODate)) +
               text(comment.text);
    }
    case model::ObjectKind::CommentRange: {
        // The start and the end of a range are two objects in the text; the id written with each
        // shows which belong together.
        const model::CommentRange range = model::commentRangeOf(format);
        return QStringLiteral("comment %1 %2").arg(range.start ? "start" : "end").arg(range.id);
    }
    case model::ObjectKind::SectionBreak:
        return section(model::sectionOf(format));
    case model::ObjectKind::None:
        break;
    }
    return {};
}

// Describes a run as words in a fixed order, so equal formats give equal strings. Family and size
// are written even when the format leaves them to the document: 12 points set on the run and 12
// points from the default font both read "12pt".
inline QString character(const QTextCharFormat &format, const QTextDocument &document)
{
    QStringList parts;
    // The list of families is preferred and the older single-family property used when there is
    // none. Of a list, the first name alone is compared.
    QStringList families = format.property(QTextFormat::FontFamilies).toStringList();
    if (families.isEmpty() && format.hasProperty(QTextFormat::FontFamily))
        families = QStringList{format.stringProperty(QTextFormat::FontFamily)};
    parts << (families.isEmpty() ? document.defaultFont().family() : families.first());
    const qreal size = format.hasProperty(QTextFormat::FontPointSize)
                           ? format.fontPointSize()
                           : document.defaultFont().pointSizeF();
    parts << QStringLiteral("%1pt").arg(size);
    // Weights from DemiBold up all read "b", so a change from DemiBold to Bold does not show.
    if (format.fontWeight() >= QFont::DemiBold)
        parts << QStringLiteral("b");
    if (format.fontItalic())
        parts << QStringLiteral("i");
    // fontUnderline() is true for the single underline alone; the other styles are written with
    // Qt's number, a dashed one as "u2".
    if (format.fontUnderline())
        parts << QStringLiteral("u");
    else if (format.underlineStyle() != QTextCharFormat::NoUnderline)
        parts << QStringLiteral("u%1").arg(format.underlineStyle());
    // The kind is a property apart from Qt's underline style and is read whatever that style is,
    // so one left on text without an underline shows too.
    if (const QString kind = format.stringProperty(rtf::UnderlineKindProperty); !kind.isEmpty())
        parts << QStringLiteral("kind=") + kind;
    if (format.fontStrikeOut())
        parts << QStringLiteral("s");
    if (isHiddenText(format))
        parts << QStringLiteral("hidden");
    if (format.fontCapitalization() == QFont::AllUppercase)
        parts << QStringLiteral("caps");
    if (format.fontCapitalization() == QFont::SmallCaps)
        parts << QStringLiteral("scaps");
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        parts << QStringLiteral("super");
    if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        parts << QStringLiteral("sub");
    // A colour that was set is written even if it is black, so black text and text with no colour
    // of its own differ.
    if (format.hasProperty(QTextFormat::ForegroundBrush) &&
        format.foreground().style() != Qt::NoBrush)
        parts << QStringLiteral("fg") + color(format.foreground());
    if (format.hasProperty(QTextFormat::BackgroundBrush) &&
        format.background().style() != Qt::NoBrush)
        parts << QStringLiteral("bg") + color(format.background());
    if (format.isAnchor() && !format.anchorHref().isEmpty())
        parts << QStringLiteral("link=") + format.anchorHref();
    // The object's description becomes part of the run's, which keeps two neighbouring notes with
    // different texts from being joined into one run.
    if (model::isObject(format))
        parts << object(format);
    if (const model::Field field = model::fieldOf(format); field != model::Field::None)
        parts << QStringLiteral("field%1").arg(int(field));
    if (format.isImageFormat()) {
        const QTextImageFormat image = format.toImageFormat();
        // RTF holds sizes in twips.
        parts << QStringLiteral("image %1x%2 twips")
                     .arg(documentUnitsToTwips(image.width()))
                     .arg(documentUnitsToTwips(image.height()));
    }
    return parts.join(u' ');
}

// Describes what departs from a plain paragraph: aligned left, single-spaced, without margins or
// tabs. Such a paragraph gives an empty string.
inline QString paragraph(const QTextBlockFormat &format, bool inList)
{
    QStringList parts;
    const Qt::Alignment align = horizontalAlignment(format.alignment());
    if (align == Qt::AlignHCenter)
        parts << QStringLiteral("center");
    else if (align == Qt::AlignRight)
        parts << QStringLiteral("right");
    else if (align == Qt::AlignJustify)
        parts << QStringLiteral("justify");
    if (format.layoutDirection() == Qt::RightToLeft)
        parts << QStringLiteral("rtl");
    // A list draws its own indent.
    if (!inList && format.leftMargin() != 0)
        parts << QStringLiteral("left=%1").arg(format.leftMargin());
    if (!inList && format.textIndent() != 0)
        parts << QStringLiteral("indent=%1").arg(format.textIndent());
    if (format.rightMargin() != 0)
        parts << QStringLiteral("right=%1").arg(format.rightMargin());
    if (format.topMargin() != 0)
        parts << QStringLiteral("before=%1").arg(format.topMargin());
    if (format.bottomMargin() != 0)
        parts << QStringLiteral("after=%1").arg(format.bottomMargin());
    // Type and height are written together, as the height means a percentage or a distance
    // depending on the type. With single height, a height left in the format is ignored.
    if (format.lineHeightType() != QTextBlockFormat::SingleHeight)
        parts << QStringLiteral("line%1=%2").arg(format.lineHeightType()).arg(format.lineHeight());
    for (const QTextOption::Tab &tab : format.tabPositions())
        parts << QStringLiteral("tab%1=%2").arg(tab.type).arg(tab.position);
    // The policy is a set of flags, so the one for a break before is tested by itself; a break
    // after is not described.
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        parts << QStringLiteral("pagebreak");
    return parts.join(u' ');
}

// One side of a cell's border as it is drawn: the cell's own, else the
// table's grid (the editor's own tables), which is a single line in black.
inline QString border(const QTextTableFormat &table, const QTextTableCellFormat &cell,
                      const char *name, QTextFormat::Property width, QTextFormat::Property style,
                      QTextFormat::Property brush)
{
    qreal drawnWidth = 0;
    int drawnStyle = QTextFrameFormat::BorderStyle_Solid;
    QString color = QStringLiteral("#000000");
    // A cell that sets either property decides for itself, even when it says no border: a width of
    // 0 here hides the side although the table has a grid.
    if (cell.hasProperty(style) || cell.hasProperty(width)) {
        drawnWidth = cell.doubleProperty(width);
        drawnStyle = cell.intProperty(style);
        // Without a brush of its own, the cell's border stays black.
        if (cell.brushProperty(brush).style() != Qt::NoBrush)
            color = cell.brushProperty(brush).color().name();
    } else if (table.borderStyle() != QTextFrameFormat::BorderStyle_None) {
        drawnWidth = table.border();
    }
    // A side that is not drawn gives nothing, whether its width is 0 or its style is none, so the
    // two read alike.
    if (drawnWidth <= 0 || drawnStyle == QTextFrameFormat::BorderStyle_None)
        return {};
    return QStringLiteral(" %1=style%2/%3tw/%4")
        .arg(QLatin1String(name))
        .arg(drawnStyle)
        .arg(documentUnitsToTwips(drawnWidth))
        .arg(color);
}

// A cell's borders, side by side, and its shading.
inline QString cellLook(const QTextTable &table, const QTextTableCell &cell)
{
    const QTextTableFormat format = table.format();
    const QTextTableCellFormat look = cell.format().toTableCellFormat();
    // Each side is worked out by itself, in a fixed order, and brings its own leading space, so
    // missing sides leave no gap.
    QString line =
        border(format, look, "top", QTextFormat::TableCellTopBorder,
               QTextFormat::TableCellTopBorderStyle, QTextFormat::TableCellTopBorderBrush) +
        border(format, look, "left", QTextFormat::TableCellLeftBorder,
               QTextFormat::TableCellLeftBorderStyle, QTextFormat::TableCellLeftBorderBrush) +
        border(format, look, "bottom", QTextFormat::TableCellBottomBorder,
               QTextFormat::TableCellBottomBorderStyle, QTextFormat::TableCellBottomBorderBrush) +
        border(format, look, "right", QTextFormat::TableCellRightBorder,
               QTextFormat::TableCellRightBorderStyle, QTextFormat::TableCellRightBorderBrush);
    if (look.background().style() != Qt::NoBrush)
        line += QStringLiteral(" bg=") + look.background().color().name();
    return line;
}

// Where the table stands: its alignment and left margin.
inline QString tablePlace(const QTextTableFormat &format)
{
    QString line;
    // The mask takes off any vertical flags, which would make the comparisons below fail. Left is
    // the default and is not written.
    const Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
    if (align == Qt::AlignHCenter)
        line += QStringLiteral(" center");
    else if (align == Qt::AlignRight)
        line += QStringLiteral(" right");
    if (format.leftMargin() != 0)
        line += QStringLiteral(" left=%1tw").arg(documentUnitsToTwips(format.leftMargin()));
    return line;
}

// Walks one document and gathers its lines. It keeps a reference, so the document must outlive it
// and stay unchanged during the walk. Each object serves for one describe(), since the lines are
// not cleared afterwards.
class Describer {
public:
    explicit Describer(const QTextDocument &document) : m_document(document) {}

    QString describe()
    {
        frame(m_document.rootFrame()->begin(), 0);
        m_lines << parts(m_document);
        return m_lines.join(u'\n');
    }

private:
    // Goes through a frame's children in order; at each step the iterator stands on either a child
    // frame or a block. A table gets lines of its own and goes one level deeper, while any other
    // frame is entered at the same depth and leaves no trace. Tables in the body are at depth 1, a
    // table inside a cell at 2.
    void frame(QTextFrame::iterator it, int depth)
    {
        for (; !it.atEnd(); ++it) {
            if (const auto *table = qobject_cast<QTextTable *>(it.currentFrame()))
                this->table(*table, depth + 1);
            else if (it.currentFrame())
                frame(it.currentFrame()->begin(), depth);
            else
                block(it.currentBlock(), depth);
        }
    }

    void table(const QTextTable &table, int depth)
    {
        const QString indent(depth * 2, u' ');
        m_lines << indent + QStringLiteral("table %1x%2").arg(table.rows()).arg(table.columns()) +
                       tablePlace(table.format());
        for (int r = 0; r < table.rows(); ++r) {
            for (int c = 0; c < table.columns(); ++c) {
                const QTextTableCell cell = table.cellAt(r, c);
                // cellAt() gives the same merged cell for every position it covers, so a cell is
                // described at its top left position only. One at 0,0 that spans two columns comes
                // back for 0,1 with column 0, and is skipped there.
                if (cell.row() != r || cell.column() != c)
                    continue;
                m_lines << indent +
                               QStringLiteral("cell %1,%2 span %3x%4")
                                   .arg(r)
                                   .arg(c)
                                   .arg(cell.rowSpan())
                                   .arg(cell.columnSpan()) +
                               cellLook(table, cell);
                // The cell's content may hold tables again, which brings the walk back to table()
                // one level deeper.
                frame(cell.begin(), depth);
            }
        }
        // Closes the table, so that two tables in a row do not read as one.
        m_lines << indent + QStringLiteral("end table");
    }

    void block(const QTextBlock &block, int depth)
    {
        QString line = QString(depth * 2, u' ') + QStringLiteral("[");
        const QTextList *list = block.textList();
        line += paragraph(block.blockFormat(), list);
        if (list) {
            const QTextListFormat format = list->format();
            // Lists are numbered as they are first met, since their addresses differ from one
            // document to another. Paragraphs of one list share its number even with other text
            // between them.
            if (!m_lists.contains(list))
                m_lists.insert(list, int(m_lists.size()) + 1);
            // A list with no start of its own reads "start1", like one that was given 1. The item
            // number is Qt's place in the list, counted from 0.
            line +=
                QStringLiteral(" list%1 style%2 indent%3 start%4 item%5")
                    .arg(m_lists.value(list))
                    .arg(format.style())
                    .arg(format.indent())
                    .arg(format.hasProperty(ListNumberStart) ? format.intProperty(ListNumberStart)
                                                             : 1)
                    .arg(list->itemNumber(block));
            // Qt's list styles are negative: the bullets are -1 to -3, decimal is -4, and letters
            // and Roman numerals lie below. Prefix and suffix matter for the numbered ones alone.
            if (format.style() <= QTextListFormat::ListDecimal) // numbered
                line +=
                    QStringLiteral(" '%1#%2'").arg(format.numberPrefix(), format.numberSuffix());
            const QString bullet = listBulletCharacter(format);
            if (!bullet.isEmpty())
                line += QStringLiteral(" bullet'%1'").arg(bullet);
        }
        line += u']';
        // The length counts the paragraph's end, so 1 means no text. Such a paragraph has no
        // fragments below, and the format of its mark is the one place where its font shows.
        if (block.length() <= 1)
            line += QStringLiteral(" mark{") + character(block.charFormat(), m_document) + u'}';
        // Runs described alike are one run, however Qt splits them: formats
        // that differ only where nothing shows (a size given or left to the
        // default that equals it) are written alike and read back as one.
        QString previous;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString described = character(fragment.charFormat(), m_document);
            // The null string marks that no run has been opened yet, which works because
            // character() gives at least a family and a size. Two fragments "un" and "deux"
            // described alike come out as one brace followed by "undeux".
            if (previous.isNull() || described != previous)
                line += QStringLiteral(" {") + described + u'}';
            line += fragment.text();
            previous = described;
        }
        m_lines << line;
    }

    const QTextDocument &m_document;
    QStringList m_lines;
    // The number given to each list during this walk, starting from 1.
    QHash<const QTextList *, int> m_lists;
};

inline QString describe(const QTextDocument &document)
{
    // A new Describer for each document, so the lists in a note are numbered from 1 whatever the
    // body holds.
    return Describer(document).describe();
}

} // namespace description
