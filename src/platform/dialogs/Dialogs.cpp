#include "platform/dialogs/Dialogs.h"

#include "platform/dialogs/FontChoice.h"
#include "platform/text/PageSettings.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

namespace {

class QtDialogs : public Dialogs {
public:
    bool pageSetup(QPrinter &printer, QWidget *parent) override
    {
        QPageSetupDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }

    bool printerSetup(QPrinter &printer, QWidget *parent) override
    {
        // The setup chooses the printer and its settings for the next print
        // and prints nothing: its title says so, and it confirms with Qt's
        // own OK instead of its Print.
        const std::unique_ptr<QPrintDialog> dialog(
            newPrintDialog(printer, QAbstractPrintDialog::PrintShowPageSize,
                           QDir::home().filePath(QStringLiteral("Document.pdf")), parent));
        dialog->setWindowTitle(QStringLiteral("Configuration de l'impression"));
        if (auto *buttons =
                dialog->findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly)) {
            buttons->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
            buttons->button(QDialogButtonBox::Ok)->setDefault(true);
        }
        return dialog->exec() == QDialog::Accepted;
    }
};

std::unique_ptr<Dialogs> &current()
{
    static std::unique_ptr<Dialogs> dialogs = std::make_unique<QtDialogs>();
    return dialogs;
}

} // namespace

Dialogs &dialogs()
{
    return *current();
}

void setDialogs(std::unique_ptr<Dialogs> replacement)
{
    current() = replacement ? std::move(replacement) : std::make_unique<QtDialogs>();
}

QPrinter &documentPrinter()
{
    static QPrinter *printer = [] {
        auto *p = new QPrinter(QPrinter::HighResolution);
        // The page documents are written with, and no minimum margin.
        p->setPageLayout(documentPageLayout());
        return p;
    }();
    return *printer;
}

void closeCompletionsWithDialog(QDialog *dialog)
{
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog] {
        for (QCompleter *completer : dialog->findChildren<QCompleter *>()) {
            completer->popup()->hide();
            // A list hidden for want of a match comes back by itself once
            // the folder typed is read, unless nothing is left to complete.
            completer->setCompletionPrefix(QString());
        }
    });
}

QPrintDialog *newPrintDialog(QPrinter &printer, QAbstractPrintDialog::PrintDialogOptions options,
                             const QString &pdfFile, QWidget *parent)
{
    // A printer chosen once and gone since leaves the PDF file as the output.
    if (printer.outputFormat() != QPrinter::PdfFormat &&
        QPrinterInfo::availablePrinters().isEmpty())
        printer.setOutputFormat(QPrinter::PdfFormat);
    // Made, Qt's dialog turns a printer that writes a PDF file into one of
    // the machine's printers: the file chosen before stays the output it
    // opens on.
    const QString file =
        printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    auto *dialog = new QPrintDialog(&printer, parent);
    if (!file.isEmpty() && printer.outputFormat() != QPrinter::PdfFormat) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    }
    dialog->setOptions(options | QAbstractPrintDialog::PrintToFile);
    // Qt's dialog proposes the current folder for the file; ours proposes a
    // file named after the document. The field is the one Qt names so.
    if (printer.outputFileName().isEmpty())
        if (auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
            file->setText(pdfFile);
    closeCompletionsWithDialog(dialog);
    return dialog;
}

QPrintDialog *renewPrintDialog(QPrintDialog *dialog, const QString &pdfFile)
{
    QPrintDialog *renewed =
        newPrintDialog(*dialog->printer(), dialog->options(), pdfFile, dialog->parentWidget());
    renewed->setObjectName(dialog->objectName());
    delete dialog;
    return renewed;
}

ColorDialog::ColorDialog(QWidget *parent) : QColorDialog(parent)
{
    // Qt's own dialog, so that it is French and modal like the others.
    setOption(QColorDialog::DontUseNativeDialog);
}

bool ColorDialog::Execute()
{
    setCurrentColor(m_color);
    if (exec() != QDialog::Accepted)
        return false;
    m_color = selectedColor();
    return true;
}

FontDialog::FontDialog(QWidget *parent) : QFontDialog(parent)
{
    setOption(QFontDialog::DontUseNativeDialog);
}

bool FontDialog::Execute()
{
    // A face missing here (Calibri) is listed under its stand-in (Carlito);
    // whatever the user leaves as the dialog opened stays as Font had it.
    setCurrentFont(fontToShow(Font));
    const QFont opened = currentFont();
    if (exec() != QDialog::Accepted)
        return false;
    Font = fontChosen(Font, opened, selectedFont());
    return true;
}
