#include "platform/Errors.h"
#include "platform/richedit/RichEdit.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/text/DocumentSave.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>

#include <algorithm>
#include <memory>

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
    std::unique_ptr<QTextDocument> printed;
    if (printer.printRange() == QPrinter::Selection && textCursor().hasSelection()) {
        printed = std::make_unique<QTextDocument>();
        printed->setDefaultFont(document()->defaultFont());
        QTextCursor(printed.get()).insertFragment(textCursor().selection());
    } else {
        printed.reset(document()->clone());
    }

    // Laid out for the printer, on the area inside the page's margins.
    printed->documentLayout()->setPaintDevice(&printer);
    const QRectF area = printer.pageRect(QPrinter::DevicePixel);
    QTextFrameFormat frame = printed->rootFrame()->frameFormat();
    frame.setMargin(0);
    printed->rootFrame()->setFrameFormat(frame);
    printed->setPageSize(area.size());

    const int pages = std::max(1, printed->pageCount());
    int first = 1;
    int last = pages;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::clamp(printer.fromPage(), 1, pages);
        last = std::clamp(printer.toPage() > 0 ? printer.toPage() : pages, first, pages);
    }

    QPainter painter(&printer);
    if (!painter.isActive())
        throw StreamError(QStringLiteral("Impossible d'imprimer le document"));
    for (int page = first; page <= last; ++page) {
        if (page > first)
            printer.newPage();
        const QRectF view(0, (page - 1) * area.height(), area.width(), area.height());
        painter.save();
        painter.translate(0, -view.top());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        printed->documentLayout()->draw(&painter, context);
        painter.restore();
    }
}
