#include "platform/Errors.h"
#include "platform/richedit/RichEdit.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/text/DocumentPrint.h"
#include "platform/text/DocumentSave.h"

#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

void RichEdit::SaveToFile(const QString &path)
{
    const QByteArray bytes = m_plainText ? plainTextFile(*document(), m_encoding, m_lineEnding)
                                         : rtf::write(*document());
    const DocumentWriteResult result = writeFileSafely(path, bytes);
    switch (result.error) {
    case DocumentWriteError::CannotCreate:
        throw FileCreateError(fileCreateErrorMessage(path, result.systemError));
    case DocumentWriteError::CannotWrite:
        throw StreamError(streamSaveErrorMessage());
    case DocumentWriteError::None:
        break;
    }
}

void RichEdit::Print(QPrinter &printer, const QString &title)
{
    printer.setDocName(title);

    // What is printed: the selection when it was chosen, else everything.
    QTextDocument selection;
    const bool selected =
        printer.printRange() == QPrinter::Selection && textCursor().hasSelection();
    if (selected) {
        selection.setDefaultFont(document()->defaultFont());
        QTextCursor(&selection).insertFragment(textCursor().selection());
    }
    const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    if (!printDocument(selected ? selection : *document(), printer, range ? printer.fromPage() : 0,
                       range ? printer.toPage() : 0))
        throw StreamError(QStringLiteral("Impossible d'imprimer le document"));
}
