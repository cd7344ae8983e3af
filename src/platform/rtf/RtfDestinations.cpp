// Destinations: the head tables, lists, fields and pictures.
#include "platform/rtf/RtfInterpreter.h"

#include "platform/rtf/RtfCodePages.h"
#include "platform/rtf/RtfControlWords.h"
#include "platform/rtf/RtfFields.h"
#include "platform/rtf/RtfLists.h"
#include "platform/rtf/RtfPicture.h"

namespace rtf {

namespace {

// Bounds on table sizes: real documents stay far below them.
constexpr int MaxEntries = 1 << 16;
constexpr int MaxNameLength = 256;
constexpr int MaxLevelTextLength = 64;
constexpr int MaxShapes = 1 << 20;

// Gates \listtext, \pntext, \pn and \pict: anywhere but in the body they become Skip, so a group
// nested in a skipped or head destination cannot bring content back into the text.
bool takesBodyContent(Destination destination)
{
    return destination == Destination::Body;
}

} // namespace

// Sets the destination of the group the word stands in. What the group inherited from its parent
// is kept in current, and most cases check it so that a word in the wrong place turns into Skip
// instead of filling a table. What is gathered here is stored by endDestination when the group
// closes.
void Interpreter::startDestination(const ControlWord &word)
{
    closePendingSurrogate();
    State &state = m_state;
    const Destination current = state.destination;
    switch (word.id) {
    case Kw::Fonttbl:
        state.destination = Destination::FontTable;
        // No entry is open until \f gives an id; while this is -1, font text is dropped and
        // commitFont does nothing.
        m_fontId = -1;
        break;
    case Kw::Colortbl:
        state.destination = Destination::ColorTable;
        m_color = QColor(0, 0, 0);
        // Tells an entry with no components from an explicit black: both have the same m_color,
        // but only the first is stored as an invalid QColor.
        m_colorSet = false;
        break;
    case Kw::Stylesheet:
        state.destination = Destination::StyleSheet;
        m_styleOpen = false;
        break;
    case Kw::Listtable:
    case Kw::Listoverridetable:
        state.destination = Destination::ListTable;
        break;
    case Kw::List:
        state.destination =
            current == Destination::ListTable ? Destination::List : Destination::Skip;
        m_list = ListEntry();
        m_listId = 0;
        break;
    case Kw::Listlevel:
        state.destination =
            current == Destination::List ? Destination::ListLevel : Destination::Skip;
        m_level = ListLevelEntry();
        break;
    case Kw::Leveltext:
    case Kw::Levelnumbers:
        // Both words need an open level. The content of \levelnumbers gets a destination of its
        // own because headText has no case for it, which keeps it out of the level's text.
        if (current != Destination::ListLevel)
            state.destination = Destination::Skip;
        else
            state.destination =
                word.id == Kw::Leveltext ? Destination::LevelText : Destination::LevelNumbers;
        break;
    case Kw::Listoverride:
        state.destination =
            current == Destination::ListTable ? Destination::ListOverride : Destination::Skip;
        m_overrideListId = 0;
        m_overrideLs = 0;
        // Stands before the first level, so the first \lfolevel counts up to 0.
        m_overrideLevel = -1;
        m_overrideStarts.clear();
        break;
    // The destination stays ListOverride, so \levelstartat is still understood inside the level.
    // The counter is a member and not part of the group's state, otherwise it would fall back when
    // each level's group closes.
    case Kw::Lfolevel:
        // One per level, in order, inside the override.
        if (current == Destination::ListOverride)
            ++m_overrideLevel;
        else
            state.destination = Destination::Skip;
        break;
    case Kw::Listtext:
    case Kw::Pntext:
        state.destination =
            takesBodyContent(current) ? Destination::ListFallback : Destination::Skip;
        break;
    case Kw::Pn:
        state.destination = takesBodyContent(current) ? Destination::Pn : Destination::Skip;
        // Starts blank so that nothing of an earlier \pn is carried over. The values live in this
        // group's state until endDestination hands them to the enclosing group.
        state.para.pn = PnState();
        break;
    case Kw::Pntxta:
    case Kw::Pntxtb:
        if (current != Destination::Pn) {
            state.destination = Destination::Skip;
        } else if (word.id == Kw::Pntxta) {
            state.destination = Destination::PnTextAfter;
            // A repeated \pntxta replaces the text rather than adding to it.
            state.para.pn.textAfter.clear();
        } else {
            state.destination = Destination::PnTextBefore;
            state.para.pn.textBefore.clear();
        }
        break;
    case Kw::Upr:
    case Kw::Object:
        // Skipped up to \ud or \result, which bring the text back.
        state.resume = current;
        state.resumable = true;
        state.destination = Destination::Skip;
        break;
    case Kw::Field:
        // A field may also stand inside the instruction of another one. The state holds an index
        // into m_fields, which stays valid while the vector grows, and -1 means no field. The
        // destination is left alone here: \fldinst and \fldrslt choose it.
        if (current == Destination::Body || current == Destination::FieldInstruction) {
            state.field = int(m_fields.size());
            m_fields.push_back(Field{QString(), current});
        } else {
            state.destination = Destination::Skip;
        }
        break;
    case Kw::Fldinst:
        state.destination = state.field >= 0 ? Destination::FieldInstruction : Destination::Skip;
        break;
    case Kw::Fldrslt:
        if (state.field < 0) {
            state.destination = Destination::Skip;
            break;
        }
        // The result is read where the field itself stood: in the body, or in the outer
        // instruction for a nested field.
        state.destination = m_fields[size_t(state.field)].parent;
        // The instruction must have been read by now, so \fldinst has to come before \fldrslt. The
        // target goes into this group's character state and so ends with the result.
        if (const QString target = hyperlinkTarget(m_fields[size_t(state.field)].instruction);
            !target.isEmpty())
            state.chr.href = target;
        break;
    case Kw::Pict:
        state.destination = takesBodyContent(current) ? Destination::Picture : Destination::Skip;
        m_picture = Picture();
        break;
    case Kw::KeepInfo:
        startKeeping(Keep::Info);
        break;
    case Kw::KeepHeader:
        startKeeping(Keep::Header);
        break;
    case Kw::KeepFootnote:
        startKeeping(Keep::Footnote);
        break;
    case Kw::KeepAnnotation:
        startKeeping(Keep::Annotation);
        break;
    case Kw::KeepAnnotationPart:
        startKeeping(Keep::AnnotationPart);
        break;
    case Kw::KeepAnnotationRange:
        startKeeping(Keep::AnnotationRange);
        break;
    case Kw::Shp:
        // In the body, or in a group of shapes.
        if ((current == Destination::Body || (current == Destination::Shape && state.shape >= 0)) &&
            m_shapeParents.size() < MaxShapes) {
            m_shapeParents.push_back(state.shape);
            m_shapeHasText.push_back(false);
            state.shape = int(m_shapeParents.size()) - 1;
        }
        break;
    case Kw::Shpinst:
        // Inside \shpinst the properties are not body text; only \shptxt leads back to the body.
        state.destination =
            (current == Destination::Body || current == Destination::Shape) && state.shape >= 0
                ? Destination::Shape
                : Destination::Skip;
        break;
    case Kw::Do:
        // An older drawing object gets no entry in m_shapeParents, but its \shptxt is accepted
        // just as that of a shape.
        state.destination = current == Destination::Body ? Destination::Shape : Destination::Skip;
        break;
    case Kw::Shptxt:
        if (current == Destination::Shape && m_flat.empty())
            startShapeText();
        else
            state.destination = Destination::Skip;
        break;
    case Kw::Shprslt:
        // What older readers see of a shape whose text was read: the same again.
        if (state.shape >= 0 && m_shapeHasText[size_t(state.shape)])
            state.destination = Destination::Skip;
        break;
    // \nonshppict repeats, for older readers, the picture already given in \shppict; reading both
    // would show it twice.
    case Kw::Nonshppict:
    case Kw::Skip:
        state.destination = Destination::Skip;
        break;
    default:
        // \shppict, \nesttableprops, \ud and \result outside their groups:
        // their content is read where it stands.
        break;
    }
}

// Marks the shape and all groups around it, since the \shprslt of an outer group repeats the inner
// text too. With shape 1 inside group 0 the parents are -1 and 0: text in shape 1 marks 1, then 0,
// and stops at -1.
void Interpreter::startShapeText()
{
    State &state = m_state;
    for (int shape = state.shape; shape >= 0; shape = m_shapeParents[size_t(shape)])
        m_shapeHasText[size_t(shape)] = true;
    state.destination = Destination::Body;
    // The flag is inherited by inner groups, so text nested in side text does not begin a second
    // one. endDestination calls endSideText where the flag drops again, which keeps the two calls
    // paired.
    if (!state.sideText) {
        state.sideText = true;
        m_builder.beginSideText();
    }
}

bool Interpreter::destinationWord(Kw id, int parameter)
{
    switch (m_state.destination) {
    case Destination::FontTable:
        // The previous entry is stored first, while m_fontId still holds its id; this covers
        // entries that lack a semicolon.
        if (id == Kw::F) {
            commitFont();
            m_fontId = parameter;
            m_font = FontEntry();
            m_fontName.clear();
            m_fontNameLength = 0;
        } else if (id == Kw::Fcharset && m_font.codePage == 0) {
            m_font.codePage = codePageForCharset(parameter);
        } else if (id == Kw::Cpg && parameter > 0) {
            m_font.codePage = parameter;
        }
        return id != Kw::U && id != Kw::Uc;
    case Destination::ColorTable:
        if (id == Kw::Red)
            m_color.setRed(qBound(0, parameter, 255));
        else if (id == Kw::Green)
            m_color.setGreen(qBound(0, parameter, 255));
        else if (id == Kw::Blue)
            m_color.setBlue(qBound(0, parameter, 255));
        else
            return true;
        // One component is enough to make a real colour, the others staying 0: \red300 alone is
        // clamped and gives 255, 0, 0.
        m_colorSet = true;
        return true;
    case Destination::StyleSheet:
        switch (id) {
        case Kw::S:
        case Kw::Cs:
            m_styleId = parameter;
            m_styleIsCharacter = id == Kw::Cs;
            return true;
        // Section and table styles are parsed like the others, but commitStyle then drops them.
        case Kw::Ds:
        case Kw::Ts:
            m_styleIgnored = true;
            return true;
        case Kw::Sbasedon:
            m_style.basedOn = parameter;
            return true;
        // Other words, such as those for formatting, are not used up here.
        default:
            return false;
        }
    case Destination::ListTable:
    case Destination::Shape:
        return true;
    case Destination::List:
        if (id == Kw::Listid)
            m_listId = parameter;
        return true;
    case Destination::ListLevel:
    case Destination::LevelText:
    case Destination::LevelNumbers:
        // Both words write the same field, so the later one counts.
        if (id == Kw::Levelnfc || id == Kw::Levelnfcn)
            m_level.numberFormat = parameter;
        else if (id == Kw::Levelstartat)
            m_level.start = qBound(0, parameter, 1 << 20);
        else if (id == Kw::F)
            m_level.font = parameter;
        return id != Kw::U && id != Kw::Uc;
    case Destination::ListOverride:
        if (id == Kw::Listid)
            m_overrideListId = parameter;
        else if (id == Kw::Ls)
            m_overrideLs = parameter;
        else if (id == Kw::Levelstartat && m_overrideLevel < 9)
            m_overrideStarts.insert(qMax(0, m_overrideLevel), qBound(0, parameter, 1 << 20));
        return true;
    case Destination::Pn:
    case Destination::PnTextBefore:
    case Destination::PnTextAfter:
        if (id == Kw::U || id == Kw::Uc)
            return false;
        applyPnWord(m_state.para.pn, id, parameter);
        return true;
    case Destination::Picture:
        switch (id) {
        case Kw::Pngblip:
            m_picture.kind = Picture::Png;
            break;
        case Kw::Jpegblip:
            m_picture.kind = Picture::Jpeg;
            break;
        case Kw::Wmetafile:
        case Kw::Emfblip:
        case Kw::Macpict:
        case Kw::Pmmetafile:
        case Kw::Dibitmap:
        case Kw::Wbitmap:
            // The format is noted even though it is neither PNG nor JPEG; finishPicture passes it
            // on as Other.
            m_picture.kind = Picture::Metafile;
            break;
        case Kw::Picw:
            m_picture.width = qBound(0, parameter, 1 << 20);
            break;
        case Kw::Pich:
            m_picture.height = qBound(0, parameter, 1 << 20);
            break;
        case Kw::Picwgoal:
            m_picture.goalWidth = qBound(0, parameter, 1 << 20);
            break;
        case Kw::Pichgoal:
            m_picture.goalHeight = qBound(0, parameter, 1 << 20);
            break;
        case Kw::Picscalex:
            // The lower bound of 1 keeps a zero or negative scale from reaching the size
            // calculation.
            m_picture.scaleX = qBound(1, parameter, 10000);
            break;
        case Kw::Picscaley:
            m_picture.scaleY = qBound(1, parameter, 10000);
            break;
        default:
            break;
        }
        return true;
    default:
        return false;
    }
}

// Takes the plain text of the head destinations. Those without a case here, such as the list
// table, lose their text.
void Interpreter::headText(const QString &text)
{
    switch (m_state.destination) {
    case Destination::FontTable:
        appendFontText(text);
        break;
    case Destination::ColorTable:
        // A semicolon ends an entry, and its position in the list is the number \cf and the like
        // refer to. In ";\red255;" the first semicolon stores an invalid colour at 0 and the
        // second stores red at 1.
        for (const QChar c : text) {
            if (c != u';' || m_tables.colors.size() >= MaxEntries)
                continue;
            m_tables.colors.append(m_colorSet ? m_color : QColor());
            m_color = QColor(0, 0, 0);
            m_colorSet = false;
        }
        break;
    case Destination::StyleSheet:
        // The style's name is not kept; only the semicolon that ends it matters.
        if (text.contains(u';'))
            commitStyle();
        break;
    case Destination::LevelText:
        // The length is checked before a whole run is added, so the last run may carry the text
        // past the bound.
        if (m_level.text.size() < MaxLevelTextLength)
            m_level.text += text;
        break;
    case Destination::PnTextBefore:
        if (m_state.para.pn.textBefore.size() < MaxLevelTextLength)
            m_state.para.pn.textBefore += text;
        break;
    case Destination::PnTextAfter:
        if (m_state.para.pn.textAfter.size() < MaxLevelTextLength)
            m_state.para.pn.textAfter += text;
        break;
    default:
        break;
    }
}

// The name of a font comes in bytes and in characters; a semicolon ends
// the entry.
void Interpreter::appendFontByte(uchar byte)
{
    if (byte == ';') {
        commitFont();
        return;
    }
    if (m_fontId < 0 || m_fontNameLength >= MaxNameLength)
        return;
    // A part holds either bytes or characters, never both, so a switch starts a new one and the
    // order is kept. The bytes stay undecoded until commitFont, when the entry's code page is
    // known.
    if (m_fontName.empty() || !m_fontName.back().text.isEmpty())
        m_fontName.emplace_back();
    m_fontName.back().bytes += char(byte);
    ++m_fontNameLength;
}

void Interpreter::appendFontText(QStringView text)
{
    for (const QChar c : text) {
        if (c == u';') {
            commitFont();
        } else if (m_fontId >= 0 && m_fontNameLength < MaxNameLength) {
            if (m_fontName.empty() || !m_fontName.back().bytes.isEmpty())
                m_fontName.emplace_back();
            m_fontName.back().text += c;
            ++m_fontNameLength;
        }
    }
}

// Joins the parts into one name and empties them for the next entry. Bytes are read in the font's
// own code page, or in the document's if the font gave none.
QString Interpreter::decodeFontName()
{
    const CodePage &page =
        CodePage::get(m_font.codePage != 0 ? m_font.codePage : m_documentCodePage);
    QString name;
    for (const NamePart &part : m_fontName) {
        name += part.text;
        // Reset for each part, so a lead byte is never paired across characters that stand
        // between.
        int lead = -1;
        for (const char c : part.bytes) {
            const uchar byte = uchar(c);
            // Must come before the ASCII test, because a second byte can lie below 0x80: in code
            // page 932 the pair 0x83 0x5C is one character, and its 0x5C is no backslash.
            if (lead >= 0) {
                name += m_pairs.decode(page, uchar(lead), byte);
                lead = -1;
            } else if (byte < 0x80) {
                name += QLatin1Char(c);
            } else if (page.isLeadByte(byte)) {
                lead = byte;
            } else {
                name += page.single(byte);
            }
        }
        // A lead byte left without its partner still shows as a replacement character.
        if (lead >= 0)
            name += QChar(QChar::ReplacementCharacter);
    }
    m_fontName.clear();
    m_fontNameLength = 0;
    // A control character (a tab from \'09, say) names no font, and would
    // not read back the same once written.
    name.removeIf([](QChar c) { return c < u' '; });
    return name.trimmed();
}

void Interpreter::commitFont()
{
    // Called at a semicolon, at the next \f and at the end of a group. The id is set to -1 below,
    // so whichever comes first stores the entry and the others do nothing.
    if (m_fontId < 0)
        return;
    m_font.name = decodeFontName();
    // A full table takes no new ids, but a known one can still be redefined.
    if (m_tables.fonts.size() < MaxEntries || m_tables.fonts.contains(m_fontId)) {
        m_tables.fonts.insert(m_fontId, m_font);
        // List levels refer to fonts by number, so a new font counts as a change to the lists as
        // well.
        ++m_tables.listRevision;
    }
    m_fontId = -1;
}

void Interpreter::commitStyle()
{
    // A semicolon and the end of the style's group both lead here; the flag lets only the first of
    // them store the style.
    if (!m_styleOpen)
        return;
    m_styleOpen = false;
    if (m_styleIgnored)
        return;
    // Expanded styles may build on the one stored now through basedOn, so all of them are dropped.
    m_expandedParagraphStyles.clear();
    m_expandedCharacterStyles.clear();
    QHash<int, StyleEntry> &styles =
        m_styleIsCharacter ? m_tables.characterStyles : m_tables.paragraphStyles;
    if (styles.size() < MaxEntries || styles.contains(m_styleId))
        styles.insert(m_styleId, m_style);
}

// Called with the state of the group that closed, while m_state is already that of the enclosing
// group. Inner groups inherit their destination, so most cases act only if the parent's differs:
// braces inside a picture must not finish it early.
void Interpreter::endDestination(const State &closed)
{
    const Destination parent = m_state.destination;
    // Groups inside a field share its index; a different one outside means the field itself has
    // closed.
    if (closed.field >= 0 && closed.field != m_state.field)
        endField(closed.field);
    if (closed.sideText && !m_state.sideText)
        m_builder.endSideText(closed);
    switch (closed.destination) {
    case Destination::FontTable:
        // Each font often has a group of its own, so this runs for inner groups too. The code page
        // is updated only once the whole table is closed.
        commitFont();
        if (parent != Destination::FontTable)
            updateCodePage();
        break;
    case Destination::ColorTable:
        // Keeps a last colour that lacks its semicolon. Without any component there is nothing to
        // add.
        if (parent != Destination::ColorTable && m_colorSet && m_tables.colors.size() < MaxEntries)
            m_tables.colors.append(m_color);
        break;
    case Destination::StyleSheet:
        // The reverse of the other checks: it is a group inside the style sheet that ends a style,
        // not the sheet itself.
        if (parent == Destination::StyleSheet)
            commitStyle();
        break;
    case Destination::List:
        // Stored only at the end, because \listid may follow the levels and is the key of the
        // entry.
        if (parent != Destination::List &&
            (m_tables.lists.size() < MaxEntries || m_tables.lists.contains(m_listId))) {
            m_tables.lists.insert(m_listId, m_list);
            ++m_tables.listRevision;
        }
        break;
    case Destination::ListLevel:
        // Levels are numbered by their order here, and any beyond nine are dropped.
        if (parent == Destination::List && m_list.levels.size() < 9)
            m_list.levels.append(m_level);
        break;
    case Destination::ListOverride:
        if (parent != Destination::ListOverride && m_tables.listOverrides.size() < MaxEntries) {
            m_tables.listOverrides.insert(m_overrideLs, m_overrideListId);
            if (!m_overrideStarts.isEmpty())
                m_tables.listOverrideStarts.insert(m_overrideLs, m_overrideStarts);
            ++m_tables.listRevision;
        }
        break;
    case Destination::Pn:
        // Closing the group restored the older paragraph state, so the result is copied outwards
        // by hand. The texts below move the same way, first from their own group to \pn and from
        // there to the paragraph.
        if (parent != Destination::Pn)
            m_state.para.pn = closed.para.pn;
        break;
    case Destination::PnTextBefore:
        if (parent == Destination::Pn)
            m_state.para.pn.textBefore = closed.para.pn.textBefore;
        break;
    case Destination::PnTextAfter:
        if (parent == Destination::Pn)
            m_state.para.pn.textAfter = closed.para.pn.textAfter;
        break;
    case Destination::Picture:
        if (parent != Destination::Picture)
            finishPicture();
        break;
    default:
        break;
    }
}

void Interpreter::endField(int field)
{
    // A field without a result shows nothing, but for the text a
    // MACROBUTTON shows in its place.
    const Field &ended = m_fields[size_t(field)];
    // The text is added only where the field stood in the body and the body is being read again; a
    // nested field or one in a skipped group adds nothing.
    if (ended.hasResult || ended.parent != Destination::Body ||
        m_state.destination != Destination::Body)
        return;
    if (const QString text = macroButtonText(ended.instruction); !text.isEmpty())
        m_builder.appendText(text, m_state);
}

// Turns hex digits into bytes and passes over everything else, such as line breaks. The first
// digit of a pair waits in the picture, so a pair may be split between two calls: "4" gives 4,
// then "f" makes 4 << 4 | 15, or 0x4f.
void Interpreter::pictureBytes(QByteArrayView hex)
{
    Picture &picture = m_picture;
    for (const char c : hex) {
        int value;
        if (c >= '0' && c <= '9')
            value = c - '0';
        else if (c >= 'a' && c <= 'f')
            value = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            value = c - 'A' + 10;
        else
            continue;
        if (picture.pendingNibble < 0) {
            picture.pendingNibble = value;
        } else {
            picture.data.append(char(picture.pendingNibble << 4 | value));
            picture.pendingNibble = -1;
        }
    }
}

void Interpreter::finishPicture()
{
    if (m_state.destination != Destination::Body)
        return;
    PictureInfo info;
    info.kind = m_picture.kind == Picture::Png    ? PictureInfo::Png
                : m_picture.kind == Picture::Jpeg ? PictureInfo::Jpeg
                                                  : PictureInfo::Other;
    info.width = m_picture.width;
    info.height = m_picture.height;
    info.goalWidth = m_picture.goalWidth;
    info.goalHeight = m_picture.goalHeight;
    info.scaleX = m_picture.scaleX;
    info.scaleY = m_picture.scaleY;
    const PictureResult result = makePicture(info, m_picture.data);
    // Releases the collected data as soon as the resource is made, also when it turns out to be
    // null.
    m_picture = Picture();
    if (result.resource.isNull())
        return;
    m_builder.appendImage(result.resource, result.width, result.height, result.jpeg, m_state);
    // A picture alone counts as the field's result, so endField adds no text in its place.
    if (m_state.field >= 0)
        m_fields[size_t(m_state.field)].hasResult = true;
}

} // namespace rtf
