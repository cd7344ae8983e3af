// The main window's recovery copies, and their folder as a place of the open
// dialog.
#include "app/Unit1.h"
#include "documents/Recovery.h"
#include "documents/RecoveryFiles.h"
#include "platform/richedit/RichEdit.h"
#include "textcommands/StagedRewrite.h"

#include <QFileDialog>
#include <QListView>
#include <QUrl>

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
    m_recovery = new RecoveryCopies(
        RE, [this] { return NomDocument; }, this);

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
