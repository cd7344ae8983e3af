// What the program knows of the document besides its content: its name, its
// file, the editor's file mode, and the title line.
#include "app/Unit1.h"
#include "documents/RecentDocuments.h"
#include "documents/RecoveryFiles.h"
#include "documents/TitleLine.h"

#include "platform/documentfile/DocumentFile.h"
#include "platform/richedit/RichEdit.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QTabWidget>

void TForm1::AfficheTitre()
{
    // Counted once here: resizing the window later leaves the spaces as they are.
    PEntete->setText(titleLine(width(), NomDocument));
}

void TForm1::NouveauDocument()
{
    // Kept under the name and in the mode of the document thrown away.
    keepRecoveryCopy();
    NomDocument = QStringLiteral("Document 1");
    AfficheTitre();
    RE->setPlainTextMode(false);
    RE->Clear();
    PageControl10->setCurrentWidget(T2EditeurTxt);
    RE->setFocus();
}

void TForm1::NouveauExecute()
{
    NouveauDocument();
}

void TForm1::showDocumentFile(const QString &path, const QString &note)
{
    StatusBar1->setText(note.isEmpty() ? path : QStringLiteral("%1 — %2").arg(path, note));
    watchDocumentFile(path);
    // A document of the user's, not one of the program's recovery copies.
    if (!path.isEmpty() &&
        QFileInfo(path).absolutePath() != QFileInfo(recoveryFolder()).absoluteFilePath())
        rememberRecentDocument(path);
}

void TForm1::watchDocumentFile(const QString &path)
{
    m_documentFile = path;
    // Watched, so that the user learns as soon as another program changes it.
    if (!m_fileWatcher) {
        m_fileWatcher = new QFileSystemWatcher(this);
        connect(m_fileWatcher, &QFileSystemWatcher::fileChanged, this,
                &TForm1::documentFileChanged);
    }
    if (const QStringList watched = m_fileWatcher->files(); !watched.isEmpty())
        m_fileWatcher->removePaths(watched);
    if (!path.isEmpty())
        m_fileWatcher->addPath(path);
}

bool TForm1::changedSinceReadOrWritten(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    return file.error() == QFileDevice::NoError && fileDigest(bytes) != RE->fileDigest();
}

void TForm1::documentFileChanged(const QString &path)
{
    if (path != m_documentFile)
        return;
    // A file replaced by another one (a save through a temporary file) is
    // no longer watched: the new one is.
    if (QFileInfo::exists(path) && !m_fileWatcher->files().contains(path))
        m_fileWatcher->addPath(path);
    if (!changedSinceReadOrWritten(path))
        return;
    StatusBar1->setText(QStringLiteral("%1 — modifié par un autre programme ; l'enregistrer "
                                       "gardera sa version dans « Documents récupérés »")
                            .arg(path));
}
