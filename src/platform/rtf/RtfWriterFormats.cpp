// Character and paragraph formats as control words.
#include "platform/rtf/RtfWriterFormats.h"

#include "platform/rtf/RtfUnderlines.h"
#include "platform/rtf/RtfWriterHead.h"
#include "platform/rtf/RtfWriterText.h"
#include "platform/text/DocumentConventions.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>

namespace rtf {

namespace {

// The first entry of the family list wins; the single-family property is read only when that list
// is empty. The result is empty when neither is set.
QString family(const QTextCharFormat &format)
{
    const QStringList families = format.property(QTextFormat::FontFamilies).toStringList();
    if (!families.isEmpty())
        return families.first();
    return format.stringProperty(QTextFormat::FontFamily);
}

// A brush property can be present yet hold NoBrush; that counts as no colour, so no colour word is
// written and the colour table gets no request.
bool hasBrush(const QTextCharFormat &format, int property)
{
    return format.hasProperty(property) && format.brushProperty(property).style() != Qt::NoBrush;
}

int twips(qreal pixels)
{
    return documentUnitsToTwips(pixels);
}

} // namespace

// The relative size is tested first, then points, then pixels. Each branch returns at least 1,
// because the caller takes 0 to mean that the format has no size of its own.
int halfPoints(const QTextCharFormat &format, int defaultHalfPoints)
{
    // A size relative to the document's (HTML's headings and "x-large",
    // pasted from other programs) is shown by Qt in place of any other size,
    // at these steps.
    if (format.hasProperty(QTextFormat::FontSizeAdjustment)) {
        static constexpr qreal steps[] = {0.7, 0.8, 1.0, 1.2, 1.5, 2.0, 2.4};
        // Adjustments -2 to 4 map to indexes 0 to 6, and values beyond them take the end steps.
        // With a default of 24 half-points, an adjustment of 2 selects 1.5 and gives 36.
        const int step = qBound(0, format.intProperty(QTextFormat::FontSizeAdjustment) + 2, 6);
        return qMax(1, qRound(defaultHalfPoints * steps[step]));
    }
    if (format.hasProperty(QTextFormat::FontPointSize))
        return qMax(1, qRound(format.fontPointSize() * 2));
    // At 96 dots per inch a pixel is 0.75 point, or 1.5 half-points: 16 pixels give 24, which is
    // 12 points.
    if (format.hasProperty(QTextFormat::FontPixelSize))
        return qMax(1, qRound(format.intProperty(QTextFormat::FontPixelSize) * 1.5));
    return 0;
}

// Only attributes that are on get a word, since the preceding \plain has switched the others off.
// Font and colour numbers come from the tables passed in, so the head that declares those tables
// has to be produced after the body.
QByteArray characterWords(const QTextCharFormat &format, int defaultHalfPoints, FontTable &fonts,
                          ColorTable &colors)
{
    QByteArray out;
    appendWord(out, "\\f", fonts.index(family(format)));
    const int size = halfPoints(format, defaultHalfPoints);
    appendWord(out, "\\fs", size > 0 ? size : defaultHalfPoints);
    // RTF bold is either on or off, so every weight from DemiBold up becomes the same \b.
    if (format.fontWeight() >= QFont::DemiBold)
        out += "\\b";
    if (format.fontItalic())
        out += "\\i";
    if (!underlineMarksHiddenText(format))
        out += underlineWord(format);
    if (format.fontStrikeOut())
        out += "\\strike";
    if (format.fontCapitalization() == QFont::AllUppercase)
        out += "\\caps";
    else if (format.fontCapitalization() == QFont::SmallCaps)
        out += "\\scaps";
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        out += "\\super";
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        out += "\\sub";
    if (isHiddenText(format))
        out += "\\v";
    if (hasBrush(format, QTextFormat::ForegroundBrush))
        appendWord(out, "\\cf", colors.index(format.foreground().color()));
    if (hasBrush(format, QTextFormat::BackgroundBrush)) {
        // Shading for Word and LibreOffice, highlight for WordPad.
        const int index = colors.index(format.background().color());
        appendWord(out, "\\chcbpat", index);
        appendWord(out, "\\highlight", index);
    }
    // The space ends the last control word and is consumed by the reader. Without it, \b followed
    // by the text "old" would be read as the word \bold.
    out += ' ';
    return out;
}

// Relies on the \pard before it: left alignment, zero indents and zero spacing are its defaults
// and are left out. No closing space is added, so what the caller appends next must begin with a
// backslash or a brace, not with text.
QByteArray paragraphWords(const QTextBlockFormat &format)
{
    QByteArray out;
    switch (horizontalAlignment(format.alignment())) {
    case Qt::AlignHCenter:
        out += "\\qc";
        break;
    case Qt::AlignRight:
        out += "\\qr";
        break;
    case Qt::AlignJustify:
        out += "\\qj";
        break;
    default:
        break;
    }
    if (format.layoutDirection() == Qt::RightToLeft)
        out += "\\rtlpar";
    if (const int left = twips(savedLeftMargin(format)))
        appendWord(out, "\\li", left);
    if (const int right = twips(format.rightMargin()))
        appendWord(out, "\\ri", right);
    // A negative value is written as it is and gives a hanging first line.
    if (const int first = twips(format.textIndent()))
        appendWord(out, "\\fi", first);
    if (const int before = twips(format.topMargin()))
        appendWord(out, "\\sb", before);
    if (const int after = twips(format.bottomMargin()))
        appendWord(out, "\\sa", after);
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        // With \slmult1 the value counts in 240ths of a single line, so 150 percent becomes
        // \sl360.
        appendWord(out, "\\sl", qRound(format.lineHeight() * 240 / 100));
        out += "\\slmult1";
        break;
    case QTextBlockFormat::MinimumHeight:
        appendWord(out, "\\sl", twips(format.lineHeight()));
        out += "\\slmult0";
        break;
    case QTextBlockFormat::FixedHeight:
        // The sign carries the meaning: a positive \sl is a minimum height that taller text can
        // stretch, a negative one is exact. A fixed height of 300 twips is written as \sl-300.
        appendWord(out, "\\sl", -twips(format.lineHeight()));
        out += "\\slmult0";
        break;
    default:
        break;
    }
    for (const QTextOption::Tab &tab : format.tabPositions()) {
        // The kind word applies to the \tx that follows, so it must come first. A left tab is the
        // default kind and has no word.
        switch (tab.type) {
        case QTextOption::RightTab:
            out += "\\tqr";
            break;
        case QTextOption::CenterTab:
            out += "\\tqc";
            break;
        case QTextOption::DelimiterTab:
            out += "\\tqdec";
            break;
        case QTextOption::LeftTab:
            break;
        }
        appendWord(out, "\\tx", twips(tab.position));
    }
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        out += "\\pagebb";
    return out;
}

} // namespace rtf
