#include "platform/dialogs/FontChoice.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <limits>

namespace {

// The installed face by that name, in the font database's spelling, or the
// one the system draws in its place.
QString faceToShow(const FontAttributes &attributes)
{
    const QStringList families = QFontDatabase::families();
    for (const QString &family : families)
        if (family.compare(attributes.name, Qt::CaseInsensitive) == 0 &&
            !QFontDatabase::isPrivateFamily(family))
            return family;
    return QFontInfo(attributes.toFont()).family();
}

// The face's own style nearest to the weight and slant: the slant first,
// then the weight, then the plain style before its variants ("Bold" before
// "Condensed Bold").
QString styleToShow(const QString &family, bool bold, bool italic)
{
    const int weight = bold ? QFont::Bold : QFont::Normal;
    QString best;
    int bestScore = std::numeric_limits<int>::max();
    const QStringList styles = QFontDatabase::styles(family);
    for (const QString &style : styles) {
        const QFont font = QFontDatabase::font(family, style, 12);
        int score = (font.italic() != italic ? 1'000'000 : 0) +
                    qAbs(font.weight() - weight) * 1000 + int(style.size());
        if (italic && font.style() == QFont::StyleOblique)
            score += 100; // a true italic before an oblique
        if (score < bestScore) {
            bestScore = score;
            best = style;
        }
    }
    return best;
}

} // namespace

QFont fontToShow(const FontAttributes &attributes)
{
    const QString family = faceToShow(attributes);
    const int size = attributes.size > 0 ? attributes.size : QFontInfo(QFont(family)).pointSize();
    const QString style = styleToShow(family, attributes.bold, attributes.italic);
    QFont font = style.isEmpty() ? QFont(family, size) : QFontDatabase::font(family, style, size);
    if (style.isEmpty()) {
        font.setBold(attributes.bold);
        font.setItalic(attributes.italic);
    }
    font.setUnderline(attributes.underline);
    font.setStrikeOut(attributes.strikeOut);
    return font;
}

FontAttributes fontChosen(const FontAttributes &loaded, const QFont &opened, const QFont &chosen)
{
    FontAttributes result = loaded;
    if (chosen.family() != opened.family()) {
        result.name = chosen.family();
        // The face decides whether the pitch is fixed; a variable pitch the
        // selection had stays said.
        if (QFontInfo(chosen).fixedPitch())
            result.pitch = FontAttributes::Pitch::Fixed;
        else if (loaded.pitch == FontAttributes::Pitch::Variable)
            result.pitch = FontAttributes::Pitch::Variable;
        else
            result.pitch = FontAttributes::Pitch::Default;
    }
    // A face without a bold or italic style of its own opens on its plain
    // style: left there, the text keeps the bold or italic it had.
    if (chosen.weight() != opened.weight() || chosen.style() != opened.style()) {
        result.bold = chosen.bold();
        result.italic = chosen.italic();
    }
    if (chosen.pointSize() != opened.pointSize())
        result.size = chosen.pointSize();
    result.underline = chosen.underline();
    result.strikeOut = chosen.strikeOut();
    return result;
}
