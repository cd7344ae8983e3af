/*
 * Owns the formats, finds one by name, path, content or dialog entry, and builds the filter lists
 * of the file dialogs. The constructor also picks the plain and rich text roles that other methods
 * rely on. Order in m_formats matters: lookups go through it front to back and take the first
 * match, except that detect also weighs certainty and the extension. The pointers handed out stay
 * owned by the registry.
 */
#include "platform/formats/FormatRegistry.h"

#include "platform/formats/StandardFormats.h"
#include "platform/text/TextUtils.h"

namespace formats {

namespace {

// The first entry of both dialogs: every file, whatever its name; its
// content says what it is.
QString everyFileFilter()
{
    return dialogFilter("Fichiers Textes divers (*.*)", "*");
}

} // namespace

FormatRegistry::FormatRegistry(std::vector<std::unique_ptr<DocumentFormat>> formats)
    : m_formats(std::move(formats))
{
    for (const std::unique_ptr<DocumentFormat> &format : m_formats) {
        if (!format->canRead() || !format->canWrite())
            continue;
        // The first format of each kind that can both read and write takes the role. As role is a
        // reference to the member pointer, assigning it sets m_plainText or m_richText.
        const DocumentFormat *&role = format->isPlainText() ? m_plainText : m_richText;
        if (!role)
            role = format.get();
    }
    // plainText() and richText() dereference these without a check, so the list given must fill
    // both roles.
    Q_ASSERT(m_plainText && m_richText);
}

FormatRegistry::~FormatRegistry() = default;

QList<const DocumentFormat *> FormatRegistry::all() const
{
    QList<const DocumentFormat *> formats;
    for (const std::unique_ptr<DocumentFormat> &format : m_formats)
        formats << format.get();
    return formats;
}

QList<const DocumentFormat *> FormatRegistry::writable() const
{
    QList<const DocumentFormat *> formats = all();
    formats.removeIf([](const DocumentFormat *format) { return !format->canWrite(); });
    return formats;
}

const DocumentFormat *FormatRegistry::byName(const QString &name) const
{
    for (const std::unique_ptr<DocumentFormat> &format : m_formats) {
        if (format->name() == name)
            return format.get();
    }
    return nullptr;
}

const DocumentFormat *FormatRegistry::byPath(const QString &path, Qt::CaseSensitivity cs) const
{
    // mid(1) drops the dot: ".txt" becomes "txt", the form extensions() uses.
    const QString extension = ExtractFileExt(path).mid(1);
    if (extension.isEmpty())
        return nullptr;
    for (const std::unique_ptr<DocumentFormat> &format : m_formats) {
        if (format->extensions().contains(extension, cs))
            return format.get();
    }
    return nullptr;
}

const DocumentFormat *FormatRegistry::detect(QByteArrayView bytes, const QString &path) const
{
    const DocumentFormat *named = byPath(path, Qt::CaseInsensitive);
    const DocumentFormat *possible = nullptr;
    for (const std::unique_ptr<DocumentFormat> &format : m_formats) {
        if (!format->canRead())
            continue;
        switch (format->detect(bytes)) {
        case Match::Sure:
            return format.get();
        case Match::Possible:
            // The first Possible is kept unless the format named by the extension also answers
            // Possible. If two formats do and the path names the second, it replaces the first; if
            // it names the first, the second changes nothing. A later Sure still wins over both.
            if (format.get() == named || !possible)
                possible = format.get();
            break;
        case Match::No:
            break;
        }
    }
    return possible;
}

const DocumentFormat &FormatRegistry::plainText() const
{
    return *m_plainText;
}

const DocumentFormat &FormatRegistry::richText() const
{
    return *m_richText;
}

QList<const DocumentFormat *> FormatRegistry::dialogOrder() const
{
    QList<const DocumentFormat *> formats = all();
    // Plain text goes last whatever its place in the list, so its entries close the dialogs'
    // filters.
    formats.removeOne(m_plainText);
    formats.append(m_plainText);
    return formats;
}

QStringList FormatRegistry::openDialogFilters() const
{
    QStringList filters = {everyFileFilter()};
    for (const DocumentFormat *format : dialogOrder()) {
        if (format->canRead())
            filters << format->openFilters();
    }
    return filters;
}

QStringList FormatRegistry::saveDialogFilters() const
{
    QStringList filters = {everyFileFilter()};
    for (const DocumentFormat *format : dialogOrder()) {
        if (format->canWrite())
            filters << format->saveFilters();
    }
    return filters;
}

QStringList FormatRegistry::saveAsFilters() const
{
    QStringList filters;
    for (const DocumentFormat *format : dialogOrder()) {
        if (format->canWrite() && !format->saveAsFilter().isEmpty())
            filters << format->saveAsFilter();
    }
    return filters;
}

const DocumentFormat *FormatRegistry::bySaveAsFilter(const QString &filter) const
{
    for (const std::unique_ptr<DocumentFormat> &format : m_formats) {
        // Formats not offered there return an empty filter, so an empty argument would otherwise
        // match the first of them.
        if (!filter.isEmpty() && format->saveAsFilter() == filter)
            return format.get();
    }
    return nullptr;
}

const FormatRegistry &registry()
{
    // Built once, on the first call. The text format comes first, so detect asks it before the
    // others.
    static const FormatRegistry formats = [] {
        std::vector<std::unique_ptr<DocumentFormat>> list;
        list.push_back(makeTextFormat());
        list.push_back(makeRtfFormat());
        list.push_back(makeHtmlFormat());
        list.push_back(makePdfFormat());
        return FormatRegistry(std::move(list));
    }();
    return formats;
}

} // namespace formats
