// The two saves and printing.
#include "app/Unit1.h"

#include "platform/BusyCursor.h"
#include "platform/ErrorBox.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/richedit/RichEdit.h"
#include "platform/text/TextUtils.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>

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

// The PDF file proposed for printing the document named name: that name
// with ".pdf", beside the document's file at path when it has one (an open
// or a save shows its path in the status text), else in the home folder.
QString pdfFileFor(const QString &name, const QString &path)
{
    const QString base = QFileInfo(name).completeBaseName();
    const QFileInfo file(path);
    const QDir folder = file.isAbsolute() && file.dir().exists() ? file.dir() : QDir::home();
    return folder.filePath((base.isEmpty() ? QStringLiteral("Document") : base) +
                           QStringLiteral(".pdf"));
}

} // namespace

void TForm1::SauveFExecute()
{
    createDialogs();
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
    const QString note = saveDocumentTo(CheminFichier);
    AfficheTitre();
    showDocumentFile(NomDocument, note);
    ShowMessage(QStringLiteral("Fichier bien sauvegardé."));
    RE->setPlainTextMode(false);
}

void TForm1::SauveFSExecute()
{
    createDialogs();
    if (!askForName(SaveTextFileDialog1, QStringLiteral("*.rtf")))
        return;
    QString path = SaveTextFileDialog1->selectedFiles().first();
    if (ExtractFileExt(path).isEmpty()) {
        path += QStringLiteral(".rtf");
        SaveTextFileDialog1->selectFile(path);
    }
    RE->setPlainTextMode(false);
    const QString note = saveDocumentTo(path);
    NomDocument = path;
    AfficheTitre();
    showDocumentFile(NomDocument, note);
    ShowMessage(QStringLiteral("Fichier bien sauvegardé."));
}

QString TForm1::saveDocumentTo(const QString &path)
{
    // A save replaces a file without a question: what the user did not see
    // of it is kept first.
    bool changedElsewhere = false;
    const QString kept = keepFileToReplace(path, &changedElsewhere);
    try {
        saveWithBusyCursor(RE, path);
    } catch (...) {
        // The file is still as it was: its copy is not needed.
        if (!kept.isEmpty())
            QFile::remove(kept);
        throw;
    }
    watchDocumentFile(path);
    return changedElsewhere ? QStringLiteral("la version modifiée par un autre programme est "
                                             "gardée dans « Documents récupérés »")
                            : QString();
}

void TForm1::ImprimerExecute()
{
    createDialogs();
    // Made anew, the dialog lists the printers installed now and opens on the
    // printer as the printer setup left it. Qt's print to a PDF file is always
    // there, so a machine without printers prints too.
    PrintDialog1 = renewPrintDialog(PrintDialog1, pdfFileFor(NomDocument, documentFile()));
    if (PrintDialog1->exec() != QDialog::Accepted)
        return;
    RE->Print(documentPrinter(), QString());
}
