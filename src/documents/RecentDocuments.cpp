/*
 * Keeps the program's own list of recent documents, a text file with one path a line and the
 * newest first, and also enters each remembered document in the desktop's shared XBEL list. No
 * list is held between calls: each change reads the file, edits the result and writes it back
 * whole. Forgetting a document touches only the program's own list.
 */
#include "documents/RecentDocuments.h"

#include "documents/RecoveryFiles.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QUrl>

namespace {

constexpr char16_t kBookmarkNamespace[] = u"http://www.freedesktop.org/standards/desktop-bookmarks";
constexpr char16_t kMimeNamespace[] = u"http://www.freedesktop.org/standards/shared-mime-info";

// QSaveFile writes to a temporary file, and commit puts it in place of path. A failed open or
// short write stops the chain before commit, so the old file stays as it was.
bool writeWhole(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

void writeList(const QStringList &paths)
{
    // An empty list still writes one newline, which recentDocuments skips as an empty line.
    writeWhole(recentDocumentsFile(), paths.join(u'\n').toUtf8() + '\n');
}

QString xbelTime(const QDateTime &when)
{
    // The literal 000 pads milliseconds to microseconds: 250 ms is written as .250000.
    return when.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz000Z"));
}

// The child element of parent named name in namespace ns (the prefix as
// the file gives it), made when missing.
QDomElement childOf(QDomDocument &document, QDomElement parent, const QString &ns,
                    const QString &qualifiedName)
{
    // "mime:mime-type" gives "mime-type"; a name without a colon stays whole.
    const QString local = qualifiedName.section(u':', -1);
    for (QDomElement child = parent.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        // Compared by namespace and local name, so an element that another program wrote with a
        // different prefix is still found.
        if (child.localName() == local && child.namespaceURI() == ns)
            return child;
        // Elements made by createElement have no local name, so those without a namespace are also
        // matched by tag name.
        if (ns.isEmpty() && child.tagName() == qualifiedName)
            return child;
    }
    QDomElement made = ns.isEmpty() ? document.createElement(qualifiedName)
                                    : document.createElementNS(ns, qualifiedName);
    parent.appendChild(made);
    return made;
}

} // namespace

QString recentDocumentsFile()
{
    return stateFolder() + QStringLiteral("/documents-recents");
}

QString desktopRecentFilesFile()
{
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is treated as if it were unset.
    if (data.isEmpty() || QDir::isRelativePath(data))
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return data + QStringLiteral("/recently-used.xbel");
}

QStringList recentDocuments()
{
    QFile file(recentDocumentsFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList paths;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QString path = QString::fromUtf8(line);
        // The first of two equal paths is kept, which is the more recent one. The limit is applied
        // after the loop, so repeats and empty lines use up no place.
        if (!path.isEmpty() && !paths.contains(path))
            paths << path;
    }
    return paths.mid(0, kRecentDocuments);
}

void rememberRecentDocument(const QString &path)
{
    // Made absolute so that a document reached by a relative path and by its full path is one
    // entry.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList paths = recentDocuments();
    // Removed before it is put in front, so a known document moves instead of appearing twice:
    // with A, B, C in the list, remembering C gives C, A, B.
    paths.removeAll(absolute);
    paths.prepend(absolute);
    writeList(paths.mid(0, kRecentDocuments));
    addToDesktopRecentFiles(desktopRecentFilesFile(), absolute, QDateTime::currentDateTime());
}

void forgetRecentDocument(const QString &path)
{
    QStringList paths = recentDocuments();
    // The path is compared as given, so it has to be in the absolute form the list stores. Nothing
    // is written when it was not there.
    if (paths.removeAll(path) > 0)
        writeList(paths);
}

bool addToDesktopRecentFiles(const QString &xbel, const QString &path, const QDateTime &when)
{
    const QString bookmarkNs = QString::fromUtf16(kBookmarkNamespace);
    const QString mimeNs = QString::fromUtf16(kMimeNamespace);
    QDomDocument document;
    QFile existing(xbel);
    // Both branches parse with namespace processing on, since childOf and the search for the
    // application element rely on local names and namespaces.
    if (existing.exists()) {
        // Another program's list that does not read is left alone.
        if (!existing.open(QIODevice::ReadOnly) || !document.setContent(&existing, true))
            return false;
        // Well-formed XML with another root element is refused too, and the file stays untouched.
        if (document.documentElement().tagName() != QLatin1String("xbel"))
            return false;
    } else {
        document.setContent(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                           "<xbel version=\"1.0\" xmlns:bookmark=\"%1\" "
                                           "xmlns:mime=\"%2\"/>")
                                .arg(bookmarkNs, mimeNs),
                            true);
    }
    QDomElement root = document.documentElement();
    // Bookmarks hold encoded file URLs, where a space is %20, so the path is encoded the same way
    // before it is compared.
    const QString href = QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded());
    const QString time = xbelTime(when);

    QDomElement bookmark;
    // The loop runs to the end, so the last bookmark with this href is the one updated.
    for (QDomElement each = root.firstChildElement(QStringLiteral("bookmark")); !each.isNull();
         each = each.nextSiblingElement(QStringLiteral("bookmark")))
        if (each.attribute(QStringLiteral("href")) == href)
            bookmark = each;
    // Only a new bookmark gets its added time; an existing one keeps it, while modified and
    // visited move on each call.
    if (bookmark.isNull()) {
        bookmark = document.createElement(QStringLiteral("bookmark"));
        bookmark.setAttribute(QStringLiteral("href"), href);
        bookmark.setAttribute(QStringLiteral("added"), time);
        root.appendChild(bookmark);
    }
    bookmark.setAttribute(QStringLiteral("modified"), time);
    bookmark.setAttribute(QStringLiteral("visited"), time);

    // Each level is reused when it exists, so what other programs stored inside the bookmark is
    // kept.
    QDomElement info = childOf(document, bookmark, QString(), QStringLiteral("info"));
    QDomElement metadata = childOf(document, info, QString(), QStringLiteral("metadata"));
    metadata.setAttribute(QStringLiteral("owner"), QStringLiteral("http://freedesktop.org"));
    QDomElement mime = childOf(document, metadata, mimeNs, QStringLiteral("mime:mime-type"));
    mime.setAttribute(QStringLiteral("type"), QMimeDatabase().mimeTypeForFile(path).name());
    QDomElement applications =
        childOf(document, metadata, bookmarkNs, QStringLiteral("bookmark:applications"));
    QDomElement application;
    // Entries of other applications are passed over and stay as they are.
    for (QDomElement each = applications.firstChildElement(); !each.isNull();
         each = each.nextSiblingElement())
        if (each.localName() == QLatin1String("application") &&
            each.attribute(QStringLiteral("name")) == QLatin1String("Ondaline"))
            application = each;
    if (application.isNull()) {
        application = document.createElementNS(bookmarkNs, QStringLiteral("bookmark:application"));
        application.setAttribute(QStringLiteral("name"), QStringLiteral("Ondaline"));
        application.setAttribute(QStringLiteral("exec"), QStringLiteral("'ondaline %u'"));
        applications.appendChild(application);
    }
    application.setAttribute(QStringLiteral("modified"), time);
    // A missing count reads as 0, so a new entry starts at 1 and each later call adds one.
    application.setAttribute(
        QStringLiteral("count"),
        QString::number(application.attribute(QStringLiteral("count")).toInt() + 1));
    return writeWhole(xbel, document.toByteArray(2));
}
