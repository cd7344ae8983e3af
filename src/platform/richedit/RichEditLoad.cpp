#include "platform/richedit/RichEdit.h"

#include "platform/Errors.h"
#include "platform/richedit/DocumentCopy.h"
#include "platform/richedit/LayoutPause.h"
#include "platform/text/DocumentFile.h"

#include <QTextDocument>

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

    // Laid out once, from the top, when the content is in.
    const LayoutPause pause(this, LayoutPause::View::FromTop);
    if (content.kind == DocumentKind::Rtf) {
        // Parsed aside, so that a refusal leaves the editor as it was.
        QTextDocument parsed;
        parsed.setDefaultFont(document()->defaultFont());
        if (!fillDocument(content, parsed))
            throw StreamError(streamLoadErrorMessage());
        replaceDocumentContent(*document(), parsed);
    } else {
        fillDocument(content, *document());
    }
    m_encoding = content.encoding;
    m_lineEnding = content.lineEnding;
    setTextCursor(QTextCursor(document()));
}
