/*
 * Translates the parsed character and paragraph state into Qt formats. Numbers arrive in RTF
 * units, half points for fonts and twips for distances, and are converted here; font and colour
 * numbers are looked up in the head tables. Properties at their neutral value are mostly left
 * unset, so the document's defaults apply. The hash lets a CharState serve as a key, so it must
 * agree with that type's equality.
 */
#include "platform/rtf/RtfFormats.h"

#include "platform/rtf/RtfTables.h"
#include "platform/rtf/RtfUnderlines.h"
#include "platform/rtf/RtfUnits.h"
#include "platform/text/DocumentConventions.h"

#include <QFont>

namespace rtf {

size_t qHash(const CharState &state, size_t seed)
{
    // Each flag has bits of its own. Adding 1 to vertical turns -1, 0 and 1 into 0, 1 and 2, which
    // fit in bits 7 and 8 below the underline kind.
    const int flags = state.bold | state.italic << 1 | state.strike << 3 | state.hidden << 4 |
                      state.caps << 5 | state.smallCaps << 6 | (state.vertical + 1) << 7 |
                      state.underline << 9;
    return qHashMulti(seed, flags, state.fontSize, state.font, state.foreground, state.background,
                      state.shading, state.highlight, state.href);
}

QTextCharFormat charFormat(const CharState &state, const HeadTables &tables)
{
    QTextCharFormat format;
    const auto font = tables.fonts.constFind(state.font);
    // A font number without a named entry leaves the family unset instead of naming an empty one.
    if (font != tables.fonts.cend() && !font->name.isEmpty())
        format.setFontFamilies({font->name});
    // The size is in half points: 24 gives 12 pt. The lower bound keeps a zero or negative size
    // from reaching Qt, which needs one above 0.
    format.setFontPointSize(qMax(1, state.fontSize) / 2.0);
    if (state.bold)
        format.setFontWeight(QFont::Bold);
    if (state.italic)
        format.setFontItalic(true);
    setUnderline(format, UnderlineKind(state.underline));
    if (state.hidden)
        markHiddenText(format);
    if (state.strike)
        format.setFontStrikeOut(true);
    if (state.caps)
        format.setFontCapitalization(QFont::AllUppercase);
    else if (state.smallCaps)
        format.setFontCapitalization(QFont::SmallCaps);
    if (state.vertical > 0)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (state.vertical < 0)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (const QColor color = tables.color(state.foreground); color.isValid())
        format.setForeground(color);
    // A highlight wins over shading, shading over the older \cb.
    for (const int index : {state.highlight, state.shading, state.background}) {
        // An index without a valid colour falls through to the next one.
        if (const QColor color = tables.color(index); color.isValid()) {
            format.setBackground(color);
            break;
        }
    }
    if (!state.href.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(state.href);
    }
    return format;
}

QTextBlockFormat blockFormat(const ParaState &state)
{
    QTextBlockFormat format;
    format.setAlignment(state.alignment);
    if (state.rightToLeft) {
        format.setLayoutDirection(Qt::RightToLeft);
        // Left and right are the page's, whatever the direction, as other
        // word processors show them; Qt would mirror them.
        if (state.alignment == Qt::AlignLeft || state.alignment == Qt::AlignRight)
            format.setAlignment(state.alignment | Qt::AlignAbsolute);
    }
    if (state.leftIndent)
        format.setLeftMargin(twipsToPixels(state.leftIndent));
    if (state.rightIndent)
        format.setRightMargin(twipsToPixels(state.rightIndent));
    if (state.firstIndent)
        format.setTextIndent(twipsToPixels(state.firstIndent));
    if (state.spaceBefore)
        format.setTopMargin(twipsToPixels(state.spaceBefore));
    if (state.spaceAfter)
        format.setBottomMargin(twipsToPixels(state.spaceAfter));
    if (state.lineSpacing != 0) {
        // Multiples count in 240ths of a line, so 360 gives 150 percent. Without the multiple flag
        // a positive value is a least height; a negative one is an exact height with its sign
        // dropped.
        if (state.lineMultiple && state.lineSpacing > 0)
            format.setLineHeight(state.lineSpacing * 100.0 / 240,
                                 QTextBlockFormat::ProportionalHeight);
        else if (state.lineSpacing > 0)
            format.setLineHeight(twipsToPixels(state.lineSpacing), QTextBlockFormat::MinimumHeight);
        else
            format.setLineHeight(twipsToPixels(-state.lineSpacing), QTextBlockFormat::FixedHeight);
    }
    if (!state.tabs.isEmpty()) {
        // The state is const, so the twips are converted in a copy.
        QList<QTextOption::Tab> tabs = state.tabs;
        for (QTextOption::Tab &tab : tabs)
            tab.position = twipsToPixels(int(tab.position));
        format.setTabPositions(tabs);
    }
    if (state.pageBreakBefore)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return format;
}

} // namespace rtf
