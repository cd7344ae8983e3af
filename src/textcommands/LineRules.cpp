/*
 * Builds the texts behind the line commands: the items of the symbol list, the full line made from
 * one of them, the date stamp and the caret's place, each computed from its arguments or the
 * system locale with no state kept between calls.
 */
#include "textcommands/LineRules.h"

namespace {

const QString kDashItem = QStringLiteral("//----");

} // namespace

QStringList symbolItems()
{
    QStringList items{kDashItem};
    for (char16_t c = 0x20; c <= 0x7E; ++c)
        if (c != u'b')
            items << QString(QChar(c));
    items << QStringLiteral("€");
    for (char16_t c = 0xA1; c <= 0xAC; ++c)
        items << QString(QChar(c));
    // A soft hyphen and ® stay together as one item.
    items << QString::fromUtf16(u"\u00AD\u00AE");
    for (char16_t c = 0xAF; c <= 0xBF; ++c)
        items << QString(QChar(c));
    // The loop over the literal also meets its closing NUL, which the test keeps out of the list.
    for (char16_t c : u"×ØÞßæçèéêëïîñôö÷ø")
        if (c)
            items << QString(QChar(c));
    return items;
}

QString symbolLine(const QString &chosenItem)
{
    if (chosenItem == kDashItem)
        return QStringLiteral("//") + QString(75, u'-');
    if (chosenItem.isEmpty())
        return QString();
    // The item of two characters thus gives 78 soft hyphens and no ®.
    return QString(78, chosenItem.at(0));
}

QLocale dateLocale()
{
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::C)
        return QLocale(QLocale::French, QLocale::France);
    return system;
}

QString dateStamp(const QDate &date, const QLocale &locale)
{
    return QStringLiteral("Le ") + locale.toString(date, QLocale::ShortFormat) +
           QStringLiteral("  ");
}

QString caretPositionText(int line, int column)
{
    return QStringLiteral("LIGNE: %1    COLONNE: %2").arg(line).arg(column);
}
