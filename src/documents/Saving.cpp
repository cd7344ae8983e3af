// The two saves and printing.
#include "app/Unit1.h"

#include "platform/BusyCursor.h"
#include "platform/ErrorBox.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/formats/FormatRegistry.h"
#include "platform/richedit/RichEdit.h"
#include "platform/text/TextUtils.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QTime>

namespace {

// "*.txt": any name of a file of format, for the dialog to propose.
QString anyNameOf(const formats::DocumentFormat &format)
{
    return QStringLiteral("*.") + format.extensions().constFirst();
}

// name with the extension format writes.
QString withExtension(const QString &name, const formats::DocumentFormat &format)
{
    return name + u'.' + format.extensions().constFirst();
}

bool askForName(QFileDialog *dialog, const QString &name)
{
    dialog->selectNameFilter(dialog->nameFilters().value(0));
    dialog->selectFile(name);
    return dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty();
}

// Saves in format, or without one in the editor's mode.
void saveWithBusyCursor(RichEdit *editor, const QString &path,
                        const formats::DocumentFormat *format)
{
    const BusyCursor busy;
    if (format)
        editor->SaveToFile(path, *format);
    else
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
    if (!askForName(SaveTextFileDialog1, anyNameOf(formats::registry().plainText()))) {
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
    const formats::DocumentFormat &rich = formats::registry().richText();
    if (!askForName(SaveTextFileDialog1, anyNameOf(rich)))
        return;
    QString path = SaveTextFileDialog1->selectedFiles().first();
    if (ExtractFileExt(path).isEmpty()) {
        path = withExtension(path, rich);
        SaveTextFileDialog1->selectFile(path);
    }
    RE->setPlainTextMode(false);
    const QString note = saveDocumentTo(path);
    NomDocument = path;
    AfficheTitre();
    showDocumentFile(NomDocument, note);
    ShowMessage(QStringLiteral("Fichier bien sauvegardé."));
}

QString TForm1::saveDocumentTo(const QString &path, const formats::DocumentFormat *format)
{
    // A save replaces a file without a question: what the user did not see
    // of it is kept first.
    bool changedElsewhere = false;
    const QString kept = keepFileToReplace(path, &changedElsewhere);
    try {
        saveWithBusyCursor(RE, path, format);
    } catch (...) {
        // The file is still as it was: its copy is not needed.
        if (!kept.isEmpty())
            QFile::remove(kept);
        throw;
    }
    return changedElsewhere ? QStringLiteral("la version modifiée par un autre programme est "
                                             "gardée dans « Documents récupérés »")
                            : QString();
}

QString TForm1::saveAs(const QString &path, const formats::DocumentFormat &format)
{
    return saveDocumentTo(path, &format);
}

void TForm1::EnregistrerExecute()
{
    // A document without a file of its own is named once.
    const QString path = documentFile();
    if (path.isEmpty()) {
        EnregistrerSousExecute();
        return;
    }
    QString note = saveAs(path, RE->fileFormat());
    if (note.isEmpty())
        note = QStringLiteral("enregistré à %1").arg(QTime::currentTime().toString(u"HH'h'mm"));
    showDocumentFile(path, note);
}

void TForm1::EnregistrerSousExecute()
{
    const formats::FormatRegistry &registry = formats::registry();
    const QStringList filters = registry.saveAsFilters();
    QFileDialog dialog(this, QStringLiteral("Enregistrer sous"));
    dialog.setObjectName(QStringLiteral("EnregistrerSousDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    // A document with a file of its own proposes its format, if it is
    // offered here; any other the rich-text one.
    const formats::DocumentFormat *own = &registry.richText();
    if (!documentFile().isEmpty() && !RE->fileFormat().saveAsFilter().isEmpty())
        own = &RE->fileFormat();
    dialog.selectNameFilter(own->saveAsFilter());
    const QFileInfo file(documentFile());
    if (file.isAbsolute())
        dialog.setDirectory(file.absolutePath());
    dialog.selectFile(file.isAbsolute()
                          ? file.fileName()
                          : withExtension(QFileInfo(NomDocument).completeBaseName(), *own));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;

    // The extension typed, in any case, chooses the format among those
    // offered; without one, the filter does and gives its extension.
    QString path = dialog.selectedFiles().first();
    const formats::DocumentFormat *chosen = registry.bySaveAsFilter(dialog.selectedNameFilter());
    if (!chosen)
        chosen = &registry.richText();
    const formats::DocumentFormat *typed = registry.byPath(path, Qt::CaseInsensitive);
    if (typed && !typed->saveAsFilter().isEmpty())
        chosen = typed;
    else if (ExtractFileExt(path).isEmpty())
        path = withExtension(path, *chosen);

    const QString note = saveAs(path, *chosen);
    NomDocument = ExtractFileName(path);
    AfficheTitre();
    showDocumentFile(path, note);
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
