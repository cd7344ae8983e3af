#pragma once

#include <QDate>
#include <QLocale>
#include <QStringList>

// The 143 items of the symbol list, in their order.
QStringList symbolItems();

// The line inserted for the item chosen in the symbol list: the dash line for
// "//----", else the item's first character 78 times.
QString symbolLine(const QString &chosenItem);

// The locale of the short date: the user's, or French where the system has
// none ("C" or POSIX).
QLocale dateLocale();

// "Le ", the date in the locale's short format, two spaces.
QString dateStamp(const QDate &date, const QLocale &locale);

// The caret's place as the status panel shows it, both counted from 1.
QString caretPositionText(int line, int column);
