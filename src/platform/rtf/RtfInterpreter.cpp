/*
 * Turns the token stream of one RTF document into calls on a document builder. A single loop reads
 * to the end; decoded characters gather in m_text, and tokens other than text and hex bytes first
 * flush it, so text is routed under the state it was read in. Opening a group saves the state and
 * closing it restores it, with a leaner stack taking over past MaxDepth. Control words are offered
 * to the destination, property and table handlers in turn before the body actions. Both entry
 * points use up the tokenizer, so an interpreter serves a single run.
 */
#include "platform/rtf/RtfInterpreter.h"

#include "platform/rtf/RtfCodePages.h"
#include "platform/rtf/RtfControlWords.h"
#include "platform/rtf/RtfModel.h"

namespace rtf {

Interpreter::Interpreter(QByteArrayView data) : m_tokenizer(data), m_builder(m_tables)
{
    // Bytes are decoded through this pointer, so it needs a page before any header word or font
    // picks one.
    m_state.codePage = &CodePage::get(1252);
}

void Interpreter::run(QTextDocument &document)
{
    // Everything is read first: the font table, the default font and the kept parts are complete
    // only at the end of the input.
    readAll();
    const SharedTexts shared;
    // The texts of headers and notes are read in the source's default font.
    const auto font = m_tables.fonts.constFind(m_defaultFont);
    const QString family = font != m_tables.fonts.cend() && !font->name.isEmpty()
                               ? font->name
                               : document.defaultFont().family();
    model::PageSetup page;
    const model::Parts parts = partsFromKept(takeKept(), family, page);
    m_builder.setReadingContext(ReadingContext{page, family});
    m_builder.finish(document, m_state);
    model::setParts(document, parts);
}

std::optional<QString> Interpreter::runText()
{
    // Set before reading, as the builder is fed while the tokens are read.
    m_builder.setTextOnly();
    readAll();
    return m_builder.finishText(m_state);
}

void Interpreter::readAll()
{
    for (;;) {
        const Token token = m_tokenizer.next();
        // Text and hex bytes do not flush, so a lead byte written as \'83 can still pair with a
        // trail byte that follows as plain text.
        if (token.kind == Token::Text) {
            text(token.bytes);
            continue;
        }
        if (token.kind == Token::HexByte) {
            hexByte(token.byte);
            continue;
        }
        flushText();
        if (token.kind == Token::End)
            break;
        // The flag of a \* is cleared before the token is handled and put back for a control word
        // alone, so a group opened next does not inherit it.
        const bool star = m_state.star;
        m_state.star = false;
        switch (token.kind) {
        case Token::GroupStart:
            groupStart();
            break;
        case Token::GroupEnd:
            groupEnd();
            break;
        case Token::ControlSymbol:
            if (m_unicodeSkip > 0) {
                --m_unicodeSkip;
                break;
            }
            if (token.symbol == '*')
                m_state.star = true;
            else
                controlSymbol(token.symbol);
            break;
        case Token::ControlWord:
            m_state.star = star;
            controlWord(token);
            m_state.star = false;
            break;
        case Token::Binary:
            binary(token.bytes);
            break;
        default:
            break;
        }
    }
    // A truncated document: close what is open so its content shows.
    while (!m_stack.empty() || !m_flat.empty())
        groupEnd();
    flushText();
}

void Interpreter::groupStart()
{
    m_unicodeSkip = 0;
    if (int(m_stack.size()) >= MaxDepth) {
        // With 1024 states saved, the next group lands here. It saves only what routes its text,
        // so formatting set inside it stays in force after it closes.
        m_flat.push_back(FlatGroup{m_state.destination, m_state.resume, m_state.resumable,
                                   m_state.field, m_state.unicodeSkip});
        return;
    }
    m_stack.push_back(m_state);
    m_state.groupStart = m_tokenizer.position() - 1;
    m_state.destinationGiven = false;
    if (m_state.destination == Destination::StyleSheet) {
        // Each entry of the style sheet is a group of its own.
        m_styleOpen = true;
        m_styleIsCharacter = false;
        m_styleIgnored = false;
        m_styleId = 0;
        m_style = StyleEntry();
    }
}

void Interpreter::groupEnd()
{
    m_unicodeSkip = 0;
    if (!m_flat.empty() || !m_stack.empty()) {
        const Destination next =
            m_flat.empty() ? m_stack.back().destination : m_flat.back().destination;
        if (next != m_state.destination)
            closePendingSurrogate();
    }
    // Flat groups are always the innermost, so they close first.
    if (!m_flat.empty()) {
        const FlatGroup &group = m_flat.back();
        m_state.destination = group.destination;
        m_state.resume = group.resume;
        m_state.resumable = group.resumable;
        m_state.field = group.field;
        m_state.unicodeSkip = group.unicodeSkip;
        m_flat.pop_back();
        return;
    }
    if (m_stack.empty())
        return; // a stray "}" closes nothing
    const State closed = std::move(m_state);
    m_state = std::move(m_stack.back());
    m_stack.pop_back();
    // Only the outermost kept group is stored, as the ones inside it are part of its source.
    if (closed.keep != Keep::None && m_state.keep == Keep::None)
        keepGroup(closed);
    else
        endDestination(closed);
}

void Interpreter::controlSymbol(char symbol)
{
    switch (symbol) {
    case '~':
        m_text += QChar(0x00A0);
        break;
    case '-':
        m_text += QChar(0x00AD);
        break;
    case '_':
        m_text += QChar(0x2011);
        break;
    // A backslash before a line end acts as \par.
    case '\n':
        if (m_state.destination == Destination::Body) {
            m_builder.endParagraph(m_state);
            m_bodyTextEnd = m_tokenizer.position();
        }
        break;
    default:
        break;
    }
    flushText();
}

void Interpreter::controlWord(const Token &token)
{
    const ControlWord *word = findControlWord(token.word);
    if (m_state.destination == Destination::Skip) {
        // Only the way back out of \upr and \object matters here.
        if (word && m_state.resumable && (word->id == Kw::Ud || word->id == Kw::Result)) {
            m_state.destination = m_state.resume;
            m_state.resumable = false;
        }
        return;
    }
    if (!word) {
        // A starred word not in the table skips the rest of its group; closing the group brings
        // the old destination back.
        if (m_state.star)
            m_state.destination = Destination::Skip;
        m_unicodeSkip = qMax(0, m_unicodeSkip - 1);
        return;
    }
    if (m_unicodeSkip > 0 && word->id != Kw::U) {
        --m_unicodeSkip;
        return;
    }
    if (word->id == Kw::DocumentSetting || word->id == Kw::SectionSetting) {
        keepSetting(token, word->id == Kw::SectionSetting);
        return;
    }
    // A flag takes no parameter: a number after one ("\brdrs20") is dropped
    // rather than taken for the flag's value.
    const bool hasParameter = token.hasParameter && word->kind != ControlWord::Flag;
    int parameter = hasParameter ? token.parameter : word->defaultValue;
    // A toggle is on without a number or with any nonzero one, and both give the same value of at
    // least 1; only 0 turns it off.
    if (word->kind == ControlWord::Toggle) {
        const bool on = !token.hasParameter || token.parameter != 0;
        parameter = on ? qMax(1, word->defaultValue) : 0;
    }
    if (word->kind == ControlWord::Destination) {
        startDestination(*word);
        m_state.destinationGiven = true;
        return;
    }
    if (word->kind == ControlWord::Symbol) {
        m_text += QChar(char16_t(word->defaultValue));
        flushText();
        return;
    }
    // Each handler returns true when it has used the word, so the order decides which one gets it.
    if (destinationWord(word->id, parameter))
        return;
    if (applyProperty(word->id, parameter, hasParameter))
        return;
    if (tableWord(word->id, parameter))
        return;
    bodyAction(word->id, parameter, hasParameter);
}

bool Interpreter::bodyAction(Kw id, int parameter, bool hasParameter)
{
    const bool body = m_state.destination == Destination::Body;
    // Breaks count as text of their group: a destination after one is not
    // kept whole with it.
    if (body && (id == Kw::Par || id == Kw::Sect || id == Kw::Page || id == Kw::Cell ||
                 id == Kw::Nestcell || id == Kw::Row || id == Kw::Nestrow))
        m_bodyTextEnd = m_tokenizer.position();
    switch (id) {
    case Kw::U:
        appendUnicode(parameter);
        m_unicodeSkip = m_state.unicodeSkip;
        flushText();
        return true;
    case Kw::Uc:
        m_state.unicodeSkip = qBound(0, parameter, 16);
        return true;
    case Kw::Tab:
        m_text += QLatin1Char('\t');
        flushText();
        return true;
    case Kw::Line:
        m_text += QChar(QChar::LineSeparator);
        flushText();
        return true;
    case Kw::Par:
        if (body)
            m_builder.endParagraph(m_state);
        return true;
    case Kw::Sect:
        // A section break ends the paragraph it stands in, if any.
        if (body) {
            m_builder.endSection(m_state);
            m_firstSectionEnded = true;
        }
        return true;
    case Kw::Chatn:
        // The mark of the annotation whose groups follow.
        if (body)
            keepAnnotationMark();
        return true;
    case Kw::Page:
        if (body)
            m_builder.pageBreak(m_state);
        return true;
    case Kw::Cell:
        if (body)
            m_builder.endCell(m_state, 1);
        return true;
    case Kw::Nestcell:
        // Level 1 belongs to \cell, so a nested cell ends at level 2 or deeper, even if the
        // paragraph gives a smaller depth.
        if (body)
            m_builder.endCell(m_state, qMax(2, DocumentBuilder::tableDepth(m_state.para)));
        return true;
    case Kw::Row:
        if (body)
            m_builder.endRow(m_state, 1);
        return true;
    case Kw::Nestrow:
        if (body)
            m_builder.endRow(m_state, qMax(2, DocumentBuilder::tableDepth(m_state.para)));
        return true;
    case Kw::Ansi:
        m_documentCodePage = 1252;
        updateCodePage();
        return true;
    case Kw::Mac:
        m_documentCodePage = 10000;
        updateCodePage();
        return true;
    case Kw::Pc:
        m_documentCodePage = 437;
        updateCodePage();
        return true;
    case Kw::Pca:
        m_documentCodePage = 850;
        updateCodePage();
        return true;
    case Kw::Ansicpg:
        m_documentCodePage = hasParameter ? parameter : 1252;
        updateCodePage();
        return true;
    case Kw::Deff:
        m_defaultFont = parameter;
        // Text before the first font word uses the default font too.
        m_state.chr.font = parameter;
        return true;
    default:
        return false;
    }
}

void Interpreter::text(QByteArrayView bytes)
{
    if (m_state.destination == Destination::Skip)
        return;
    qsizetype i = 0;
    // The count can outlast this run of bytes; what is left applies to the next token.
    while (m_unicodeSkip > 0 && i < bytes.size()) {
        --m_unicodeSkip;
        ++i;
    }
    if (m_state.destination == Destination::Picture) {
        pictureBytes(bytes.sliced(i));
        return;
    }
    for (; i < bytes.size(); ++i)
        appendByte(uchar(bytes[i]));
}

void Interpreter::hexByte(uchar byte)
{
    if (m_state.destination == Destination::Skip)
        return;
    if (m_unicodeSkip > 0) {
        --m_unicodeSkip;
        return;
    }
    if (m_state.destination == Destination::Picture) {
        // pictureBytes takes hex digits, so the decoded byte is spelled out again: 0xA5 becomes
        // a5.
        static const char digits[] = "0123456789abcdef";
        const char hex[2] = {digits[byte >> 4], digits[byte & 15]};
        pictureBytes(QByteArrayView(hex, 2));
        return;
    }
    appendByte(byte);
}

void Interpreter::binary(QByteArrayView bytes)
{
    // A whole binary run counts as one fallback character.
    if (m_unicodeSkip > 0) {
        --m_unicodeSkip;
        return;
    }
    // Raw bytes cannot go between the two digits of a half-read hex byte, so they are dropped
    // there.
    if (m_state.destination == Destination::Picture && m_picture.pendingNibble < 0)
        m_picture.data.append(bytes);
}

void Interpreter::appendByte(uchar byte)
{
    // A plain byte cannot complete a surrogate pair, so the waiting half becomes a replacement
    // character ahead of it.
    if (m_pendingHigh) {
        m_text += QChar(QChar::ReplacementCharacter);
        m_pendingHigh = 0;
    }
    if (m_state.destination == Destination::FontTable) {
        flushText(); // the characters before it go first
        appendFontByte(byte);
        return;
    }
    const CodePage &page = *m_state.codePage;
    if (m_pendingLead >= 0) {
        const uchar lead = uchar(m_pendingLead);
        m_pendingLead = -1;
        m_text += m_pairs.decode(page, lead, byte);
        return;
    }
    if (byte < 0x80) {
        if (byte >= 0x20 || byte == '\t')
            m_text += QLatin1Char(char(byte));
        else if (m_state.destination == Destination::LevelText)
            m_text += QChar(byte); // level placeholders
        return;
    }
    if (page.isLeadByte(byte)) {
        m_pendingLead = byte;
        return;
    }
    m_text += page.single(byte);
}

void Interpreter::appendUnicode(int value)
{
    if (value < 0)
        value += 65536;
    if (value < 0 || value > 0xFFFF)
        return;
    const char16_t unit = char16_t(value);
    if (QChar::isHighSurrogate(unit)) {
        if (m_pendingHigh)
            m_text += QChar(QChar::ReplacementCharacter);
        m_pendingHigh = unit;
        return;
    }
    if (QChar::isLowSurrogate(unit)) {
        if (m_pendingHigh) {
            m_text += QChar(m_pendingHigh);
            m_text += QChar(unit);
        } else {
            m_text += QChar(QChar::ReplacementCharacter);
        }
        m_pendingHigh = 0;
        return;
    }
    if (m_pendingHigh)
        m_text += QChar(QChar::ReplacementCharacter);
    m_pendingHigh = 0;
    // Qt reads these as paragraph breaks; a space keeps the words apart without one.
    if (unit == '\n' || unit == '\r' || unit == QChar::ParagraphSeparator)
        m_text += QLatin1Char(' ');
    else if (unit == QChar::ObjectReplacementCharacter)
        return; // the document's mark of a picture, not a character of text
    else if (unit >= 0x20 || unit == '\t')
        m_text += QChar(unit);
}

// A high surrogate whose low half does not follow in the same destination
// stands alone where it was read.
void Interpreter::closePendingSurrogate()
{
    if (!m_pendingHigh)
        return;
    m_text += QChar(QChar::ReplacementCharacter);
    m_pendingHigh = 0;
    flushText();
}

void Interpreter::flushText()
{
    // A lead byte whose trail byte did not come before the flush is shown as a replacement
    // character.
    if (m_pendingLead >= 0) {
        m_text += QChar(QChar::ReplacementCharacter);
        m_pendingLead = -1;
    }
    if (m_text.isEmpty())
        return;
    routeText(m_text);
    // Emptied, not freed: the next text reuses the buffer.
    m_text.truncate(0);
}

void Interpreter::routeText(const QString &text)
{
    switch (m_state.destination) {
    case Destination::Body:
        // When the loop flushes, the token after the text has already been read, so this lies past
        // that token as well.
        m_bodyTextEnd = m_tokenizer.position();
        m_builder.appendText(text, m_state);
        if (m_state.field >= 0)
            m_fields[size_t(m_state.field)].hasResult = true;
        // The groups of an annotation come together, before its text.
        if (!m_annotationParts.isEmpty())
            m_annotationParts = KeptRtf();
        break;
    case Destination::ListFallback:
        // A number written as text shows in the body: a group around it is
        // not kept whole with a destination after it.
        m_bodyTextEnd = m_tokenizer.position();
        if (!m_state.chr.hidden)
            m_builder.appendFallback(text, m_state);
        break;
    case Destination::FieldInstruction:
        // The length is checked before the piece is added, so a damaged instruction stops growing
        // at the first piece that reaches 4096 characters.
        if (m_state.field >= 0 && m_fields[size_t(m_state.field)].instruction.size() < 4096)
            m_fields[size_t(m_state.field)].instruction += text;
        break;
    default:
        headText(text);
        break;
    }
}

} // namespace rtf
