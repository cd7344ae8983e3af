#pragma once

// What the reader keeps as RTF while it reads a document: page headers and
// footers, the document information, page and section settings, footnotes
// and annotations, until they become the document model's (RtfModel.h);
// and what the model does not hold of them, for writing back.
//
// Kept RTF is self-contained: its text is in Windows-1252 or \u (as the
// writer writes it), and its font and colour numbers are indexes into its
// own lists of font names and colours, so that it can be written into any
// document's tables.
#include <QByteArray>
#include <QMetaType>
#include <QStringList>
#include <QTextFormat>

class QTextCharFormat;
class QTextDocument;

namespace rtf {

class ColorTable;
class FontTable;

struct KeptRtf {
    QByteArray rtf;
    QStringList fonts;  // \fN and \afN: N indexes this list
    QStringList colors; // \cfN and the like: 0 is automatic, N indexes this list from 1
    // The font its text is in where it names none, as in its source; empty:
    // the default font of the document it is written into.
    QString defaultFamily;

    bool isEmpty() const { return rtf.isEmpty(); }
    bool operator==(const KeptRtf &) const = default;
};

// The parts of a whole document.
struct KeptDocument {
    KeptRtf info;             // the \info group
    KeptRtf headers;          // the first section's header and footer groups, in order
    QByteArray settings;      // document words: \paperw, \margl, \deftab...
    QByteArray sectionWords;  // the first section's words: \pgwsxn, \titlepg...
    bool hasLanguage = false; // settings hold \deflang

    bool isEmpty() const
    {
        return info.isEmpty() && headers.isEmpty() && settings.isEmpty() && sectionWords.isEmpty();
    }
    bool operator==(const KeptDocument &) const = default;
};

// A footnote or an annotation is a U+FFFC in the text whose format carries
// its RTF; so are the start and the end of the text an annotation is about.
// So is a section break: it stands first in the section's first paragraph
// and carries the section's settings, headers and footers.
enum class KeptObjectKind { Footnote = 1, Annotation = 2, Section = 3, AnnotationRange = 4 };
constexpr int KeptObjectType = QTextFormat::UserObject + 17;

bool isKeptObject(const QTextFormat &format);
KeptObjectKind keptObjectKind(const QTextFormat &format);
KeptRtf keptObjectRtf(const QTextFormat &format);
// The object's format: the text's format at its place, with the object.
QTextCharFormat keptObjectFormat(const QTextCharFormat &base, KeptObjectKind kind,
                                 const KeptRtf &kept);

// A text format taken from an object's (the text typed just after it) keeps
// its properties but not its object type: this gives the format without them.
QTextCharFormat withoutKeptProperties(const QTextCharFormat &format);
bool hasKeptProperties(const QTextFormat &format);

// Keeps only the fonts and colours the kept RTF names, in the order it
// names them.
void trimKept(KeptRtf &kept);

// The kept RTF as it is written into a document whose tables are fonts and
// colors; braces are balanced.
QByteArray writeKept(const KeptRtf &kept, FontTable &fonts, ColorTable &colors);

} // namespace rtf

Q_DECLARE_METATYPE(rtf::KeptDocument)
