// Cut, copy, paste and drags inside the editor: the text of a selection that
// holds footnotes or annotations travels as a document fragment, which keeps
// them; other programs get the text and its formatting without them.
#include "platform/richedit/RichEdit.h"

#include "platform/rtf/RtfKept.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace {

class KeptFragmentMimeData : public QMimeData {
    Q_OBJECT
public:
    explicit KeptFragmentMimeData(const QTextDocumentFragment &fragment) : m_fragment(fragment)
    {
        QTextDocument shown;
        QTextCursor cursor(&shown);
        cursor.insertFragment(fragment);
        removeKeptObjects(shown);
        setHtml(shown.toHtml());
        setText(shown.toPlainText());
    }

    const QTextDocumentFragment &fragment() const { return m_fragment; }

private:
    static void removeKeptObjects(QTextDocument &document)
    {
        QTextCursor cursor(&document);
        for (QTextBlock block = document.lastBlock(); block.isValid(); block = block.previous()) {
            QList<std::pair<int, int>> found;
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                if (rtf::isKeptObject(it.fragment().charFormat()))
                    found.append({it.fragment().position(), it.fragment().length()});
            }
            for (auto place = found.crbegin(); place != found.crend(); ++place) {
                cursor.setPosition(place->first);
                cursor.setPosition(place->first + place->second, QTextCursor::KeepAnchor);
                cursor.removeSelectedText();
            }
        }
    }

    QTextDocumentFragment m_fragment;
};

bool holdsKeptObjects(const QTextCursor &selection)
{
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    const QTextDocument *document = selection.document();
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() < end && fragment.position() + fragment.length() > start &&
                rtf::isKeptObject(fragment.charFormat()))
                return true;
        }
    }
    return false;
}

} // namespace

QMimeData *RichEdit::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection() || !holdsKeptObjects(cursor))
        return QTextEdit::createMimeDataFromSelection();
    return new KeptFragmentMimeData(QTextDocumentFragment(cursor));
}

bool RichEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return qobject_cast<const KeptFragmentMimeData *>(source) ||
           QTextEdit::canInsertFromMimeData(source);
}

void RichEdit::insertFromMimeData(const QMimeData *source)
{
    const auto *kept = qobject_cast<const KeptFragmentMimeData *>(source);
    if (!kept || isReadOnly()) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    QTextCursor cursor = textCursor();
    cursor.insertFragment(kept->fragment());
    setTextCursor(cursor);
    ensureCursorVisible();
}

#include "RichEditClipboard.moc"
