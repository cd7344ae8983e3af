#pragma once

// What each fuzz target does with one input, shared with the test suite that
// replays the inputs kept under fuzz/regressions/. Each check returns an
// empty string when the input is handled soundly, else what went wrong.
#include "../tests/platform/rtf/DocumentDescription.h"
#include "FuzzEdits.h"
#include "dictionary/WordLists.h"
#include "platform/Errors.h"
#include "platform/documentfile/DocumentFile.h"
#include "platform/documentfile/DocumentSave.h"
#include "platform/model/DocumentModel.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/text/Encoding.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QVarLengthArray>

namespace fuzz {

// The documents of one check, made once per slot and kept from one input to
// the next: given out empty, emptied again when the check ends. Emptying
// takes their text, formats, resources and kept parts, so nothing of one
// input is left for the next, and an input's run frees what it allocated
// (libFuzzer runs an input again, looking for a leak, when it does not).
// Without undo: no check undoes. Never freed, so that no document outlives
// the application.
class Documents {
public:
    Documents() = default;
    Documents(const Documents &) = delete;
    Documents &operator=(const Documents &) = delete;
    ~Documents()
    {
        for (QTextDocument *document : m_used) {
            document->clear();
            model::setParts(*document, {});
        }
    }

    template <int Slot> QTextDocument &get()
    {
        static QTextDocument *const document = [] {
            auto *made = new QTextDocument;
            made->setUndoRedoEnabled(false);
            return made;
        }();
        m_used.append(document);
        return *document;
    }

private:
    QVarLengthArray<QTextDocument *, 3> m_used;
};

// The characters of a document, paragraph by paragraph; pictures and list
// numbers aside.
inline QString documentText(const QTextDocument &document)
{
    QString text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        text += block.text();
        text += u'\n';
    }
    return text;
}

// The notes, comments and sections in a document's text, in order.
inline QStringList modelObjects(const QTextDocument &document)
{
    QStringList objects;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            // One for each character: alike objects side by side may share a
            // fragment in one reading and not in the other.
            const QTextFragment fragment = it.fragment();
            if (model::isObject(fragment.charFormat())) {
                for (int i = 0; i < fragment.length(); ++i)
                    objects.append(description::object(fragment.charFormat()));
            }
        }
    }
    return objects;
}

// Most fuzz inputs should get past the header check: the RTF checks read
// an input without one behind one.
inline QByteArray behindRtfHeader(const QByteArray &input)
{
    return rtf::isRtf(input) ? input : QByteArrayLiteral("{\\rtf1") + input;
}

// The RTF reader takes anything without failing once the header is there.
inline QString checkRtfRead(const QByteArray &input)
{
    const QByteArray data = behindRtfHeader(input);
    Documents documents;
    QTextDocument &document = documents.get<0>();
    const rtf::ReadResult result = rtf::read(data, document);
    if (rtf::isRtf(data) != (result.error == rtf::ReadError::None))
        return QStringLiteral("the reader and isRtf disagree");
    return {};
}

// The kinds of line end in a text: bit 0 LF, bit 1 CR LF, bit 2 lone CR.
inline int lineEndKinds(QStringView text)
{
    int kinds = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') {
            kinds |= 1;
        } else if (text[i] == u'\r') {
            const bool pair = i + 1 < text.size() && text[i + 1] == u'\n';
            kinds |= pair ? 2 : 4;
            i += pair;
        }
    }
    return kinds;
}

// The plain-text reader as the editor uses it: a file read into a document
// and written back without edits gives the same bytes, whenever its line
// ends are all alike and no byte had to be replaced.
inline QString checkTextRead(const QByteArray &data)
{
    const TextEncoding encoding = detectEncoding(data);
    const QString text = decodeText(data, encoding);
    if (text.contains(QChar(u'\0')))
        return {}; // refused as binary data
    const LineEnding ending = detectLineEnding(QStringView(text));
    const QString normalized = normalizeLineBreaks(text);
    if (normalized.contains(u'\r'))
        return QStringLiteral("a carriage return survived the line-end normalisation");
    Documents documents;
    QTextDocument &document = documents.get<0>();
    document.setPlainText(normalized);
    TextEncoding used;
    const QByteArray back = plainTextFile(document, encoding, ending, &used);
    // Not the same bytes, by design: mixed line ends take the first one's
    // convention, bytes that are no character become U+FFFD, and the line
    // and paragraph separators (U+2028, U+2029) are line ends in a text file.
    const int kinds = lineEndKinds(text);
    if (text.contains(QChar::ReplacementCharacter) || text.contains(QChar::LineSeparator) ||
        text.contains(QChar::ParagraphSeparator) || (kinds & (kinds - 1)) != 0)
        return {};
    if (used != encoding)
        return QStringLiteral("a text read in one encoding is written in another");
    if (back != data)
        return QStringLiteral("reading then writing changed the bytes");
    return {};
}

// Read, written, read again: the text of the document and what it keeps
// without showing it stay the same.
inline QString checkRtfRoundTrip(const QByteArray &input)
{
    const QByteArray data = behindRtfHeader(input);
    Documents documents;
    QTextDocument &first = documents.get<0>();
    if (rtf::read(data, first).error != rtf::ReadError::None)
        return {};
    const QByteArray written = rtf::write(first);
    QTextDocument &second = documents.get<1>();
    if (rtf::read(written, second).error != rtf::ReadError::None)
        return QStringLiteral("the written document is not read as RTF");
    if (documentText(first) != documentText(second))
        return QStringLiteral("the text changed between the first and the second reading");
    if (description::parts(first) != description::parts(second) ||
        modelObjects(first) != modelObjects(second))
        return QStringLiteral("what the document keeps changed between the two readings");
    return {};
}

// A document made by edits, saved as RTF and read back, has the same text
// and formats; saved as plain text and read back, the same text.
inline QString checkDocumentSave(const QByteArray &input)
{
    Documents documents;
    QTextDocument &document = documents.get<0>();
    EditScript(input).apply(document);

    QTextDocument &fromRtf = documents.get<1>();
    if (rtf::read(rtf::write(document), fromRtf).error != rtf::ReadError::None)
        return QStringLiteral("the saved RTF is not read as RTF");
    if (description::describe(document) != description::describe(fromRtf))
        return QStringLiteral("the text or the formats changed through RTF");

    const QByteArray file = plainTextFile(document, TextEncoding::Utf8, LineEnding::CrLf);
    QTextDocument &fromText = documents.get<2>();
    fromText.setPlainText(normalizeLineBreaks(decodeText(file, detectEncoding(file))));
    if (documentPlainText(document) != documentPlainText(fromText))
        return QStringLiteral("the text changed through a text file");
    return {};
}

// A word list file of any bytes: its text has no line break but "\n", a
// document made from it keeps its positions (the list area searches the
// text and selects in the document), and a folder whose next list is missing
// gives a French message naming that file, the lists read before it kept.
inline QString checkWordList(const QByteArray &input)
{
    const QString text = decodeWordList(input);
    if (text.contains(u'\r') || text.contains(QChar::ParagraphSeparator))
        return QStringLiteral("a line break other than LF is left in the list");
    Documents documents;
    QTextDocument &document = documents.get<0>();
    document.setPlainText(text);
    if (document.characterCount() != text.size() + 1)
        return QStringLiteral("the list's document does not hold as many characters as its text");

    // A folder of empty lists but for the input's slot, the next one missing.
    static const QTemporaryDir folder;
    static const bool filled = [] {
        for (int s = 0; s < kWordListCount; ++s)
            QFile(folder.path() + wordListFileName(s)).open(QIODevice::WriteOnly);
        return true;
    }();
    Q_UNUSED(filled);
    const int slot = input.isEmpty() ? 0 : quint8(input.front()) % (kWordListCount - 1);
    const QString missing = folder.path() + wordListFileName(slot + 1);
    const QString listPath = folder.path() + wordListFileName(slot);
    // Lists are replaced by new files, never emptied in place: emptying a
    // written file makes some file systems put it on disk at once.
    QFile::remove(listPath);
    QFile file(listPath);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(input) == input.size();
    file.close();
    if (!written) {
        QFile::remove(listPath);
        QFile(listPath).open(QIODevice::WriteOnly);
        return {}; // nothing to learn without the file
    }
    QFile::remove(missing);
    QString failure = QStringLiteral("a folder without every list loaded without an error");
    try {
        loadWordLists(folder.path());
    } catch (const FileOpenError &error) {
        failure = error.message().contains(wordListFileName(slot + 1))
                      ? QString()
                      : QStringLiteral("the message does not name the missing list");
    }
    for (int s = 0; s < kWordListCount && failure.isEmpty(); ++s) {
        if (ListesMots[s].bytes() != (s == slot ? input : QByteArray()))
            failure = QStringLiteral("a list holds other bytes than its file");
    }
    QFile::remove(listPath);
    QFile(listPath).open(QIODevice::WriteOnly);
    QFile(missing).open(QIODevice::WriteOnly);
    return failure;
}

} // namespace fuzz
