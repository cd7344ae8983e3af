#pragma once

#include <QObject>
#include <QTextObjectInterface>

class QTextDocument;

// Draws a footnote, an annotation or a section break kept in the text (see
// rtf::KeptObjectType) as a small raised mark: "*" for a footnote, "†" for an
// annotation, "§" for the start of a section with its own page settings or
// headers. The editor shows the body text only; the mark says that something
// is there.
class KeptMarks : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;

    // The mark's text for an object's format.
    static QString markText(const QTextFormat &format);

    QSizeF intrinsicSize(QTextDocument *document, int positionInDocument,
                         const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document,
                    int positionInDocument, const QTextFormat &format) override;

    // Lets the document's layout draw the marks with handler.
    static void install(QTextDocument &document, KeptMarks &handler);
};
