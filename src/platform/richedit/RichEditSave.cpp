/*
 * Writes the document to disk or sends it to a printer, and turns a failure of either into an
 * exception with a French message. Saving first converts the whole document to bytes, then has
 * them written, and only after success records what the file now holds. Printing chooses between
 * the selection, a page range and the whole document. When the printer refuses, its settings, the
 * list of printers or a trial opening of the PDF file supply the reason.
 */
#include "platform/Errors.h"
#include "platform/documentfile/DocumentFile.h"
#include "platform/documentfile/DocumentSave.h"
#include "platform/formats/FormatRegistry.h"
#include "platform/richedit/RichEdit.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/text/DocumentPrint.h"
#include "platform/text/HeadersAndFooters.h"

#include "platform/text/TextUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextCursor>
#include <QTextDocument>

#include <cerrno>
#include <memory>

namespace {

// Why a PDF file could not be written: the file is tried again, as the
// printer tried it, to learn what the system says.
QString pdfFileProblem(const QString &path)
{
    // Read before the trial, since opening for append creates a missing file: only a file the
    // trial itself made may be removed.
    const bool existed = QFileInfo::exists(path);
    QFile file(path);
    // Cleared so that a zero after a failed opening means the system gave no reason, not a
    // leftover from an earlier call.
    errno = 0;
    // Append does not truncate, so a file already there keeps its content.
    if (file.open(QIODevice::Append)) {
        file.close();
        if (!existed)
            file.remove();
        return QStringLiteral("Le fichier n'a pas pu être écrit jusqu'au bout");
    }
    // Copied at once, because the file queries below may change errno.
    int error = errno;
    if (!error)
        error = QFileInfo(path).isDir() ? EISDIR : EACCES;
    // Append would have created a missing file, so this error is put down to the folder, and the
    // message names that.
    if (error == ENOENT)
        return QStringLiteral("Le dossier \"%1\" est introuvable")
            .arg(QFileInfo(path).absolutePath());
    return systemErrorReason(error);
}

// The message for a document the printer did not take, with the reason.
QString printFailureMessage(const QPrinter &printer)
{
    const QString failed = QStringLiteral("Impossible d'imprimer le document");
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        const QString path = printer.outputFileName();
        if (path.isEmpty())
            return failed + QStringLiteral(" : aucun fichier PDF n'est choisi");
        return failed +
               QStringLiteral(" dans le fichier \"%1\". %2").arg(path, pdfFileProblem(path));
    }
    const QString name = printer.printerName();
    if (name.isEmpty())
        return failed + QStringLiteral(" : aucune imprimante n'est choisie");
    if (QPrinterInfo::printerInfo(name).isNull())
        return failed + QStringLiteral(" : l'imprimante \"%1\" est introuvable").arg(name);
    return failed + QStringLiteral(" : l'imprimante \"%1\" n'a pas accepté le travail d'impression")
                        .arg(name);
}

} // namespace

void RichEdit::SaveToFile(const QString &path)
{
    SaveToFile(path, formats::registry().forMode(m_plainText));
}

void RichEdit::SaveToFile(const QString &path, const formats::DocumentFormat &format)
{
    formats::WriteOptions options;
    options.encoding = m_encoding;
    options.lineEnding = m_lineEnding;
    // The conversion ends before the path is touched: when it fails, the file on disk stays as it
    // was.
    const std::optional<QByteArray> written = format.write(*document(), options);
    if (!written)
        throw StreamError(streamSaveErrorMessage());
    const QByteArray &bytes = *written;
    const DocumentWriteResult result = writeFileSafely(path, bytes);
    switch (result.error) {
    case DocumentWriteError::CannotCreate:
        throw FileCreateError(fileCreateErrorMessage(path, result.systemError));
    case DocumentWriteError::CannotWrite:
        throw StreamError(streamSaveErrorMessage());
    case DocumentWriteError::None:
        break;
    }
    // Reached only when the write succeeded, as both errors throw above; a failed save leaves the
    // document marked as modified.
    m_fileDigest = ::fileDigest(bytes);
    // The address is kept, so the format must outlive its use by the editor.
    m_fileFormat = &format;
    document()->setModified(false);
}

void RichEdit::Print(QPrinter &printer, const QString &title)
{
    printer.setDocName(title);

    // What is printed: the selection when it was chosen, else everything.
    const bool selected =
        printer.printRange() == QPrinter::Selection && textCursor().hasSelection();
    const std::unique_ptr<QTextDocument> selection =
        selected ? printedSelection(textCursor()) : nullptr;
    // Pages 2 to 3 are passed on as 2 and 3; without a usable range both numbers are 0.
    const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    // The headers and footers the document kept of its source, on its pages;
    // a selection is printed alone.
    const HeadersAndFooters margins(*document());
    if (!printDocument(selected ? *selection : *document(), printer, range ? printer.fromPage() : 0,
                       range ? printer.toPage() : 0,
                       selected || margins.empty() ? nullptr : &margins))
        throw PrintError(printFailureMessage(printer));
}
