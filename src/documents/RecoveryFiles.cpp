/*
 * Names, writes, lists and prunes the copies kept in one private folder, and tracks which were
 * already announced. Copies of the edited document and of files about to be replaced both go
 * through writeRecoveryCopy(), which picks a free name and writes the file whole. Nothing is
 * remembered in memory: the folder and the list of announced names are read again when needed.
 * File names carry meaning, since recoveryCopies() recognises a copy by its extension or label,
 * and pruning sees nothing else.
 */
#include "documents/RecoveryFiles.h"

#include "platform/formats/FormatRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr QFileDevice::Permissions kPrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// A folder needs the execute bit too, or its owner could not reach the files inside.
constexpr QFileDevice::Permissions kPrivateFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// fileName, or fileName with " (n)" before its extension, whichever is free
// (or is own).
QString freePath(const QDir &dir, const QString &fileName, const QString &own)
{
    const QFileInfo name(fileName);
    // Only the part after the last dot counts: a taken "notes.tar.gz" becomes "notes.tar (2).gz".
    const QString suffix = name.suffix().isEmpty() ? QString() : u'.' + name.suffix();
    const QString base = fileName.left(fileName.size() - suffix.size());
    for (int n = 1;; ++n) {
        const QString candidate = dir.filePath(
            n == 1 ? fileName : QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix));
        // The document's own earlier copy counts as free, so a second copy within the same minute
        // overwrites it instead of becoming "(2)".
        if (candidate == own || !QFileInfo::exists(candidate))
            return candidate;
    }
}

// When a copy was made, as its name begins.
QString stamp(const QDateTime &when)
{
    return when.toString(QStringLiteral("yyyy-MM-dd HH'h'mm")) + QStringLiteral(" - ");
}

QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

QString stateFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/ondaline");
}

QString recoveryFolder()
{
    return stateFolder() + QStringLiteral("/recuperation");
}

bool makeRecoveryFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    // mkpath() also succeeds on a folder that exists, so the permissions are applied again at each
    // write.
    QFile::setPermissions(folder, kPrivateFolder);
    return true;
}

QString recoveryFileName(const QDateTime &when, const QString &documentName,
                         const formats::DocumentFormat &format)
{
    const QString extension = u'.' + format.extensions().constFirst();
    // Only the last part of a path is kept; an empty name, or one ending in a slash, becomes
    // "Document".
    QString name = QFileInfo(documentName.trimmed()).fileName();
    if (name.isEmpty())
        name = QStringLiteral("Document");
    // The ending is removed in any case and added back as the format spells it: for rtf,
    // "lettre.RTF" gives "lettre.rtf", while "notes.txt" gives "notes.txt.rtf".
    if (name.endsWith(extension, Qt::CaseInsensitive))
        name.chop(extension.size());
    return stamp(when) + name + extension;
}

QString replacedFileName(const QDateTime &when, const QString &path, FileCopyReason reason)
{
    const QString label = reason == FileCopyReason::ChangedElsewhere
                              ? QStringLiteral(" (modifié ailleurs)")
                              : QStringLiteral(" (remplacé)");
    const QFileInfo file(path);
    // A name that is all extension (".profile") has none.
    const QString extension =
        file.completeBaseName().isEmpty() || file.suffix().isEmpty() ? QString() : file.suffix();
    const QString name = extension.isEmpty() ? file.fileName() : file.completeBaseName();
    return stamp(when) + name + label + (extension.isEmpty() ? QString() : u'.' + extension);
}

RecoveryWrite keepReplacedFile(const QString &folder, const QString &path, const QDateTime &when,
                               FileCopyReason reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QString(), QStringLiteral("%1 : %2").arg(path, file.errorString())};
    const QByteArray bytes = file.readAll();
    // readAll() returns what it got before an error, so without this test a truncated copy would
    // pass for a whole one.
    if (file.error() != QFileDevice::NoError)
        return {QString(), QStringLiteral("%1 : %2").arg(path, file.errorString())};
    // With no earlier copy named, nothing is removed: each replaced file gets a copy of its own.
    const RecoveryWrite result =
        writeRecoveryCopy(folder, replacedFileName(when, path, reason), bytes, QString());
    if (!result.path.isEmpty())
        pruneRecoveryCopies(folder, when);
    return result;
}

QFileInfoList recoveryCopies(const QString &folder, QDir::SortFlags sort)
{
    // Copies of documents are written in the formats of the editor's modes.
    QStringList patterns;
    for (const bool plainText : {false, true})
        patterns << QStringLiteral("*.") +
                        formats::registry().forMode(plainText).extensions().constFirst();
    // A replaced file may have any extension, so its copy is found by label. These must stay the
    // labels replacedFileName() writes, or such copies would be neither listed nor pruned.
    patterns << QStringLiteral("* (remplacé)*") << QStringLiteral("* (modifié ailleurs)*");
    return QDir(folder).entryInfoList(patterns, QDir::Files, sort);
}

RecoveryWrite writeRecoveryCopy(const QString &folder, const QString &fileName,
                                const QByteArray &bytes, const QString &own)
{
    RecoveryWrite result;
    if (!makeRecoveryFolder(folder)) {
        result.error = QStringLiteral("le dossier %1 ne peut pas être créé").arg(folder);
        return result;
    }
    const QString path = freePath(QDir(folder), fileName, own);
    // The bytes go to a temporary file, made private before the first one is written; a failure
    // before commit() leaves what was at path untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(kPrivateFile) ||
        file.write(bytes) != bytes.size() || !file.commit()) {
        result.error = QStringLiteral("%1 : %2").arg(path, file.errorString());
        return result;
    }
    // The document's earlier copy is replaced by this one.
    if (!own.isEmpty() && own != path)
        QFile::remove(own);
    result.path = path;
    return result;
}

void pruneRecoveryCopies(const QString &folder, const QDateTime &now, int keep, int maxDays)
{
    // Sorted newest first, so the index is the number of newer copies: with keep at 50, index 50,
    // the 51st, is removed whatever its age.
    const QFileInfoList copies = recoveryCopies(folder, QDir::Time);
    const QDateTime oldest = now.addDays(-maxDays);
    for (int i = 0; i < copies.size(); ++i)
        if (i >= keep || copies[i].lastModified() < oldest)
            QFile::remove(copies[i].filePath());
}

QString announcedCopiesFile()
{
    return stateFolder() + QStringLiteral("/copies-annoncees");
}

QFileInfoList unannouncedCopies(const QString &folder, const QString &announced)
{
    const QStringList known = readLines(announced);
    QFileInfoList copies = recoveryCopies(folder, QDir::Time);
    // Compared by name alone: a copy rewritten under a name already announced stays known.
    copies.removeIf([&known](const QFileInfo &copy) { return known.contains(copy.fileName()); });
    return copies;
}

bool rememberAnnouncedCopies(const QString &announced, const QString &folder,
                             const QStringList &names)
{
    QStringList kept;
    // Names already in the file come first and duplicates are dropped. Checking that each copy
    // still exists keeps the list from growing as copies are pruned.
    for (const QString &name : readLines(announced) + names)
        if (!kept.contains(name) && QFileInfo::exists(QDir(folder).filePath(name)))
            kept << name;
    if (!QDir().mkpath(QFileInfo(announced).path()))
        return false;
    QSaveFile file(announced);
    // With no name left, an empty file is written, which readLines() turns back into an empty
    // list.
    const QByteArray bytes = kept.isEmpty() ? QByteArray() : (kept.join(u'\n') + u'\n').toUtf8();
    return file.open(QIODevice::WriteOnly) && file.setPermissions(kPrivateFile) &&
           file.write(bytes) == bytes.size() && file.commit();
}
