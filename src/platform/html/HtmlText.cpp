/*
 * Turns the paragraphs of a text document into pieces of HTML appended to the caller's string.
 * RunWriter::writeBlock walks a block's fragments, opens and closes links around them, and hands
 * each one to writeRun or writePicture. Text, style values and link addresses pass through the
 * escaping functions on their way into the markup. The writer holds the document by reference, so
 * the document must outlive it, and it keeps each encoded picture, so one writer used for a whole
 * page encodes a repeated picture once.
 */
#include "platform/html/HtmlText.h"

#include "platform/model/DocumentModel.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <cctype>
#include <utility>

namespace html {

namespace {

// Characters an HTML page may not hold: controls but tab, line feed and
// carriage return, and the non-characters.
bool isRefused(char32_t c)
{
    if (c < 0x20)
        return c != u'\t' && c != u'\n' && c != u'\r';
    // Delete and the controls U+0080 to U+009F.
    if (c >= 0x7F && c < 0xA0)
        return true;
    // The mask finds the last two code points of every plane: 0x1FFFF & 0xFFFE gives 0xFFFE, and
    // so does 0x1FFFE.
    return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

bool isSuperscript(const QTextCharFormat &format)
{
    return format.verticalAlignment() == QTextCharFormat::AlignSuperScript;
}

bool isSubscript(const QTextCharFormat &format)
{
    return format.verticalAlignment() == QTextCharFormat::AlignSubScript;
}

QString underlineStyle(QTextCharFormat::UnderlineStyle style)
{
    // The three dashed kinds share one CSS value. A single underline and none both give an empty
    // string, for which runStyle adds no declaration.
    switch (style) {
    case QTextCharFormat::DashUnderline:
    case QTextCharFormat::DashDotLine:
    case QTextCharFormat::DashDotDotLine:
        return QStringLiteral("dashed");
    case QTextCharFormat::DotLine:
        return QStringLiteral("dotted");
    case QTextCharFormat::WaveUnderline:
    case QTextCharFormat::SpellCheckUnderline:
        return QStringLiteral("wavy");
    default:
        return {};
    }
}

QString number(qreal value)
{
    // Six significant digits without trailing zeros, and a dot whatever the locale, as CSS needs:
    // 10.5 gives "10.5", 12.0 gives "12".
    return QString::number(value, 'g', 6);
}

} // namespace

QString escaped(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A pair is judged as one code point and kept or dropped whole, so U+1FFFF leaves no half
        // behind.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, text.at(i + 1));
            if (!isRefused(code))
                out.append(text.mid(i, 2));
            // Steps over the low half, which would otherwise be met next as a lone surrogate.
            ++i;
            continue;
        }
        if (c.isSurrogate() || isRefused(c.unicode()))
            continue;
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        case u'\'':
            out += QLatin1String("&#39;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// For the text a'b the quote is 0x27, so the result holds \27, a space, then b. Without the space,
// b would be read as one more hex digit. The result is CSS only: writeRun still escapes it for the
// attribute.
QString cssString(QStringView text)
{
    QString out = QStringLiteral("'");
    for (const QChar c : text) {
        // Quotes, backslashes, markup and line ends as CSS escapes; the
        // space after one ends it.
        if (c == u'\'' || c == u'\\' || c == u'<' || c == u'>' || c == u'&' || c == u'"' ||
            c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += u'\\' + QString::number(c.unicode(), 16) + u' ';
        else
            out += c;
    }
    out += u'\'';
    return out;
}

QString cssColor(const QColor &color)
{
    return color.name(QColor::HexRgb);
}

QString fontFamily(const QTextCharFormat &format)
{
    // value(0) gives an empty string when the list is empty, where at(0) would be out of range.
    return format.fontFamilies().toStringList().value(0);
}

bool isSafeLink(QStringView target)
{
    // Browsers skip blanks and controls inside a scheme ("java\tscript:"):
    // so does this test.
    QString squeezed;
    for (const QChar c : target) {
        if (c.unicode() > 0x20 && c.unicode() != 0x7F)
            squeezed += c;
    }
    // An empty target is refused too, which is how writeBlock treats text without a link.
    if (squeezed.isEmpty())
        return false;
    // A colon marks a scheme only when no slash, question mark or hash comes before it: in "a/b:c"
    // the slash is at 1 and the colon at 3, so the target is relative. In "javascript:x" nothing
    // precedes the colon at 10, and the list below decides.
    const qsizetype colon = squeezed.indexOf(u':');
    const qsizetype path = squeezed.indexOf(QRegularExpression(QStringLiteral("[/?#]")));
    // Relative, or a drive letter ("C:\\Lettres\\juin.rtf").
    if (colon < 0 || (path >= 0 && path < colon) || colon == 1)
        return true;
    static const QStringList schemes = {
        QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
        QStringLiteral("ftp"),  QStringLiteral("ftps"),  QStringLiteral("file"),
        QStringLiteral("tel"),  QStringLiteral("news"),  QStringLiteral("sftp"),
    };
    // Schemes ignore case, hence toLower(). A target starting with a colon has an empty scheme,
    // which is not in the list.
    return schemes.contains(squeezed.left(colon).toLower());
}

// The percent sign is among the allowed characters, so an address already encoded is not encoded
// twice: "%20" stays "%20".
QString linkAddress(QStringView target)
{
    // What a URL may hold stays, the rest is percent-encoded: spaces,
    // backslashes, letters beyond ASCII.
    static const QByteArray allowed("-._~:/?#[]@!$&'()*+,;=%");
    QString out;
    for (const char c : target.toUtf8()) {
        // Plain char may be signed: isalnum needs a non-negative value, and so do the two hex
        // digits. The letter é is the bytes C3 A9 and becomes "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x80 && std::isalnum(byte)) || allowed.contains(c))
            out += QLatin1Char(c);
        else
            out += QStringLiteral("%%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

RunWriter::RunWriter(const QTextDocument &document, const PageFont &font)
    : m_document(document), m_font(font)
{}

void RunWriter::writeBlock(QString &out, const QTextBlock &block)
{
    // The address of the link now open, empty when none is. Neighbouring fragments with the same
    // address share one element, so a bold word does not cut a link in two.
    QString link;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        // Footnotes and annotations stay out of the page, as out of the text.
        if (model::isObject(format))
            continue;
        QString target = format.isAnchor() ? format.anchorHref() : QString();
        if (!isSafeLink(target))
            target.clear();
        // The old link is closed before the new one opens, since HTML links may not nest.
        if (target != link) {
            if (!link.isEmpty())
                out += QLatin1String("</a>");
            link = target;
            if (!link.isEmpty())
                out += QStringLiteral("<a href=\"%1\">").arg(escaped(linkAddress(link)));
        }
        if (format.isImageFormat())
            writePicture(out, format);
        else
            writeRun(out, fragment.text(), format);
    }
    // A link ends with its paragraph; the next block opens its own.
    if (!link.isEmpty())
        out += QLatin1String("</a>");
}

// Gives only what differs from the page's font or is set on the run, and an empty string when
// nothing is. The caller must escape the result before quoting it.
QString RunWriter::runStyle(const QTextCharFormat &format) const
{
    QStringList style;
    const QString family = fontFamily(format);
    if (!family.isEmpty() && family != m_font.family)
        style += QStringLiteral("font-family: %1").arg(cssString(family));
    // The size is 0 when the format sets none, and the run then takes the page's.
    const qreal size = format.fontPointSize();
    if (size > 0 && !qFuzzyCompare(size, m_font.pointSize))
        style += QStringLiteral("font-size: %1pt").arg(number(size));
    if (format.foreground().style() != Qt::NoBrush)
        style += QStringLiteral("color: %1").arg(cssColor(format.foreground().color()));
    if (format.background().style() != Qt::NoBrush)
        style += QStringLiteral("background-color: %1").arg(cssColor(format.background().color()));
    if (format.fontCapitalization() == QFont::SmallCaps)
        style += QStringLiteral("font-variant: small-caps");
    else if (format.fontCapitalization() == QFont::AllUppercase)
        style += QStringLiteral("text-transform: uppercase");
    else if (format.fontCapitalization() == QFont::AllLowercase)
        style += QStringLiteral("text-transform: lowercase");
    const QString underline = underlineStyle(format.underlineStyle());
    if (!underline.isEmpty())
        style += QStringLiteral("text-decoration-style: ") + underline;
    return style.join(QLatin1String("; "));
}

void RunWriter::writeRun(QString &out, QStringView text, const QTextCharFormat &format)
{
    // A U+FFFC that is no object is text; one that is some other object
    // shows nothing.
    QString content;
    // Breaks go between pieces, not after them: two pieces give one break, and a separator at the
    // start gives an empty piece and then a break.
    bool first = true;
    for (const QStringView piece : text.tokenize(QChar(QChar::LineSeparator))) {
        if (!std::exchange(first, false))
            content += QLatin1String("<br>");
        if (format.objectType() != QTextFormat::NoObject)
            content += escaped(piece.toString().remove(QChar::ObjectReplacementCharacter));
        else
            content += escaped(piece);
    }
    if (content.isEmpty())
        return;
    // Blanks show no font, weight or colour: they go bare, unless a line
    // runs through them.
    if (content.trimmed().isEmpty() && !format.fontUnderline() &&
        format.underlineStyle() == QTextCharFormat::NoUnderline && !format.fontStrikeOut() &&
        format.background().style() == Qt::NoBrush) {
        // A run with a line break never gets here: the break's own characters are in content, and
        // trimmed() keeps them.
        out += content;
        return;
    }

    QStringList closing;
    // Each end tag goes to the front of the list, so elements close in the reverse of their
    // opening order, as nesting requires.
    const auto open = [&out, &closing](QLatin1String tag, const QString &attributes = {}) {
        out += u'<' + tag + attributes + u'>';
        closing.prepend(QStringLiteral("</%1>").arg(tag));
    };
    const QString style = runStyle(format);
    if (!style.isEmpty())
        open(QLatin1String("span"), QStringLiteral(" style=\"%1\"").arg(escaped(style)));
    // Medium is 500, so DemiBold (600) and heavier are strong, while Medium itself is written as
    // ordinary text.
    if (format.fontWeight() > QFont::Medium)
        open(QLatin1String("strong"));
    if (format.fontItalic())
        open(QLatin1String("em"));
    // fontUnderline() is true for the single line only; the second test catches wavy, dotted and
    // dashed ones.
    if (format.fontUnderline() || format.underlineStyle() != QTextCharFormat::NoUnderline)
        open(QLatin1String("u"));
    if (format.fontStrikeOut())
        open(QLatin1String("s"));
    if (isSuperscript(format))
        open(QLatin1String("sup"));
    else if (isSubscript(format))
        open(QLatin1String("sub"));

    out += content;
    out += closing.join(QString());
}

// The cache is keyed by the picture's name and also remembers failures, as empty strings, so an
// unreadable picture is not tried again each time it occurs.
QString RunWriter::pictureData(const QString &name)
{
    const auto known = m_pictures.constFind(name);
    if (known != m_pictures.cend())
        return *known;
    const QVariant resource = m_document.resource(QTextDocument::ImageResource, QUrl(name));
    // The resource may be held as an image or as the bytes of an image file; the second is tried
    // when the first gives nothing.
    QImage image = resource.value<QImage>();
    if (image.isNull())
        image = QImage::fromData(resource.toByteArray());
    QString data;
    if (!image.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (image.save(&buffer, "PNG"))
            data = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    }
    m_pictures.insert(name, data);
    return data;
}

// A picture that cannot be read or encoded leaves nothing in the page, not even an empty frame.
void RunWriter::writePicture(QString &out, const QTextCharFormat &format)
{
    const QTextImageFormat picture = format.toImageFormat();
    const QString data = pictureData(picture.name());
    if (data.isEmpty())
        return;
    // The data needs no escaping: base64 has no quotes or markup characters.
    out += QStringLiteral("<img src=\"%1\" alt=\"\"").arg(data);
    // A size that is not set is not positive and gets no attribute, leaving it to the browser.
    // Others are rounded to whole pixels: 120.6 gives 121.
    if (picture.width() > 0)
        out += QStringLiteral(" width=\"%1\"").arg(qRound(picture.width()));
    if (picture.height() > 0)
        out += QStringLiteral(" height=\"%1\"").arg(qRound(picture.height()));
    out += u'>';
}

} // namespace html
