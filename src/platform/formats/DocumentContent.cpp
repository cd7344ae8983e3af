/*
 * Takes a file from disk to a filled document in two steps, with DocumentContent carrying the
 * state between them. readDocumentContent reads the bytes, picks a format and lets it decode them;
 * fillDocument then has that same format build the document. An error set in the first step makes
 * the later ones return early.
 */
#include "platform/formats/DocumentContent.h"

#include "platform/documentfile/DocumentFile.h"
#include "platform/formats/FormatRegistry.h"

#include <QTextDocument>

namespace {

// Undo history off while the document is filled: loading is not an edit.
class LoadingScope {
public:
    explicit LoadingScope(QTextDocument &document)
        : m_document(document), m_undo(document.isUndoRedoEnabled())
    {
        m_document.setUndoRedoEnabled(false);
    }
    ~LoadingScope()
    {
        // Runs after read has returned, whether it succeeded or not, so a document whose content
        // was refused is marked unmodified too and gets its undo setting back.
        m_document.setUndoRedoEnabled(m_undo);
        m_document.setModified(false);
    }
    LoadingScope(const LoadingScope &) = delete;
    LoadingScope &operator=(const LoadingScope &) = delete;

private:
    QTextDocument &m_document;
    bool m_undo;
};

} // namespace

DocumentContent readDocumentContent(const QString &path, bool plainText)
{
    DocumentContent content;
    QByteArray data;
    content.systemError = readWholeFile(path, data);
    if (content.systemError != 0) {
        content.error = DocumentReadError::CannotOpen;
        return content;
    }
    content.digest = fileDigest(data);

    // What the bytes say of how text is written, whatever the format: a
    // document read as RTF and saved as text keeps them.
    content.encoding = detectEncoding(data);
    content.lineEnding = detectLineEnding(QByteArrayView(data));
    const formats::FormatRegistry &registry = formats::registry();
    const formats::DocumentFormat *format =
        plainText ? &registry.plainText() : registry.detect(data, path);
    // decode takes the array over, so the digest, the encoding, the line ending and the detection
    // all have to use data before this call.
    if (!format || !format->decode(std::move(data), content)) {
        content.error = DocumentReadError::NotText;
        return content;
    }
    content.format = format;
    return content;
}

bool fillDocument(const DocumentContent &content, QTextDocument &document)
{
    if (content.error != DocumentReadError::None || !content.format)
        return false;
    LoadingScope loading(document);
    return content.format->read(content, document);
}

DocumentReadError readDocumentFile(const QString &path, bool plainText, QTextDocument &document,
                                   DocumentContent *details)
{
    DocumentContent content = readDocumentContent(path, plainText);
    // A failed fill is reported as NotText, but details still receives the digest, encoding and
    // format found.
    if (content.error == DocumentReadError::None && !fillDocument(content, document))
        content.error = DocumentReadError::NotText;
    const DocumentReadError error = content.error;
    if (details)
        *details = std::move(content);
    return error;
}

std::optional<QString> contentTextWithListLabels(const DocumentContent &content)
{
    if (content.error != DocumentReadError::None || !content.format)
        return std::nullopt;
    return content.format->textWithListLabels(content);
}
