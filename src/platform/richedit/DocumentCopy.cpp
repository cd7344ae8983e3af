/*
 * Empties the target and refills it from the source with undo switched off, then copies the
 * pictures the text names and restores the undo setting.
 */
#include "platform/richedit/DocumentCopy.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QUrl>

void replaceDocumentContent(QTextDocument &document, const QTextDocument &source)
{
    const bool undo = document.isUndoRedoEnabled();
    // Keeps the clearing and the insertion from being recorded as undo steps.
    document.setUndoRedoEnabled(false);
    document.clear();
    // The fragment brings the content but not the root frame's format.
    document.rootFrame()->setFrameFormat(source.rootFrame()->frameFormat());
    QTextCursor(&document).insertFragment(QTextDocumentFragment(&source));

    // Pictures live in the document's resources, which a fragment leaves
    // behind.
    for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QUrl name(format.toImageFormat().name());
            const QVariant picture = source.resource(QTextDocument::ImageResource, name);
            // A picture the source cannot supply is passed over; its name stays in the text.
            if (picture.isValid())
                document.addResource(QTextDocument::ImageResource, name, picture);
        }
    }
    document.setUndoRedoEnabled(undo);
    document.setModified(false);
}
