/*
 * Translates between the numbering numbers of a paragraph and Qt's list formats, through two
 * constant tables that are read in both directions. A kind selects a list style by its index,
 * while a numbering style selects a prefix and suffix pair. The start and the tab are read from
 * format properties of their own.
 */
#include "platform/richedit/ListNumbering.h"

#include "platform/text/DocumentConventions.h"

#include <QString>

#include <array>

namespace {

// The index is the numbering kind, so the order matters: kind 3 gives ListLowerAlpha. Entry 0 only
// fills its place.
constexpr std::array<QTextListFormat::Style, 7> stylesByNumbering = {
    QTextListFormat::ListStyleUndefined, QTextListFormat::ListDisc,
    QTextListFormat::ListDecimal,        QTextListFormat::ListLowerAlpha,
    QTextListFormat::ListUpperAlpha,     QTextListFormat::ListLowerRoman,
    QTextListFormat::ListUpperRoman,
};

struct NumberFrame {
    int style;
    const char16_t *prefix;
    const char16_t *suffix;
};

constexpr std::array<NumberFrame, 4> numberFrames = {{
    {0x000, u"", u")"},
    {0x100, u"(", u")"},
    {0x200, u"", u"."},
    {0x300, u"", u""},
}};

} // namespace

QTextListFormat::Style listStyleForNumbering(int numbering)
{
    if (numbering < 1 || numbering >= int(stylesByNumbering.size()))
        return QTextListFormat::ListStyleUndefined;
    return stylesByNumbering[std::size_t(numbering)];
}

int numberingForListStyle(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListDisc:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListSquare:
    // A list with no mark of Qt's shows its document's own bullet.
    case QTextListFormat::ListStyleUndefined:
        return 1;
    default:
        break;
    }
    // Starts at 2 because the switch has already answered for entries 0 and 1; a style outside the
    // table gives 0.
    for (std::size_t i = 2; i < stylesByNumbering.size(); ++i) {
        if (stylesByNumbering[i] == style)
            return int(i);
    }
    return 0;
}

bool applyNumberingStyle(QTextListFormat &format, int numberingStyle)
{
    for (const NumberFrame &frame : numberFrames) {
        if (frame.style == numberingStyle) {
            format.setNumberPrefix(QString::fromUtf16(frame.prefix));
            format.setNumberSuffix(QString::fromUtf16(frame.suffix));
            return true;
        }
    }
    return false;
}

int numberingStyleOf(const QTextListFormat &format)
{
    const QString prefix = format.numberPrefix();
    const QString suffix = format.numberSuffix();
    for (const NumberFrame &frame : numberFrames) {
        // Both parts must match: "(" with "." fits no frame and falls through to 0x300.
        if (prefix == QStringView(frame.prefix) && suffix == QStringView(frame.suffix))
            return frame.style;
    }
    return 0x300;
}

int numberingStartOf(const QTextListFormat &format)
{
    // intProperty gives 0 for a missing property, so the test keeps a stored start of 0 apart from
    // none, which counts as 1.
    return format.hasProperty(ListNumberStart) ? format.intProperty(ListNumberStart) : 1;
}

int numberingTabOf(const QTextListFormat &format)
{
    return format.intProperty(ListNumberTab);
}
