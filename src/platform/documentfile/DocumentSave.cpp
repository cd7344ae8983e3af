#include "platform/documentfile/DocumentSave.h"

#include "platform/documentfile/DocumentFile.h"
#include "platform/text/TextUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

QByteArray plainTextFile(const QTextDocument &document, TextEncoding encoding,
                         LineEnding lineEnding, TextEncoding *used)
{
    return plainTextBytes(documentPlainText(document), encoding, lineEnding, used);
}

QByteArray plainTextBytes(QString text, TextEncoding encoding, LineEnding lineEnding,
                          TextEncoding *used)
{
    if (lineEnding == LineEnding::CrLf)
        text.replace(u'\n', QStringLiteral("\r\n"));
    else if (lineEnding == LineEnding::Cr)
        text.replace(u'\n', u'\r');

    bool lossless = true;
    QByteArray bytes = encodeText(text, encoding, &lossless);
    if (!lossless) {
        // Rather a file in another encoding than characters lost.
        encoding = TextEncoding::Utf8;
        bytes = encodeText(text, encoding);
    }
    if (used)
        *used = encoding;
    return bytes;
}

bool writesInPlace(const QString &path)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    const QFileInfo target(path);
    return folder.isDir() && !folder.isWritable() && target.isFile() && target.isWritable();
}

// Why a file cannot be created in its folder, when that can be told before
// trying: the folder is missing or not writable, the file read-only.
static int folderProblem(const QString &path)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.exists())
        return ENOENT;
    if (!folder.isDir())
        return ENOTDIR;
    const QFileInfo target(path);
    if (target.isDir())
        return EISDIR;
    // Renaming over a read-only file would replace it: its protection wins.
    if (target.exists() && !target.isWritable())
        return EACCES;
    if (!folder.isWritable() && !writesInPlace(path))
        return EACCES;
    return 0;
}

DocumentWriteResult writeFileSafely(const QString &path,
                                    const std::function<bool(QIODevice &)> &write)
{
    if (const int problem = folderProblem(path))
        return {DocumentWriteError::CannotCreate, problem};

    QSaveFile file(path);
    // A writable file in a folder that takes no new file is written over
    // where it is, with no temporary file beside it.
    file.setDirectWriteFallback(writesInPlace(path));
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return {DocumentWriteError::CannotCreate, errno ? errno : EACCES};
    errno = 0;
    if (!write(file) || file.error() != QFileDevice::NoError) {
        const int error = errno;
        file.cancelWriting();
        return {DocumentWriteError::CannotWrite, error};
    }
    errno = 0;
    if (!file.commit())
        return {DocumentWriteError::CannotWrite, errno};
    return {};
}

DocumentWriteResult writeFileSafely(const QString &path, const QByteArray &bytes)
{
    return writeFileSafely(path,
                           [&bytes](QIODevice &file) { return file.write(bytes) == bytes.size(); });
}

QString fileCreateErrorMessage(const QString &path, int systemError)
{
    QString reason = systemError == ENOENT
                         ? QStringLiteral("Le chemin d'accès spécifié est introuvable")
                         : systemErrorReason(systemError);
    if (systemError == EACCES || systemError == EPERM) {
        // Which of the file and its folder refuses.
        const QFileInfo target(path);
        const QString folder = target.absolutePath();
        if (target.exists() && !target.isWritable())
            reason += QStringLiteral(" : le fichier est en lecture seule");
        else if (!QFileInfo(folder).isWritable())
            reason += QStringLiteral(" : le dossier \"%1\" n'accepte pas de nouveau fichier")
                          .arg(QDir::toNativeSeparators(folder));
    }
    return QStringLiteral("Impossible de créer le fichier \"%1\". %2").arg(path, reason);
}

QString streamSaveErrorMessage()
{
    return QStringLiteral("Erreur à l'enregistrement du flux");
}
