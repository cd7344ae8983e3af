/*
 * Reads and changes the character formatting of the editor's selection, and converts between a
 * QFont and the attributes used here. The setters hand a small function to changeSelectionFormat,
 * which applies it to a copy of each run's format and writes that back, or to the typing format
 * when nothing is selected. The getters for size, face, colour and font answer from the
 * selection's start, while getCharFormat compares the runs that selectionFormats gathers.
 * getCharFormat and setCharFormat deal with background and sub- or superscript, and refuse a
 * record whose cbSize is not the full size.
 */
#include "platform/richedit/RichEdit.h"

#include "platform/richedit/RichEditText.h"

#include <QTextBlock>
#include <QTextDocument>

namespace {

// The control keeps sizes between these, whatever is asked of it.
constexpr int minimumSize = 1;
constexpr int maximumSize = 1638;
constexpr int faceNameLength = 31;

// An invalid colour means that the text sets none; setColor takes the same convention back.
QColor foregroundColor(const QTextCharFormat &format)
{
    const QBrush brush = format.foreground();
    return brush.style() == Qt::NoBrush ? QColor() : brush.color();
}

bool hasBackground(const QTextCharFormat &format)
{
    return format.background().style() != Qt::NoBrush;
}

// Alignments other than sub- and superscript count as no effect, so getCharFormat sees them as
// alike.
quint32 positionEffect(const QTextCharFormat &format)
{
    switch (format.verticalAlignment()) {
    case QTextCharFormat::AlignSubScript:
        return CFE_SUBSCRIPT;
    case QTextCharFormat::AlignSuperScript:
        return CFE_SUPERSCRIPT;
    default:
        return 0;
    }
}

void setFaceName(QTextCharFormat &format, const QString &name)
{
    // The name goes into the list of families, so the single-family property is dropped lest the
    // two disagree.
    format.clearProperty(QTextFormat::FontFamily);
    format.setFontFamilies(QStringList{name.left(faceNameLength)});
}

void setSize(QTextCharFormat &format, int points)
{
    // A run sized in pixels would otherwise carry two sizes at once.
    format.clearProperty(QTextFormat::FontPixelSize);
    // Qt shows a size relative to the document's (a pasted heading) in
    // place of the one set here.
    format.clearProperty(QTextFormat::FontSizeAdjustment);
    // A size out of range is clamped, not refused: 0 gives 1 and 2000 gives 1638.
    format.setFontPointSize(qBound(minimumSize, points, maximumSize));
}

void setColor(QTextCharFormat &format, const QColor &color)
{
    if (color.isValid())
        format.setForeground(color);
    else
        format.clearForeground();
}

} // namespace

QFont FontAttributes::toFont() const
{
    QFont font(name);
    // QFont accepts no point size of zero or less; the font then keeps its default size.
    if (size > 0)
        font.setPointSize(size);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    font.setFixedPitch(pitch == Pitch::Fixed);
    return font;
}

FontAttributes FontAttributes::fromFont(const QFont &font, const QColor &color)
{
    FontAttributes attributes;
    attributes.color = color;
    attributes.name = font.family();
    // This is -1 for a font sized in pixels, a value that toFont passes over.
    attributes.size = font.pointSize();
    attributes.bold = font.bold();
    attributes.italic = font.italic();
    attributes.underline = font.underline();
    attributes.strikeOut = font.strikeOut();
    attributes.pitch = font.fixedPitch() ? Pitch::Fixed : Pitch::Default;
    return attributes;
}

QTextCharFormat RichEdit::selectionFormat() const
{
    const QTextCursor cursor = textCursor();
    return cursor.hasSelection() ? charFormatAt(*document(), cursor.selectionStart())
                                 : currentCharFormat();
}

// The result is never empty, which getCharFormat relies on when it takes the first format.
QList<QTextCharFormat> RichEdit::selectionFormats() const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return {currentCharFormat()};
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    QList<QTextCharFormat> formats;
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Both ranges exclude their end: a fragment at 5 of length 3 ends at 8, so a selection
            // from 8 to 10 leaves it out.
            if (fragment.position() < end && fragment.position() + fragment.length() > start)
                formats.append(fragment.charFormat());
        }
    }
    if (formats.isEmpty()) // only paragraph breaks
        formats.append(charFormatAt(*document(), start));
    return formats;
}

// The function passed in runs once for each run of text, so it must work from the format it is
// given and may clear properties as well as set them.
void RichEdit::changeSelectionFormat(const CharChange &change)
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        // The insertion point: the text typed next takes it.
        QTextCharFormat format = currentCharFormat();
        change(format);
        setCurrentCharFormat(format);
        return;
    }

    // Each run keeps its own other attributes, so the change goes run by run,
    // paragraph breaks included (an empty paragraph types in their format).
    struct Run {
        int start;
        int end;
        QTextCharFormat format;
    };
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    // Runs are gathered before anything is written, because a new format can split or join the
    // fragments being walked. Formatting moves no text, so the stored positions stay right.
    QList<Run> runs;
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Clips the fragment to the selection: with 4 to 12 selected, a fragment from 0 to 6
            // gives the run 4 to 6.
            const int from = qMax(start, fragment.position());
            const int to = qMin(end, fragment.position() + fragment.length());
            if (from < to)
                runs.append({from, to, fragment.charFormat()});
        }
        // A block's length counts its closing break: a block at 10 of length 6 has text at 10 to
        // 14 and its break at 15. Qt keeps the following paragraph's character format on that
        // break, hence block.next() below.
        const int breakPosition = block.position() + block.length() - 1;
        if (breakPosition >= start && breakPosition < end && block.next().isValid() &&
            document()->characterAt(breakPosition) == QChar::ParagraphSeparator)
            runs.append({breakPosition, breakPosition + 1, block.next().charFormat()});
    }

    // A separate cursor leaves the user's selection in place, and the edit block makes all runs
    // one undo step.
    QTextCursor editor(document());
    editor.beginEditBlock();
    for (Run &run : runs) {
        change(run.format);
        editor.setPosition(run.start);
        editor.setPosition(run.end, QTextCursor::KeepAnchor);
        // The format is replaced, not merged: a merge could not take away a property that the
        // change cleared.
        editor.setCharFormat(run.format);
    }
    editor.endEditBlock();
}

int RichEdit::selSize() const
{
    // A size relative to the document's is already the shown one, though
    // the font does not count it as set.
    const QTextCharFormat format = selectionFormat();
    const QFont font = format.hasProperty(QTextFormat::FontSizeAdjustment)
                           ? format.font()
                           : format.font().resolve(document()->defaultFont());
    // The fraction is dropped, so 10.5 points read as 10.
    if (font.pointSizeF() > 0)
        return int(font.pointSizeF());
    // A font sized in pixels has no point size: 16 pixels at 96 dots per inch are 16 * 72 / 96 =
    // 12 points.
    return int(font.pixelSize() * 72.0 / logicalDpiY());
}

void RichEdit::setSelSize(int points)
{
    changeSelectionFormat([points](QTextCharFormat &format) { setSize(format, points); });
}

// The document's default font supplies the family when the text sets none. The name is cut to the
// length that setFaceName stores.
QString RichEdit::selFaceName() const
{
    return selectionFormat()
        .font()
        .resolve(document()->defaultFont())
        .family()
        .left(faceNameLength);
}

void RichEdit::setSelFaceName(const QString &name)
{
    changeSelectionFormat([&name](QTextCharFormat &format) { setFaceName(format, name); });
}

QColor RichEdit::selColor() const
{
    return foregroundColor(selectionFormat());
}

void RichEdit::setSelColor(const QColor &color)
{
    changeSelectionFormat([&color](QTextCharFormat &format) { setColor(format, color); });
}

FontAttributes RichEdit::selFont() const
{
    const QTextCharFormat format = selectionFormat();
    const QFont font = format.font().resolve(document()->defaultFont());
    FontAttributes attributes;
    attributes.color = foregroundColor(format);
    attributes.name = selFaceName();
    attributes.size = selSize();
    attributes.bold = font.bold();
    attributes.italic = font.italic();
    attributes.underline = font.underline();
    attributes.strikeOut = font.strikeOut();
    // Without the property the pitch stays Default, which keeps an unstated pitch apart from an
    // explicitly variable one.
    if (format.hasProperty(QTextFormat::FontFixedPitch))
        attributes.pitch = format.fontFixedPitch() ? FontAttributes::Pitch::Fixed
                                                   : FontAttributes::Pitch::Variable;
    return attributes;
}

// Runs that differed in these attributes come out alike, but keep what is not listed here, such as
// their background and vertical position.
void RichEdit::setSelFont(const FontAttributes &font)
{
    changeSelectionFormat([&font](QTextCharFormat &format) {
        setColor(format, font.color);
        setFaceName(format, font.name);
        format.setFontWeight(font.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(font.italic);
        format.setFontUnderline(font.underline);
        format.setFontStrikeOut(font.strikeOut);
        setSize(format, font.size);
        if (font.pitch == FontAttributes::Pitch::Default)
            format.clearProperty(QTextFormat::FontFixedPitch);
        else
            format.setFontFixedPitch(font.pitch == FontAttributes::Pitch::Fixed);
    });
}

bool RichEdit::getCharFormat(CharFormat &format) const
{
    if (format.cbSize != CharFormat::fullSize)
        return false;
    const QList<QTextCharFormat> formats = selectionFormats();
    const QTextCharFormat &first = formats.first();

    // A member is reported alike only when the whole selection shares it,
    // and an effect only when every character has it.
    quint32 alike = CFM_BACKCOLOR | CFM_SUBSCRIPT;
    quint32 everywhere = CFE_AUTOBACKCOLOR | CFE_SUBSCRIPT | CFE_SUPERSCRIPT;
    for (const QTextCharFormat &each : formats) {
        if (hasBackground(each) != hasBackground(first) ||
            (hasBackground(each) && each.background().color() != first.background().color()))
            alike &= ~CFM_BACKCOLOR;
        if (positionEffect(each) != positionEffect(first))
            alike &= ~CFM_SUBSCRIPT;
        const quint32 effects =
            (hasBackground(each) ? 0 : CFE_AUTOBACKCOLOR) | positionEffect(each);
        // An effect survives only if no run lacks it: a subscript run (0x00010000) and a
        // superscript run (0x00020000) leave neither.
        everywhere &= effects;
    }
    format.dwMask = alike;
    format.dwEffects = everywhere;
    // When the backgrounds differ this is still the first run's, so the caller has to look at
    // CFM_BACKCOLOR in dwMask first.
    format.crBackColor = hasBackground(first) ? first.background().color() : QColor();
    return true;
}

bool RichEdit::setCharFormat(const CharFormat &format)
{
    if (format.cbSize != CharFormat::fullSize)
        return false;
    const bool background = format.dwMask & CFM_BACKCOLOR;
    const bool position = format.dwMask & CFM_SUBSCRIPT;
    // A mask that names neither member succeeds without touching the text or the undo history.
    if (!background && !position)
        return true;
    changeSelectionFormat([&](QTextCharFormat &text) {
        if (background) {
            if ((format.dwEffects & CFE_AUTOBACKCOLOR) || !format.crBackColor.isValid())
                text.clearBackground();
            else
                text.setBackground(format.crBackColor);
        }
        if (position) {
            // Subscript wins if both effects are set; with neither, the property is removed and
            // the text returns to the normal line.
            if (format.dwEffects & CFE_SUBSCRIPT)
                text.setVerticalAlignment(QTextCharFormat::AlignSubScript);
            else if (format.dwEffects & CFE_SUPERSCRIPT)
                text.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
            else
                text.clearProperty(QTextFormat::TextVerticalAlignment);
        }
    });
    return true;
}
