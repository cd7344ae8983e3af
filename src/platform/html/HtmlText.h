#pragma once

// The pieces of a page: escaped text, CSS values, runs of formatted text,
// links and pictures.
#include <QColor>
#include <QHash>
#include <QString>
#include <QStringView>

class QTextBlock;
class QTextCharFormat;
class QTextDocument;

namespace html {

// Text for an HTML element or a quoted attribute value: markup characters as
// entities, characters that HTML refuses (controls, lone surrogates,
// non-characters) left out.
QString escaped(QStringView text);

// A CSS string in single quotes that cannot end the string, the declaration
// or the element it stands in.
QString cssString(QStringView text);

// #rrggbb.
QString cssColor(const QColor &color);

// The first family of the format's font; empty when it names none.
QString fontFamily(const QTextCharFormat &format);

// Whether a link target may be written as one: a web, mail, telephone or file
// address, or a relative one; never a script (javascript:, vbscript:) or
// data, however it is spelled.
bool isSafeLink(QStringView target);

// A link target as an href holds it: spaces, backslashes and letters beyond
// ASCII percent-encoded (UTF-8).
QString linkAddress(QStringView target);

// What the page's body says once, so that runs only write where they differ.
struct PageFont {
    QString family;
    qreal pointSize = 0;
};

// Writes a paragraph's text with its formats, links and pictures.
class RunWriter {
public:
    RunWriter(const QTextDocument &document, const PageFont &font);

    void writeBlock(QString &out, const QTextBlock &block);

private:
    void writeRun(QString &out, QStringView text, const QTextCharFormat &format);
    void writePicture(QString &out, const QTextCharFormat &format);
    QString runStyle(const QTextCharFormat &format) const;
    QString pictureData(const QString &name);

    const QTextDocument &m_document;
    PageFont m_font;
    QHash<QString, QString> m_pictures; // name -> data: URL, empty when unreadable
};

} // namespace html
