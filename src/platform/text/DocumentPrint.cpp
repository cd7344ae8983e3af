#include "platform/text/DocumentPrint.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>

PagedDocument::PagedDocument(const QTextDocument &document, QPaintDevice &device, QSizeF pageArea)
    : m_document(document.clone()), m_area(pageArea)
{
    m_document->documentLayout()->setPaintDevice(&device);
    QTextFrameFormat frame = m_document->rootFrame()->frameFormat();
    frame.setMargin(0);
    m_document->rootFrame()->setFrameFormat(frame);
    m_document->setPageSize(m_area);
}

PagedDocument::~PagedDocument() = default;

int PagedDocument::pageCount() const
{
    return std::max(1, m_document->pageCount());
}

int PagedDocument::pageOfPosition(int position) const
{
    const QTextBlock block = m_document->findBlock(position);
    if (!block.isValid() || m_area.height() <= 0)
        return 1;
    // A block pushed to the next page may begin a fraction of a pixel above
    // it (see paintPage).
    const qreal top = m_document->documentLayout()->blockBoundingRect(block).top();
    return int((top + 0.5) / m_area.height()) + 1;
}

void PagedDocument::paintPage(QPainter &painter, int page) const
{
    const QRectF view(0, (page - 1) * m_area.height(), m_area.width(), m_area.height());
    painter.save();
    // The layout draws whole lines and whole frames: those that only reach
    // into the page (a paragraph pushed to the next page by a break, a
    // table's border) are cut at its edges.
    painter.setClipRect(QRectF(QPointF(0, 0), m_area), Qt::IntersectClip);
    painter.translate(0, -view.top());
    QAbstractTextDocumentLayout::PaintContext context;
    // Lines lie on whole pixels of the device: the first line of the next
    // page may begin a fraction of a pixel above the page's end. It is not
    // drawn here at all, so that a PDF does not hold its text twice.
    context.clip = view.adjusted(0, 0, 0, -1);
    context.palette.setColor(QPalette::Text, Qt::black);
    m_document->documentLayout()->draw(&painter, context);
    painter.restore();
}

bool printDocument(const QTextDocument &document, QPagedPaintDevice &device, int firstPage,
                   int lastPage, const PageMargins *margins)
{
    const int dpi = device.logicalDpiX();
    const QRectF area = device.pageLayout().paintRectPixels(dpi);
    const QRectF paper =
        QRectF(device.pageLayout().fullRectPixels(dpi)).translated(-area.topLeft());
    const PagedDocument printed(document, device, area.size());
    QPainter painter(&device);
    if (!painter.isActive())
        return false;
    const int pages = printed.pageCount();
    const int first = firstPage > 0 ? std::clamp(firstPage, 1, pages) : 1;
    const int last = lastPage > 0 ? std::clamp(lastPage, first, pages) : pages;
    for (int page = first; page <= last; ++page) {
        if (page > first)
            device.newPage();
        printed.paintPage(painter, page);
        if (margins)
            margins->paint(painter, printed, page, paper, dpi);
    }
    return painter.end();
}
