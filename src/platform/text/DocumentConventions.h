#pragma once

#include <QColor>
#include <QTextCharFormat>
#include <QTextFormat>
#include <QUrl>
#include <QtMath>

// What the document layer agrees on beyond Qt's own formats, shared by the
// RTF reader and writer, the editor and the converter.

// Lengths in a QTextDocument are pixels at 96 dots per inch, so that the
// screen shows them at their size: a twip (1/1440 inch) is 1/15 of one.
inline qreal twipsToDocumentUnits(qreal twips)
{
    return twips / 15.0;
}

inline int documentUnitsToTwips(qreal units)
{
    return qRound(units * 15.0);
}

// A JPEG picture is shown from its decoded image, the resource under its
// name, and keeps its file's bytes beside it as a QByteArray resource under
// this one, so that it is written back as the same JPEG, not encoded anew.
inline QUrl pictureBytesUrl(const QString &pictureName)
{
    return QUrl(QStringLiteral("jpeg-bytes:") + pictureName);
}

// A paragraph's alignment as left, centred, right or justified. The editor's
// alignment commands add Qt::AlignAbsolute so that left stays left in a
// right-to-left paragraph: compare alignments through this, never through
// Qt::AlignHorizontal_Mask, which keeps that flag.
inline Qt::Alignment horizontalAlignment(Qt::Alignment alignment)
{
    return alignment & (Qt::AlignLeft | Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify);
}

// List properties that QTextListFormat lacks, kept on the list's format so
// that they survive a save and a reload.
enum DocumentListProperty {
    // First number of the list (int); 1 when absent.
    ListNumberStart = QTextFormat::UserProperty + 0x100,
    // Space between the number and the text, in twips (int); 0 when absent.
    ListNumberTab = QTextFormat::UserProperty + 0x101,
    // The bullet a list takes from its document (QString, mostly one
    // character: "–", "➢", "✓"). Qt draws only discs, circles and squares,
    // so such a list has the style ListStyleUndefined, for which Qt draws
    // nothing, and the program draws the bullet itself.
    ListBulletCharacter = QTextFormat::UserProperty + 0x103,
};

// Paragraph properties that QTextBlockFormat lacks.
enum DocumentBlockProperty {
    // Opening an RTF document moves its paragraphs' left margins to indent
    // it on screen. Each keeps the margin it had in the file (qreal) and the
    // one opening gave it (qreal): while it still has that one, it is written
    // with the file's, so that opening and saving change nothing.
    FileLeftMargin = QTextFormat::UserProperty + 0x104,
    OpenedLeftMargin = QTextFormat::UserProperty + 0x105,
};

// The left margin a paragraph is written with.
inline qreal savedLeftMargin(const QTextBlockFormat &format)
{
    const QVariant opened = format.property(OpenedLeftMargin);
    if (opened.isValid() && opened.toReal() == format.leftMargin())
        return format.doubleProperty(FileLeftMargin);
    return format.leftMargin();
}

// The bullet that a list shows in place of Qt's marks; empty for the
// program's own bullets and for numbers.
inline QString listBulletCharacter(const QTextListFormat &format)
{
    return format.style() == QTextListFormat::ListStyleUndefined
               ? format.stringProperty(ListBulletCharacter)
               : QString();
}

// Character properties that QTextCharFormat lacks.
enum DocumentCharProperty {
    // Hidden text (bool). It stays in the text and is saved as hidden; the
    // editor shows it with a dotted grey underline, as word processors show
    // hidden text when marks are shown.
    TextHidden = QTextFormat::UserProperty + 0x102,
};

inline bool isHiddenText(const QTextCharFormat &format)
{
    return format.boolProperty(TextHidden);
}

// The underline that shows hidden text without an underline of its own.
inline QColor hiddenTextMarkColor()
{
    return QColor(0x80, 0x80, 0x80);
}

inline void markHiddenText(QTextCharFormat &format)
{
    format.setProperty(TextHidden, true);
    if (format.underlineStyle() != QTextCharFormat::NoUnderline)
        return;
    format.setUnderlineStyle(QTextCharFormat::DotLine);
    format.setUnderlineColor(hiddenTextMarkColor());
}

// Whether a format's underline only says that its text is hidden.
inline bool underlineMarksHiddenText(const QTextCharFormat &format)
{
    return isHiddenText(format) && format.underlineStyle() == QTextCharFormat::DotLine &&
           format.underlineColor() == hiddenTextMarkColor();
}
