// What the reader kept, made into the document model: headers, footers,
// notes and annotations become rich texts of their own, read by the reader
// itself; the page, the information and the annotations' authors and dates
// become the model's fields. What the model does not hold stays kept, for
// writing back.
#include "platform/rtf/RtfModel.h"

#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfTokenizer.h"
#include "platform/rtf/RtfWriterHead.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cctype>
#include <vector>

namespace rtf {

namespace {

constexpr qreal TwipsPerPoint = 20;

qreal points(int twips)
{
    return twips / TwipsPerPoint;
}

// A control word or a group at the top level of some kept RTF.
struct Item {
    bool group = false;
    QByteArrayView word; // the word, or the group's first word (after \*)
    bool hasParameter = false;
    int parameter = 0;
    qsizetype start = 0;   // the item's first byte
    qsizetype content = 0; // a group's content, past its first word
    qsizetype end = 0;     // past the item
    bool starred = false;  // a group that opens with \* and a word: a destination others may skip
};

// The top-level items of rtf: its words and groups; text between them is
// left out.
std::vector<Item> itemsOf(QByteArrayView rtf)
{
    std::vector<Item> items;
    Tokenizer tokens(rtf);
    for (;;) {
        const qsizetype start = tokens.position();
        const Token token = tokens.next();
        if (token.kind == Token::End)
            return items;
        if (token.kind == Token::ControlWord) {
            items.push_back(Item{false, token.word, token.hasParameter, token.parameter, start,
                                 tokens.position(), tokens.position(), false});
            continue;
        }
        if (token.kind != Token::GroupStart)
            continue;
        Item item{true, {}, false, 0, start, 0, 0, false};
        Token first = tokens.next();
        const bool star = first.kind == Token::ControlSymbol && first.symbol == '*';
        if (star)
            first = tokens.next();
        if (first.kind == Token::ControlWord) {
            item.starred = star;
            item.word = first.word;
            item.hasParameter = first.hasParameter;
            item.parameter = first.parameter;
        }
        item.content = tokens.position();
        int depth = first.kind == Token::GroupStart ? 2 : first.kind == Token::GroupEnd ? 0 : 1;
        while (depth > 0) {
            const Token token = tokens.next();
            if (token.kind == Token::End)
                break;
            if (token.kind == Token::GroupStart)
                ++depth;
            else if (token.kind == Token::GroupEnd)
                --depth;
        }
        item.end = tokens.position();
        if (first.kind == Token::GroupEnd || first.kind == Token::End)
            item.content = item.end;
        items.push_back(item);
    }
}

// A group's content, its closing brace left out.
QByteArrayView contentOf(QByteArrayView rtf, const Item &item)
{
    qsizetype end = item.end;
    if (end > item.content && rtf.at(end - 1) == '}')
        --end;
    return rtf.sliced(item.content, qMax<qsizetype>(0, end - item.content));
}

// The text of a group of kept RTF, which holds its text as the writer
// writes it: the reader decodes it.
QString groupText(QByteArrayView content)
{
    QTextDocument text;
    read("{\\rtf1\\ansi\\ansicpg1252\\uc1{" + content.toByteArray() + "}}", text);
    // A property is one line: paragraphs in it are run together.
    return text.toPlainText().replace(u'\n', u' ').trimmed();
}

// The end of the group that starts at start (just past its "}").
qsizetype groupEnd(const QByteArray &rtf, qsizetype start)
{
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

// Stand-ins for the page's number and the number of pages while a text is
// read; they become fields once it is.
constexpr char16_t PageNumberStandIn = 0xE000;
constexpr char16_t PageCountStandIn = 0xE001;

// The first word of a field's instruction, upper case, past the braces,
// blanks and control words that may come before it.
QByteArray instructionWord(QByteArrayView rtf)
{
    qsizetype i = 0;
    while (i < rtf.size()) {
        const char c = rtf.at(i);
        if (c == ' ' || c == '{' || c == '\r' || c == '\n') {
            ++i;
        } else if (c == '\\' && i + 1 < rtf.size() && std::isalpha(uchar(rtf.at(i + 1)))) {
            ++i;
            while (i < rtf.size() && std::isalpha(uchar(rtf.at(i))))
                ++i;
            while (i < rtf.size() && (rtf.at(i) == '-' || std::isdigit(uchar(rtf.at(i)))))
                ++i;
            if (i < rtf.size() && rtf.at(i) == ' ')
                ++i;
        } else if (c == '\\' && i + 1 < rtf.size() && rtf.at(i + 1) == '*') {
            i += 2;
        } else {
            break;
        }
    }
    qsizetype end = i;
    while (end < rtf.size() && std::isalpha(uchar(rtf.at(end))))
        ++end;
    return rtf.sliced(i, end - i).toByteArray().toUpper();
}

QByteArray withPageStandIns(QByteArray rtf)
{
    rtf.replace("\\chpgn", "\\u57344?");
    for (qsizetype at = rtf.indexOf("{\\field"); at >= 0; at = rtf.indexOf("{\\field", at + 1)) {
        const qsizetype end = groupEnd(rtf, at);
        const QByteArray field = rtf.mid(at, end - at);
        const qsizetype instruction = field.indexOf("\\fldinst");
        if (instruction < 0)
            continue;
        const QByteArray word = instructionWord(field.mid(instruction + 8));
        const char *standIn = word == "NUMPAGES" ? "\\u57345?"
                              : word == "PAGE"   ? "\\u57344?"
                                                 : nullptr;
        if (standIn)
            rtf.replace(at, end - at, standIn);
    }
    return rtf;
}

void standInsToFields(QTextDocument &document)
{
    const QString text = document.toRawText();
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const char16_t c = text.at(i).unicode();
        if (c != PageNumberStandIn && c != PageCountStandIn)
            continue;
        QTextCursor cursor(&document);
        cursor.setPosition(int(i));
        cursor.setPosition(int(i) + 1, QTextCursor::KeepAnchor);
        QTextCharFormat format = cursor.charFormat();
        format.setProperty(
            model::FieldProperty,
            int(c == PageNumberStandIn ? model::Field::PageNumber : model::Field::PageCount));
        cursor.insertText(QStringLiteral("1"), format);
    }
}

// How deep texts of texts are read: a note in a header or in another note,
// which word processors do not make, keeps its place but not its text (its
// RTF, written back with the header's, keeps it).
thread_local int subDocumentDepth = 0;
constexpr int MaxSubDocumentDepth = 1;

// Kept RTF content as a rich text of its own, in the kept RTF's fonts and
// colours; an empty text too, which takes a place as a full one does.
model::SubDocument readSubDocument(const KeptRtf &kept, QByteArrayView content,
                                   const QString &family)
{
    ++subDocumentDepth;
    // Not a group of its own: the state its text ends in is the one its last
    // paragraph is read with, at the end of the document.
    const KeptRtf group{withPageStandIns(content.toByteArray()), kept.fonts, kept.colors, {}};
    FontTable fonts(family);
    ColorTable colors;
    const QByteArray body = writeKept(group, fonts, colors);
    QByteArray source = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n";
    source += fonts.write();
    source += colors.write();
    source += body;
    source += '}';
    auto document = std::make_shared<QTextDocument>();
    read(source, *document);
    --subDocumentDepth;
    model::setParts(*document, {});
    standInsToFields(*document);
    setSourceOf(*document, KeptRtf{content.toByteArray(), kept.fonts, kept.colors, family});
    document->setModified(false);
    return document;
}

// The texts read while a document is read, by what they were read from:
// a document of many alike notes reads their text once, and they share it.
thread_local QHash<QByteArray, model::SubDocument> *readTexts = nullptr;

model::SubDocument subDocument(const KeptRtf &kept, QByteArrayView content, const QString &family)
{
    if (subDocumentDepth >= MaxSubDocumentDepth)
        return nullptr;
    QByteArray key;
    if (readTexts) {
        key = content.toByteArray() + '\0' + kept.fonts.join(u'\n').toUtf8() + '\0' +
              kept.colors.join(u'\n').toUtf8() + '\0' + family.toUtf8();
        if (const auto found = readTexts->constFind(key); found != readTexts->cend())
            return *found;
    }
    model::SubDocument text = readSubDocument(kept, content, family);
    if (readTexts)
        readTexts->insert(key, text);
    return text;
}

int headerIndex(QByteArrayView word, bool &footer)
{
    static constexpr std::tuple<const char *, bool, model::Pages> kinds[] = {
        {"header", false, model::Pages::Default}, {"headerr", false, model::Pages::Default},
        {"headerl", false, model::Pages::Left},   {"headerf", false, model::Pages::First},
        {"footer", true, model::Pages::Default},  {"footerr", true, model::Pages::Default},
        {"footerl", true, model::Pages::Left},    {"footerf", true, model::Pages::First},
    };
    for (const auto &[name, isFooter, pages] : kinds) {
        if (word == name) {
            footer = isFooter;
            return int(pages);
        }
    }
    return -1;
}

// The page words of a section or of the document.
bool readPageWord(model::PageSetup &page, const Item &item, bool section)
{
    const QByteArrayView word = section && item.word.endsWith("sxn") ? item.word.chopped(3)
                                : section                            ? QByteArrayView()
                                                                     : item.word;
    const int n = item.parameter;
    QSizeF paper = page.paper.value_or(QSizeF(points(12240), points(15840)));
    QMarginsF margins =
        page.margins.value_or(QMarginsF(points(1800), points(1440), points(1800), points(1440)));
    if (word == "pgw" || word == "paperw") {
        paper.setWidth(points(n));
    } else if (word == "pgh" || word == "paperh") {
        paper.setHeight(points(n));
    } else if (word == "margl") {
        margins.setLeft(points(n));
    } else if (word == "margr") {
        margins.setRight(points(n));
    } else if (word == "margt") {
        margins.setTop(points(n));
    } else if (word == "margb") {
        margins.setBottom(points(n));
    } else if (word == "lndscp" || word == "landscape") {
        page.landscape = !item.hasParameter || n != 0;
        return true;
    } else {
        return false;
    }
    if (!item.hasParameter || n <= 0 || n > Tokenizer::ParameterLimit / 2)
        return true; // a length that means nothing
    if (word.startsWith("marg"))
        page.margins = margins;
    else
        page.paper = paper;
    return true;
}

int idFrom(const QString &text)
{
    bool number = false;
    const int id = text.toInt(&number);
    return number ? id : int(qHash(text) & 0x7FFFFFFF);
}

void appendBytes(KeptRtf &leftover, QByteArrayView rtf, const Item &item)
{
    leftover.rtf += rtf.sliced(item.start, item.end - item.start);
}

// An empty text, for a note or a comment whose text was not found: written,
// it reads back as one.
model::SubDocument emptyText()
{
    return std::make_shared<QTextDocument>();
}

model::Note noteFromKept(const KeptRtf &kept, const QString &family)
{
    model::Note note;
    note.text = emptyText();
    for (const Item &item : itemsOf(kept.rtf)) {
        if (!item.group)
            continue;
        const QByteArrayView content = contentOf(kept.rtf, item);
        for (const Item &inner : itemsOf(content)) {
            if (inner.word == "ftnalt")
                note.kind = model::NoteKind::Endnote;
        }
        if (!content.contains(QByteArrayView("\\chftn")))
            note.kept = QStringLiteral("unnumbered");
        if (model::SubDocument text = subDocument(kept, content, family))
            note.text = text;
        break;
    }
    return note;
}

model::Comment commentFromKept(const KeptRtf &kept, const QString &family)
{
    model::Comment comment;
    comment.text = emptyText();
    KeptRtf leftover{{}, kept.fonts, kept.colors, {}};
    for (const Item &item : itemsOf(kept.rtf)) {
        if (!item.group)
            continue;
        if (item.word == "atnid") {
            comment.initials = groupText(contentOf(kept.rtf, item));
        } else if (item.word == "atnauthor") {
            comment.author = groupText(contentOf(kept.rtf, item));
        } else if (item.word == "annotation") {
            const QByteArrayView content = contentOf(kept.rtf, item);
            QByteArray text;
            qsizetype from = 0;
            for (const Item &inner : itemsOf(content)) {
                const bool known = inner.word == "atnref" || inner.word == "atndate";
                if (!inner.group || !known)
                    continue;
                const QString value = groupText(contentOf(content, inner));
                if (inner.word == "atnref")
                    comment.id = idFrom(value);
                else
                    // Written as a signed number by some, unsigned by others.
                    comment.date = unpackedDate(quint32(value.toLongLong()));
                text += content.sliced(from, inner.start - from);
                from = inner.end;
            }
            text += content.sliced(from);
            if (model::SubDocument read = subDocument(kept, text, family))
                comment.text = read;
        } else if (item.starred &&
                   (item.word == "atntime" || item.word == "atnicn" || item.word == "atnparent")) {
            // The annotation's other known parts, kept for writing back;
            // anything else, damage, would read back as something else.
            appendBytes(leftover, kept.rtf, item);
        }
    }
    trimKept(leftover);
    if (!leftover.isEmpty())
        comment.kept = QVariant::fromValue(leftover);
    return comment;
}

model::CommentRange rangeFromKept(const KeptRtf &kept)
{
    model::CommentRange range;
    for (const Item &item : itemsOf(kept.rtf)) {
        if (item.group && (item.word == "atrfstart" || item.word == "atrfend")) {
            range.start = item.word == "atrfstart";
            range.id = idFrom(groupText(contentOf(kept.rtf, item)));
        }
    }
    return range;
}

QDateTime infoDate(QByteArrayView content)
{
    int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    for (const Item &item : itemsOf(content)) {
        if (item.group || !item.hasParameter)
            continue;
        if (item.word == "yr")
            year = item.parameter;
        else if (item.word == "mo")
            month = item.parameter;
        else if (item.word == "dy")
            day = item.parameter;
        else if (item.word == "hr")
            hour = item.parameter;
        else if (item.word == "min")
            minute = item.parameter;
        else if (item.word == "sec")
            second = item.parameter;
    }
    const QDateTime date(QDate(year, month, day), QTime(hour, minute, second));
    return date.isValid() ? date : QDateTime();
}

void readInfo(const KeptRtf &info, model::Properties &properties, KeptRtf &leftover)
{
    const std::pair<const char *, QString model::Properties::*> texts[] = {
        {"title", &model::Properties::title},      {"subject", &model::Properties::subject},
        {"author", &model::Properties::author},    {"keywords", &model::Properties::keywords},
        {"doccomm", &model::Properties::comments}, {"company", &model::Properties::company},
    };
    for (const Item &group : itemsOf(info.rtf)) {
        if (!group.group || group.word != "info")
            continue;
        const QByteArrayView content = contentOf(info.rtf, group);
        for (const Item &item : itemsOf(content)) {
            if (!item.group)
                continue;
            bool known = false;
            for (const auto &[name, field] : texts) {
                if (item.word == name) {
                    properties.*field = groupText(contentOf(content, item));
                    known = true;
                }
            }
            if (item.word == "creatim" || item.word == "revtim") {
                (item.word == "creatim" ? properties.created : properties.modified) =
                    infoDate(contentOf(content, item));
                known = true;
            }
            if (!known)
                appendBytes(leftover, content, item);
        }
    }
}

constexpr char SourceProperty[] = "ondalineRtfSource";

} // namespace

SharedTexts::SharedTexts()
{
    if (!readTexts) {
        m_texts = std::make_unique<QHash<QByteArray, model::SubDocument>>();
        readTexts = m_texts.get();
    }
}

SharedTexts::~SharedTexts()
{
    if (m_texts)
        readTexts = nullptr;
}

void setSourceOf(QTextDocument &text, const KeptRtf &source)
{
    text.setProperty(SourceProperty, QVariant::fromValue(source));
}

KeptRtf sourceOf(const QTextDocument &text)
{
    return text.property(SourceProperty).value<KeptRtf>();
}

model::Section sectionFromKept(const KeptRtf &kept, const ReadingContext &context)
{
    model::Section section;
    section.page = context.page;
    const QString &family = context.family;
    KeptRtf leftover{{}, kept.fonts, kept.colors, {}};
    for (const Item &item : itemsOf(kept.rtf)) {
        if (item.group) {
            bool footer = false;
            const int pages = headerIndex(item.word, footer);
            if (pages < 0) {
                appendBytes(leftover, kept.rtf, item);
                continue;
            }
            auto &texts = footer ? section.footers : section.headers;
            // An empty header is one too: it takes the place of the section before's.
            texts[size_t(pages)] = subDocument(kept, contentOf(kept.rtf, item), family);
            continue;
        }
        if (item.word == "sectd" || readPageWord(section.page, item, true))
            continue;
        const int n = item.parameter;
        if (item.word == "titlepg")
            section.titlePage = !item.hasParameter || n != 0;
        else if (item.word == "cols" && item.hasParameter && n >= 1 && n <= 64)
            section.page.columns = n;
        else if (item.word == "colsx" && item.hasParameter && n >= 0 && n < 31680)
            section.page.columnSpacing = points(n);
        else if (item.word == "headery" && item.hasParameter && n >= 0 && n < 31680)
            section.page.headerDistance = points(n);
        else if (item.word == "footery" && item.hasParameter && n >= 0 && n < 31680)
            section.page.footerDistance = points(n);
        else
            appendBytes(leftover, kept.rtf, item);
    }
    trimKept(leftover);
    if (!leftover.isEmpty())
        section.kept = QVariant::fromValue(leftover);
    return section;
}

model::Parts partsFromKept(const KeptDocument &kept, const QString &family,
                           model::PageSetup &documentPage)
{
    model::Parts parts;
    Leftovers leftovers;
    leftovers.info = KeptRtf{{}, kept.info.fonts, kept.info.colors, {}};
    readInfo(kept.info, parts.properties, leftovers.info);

    model::PageSetup page;
    for (const Item &item : itemsOf(kept.settings)) {
        if (item.group || readPageWord(page, item, false))
            continue;
        if (item.word == "facingp") {
            parts.facingPages = true;
            continue;
        }
        if (item.word == "deflang")
            parts.language = languageTag(item.parameter);
        leftovers.settings +=
            QByteArrayView(kept.settings).sliced(item.start, item.end - item.start);
    }
    documentPage = page;
    parts.firstSection = sectionFromKept(
        KeptRtf{kept.sectionWords + kept.headers.rtf, kept.headers.fonts, kept.headers.colors, {}},
        ReadingContext{page, family});
    trimKept(leftovers.info);
    if (!leftovers.info.isEmpty() || !leftovers.settings.isEmpty()) {
        parts.keptFormat = QStringLiteral("rtf");
        parts.kept = QVariant::fromValue(leftovers);
    }
    return parts;
}

QTextCharFormat modelObjectFormat(const QTextCharFormat &format, const ReadingContext &context)
{
    if (!isKeptObject(format))
        return format;
    const KeptRtf kept = keptObjectRtf(format);
    const QTextCharFormat base = withoutKeptProperties(format);
    switch (keptObjectKind(format)) {
    case KeptObjectKind::Footnote:
        return model::objectFormat(base, noteFromKept(kept, context.family));
    case KeptObjectKind::Annotation:
        return model::objectFormat(base, commentFromKept(kept, context.family));
    case KeptObjectKind::AnnotationRange:
        return model::objectFormat(base, rangeFromKept(kept));
    case KeptObjectKind::Section:
        return model::objectFormat(base, sectionFromKept(kept, context));
    }
    return base;
}

} // namespace rtf
