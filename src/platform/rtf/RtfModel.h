#pragma once

// RTF and the document model: what the reader kept of headers, footers,
// notes, annotations, sections and the document information becomes the
// model's, and the writer writes the model's back as RTF.
#include "platform/model/DocumentModel.h"
#include "platform/rtf/RtfKept.h"

#include <QByteArray>
#include <QHash>
#include <QMetaType>

#include <memory>

class QTextCharFormat;

namespace rtf {

// What RTF says of a document and the model does not hold, kept in the
// model's parts for writing back to RTF.
struct Leftovers {
    KeptRtf info;        // groups of \info other than the properties
    QByteArray settings; // document words other than the page's
    bool operator==(const Leftovers &) const = default;
};

// What a kept part is read with: the document's page, which sections start
// from, and the source's default font, in which
// the texts of headers and notes are read.
struct ReadingContext {
    model::PageSetup page;
    QString family;
};

// The model's parts out of the document's kept ones, and the page the
// document's words give, which every section starts from.
model::Parts partsFromKept(const KeptDocument &kept, const QString &family,
                           model::PageSetup &documentPage);
// A section out of a section break's kept words and groups.
model::Section sectionFromKept(const KeptRtf &kept, const ReadingContext &context);
// The model's object for a kept object's format; the format itself when it
// carries none.
QTextCharFormat modelObjectFormat(const QTextCharFormat &format, const ReadingContext &context);

// The RTF a header's, a footer's, a note's or a comment's text was read from,
// which goes with that text: written back to RTF while the text is the one
// read, it keeps what the model does not hold (fields, shapes). A text made
// or changed otherwise has none and is written from the model.
void setSourceOf(QTextDocument &text, const KeptRtf &source);
KeptRtf sourceOf(const QTextDocument &text);

// While one lives on a thread, the texts of headers, notes and comments read
// from the same RTF are read once and shared; the first of nested ones
// counts.
class SharedTexts {
public:
    SharedTexts();
    ~SharedTexts();
    SharedTexts(const SharedTexts &) = delete;
    SharedTexts &operator=(const SharedTexts &) = delete;

private:
    std::unique_ptr<QHash<QByteArray, model::SubDocument>> m_texts;
};

// Windows language numbers (\deflang, \lang) and language tags.
QString languageTag(int language);
int languageNumber(const QString &tag);

// Dates of the document information and of annotations.
QByteArray dateWords(const QDateTime &date); // \yr...\min
quint32 packedDate(const QDateTime &date);   // \atndate
QDateTime unpackedDate(quint32 packed);

} // namespace rtf

Q_DECLARE_METATYPE(rtf::Leftovers)
Q_DECLARE_METATYPE(rtf::KeptRtf)
