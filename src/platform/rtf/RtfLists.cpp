// Lists: the list table's levels and the legacy \pn numbering, as Qt lists.
#include "platform/rtf/RtfLists.h"

#include "platform/rtf/RtfTables.h"
#include "platform/rtf/RtfUnits.h"

namespace rtf {

std::optional<QTextListFormat::Style> listStyleForNumberFormat(int numberFormat)
{
    switch (numberFormat) {
    case 0:  // 1, 2, 3
    case 5:  // cardinal text, shown as numbers
    case 6:  // ordinal text
    case 22: // 01, 02
        return QTextListFormat::ListDecimal;
    case 1:
        return QTextListFormat::ListUpperRoman;
    case 2:
        return QTextListFormat::ListLowerRoman;
    case 3:
        return QTextListFormat::ListUpperAlpha;
    case 4:
        return QTextListFormat::ListLowerAlpha;
    case 23:
        return QTextListFormat::ListDisc;
    default:
        return std::nullopt;
    }
}

QTextListFormat::Style bulletStyle(QChar bullet, const QString &font)
{
    char16_t c = bullet.unicode();
    // Symbol fonts' characters as Word writes them with \u: in the private
    // use area.
    if (c >= 0xF020 && c <= 0xF0FF)
        c -= 0xF000;
    if (font.contains(QLatin1String("wingdings"), Qt::CaseInsensitive)) {
        switch (c) {
        case 0x6E: // black square
        case 0x6F: // white square
        case 0x70:
        case 0x71: // shadowed squares
        case 0x72:
        case 0xA7: // small square
        case 0xA8:
            return QTextListFormat::ListSquare;
        case 0x6D: // shadowed circle
        case 0xA1: // white circle
            return QTextListFormat::ListCircle;
        default:
            return QTextListFormat::ListDisc;
        }
    }
    switch (c) {
    case u'o':
    case 0x25CB: // white circle
    case 0x25E6: // white bullet
    case 0x25EF:
    case 0x26AA:
        return QTextListFormat::ListCircle;
    case 0x25A0: // black square
    case 0x25A1:
    case 0x25AA: // small squares
    case 0x25AB:
    case 0x25FB:
    case 0x25FC:
    case 0x25FD:
    case 0x25FE:
        return QTextListFormat::ListSquare;
    default:
        return QTextListFormat::ListDisc;
    }
}

void applyLevelText(QTextListFormat &format, const QString &levelText)
{
    // "\'02\'00." is two characters, the first being the number of level 0.
    if (levelText.isEmpty())
        return;
    const QString text = levelText.mid(1, levelText.at(0).unicode());
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).unicode() < 9) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return;
    format.setNumberPrefix(text.left(first));
    format.setNumberSuffix(text.mid(last + 1).trimmed());
}

std::optional<QTextListFormat> HeadTables::listFormat(int listOverride, int level) const
{
    const auto id = listOverrides.constFind(listOverride);
    if (id == listOverrides.cend())
        return std::nullopt;
    const auto list = lists.constFind(*id);
    if (list == lists.cend() || list->levels.isEmpty())
        return std::nullopt;
    const int index = qBound(0, level, int(list->levels.size()) - 1);
    const ListLevelEntry &entry = list->levels.at(index);
    const auto style = listStyleForNumberFormat(entry.numberFormat);
    if (!style)
        return std::nullopt;
    QTextListFormat format;
    format.setStyle(*style);
    if (*style == QTextListFormat::ListDisc && entry.text.size() > 1)
        format.setStyle(bulletStyle(entry.text.at(1), fonts.value(entry.font).name));
    format.setIndent(qBound(0, level, 8) + 1);
    const QHash<int, int> starts = listOverrideStarts.value(listOverride);
    format.setProperty(ListStartProperty, starts.value(index, entry.start));
    if (*style != QTextListFormat::ListDisc) {
        format.setNumberSuffix(QString());
        applyLevelText(format, entry.text);
    }
    return format;
}

bool applyPnWord(PnState &pn, Kw id, int parameter)
{
    switch (id) {
    case Kw::Pnlvl:
        pn.level = qBound(0, parameter - 1, 8);
        if (pn.kind == PnState::None || pn.kind == PnState::Bullet)
            pn.kind = PnState::Decimal;
        return true;
    case Kw::Pnlvlblt:
        pn.kind = PnState::Bullet;
        pn.level = 0;
        return true;
    case Kw::Pnlvlbody:
        if (pn.kind == PnState::None || pn.kind == PnState::Bullet)
            pn.kind = PnState::Decimal;
        pn.level = 0;
        return true;
    case Kw::Pnlvlcont:
        pn.continuation = true;
        return true;
    case Kw::Pndec:
    case Kw::Pnlcltr:
    case Kw::Pnucltr:
    case Kw::Pnlcrm:
    case Kw::Pnucrm:
        if (pn.kind != PnState::Bullet) {
            pn.kind = id == Kw::Pndec     ? PnState::Decimal
                      : id == Kw::Pnlcltr ? PnState::LowerAlpha
                      : id == Kw::Pnucltr ? PnState::UpperAlpha
                      : id == Kw::Pnlcrm  ? PnState::LowerRoman
                                          : PnState::UpperRoman;
        }
        return true;
    case Kw::Pnstart:
        pn.start = qBound(0, parameter, 1 << 20);
        return true;
    case Kw::Pnf:
        pn.font = parameter;
        return true;
    default:
        return false;
    }
}

QTextListFormat legacyListFormat(const PnState &pn, const HeadTables &tables)
{
    QTextListFormat format;
    switch (pn.kind) {
    case PnState::Bullet:
        format.setStyle(pn.textBefore.isEmpty()
                            ? QTextListFormat::ListDisc
                            : bulletStyle(pn.textBefore.at(0), tables.fonts.value(pn.font).name));
        break;
    case PnState::Decimal:
        format.setStyle(QTextListFormat::ListDecimal);
        break;
    case PnState::LowerAlpha:
        format.setStyle(QTextListFormat::ListLowerAlpha);
        break;
    case PnState::UpperAlpha:
        format.setStyle(QTextListFormat::ListUpperAlpha);
        break;
    case PnState::LowerRoman:
        format.setStyle(QTextListFormat::ListLowerRoman);
        break;
    case PnState::UpperRoman:
        format.setStyle(QTextListFormat::ListUpperRoman);
        break;
    case PnState::None:
        break;
    }
    format.setIndent(pn.level + 1);
    format.setProperty(ListStartProperty, pn.start);
    if (pn.kind != PnState::Bullet) {
        format.setNumberPrefix(pn.textBefore);
        format.setNumberSuffix(pn.textAfter.trimmed());
    }
    return format;
}

} // namespace rtf
