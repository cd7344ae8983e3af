/*
 * Splits a document into sections at its section breaks and paints the header and footer that
 * belong on a given page. The constructor resolves inheritance once, so painting finds each
 * section's texts complete. For each page, paint asks sectionOfPage for the section, picks a text
 * for the kind of page, and fills in and draws a copy of it. m_sections has one entry more than
 * m_sectionStarts: break i opens section i + 1.
 */
#include "platform/text/HeadersAndFooters.h"

#include "platform/text/ListBullets.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <memory>

namespace {

// The page's numbers in the fields of a header or footer.
void fillFields(QTextDocument &text, int page, int pageCount)
{
    // Blocks, and the fields within each, are replaced from last to first: a number longer than
    // what it replaces shifts only the positions behind it, so those still to be used stay right.
    for (QTextBlock block = text.lastBlock(); block.isValid(); block = block.previous()) {
        // Gathered before the first edit, because inserting text changes the fragments the
        // iterator walks.
        std::vector<std::pair<QTextFragment, model::Field>> fields;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const model::Field field = model::fieldOf(it.fragment().charFormat());
            if (field != model::Field::None)
                fields.emplace_back(it.fragment(), field);
        }
        for (auto it = fields.crbegin(); it != fields.crend(); ++it) {
            QTextCursor cursor(&text);
            cursor.setPosition(it->first.position());
            cursor.setPosition(it->first.position() + it->first.length(), QTextCursor::KeepAnchor);
            // Replaces the selection; passing the fragment's format keeps the field's font and
            // colour on the number.
            cursor.insertText(
                QString::number(it->second == model::Field::PageNumber ? page : pageCount),
                it->first.charFormat());
        }
    }
}

// A later section's texts: its own, else those of the section before.
void inherit(model::Section &section, const model::Section &before)
{
    for (int pages = 0; pages < model::PagesCount; ++pages) {
        // Each kind of page inherits separately. The section before has already inherited, so one
        // step back also reaches texts set several sections earlier.
        if (!section.headers[size_t(pages)])
            section.headers[size_t(pages)] = before.headers[size_t(pages)];
        if (!section.footers[size_t(pages)])
            section.footers[size_t(pages)] = before.footers[size_t(pages)];
    }
}

} // namespace

HeadersAndFooters::HeadersAndFooters(const QTextDocument &document)
{
    const model::Parts parts = model::parts(document);
    // The part before the first break. It keeps m_sections from being empty, which sectionOfPage
    // relies on when it calls front().
    m_sections.push_back(parts.firstSection);
    m_facingPages = parts.facingPages;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (model::objectKind(format) != model::ObjectKind::SectionBreak)
                continue;
            model::Section section = model::sectionOf(format);
            inherit(section, m_sections.back());
            m_sections.push_back(std::move(section));
            m_sectionStarts.push_back(fragment.position());
        }
    }
}

bool HeadersAndFooters::empty() const
{
    // A text for one kind of page is enough, even a left one while facing pages are off.
    for (const model::Section &section : m_sections) {
        for (int pages = 0; pages < model::PagesCount; ++pages) {
            if (section.headers[size_t(pages)] || section.footers[size_t(pages)])
                return false;
        }
    }
    return true;
}

// The last section starting on or before the page wins. With sections starting on pages 1, 4 and
// 7, page 5 gives the second section and first page 4.
std::pair<const model::Section *, int> HeadersAndFooters::sectionOfPage(const PagedDocument &paged,
                                                                        int page) const
{
    const model::Section *section = &m_sections.front();
    int firstPage = 1;
    for (size_t i = 0; i < m_sectionStarts.size(); ++i) {
        const int position = m_sectionStarts[i];
        int start = paged.pageOfPosition(position);
        // A section that begins within a page gives its headers to the
        // pages after it.
        const QTextBlock block = paged.document().findBlock(position);
        const QTextBlock previous = block.previous();
        // This is the position of the previous paragraph's end. For a break on page 3, a previous
        // paragraph ending on page 2 leaves start at 3; one ending on page 3 makes it 4.
        if (previous.isValid() &&
            paged.pageOfPosition(previous.position() + previous.length() - 1) >= start)
            ++start;
        if (start > page)
            break;
        section = &m_sections[i + 1];
        firstPage = start;
    }
    return {section, firstPage};
}

void HeadersAndFooters::paint(QPainter &painter, const PagedDocument &paged, int page,
                              const QRectF &paper, int dpi) const
{
    // Not a structured binding: the lambda below captures the section.
    const auto placed = sectionOfPage(paged, page);
    const model::Section *section = placed.first;
    // The first page is the section's, not the document's, so each section can have its own title
    // page.
    const bool first = section->titlePage && page == placed.second;
    const bool left = m_facingPages && page % 2 == 0;
    const auto text = [&](bool header) -> const QTextDocument * {
        const auto &texts = header ? section->headers : section->footers;
        // No fallback here: a title page without its own text prints none, whereas a left page
        // without one takes the default.
        if (first)
            return texts[size_t(model::Pages::First)].get();
        if (left && texts[size_t(model::Pages::Left)])
            return texts[size_t(model::Pages::Left)].get();
        return texts[size_t(model::Pages::Default)].get();
    };

    for (const bool header : {true, false}) {
        const QTextDocument *source = text(header);
        if (!source)
            continue;
        // A copy, so that the source keeps its fields for the next page's numbers.
        std::unique_ptr<QTextDocument> printed(source->clone());
        fillFields(*printed, page, paged.pageCount());
        // Set before the width and height are used, so that the text is measured for the device it
        // is painted on.
        printed->documentLayout()->setPaintDevice(painter.device());
        QTextFrameFormat frame = printed->rootFrame()->frameFormat();
        frame.setMargin(0);
        printed->rootFrame()->setFrameFormat(frame);
        printed->setTextWidth(paged.pageArea().width());
        // Distances are in points, 72 to the inch: 36 points at 600 dpi give 300 device units.
        const qreal distance =
            (header ? section->page.headerDistance : section->page.footerDistance) * dpi / 72.0;
        // The footer is placed by its bottom edge, so its height must be known, which needs the
        // text width set above. A paper bottom of 7000, a distance of 300 and a height of 200 give
        // 6500.
        const qreal top =
            header ? paper.top() + distance : paper.bottom() - distance - printed->size().height();
        painter.save();
        painter.translate(0, top);
        QAbstractTextDocumentLayout::PaintContext context;
        // Without this, text with no colour of its own would take the application palette's, which
        // may be light.
        context.palette.setColor(QPalette::Text, Qt::black);
        printed->documentLayout()->draw(&painter, context);
        paintListBullets(painter, *printed, QRectF(QPointF(), printed->size()), Qt::black);
        painter.restore();
    }
}
