// Lists: the list table's levels and the legacy \pn numbering, as Qt lists.
#include "platform/rtf/RtfLists.h"

#include "platform/rtf/RtfTables.h"
#include "platform/rtf/RtfUnits.h"

namespace rtf {

// Maps a list level's number format to the Qt style that shows it. An unlisted format gives
// nullopt, not decimal, and listFormat then makes no list at all for that level. Some formats lose
// detail here: 22 shares the plain decimal style, so its leading zero is dropped.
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

// Finds the nearest of Qt's three shapes for one bullet character, disc when nothing matches, so
// setBullet can fall back on it for characters that bulletCharacter cannot translate. It takes the
// code as the document gives it, since the font decides what that code means.
QTextListFormat::Style bulletStyle(QChar bullet, const QString &font)
{
    char16_t c = bullet.unicode();
    // Symbol fonts' characters as Word writes them with \u: in the private
    // use area.
    if (c >= 0xF020 && c <= 0xF0FF)
        c -= 0xF000;
    // Must come before the general switch, because the same code differs by font: 0x6F is a white
    // square in Wingdings but the letter o, shown as a circle, elsewhere. The name only has to
    // contain "wingdings", so numbered variants match too, while bulletCharacter wants the exact
    // name.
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

namespace {

// Wingdings' bullets, by their code in the font.
char16_t wingdingsCharacter(char16_t code)
{
    switch (code) {
    case 0x6C:
        return 0x25CF; // ●
    case 0x6D:
        return 0x274D; // ❍
    case 0x6E:
        return 0x25A0; // ■
    case 0x6F:
        return 0x25A1; // □
    case 0x71:
        return 0x2751; // ❑
    case 0x72:
        return 0x2752; // ❒
    case 0x73:
        return 0x2B27; // ⬧
    case 0x74:
        return 0x29EB; // ⧫
    case 0x75:
        return 0x25C6; // ◆
    case 0x76:
        return 0x2756; // ❖
    case 0x77:
        return 0x2B25; // ⬥
    case 0xA1:
        return 0x25CB; // ○
    case 0xA7:
        return 0x25AA; // ▪
    case 0xA8:
        return 0x25FB; // ◻
    case 0xAA:
        return 0x2726; // ✦
    case 0xAB:
        return 0x2605; // ★
    case 0xD8:
        return 0x27A2; // ➢
    case 0xDC:
        return 0x27B2; // ➲
    case 0xE8:
        return 0x2794; // ➔
    case 0xF0:
        return 0x21E8; // ⇨
    case 0xFB:
        return 0x2717; // ✗
    case 0xFC:
        return 0x2713; // ✓
    case 0xFD:
        return 0x2612; // ☒
    case 0xFE:
        return 0x2611; // ☑
    default:
        // Zero marks an unknown code: bulletCharacter rejects anything below 0x20, so the whole
        // bullet comes back empty.
        return 0;
    }
}

// Symbol's bullets, by their code in the font.
char16_t symbolCharacter(char16_t code)
{
    switch (code) {
    case 0xB7:
        return 0x2022; // •
    case 0xA7:
        return 0x2663; // ♣
    case 0xA8:
        return 0x2666; // ♦
    case 0xA9:
        return 0x2665; // ♥
    case 0xAA:
        return 0x2660; // ♠
    case 0xAE:
        return 0x2192; // →
    case 0xDE:
        return 0x21D2; // ⇒
    case 0xE0:
        return 0x25CA; // ◊
    default:
        return 0;
    }
}

// A list's bullet: Qt's disc, circle or square for the characters that they
// draw (and that the writer writes for them), the document's own character
// otherwise, Qt's nearest shape for a character not known.
void setBullet(QTextListFormat &format, const QString &bullet, const QString &font)
{
    // An empty result means that the bullet was empty or had a character with no known
    // translation. Wingdings 0xA7 becomes U+25AA and ends as Qt's square, while 0xA1 becomes
    // U+25CB, which is not among the three, and is stored as the document's own character.
    const QString character = bulletCharacter(bullet, font);
    if (character == u"\u2022" || character == u"\u25E6" || character == u"\u25AA" ||
        character.isEmpty()) {
        // The untranslated bullet is passed on, since bulletStyle reads font codes itself. The
        // empty check also guards at(0), which needs at least one character.
        format.setStyle(bullet.isEmpty() ? QTextListFormat::ListDisc
                                         : bulletStyle(bullet.at(0), font));
        return;
    }
    // The style alone no longer says what to draw: whoever reads this format has to look at
    // ListBulletCharacter.
    format.setStyle(QTextListFormat::ListStyleUndefined);
    format.setProperty(ListBulletCharacter, character);
}

} // namespace

// Translates a whole bullet to Unicode, or returns an empty string if a single character of it
// fails, so a caller never gets half a bullet.
QString bulletCharacter(const QString &bullet, const QString &font)
{
    const QString name = font.trimmed();
    const bool wingdings = name.compare(QLatin1String("Wingdings"), Qt::CaseInsensitive) == 0;
    const bool symbol = name.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0;
    QString character;
    for (const QChar c : bullet) {
        char16_t code = c.unicode();
        // Symbol fonts' characters as Word writes them with \u.
        const bool privateUse = code >= 0xF020 && code <= 0xF0FF;
        if (privateUse)
            code -= 0xF000;
        // Wingdings is tested first because a private use character in any other font is read as
        // Symbol's. U+F0A7 is thus a small square in Wingdings but a club in Arial.
        if (wingdings)
            code = wingdingsCharacter(code);
        else if (symbol || privateUse)
            code = symbolCharacter(code);
        else if (code == 0xB7)
            code = 0x2022; // Symbol's bullet, its font left out, as others show it
        // Catches the tables' zero as well as control characters that came straight from the
        // document.
        if (code < 0x20 || (code >= 0x7F && code < 0xA0))
            return {};
        character += QChar(code);
    }
    // Characters beyond U+FFFF pass through the loop as two surrogates; a lone one makes the text
    // invalid and the bullet unknown.
    return QStringView(character).isValidUtf16() ? character : QString();
}

void applyLevelText(QTextListFormat &format, const QString &levelText)
{
    // "\'02\'00." is two characters, the first being the number of level 0.
    if (levelText.isEmpty())
        return;
    // The first character is a length, not text; mid stops at the end if it is too large.
    const QString text = levelText.mid(1, levelText.at(0).unicode());
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Values below 9 are placeholders for level numbers. With the text "(", 0, ".", 1, ")",
        // first is 1 and last is 3, so the prefix is "(" and the suffix ")"; the dot between the
        // numbers is dropped.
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
    // A list with fewer levels than asked for uses its last one: level 3 of a one-level list reads
    // entry 0, yet is still indented as level 3 below.
    const int index = qBound(0, level, int(list->levels.size()) - 1);
    const ListLevelEntry &entry = list->levels.at(index);
    const auto style = listStyleForNumberFormat(entry.numberFormat);
    if (!style)
        return std::nullopt;
    QTextListFormat format;
    format.setStyle(*style);
    // A text holding only its length keeps the plain disc. A length of 0 followed by characters
    // still takes one of them.
    if (*style == QTextListFormat::ListDisc && entry.text.size() > 1) {
        // "\'01–" is one character.
        setBullet(format, entry.text.mid(1, qMax(1, int(entry.text.at(0).unicode()))),
                  fonts.value(entry.font).name);
    }
    format.setIndent(qBound(0, level, 8) + 1);
    const QHash<int, int> starts = listOverrideStarts.value(listOverride);
    // The override's start number for this level wins over the list's own.
    format.setProperty(ListStartProperty, starts.value(index, entry.start));
    if (*style != QTextListFormat::ListDisc) {
        // Qt shows a dot after the number when no suffix is set, so an empty one is set first for
        // texts that give none.
        format.setNumberSuffix(QString());
        applyLevelText(format, entry.text);
    }
    return format;
}

// Adds one \pn word to the state and returns false for words it does not handle. Words build on
// each other, so their order can matter.
bool applyPnWord(PnState &pn, Kw id, int parameter)
{
    switch (id) {
    case Kw::Pnlvl:
        pn.level = qBound(0, parameter - 1, 8);
        // A number style given earlier survives, so \pnucrm before \pnlvl1 stays upper Roman;
        // without one, or after a bullet, the list becomes decimal.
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
        // A bullet is not turned into numbers by a style word, only by \pnlvl or \pnlvlbody.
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
        setBullet(format, pn.textBefore, tables.fonts.value(pn.font).name);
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
    // Levels count from 0 and Qt's indents from 1, as in listFormat.
    format.setIndent(pn.level + 1);
    format.setProperty(ListStartProperty, pn.start);
    // For a bullet, textBefore was the bullet itself and must not appear again as a prefix. For
    // numbers, the suffix is set even when empty, which keeps Qt's default dot away.
    if (pn.kind != PnState::Bullet) {
        format.setNumberPrefix(pn.textBefore);
        format.setNumberSuffix(pn.textAfter.trimmed());
    }
    return format;
}

} // namespace rtf
