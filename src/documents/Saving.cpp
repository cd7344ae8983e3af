// The two saves and printing.
#include "app/Unit1.h"

#include "platform/BusyCursor.h"
#include "platform/ErrorBox.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/richedit/RichEdit.h"
#include "platform/text/TextUtils.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinterInfo>

namespace {

bool askForName(QFileDialog *dialog, const QString &name)
{
    dialog->selectNameFilter(dialog->nameFilters().value(0));
    dialog->selectFile(name);
    return dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty();
}

void saveWithBusyCursor(RichEdit *editor, const QString &path)
{
    const BusyCursor busy;
    editor->SaveToFile(path);
}

} // namespace

void TForm1::SauveFExecute()
{
    RE->setPlainTextMode(true);
    if (!askForName(SaveTextFileDialog1, QStringLiteral("*.txt"))) {
        RE->setPlainTextMode(false);
        return;
    }
    while (true) {
        CheminFichier = SaveTextFileDialog1->selectedFiles().first();
        if (!ExtractFileExt(CheminFichier).isEmpty())
            break;
        ShowMessage(QStringLiteral("Veuillez entrer une extension"));
        // The dialog comes back with the name it gave.
        if (!askForName(SaveTextFileDialog1, CheminFichier)) {
            RE->setPlainTextMode(false);
            return;
        }
    }
    NomDocument = CheminFichier;
    // A failure ends the command here, the editor still in plain-text mode.
    saveWithBusyCursor(RE, CheminFichier);
    AfficheTitre();
    StatusBar1->setText(NomDocument);
    ShowMessage(QStringLiteral("Fichier bien sauvegardé."));
    RE->setPlainTextMode(false);
}

void TForm1::SauveFSExecute()
{
    if (!askForName(SaveTextFileDialog1, QStringLiteral("*.rtf")))
        return;
    QString path = SaveTextFileDialog1->selectedFiles().first();
    if (ExtractFileExt(path).isEmpty()) {
        path += QStringLiteral(".rtf");
        SaveTextFileDialog1->selectFile(path);
    }
    RE->setPlainTextMode(false);
    saveWithBusyCursor(RE, path);
    NomDocument = path;
    AfficheTitre();
    StatusBar1->setText(NomDocument);
    ShowMessage(QStringLiteral("Fichier bien sauvegardé."));
}

void TForm1::ImprimerExecute()
{
    // A printer writing to a file needs no installed printer.
    if (documentPrinter().outputFormat() == QPrinter::NativeFormat &&
        QPrinterInfo::availablePrinters().isEmpty()) {
        ShowMessage(QStringLiteral("Aucune imprimante n'est installée."));
        return;
    }
    if (PrintDialog1->exec() != QDialog::Accepted)
        return;
    RE->Print(documentPrinter(), QString());
}
