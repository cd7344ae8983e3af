// The roads by which a document enters the editor: the open command, files
// dropped on the window and the first command-line argument.
#include "app/Unit1.h"

#include "platform/richedit/RichEdit.h"

#include <QCoreApplication>

void TForm1::FormShow()
{
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1) {
        // Reading the named document comes with the open command's file reading.
        return;
    }
    StatusBar1->setText(QString());
    RE->setPlainTextMode(true);
}

void TForm1::OuvreFExecute()
{
    // Filled by the open command (dialog, ".rtf" rule, indent treatment).
}

void TForm1::WMDropFiles(const QStringList &paths)
{
    // Filled by the drop road of the open command.
    Q_UNUSED(paths);
}
