// The roads by which a document enters the editor: the open command, files
// dropped on the window and the first command-line argument. Each file is
// read aside: one that cannot be read leaves the document as it was.
#include "app/Startup.h"
#include "app/Unit1.h"
#include "documents/DocumentReading.h"
#include "documents/FileRules.h"
#include "documents/RecentDocuments.h"

#include "platform/BusyCursor.h"
#include "platform/ErrorBox.h"
#include "platform/richedit/RichEdit.h"
#include "platform/text/TextUtils.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QTabWidget>

void TForm1::OuvreFExecute()
{
    createDialogs();
    if (OpenTextFileDialog1->exec() != QDialog::Accepted)
        return;
    const QStringList chosen = OpenTextFileDialog1->selectedFiles();
    if (chosen.isEmpty())
        return;
    openDocument(chosen.first());
}

void TForm1::openDocument(const QString &path)
{
    const bool formatted = isFormattedDocument(path);
    keepRecoveryCopy();
    readInMode(RE, path, formatted ? false : RE->PlainText(),
               formatted ? rtfTreatment(20) : RichEdit::Preparation());
    NomDocument = ExtractFileName(path);
    showDocumentFile(path);
    AfficheTitre();
}

void TForm1::openRecentDocument(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        forgetRecentDocument(path);
        ShowMessage(QStringLiteral("Le document « %1 » n'existe plus à cet endroit : il est "
                                   "retiré des documents récents.")
                        .arg(path));
        return;
    }
    openDocument(path);
    PageControl10->setCurrentWidget(T2EditeurTxt);
    RE->setFocus();
}

void TForm1::WMDropFiles(const QStringList &paths)
{
    // The first file that reads well replaces the document; each one after
    // it replaces the one before. A file that fails stops the drop and
    // leaves the last one read.
    keepRecoveryCopy();
    bool started = false;
    for (const QString &path : paths) {
        const bool formatted = isFormattedDocument(path);
        // A new document reads in RTF mode; later files in the mode the file
        // before left. A formatted document is read in RTF mode whatever the
        // mode.
        const bool mode = formatted ? false : (started ? RE->PlainText() : false);
        readInMode(RE, path, mode, formatted ? rtfTreatment(80) : RichEdit::Preparation());
        if (!started) {
            started = true;
            PageControl10->setCurrentWidget(T2EditeurTxt);
            RE->setFocus();
        }
        NomDocument = ExtractFileName(path);
        AfficheTitre();
        showDocumentFile(path);
        RE->setPlainTextMode(!formatted);
    }
}

void TForm1::FormShow()
{
    const QStringList &arguments = programArguments();
    if (arguments.isEmpty()) {
        StatusBar1->setText(QString());
        RE->setPlainTextMode(true);
        return;
    }
    // Read in the mode start-up left (RTF); the title line stays "Document 1".
    const QString path = arguments.first();
    const bool formatted = isFormattedDocument(path);
    {
        const BusyCursor busy;
        RE->LoadFromFile(path, formatted ? rtfTreatment(80) : RichEdit::Preparation());
    }
    showDocumentFile(path);
    RE->setPlainTextMode(!formatted);
}
