#pragma once

#include <QRectF>
#include <QSizeF>

#include <memory>

class QPagedPaintDevice;
class QPainter;
class QPaintDevice;
class QTextCursor;
class QTextDocument;

// A copy of a document laid out in pages of a given size, with the fonts of
// a device (a printer, a PDF writer, an image), so that the document on
// screen keeps its own layout. Tables wider than the page are narrowed to
// it.
class PagedDocument {
public:
    // pageArea: the page's paint area (inside its margins) in the device's
    // pixels.
    PagedDocument(const QTextDocument &document, QPaintDevice &device, QSizeF pageArea);
    ~PagedDocument();

    int pageCount() const;
    QSizeF pageArea() const { return m_area; }
    // The laid out copy, and the page (from 1) where a block of it begins.
    const QTextDocument &document() const { return *m_document; }
    int pageOfPosition(int position) const;

    // Paints the page, from 1, with the top left corner of its area at the
    // painter's origin. Nothing is painted outside the area: a line that
    // begins on the next page is that page's alone.
    void paintPage(QPainter &painter, int page) const;

private:
    std::unique_ptr<QTextDocument> m_document;
    QSizeF m_area;
};

// What a page shows outside its text, in its margins: headers and footers.
class PageMargins {
public:
    virtual ~PageMargins() = default;
    // Paints on the page, from 1, of the paged document; the painter's origin
    // is the top left corner of the page's area, paper the whole sheet in the
    // same coordinates, dpi the device's resolution.
    virtual void paint(QPainter &painter, const PagedDocument &paged, int page, const QRectF &paper,
                       int dpi) const = 0;
};

// Prints the whole document on the device, a printer or a PDF writer, as the
// editor prints it: laid out for the device on the page's paint area (the
// device's page layout gives paper and margins), every page in order. False
// when nothing could be painted on the device. firstPage and lastPage, from
// 1, narrow it to a range of pages (0: from the first, to the last). margins,
// when given, paints each page's headers and footers.
bool printDocument(const QTextDocument &document, QPagedPaintDevice &device, int firstPage = 0,
                   int lastPage = 0, const PageMargins *margins = nullptr);

// The number of pages printDocument prints the whole document on, laid out
// for the device as it does.
int printedPageCount(const QTextDocument &document, QPagedPaintDevice &device);

// The selection as it is printed alone: its text in a document of its own,
// with the default font of the one it comes from.
std::unique_ptr<QTextDocument> printedSelection(const QTextCursor &selection);
