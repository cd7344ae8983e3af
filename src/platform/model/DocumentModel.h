#pragma once

// What a document holds beside the body the editor shows. The body is the
// editor's QTextDocument; the rest lives beside it:
//  - the document's properties, its settings and its first section, attached
//    to the QTextDocument (parts(), setParts());
//  - notes, comments and later sections, anchored in the body as objects
//    (one U+FFFC each) whose format carries them, so that they move, are
//    copied and are undone with the text around them.
// Every reader fills this and every writer writes from it. Needs QtGui only.
#include <QDateTime>
#include <QMarginsF>
#include <QMetaType>
#include <QSizeF>
#include <QString>
#include <QTextFormat>
#include <QVariant>

#include <array>
#include <memory>
#include <optional>

class QTextCharFormat;
class QTextDocument;

namespace model {

// A rich text of its own: a header, a footer, a note or a comment. Shared
// between the copies of a format; replaced, never changed, once attached.
using SubDocument = std::shared_ptr<const QTextDocument>;

// The page a section is laid out on. Lengths are in points.
struct PageSetup {
    std::optional<QSizeF> paper;      // portrait size; none: the printer's page
    bool landscape = false;           // the paper turned
    std::optional<QMarginsF> margins; // none: the printer's page's
    int columns = 1;
    qreal columnSpacing = 36;
    qreal headerDistance = 36; // from the paper's top edge to the header's top
    qreal footerDistance = 36; // from the paper's bottom edge to the footer's bottom

    bool operator==(const PageSetup &) const = default;
};

// Which pages a header or footer is for.
enum class Pages { Default, First, Left };
constexpr int PagesCount = 3;

struct Section {
    PageSetup page;
    bool titlePage = false; // the section's first page has its own header and footer
    std::array<SubDocument, PagesCount> headers; // by Pages; none: the section before's
    std::array<SubDocument, PagesCount> footers;
    // What the format the document was read from says of the section and
    // this model does not hold, kept for writing back to that format only.
    QVariant kept;

    SubDocument header(Pages pages) const { return headers[size_t(pages)]; }
    SubDocument footer(Pages pages) const { return footers[size_t(pages)]; }
    bool operator==(const Section &) const = default;
};

struct Properties {
    QString title;
    QString subject;
    QString author;
    QString keywords;
    QString comments;
    QString company;
    QDateTime created;
    QDateTime modified;

    bool operator==(const Properties &) const = default;
};

// The parts attached to the document itself.
struct Parts {
    Properties properties;
    Section firstSection;
    bool facingPages = false; // left and right pages have their own headers and footers
    QString language;         // the text's language, a tag such as "fr"; empty: French
    // The format the document was read from, and what it keeps of the
    // document that this model does not hold.
    QString keptFormat;
    QVariant kept;

    bool operator==(const Parts &) const = default;
};

Parts parts(const QTextDocument &document);
// Replaces the document's parts; an empty Parts() takes them away.
void setParts(QTextDocument &document, const Parts &parts);

// Anchored objects.

enum class NoteKind { Footnote, Endnote };

struct Note {
    NoteKind kind = NoteKind::Footnote;
    QString mark; // the note's own mark; empty: numbered
    SubDocument text;
    QVariant kept; // as Section::kept

    bool operator==(const Note &) const = default;
};

struct Comment {
    int id = -1; // ties the comment to the start and end of its range; -1: none
    QString author;
    QString initials;
    QDateTime date;
    SubDocument text;
    QVariant kept; // as Section::kept

    bool operator==(const Comment &) const = default;
};

// The start or the end of the text a comment is about.
struct CommentRange {
    int id = -1;
    bool start = true;

    bool operator==(const CommentRange &) const = default;
};

enum class ObjectKind { None, Note, Comment, CommentRange, SectionBreak };

constexpr int ObjectType = QTextFormat::UserObject + 18;

ObjectKind objectKind(const QTextFormat &format);
bool isObject(const QTextFormat &format);
// The object a format carries; a default one when it carries another.
Note noteOf(const QTextFormat &format);
Comment commentOf(const QTextFormat &format);
CommentRange commentRangeOf(const QTextFormat &format);
// A section break stands first in a section's first paragraph and carries
// the section that starts there.
Section sectionOf(const QTextFormat &format);

// The format of an object: the text's format at its place, with the object.
QTextCharFormat objectFormat(const QTextCharFormat &base, const Note &note);
QTextCharFormat objectFormat(const QTextCharFormat &base, const Comment &comment);
QTextCharFormat objectFormat(const QTextCharFormat &base, const CommentRange &range);
QTextCharFormat objectFormat(const QTextCharFormat &base, const Section &section);

// A text format taken from an object's (the text typed just after it) keeps
// its character properties but not the object.
QTextCharFormat withoutObject(const QTextCharFormat &format);
bool carriesObject(const QTextFormat &format);

// Fields whose text a page layout gives: a run of a header or footer whose
// format has FieldProperty shows the page's number or the number of pages.
enum class Field { None, PageNumber, PageCount };
constexpr int FieldProperty = QTextFormat::UserProperty + 190;
Field fieldOf(const QTextFormat &format);

// Whether two rich texts hold the same paragraphs, runs and formats.
bool sameText(const QTextDocument *a, const QTextDocument *b);

} // namespace model

Q_DECLARE_METATYPE(model::Parts)
Q_DECLARE_METATYPE(model::Note)
Q_DECLARE_METATYPE(model::Comment)
Q_DECLARE_METATYPE(model::CommentRange)
Q_DECLARE_METATYPE(model::Section)
