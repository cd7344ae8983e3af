#include "platform/richedit/RichEdit.h"

#include "platform/Errors.h"
#include "platform/text/DocumentFile.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QUrl>

void RichEdit::LoadFromFile(const QString &path)
{
    const DocumentContent content = readDocumentContent(path, m_plainText);
    switch (content.error) {
    case DocumentReadError::CannotOpen:
        throw FileOpenError(fileOpenErrorMessage(path, content.systemError));
    case DocumentReadError::NotText:
        throw StreamError(streamLoadErrorMessage());
    case DocumentReadError::None:
        break;
    }

    if (content.kind == DocumentKind::Rtf) {
        // Parsed aside, so that a refusal leaves the editor as it was.
        QTextDocument parsed;
        parsed.setDefaultFont(document()->defaultFont());
        if (!fillDocument(content, parsed))
            throw StreamError(streamLoadErrorMessage());
        replaceContent(parsed);
    } else {
        fillDocument(content, *document());
    }
    m_encoding = content.encoding;
    m_lineEnding = content.lineEnding;
    setTextCursor(QTextCursor(document()));
}

void RichEdit::replaceContent(const QTextDocument &source)
{
    // The editor keeps its own document object, which others watch: the
    // content is copied in, not the document swapped.
    QTextDocument *target = document();
    const bool undo = target->isUndoRedoEnabled();
    target->setUndoRedoEnabled(false);
    target->clear();
    target->rootFrame()->setFrameFormat(source.rootFrame()->frameFormat());
    QTextCursor(target).insertFragment(QTextDocumentFragment(&source));

    // Pictures live in the document's resources, which a fragment leaves
    // behind.
    for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QUrl name(format.toImageFormat().name());
            const QVariant picture = source.resource(QTextDocument::ImageResource, name);
            if (picture.isValid())
                target->addResource(QTextDocument::ImageResource, name, picture);
        }
    }
    target->setUndoRedoEnabled(undo);
    target->setModified(false);
}
