// PDF: the document printed on A4 paper, as the editor prints it.
#include "platform/documentfile/DocumentInfo.h"
#include "platform/formats/StandardFormats.h"
#include "platform/text/DocumentPrint.h"
#include "platform/text/HeadersAndFooters.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QTextDocument>

namespace formats {

namespace {

// The document's pages on device, with the headers and footers it holds.
bool printPages(const QTextDocument &document, QPagedPaintDevice &device)
{
    const HeadersAndFooters margins(document);
    return printDocument(document, device, 0, 0, margins.empty() ? nullptr : &margins);
}

class PdfFormat : public DocumentFormat {
public:
    QString name() const override { return QStringLiteral("pdf"); }
    QStringList extensions() const override { return {QStringLiteral("pdf")}; }
    QString conversionDescription() const override
    {
        return QStringLiteral("document imprimé au format PDF (A4)");
    }

    bool canWrite() const override { return true; }

    std::optional<QByteArray> write(const QTextDocument &document,
                                    const WriteOptions &options) const override
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            // The document's own title, else the one given.
            const QString title = documentTitle(document);
            writer.setTitle(title.isEmpty() ? options.title : title);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                             QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
            writer.setCreator(QStringLiteral("Ondaline"));
            if (!printPages(document, writer))
                return std::nullopt;
        }
        return bytes;
    }

    // Comments are not printed.
    QStringList losses(const QTextDocument &document) const override
    {
        return heldFeatures(document, {Feature::Comments});
    }
};

} // namespace

std::unique_ptr<DocumentFormat> makePdfFormat()
{
    return std::make_unique<PdfFormat>();
}

} // namespace formats
