/*
 * Gives the behaviour a format inherits: detecting, decoding, reading and writing all decline,
 * while textWithListLabels and convert go through a temporary document. That document is filled by
 * content's own format via fillDocument; convert then writes it with this one, so the two can
 * differ.
 */
#include "platform/formats/DocumentFormat.h"

#include "platform/documentfile/DocumentText.h"
#include "platform/formats/DocumentContent.h"

#include <QTextDocument>

namespace formats {

Match DocumentFormat::detect(QByteArrayView) const
{
    return Match::No;
}

bool DocumentFormat::decode(QByteArray, DocumentContent &) const
{
    return false;
}

bool DocumentFormat::read(const DocumentContent &, QTextDocument &) const
{
    return false;
}

std::optional<QString> DocumentFormat::textWithListLabels(const DocumentContent &content) const
{
    QTextDocument document;
    if (!fillDocument(content, document))
        return std::nullopt;
    return documentTextWithListLabels(document);
}

std::optional<QByteArray> DocumentFormat::write(const QTextDocument &, const WriteOptions &) const
{
    return std::nullopt;
}

std::unique_ptr<PartWrite> DocumentFormat::writeInParts(const QTextDocument &) const
{
    return nullptr;
}

Conversion DocumentFormat::convert(const DocumentContent &content,
                                   const WriteOptions &options) const
{
    QTextDocument document;
    if (!fillDocument(content, document))
        return {Conversion::Read, {}};
    // A format that does not override write gives nullopt here, which is reported as Write, not
    // Read.
    std::optional<QByteArray> bytes = write(document, options);
    if (!bytes)
        return {Conversion::Write, {}};
    return {Conversion::None, std::move(*bytes)};
}

} // namespace formats
