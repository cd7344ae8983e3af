// RTF: read and written by our own reader and writer, which keep what the
// editor does not show; a write leaves nothing out.
#include "platform/formats/DocumentContent.h"
#include "platform/formats/StandardFormats.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QTextDocument>

namespace formats {

namespace {

// Forwards each call to the rtf::PartWriter it holds, so what is done between two calls lives in
// m_writer and nowhere else.
class RtfPartWrite : public PartWrite {
public:
    explicit RtfPartWrite(const QTextDocument &document) : m_writer(document) {}
    bool writeUntil(QDeadlineTimer deadline) override { return m_writer.writeUntil(deadline); }
    QByteArrayList takeFile() override { return m_writer.takeFile(); }

private:
    rtf::PartWriter m_writer;
};

class RtfFormat : public DocumentFormat {
public:
    QString name() const override { return QStringLiteral("rtf"); }
    QStringList extensions() const override { return {QStringLiteral("rtf")}; }
    QString conversionDescription() const override
    {
        return QStringLiteral("texte mis en forme (RTF)");
    }

    QStringList openFilters() const override
    {
        return {dialogFilter("Fichiers Texte (*.RTF)", "*.RTF *.rtf")};
    }
    // The save dialog is for text files: RTF is written by its own save.
    QString saveAsFilter() const override { return QStringLiteral("Document RTF (*.rtf)"); }

    bool canRead() const override { return true; }
    bool canWrite() const override { return true; }

    // The bytes alone decide, never an extension, and the answer is never Match::Possible.
    Match detect(QByteArrayView bytes) const override
    {
        // fromRawData wraps the caller's bytes without copying them, so the array must not be kept
        // beyond this expression.
        return rtf::isRtf(QByteArray::fromRawData(bytes.data(), bytes.size())) ? Match::Sure
                                                                               : Match::No;
    }

    // Only the signature is tested here and the bytes are stored unparsed; damage further on shows
    // up in read(). The test must come before the move, which empties bytes, and a refusal leaves
    // content untouched.
    bool decode(QByteArray bytes, DocumentContent &content) const override
    {
        if (!rtf::isRtf(bytes))
            return false;
        content.bytes = std::move(bytes);
        return true;
    }

    bool read(const DocumentContent &content, QTextDocument &document) const override
    {
        // Success means the reader reported no error at all. Whatever it put in document before
        // failing is not undone here.
        return rtf::read(content.bytes, document).error == rtf::ReadError::None;
    }

    std::optional<QString> textWithListLabels(const DocumentContent &content) const override
    {
        // The test is on the optional, not on the string: an empty text is an answer and is
        // returned. Only a missing one goes to the base class.
        if (std::optional<QString> text = rtf::readTextWithListLabels(content.bytes))
            return text;
        return DocumentFormat::textWithListLabels(content);
    }

    // The options go unnamed because none changes the result: a title, encoding or line ending
    // given by the caller has no effect on RTF.
    std::optional<QByteArray> write(const QTextDocument &document,
                                    const WriteOptions &) const override
    {
        return rtf::write(document);
    }

    std::unique_ptr<PartWrite> writeInParts(const QTextDocument &document) const override
    {
        return std::make_unique<RtfPartWrite>(document);
    }

    QStringList losses(const QTextDocument &) const override { return {}; }
};

} // namespace

std::unique_ptr<DocumentFormat> makeRtfFormat()
{
    return std::make_unique<RtfFormat>();
}

} // namespace formats
