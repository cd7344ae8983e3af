#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The documents last opened or saved, newest first: the window's own list
// ($XDG_STATE_HOME/ondaline/documents-recents, one path a line, at most
// kRecentDocuments) and the desktop's list of recent files that file
// managers and other programs show ($XDG_DATA_HOME/recently-used.xbel).
inline constexpr int kRecentDocuments = 10;

QString recentDocumentsFile();
QString desktopRecentFilesFile();

// The list, newest first; a missing file gives an empty list.
QStringList recentDocuments();

// Puts path first in the list, and in the desktop's list as used now by
// the program.
void rememberRecentDocument(const QString &path);

// Takes path out of the window's list (a file gone since).
void forgetRecentDocument(const QString &path);

// Adds path, or updates it, in the desktop's list at xbel as used at when by
// the program; false when that file cannot be read as such a list or
// written (it is then left as it was).
bool addToDesktopRecentFiles(const QString &xbel, const QString &path, const QDateTime &when);
