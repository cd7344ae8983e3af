#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFileInfoList>
#include <QString>
#include <QStringList>

namespace formats {
class DocumentFormat;
}

// The folder of recovery copies and the files in it. Nothing here touches a
// widget: the copies of the document are written on the recovery thread.

// $XDG_STATE_HOME/ondaline, or ~/.local/state/ondaline when the variable is
// unset or not an absolute path: what the program keeps between its runs.
QString stateFolder();

// $XDG_STATE_HOME/ondaline/recuperation, or ~/.local/state/ondaline/recuperation
// when the variable is unset or not an absolute path.
QString recoveryFolder();

// Makes folder, with its parents, and makes it private (0700); false when it
// cannot be made.
bool makeRecoveryFolder(const QString &folder);

// "2026-12-16 07h42 - lettre.rtf": when the copy was made and the document's
// name (its file name when the name is a path). The extension is the one
// format writes, added unless the name already ends with it.
QString recoveryFileName(const QDateTime &when, const QString &documentName,
                         const formats::DocumentFormat &format);

// What became of a write.
struct RecoveryWrite {
    QString path;  // the copy written; empty on failure
    QString error; // why it failed
};

// Writes bytes as fileName in folder, replacing the file at own when it is
// given (the copy this document had before). The folder is made private
// (0700), the copy readable by its owner only (0600), and written through a
// temporary file renamed over it: a copy is complete or absent. A name
// already taken by another copy gets a number: "… - lettre (2).rtf".
RecoveryWrite writeRecoveryCopy(const QString &folder, const QString &fileName,
                                const QByteArray &bytes, const QString &own);

// Why a save keeps a copy of the file it is about to write over.
enum class FileCopyReason {
    Replaced,         // another file than the document's own, or one written in place
    ChangedElsewhere, // the document's own, changed since it was read or written
};

// "2026-12-17 16h05 - notes (remplacé).txt", or "… - notes (modifié
// ailleurs).txt": the copy of the file at path that a save replaced. The
// file's extension stays last, so that the copy opens in the file's format.
QString replacedFileName(const QDateTime &when, const QString &path,
                         FileCopyReason reason = FileCopyReason::Replaced);

// Keeps the bytes of the file at path in folder, as replacedFileName(when,
// path, reason), before a save replaces that file.
RecoveryWrite keepReplacedFile(const QString &folder, const QString &path, const QDateTime &when,
                               FileCopyReason reason = FileCopyReason::Replaced);

// The copies in folder, as sorted; nothing else the folder may hold.
QFileInfoList recoveryCopies(const QString &folder, QDir::SortFlags sort);

// Keeps the keep most recent copies of folder, none older than maxDays days.
void pruneRecoveryCopies(const QString &folder, const QDateTime &now, int keep = 50,
                         int maxDays = 30);

// The file that remembers the copies of the folder already announced at a
// start: $XDG_STATE_HOME/ondaline/copies-annoncees, one name a line.
QString announcedCopiesFile();

// The copies of folder that the file announced does not name, newest first.
QFileInfoList unannouncedCopies(const QString &folder, const QString &announced);

// Adds names to the file announced; the names of copies gone from folder
// are forgotten. False when the file cannot be written.
bool rememberAnnouncedCopies(const QString &announced, const QString &folder,
                             const QStringList &names);
