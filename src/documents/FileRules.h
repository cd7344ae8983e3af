#pragma once

#include <QString>
#include <QStringList>

// A file is an RTF document when its extension is ".rtf", exactly.
bool isRtfDocument(const QString &path);

// The filters of the open and save dialogs, in their order.
QStringList openDialogFilters();
QStringList saveDialogFilters();
