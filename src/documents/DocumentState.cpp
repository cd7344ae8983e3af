// What the program knows of the document besides its content: its name, the
// editor's file mode, and the title line.
#include "app/Unit1.h"
#include "documents/TitleLine.h"

#include "platform/richedit/RichEdit.h"

#include <QTabWidget>

void TForm1::AfficheTitre()
{
    // Counted once here: resizing the window later leaves the spaces as they are.
    PEntete->setText(titleLine(width(), NomDocument));
}

void TForm1::NouveauDocument()
{
    // Kept under the name and in the mode of the document thrown away.
    keepRecoveryCopy();
    NomDocument = QStringLiteral("Document 1");
    AfficheTitre();
    RE->setPlainTextMode(false);
    RE->Clear();
    PageControl10->setCurrentWidget(T2EditeurTxt);
    RE->setFocus();
}

void TForm1::NouveauExecute()
{
    NouveauDocument();
}
