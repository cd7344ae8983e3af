/*
 * Turns a text document into one HTML page, built as a string and encoded only at the end. A first
 * pass over the runs finds the usual font, which goes into the body rule and to the run writer. A
 * second walks the frame tree: writeContent hands tables, frames, list items and paragraphs to
 * their own methods, and tables and frames call it again for what they hold. These methods append
 * to one shared string, so the order of calls is the order of the markup. Each writeContent call
 * has its own stack of open lists, so a list inside a cell cannot close one outside it.
 */
#include "platform/html/HtmlWriter.h"

#include "platform/documentfile/DocumentInfo.h"
#include "platform/html/HtmlText.h"
#include "platform/text/DocumentConventions.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <vector>

namespace html {

namespace {

// The family and size that most of the text has: the page's own, so that
// only the runs that differ carry a font.
PageFont usualFont(const QTextDocument &document)
{
    // Family and size are counted apart, in characters. With 60 characters in family A at 10 pt,
    // 50 in B at 12 pt and 40 in C at 12 pt, the result is A at 12 pt, a pair that no run has.
    QHash<QString, qsizetype> families;
    QHash<qreal, qsizetype> sizes;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const qsizetype length = it.fragment().length();
            families[fontFamily(format)] += length;
            sizes[format.fontPointSize()] += length;
        }
    }
    // The document's default font stands where no run names a family or a size, as in an empty
    // document. Its point size is -1 when the font is set in pixels, and write then leaves the
    // size out.
    PageFont font{document.defaultFont().family(), document.defaultFont().pointSizeF()};
    qsizetype most = 0;
    for (auto it = families.cbegin(); it != families.cend(); ++it) {
        // An empty family never wins, however much text has it. On equal counts the entry met
        // first stays.
        if (!it.key().isEmpty() && it.value() > most) {
            most = it.value();
            font.family = it.key();
        }
    }
    // The count starts again, or a size would have to beat the characters of the winning family.
    most = 0;
    for (auto it = sizes.cbegin(); it != sizes.cend(); ++it) {
        if (it.key() > 0 && it.value() > most) {
            most = it.value();
            font.pointSize = it.key();
        }
    }
    return font;
}

QString px(qreal value)
{
    // QString::number takes no notice of the locale, so the decimal sign is the point that CSS
    // needs. Six significant digits turn 13.33333333 into 13.3333px and 12.0 into 12px.
    return QString::number(value, 'g', 6) + QLatin1String("px");
}

// The paragraph's own layout as CSS declarations; rightToLeft for a
// paragraph written from right to left.
QString blockStyle(const QTextBlockFormat &format, qreal indentWidth, bool rightToLeft)
{
    QStringList style;
    const Qt::Alignment alignment = format.alignment();
    // Left and right are mirrored in a right-to-left paragraph unless they
    // are absolute; the page says only where the side is not the start.
    const bool absolute = alignment & Qt::AlignAbsolute;
    switch (horizontalAlignment(alignment)) {
    case Qt::AlignHCenter:
        style += QStringLiteral("text-align: center");
        break;
    case Qt::AlignJustify:
        style += QStringLiteral("text-align: justify");
        break;
    case Qt::AlignRight:
    case Qt::AlignLeft: {
        // The side on the page, once mirroring is settled. A right-to-left paragraph with
        // AlignLeft gives false == false, so right is true; that is its start side and nothing is
        // written. With AlignAbsolute added it gives false == true, so the text goes left, away
        // from the start, and text-align: left is written.
        const bool right =
            (horizontalAlignment(alignment) == Qt::AlignRight) == (absolute || !rightToLeft);
        if (right != rightToLeft)
            style +=
                right ? QStringLiteral("text-align: right") : QStringLiteral("text-align: left");
        break;
    }
    default:
        break;
    }
    // Indent steps are added to the margin: a left margin of 10 and an indent of 2, with steps of
    // 40, make 90px.
    const qreal left = format.leftMargin() + format.indent() * indentWidth;
    const std::pair<const char *, qreal> margins[] = {
        {"margin-top", format.topMargin()},
        {"margin-bottom", format.bottomMargin()},
        {"margin-left", left},
        {"margin-right", format.rightMargin()},
        {"text-indent", format.textIndent()},
    };
    // Zeros can be left out because the page's style sheet sets the margins of paragraphs and
    // headings to 0. Negative values pass, such as the text-indent of a hanging first line.
    for (const auto &[name, value] : margins) {
        if (value != 0)
            style += QLatin1String(name) + QLatin1String(": ") + px(value);
    }
    // Only a height in per cent of the line is written; 100 is the ordinary height, and 150 gives
    // line-height: 150%.
    if (format.lineHeightType() == QTextBlockFormat::ProportionalHeight &&
        format.lineHeight() != 100)
        style += QStringLiteral("line-height: %1%").arg(format.lineHeight());
    if (format.background().style() != Qt::NoBrush)
        style += QStringLiteral("background-color: ") + cssColor(format.background().color());
    return style.join(QLatin1String("; "));
}

QString styleAttribute(const QString &style)
{
    // The value stands between double quotes, so it is escaped here, once for the callers, which
    // pass plain CSS.
    return style.isEmpty() ? QString() : QStringLiteral(" style=\"%1\"").arg(escaped(style));
}

// <ol> or <ul> with the list's kind and its first number here.
QString listOpening(const QTextList &list, const QTextBlock &block)
{
    const QTextListFormat format = list.format();
    // A bullet of the document's own comes before the format's style, which is then not looked at.
    const QString bullet = listBulletCharacter(format);
    if (!bullet.isEmpty()) {
        // The document's own bullet, as a CSS string, a space after it.
        QString css = bullet;
        // Backslashes are doubled first. The other way round, the backslash put before a quote
        // would be doubled as well, and the quote would end the CSS string early.
        css.replace(u'\\', QLatin1String("\\\\")).replace(u'\'', QLatin1String("\\'"));
        return QStringLiteral("<ul style=\"list-style-type: '%1 '\">").arg(escaped(css));
    }
    QString type;
    switch (format.style()) {
    case QTextListFormat::ListDisc:
    case QTextListFormat::ListStyleUndefined:
        return QStringLiteral("<ul>");
    case QTextListFormat::ListCircle:
        return QStringLiteral("<ul style=\"list-style-type: circle\">");
    case QTextListFormat::ListSquare:
        return QStringLiteral("<ul style=\"list-style-type: square\">");
    case QTextListFormat::ListLowerAlpha:
        type = QStringLiteral("a");
        break;
    case QTextListFormat::ListUpperAlpha:
        type = QStringLiteral("A");
        break;
    case QTextListFormat::ListLowerRoman:
        type = QStringLiteral("i");
        break;
    case QTextListFormat::ListUpperRoman:
        type = QStringLiteral("I");
        break;
    // Decimal numbers come here: type stays empty and a plain <ol> counts 1, 2, 3 by itself.
    default:
        break;
    }
    QString out = QStringLiteral("<ol");
    if (!type.isEmpty())
        out += QStringLiteral(" type=\"%1\"").arg(type);
    // A list taken up again after another one goes on counting.
    const int start =
        (format.hasProperty(ListNumberStart) ? format.intProperty(ListNumberStart) : 1) +
        list.itemNumber(block);
    // itemNumber counts from 0. A list that begins at 1 and is taken up again at its third item
    // gives 1 + 2, so start="3"; at its first item it gives 1, which HTML assumes anyway.
    if (start != 1)
        out += QStringLiteral(" start=\"%1\"").arg(start);
    return out + u'>';
}

// A style not named here, decimal among them, counts as ordered; an undefined one does not, as in
// listOpening.
bool isOrdered(const QTextList &list)
{
    switch (list.format().style()) {
    case QTextListFormat::ListDisc:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListSquare:
    case QTextListFormat::ListStyleUndefined:
        return false;
    default:
        return true;
    }
}

// Writes the content of the document's frames and table cells.
class PageWriter {
public:
    // The document and the output string are held by reference and must outlive the writer. Text
    // is added after whatever the string already holds.
    PageWriter(const QTextDocument &document, const PageFont &font, QString &out)
        : m_document(document), m_out(out), m_runs(document, font)
    {}

    // The frames and paragraphs from begin to end, lists closed at the end.
    void writeContent(QTextFrame::iterator begin, QTextFrame::iterator end)
    {
        std::vector<OpenList> lists;
        for (QTextFrame::iterator it = begin; it != end; ++it) {
            if (QTextFrame *frame = it.currentFrame()) {
                // A table or frame ends the open lists. A list that goes on after it is opened
                // afresh, and listOpening gives it the number it had reached.
                closeLists(lists, 0);
                if (auto *table = qobject_cast<QTextTable *>(frame))
                    writeTable(*table);
                else
                    writeFrame(*frame);
                continue;
            }
            const QTextBlock block = it.currentBlock();
            if (QTextList *list = block.textList()) {
                writeListItem(lists, *list, block);
            } else {
                closeLists(lists, 0);
                writeParagraph(block);
            }
        }
        closeLists(lists, 0);
    }

private:
    // A list whose tag is open. The vector runs from the outermost to the innermost, and the
    // current item of each entry still has its <li> open, which is why closing a list writes </li>
    // first.
    struct OpenList {
        // Lists are told apart by address, so the document must not change while it is being
        // written.
        const QTextList *list;
        int level;
    };

    void writeBlockContent(const QTextBlock &block)
    {
        // A paragraph that shows nothing but blanks keeps its line.
        const qsizetype before = m_out.size();
        if (!isBlank(block))
            m_runs.writeBlock(m_out, block);
        // The length is compared, rather than isBlank asked again, so that a block for which the
        // run writer adds nothing gets its line too.
        if (m_out.size() == before)
            m_out += QLatin1String("<br>");
    }

    // A picture also sits on a U+FFFC, so the image format is tested before the characters. Any
    // other U+FFFC counts as blank, and so does a block with no fragments.
    static bool isBlank(const QTextBlock &block)
    {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat())
                return false;
            for (const QChar c : fragment.text()) {
                if (!c.isSpace() && c != QChar::ObjectReplacementCharacter)
                    return false;
            }
        }
        return true;
    }

    void writeParagraph(const QTextBlock &block)
    {
        const QTextBlockFormat format = block.blockFormat();
        // HTML has headings 1 to 6 only; level 0, the ordinary paragraph, and levels above 6
        // become <p>.
        const int heading = format.headingLevel();
        const QString tag =
            heading >= 1 && heading <= 6 ? QStringLiteral("h%1").arg(heading) : QStringLiteral("p");
        m_out +=
            u'<' + tag + direction(block) +
            styleAttribute(blockStyle(format, m_document.indentWidth(), isRightToLeft(block))) +
            u'>';
        writeBlockContent(block);
        m_out += QStringLiteral("</%1>\n").arg(tag);
    }

    // An item of a list: deeper lists open inside the item above them, a
    // list of the same level that is another list closes the first.
    void writeListItem(std::vector<OpenList> &lists, const QTextList &list, const QTextBlock &block)
    {
        const int level = list.format().indent();
        // For items of list A at level 1, B at level 2, then A again: B opens inside A's item,
        // since 1 is not above 2. At the second A, B is closed because 2 > 1, and A is found on
        // top and goes on.
        while (!lists.empty() && (lists.back().level > level ||
                                  (lists.back().level == level && lists.back().list != &list)))
            closeLists(lists, lists.size() - 1);
        if (!lists.empty() && lists.back().list == &list) {
            // The item before was left open in case a deeper list had to go inside it; only now is
            // it known to be over.
            m_out += QLatin1String("</li>\n");
        } else {
            m_out += listOpening(list, block) + u'\n';
            lists.push_back({&list, level});
        }
        QTextBlockFormat format = block.blockFormat();
        // This changes a copy of the format, not the block. Left in, the indent would be added to
        // the one the browser gives the list.
        format.setIndent(0); // the list's indent is the list's
        m_out +=
            QLatin1String("<li") + direction(block) +
            styleAttribute(blockStyle(format, m_document.indentWidth(), isRightToLeft(block))) +
            u'>';
        writeBlockContent(block);
    }

    // keep is the number of outer lists to leave open: 0 closes them all, size() - 1 just the
    // innermost. Closing from the back keeps the tags nested.
    void closeLists(std::vector<OpenList> &lists, std::size_t keep)
    {
        while (lists.size() > keep) {
            m_out += isOrdered(*lists.back().list) ? QLatin1String("</li>\n</ol>")
                                                   : QLatin1String("</li>\n</ul>");
            lists.pop_back();
            m_out += u'\n';
        }
    }

    static bool isRightToLeft(const QTextBlock &block)
    {
        // Where the format sets no direction, textDirection() finds it from the paragraph's text.
        return block.textDirection() == Qt::RightToLeft;
    }

    static QString direction(const QTextBlock &block)
    {
        return isRightToLeft(block) ? QStringLiteral(" dir=\"rtl\"") : QString();
    }

    void writeFrame(QTextFrame &frame)
    {
        // Only the frame's content is carried over; its format gives the <div> no style.
        m_out += QLatin1String("<div>\n");
        writeContent(frame.begin(), frame.end());
        m_out += QLatin1String("</div>\n");
    }

    void writeTable(QTextTable &table)
    {
        const QTextTableFormat format = table.format();
        QStringList style{QStringLiteral("border-collapse: collapse")};
        // A table of variable width gets no width here, and the browser fits it to its content.
        if (format.width().type() == QTextLength::PercentageLength)
            style += QStringLiteral("width: %1%").arg(format.width().rawValue());
        else if (format.width().type() == QTextLength::FixedLength)
            style += QStringLiteral("width: ") + px(format.width().rawValue());
        if (horizontalAlignment(format.alignment()) == Qt::AlignHCenter)
            style += QStringLiteral("margin-left: auto; margin-right: auto");
        m_out += QLatin1String("<table") + styleAttribute(style.join(QLatin1String("; "))) +
                 QLatin1String(">\n");

        // HTML has these on the cell, not the table, so they are worked out once and given to each
        // cell. As borders are collapsed, two neighbours share one line.
        QStringList cellStyle;
        if (format.border() > 0) {
            const QColor color = format.borderBrush().style() != Qt::NoBrush
                                     ? format.borderBrush().color()
                                     : QColor(Qt::black);
            cellStyle +=
                QStringLiteral("border: %1 solid %2").arg(px(format.border()), cssColor(color));
        }
        if (format.cellPadding() > 0)
            cellStyle += QStringLiteral("padding: ") + px(format.cellPadding());

        for (int row = 0; row < table.rows(); ++row) {
            m_out += QLatin1String("<tr>\n");
            for (int column = 0; column < table.columns(); ++column) {
                // cellAt gives the same cell for every place it covers. One that spans columns 0
                // and 1 is returned at column 1 with column() 0 and passed over there, its
                // colspan="2" filling the place.
                const QTextTableCell cell = table.cellAt(row, column);
                // A merged cell is written once, where it starts.
                if (!cell.isValid() || cell.row() != row || cell.column() != column)
                    continue;
                m_out += QLatin1String("<td");
                if (cell.rowSpan() > 1)
                    m_out += QStringLiteral(" rowspan=\"%1\"").arg(cell.rowSpan());
                if (cell.columnSpan() > 1)
                    m_out += QStringLiteral(" colspan=\"%1\"").arg(cell.columnSpan());
                // A copy for each cell, so that one cell's background does not pass to the next.
                QStringList own = cellStyle;
                const QTextCharFormat cellFormat = cell.format();
                if (cellFormat.background().style() != Qt::NoBrush)
                    own += QStringLiteral("background-color: ") +
                           cssColor(cellFormat.background().color());
                m_out += styleAttribute(own.join(QLatin1String("; "))) + QLatin1String(">\n");
                writeContent(cell.begin(), cell.end());
                m_out += QLatin1String("</td>\n");
            }
            m_out += QLatin1String("</tr>\n");
        }
        m_out += QLatin1String("</table>\n");
    }

    const QTextDocument &m_document;
    QString &m_out;
    RunWriter m_runs;
};

} // namespace

QByteArray write(const QTextDocument &document, const QString &fallbackTitle)
{
    QString title = documentTitle(document);
    if (title.isEmpty())
        title = fallbackTitle;

    QString body;
    const PageFont font = usualFont(document);
    // The writer fills body through a reference; it is complete once writeContent returns.
    PageWriter writer(document, font, body);
    writer.writeContent(document.rootFrame()->begin(), document.rootFrame()->end());

    // Both values go into one arg call, which replaces the places in a single pass. With two calls
    // in a row, a %2 inside the first value would be taken for the title's place.
    QString page = QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n"
                                  "<meta charset=\"utf-8\">\n"
                                  "<meta name=\"generator\" content=\"Ondaline\">\n"
                                  "<title>%2</title>\n<style>\n")
                       .arg(escaped(documentLanguage(document)), escaped(title));
    QStringList bodyStyle;
    if (!font.family.isEmpty())
        bodyStyle += QStringLiteral("font-family: ") + cssString(font.family);
    // A size of 0 or less means that none is known, and the browser's own then applies.
    if (font.pointSize > 0)
        bodyStyle += QStringLiteral("font-size: %1pt").arg(font.pointSize);
    page += QStringLiteral("body { %1 }\n").arg(bodyStyle.join(QLatin1String("; ")));
    // Paragraphs are as the document spaces them, with no margins of their own.
    page += QLatin1String("p, h1, h2, h3, h4, h5, h6 { margin: 0 }\n"
                          "td { vertical-align: top }\n"
                          "</style>\n</head>\n<body>\n");
    page += body;
    page += QLatin1String("</body>\n</html>\n");
    // The encoding has to be the one named in the page's meta charset.
    return page.toUtf8();
}

} // namespace html
