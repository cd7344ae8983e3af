#pragma once

// The headers and footers of a document's sections, printed on its pages.
#include "platform/model/DocumentModel.h"
#include "platform/text/DocumentPrint.h"

#include <utility>
#include <vector>

class QTextDocument;

// Paints each page's header and footer: those of the section the page
// belongs to, the first page's own when the section asks for one, left and
// right ones on facing pages. Page-number fields show the page's number or
// the number of pages.
class HeadersAndFooters : public PageMargins {
public:
    // Reads the document's sections; empty() when none has a header or a
    // footer.
    explicit HeadersAndFooters(const QTextDocument &document);

    bool empty() const;
    void paint(QPainter &painter, const PagedDocument &paged, int page, const QRectF &paper,
               int dpi) const override;

private:
    // The section a page belongs to, and the section's first page.
    std::pair<const model::Section *, int> sectionOfPage(const PagedDocument &paged,
                                                         int page) const;

    // Each section with the headers and footers it takes from those before.
    std::vector<model::Section> m_sections;
    std::vector<int> m_sectionStarts; // position of each later section's break
    bool m_facingPages = false;
};
