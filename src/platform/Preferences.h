#pragma once

#include <QString>
#include <QVariant>

// The user's choices kept from one run to the next, in
// $XDG_CONFIG_HOME/ondaline/ondaline.conf.
QVariant preference(const QString &key, const QVariant &fallback = {});
// Kept at once; a choice that cannot be written is used for this run only.
void setPreference(const QString &key, const QVariant &value);
