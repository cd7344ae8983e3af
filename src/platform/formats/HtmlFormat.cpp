// HTML: a page written from the document, for reading in a browser.
#include "platform/formats/StandardFormats.h"
#include "platform/html/HtmlWriter.h"

namespace formats {

namespace {

class HtmlFormat : public DocumentFormat {
public:
    QString name() const override { return QStringLiteral("html"); }
    QStringList extensions() const override
    {
        return {QStringLiteral("html"), QStringLiteral("htm")};
    }
    QString conversionDescription() const override
    {
        return QStringLiteral("page HTML5 en UTF-8, images comprises");
    }

    bool canWrite() const override { return true; }

    std::optional<QByteArray> write(const QTextDocument &document,
                                    const WriteOptions &options) const override
    {
        return html::write(document, options.title);
    }

    // A page has no pages: what belongs to them, and what stands beside the
    // text, stays behind.
    QStringList losses(const QTextDocument &document) const override
    {
        return heldFeatures(document, {Feature::Notes, Feature::Comments, Feature::HeadersFooters,
                                       Feature::PageSetup, Feature::Properties});
    }
};

} // namespace

std::unique_ptr<DocumentFormat> makeHtmlFormat()
{
    return std::make_unique<HtmlFormat>();
}

} // namespace formats
