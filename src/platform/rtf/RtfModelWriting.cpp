// The document model written as RTF: the information, the page, the
// sections with their headers and footers, notes and annotations, each rich
// text written by a writer of its own into the document's tables.
#include "platform/rtf/RtfModel.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/rtf/RtfWriterBody.h"
#include "platform/rtf/RtfWriterText.h"
#include "platform/text/PageSettings.h"

#include <QTextDocument>

#include <cctype>

namespace rtf {

namespace {

// Turns the model's parts back into RTF bytes: document words and \info, then section words with
// headers and footers, and the groups of notes and comments. The BodyWriter methods either return
// bytes or append to m_out, and kept RTF goes through writeKept with the writer's own m_fonts and
// m_colors. Header, footer, note and comment texts reuse the RTF they were read from when they
// still carry it; otherwise a nested BodyWriter writes them from the model. The language and date
// functions at the end mirror what the reading side expects, so a change to one direction needs
// the same change in the other.
int twips(qreal points)
{
    // Rounds instead of truncating, so that a length read as twips / 20 returns to the same whole
    // number despite floating point: 1417 twips become 70.85 points and 1417 again.
    return qRound(points * 20);
}

// The destination brings its own backslashes and any \*. The space after it ends the control word,
// so that text starting with a letter or digit is not taken as part of it.
void appendTextGroup(QByteArray &out, const char *destination, const QString &text)
{
    if (text.isEmpty())
        return;
    out += '{';
    out += destination;
    out += ' ';
    appendRtfText(out, text);
    out += '}';
}

// The page's words: the document's (\paperw...) or a section's (\pgwsxn...).
QByteArray pageWords(const model::PageSetup &page, const model::PageSetup *document)
{
    QByteArray out;
    // A null document asks for the document's own words; otherwise the section's variants are
    // written, and paper and margins only where they differ from the document's.
    const bool section = document != nullptr;
    const QSizeF paper = page.paper.value_or(QSizeF());
    const QMarginsF margins = page.margins.value_or(QMarginsF());
    // Reading starts each section from the document's page, so an equal size can be left out. In a
    // 612 x 792 point document, a 792 x 612 section gives \pgwsxn15840\pghsxn12240.
    const bool newPaper = page.paper && (!section || page.paper != document->paper);
    const bool newMargins = page.margins && (!section || page.margins != document->margins);
    if (newPaper) {
        appendWord(out, section ? "\\pgwsxn" : "\\paperw", twips(paper.width()));
        appendWord(out, section ? "\\pghsxn" : "\\paperh", twips(paper.height()));
    }
    if (newMargins) {
        appendWord(out, section ? "\\marglsxn" : "\\margl", twips(margins.left()));
        appendWord(out, section ? "\\margrsxn" : "\\margr", twips(margins.right()));
        appendWord(out, section ? "\\margtsxn" : "\\margt", twips(margins.top()));
        appendWord(out, section ? "\\margbsxn" : "\\margb", twips(margins.bottom()));
    }
    if (page.landscape && (!section || !document->landscape))
        out += section ? "\\lndscpsxn" : "\\landscape";
    return out;
}

// Columns and distances equal to these defaults are not written. Reading leaves those fields at
// their defaults when the words are absent, so they come back the same.
const model::PageSetup DefaultSection;

} // namespace

QByteArray BodyWriter::settingsWords() const
{
    // The first section's page doubles as the document's; writeSection compares later sections
    // with it.
    const model::PageSetup &page = m_parts.firstSection.page;
    // Without a page of its own, the document is written with the page it
    // is printed on: other programs would lay it out on theirs.
    QByteArray out =
        page.paper || page.margins ? pageWords(page, nullptr) : pageWords(documentPageLayout());
    if (m_parts.facingPages)
        out += "\\facingp";
    const Leftovers leftovers = m_parts.kept.value<Leftovers>();
    out += leftovers.settings;
    // Reading keeps \deflang among the settings as well as in the language, so a kept one is not
    // followed by a second.
    if (!leftovers.settings.contains("\\deflang") && !m_parts.language.isEmpty() &&
        m_parts.language != QLatin1String("fr"))
        appendWord(out, "\\deflang", languageNumber(m_parts.language));
    out += '\n';
    return out;
}

QByteArray BodyWriter::infoGroup()
{
    const model::Properties &properties = m_parts.properties;
    QByteArray out;
    appendTextGroup(out, "\\title", properties.title);
    appendTextGroup(out, "\\subject", properties.subject);
    appendTextGroup(out, "\\author", properties.author);
    appendTextGroup(out, "\\company", properties.company);
    appendTextGroup(out, "\\keywords", properties.keywords);
    appendTextGroup(out, "\\doccomm", properties.comments);
    if (properties.created.isValid())
        out += "{\\creatim" + dateWords(properties.created) + '}';
    if (properties.modified.isValid())
        out += "{\\revtim" + dateWords(properties.modified) + '}';
    // These are the \info groups that readInfo did not recognise, so none of the properties above
    // appears twice.
    out += writeKept(m_parts.kept.value<Leftovers>().info, m_fonts, m_colors);
    return out.isEmpty() ? out : "{\\info" + out + '}';
}

// Returns a group's content without its braces. With afterWord set, the text will directly follow
// a control word, and kept RTF then gets a space first so that its opening letters do not join
// that word.
QByteArray BodyWriter::subDocumentBody(const model::SubDocument &text, bool afterWord)
{
    if (!text)
        return {};
    // Read from RTF and unchanged: its own RTF again, fields, shapes and
    // all, which the model does not hold.
    if (const KeptRtf source = sourceOf(*text); !source.isEmpty())
        return (afterWord ? QByteArray(" ") : QByteArray()) + writeKept(source, m_fonts, m_colors);
    BodyWriter writer(*text, *this);
    return writer.body();
}

void BodyWriter::writeSection(const model::Section &section, bool first)
{
    const model::PageSetup &document = m_parts.firstSection.page;
    QByteArray words = "\\sectd";
    // The first section's page was already given by settingsWords, so only later sections write
    // page words here.
    if (!first)
        words += pageWords(section.page, &document);
    const model::PageSetup &page = section.page;
    if (page.columns != DefaultSection.columns)
        appendWord(words, "\\cols", page.columns);
    if (page.columnSpacing != DefaultSection.columnSpacing)
        appendWord(words, "\\colsx", twips(page.columnSpacing));
    if (page.headerDistance != DefaultSection.headerDistance)
        appendWord(words, "\\headery", twips(page.headerDistance));
    if (page.footerDistance != DefaultSection.footerDistance)
        appendWord(words, "\\footery", twips(page.footerDistance));
    if (section.titlePage)
        words += "\\titlepg";
    const KeptRtf kept = section.kept.value<KeptRtf>();
    QByteArray groups = writeKept(kept, m_fonts, m_colors);
    // Indexed by model::Pages, so the order here must match that enum: default, first, left. A
    // \headerr that was read comes back as \header, because headerIndex maps both to the default
    // pages.
    static constexpr const char *headers[] = {"\\header", "\\headerf", "\\headerl"};
    static constexpr const char *footers[] = {"\\footer", "\\footerf", "\\footerl"};
    for (int pages = 0; pages < model::PagesCount; ++pages) {
        for (const bool footer : {false, true}) {
            const model::SubDocument &text =
                footer ? section.footers[size_t(pages)] : section.headers[size_t(pages)];
            // Null means the section has no text of its own for these pages. An empty but existing
            // text still writes its group, since it replaces the header or footer of the section
            // before.
            if (!text)
                continue;
            groups += '{';
            groups += footer ? footers[pages] : headers[pages];
            groups += subDocumentBody(text, true);
            groups += '}';
        }
    }
    // A first section with nothing of its own writes nothing.
    if (first && words == "\\sectd" && groups.isEmpty())
        return;
    m_out += words;
    m_out += '\n';
    if (!groups.isEmpty()) {
        m_out += groups;
        m_out += '\n';
    }
}

void BodyWriter::writeObject(const QTextCharFormat &format)
{
    switch (model::objectKind(format)) {
    case model::ObjectKind::Note: {
        const model::Note note = model::noteOf(format);
        // noteFromKept sets this mark when the note's content holds no \chftn.
        const bool numbered = note.kept.toString() != QLatin1String("unnumbered");
        // A numbered note's number shows in the text as well.
        if (numbered)
            m_out += "{\\super\\chftn}";
        m_out += "{\\footnote";
        KeptRtf source = note.text ? sourceOf(*note.text) : KeptRtf();
        if (!source.isEmpty()) {
            // Its own RTF holds its number and its kind, which readers look
            // for first in the group.
            if (source.rtf.startsWith("\\ftnalt") &&
                (source.rtf.size() == 7 || !std::isalpha(uchar(source.rtf.at(7))))) {
                // Moves the word directly behind \footnote. It is 7 characters long; a letter
                // after it would make it a different, longer word, and the size test keeps at(7)
                // in range. The space that ended it goes too, since one is added below: "\ftnalt
                // Text" becomes "\footnote\ftnalt Text".
                m_out += "\\ftnalt";
                source.rtf.remove(0, 7);
                if (source.rtf.startsWith(' '))
                    source.rtf.remove(0, 1);
            }
            m_out += ' ' + writeKept(source, m_fonts, m_colors);
        } else {
            if (note.kind == model::NoteKind::Endnote)
                m_out += "\\ftnalt";
            // The number is repeated inside the note, after a reset of paragraph and character
            // formatting. Without \chftn here, reading the note back would mark it as unnumbered.
            if (numbered)
                m_out += "\\pard\\plain{\\super\\chftn}";
            m_out += subDocumentBody(note.text, false);
        }
        m_out += '}';
        break;
    }
    case model::ObjectKind::Comment: {
        const model::Comment comment = model::commentOf(format);
        // Initials, author and kept groups stand beside the annotation group, not inside it, which
        // is where commentFromKept looks for them.
        appendTextGroup(m_out, "\\*\\atnid", comment.initials);
        appendTextGroup(m_out, "\\*\\atnauthor", comment.author);
        m_out += writeKept(comment.kept.value<KeptRtf>(), m_fonts, m_colors);
        m_out += "\\chatn{\\*\\annotation";
        if (comment.id >= 0)
            m_out += "{\\*\\atnref " + QByteArray::number(comment.id) + '}';
        // Written as a signed number: the weekday fills the top three bits, so dates from Thursday
        // to Saturday come out negative. Reading converts back through quint32 and accepts either
        // form.
        if (comment.date.isValid())
            m_out += "{\\*\\atndate " + QByteArray::number(qint32(packedDate(comment.date))) + '}';
        // With neither id nor date, the output still ends in the control word and kept text needs
        // a space. After a closing brace, that space would become part of the comment's text.
        m_out += subDocumentBody(comment.text, m_out.endsWith("annotation"));
        m_out += '}';
        break;
    }
    case model::ObjectKind::CommentRange: {
        const model::CommentRange range = model::commentRangeOf(format);
        m_out += range.start ? "{\\*\\atrfstart " : "{\\*\\atrfend ";
        m_out += QByteArray::number(range.id) + '}';
        break;
    }
    // Section breaks write nothing here; writeSection produces their words.
    case model::ObjectKind::SectionBreak:
    case model::ObjectKind::None:
        break;
    }
    m_currentFormat = -1;
}

namespace {

struct Language {
    int primary; // the low ten bits of a Windows language number
    const char *tag;
};

constexpr Language languages[] = {
    {0x01, "ar"}, {0x02, "bg"}, {0x03, "ca"}, {0x04, "zh"}, {0x05, "cs"}, {0x06, "da"},
    {0x07, "de"}, {0x08, "el"}, {0x09, "en"}, {0x0A, "es"}, {0x0B, "fi"}, {0x0C, "fr"},
    {0x0D, "he"}, {0x0E, "hu"}, {0x10, "it"}, {0x11, "ja"}, {0x12, "ko"}, {0x13, "nl"},
    {0x14, "no"}, {0x15, "pl"}, {0x16, "pt"}, {0x18, "ro"}, {0x19, "ru"}, {0x1A, "hr"},
    {0x1B, "sk"}, {0x1D, "sv"}, {0x1F, "tr"}, {0x22, "uk"}, {0x24, "sl"}, {0x25, "et"},
    {0x26, "lv"}, {0x27, "lt"}, {0x2A, "vi"}, {0x2D, "eu"}, {0x56, "gl"},
};

} // namespace

QString languageTag(int language)
{
    // Drops the country bits: 1033 is 0x409, which leaves 0x09, "en". The country is therefore not
    // restored by languageNumber: 0x80C gives "fr", which gives 0x40C.
    const int primary = language & 0x3FF;
    for (const Language &entry : languages) {
        if (entry.primary == primary)
            return QString::fromLatin1(entry.tag);
    }
    return {};
}

int languageNumber(const QString &tag)
{
    for (const Language &entry : languages) {
        if (tag == QLatin1String(entry.tag))
            return entry.primary | 0x400; // the language's main country
    }
    // An unlisted tag gets 1036, which is 0x40C, the same number as "fr".
    return 1036;
}

QByteArray dateWords(const QDateTime &date)
{
    QByteArray out;
    appendWord(out, "\\yr", date.date().year());
    appendWord(out, "\\mo", date.date().month());
    appendWord(out, "\\dy", date.date().day());
    appendWord(out, "\\hr", date.time().hour());
    appendWord(out, "\\min", date.time().minute());
    // Zero seconds can be left out because infoDate starts from 0.
    if (date.time().second() != 0)
        appendWord(out, "\\sec", date.time().second());
    return out;
}

// Minutes, hours, day, month, years since 1900 and weekday, from the lowest
// bits up.
quint32 packedDate(const QDateTime &date)
{
    const QDate day = date.date();
    const QTime time = date.time();
    // The year has nine bits, so 1900 to 2411 fit. Anything else gives 0, which unpackedDate reads
    // as no date.
    if (!date.isValid() || day.year() < 1900 || day.year() > 1900 + 511)
        return 0;
    // Friday 15 March 2024, 14:30 packs 30, 14, 15, 3, 124 and 5 into 2814606238. Qt numbers
    // Sunday 7, which the remainder turns into 0. Seconds have no place and are lost.
    return quint32(time.minute()) | quint32(time.hour()) << 6 | quint32(day.day()) << 11 |
           quint32(day.month()) << 16 | quint32(day.year() - 1900) << 20 |
           quint32(day.dayOfWeek() % 7) << 29;
}

QDateTime unpackedDate(quint32 packed)
{
    // The masks match the field widths in packedDate; the weekday is ignored, since the date
    // already determines it.
    const QDate day(int((packed >> 20) & 0x1FF) + 1900, int((packed >> 16) & 0xF),
                    int((packed >> 11) & 0x1F));
    const QTime time(int((packed >> 6) & 0x1F), int(packed & 0x3F));
    // The fields can hold impossible values, such as month 13 or minute 63; these give an invalid
    // date instead of a shifted one.
    if (packed == 0 || !day.isValid() || !time.isValid())
        return {};
    return QDateTime(day, time);
}

} // namespace rtf
