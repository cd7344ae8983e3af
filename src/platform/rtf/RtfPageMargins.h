#pragma once

// The kept headers and footers of a document, printed on its pages.
#include "platform/text/DocumentPrint.h"

#include <memory>
#include <utility>
#include <vector>

class QTextDocument;

namespace rtf {

// Paints each page's header and footer from the parts a document kept of its
// source: those of the section the page belongs to, the first page's own
// when the section asks for one, left and right ones on facing pages. Page
// numbers (\chpgn, PAGE and NUMPAGES fields) show the page's.
class KeptPageMargins : public PageMargins {
public:
    // Reads the parts of document; empty() when it kept no header or footer.
    explicit KeptPageMargins(const QTextDocument &document);
    ~KeptPageMargins() override;

    bool empty() const;
    void paint(QPainter &painter, const PagedDocument &paged, int page, const QRectF &paper,
               int dpi) const override;

    struct Section;

private:
    // The section a page belongs to, and the section's first page.
    std::pair<const Section *, int> sectionOfPage(const PagedDocument &paged, int page) const;

    std::vector<std::unique_ptr<Section>> m_sections;
    std::vector<int> m_sectionStarts; // position of each later section's break
    bool m_facingPages = false;
};

} // namespace rtf
