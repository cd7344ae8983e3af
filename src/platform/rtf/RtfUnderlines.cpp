/*
 * Maps RTF underline kinds to Qt underline styles and back through one table. setUnderline() gives
 * a format the nearest style and stores the exact word only when that style alone would be written
 * as a different one. underlineWord() starts from the style and uses the stored word only if the
 * word's row has that same style; otherwise it falls back to the usual word for the style.
 */
#include "platform/rtf/RtfUnderlines.h"

#include <iterator>

namespace rtf {

namespace {

using Style = QTextCharFormat::UnderlineStyle;

// The row position is the numeric value of UnderlineKind, so rows and enumerators must keep the
// same order. Several rows share a style, so a style alone can't identify its row.
struct Kind {
    const char *word;
    Style style;
};

// By UnderlineKind.
constexpr Kind kinds[] = {
    {"", QTextCharFormat::NoUnderline},
    {"\\ul", QTextCharFormat::SingleUnderline},
    {"\\uld", QTextCharFormat::DotLine},
    {"\\uldash", QTextCharFormat::DashUnderline},
    {"\\uldashd", QTextCharFormat::DashDotLine},
    {"\\uldashdd", QTextCharFormat::DashDotDotLine},
    {"\\uldb", QTextCharFormat::SingleUnderline},
    {"\\ulhwave", QTextCharFormat::WaveUnderline},
    {"\\ulldash", QTextCharFormat::DashUnderline},
    {"\\ulth", QTextCharFormat::SingleUnderline},
    {"\\ulthd", QTextCharFormat::DotLine},
    {"\\ulthdash", QTextCharFormat::DashUnderline},
    {"\\ulthdashd", QTextCharFormat::DashDotLine},
    {"\\ulthdashdd", QTextCharFormat::DashDotDotLine},
    {"\\ulthldash", QTextCharFormat::DashUnderline},
    {"\\ululdbwave", QTextCharFormat::WaveUnderline},
    {"\\ulw", QTextCharFormat::SingleUnderline},
    {"\\ulwave", QTextCharFormat::WaveUnderline},
};

// The word for each Qt style, when the format keeps no kind of its own.
QByteArrayView wordOfStyle(Style style)
{
    switch (style) {
    case QTextCharFormat::NoUnderline:
        return {};
    case QTextCharFormat::DashUnderline:
        return "\\uldash";
    case QTextCharFormat::DotLine:
        return "\\uld";
    case QTextCharFormat::DashDotLine:
        return "\\uldashd";
    case QTextCharFormat::DashDotDotLine:
        return "\\uldashdd";
    case QTextCharFormat::WaveUnderline:
    case QTextCharFormat::SpellCheckUnderline:
        return "\\ulwave";
    default:
        return "\\ul";
    }
}

} // namespace

void setUnderline(QTextCharFormat &format, UnderlineKind kind)
{
    // A negative kind wraps to a huge index, so the single upper bound check rejects it too. None
    // returns early and leaves any underline already in the format untouched.
    const auto index = size_t(kind);
    if (kind == UnderlineKind::None || index >= std::size(kinds))
        return;
    format.setUnderlineStyle(kinds[index].style);
    // Only what the style alone would not write back.
    if (wordOfStyle(kinds[index].style) != QByteArrayView(kinds[index].word))
        format.setProperty(UnderlineKindProperty, QString::fromLatin1(kinds[index].word + 1));
}

QByteArrayView underlineWord(const QTextCharFormat &format)
{
    // A format without an explicit style can still carry the plain font underline flag, which
    // counts as a single underline.
    const Style style = format.hasProperty(QTextFormat::TextUnderlineStyle)
                            ? format.underlineStyle()
                            : (format.fontUnderline() ? QTextCharFormat::SingleUnderline
                                                      : QTextCharFormat::NoUnderline);
    if (style == QTextCharFormat::NoUnderline)
        return {};
    // The kept kind counts while the style is still the one it was shown as.
    const QString kept = format.stringProperty(UnderlineKindProperty);
    if (!kept.isEmpty()) {
        for (size_t i = 1; i < std::size(kinds); ++i) {
            if (kinds[i].style == style && kept == QLatin1String(kinds[i].word + 1))
                return kinds[i].word;
        }
    }
    return wordOfStyle(style);
}

} // namespace rtf
