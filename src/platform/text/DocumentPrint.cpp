#include "platform/text/DocumentPrint.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>
#include <memory>

bool printDocument(const QTextDocument &document, QPagedPaintDevice &device, int firstPage,
                   int lastPage)
{
    // A copy laid out for the device, so the document on screen keeps its
    // own layout.
    std::unique_ptr<QTextDocument> printed(document.clone());
    printed->documentLayout()->setPaintDevice(&device);
    const QRectF area = device.pageLayout().paintRectPixels(device.logicalDpiX());
    QTextFrameFormat frame = printed->rootFrame()->frameFormat();
    frame.setMargin(0);
    printed->rootFrame()->setFrameFormat(frame);
    printed->setPageSize(area.size());

    QPainter painter(&device);
    if (!painter.isActive())
        return false;
    const int pages = std::max(1, printed->pageCount());
    const int first = firstPage > 0 ? std::clamp(firstPage, 1, pages) : 1;
    const int last = lastPage > 0 ? std::clamp(lastPage, first, pages) : pages;
    for (int page = first; page <= last; ++page) {
        if (page > first)
            device.newPage();
        const QRectF view(0, (page - 1) * area.height(), area.width(), area.height());
        painter.save();
        painter.translate(0, -view.top());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        printed->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    return painter.end();
}
