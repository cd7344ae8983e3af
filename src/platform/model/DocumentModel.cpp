/*
 * Stores what QTextDocument has no place for inside Qt's own objects, so no separate table has to
 * follow the text. Document-wide parts are one dynamic property of the document; an anchored
 * object is an object type, a kind and a value in a character format. The objectFormat overloads
 * write those through makeObject, the readers such as noteOf get them back through valueOf, and
 * withoutObject clears them together.
 */
#include "platform/model/DocumentModel.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextList>

namespace model {

namespace {

constexpr char PartsProperty[] = "ondalineParts";

// ValueProperty is UserProperty + 181. FieldProperty has + 190, so further entries must stay below
// it.
enum ObjectProperty {
    KindProperty = QTextFormat::UserProperty + 180,
    ValueProperty,
};

// The kind and the type of value must belong together: valueOf asks for the type that goes with
// the kind, and a QVariant holding an unrelated type yields a default value without an error.
template <typename Value>
QTextCharFormat makeObject(const QTextCharFormat &base, ObjectKind kind, const Value &value)
{
    QTextCharFormat format = withoutObject(base);
    format.setObjectType(ObjectType);
    format.setProperty(KindProperty, int(kind));
    format.setProperty(ValueProperty, QVariant::fromValue(value));
    // The mark stands for the object: a link or raised text around it is
    // not its own.
    format.clearProperty(QTextFormat::TextVerticalAlignment);
    format.clearProperty(QTextFormat::AnchorHref);
    format.clearProperty(QTextFormat::IsAnchor);
    return format;
}

template <typename Value> Value valueOf(const QTextFormat &format, ObjectKind kind)
{
    // Asking a note's format for a comment gives a default Comment, with id -1.
    if (objectKind(format) != kind)
        return Value();
    return format.property(ValueProperty).value<Value>();
}

} // namespace

Parts parts(const QTextDocument &document)
{
    // A document without the property gives an invalid QVariant, and so a default Parts.
    return document.property(PartsProperty).value<Parts>();
}

void setParts(QTextDocument &document, const Parts &parts)
{
    // Setting an invalid QVariant removes a dynamic property, so parts() returns defaults again
    // afterwards.
    document.setProperty(PartsProperty, parts == Parts() ? QVariant() : QVariant::fromValue(parts));
}

ObjectKind objectKind(const QTextFormat &format)
{
    if (format.objectType() != ObjectType)
        return ObjectKind::None;
    // The test relies on the order of ObjectKind: Note must stay first after None, and
    // SectionBreak last. They are 1 and 4, so a missing kind, read as 0, or a 5 gives None.
    const int kind = format.intProperty(KindProperty);
    return kind >= int(ObjectKind::Note) && kind <= int(ObjectKind::SectionBreak)
               ? ObjectKind(kind)
               : ObjectKind::None;
}

bool isObject(const QTextFormat &format)
{
    return objectKind(format) != ObjectKind::None;
}

Note noteOf(const QTextFormat &format)
{
    return valueOf<Note>(format, ObjectKind::Note);
}

Comment commentOf(const QTextFormat &format)
{
    return valueOf<Comment>(format, ObjectKind::Comment);
}

CommentRange commentRangeOf(const QTextFormat &format)
{
    return valueOf<CommentRange>(format, ObjectKind::CommentRange);
}

Section sectionOf(const QTextFormat &format)
{
    return valueOf<Section>(format, ObjectKind::SectionBreak);
}

QTextCharFormat objectFormat(const QTextCharFormat &base, const Note &note)
{
    return makeObject(base, ObjectKind::Note, note);
}

QTextCharFormat objectFormat(const QTextCharFormat &base, const Comment &comment)
{
    return makeObject(base, ObjectKind::Comment, comment);
}

QTextCharFormat objectFormat(const QTextCharFormat &base, const CommentRange &range)
{
    return makeObject(base, ObjectKind::CommentRange, range);
}

QTextCharFormat objectFormat(const QTextCharFormat &base, const Section &section)
{
    return makeObject(base, ObjectKind::SectionBreak, section);
}

bool carriesObject(const QTextFormat &format)
{
    // Looser than isObject: a single leftover is enough, such as a kind whose object type is gone,
    // so that withoutObject clears that too.
    return format.hasProperty(KindProperty) || format.hasProperty(ValueProperty) ||
           format.objectType() == ObjectType;
}

QTextCharFormat withoutObject(const QTextCharFormat &format)
{
    if (!carriesObject(format))
        return format;
    QTextCharFormat plain = format;
    plain.clearProperty(KindProperty);
    plain.clearProperty(ValueProperty);
    // Only this model's object type is reset; that of an image, for instance, stays.
    if (plain.objectType() == ObjectType)
        plain.setObjectType(QTextFormat::NoObject);
    return plain;
}

Field fieldOf(const QTextFormat &format)
{
    const int field = format.intProperty(FieldProperty);
    return field == int(Field::PageNumber) || field == int(Field::PageCount) ? Field(field)
                                                                             : Field::None;
}

bool sameText(const QTextDocument *a, const QTextDocument *b)
{
    // Two null documents are the same; a null and a real one are not.
    if (!a || !b)
        return !a == !b;
    if (a->blockCount() != b->blockCount() || a->toRawText() != b->toRawText())
        return false;
    for (QTextBlock x = a->begin(), y = b->begin(); x.isValid() && y.isValid();
         x = x.next(), y = y.next()) {
        QTextBlockFormat xf = x.blockFormat();
        QTextBlockFormat yf = y.blockFormat();
        // ObjectIndex is a document's internal number for a list, which can differ between equal
        // documents. It is dropped, and the lists are compared by their formats below.
        xf.clearProperty(QTextFormat::ObjectIndex);
        yf.clearProperty(QTextFormat::ObjectIndex);
        if (xf != yf || bool(x.textList()) != bool(y.textList()))
            return false;
        if (x.textList() && x.textList()->format() != y.textList()->format())
            return false;
        QTextBlock::iterator i = x.begin();
        QTextBlock::iterator j = y.begin();
        for (; !i.atEnd() && !j.atEnd(); ++i, ++j) {
            const QTextFragment f = i.fragment();
            const QTextFragment g = j.fragment();
            // Runs are compared pairwise, so the same letters divided into runs at other places
            // count as different.
            if (f.text() != g.text() || f.charFormat() != g.charFormat())
                return false;
        }
        // One paragraph has runs left over.
        if (!i.atEnd() || !j.atEnd())
            return false;
    }
    return true;
}

} // namespace model
