#pragma once

// What each fuzz target does with one input, shared with the test suite that
// replays the inputs kept under fuzz/regressions/. Each check returns an
// empty string when the input is handled soundly, else what went wrong.
#include "platform/documentfile/DocumentFile.h"
#include "platform/documentfile/DocumentSave.h"
#include "platform/rtf/RtfKept.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/text/Encoding.h"

#include <QByteArray>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>

namespace fuzz {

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

// The footnotes and annotations kept in a document's text, in order.
inline QList<rtf::KeptRtf> keptObjects(const QTextDocument &document)
{
    QList<rtf::KeptRtf> kept;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            if (rtf::isKeptObject(it.fragment().charFormat()))
                kept.append(rtf::keptObjectRtf(it.fragment().charFormat()));
        }
    }
    return kept;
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
    QTextDocument document;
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
    QTextDocument document;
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
    QTextDocument first;
    if (rtf::read(data, first).error != rtf::ReadError::None)
        return {};
    const QByteArray written = rtf::write(first);
    QTextDocument second;
    if (rtf::read(written, second).error != rtf::ReadError::None)
        return QStringLiteral("the written document is not read as RTF");
    if (documentText(first) != documentText(second))
        return QStringLiteral("the text changed between the first and the second reading");
    if (rtf::keptParts(first) != rtf::keptParts(second) ||
        keptObjects(first) != keptObjects(second))
        return QStringLiteral("what the document keeps changed between the two readings");
    return {};
}

} // namespace fuzz
