/*
 * Reads and writes single values in one INI file of the user's configuration directory. Each call
 * opens its own QSettings, so nothing is held here between calls.
 */
#include "platform/Preferences.h"

#include <QSettings>
#include <QStandardPaths>

namespace {

QSettings preferencesFile()
{
    return QSettings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/ondaline/ondaline.conf"),
                     QSettings::IniFormat);
}

} // namespace

QVariant preference(const QString &key, const QVariant &fallback)
{
    return preferencesFile().value(key, fallback);
}

void setPreference(const QString &key, const QVariant &value)
{
    QSettings file = preferencesFile();
    file.setValue(key, value);
    file.sync();
}
