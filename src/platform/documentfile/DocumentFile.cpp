#include "platform/documentfile/DocumentFile.h"

#include "platform/model/DocumentModel.h"
#include "platform/rtf/RtfReader.h"
#include "platform/text/TextUtils.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTextBlock>
#include <QTextDocument>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int readWholeFile(const QString &path, QByteArray &data)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        return ENOENT;
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;

    int error = 0;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
        error = EISDIR;

    // Straight into the array, sized as the file is; a file that grows
    // meanwhile, or whose size the system does not know, is read on.
    qsizetype size = 0;
    data.resize(qMax<qsizetype>(qsizetype(info.st_size), 0) + 1);
    while (error == 0) {
        if (size == data.size())
            data.resize(size + qMax<qsizetype>(size, 65536));
        const ssize_t got = ::read(fd, data.data() + size, size_t(data.size() - size));
        if (got > 0)
            size += qsizetype(got);
        else if (got == 0)
            break;
        else if (errno != EINTR)
            error = errno;
    }
    data.resize(error == 0 ? size : 0);
    ::close(fd);
    return error;
}

QByteArray fileDigest(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

QString fileOpenErrorMessage(const QString &path, int systemError)
{
    return QStringLiteral("Impossible d'ouvrir le fichier \"%1\". %2")
        .arg(path, systemErrorReason(systemError));
}

QString streamLoadErrorMessage()
{
    return QStringLiteral("Erreur au chargement du flux");
}

QString blockPlainText(const QTextBlock &block)
{
    // Pictures, footnotes and annotations are left out, but a U+FFFC that a
    // text file held is text.
    QString text;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        if (!format.isImageFormat() && !model::isObject(format))
            text += fragment.text();
    }
    // Forced line breaks are line ends in a text file.
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

QString documentPlainText(const QTextDocument &document)
{
    QString text;
    text.reserve(document.characterCount());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            text += u'\n';
        text += blockPlainText(block);
    }
    return text;
}
