/*
 * Turns the headers and footers kept as RTF into small text documents and paints the fitting ones
 * on a given page. The constructor builds one section for the document's start and one for each
 * kept section object, in document order, a later section starting with the texts of the one
 * before. Painting finds the section a page falls in, picks its first-page, left or main text, and
 * draws a clone in which placeholder characters have become numbers. Sections can share a text, so
 * the kept copies must stay unchanged.
 */
#include "platform/rtf/RtfPageMargins.h"

#include "platform/rtf/RtfKept.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfTokenizer.h"
#include "platform/rtf/RtfWriterHead.h"
#include "platform/text/ListBullets.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <array>

namespace rtf {

namespace {

// These values index Section::texts, so KindCount has to stay last: it is the size of that array.
enum Kind { Header, HeaderLeft, HeaderFirst, Footer, FooterLeft, FooterFirst, KindCount };

// Stand-ins for the page's number and the number of pages in the texts.
constexpr char16_t PageNumber = 0xE000;
constexpr char16_t PageCount = 0xE001;

// Half an inch, the default distance of headers and footers from the edge.
constexpr int DefaultDistance = 720;

// Gives -1 for a word that names no header or footer. The plain and the right-hand words share one
// kind, so when a section has both, the later one read replaces the earlier.
int kindOf(QByteArrayView word)
{
    static constexpr std::pair<const char *, Kind> kinds[] = {
        {"header", Header}, {"headerr", Header}, {"headerl", HeaderLeft}, {"headerf", HeaderFirst},
        {"footer", Footer}, {"footerr", Footer}, {"footerl", FooterLeft}, {"footerf", FooterFirst},
    };
    for (const auto &[name, kind] : kinds) {
        if (word == name)
            return kind;
    }
    return -1;
}

// The end of the group that starts at start (just past its "}").
qsizetype groupEnd(const QByteArray &rtf, qsizetype start)
{
    // Counts open braces from the one at start: in "{a{b}c}" the depth goes 1, 2, 1, 0 and the
    // result is 7. A group that is not closed ends with the data.
    int depth = 0;
    for (qsizetype i = start; i < rtf.size(); ++i) {
        const char c = rtf.at(i);
        if (c == '\\') {
            ++i; // an escaped brace or backslash
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            return i + 1;
        }
    }
    return rtf.size();
}

// The text with its page-number fields and \chpgn turned into the stand-ins.
QByteArray withPageStandIns(QByteArray rtf)
{
    rtf.replace("\\chpgn", "\\u57344?");
    for (qsizetype at = rtf.indexOf("{\\field"); at >= 0; at = rtf.indexOf("{\\field", at + 1)) {
        const qsizetype end = groupEnd(rtf, at);
        const QByteArray field = rtf.mid(at, end - at);
        const qsizetype instruction = field.indexOf("\\fldinst");
        if (instruction < 0)
            continue;
        // The instruction's first word, past braces and blanks.
        qsizetype i = instruction + 8;
        while (i < field.size() && (field.at(i) == ' ' || field.at(i) == '{'))
            ++i;
        // Eight letters are enough for NUMPAGES, and upper case makes the test ignore case.
        // PAGEREF also begins with PAGE but refers to a bookmark's page, so it is ruled out.
        const QByteArray word = field.mid(i, 8).toUpper();
        const char *standIn = word.startsWith("NUMPAGES")                              ? "\\u57345?"
                              : word.startsWith("PAGE") && !word.startsWith("PAGEREF") ? "\\u57344?"
                                                                                       : nullptr;
        // The whole field goes, its stored result included, so an old page number does not show
        // beside the new one.
        if (standIn)
            rtf.replace(at, end - at, standIn);
    }
    return rtf;
}

// A header or footer group's content as a document of its own.
std::shared_ptr<QTextDocument> marginText(const KeptRtf &kept, QByteArrayView content)
{
    // The content arrives without its own braces and header word, so it is wrapped again to form
    // one complete group.
    KeptRtf group{'{' + withPageStandIns(content.toByteArray()) + '}', kept.fonts, kept.colors};
    FontTable fonts(kept.fonts.value(0, QStringLiteral("Times New Roman")));
    ColorTable colors;
    // Runs before the tables are written below, so that they can include the fonts and colours met
    // in the body.
    const QByteArray body = writeKept(group, fonts, colors);
    QByteArray source = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n";
    source += fonts.write();
    source += colors.write();
    source += body;
    source += '}';
    auto document = std::make_shared<QTextDocument>();
    read(source, *document);
    // Null stands for "no text": empty() and paint() both test for it.
    if (document->isEmpty())
        return nullptr;
    return document;
}

} // namespace

// What one section needs for printing. Distances are in twips, and a null text means that nothing
// is kept for that kind.
struct KeptPageMargins::Section {
    std::array<std::shared_ptr<QTextDocument>, KindCount> texts;
    bool titlePage = false;
    int headerY = DefaultDistance;
    int footerY = DefaultDistance;

    // Reads the section's words and groups; texts it does not give stay
    // those of the section before.
    void read(const KeptRtf &kept)
    {
        const QByteArray &rtf = kept.rtf;
        Tokenizer tokens(rtf);
        for (Token token = tokens.next(); token.kind != Token::End; token = tokens.next()) {
            if (token.kind == Token::ControlWord) {
                // \titlepg alone or with a nonzero number turns the first-page texts on; \titlepg0
                // turns them off.
                if (token.word == "titlepg")
                    titlePage = !token.hasParameter || token.parameter != 0;
                else if (token.word == "headery" && token.hasParameter)
                    headerY = token.parameter;
                else if (token.word == "footery" && token.hasParameter)
                    footerY = token.parameter;
                continue;
            }
            if (token.kind != Token::GroupStart)
                continue;
            // The tokenizer has just passed the "{", so one byte back is where groupEnd must begin
            // counting.
            const qsizetype start = tokens.position() - 1;
            const qsizetype end = groupEnd(rtf, start);
            const Token first = tokens.next();
            const int kind = first.kind == Token::ControlWord ? kindOf(first.word) : -1;
            if (kind >= 0) {
                // The content lies between the header word and the closing brace. For an unclosed
                // "{\header" both end and content are 8, giving a length of -1, which qMax raises
                // to 0.
                const qsizetype content = tokens.position();
                // An empty group stores null here, which removes the text taken over from the
                // section before.
                texts[kind] = marginText(kept, QByteArrayView(rtf).sliced(
                                                   content, qMax<qsizetype>(0, end - 1 - content)));
            }
            // Past the group, whatever it was.
            while (tokens.position() < end && tokens.next().kind != Token::End) {
            }
        }
    }
};

KeptPageMargins::KeptPageMargins(const QTextDocument &document)
{
    const KeptDocument parts = keptParts(document);
    auto first = std::make_unique<Section>();
    // The section words and the header groups are kept apart, so the first section is read in two
    // passes that add to each other.
    first->read(KeptRtf{parts.sectionWords, {}, {}});
    first->read(parts.headers);
    m_sections.push_back(std::move(first));
    m_facingPages = parts.settings.contains("\\facingp");

    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!isKeptObject(format) || keptObjectKind(format) != KeptObjectKind::Section)
                continue;
            auto section = std::make_unique<Section>();
            // Just the texts carry over. The title-page flag and the distances begin at their
            // defaults again, unless this section's own words set them.
            section->texts = m_sections.back()->texts;
            section->read(keptObjectRtf(format));
            m_sections.push_back(std::move(section));
            // Start i belongs to section i + 1, as the first section has no break; sectionOfPage
            // relies on this. Walking the blocks in order keeps the positions ascending.
            m_sectionStarts.push_back(fragment.position());
        }
    }
}

KeptPageMargins::~KeptPageMargins() = default;

bool KeptPageMargins::empty() const
{
    for (const auto &section : m_sections) {
        for (const auto &text : section->texts) {
            if (text)
                return false;
        }
    }
    return true;
}

std::pair<const KeptPageMargins::Section *, int>
KeptPageMargins::sectionOfPage(const PagedDocument &paged, int page) const
{
    // The constructor adds a first section in every case, so front() is valid even for a document
    // without headers.
    const Section *section = m_sections.front().get();
    int firstPage = 1;
    for (size_t i = 0; i < m_sectionStarts.size(); ++i) {
        const int position = m_sectionStarts[i];
        int start = paged.pageOfPosition(position);
        // A section that begins within a page gives its headers to the
        // pages after it.
        const QTextBlock block = paged.document().findBlock(position);
        // The last position of the previous block tells whether older text shares the page. If the
        // break is on page 3 and that block also ends there, the section starts on page 4; if the
        // block ends on page 2, it starts on page 3.
        const QTextBlock previous = block.previous();
        if (previous.isValid() &&
            paged.pageOfPosition(previous.position() + previous.length() - 1) >= start)
            ++start;
        // Later breaks lie further on in the document, so the search can stop. When two sections
        // get the same start page, the later one wins.
        if (start > page)
            break;
        section = m_sections[i + 1].get();
        firstPage = start;
    }
    return {section, firstPage};
}

void KeptPageMargins::paint(QPainter &painter, const PagedDocument &paged, int page,
                            const QRectF &paper, int dpi) const
{
    // Not a structured binding: the lambda below captures the section.
    const auto placed = sectionOfPage(paged, page);
    const Section *section = placed.first;
    const bool first = section->titlePage && page == placed.second;
    const bool left = m_facingPages && page % 2 == 0;
    // A missing first-page text leaves the space blank, while a missing left text falls back to
    // the main one.
    auto text = [&](Kind main, Kind leftKind, Kind firstKind) -> const QTextDocument * {
        if (first)
            return section->texts[firstKind].get();
        if (left && section->texts[leftKind])
            return section->texts[leftKind].get();
        return section->texts[main].get();
    };

    for (const bool header : {true, false}) {
        const QTextDocument *source =
            header ? text(Header, HeaderLeft, HeaderFirst) : text(Footer, FooterLeft, FooterFirst);
        if (!source)
            continue;
        std::unique_ptr<QTextDocument> printed(source->clone());
        for (const auto &[standIn, value] :
             {std::pair{PageNumber, page}, std::pair{PageCount, paged.pageCount()}}) {
            QTextCursor found(printed.get());
            while (!(found = printed->find(QString(QChar(standIn)), found)).isNull())
                found.insertText(QString::number(value));
        }
        // The device, margin and width all affect the layout, so they are set before the height is
        // measured for the footer.
        printed->documentLayout()->setPaintDevice(painter.device());
        QTextFrameFormat frame = printed->rootFrame()->frameFormat();
        frame.setMargin(0);
        printed->rootFrame()->setFrameFormat(frame);
        printed->setTextWidth(paged.pageArea().width());
        // A twip is 1/1440 inch: the default 720 at 600 dpi gives 300 device pixels.
        const qreal distance = (header ? section->headerY : section->footerY) * dpi / 1440.0;
        // A header hangs down from its distance, while a footer's bottom edge rests at its
        // distance, so a taller footer grows upwards.
        const qreal top =
            header ? paper.top() + distance : paper.bottom() - distance - printed->size().height();
        painter.save();
        painter.translate(0, top);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, Qt::black);
        printed->documentLayout()->draw(&painter, context);
        paintListBullets(painter, *printed, QRectF(QPointF(), printed->size()), Qt::black);
        painter.restore();
    }
}

} // namespace rtf
