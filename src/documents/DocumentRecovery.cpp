// The main window's recovery copies: the copies of its documents and of the
// files its saves replace, their folder as a place of the open dialog, and
// the bar that tells at start-up of the copies an earlier run left.
#include "app/Unit1.h"
#include "documents/DocumentReading.h"
#include "documents/FileRules.h"
#include "documents/Recovery.h"
#include "documents/RecoveryBar.h"
#include "documents/RecoveryFiles.h"

#include "platform/ErrorBox.h"
#include "platform/Errors.h"
#include "platform/documentfile/DocumentSave.h"
#include "platform/richedit/RichEdit.h"
#include "platform/text/TextUtils.h"
#include "textcommands/StagedRewrite.h"

#include <QFileDialog>
#include <QListView>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Qt's side bar keeps each place's address under this role.
constexpr int kSidebarUrlRole = Qt::UserRole + 1;

// Shows the place at url in the dialog's side bar under label; the side bar
// would show the folder's own name.
void labelSidebarPlace(QFileDialog *dialog, const QUrl &url, const QString &label)
{
    auto *sidebar = dialog->findChild<QListView *>(QStringLiteral("sidebar"));
    if (!sidebar || !sidebar->model())
        return;
    QAbstractItemModel *places = sidebar->model();
    const auto relabel = [places, url, label] {
        for (int row = 0; row < places->rowCount(); ++row) {
            const QModelIndex place = places->index(row, 0);
            if (place.data(kSidebarUrlRole).toUrl() == url && place.data().toString() != label)
                places->setData(place, label, Qt::DisplayRole);
        }
    };
    relabel();
    // Wide enough for the label, which is longer than the places Qt names.
    const int icon = sidebar->iconSize().isValid() ? sidebar->iconSize().width() : 24;
    sidebar->setMinimumWidth(sidebar->fontMetrics().horizontalAdvance(label) + icon + 40);
    // The side bar names its places again when their folders change.
    QObject::connect(places, &QAbstractItemModel::dataChanged, dialog, relabel);
}

} // namespace

void TForm1::setupRecovery()
{
    // Before this run writes any copy: its own are for the next start to tell.
    announceRecoveryCopies();
    m_recovery = new RecoveryCopies(
        RE, [this] { return NomDocument; }, this);
    // A new document has no file; the road that read one names it next.
    connect(RE, &RichEdit::contentReplaced, this, [this] { watchDocumentFile(QString()); });

    // The open dialog's side bar shows only folders that exist.
    makeRecoveryFolder(recoveryFolder());
}

void TForm1::showRecoveryFolderInOpenDialog()
{
    const QUrl place = QUrl::fromLocalFile(recoveryFolder());
    QList<QUrl> places = OpenTextFileDialog1->sidebarUrls();
    if (!places.contains(place))
        places << place;
    OpenTextFileDialog1->setSidebarUrls(places);
    labelSidebarPlace(OpenTextFileDialog1, place, QStringLiteral("Documents récupérés"));
}

void TForm1::keepRecoveryCopy()
{
    // A case command still at work on a long document finishes first.
    finishParagraphChanges(RE);
    m_recovery->keepNow();
}

QString TForm1::documentFile() const
{
    return m_documentFile;
}

QString TForm1::keepFileToReplace(const QString &path, bool *changedElsewhere)
{
    *changedElsewhere = false;
    const QFileInfo target(path);
    if (!target.isFile())
        return QString();
    const QString own = documentFile();
    const bool isOwn =
        !own.isEmpty() && QFileInfo(own).canonicalFilePath() == target.canonicalFilePath();
    if (isOwn) {
        // Saved over its own file, the document keeps no copy of it, unless
        // another program wrote there since, or the save may leave the file
        // half written.
        *changedElsewhere = changedSinceReadOrWritten(path);
        if (!*changedElsewhere && !writesInPlace(path))
            return QString();
    }
    const QString folder = recoveryFolder();
    const RecoveryWrite kept = keepReplacedFile(folder, path, QDateTime::currentDateTime(),
                                                *changedElsewhere ? FileCopyReason::ChangedElsewhere
                                                                  : FileCopyReason::Replaced);
    // Rather no save than a file lost without a trace.
    if (kept.path.isEmpty())
        throw FileCreateError(QStringLiteral("Le fichier \"%1\" n'a pas été remplacé : sa copie "
                                             "ne peut pas être gardée dans « Documents "
                                             "récupérés » (%2)")
                                  .arg(path, kept.error));
    // Made by the user's own save: not a copy to tell of at the next start.
    rememberAnnouncedCopies(announcedCopiesFile(), folder, {QFileInfo(kept.path).fileName()});
    return kept.path;
}

void TForm1::announceRecoveryCopies()
{
    const QString folder = recoveryFolder();
    const QFileInfoList copies = unannouncedCopies(folder, announcedCopiesFile());
    if (copies.isEmpty())
        return;
    m_recoveryBar = new RecoveryBar(copies, this);
    // Between the editor's page and the status text: no control of the
    // window moves, the editor is only a little shorter while it shows.
    auto *column = qobject_cast<QBoxLayout *>(layout());
    column->insertWidget(column->indexOf(StatusBar1), m_recoveryBar);
    connect(m_recoveryBar, &RecoveryBar::openAsked, this, [this](const QString &path) {
        guarded([&] {
            openRecoveryCopy(path);
            m_recoveryBar->hide();
        });
    });
    // Told once: the next start tells only of copies made after this one.
    QStringList names;
    for (const QFileInfo &copy : copies)
        names << copy.fileName();
    rememberAnnouncedCopies(announcedCopiesFile(), folder, names);
}

void TForm1::openRecoveryCopy(const QString &path)
{
    // Read as the open command reads a file: an RTF copy as RTF, a text copy
    // as text; a copy that cannot be read leaves the document as it was.
    const bool formatted = isFormattedDocument(path);
    keepRecoveryCopy();
    readInMode(RE, path, !formatted, formatted ? rtfTreatment(20) : RichEdit::Preparation());
    NomDocument = ExtractFileName(path);
    showDocumentFile(path);
    AfficheTitre();
    PageControl10->setCurrentWidget(T2EditeurTxt);
    RE->setFocus();
}
