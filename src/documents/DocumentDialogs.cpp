// The open, save and print dialogs of the main window.
#include "app/Unit1.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/formats/FormatRegistry.h"

#include <QFileDialog>
#include <QPrintDialog>

namespace {

// Qt's own dialog, the same on every desktop and in French.
QFileDialog *textFileDialog(QWidget *parent, const char *name, const QStringList &filters)
{
    auto *dialog = new QFileDialog(parent);
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setNameFilters(filters);
    dialog->setSizeGripEnabled(true);
    closeCompletionsWithDialog(dialog);
    return dialog;
}

} // namespace

void TForm1::setupDocumentDialogs()
{
    OpenTextFileDialog1 =
        textFileDialog(this, "OpenTextFileDialog1", formats::registry().openDialogFilters());
    OpenTextFileDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    OpenTextFileDialog1->setFileMode(QFileDialog::ExistingFiles);

    // No extension of its own is added to a typed name, and an existing file
    // is replaced without a question.
    SaveTextFileDialog1 =
        textFileDialog(this, "SaveTextFileDialog1", formats::registry().saveDialogFilters());
    SaveTextFileDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveTextFileDialog1->setFileMode(QFileDialog::AnyFile);
    SaveTextFileDialog1->setOption(QFileDialog::DontConfirmOverwrite);

    // Made anew before each print (ImprimerExecute).
    PrintDialog1 =
        newPrintDialog(documentPrinter(),
                       QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintSelection |
                           QAbstractPrintDialog::PrintShowPageSize,
                       QString(), this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
}
