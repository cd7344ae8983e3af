#include "platform/text/DocumentPrint.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>
#include <memory>

bool printDocument(const QTextDocument &document, QPagedPaintDevice &device)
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
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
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
