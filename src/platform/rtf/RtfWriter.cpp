// The document as RTF: head tables, then paragraphs, tables, pictures and
// links in document order.
#include "platform/rtf/RtfWriter.h"

#include "platform/rtf/RtfWriterBody.h"
#include "platform/rtf/RtfWriterFormats.h"
#include "platform/rtf/RtfWriterPicture.h"
#include "platform/rtf/RtfWriterText.h"
#include "platform/text/DocumentConventions.h"
#include "platform/text/PageSettings.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <utility>

namespace rtf {

namespace {

bool isSectionBreak(const QTextCharFormat &format)
{
    return model::objectKind(format) == model::ObjectKind::SectionBreak;
}

QString defaultFamily(const QTextDocument &document)
{
    const QString family = document.defaultFont().family();
    return family.isEmpty() ? QStringLiteral("Calibri") : family;
}

} // namespace

BodyWriter::BodyWriter(const QTextDocument &document)
    : m_document(document), m_parts(model::parts(document)), m_ownFonts(defaultFamily(document)),
      m_fonts(m_ownFonts), m_colors(m_ownColors), m_lists(m_ownLists)
{
    const QList<QTextFormat> formats = document.allFormats();
    for (qsizetype i = 0; i < formats.size(); ++i) {
        if (formats[i].isCharFormat() && isSectionBreak(formats[i].toCharFormat()))
            m_sectionFormats.append(int(i));
    }
    const QFont font = document.defaultFont();
    if (font.pointSizeF() > 0)
        m_defaultHalfPoints = qRound(font.pointSizeF() * 2);
    else if (font.pixelSize() > 0)
        m_defaultHalfPoints = qRound(font.pixelSize() * 1.5);
}

BodyWriter::BodyWriter(const QTextDocument &document, BodyWriter &writer)
    : m_document(document), m_ownFonts(QString()), m_fonts(writer.m_fonts),
      m_colors(writer.m_colors), m_lists(writer.m_lists), m_subDocument(true),
      m_defaultHalfPoints(writer.m_defaultHalfPoints)
{}

// The section breaks of a paragraph. A paragraph that holds one starts a
// section of its source, wherever the user's typing has moved the break.
QList<QTextCharFormat> BodyWriter::sectionBreaks(const QTextBlock &block) const
{
    QList<QTextCharFormat> breaks;
    if (m_sectionFormats.isEmpty() || !block.isValid())
        return breaks;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (m_sectionFormats.contains(fragment.charFormatIndex())) {
            for (int i = 0; i < fragment.length(); ++i)
                breaks.append(fragment.charFormat());
        }
    }
    return breaks;
}

QByteArray BodyWriter::body()
{
    start();
    while (!done())
        writeNext();
    return takeBody();
}

void BodyWriter::start()
{
    m_out.reserve(m_document.characterCount() * 2 + 1024);
    // The information goes in the head, the first section's settings and
    // its headers and footers before the first paragraph.
    if (!m_subDocument) {
        m_info = infoGroup();
        writeSection(m_parts.firstSection, true);
    }
    m_available = textWidth();
    m_next = m_document.rootFrame()->begin();
}

// What writeFrame() does for one item of the top level, a table row by row.
void BodyWriter::writeNext()
{
    if (m_table) {
        writeRow(*m_table, m_row, 1, m_edges);
        if (++m_row == m_table->rows()) {
            m_table = nullptr;
            m_currentFormat = -1;
        }
        return;
    }
    const QTextFrame::iterator it = m_next;
    ++m_next;
    if (const QTextFrame *frame = it.currentFrame()) {
        if (const auto *table = qobject_cast<const QTextTable *>(frame)) {
            if (table->rows() > 0) {
                m_table = table;
                m_row = 0;
                m_edges = columnEdges(*table, m_available);
            } else {
                m_currentFormat = -1;
            }
        } else {
            writeFrame(frame->begin(), 0, false);
        }
    } else {
        writeBlock(it.currentBlock(), 0, Ending::Paragraph);
    }
}

QByteArray BodyWriter::head() const
{
    const QByteArray settings = settingsWords();
    QByteArray out = settings.contains("\\deflang")
                         ? "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
                         : "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036\\uc1\n";
    out += m_fonts.write();
    out += m_colors.write();
    out += m_lists.write();
    out += "{\\*\\generator Ondaline;}\n";
    if (!m_info.isEmpty()) {
        out += m_info;
        out += '\n';
    }
    out += settings;
    out += "\\viewkind4\n";
    return out;
}

void BodyWriter::writeFrame(QTextFrame::iterator it, int depth, bool cell)
{
    while (!it.atEnd()) {
        QTextFrame::iterator next = it;
        ++next;
        if (const QTextFrame *frame = it.currentFrame()) {
            if (const auto *table = qobject_cast<const QTextTable *>(frame))
                writeTable(*table, depth + 1);
            else
                writeFrame(frame->begin(), depth, false);
        } else {
            const QTextBlock block = it.currentBlock();
            writeBlock(block, depth, cell && next.atEnd() ? Ending::Cell : Ending::Paragraph);
        }
        it = next;
    }
}

const QByteArray &BodyWriter::characterWords(int index)
{
    auto it = m_characterWords.find(index);
    if (it == m_characterWords.end()) {
        const QTextCharFormat format = m_document.allFormats().at(index).toCharFormat();
        it = m_characterWords.insert(
            index, rtf::characterWords(format, m_defaultHalfPoints, m_fonts, m_colors));
    }
    return *it;
}

void BodyWriter::writeCharacterFormat(int index)
{
    if (index == m_currentFormat)
        return;
    m_out += "\\plain";
    m_out += characterWords(index);
    m_currentFormat = index;
}

void BodyWriter::writeBlock(const QTextBlock &block, int depth, Ending ending)
{
    // A section's settings, headers and footers follow the break that ends
    // the section before, which the paragraph before wrote unless a table or
    // nothing came first.
    for (const QTextCharFormat &section : sectionBreaks(block)) {
        if (!std::exchange(m_sectionEnded, false))
            m_out += "\\sect";
        writeSection(model::sectionOf(section), false);
    }
    m_out += "\\pard";
    if (depth > 0) {
        m_out += "\\intbl";
        if (depth > 1)
            appendWord(m_out, "\\itap", depth);
    }
    const QTextList *list = block.textList();
    if (list) {
        QTextBlockFormat format = block.blockFormat();
        format.setLeftMargin(0);
        format.setTextIndent(0);
        m_out += paragraphWords(format);
        m_out += m_lists.paragraphWords(*list);
    } else {
        const int index = block.blockFormatIndex();
        auto it = m_paragraphWords.find(index);
        if (it == m_paragraphWords.end())
            it = m_paragraphWords.insert(index, paragraphWords(block.blockFormat()));
        m_out += *it;
    }
    m_currentFormat = -1;
    if (list) {
        const QTextBlock::iterator first = block.begin();
        const int index =
            first.atEnd() ? block.charFormatIndex() : first.fragment().charFormatIndex();
        m_out += m_lists.fallback(*list, characterWords(index));
    }
    writeRuns(block);
    // The paragraph mark carries the format of an empty paragraph.
    writeCharacterFormat(block.charFormatIndex());

    switch (ending) {
    case Ending::Paragraph:
        // Every paragraph ends with \\par, the last one too, as other word
        // processors write it; the last of a section is followed by \\sect.
        m_out += "\\par\n";
        if (depth == 0 && !sectionBreaks(block.next()).isEmpty()) {
            m_out += "\\sect\n";
            m_sectionEnded = true;
        }
        break;
    case Ending::Cell:
        m_out += depth > 1 ? "\\nestcell\n" : "\\cell\n";
        break;
    }
}

void BodyWriter::writeRuns(const QTextBlock &block)
{
    QString href; // the link being written
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        const QString target = format.isAnchor() ? format.anchorHref() : QString();
        if (target != href) {
            if (!href.isEmpty())
                m_out += "}}}";
            href = target;
            if (!href.isEmpty()) {
                QString quoted = href;
                quoted.replace(u'\\', QStringLiteral("\\\\"));
                quoted.replace(u'"', QStringLiteral("%22"));
                m_out += "{\\field{\\*\\fldinst{HYPERLINK \"";
                appendRtfText(m_out, quoted);
                m_out += "\"}}{\\fldrslt{";
            }
            m_currentFormat = -1; // a group holds its own format
        }
        if (isSectionBreak(format))
            continue; // written before the paragraph
        // A note or an annotation is a group of its own.
        if (model::isObject(format)) {
            // In the format of its place, which the next reading gives it.
            const int index = fragment.charFormatIndex();
            const QByteArray words = characterWords(index); // a copy: the cache may grow
            if (m_currentFormat < 0 || words != characterWords(m_currentFormat))
                writeCharacterFormat(index);
            for (qsizetype i = 0; i < fragment.length(); ++i)
                writeObject(format);
            continue;
        }
        // A page number of a header or a footer, in its own format: the
        // page's number as \\chpgn, which every reader knows, the number of
        // pages as a field, which readers replace whole.
        if (const model::Field field = model::fieldOf(format); field != model::Field::None) {
            writeCharacterFormat(fragment.charFormatIndex());
            if (field == model::Field::PageNumber) {
                m_out += "\\chpgn ";
            } else {
                m_out += "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt ";
                appendRtfText(m_out, fragment.text());
                m_out += "}}";
            }
            continue;
        }
        // A raised, lowered or hidden run is a group of its own: some readers
        // lose the rest of the paragraph when \plain has to end it.
        const QTextCharFormat::VerticalAlignment vertical = format.verticalAlignment();
        const bool grouped = vertical == QTextCharFormat::AlignSuperScript ||
                             vertical == QTextCharFormat::AlignSubScript || isHiddenText(format);
        const int outside = m_currentFormat;
        if (grouped) {
            m_out += '{';
            m_currentFormat = -1;
        }
        writeCharacterFormat(fragment.charFormatIndex());
        if (format.isImageFormat()) {
            const QTextImageFormat image = format.toImageFormat();
            for (qsizetype i = 0; i < fragment.length(); ++i)
                m_out += pictureGroup(m_document, image);
        } else {
            appendRtfText(m_out, fragment.text());
        }
        if (grouped) {
            m_out += '}';
            m_currentFormat = outside;
        }
    }
    if (!href.isEmpty()) {
        m_out += "}}}";
        m_currentFormat = -1;
    }
}

namespace {

QByteArray wholeFile(const BodyWriter &writer, const QByteArray &body)
{
    QByteArray out = writer.head();
    out.reserve(out.size() + body.size() + 4);
    out += body;
    out += "}\n";
    return out;
}

} // namespace

QByteArray pageWords(const QPageLayout &page)
{
    // In millimetres, which Qt keeps exact: its points are whole ones.
    const QRectF paper = page.fullRect(QPageLayout::Millimeter);
    const QMarginsF margins = page.margins(QPageLayout::Millimeter);
    const auto twips = [](qreal millimetres) { return qRound(millimetres * 1440 / 25.4); };
    QByteArray out;
    appendWord(out, "\\paperw", twips(paper.width()));
    appendWord(out, "\\paperh", twips(paper.height()));
    appendWord(out, "\\margl", twips(margins.left()));
    appendWord(out, "\\margr", twips(margins.right()));
    appendWord(out, "\\margt", twips(margins.top()));
    appendWord(out, "\\margb", twips(margins.bottom()));
    if (page.orientation() == QPageLayout::Landscape)
        out += "\\landscape";
    return out;
}

QByteArray write(const QTextDocument &document)
{
    BodyWriter writer(document);
    return wholeFile(writer, writer.body());
}

PartWriter::PartWriter(const QTextDocument &document)
    : m_writer(std::make_unique<BodyWriter>(document))
{
    m_writer->start();
}

PartWriter::~PartWriter() = default;

bool PartWriter::writeUntil(QDeadlineTimer deadline)
{
    do {
        if (m_writer->done())
            return true;
        m_writer->writeNext();
    } while (!deadline.hasExpired());
    return m_writer->done();
}

QByteArrayList PartWriter::takeFile()
{
    return {m_writer->head(), m_writer->takeBody(), QByteArrayLiteral("}\n")};
}

} // namespace rtf
