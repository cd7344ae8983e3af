/*
 * Works out which kinds of content a document holds and words them as French phrases, the kind
 * DocumentFormat::losses returns. featuresOf checks the document-wide parts first, then walks the
 * blocks and their fragments, gathering Feature values in a set; heldFeatures keeps those the
 * caller asked about and has phrase word them. The hasFormatting overloads look for departures
 * from plain defaults, so a property explicitly set to its default does not count.
 */
#include "platform/formats/StandardFormats.h"

#include "platform/model/DocumentModel.h"
#include "platform/text/DocumentConventions.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <set>

namespace formats {

namespace {

// An alignment that is absent, left or without a horizontal part counts as plain. A negative
// margin or indent counts as formatting just as a positive one does, since the test is for
// non-zero.
bool hasFormatting(const QTextBlockFormat &format)
{
    if (format.hasProperty(QTextFormat::BlockAlignment) &&
        horizontalAlignment(format.alignment()) != Qt::AlignLeft &&
        horizontalAlignment(format.alignment()) != Qt::Alignment())
        return true;
    return format.leftMargin() != 0 || format.rightMargin() != 0 || format.topMargin() != 0 ||
           format.bottomMargin() != 0 || format.textIndent() != 0 || format.indent() != 0 ||
           format.headingLevel() != 0 || format.background().style() != Qt::NoBrush ||
           (format.hasProperty(QTextFormat::LineHeightType) &&
            format.lineHeightType() != QTextBlockFormat::SingleHeight);
}

// Family and size count only when the fragment sets them and they differ from the document font:
// with a default of 11 points, an explicit 11 is no formatting and an explicit 12 is. Of the
// families, just the first is compared.
bool hasFormatting(const QTextCharFormat &format, const QFont &documentFont)
{
    if (format.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = format.fontFamilies().toStringList();
        if (!families.isEmpty() && families.first() != documentFont.family())
            return true;
    }
    if (format.hasProperty(QTextFormat::FontPointSize) &&
        format.fontPointSize() != documentFont.pointSizeF())
        return true;
    return (format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() != QFont::Normal) ||
           format.fontItalic() || format.fontUnderline() || format.fontStrikeOut() ||
           format.fontOverline() || format.underlineStyle() != QTextCharFormat::NoUnderline ||
           format.foreground().style() != Qt::NoBrush ||
           format.background().style() != Qt::NoBrush ||
           format.fontCapitalization() != QFont::MixedCase ||
           format.verticalAlignment() != QTextCharFormat::AlignNormal || format.isAnchor();
}

// Searches child frames recursively, so a table nested inside another kind of frame is found as
// well.
bool hasTable(const QTextFrame *frame)
{
    const QList<QTextFrame *> children = frame->childFrames();
    for (const QTextFrame *child : children) {
        if (qobject_cast<const QTextTable *>(child) || hasTable(child))
            return true;
    }
    return false;
}

// The slots may be empty, so a section has headers or footers only if at least one of them is set.
bool hasHeadersOrFooters(const model::Section &section)
{
    for (const model::SubDocument &part : section.headers) {
        if (part)
            return true;
    }
    for (const model::SubDocument &part : section.footers) {
        if (part)
            return true;
    }
    return false;
}

QString phrase(Feature feature)
{
    switch (feature) {
    case Feature::Formatting:
        return QStringLiteral("la mise en forme des caractères et des paragraphes");
    case Feature::Pictures:
        return QStringLiteral("les images");
    case Feature::Tables:
        return QStringLiteral("la disposition des tableaux");
    case Feature::Lists:
        return QStringLiteral("la numérotation et les puces des listes");
    case Feature::Notes:
        return QStringLiteral("les notes de bas de page et de fin de document");
    case Feature::Comments:
        return QStringLiteral("les commentaires");
    case Feature::HeadersFooters:
        return QStringLiteral("les en-têtes et les pieds de page");
    case Feature::PageSetup:
        return QStringLiteral("la mise en page (papier, marges, colonnes, sections)");
    case Feature::Properties:
        return QStringLiteral("les propriétés du document (titre, auteur…)");
    }
    // Reached only for a value outside the cases above; with no default case, the compiler can
    // warn when a new Feature has no phrase.
    return {};
}

std::set<Feature> featuresOf(const QTextDocument &document)
{
    std::set<Feature> held;
    const model::Parts parts = model::parts(document);
    if (parts.properties != model::Properties())
        held.insert(Feature::Properties);
    // The first section is held in the document's parts; later ones come from the section break
    // objects met in the walk below.
    if (parts.firstSection.page != model::PageSetup() || parts.facingPages)
        held.insert(Feature::PageSetup);
    if (hasHeadersOrFooters(parts.firstSection))
        held.insert(Feature::HeadersFooters);
    if (hasTable(document.rootFrame()))
        held.insert(Feature::Tables);

    const QFont font = document.defaultFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.textList())
            held.insert(Feature::Lists);
        if (hasFormatting(block.blockFormat()))
            held.insert(Feature::Formatting);
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat()) {
                held.insert(Feature::Pictures);
                continue;
            }
            // Here continue goes on to the next fragment, so notes, comments and section breaks
            // are not tested for formatting; ObjectKind::None leaves the switch and reaches that
            // test.
            switch (model::objectKind(format)) {
            case model::ObjectKind::Note:
                held.insert(Feature::Notes);
                continue;
            case model::ObjectKind::Comment:
            case model::ObjectKind::CommentRange:
                held.insert(Feature::Comments);
                continue;
            case model::ObjectKind::SectionBreak:
                held.insert(Feature::PageSetup);
                if (hasHeadersOrFooters(model::sectionOf(format)))
                    held.insert(Feature::HeadersFooters);
                continue;
            case model::ObjectKind::None:
                break;
            }
            if (hasFormatting(format, font))
                held.insert(Feature::Formatting);
        }
    }
    return held;
}

} // namespace

QString dialogFilter(const char *description, const char *patterns)
{
    return QString::fromUtf8(description) + QStringLiteral(" (") + QString::fromLatin1(patterns) +
           u')';
}

QStringList heldFeatures(const QTextDocument &document, std::initializer_list<Feature> features)
{
    const std::set<Feature> held = featuresOf(document);
    QStringList phrases;
    // The caller's order decides the order of the phrases, not the set's: asked for Tables then
    // Pictures, a document with both gives the tables phrase first.
    for (Feature feature : features) {
        if (held.count(feature))
            phrases << phrase(feature);
    }
    return phrases;
}

} // namespace formats
