// The commands a word processor is expected to have beyond the designed
// ones: the « Plus » menu at the end of the editor tab's row, which leaves
// the designed bars as they are, and the usual keys of designed commands
// that have none.
#include "app/Unit1.h"

#include "documents/RecentDocuments.h"

#include "platform/ErrorBox.h"
#include "platform/Icons.h"
#include "platform/actions/Action.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/richedit/RichEdit.h"
#include "textcommands/ReplaceDialog.h"
#include "textcommands/StagedRewrite.h"
#include "textcommands/StatisticsDialog.h"
#include "textcommands/TableDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>

void TForm1::buildMoreCommands()
{
    // Without a picture of their own, no blank square beside their captions.
    for (Action *action : {SautDePage, InsererTableau, InsererImage, Statistiques})
        action->setIcon(QIcon());
    Remplacer->setIcon(themeIcon("edit-find-replace"));
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("MenuPlus"));
    menu->addAction(Enregistrer);
    menu->addAction(EnregistrerSous);
    // The recent documents, listed anew each time the menu opens.
    auto *recent = new QMenu(this);
    recent->setObjectName(QStringLiteral("MenuDocumentsRecents"));
    connect(recent, &QMenu::aboutToShow, this, [this, recent] {
        recent->clear();
        const QStringList paths = recentDocuments();
        for (const QString &path : paths) {
            const QFileInfo file(path);
            QAction *entry = recent->addAction(QStringLiteral("%1 — %2").arg(
                file.fileName(), QDir::toNativeSeparators(file.absolutePath())));
            entry->setData(path);
            connect(entry, &QAction::triggered, this,
                    [this, path] { guarded([&] { openRecentDocument(path); }); });
        }
        if (paths.isEmpty())
            recent->addAction(QStringLiteral("(aucun)"))->setEnabled(false);
    });
    DocumentsRecents->setMenu(recent);
    menu->addAction(DocumentsRecents);
    menu->addSeparator();
    menu->addAction(Remplacer);
    menu->addAction(SautDePage);
    menu->addAction(InsererTableau);
    menu->addAction(InsererImage);
    menu->addSeparator();
    menu->addAction(Statistiques);

    BPlus = new QToolButton(PageControl10);
    BPlus->setObjectName(QStringLiteral("BPlus"));
    BPlus->setText(QStringLiteral("Plus"));
    BPlus->setToolTip(QStringLiteral("Plus de commandes"));
    BPlus->setAccessibleName(QStringLiteral("Plus de commandes"));
    BPlus->setAutoRaise(true);
    BPlus->setPopupMode(QToolButton::InstantPopup);
    BPlus->setToolButtonStyle(Qt::ToolButtonTextOnly);
    BPlus->setMenu(menu);
    // On the tab row's fixed white, in the window's fixed text colour.
    QPalette colours = BPlus->palette();
    colours.setColor(QPalette::Button, palette().color(QPalette::Window));
    colours.setColor(QPalette::ButtonText, palette().color(QPalette::WindowText));
    BPlus->setPalette(colours);
    PageControl10->setCornerWidget(BPlus, Qt::TopRightCorner);

    SautDePage->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});

    // Keys every word processor has, for designed commands without one;
    // their buttons' tooltips stay as they were.
    const std::pair<const char *, Action *> keys[] = {
        {"Ctrl+N", Nouveau}, {"Ctrl+O", OuvreF}, {"Ctrl+P", Imprimer}, {"Ctrl+Y", Refaire}};
    for (const auto &[key, action] : keys) {
        auto *shortcut = new QShortcut(QKeySequence(QString::fromLatin1(key)), this);
        shortcut->setObjectName(QStringLiteral("Touche") + action->objectName());
        connect(shortcut, &QShortcut::activated, action, &QAction::trigger);
    }
}

void TForm1::SautDePageExecute()
{
    RE->insertPageBreak();
}

void TForm1::InsererTableauExecute()
{
    TableDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A case command still at work on a long document finishes first.
    finishParagraphChanges(RE);
    RE->insertTable(dialog.rows(), dialog.columns());
    RE->setFocus();
}

void TForm1::StatistiquesExecute()
{
    // A case command still at work on a long document finishes first.
    finishParagraphChanges(RE);
    StatisticsDialog::showStatistics(RE->textCursor(), documentPrinter(), this);
}

void TForm1::RemplacerExecute()
{
    // Made once: it keeps the text sought and the choices from one use to
    // the next.
    if (!m_replaceDialog)
        m_replaceDialog = new ReplaceDialog(RE, this);
    m_replaceDialog->showForSelection();
}

void TForm1::DocumentsRecentsExecute()
{
    // Run by itself (no entry chosen), the command shows its list under the
    // « Plus » button.
    DocumentsRecents->menu()->popup(BPlus->mapToGlobal(QPoint(0, BPlus->height())));
}
