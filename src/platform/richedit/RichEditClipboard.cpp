// Cut, copy, paste and drags inside the editor. The selection travels as a
// document fragment inside the program, which keeps everything it holds;
// other programs get it, when they ask, as RTF written by the program's own
// writer, as HTML and as plain text. A paste reads RTF with the program's
// own reader before anything else offered; a picture is pasted when nothing
// richer comes with it.
#include "platform/richedit/RichEdit.h"

#include "platform/model/DocumentModel.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/text/DocumentConventions.h"

#include <QHash>
#include <QImage>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>

#include <memory>

namespace {

// The names other programs give RTF on the clipboard.
const QStringList &rtfMimeTypes()
{
    static const QStringList types = {QStringLiteral("text/rtf"), QStringLiteral("application/rtf"),
                                      QStringLiteral("text/richtext")};
    return types;
}

// Removes the objects for which kind says yes, last first.
template <class Which> void removeObjects(QTextDocument &document, Which which)
{
    QTextCursor cursor(&document);
    for (QTextBlock block = document.lastBlock(); block.isValid(); block = block.previous()) {
        QList<std::pair<int, int>> found;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (model::isObject(format) && which(model::objectKind(format)))
                found.append({it.fragment().position(), it.fragment().length()});
        }
        for (auto place = found.crbegin(); place != found.crend(); ++place) {
            cursor.setPosition(place->first);
            cursor.setPosition(place->first + place->second, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
    }
}

// The images of the pictures a selection shows, and the bytes a JPEG keeps,
// under their names: a fragment of the document holds the names only.
QHash<QUrl, QVariant> pictureResources(const QTextCursor &selection)
{
    QHash<QUrl, QVariant> resources;
    const QTextDocument *document = selection.document();
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat() || fragment.position() >= end ||
                fragment.position() + fragment.length() <= start)
                continue;
            const QString name = fragment.charFormat().toImageFormat().name();
            for (const QUrl &url : {QUrl(name), pictureBytesUrl(name)}) {
                const QVariant resource = document->resource(QTextDocument::ImageResource, url);
                if (resource.isValid())
                    resources.insert(url, resource);
            }
        }
    }
    return resources;
}

class SelectionMimeData : public QMimeData {
    Q_OBJECT
public:
    SelectionMimeData(const QTextCursor &selection, const QFont &defaultFont)
        : m_fragment(selection), m_resources(pictureResources(selection)),
          m_defaultFont(defaultFont)
    {}

    const QTextDocumentFragment &fragment() const { return m_fragment; }
    bool hasPictures() const { return !m_resources.isEmpty(); }

    // The selection copied, its pictures with it.
    void fill(QTextDocument &document) const
    {
        document.setDefaultFont(m_defaultFont);
        for (auto it = m_resources.cbegin(); it != m_resources.cend(); ++it)
            document.addResource(QTextDocument::ImageResource, it.key(), it.value());
        QTextCursor(&document).insertFragment(m_fragment);
    }

    QStringList formats() const override
    {
        return rtfMimeTypes() +
               QStringList{QStringLiteral("text/html"), QStringLiteral("text/plain")};
    }

    bool hasFormat(const QString &mimeType) const override { return formats().contains(mimeType); }

protected:
    // Written when asked for: a copy of a long selection costs nothing until
    // another program pastes it.
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override
    {
        Q_UNUSED(type);
        if (rtfMimeTypes().contains(mimeType)) {
            QTextDocument whole;
            fill(whole);
            return rtf::write(whole);
        }
        if (mimeType == QLatin1String("text/html") || mimeType == QLatin1String("text/plain")) {
            // Footnotes and annotations have no place in HTML or plain text.
            QTextDocument shown;
            fill(shown);
            removeObjects(shown, [](model::ObjectKind) { return true; });
            return mimeType == QLatin1String("text/html") ? shown.toHtml() : shown.toPlainText();
        }
        return QVariant();
    }

private:
    QTextDocumentFragment m_fragment;
    QHash<QUrl, QVariant> m_resources;
    QFont m_defaultFont;
};

// The RTF source offers, read by the program's reader; null when it offers
// none or none that reads.
std::unique_ptr<QTextDocument> readOfferedRtf(const QMimeData *source, const QFont &defaultFont)
{
    for (const QString &type : rtfMimeTypes()) {
        if (!source->hasFormat(type))
            continue;
        auto document = std::make_unique<QTextDocument>();
        document->setDefaultFont(defaultFont);
        if (rtf::read(source->data(type), *document).error != rtf::ReadError::None)
            continue;
        // A section break pasted would change the pages of the document.
        removeObjects(*document, [](model::ObjectKind kind) {
            return kind == model::ObjectKind::SectionBreak;
        });
        return document;
    }
    return nullptr;
}

bool offersRtf(const QMimeData *source)
{
    for (const QString &type : rtfMimeTypes())
        if (source->hasFormat(type))
            return true;
    return false;
}

// Whether what the source offers beside its picture says nothing more than
// the picture: HTML holding only pictures (a browser's copied image, which
// the editor could not load from its address), or text that is the
// picture's address or file name.
bool offersJustAPicture(const QMimeData *source)
{
    if (!source->hasImage() || offersRtf(source))
        return false;
    if (source->hasHtml()) {
        const QString shown = QTextDocumentFragment::fromHtml(source->html())
                                  .toPlainText()
                                  .remove(QChar::ObjectReplacementCharacter);
        if (!shown.trimmed().isEmpty())
            return false;
    }
    if (source->hasText()) {
        const QString text = source->text().trimmed();
        const QUrl address(text);
        const bool isAddress =
            text.startsWith(u'/') || (address.isValid() && address.scheme().size() > 1 &&
                                      !text.contains(u' ') && !text.contains(u'\n'));
        if (!text.isEmpty() && !isAddress)
            return false;
    }
    return true;
}

// The picture the source offers: a JPEG's own bytes when it offers them,
// else the image Qt decoded from what it offers.
NewPicture offeredPicture(const QMimeData *source)
{
    if (source->hasFormat(QStringLiteral("image/jpeg"))) {
        const NewPicture picture = pictureFromData(source->data(QStringLiteral("image/jpeg")));
        if (!picture.isNull())
            return picture;
    }
    return pictureFromImage(qvariant_cast<QImage>(source->imageData()));
}

} // namespace

QMimeData *RichEdit::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return QTextEdit::createMimeDataFromSelection();
    return new SelectionMimeData(cursor, document()->defaultFont());
}

bool RichEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return qobject_cast<const SelectionMimeData *>(source) || offersRtf(source) ||
           (acceptRichText() && source->hasImage()) || QTextEdit::canInsertFromMimeData(source);
}

void RichEdit::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly())
        return;
    QTextDocumentFragment fragment;
    if (const auto *own = qobject_cast<const SelectionMimeData *>(source)) {
        if (own->hasPictures()) {
            // Perhaps copied from another document than the one shown now.
            QTextDocument copied;
            own->fill(copied);
            adoptPictures(copied);
            fragment = QTextDocumentFragment(&copied);
        } else {
            fragment = own->fragment();
        }
    } else if (const auto read = readOfferedRtf(source, document()->defaultFont())) {
        adoptPictures(*read);
        fragment = QTextDocumentFragment(read.get());
    } else if (acceptRichText() && source->hasImage() &&
               (offersJustAPicture(source) || !QTextEdit::canInsertFromMimeData(source))) {
        const NewPicture picture = offeredPicture(source);
        if (picture.isNull())
            Q_EMIT pasteRefused();
        else
            insertPicture(picture);
        return;
    } else if (QTextEdit::canInsertFromMimeData(source)) {
        QTextEdit::insertFromMimeData(source);
        return;
    } else {
        Q_EMIT pasteRefused();
        return;
    }
    QTextCursor cursor = textCursor();
    if (acceptRichText())
        cursor.insertFragment(fragment);
    else
        cursor.insertText(fragment.toPlainText());
    setTextCursor(cursor);
    ensureCursorVisible();
}

#include "RichEditClipboard.moc"
