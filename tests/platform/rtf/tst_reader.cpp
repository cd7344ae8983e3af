// The RTF reader on small documents: what a user would see of each feature.
#include "TableFixtures.h"

#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfUnits.h"
#include "platform/text/DocumentConventions.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

namespace {

// The document's characters as they are (toPlainText() would turn no-break
// spaces and line breaks into spaces and paragraphs), "\n" between paragraphs.
QString read(const QByteArray &rtf, QTextDocument &document)
{
    // An error comes back as a text of its own, so a failed reading shows up in the comparison and
    // cannot pass for an empty document.
    const rtf::ReadResult result = rtf::read(rtf, document);
    if (result.error != rtf::ReadError::None)
        return QStringLiteral("<error>");
    return document.toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

// One line per character property that differs from the default.
QString describe(const QTextCharFormat &format)
{
    // The order of the checks below is the order of the words in the expected strings, as in "bold
    // italic 12pt Times"; moving one changes what the rows must say.
    QStringList parts;
    if (format.fontWeight() == QFont::Bold)
        parts << QStringLiteral("bold");
    if (format.fontItalic())
        parts << QStringLiteral("italic");
    // fontUnderline() is true for a single line only, so the other styles print Qt's number for
    // them: the dotted line of hidden text shows as "underline3".
    if (format.fontUnderline())
        parts << QStringLiteral("underline");
    else if (format.underlineStyle() != QTextCharFormat::NoUnderline)
        parts << QStringLiteral("underline%1").arg(format.underlineStyle());
    if (format.hasProperty(QTextFormat::TextUnderlineColor))
        parts << QStringLiteral("ulc=") + format.underlineColor().name();
    if (format.fontStrikeOut())
        parts << QStringLiteral("strike");
    if (isHiddenText(format))
        parts << QStringLiteral("hidden");
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        parts << QStringLiteral("super");
    if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        parts << QStringLiteral("sub");
    if (format.fontCapitalization() == QFont::AllUppercase)
        parts << QStringLiteral("caps");
    // Asks whether the size was set, not what it is, so a format without one prints nothing. The
    // same holds for the colours below, and it is how "no colour" is told from black.
    if (format.hasProperty(QTextFormat::FontPointSize))
        parts << QStringLiteral("%1pt").arg(format.fontPointSize());
    if (!format.fontFamilies().toStringList().isEmpty())
        parts << format.fontFamilies().toStringList().join(u',');
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        parts << QStringLiteral("fg=") + format.foreground().color().name();
    if (format.hasProperty(QTextFormat::BackgroundBrush))
        parts << QStringLiteral("bg=") + format.background().color().name();
    if (format.isAnchor())
        parts << QStringLiteral("link=") + format.anchorHref();
    return parts.join(u' ');
}

// The format of the character at the first occurrence of a marker text.
QTextCharFormat formatAt(QTextDocument &document, const QString &marker)
{
    // The first match counts and case is ignored, so a marker must not occur earlier in a row's
    // text in either case.
    const QTextCursor found = document.find(marker);
    QTextCursor cursor(&document);
    // charFormat() gives the format of the character before the cursor, so the cursor goes behind
    // the marker's first character. At its start it would get the format of the text before it.
    cursor.setPosition(found.selectionStart() + 1);
    return cursor.charFormat();
}

// Only what differs from a plain left-aligned paragraph is named, so such a paragraph gives an
// empty string. Lengths are in pixels, as the document holds them.
QString describe(const QTextBlockFormat &format)
{
    QStringList parts;
    const Qt::Alignment align = horizontalAlignment(format.alignment());
    if (align == Qt::AlignHCenter)
        parts << QStringLiteral("center");
    else if (align == Qt::AlignRight)
        parts << QStringLiteral("right");
    else if (align == Qt::AlignJustify)
        parts << QStringLiteral("justify");
    // Shown apart from the side, because in a right-to-left paragraph Qt swaps left and right
    // unless this flag is set.
    if (format.alignment() & Qt::AlignAbsolute)
        parts << QStringLiteral("absolute");
    if (format.layoutDirection() == Qt::RightToLeft)
        parts << QStringLiteral("rtl");
    if (format.leftMargin() != 0)
        parts << QStringLiteral("left=%1").arg(format.leftMargin());
    if (format.rightMargin() != 0)
        parts << QStringLiteral("right=%1").arg(format.rightMargin());
    if (format.textIndent() != 0)
        parts << QStringLiteral("indent=%1").arg(format.textIndent());
    if (format.topMargin() != 0)
        parts << QStringLiteral("before=%1").arg(format.topMargin());
    if (format.bottomMargin() != 0)
        parts << QStringLiteral("after=%1").arg(format.bottomMargin());
    // Each kind of line height has its own sign: "%" for a proportion, ">=" for a minimum and "="
    // for an exact height. Single spacing prints nothing.
    if (format.lineHeightType() == QTextBlockFormat::ProportionalHeight)
        parts << QStringLiteral("line=%1%").arg(format.lineHeight());
    else if (format.lineHeightType() == QTextBlockFormat::MinimumHeight)
        parts << QStringLiteral("line>=%1").arg(format.lineHeight());
    else if (format.lineHeightType() == QTextBlockFormat::FixedHeight)
        parts << QStringLiteral("line=%1").arg(format.lineHeight());
    for (const QTextOption::Tab &tab : format.tabPositions())
        parts << QStringLiteral("tab=%1%2")
                     .arg(tab.position)
                     .arg(tab.type == QTextOption::RightTab ? "r" : "");
    // The policy is a set of flags, so the one for a break before the paragraph is picked out by
    // its bit.
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        parts << QStringLiteral("pagebreak");
    return parts.join(u' ');
}

// Each paragraph's list as "style.suffix@start" ("bullet–@start" for a
// bullet of the document's own), or "-" outside lists.
QString describeLists(QTextDocument &document)
{
    // There is one entry for each paragraph, "-" included, so the expected strings also show where
    // a list is interrupted.
    QStringList parts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextList *list = block.textList();
        if (!list) {
            parts << QStringLiteral("-");
            continue;
        }
        const QTextListFormat format = list->format();
        QString style;
        // Small and capital words stand for lower and upper case numbering, so "alpha" and "ALPHA"
        // are two different styles.
        switch (format.style()) {
        case QTextListFormat::ListDisc:
            style = QStringLiteral("disc");
            break;
        case QTextListFormat::ListCircle:
            style = QStringLiteral("circle");
            break;
        case QTextListFormat::ListSquare:
            style = QStringLiteral("square");
            break;
        case QTextListFormat::ListDecimal:
            style = QStringLiteral("decimal");
            break;
        case QTextListFormat::ListLowerAlpha:
            style = QStringLiteral("alpha");
            break;
        case QTextListFormat::ListUpperAlpha:
            style = QStringLiteral("ALPHA");
            break;
        case QTextListFormat::ListLowerRoman:
            style = QStringLiteral("roman");
            break;
        case QTextListFormat::ListUpperRoman:
            style = QStringLiteral("ROMAN");
            break;
        default:
            style = QStringLiteral("other");
        }
        // A bullet of the document's own, drawn by the program.
        if (!listBulletCharacter(format).isEmpty())
            style = QStringLiteral("bullet") + listBulletCharacter(format);
        QString item = style;
        // Qt's list styles are negative numbers that go down from ListDisc at -1, so the numbered
        // ones are ListDecimal, at -4, and those below it.
        if (format.style() <= QTextListFormat::ListDecimal) // numbered
            item += QStringLiteral("%1%2").arg(format.numberPrefix(), format.numberSuffix());
        // After the "@" come the list's start, its indent and, after "#", the paragraph's place in
        // the list, counted from 1. In "decimal.@3/1#2" the second item of a list that starts at 3
        // is described, the one numbered 4.
        item += QStringLiteral("@%1/%2#%3")
                    .arg(format.property(rtf::ListStartProperty).toInt())
                    .arg(format.indent())
                    .arg(list->itemNumber(block) + 1);
        parts << item;
    }
    return parts.join(u' ');
}

// Makes a picture of a known size as the hex digits that \pict takes, so the rows need no image
// files.
QByteArray pngHex(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled before it is saved.
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toHex();
}

} // namespace

// Most tests are pairs, a slot ending in _data with the rows and one that reads each row into a
// new document and compares a short description of the result. The others look at one document
// more closely, where a description would not show enough.
class TestRtfReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void text_data();
    void text();
    void characterFormats_data();
    void characterFormats();
    void paragraphFormats_data();
    void paragraphFormats();
    void lists_data();
    void lists();
    void bulletShapes_data();
    void bulletShapes();
    void listFallbackDropped();
    void longListGoesOn();
    void tables();
    void nestedTables();
    void deepNestingIsBounded();
    void mergedCells();
    void tableShapes_data();
    void tableShapes();
    void pictures_data();
    void pictures();
    void robustness_data();
    void robustness();
    void notRtf();
};

// The rows give the RTF as bytes and the text as read() returns it, "\n" between paragraphs. A
// doubled backslash in these literals is a single one in the RTF.
void TestRtfReader::text_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << QByteArray("{\\rtf1 Hello world}") << QStringLiteral("Hello world");
    QTest::newRow("escaped braces")
        << QByteArray("{\\rtf1 a\\{b\\}c\\\\d}") << QStringLiteral("a{b}c\\d");
    // Line ends in the source are only layout and give neither a space nor a paragraph.
    QTest::newRow("line ends ignored")
        << QByteArray("{\\rtf1 ab\r\ncd\ne}") << QStringLiteral("abcde");
    // \par ends a paragraph and does not begin one, so the last one leaves no empty paragraph
    // behind.
    QTest::newRow("paragraphs") << QByteArray("{\\rtf1 one\\par two\\par}")
                                << QStringLiteral("one\ntwo");
    // The bytes from 80 to 9f are where Windows-1252 differs from Latin-1: \'80 must give the euro
    // sign and not a control character.
    QTest::newRow("windows-1252 by its own table")
        << QByteArray("{\\rtf1\\ansi \\'e9t\\'e9 \\'80 \\'92 \\'9c \\'85}")
        << QStringLiteral("été € ’ œ …");
    QTest::newRow("ansicpg 1251")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}")
        << QStringLiteral("Привет");
    // The byte b9 is used under both fonts: it is "ą" in the Central European set and "¹" in the
    // Western one. Of the two spaces after \f0 the first ends the control word and the second is
    // text.
    QTest::newRow("font charset 238")
        << QByteArray(
               "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset238 Arial CE;}}"
               "\\f1 \\'b9\\'9c\\f0  \\'b9}")
        << QStringLiteral("ąś ¹");
    QTest::newRow("font code page")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\cpg1253 Greek;}}\\f0 \\'e1\\'e2}")
        << QStringLiteral("αβ");
    // The fonts' character sets alone decide here, with no code page given: c4 is Greek under the
    // first font and fe is Turkish under the second.
    QTest::newRow("charset 161 and 162")
        << QByteArray(
               "{\\rtf1{\\fonttbl{\\f0\\fcharset161 G;}{\\f1\\fcharset162 T;}}\\f0\\'c4\\f1\\'fe}")
        << QStringLiteral("Δş");
    QTest::newRow("thai 874") << QByteArray("{\\rtf1\\ansicpg874 \\'a1\\'d2}")
                              << QStringLiteral("กา");
    QTest::newRow("mac roman") << QByteArray("{\\rtf1\\mac \\'8e\\'d5}") << QStringLiteral("é’");
    // The second character has its first byte in hex and its second as the plain letter A, so the
    // reader must join the two forms. The last byte, b1, is a character on its own.
    QTest::newRow("shift-jis pairs")
        << QByteArray("{\\rtf1\\ansicpg932 \\'82\\'a0\\'83A\\'b1}") << QStringLiteral("あアｱ");
    QTest::newRow("gbk")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset134 SimSun;}}\\f0 \\'c4\\'e3\\'ba\\'c3}")
        << QStringLiteral("你好");
    // 20 cannot follow 82, so the two bytes give one U+FFFD between them, and the pairs after it
    // are read from the right place.
    QTest::newRow("a bad pair, then good ones")
        << QByteArray("{\\rtf1\\ansicpg932 \\'82\\'20\\'82\\'a0\\'83A}")
        << QStringLiteral("\uFFFDあア");
    // Each run of bytes must be decoded by the code page of the font it was written under, also
    // when the font changes between two pairs.
    QTest::newRow("pairs of two pages in turn")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset134 SimSun;}{\\f1\\fcharset128 MS Mincho;}}"
                      "\\f0 \\'c4\\'e3\\f1 \\'82\\'a0\\f0 \\'ba\\'c3}")
        << QStringLiteral("你あ好");
    QTest::newRow("korean 949") << QByteArray("{\\rtf1\\ansicpg949 \\'c7\\'d1}")
                                << QStringLiteral("한");
    QTest::newRow("big5 950") << QByteArray("{\\rtf1\\ansicpg950 \\'a4\\'a4}")
                              << QStringLiteral("中");
    QTest::newRow("unicode with fallback")
        << QByteArray("{\\rtf1 \\u8364?5 \\uc2\\u8220\\'93\\'94x}") << QStringLiteral("€5 “x");
    QTest::newRow("unicode skip counted in a group only")
        << QByteArray("{\\rtf1 {\\uc3 \\u233???}\\u233?}") << QStringLiteral("éé");
    // Values above 32767 are written as negative numbers, and 65536 is added back: -3913 gives
    // F0B7. The next two give D83D and DE0A, the two halves of one character.
    QTest::newRow("negative unicode") << QByteArray("{\\rtf1\\uc0 \\u-3913 \\u-10179\\u-8694 x}")
                                      << QString(QChar(0xF0B7)) + QStringLiteral("😊x");
    // The first half of a pair followed by something else becomes U+FFFD; the "b" must not be lost
    // with it.
    QTest::newRow("unpaired surrogate")
        << QByteArray("{\\rtf1\\uc0 a\\u-10179 b}") << QStringLiteral("a\uFFFDb");
    // The half pair is still waiting for its partner when the font table begins. It must be given
    // up there as U+FFFD, before the "b" and not after it.
    QTest::newRow("unpaired surrogate before a table of the head")
        << QByteArray("{\\rtf1\\uc0 a\\u-10179{\\fonttbl{\\f0 F;}}b}")
        << QStringLiteral("a\uFFFDb");
    QTest::newRow("upr takes the unicode part")
        << QByteArray("{\\rtf1 {\\upr{ansi}{\\*\\ud{unicod\\u233?}}}}")
        << QStringLiteral("unicodé");
    // \~, \- and \_ are control symbols, which have no space to end them, so the letter after each
    // one is text. The space after a control word such as \tab is its end and is not shown.
    QTest::newRow("symbols")
        << QByteArray(
               "{\\rtf1 a\\tab b\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote "
               "c\\~d\\-e\\_f}")
        << QStringLiteral("a\tb—–•‘’“”c\u00A0d\u00ADe\u2011f");
    // \line breaks the line inside the paragraph, so it gives U+2028 and not a paragraph end.
    QTest::newRow("line break") << QByteArray("{\\rtf1 a\\line b}") << QStringLiteral("a\u2028b");
    // The text of headers, notes and the like stays out of the body; a
    // footnote or an annotation keeps its place as an object.
    QTest::newRow("skipped destinations")
        << QByteArray("{\\rtf1{\\info{\\title T}}{\\header H}{\\footer F}{\\*\\generator G;}a"
                      "{\\footnote N}{\\*\\annotation A}{\\*\\unknown U{\\nested}}b"
                      "{\\object{\\*\\objdata 0102}{\\result R}}}")
        << QStringLiteral("a\uFFFC\uFFFCbR");
    // Hidden text is kept, as other word processors keep it; index and
    // contents entries are not text of the body, hidden or not.
    QTest::newRow("hidden text kept")
        << QByteArray("{\\rtf1 This is hidden: {\\v secret}.\\par\\v Cach\\'e9\\v0  vu\\par}")
        << QStringLiteral("This is hidden: secret.\nCach\u00e9 vu");
    // The \v inside or around such an entry does not turn it into hidden body text: what decides
    // is that \xe, \tc and the bookmark are destinations of their own.
    QTest::newRow("hidden index and contents entries stay out")
        << QByteArray("{\\rtf1 a{\\v {\\xe {\\v mot}}}b{\\pard\\v{\\tc {\\v Titre\\tcl2}}}c"
                      "{\\v{\\*\\bkmkstart x}}d}")
        << QStringLiteral("abcd");
    // The six bytes after the space are data and include braces and backslashes. Were they read as
    // RTF, the group would end in the wrong place; counted, they leave the next brace to close it.
    QTest::newRow("bin skipped by length")
        << QByteArray("{\\rtf1 a{\\*\\junk\\bin6 }{\\}x\\}b}") << QStringLiteral("ab");
    // The count ends after "xyz", so the "b" right behind the data is text again.
    QTest::newRow("bin in the body") << QByteArray("{\\rtf1 a\\bin3 xyzb}") << QStringLiteral("ab");
    QTest::newRow("field result") << QByteArray(
                                         "{\\rtf1 {\\field{\\*\\fldinst PAGE}{\\fldrslt 7}} p}")
                                  << QStringLiteral("7 p");
    // An empty result shows nothing, and the instruction must not take its place.
    QTest::newRow("field without result")
        << QByteArray("{\\rtf1 a{\\field{\\*\\fldinst PAGE}{\\fldrslt }}b}")
        << QStringLiteral("ab");
    // For this kind of field the instruction holds the text to show, after the macro's name. It is
    // used because the result is empty.
    QTest::newRow("macro button shows its text")
        << QByteArray("{\\rtf1 Nom : {\\field{\\*\\fldinst MACROBUTTON NoMacro [Entrez votre "
                      "texte]}{\\fldrslt }}.}")
        << QStringLiteral("Nom : [Entrez votre texte].");
    QTest::newRow("macro button with a result shows the result")
        << QByteArray("{\\rtf1 {\\field{\\*\\fldinst {MACROBUTTON Go Texte}}{\\fldrslt R}}}")
        << QStringLiteral("R");
    // The word after MACROBUTTON is the macro's name and not a text, so nothing is shown when no
    // more follows.
    QTest::newRow("macro button without text")
        << QByteArray("{\\rtf1 a{\\field{\\*\\fldinst MACROBUTTON Go}}b}") << QStringLiteral("ab");
    // Text boxes: their paragraphs after the paragraph they stand in, their
    // properties and their copy for older readers left out.
    QTest::newRow("shape text")
        << QByteArray("{\\rtf1 Avant {\\shp{\\*\\shpinst\\shpleft0\\shpright3000{\\sp{\\sn "
                      "shapeType}{\\sv 202}}{\\sp{\\sn fLine}{\\sv 0}}{\\shptxt \\pard\\qc "
                      "Exp\\'e9diteur\\par 12 rue des Lilas\\par}}{\\shprslt{\\*\\do\\dobxcolumn"
                      "\\dptxbx{\\dptxbxtext\\pard Exp\\'e9diteur\\par 12 rue des Lilas\\par}}}}"
                      "apr\\'e8s.\\par Suite\\par}")
        << QStringLiteral("Avant apr\u00e8s.\nExp\u00e9diteur\n12 rue des Lilas\nSuite");
    // Nothing stands before the shape in its paragraph, so the box's text comes first and the
    // paragraph's own "b" follows it.
    QTest::newRow("shape text before an empty anchor")
        << QByteArray("{\\rtf1 a\\par{\\shp{\\*\\shpinst{\\shptxt Objet\\par}}}b\\par}")
        << QStringLiteral("a\nObjet\nb");
    // The box's text is a paragraph of its own even without a \par, and it waits until the
    // paragraph it stands in, "ab", is complete.
    QTest::newRow("shape text without a last par")
        << QByteArray("{\\rtf1 a{\\shp{\\*\\shpinst{\\shptxt Objet}}}b\\par}")
        << QStringLiteral("ab\nObjet");
    // The texts of a group come in the order of its shapes. "Un" is there once only, because the
    // copy in \shprslt is left out.
    QTest::newRow("grouped shapes")
        << QByteArray("{\\rtf1 {\\shpgrp{\\*\\shpinst{\\shp{\\*\\shpinst{\\shptxt Un\\par}}}"
                      "{\\shp{\\*\\shpinst{\\shptxt Deux\\par}}}}{\\shprslt{\\*\\do\\dptxbx"
                      "{\\dptxbxtext Un\\par}}}}x\\par}")
        << QStringLiteral("Un\nDeux\nx");
    // Outside \shp a drawing object is no copy of another text, so its text box is read, although
    // the same words inside \shprslt are skipped.
    QTest::newRow("drawing object text box")
        << QByteArray("{\\rtf1 a{\\*\\do\\dobxcolumn\\dptxbx\\dpx0\\dpxsize2000{\\dptxbxtext"
                      "\\pard Dessin\\par}\\dpx0}b\\par}")
        << QStringLiteral("ab\nDessin");
    // With no text in the shape there is nothing the result could double, so it is shown, in its
    // place in the line.
    QTest::newRow("shape without text keeps its result")
        << QByteArray("{\\rtf1 a{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv x}}}{\\shprslt R}}b}")
        << QStringLiteral("aRb");
    // The box's text must stay in the cell it stands in: it comes before the U+FDD0 that starts
    // the next cell.
    QTest::newRow("shape text in a table cell")
        << QByteArray("{\\rtf1 \\trowd\\cellx1000\\cellx2000\\pard\\intbl a{\\shp{\\*\\shpinst"
                      "{\\shptxt\\pard Objet\\par}}}\\cell b\\cell\\row\\pard c\\par}")
        << QStringLiteral("\uFDD0a\nObjet\uFDD0b\uFDD1c");
    // The words that place the frame on the page change nothing in the text, which keeps the
    // source's order.
    QTest::newRow("positioned frame")
        << QByteArray("{\\rtf1 \\pard Un\\par\\pard\\phmrg\\posx1000\\posy500\\absw3000 "
                      "Cadre\\par\\pard Deux\\par}")
        << QStringLiteral("Un\nCadre\nDeux");
    // A closing brace too many does not end the reading: the "b" after the braces is still part of
    // the text.
    QTest::newRow("stray closing braces") << QByteArray("{\\rtf1 a}}}b") << QStringLiteral("ab");
}

void TestRtfReader::text()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QTextDocument document;
    QCOMPARE(read(rtf, document), expected);
}

// Each row names a marker, and the format of its first character is what is compared. The text
// before the marker is there to set up a state that must or must not reach it.
void TestRtfReader::characterFormats_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("expected");

    // The styles build on each other: 1 is bold at 32 half-points, 2 adds italic to it, and
    // character style 3 is underlined in blue. The outer group is left open for the rows to
    // finish.
    const QByteArray head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times;}{\\f1 Arial;}}"
                            "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                            "{\\stylesheet{\\s0 Normal;}{\\s1\\sbasedon0\\b\\fs32 Heading;}"
                            "{\\s2\\sbasedon1\\i Sub;}{\\*\\cs3\\ul\\cf2 Link;}}";
    // No size is given, so it is RTF's default of 24 half-points, 12 points. The font comes from
    // \deff0.
    QTest::newRow("default") << head + "x}"
                             << "x"
                             << "12pt Times";
    QTest::newRow("bold italic") << head + "\\b\\i x}"
                                 << "x"
                                 << "bold italic 12pt Times";
    // \b0 turns off bold alone; the italic set before it stays.
    QTest::newRow("toggles off") << head + "\\b\\i\\b0 x}"
                                 << "x"
                                 << "italic 12pt Times";
    QTest::newRow("group restores") << head + "{\\b a}x}"
                                    << "x"
                                    << "12pt Times";
    // \plain goes back to the default font and size, not only to upright text without a line.
    QTest::newRow("plain resets") << head + "\\b\\ul\\fs40\\f1\\plain x}"
                                  << "x"
                                  << "12pt Times";
    QTest::newRow("underline ends with ulnone") << head + "\\uldb a\\ulnone x\\ulwave y}"
                                                << "x"
                                                << "12pt Times";
    QTest::newRow("underline ends with ul0") << head + "\\ulth a\\ul0 x}"
                                             << "x"
                                             << "12pt Times";
    QTest::newRow("ulnone") << head + "\\ul a\\ulnone x}"
                            << "x"
                            << "12pt Times";
    QTest::newRow("strike") << head + "\\strike x}"
                            << "x"
                            << "strike 12pt Times";
    QTest::newRow("super") << head + "\\super x}"
                           << "x"
                           << "super 12pt Times";
    QTest::newRow("sub") << head + "\\sub x}"
                         << "x"
                         << "sub 12pt Times";
    QTest::newRow("nosupersub") << head + "\\super\\nosupersub x}"
                                << "x"
                                << "12pt Times";
    QTest::newRow("up and dn") << head + "\\up6 x\\up0\\dn4 y}"
                               << "y"
                               << "sub 12pt Times";
    // Sizes are in half-points, so the odd value 21 gives 10.5.
    QTest::newRow("size and font") << head + "\\f1\\fs21 x}"
                                   << "x"
                                   << "10.5pt Arial";
    // A font's name is in its own character set, not the document's.
    QTest::newRow("font named in shift-jis")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset128 "
                      "\\'82\\'6c\\'82\\'72 \\'96\\'be\\'92\\'a9;}}\\f0 x}")
        << "x"
        << "12pt ＭＳ 明朝";
    // The character set comes in the middle of the name, yet the bytes before it are read by it
    // too. They have to be kept as bytes until the set is known.
    QTest::newRow("font charset after its name")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 \\'cf\\'f0\\fcharset204\\'e8;}}\\f0 x}") << "x"
        << "12pt При";
    // The name mixes bytes of the Greek set with a Unicode character. All must come out in the
    // source's order, without the "?" that stands in for the second letter.
    QTest::newRow("font name in bytes and unicode")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset161 \\'c1\\u946?\\'e3 A;}}\\f0 x}")
        << "x"
        << "12pt Αβγ A";
    QTest::newRow("colour") << head + "\\cf1 x}"
                            << "x"
                            << "12pt Times fg=#ff0000";
    // \cf0 takes the colour away and does not set black, so the description has no "fg=" at all.
    QTest::newRow("automatic colour") << head + "\\cf1\\cf0 x}"
                                      << "x"
                                      << "12pt Times";
    QTest::newRow("cb") << head + "\\cb2 x}"
                        << "x"
                        << "12pt Times bg=#0000ff";
    // Both words set the background. Colour 1 of the highlight is expected, not colour 2 of the
    // shading.
    QTest::newRow("highlight over shading") << head + "\\chcbpat2\\highlight1 x}"
                                            << "x"
                                            << "12pt Times bg=#ff0000";
    QTest::newRow("chcbpat") << head + "\\chcbpat2 x}"
                             << "x"
                             << "12pt Times bg=#0000ff";
    // Shown with a dotted grey underline, unless it has an underline of its own.
    QTest::newRow("hidden") << head + "a{\\v x}}"
                            << "x"
                            << "underline3 ulc=#808080 hidden 12pt Times";
    // The text's own underline takes the place of the dotted one, and the grey line colour must go
    // with it.
    QTest::newRow("hidden and underlined") << head + "\\v\\ul x}"
                                           << "x"
                                           << "underline hidden 12pt Times";
    // Ending hidden text must remove its dotted line and grey colour too, not only the mark that
    // hides it.
    QTest::newRow("hidden ends with v0") << head + "\\v a\\v0 x}"
                                         << "x"
                                         << "12pt Times";
    QTest::newRow("hidden ends with plain") << head + "\\v a\\plain x}"
                                            << "x"
                                            << "12pt Times";
    // The style alone hides the text, and the marks for it are added as for \v. This source has no
    // font table, so no family is described.
    QTest::newRow("hidden character style")
        << QByteArray("{\\rtf1{\\stylesheet{\\*\\cs4\\v Cach\\'e9;}}a{\\cs4 x}}") << "x"
        << "underline3 ulc=#808080 hidden 12pt";
    QTest::newRow("caps") << head + "\\caps x}"
                          << "x"
                          << "caps 12pt Times";
    // The style gives bold and 32 half-points, so 16 points. It comes after \plain, which would
    // otherwise undo it.
    QTest::newRow("paragraph style") << head + "\\pard\\plain\\s1 x}"
                                     << "x"
                                     << "bold 16pt Times";
    // Bold and the size reach the text through the style this one is based on; only italic is its
    // own.
    QTest::newRow("style based on style") << head + "\\pard\\plain\\s2 x}"
                                          << "x"
                                          << "bold italic 16pt Times";
    QTest::newRow("character style") << head + "a{\\cs3 x}}"
                                     << "x"
                                     << "underline 12pt Times fg=#0000ff";
    QTest::newRow("hyperlink")
        << head + "{\\field{\\*\\fldinst HYPERLINK \"https://exemple.fr/\"}{\\fldrslt x}}}"
        << "x"
        << "12pt Times link=https://exemple.fr/";
    // The \l switch makes the target a place in the document, written with "#". The instruction
    // sits in a group of its own inside \fldinst and must be found there too.
    QTest::newRow("hyperlink to a bookmark")
        << head + "{\\field{\\*\\fldinst {HYPERLINK \\\\l \"sec\"}}{\\fldrslt {\\ul x}}} y}"
        << "x"
        << "underline 12pt Times link=#sec";
    // Backslashes of a file link are escaped in the field's instruction.
    QTest::newRow("file link")
        << head + "{\\field{\\*\\fldinst HYPERLINK \"..\\\\\\\\Sauces\\\\\\\\Dip, "
                  "Caesar.doc\"}{\\fldrslt x}}}"
        << "x"
        << "12pt Times link=..\\Sauces\\Dip, Caesar.doc";
    // In the instruction a backslash before a quote makes the quote part of the address and does
    // not end it. The text after the \o switch is not part of the address.
    QTest::newRow("escaped quote in a link")
        << head + "{\\field{\\*\\fldinst HYPERLINK \"a\\\\\"b\" \\\\o \"c\"}{\\fldrslt x}}}"
        << "x"
        << "12pt Times link=a\"b";
    // The link belongs to the field's result and must not reach the text after the field.
    QTest::newRow("link ends with its field")
        << head + "{\\field{\\*\\fldinst HYPERLINK \"https://exemple.fr/\"}{\\fldrslt a}}x}"
        << "x"
        << "12pt Times";
}

void TestRtfReader::characterFormats()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, marker);
    QFETCH(QString, expected);
    QTextDocument document;
    // Makes sure that there is a text to search before the marker is looked up.
    QVERIFY(!read(rtf, document).isEmpty());
    QCOMPARE(describe(formatAt(document, marker)), expected);
}

// A plain paragraph is described by an empty string, so a row may begin or end with "|", and the
// bars still show how many paragraphs there are.
void TestRtfReader::paragraphFormats_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected"); // one description per paragraph, "|" between

    QTest::newRow("alignments") << QByteArray(
                                       "{\\rtf1 \\ql a\\par\\qc b\\par\\qr c\\par\\qj d\\par}")
                                << "|center|right|justify";
    // Left and right stay on their side of the page in a right-to-left paragraph.
    QTest::newRow("right to left")
        << QByteArray("{\\rtf1 \\rtlpar\\qr a\\par\\ql b\\par\\qc c\\par\\pard\\rtlpar d\\par"
                      "\\pard\\ltrpar\\qr e\\par}")
        << "right absolute rtl|absolute rtl|center rtl|absolute rtl|right";
    // A pixel is 15 twips, 1440 to an inch of 96 pixels, so 720 gives 48 and 360 gives 24. The
    // first line's indent may be negative.
    QTest::newRow("indents in pixels")
        << QByteArray("{\\rtf1 \\li720\\ri360\\fi-360 a\\par}") << "left=48 right=24 indent=-24";
    QTest::newRow("spacing") << QByteArray("{\\rtf1 \\sb240\\sa120 a\\par}") << "before=16 after=8";
    // With \slmult1 the value is a proportion in which 240 is single spacing: 360 / 240 is 150%.
    QTest::newRow("proportional line")
        << QByteArray("{\\rtf1 \\sl360\\slmult1 a\\par}") << "line=150%";
    // Without the multiple the sign decides: 300 is at least 20 pixels, and -300 is exactly 20.
    QTest::newRow("at least and exactly")
        << QByteArray("{\\rtf1 \\sl300\\slmult0 a\\par\\sl-300 b\\par}") << "line>=20|line=20";
    // \tqr applies to the next \tx only, so the stop at 48 stays a left one and the one at 96 is a
    // right one.
    QTest::newRow("tabs") << QByteArray("{\\rtf1 \\tx720\\tqr\\tx1440 a\\par}") << "tab=48 tab=96r";
    QTest::newRow("pard resets") << QByteArray("{\\rtf1 \\qc\\li720 a\\par\\pard b\\par}")
                                 << "center left=48|";
    QTest::newRow("properties persist over par")
        << QByteArray("{\\rtf1 \\qc a\\par b\\par}") << "center|center";
    // A page break inside a paragraph splits it, and the second half begins the new page.
    QTest::newRow("page break") << QByteArray("{\\rtf1 a\\page b\\par}") << "|pagebreak";
    // At the start of a paragraph the break is set on that paragraph, with no empty one left
    // before it: there are two entries, as in the row above.
    QTest::newRow("page break at paragraph start")
        << QByteArray("{\\rtf1 a\\par\\page b\\par}") << "|pagebreak";
    QTest::newRow("paragraph style")
        << QByteArray("{\\rtf1{\\stylesheet{\\s5\\qc\\sa240 Title;}}\\pard\\s5 a\\par}")
        << "center after=16";
}

void TestRtfReader::paragraphFormats()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QTextDocument document;
    read(rtf, document);
    QStringList parts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        parts << describe(block.blockFormat());
    QCOMPARE(parts.join(u'|'), expected);
}

void TestRtfReader::lists_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<QString>("expectedLists");

    // The first character of \leveltext is its length and \'00 is where the number goes, so
    // \'03(\'00) is a number in parentheses. List 10 starts at 3 and has a lettered second level,
    // 20 has bullets and 30 capital Roman numbers; \ls1 to \ls3 refer to them in that order.
    const QByteArray table =
        "{\\*\\listtable"
        "{\\list\\listtemplateid1{\\listlevel\\levelnfc0\\levelstartat3{\\leveltext\\'02\\'00.;}"
        "{\\levelnumbers\\'01;}}{\\listlevel\\levelnfc4{\\leveltext\\'02\\'01);}}\\listid10}"
        "{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}}\\listid20}"
        "{\\list{\\listlevel\\levelnfc1{\\leveltext\\'03(\\'00);}}\\listid30}}"
        "{\\*\\listoverridetable{\\listoverride\\listid10\\listoverridecount0\\ls1}"
        "{\\listoverride\\listid20\\ls2}{\\listoverride\\listid30\\ls3}}";
    // The \listtext groups hold the numbers for readers without lists. The list is known here, so
    // they are dropped: the text is "a", not "3." and a tab before it.
    QTest::newRow("decimal from 3, then a sublevel")
        << "{\\rtf1" + table +
               "{\\listtext 3.\\tab}\\pard\\ls1 a\\par{\\listtext 4.\\tab}b\\par"
               "{\\listtext a)\\tab}\\pard\\ls1\\ilvl1 c\\par}"
        << "a\nb\nc"
        << "decimal.@3/1#1 decimal.@3/1#2 alpha)@1/2#1";
    QTest::newRow("bullets") << "{\\rtf1" + table + "\\pard\\ls2 a\\par b\\par}"
                             << "a\nb"
                             << "disc@1/1#1 disc@1/1#2";
    QTest::newRow("roman with prefix") << "{\\rtf1" + table + "\\pard\\ls3 a\\par}"
                                       << "a"
                                       << "ROMAN()@1/1#1";
    // The same \ls goes on with the same list, so "c" is its second item although a plain
    // paragraph stands between.
    QTest::newRow("list goes on after a paragraph")
        << "{\\rtf1" + table + "\\pard\\ls1 a\\par\\pard b\\par\\pard\\ls1 c\\par}"
        << "a\nb\nc"
        << "decimal.@3/1#1 - decimal.@3/1#2";
    // An override may start the list's levels elsewhere, in a \\lfolevel per level
    // or, as some generators write it, on the override itself.
    const QByteArray startOverrides =
        "{\\*\\listoverridetable{\\listoverride\\listid10\\listoverridecount2"
        "{\\lfolevel\\listoverridestartat\\levelstartat7}{\\lfolevel\\listoverridestartat"
        "\\levelstartat4}\\ls4}{\\listoverride\\listid10\\listoverridecount0\\levelstartat9"
        "\\ls5}}";
    // \ls4 and \ls1 share one list definition, but each counts for itself: the override's 7 must
    // not change the 3 of the list it is based on.
    QTest::newRow("override starts each level")
        << "{\\rtf1" + table + startOverrides +
               "\\pard\\ls4 a\\par\\pard\\ls4\\ilvl1 b\\par\\pard\\ls1 c\\par}"
        << "a\nb\nc"
        << "decimal.@7/1#1 alpha)@4/2#1 decimal.@3/1#1";
    QTest::newRow("start on the override itself")
        << "{\\rtf1" + table + startOverrides + "\\pard\\ls5 a\\par b\\par}"
        << "a\nb"
        << "decimal.@9/1#1 decimal.@9/1#2";
    // No definition is found for \ls7, so the paragraph is in no list and its written number is
    // the only one there is. Dropping it here would lose text.
    QTest::newRow("unknown list keeps its text")
        << QByteArray("{\\rtf1 {\\listtext 1.\\tab}\\pard\\ls7 a\\par}") << "1.\ta"
        << "-";
    // The older form describes the list in a \pn group before the paragraph. It holds over \par
    // and ends with \pard, so "c" is outside the list.
    QTest::newRow("legacy decimal")
        << QByteArray("{\\rtf1 {\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}"
                      "a\\par{\\pntext 2.\\tab}b\\par\\pard c\\par}")
        << "a\nb\nc"
        << "decimal.@1/1#1 decimal.@1/1#2 -";
    // The group names font 1, which no table defines, and the middle dot byte must still give a
    // disc.
    QTest::newRow("legacy bullet")
        << QByteArray("{\\rtf1 {\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'b7}}a\\par}")
        << "a"
        << "disc@1/1#1";
    // The font decides what a character means: a7 in Wingdings is a square, while the "o" in
    // Courier New is just the letter and is kept as the document's own bullet.
    QTest::newRow("legacy bullet shapes")
        << QByteArray("{\\rtf1{\\fonttbl{\\f1\\fcharset2 Wingdings;}{\\f2 Courier New;}}"
                      "{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'a7}}a\\par\\pard b\\par"
                      "{\\*\\pn\\pnlvlblt\\pnf2{\\pntxtb o}}c\\par}")
        << "a\nb\nc"
        << "square@1/1#1 - bulleto@1/1#1";
    QTest::newRow("legacy dash")
        << QByteArray("{\\rtf1\\ansi{\\*\\pn\\pnlvlblt{\\pntxtb\\'96}}a\\par b\\par}") << "a\nb"
        << "bullet–@1/1#1 bullet–@1/1#2";
    // A part that is not given is left empty: the second list has no text after its letter, so its
    // description has no suffix, and it starts at 1.
    QTest::newRow("legacy letters and roman")
        << QByteArray(
               "{\\rtf1 {\\*\\pn\\pnlvlbody\\pnlcltr\\pnstart2{\\pntxta )}}a\\par"
               "\\pard{\\*\\pn\\pnlvlbody\\pnucltr}b\\par\\pard{\\*\\pn\\pnlvlbody\\pnlcrm}c\\par"
               "\\pard{\\*\\pn\\pnlvlbody\\pnucrm{\\pntxtb (}{\\pntxta )}}d\\par}")
        << "a\nb\nc\nd"
        << "alpha)@2/1#1 ALPHA@1/1#1 roman@1/1#1 ROMAN()@1/1#1";
    // Unlike a list with an \ls number, nothing ties two \pn groups together, so the second one
    // starts a list of its own at 1.
    QTest::newRow("legacy list restarts after a plain paragraph")
        << QByteArray("{\\rtf1 {\\*\\pn\\pnlvlbody\\pndec}a\\par\\pard b\\par"
                      "{\\*\\pn\\pnlvlbody\\pndec}c\\par}")
        << "a\nb\nc"
        << "decimal@1/1#1 - decimal@1/1#1";
    // The numbers in \pnlvl1 and \pnlvl2 become the list's indent, 1 and 2.
    QTest::newRow("legacy outline levels")
        << QByteArray("{\\rtf1 {\\*\\pn\\pnlvl1\\pndec{\\pntxta .}}a\\par"
                      "\\pard{\\*\\pn\\pnlvl2\\pnlcltr{\\pntxta )}}b\\par}")
        << "a\nb"
        << "decimal.@1/1#1 alpha)@1/2#1";
}

// The bullets word processors write: Qt's disc, circle and square for the
// characters they draw, the document's own character otherwise, from
// Symbol's and Wingdings' codes to Unicode; Qt's nearest shape for a
// character of theirs not known.
void TestRtfReader::bulletShapes_data()
{
    // The bytes are put into the list level that bulletShapes() builds, whose fonts are \f1 for
    // Wingdings, \f2 for Courier New and \f3 for Symbol. The \'01 at the start is the length of
    // the bullet's text.
    QTest::addColumn<QByteArray>("level"); // the list level's text and font
    QTest::addColumn<QString>("expected");

    QTest::newRow("bullet") << QByteArray("{\\leveltext\\'01\\u8226 ?;}") << "disc";
    // -3913 is F0B7, the byte b7 of the Symbol font moved into Unicode's private area. It must
    // give the same disc as the byte itself in the next row.
    QTest::newRow("symbol bullet") << QByteArray("{\\leveltext\\'01\\u-3913 ?;}\\f3") << "disc";
    QTest::newRow("symbol bullet by byte") << QByteArray("{\\leveltext\\'01\\'b7;}\\f3") << "disc";
    QTest::newRow("middle dot without its font")
        << QByteArray("{\\leveltext\\'01\\'b7 ;}") << "disc";
    // Circles look alike but are not the same: U+25CB is kept as the document's own, and only the
    // smaller U+25E6 below is what Qt draws. The two black squares further down differ in the same
    // way.
    QTest::newRow("white circle") << QByteArray("{\\leveltext\\'01\\u9675 ?;}") << "bullet○";
    QTest::newRow("white bullet") << QByteArray("{\\leveltext\\'01\\u9702 ?;}") << "circle";
    QTest::newRow("o in courier") << QByteArray("{\\leveltext\\'01o;}\\f2") << "bulleto";
    QTest::newRow("black square") << QByteArray("{\\leveltext\\'01\\u9632 ?;}") << "bullet■";
    QTest::newRow("small square") << QByteArray("{\\leveltext\\'01\\u9642 ?;}") << "square";
    QTest::newRow("wingdings square by byte")
        << QByteArray("{\\leveltext\\'01\\'a7;}\\f1") << "square";
    // -3929 is F0A7, the private-area form of the byte a7 in the row above, so both must give the
    // square.
    QTest::newRow("wingdings square by unicode")
        << QByteArray("{\\leveltext\\'01\\u-3929 ?;}\\f1") << "square";
    // The same letter in Courier New, above, stays an "o": only the font tells the two apart.
    QTest::newRow("wingdings o is a white square")
        << QByteArray("{\\leveltext\\'01o;}\\f1") << "bullet□";
    QTest::newRow("wingdings arrow")
        << QByteArray("{\\leveltext\\'01\\u-3880 ?;}\\f1") << "bullet➢";
    QTest::newRow("wingdings check mark")
        << QByteArray("{\\leveltext\\'01\\'fc;}\\f1") << "bullet✓";
    // Characters of Wingdings without a known Unicode form must not show as the letters they are
    // coded with: this "p" falls back to a square and the next row's 41 to a disc.
    QTest::newRow("wingdings bold square, not known")
        << QByteArray("{\\leveltext\\'01p;}\\f1") << "square";
    QTest::newRow("wingdings sign, not known")
        << QByteArray("{\\leveltext\\'01\\'41;}\\f1") << "disc";
    // With no font named the byte is read in the document's code page, and gives the same bullet
    // as the Unicode form in the next row.
    QTest::newRow("en dash in windows-1252") << QByteArray("{\\leveltext\\'01\\'96;}") << "bullet–";
    QTest::newRow("en dash by unicode") << QByteArray("{\\leveltext\\'01\\u8211 ?;}") << "bullet–";
    QTest::newRow("hyphen") << QByteArray("{\\leveltext\\'01-;}") << "bullet-";
    QTest::newRow("asterisk") << QByteArray("{\\leveltext\\'01*;}") << "bullet*";
    QTest::newRow("length counts, not what follows")
        << QByteArray("{\\leveltext\\'01\\u8211 ?  ;}") << "bullet–";
    // The length is 2 here, so both characters make up the bullet.
    QTest::newRow("two characters") << QByteArray("{\\leveltext\\'02->;}") << "bullet->";
}

// Each row is read as the only level of a list with one paragraph. The text must be "a" alone, so
// a bullet that slipped into the body would be noticed.
void TestRtfReader::bulletShapes()
{
    QFETCH(QByteArray, level);
    QFETCH(QString, expected);
    // \levelnfc23 says that the level is a bullet. The row's bytes come right after it and inside
    // the level's group, so a font named after the text still belongs to the level.
    const QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 Times;}{\\f1\\fcharset2 Wingdings;}"
                           "{\\f2 Courier New;}{\\f3\\fcharset2 Symbol;}}{\\*\\listtable{\\list"
                           "{\\listlevel\\levelnfc23" +
                           level +
                           "}\\listid5}}{\\*\\listoverridetable{\\listoverride\\listid5\\ls1}}"
                           "\\pard\\ls1 a\\par}";
    QTextDocument document;
    QCOMPARE(read(rtf, document), QStringLiteral("a"));
    QCOMPARE(describeLists(document), expected + QStringLiteral("@1/1#1"));
}

void TestRtfReader::lists()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expectedText);
    QFETCH(QString, expectedLists);
    QTextDocument document;
    // The text comes first: a fallback number left in the body, or one lost, shows here even when
    // the list itself is right.
    QCOMPARE(read(rtf, document), expectedText);
    QCOMPARE(describeLists(document), expectedLists);
}

void TestRtfReader::listFallbackDropped()
{
    // The way word processors write lists: no doubled numbers, one list.
    const QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}"
                           "{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-"
                           "3913 ?;}\\f1}\\listid1}}"
                           "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
                           "{\\listtext\\pard\\plain\\f1 "
                           "\\'b7\\tab}\\pard\\plain\\ls1\\ilvl0\\fi-360\\li720\\f0 one\\par"
                           "{\\listtext\\pard\\plain\\f1 \\'b7\\tab}two\\par}";
    QTextDocument document;
    QCOMPARE(read(rtf, document), QStringLiteral("one\ntwo"));
    QTextList *list = document.begin().textList();
    QVERIFY(list);
    QCOMPARE(list->count(), 2);
    // Both paragraphs must be in the same QTextList. Two lists of one item each would look much
    // the same in the text, but would not count on.
    QCOMPARE(document.begin().next().textList(), list);
}

void TestRtfReader::longListGoesOn()
{
    // Qt lists slow down as they grow, so a very long list is split; the
    // next part starts where the previous one stopped.
    QByteArray rtf = "{\\rtf1 {\\*\\pn\\pnlvlbody\\pndec\\pnstart5}";
    // The \pn group is written once and holds over each \par, so all 1500 paragraphs belong to the
    // list.
    for (int i = 0; i < 1500; ++i)
        rtf += "item\\par ";
    rtf += "}";
    QTextDocument document;
    read(rtf, document);
    QCOMPARE(document.blockCount(), 1500);
    QTextList *first = document.begin().textList();
    QTextList *last = document.lastBlock().textList();
    QVERIFY(first && last);
    QCOMPARE(first->format().property(rtf::ListStartProperty).toInt(), 5);
    // itemNumber() counts from 0 within its own part, so the part's start plus that number is what
    // the last item shows: 5 + 1499 = 1504, wherever the list was split.
    QCOMPARE(last->format().property(rtf::ListStartProperty).toInt() +
                 last->itemNumber(document.lastBlock()),
             5 + 1499);
    QCOMPARE(last->format().style(), QTextListFormat::ListDecimal);
}

// Three rows of different shape make one table: a cell with two paragraphs, a plain row and a row
// with a single cell as wide as the other two.
void TestRtfReader::tables()
{
    const QByteArray rtf = "{\\rtf1 before\\par"
                           "\\trowd\\cellx1500\\cellx4500\\pard\\intbl a\\cell b\\par b2\\cell\\row"
                           "\\trowd\\cellx1500\\cellx4500\\pard\\intbl c\\cell d\\cell\\row"
                           "\\trowd\\cellx4500\\pard\\intbl wide\\cell\\row"
                           "\\pard after\\par}";
    QTextDocument document;
    read(rtf, document);
    const QString text = document.toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("before\n")));
    QVERIFY(text.endsWith(QStringLiteral("\nafter")));
    QTextTable *table = nullptr;
    // The document has one table, so the loop ends with it; the check after it catches the case
    // where no frame is a table.
    for (QTextFrame *frame : document.rootFrame()->childFrames())
        table = qobject_cast<QTextTable *>(frame);
    QVERIFY(table);
    QCOMPARE(table->rows(), 3);
    QCOMPARE(table->columns(), 2);
    // selectedText() parts paragraphs with U+2029, which becomes "|" here, so a cell with two
    // paragraphs reads "b|b2".
    auto cellText = [&](int row, int column) {
        const QTextTableCell cell = table->cellAt(row, column);
        QTextCursor cursor = cell.firstCursorPosition();
        cursor.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
        return cursor.selectedText().replace(QChar::ParagraphSeparator, u'|');
    };
    QCOMPARE(cellText(0, 0), QStringLiteral("a"));
    QCOMPARE(cellText(0, 1), QStringLiteral("b|b2"));
    QCOMPARE(cellText(1, 1), QStringLiteral("d"));
    QCOMPARE(cellText(2, 0), QStringLiteral("wide"));
    QCOMPARE(table->cellAt(2, 0).columnSpan(), 2); // a short row fills the table's width
    // \cellx gives each cell's right edge and not its width: the second column is 4500 - 1500 =
    // 3000 twips wide.
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    QCOMPARE(widths.size(), 2);
    QCOMPARE(widths.at(0).rawValue(), rtf::twipsToPixels(1500));
    QCOMPARE(widths.at(1).rawValue(), rtf::twipsToPixels(3000));
}

// The inner table's row comes after its cells, in \nesttableprops, so the reader learns the shape
// of the row only once the text is there. The \par in \nonesttables is for readers without nested
// tables and must add nothing.
void TestRtfReader::nestedTables()
{
    const QByteArray rtf = "{\\rtf1 \\trowd\\cellx3000\\cellx6000"
                           "\\pard\\intbl\\itap1 outer\\cell"
                           "\\pard\\intbl\\itap2 in1\\nestcell in2\\nestcell"
                           "{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}"
                           "{\\nonesttables\\par}"
                           "\\pard\\intbl\\itap1 \\cell\\row\\pard end\\par}";
    QTextDocument document;
    read(rtf, document);
    const QString text = document.toPlainText();
    QVERIFY2(!text.contains(QStringLiteral("\n\n\n")), qPrintable(text));
    // value(0) gives a null pointer when there is no frame, so a missing table fails the next
    // check and does not crash the test.
    QTextTable *outer = qobject_cast<QTextTable *>(document.rootFrame()->childFrames().value(0));
    QVERIFY(outer);
    QCOMPARE(outer->rows(), 1);
    QCOMPARE(outer->columns(), 2);
    const QList<QTextFrame *> inner = outer->childFrames();
    QCOMPARE(inner.size(), 1);
    QTextTable *nested = qobject_cast<QTextTable *>(inner.first());
    QVERIFY(nested);
    QCOMPARE(nested->columns(), 2);
    // The inner table must stand in the second cell of the outer one, where its text was written,
    // and not beside the outer table or in the first cell.
    QCOMPARE(outer->cellAt(nested->firstPosition()).column(), 1);
    QVERIFY(text.contains(QStringLiteral("in1")));
    QVERIFY(text.endsWith(QStringLiteral("end")));
}

// How many tables deep a frame's tables go.
int tableNesting(const QTextFrame *frame)
{
    // Takes the deepest branch and not the sum, so tables side by side count as one level. A frame
    // that is not a table adds nothing itself, but its children are still looked at.
    int deepest = 0;
    for (const QTextFrame *child : frame->childFrames())
        deepest = std::max(deepest,
                           (qobject_cast<const QTextTable *>(child) ? 1 : 0) + tableNesting(child));
    return deepest;
}

// Each level of nested tables doubles the time Qt takes to lay a document
// out: tables nest five deep at most, deeper cells join the fifth, and no
// text is lost.
void TestRtfReader::deepNestingIsBounded()
{
    QByteArray rtf = "{\\rtf1 \\trowd\\cellx6000";
    // Goes down through twelve levels, with one paragraph in each, before a single cell is closed.
    for (int level = 1; level <= 12; ++level)
        rtf += "\\pard\\intbl\\itap" + QByteArray::number(level) + " niveau" +
               QByteArray::number(level) + "\\par";
    // Closes the cells from the inside out, as nesting requires. Level 1 is left out because the
    // outer row ends with \cell and \row, not with \nestcell.
    for (int level = 12; level >= 2; --level)
        rtf += "\\pard\\intbl\\itap" + QByteArray::number(level) +
               " \\nestcell{\\*\\nesttableprops\\trowd\\cellx1000\\nestrow}";
    rtf += "\\pard\\intbl\\itap1 \\cell\\row\\pard fin\\par}";
    QTextDocument document;
    read(rtf, document);
    // Exactly five: more would mean that the limit does not hold, fewer that tables within it were
    // given up.
    QCOMPARE(tableNesting(document.rootFrame()), 5);
    const QString text = document.toPlainText();
    qsizetype from = 0;
    for (int level = 1; level <= 12; ++level) {
        // The search goes on from the last match, so the texts must also be in order. The line end
        // in the pattern keeps "niveau1" from matching "niveau10".
        from = text.indexOf(QStringLiteral("niveau%1\n").arg(level), from);
        QVERIFY2(from >= 0, qPrintable(QStringLiteral("niveau%1 in %2").arg(level).arg(text)));
    }
    QVERIFY(text.endsWith(QStringLiteral("fin")));
}

// \clvmgf begins a cell that goes down over rows and \clvmrg marks the cells it takes in. The
// third row has no mark, so the span must end at two rows, and the second column must stay as it
// was.
void TestRtfReader::mergedCells()
{
    const QByteArray rtf =
        "{\\rtf1 \\trowd\\clvmgf\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row"
        "\\trowd\\clvmrg\\cellx1000\\cellx2000\\pard\\intbl\\cell c\\cell\\row"
        "\\trowd\\cellx1000\\cellx2000\\pard\\intbl d\\cell e\\cell\\row}";
    QTextDocument document;
    read(rtf, document);
    QTextTable *table = qobject_cast<QTextTable *>(document.rootFrame()->childFrames().value(0));
    QVERIFY(table);
    QCOMPARE(table->rows(), 3);
    QCOMPARE(table->cellAt(0, 0).rowSpan(), 2);
    QCOMPARE(table->cellAt(1, 1).rowSpan(), 1);
    QCOMPARE(table->cellAt(2, 0).rowSpan(), 1);
}

void TestRtfReader::tableShapes_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    // The cases are kept in TableFixtures.h, each with a name, its RTF and the shape expected; a
    // new one is added there and is picked up here.
    for (const tables::Fixture &fixture : tables::fixtures())
        QTest::newRow(fixture.name) << fixture.rtf << fixture.shape;
}

// Merged cells, rows without \intbl, borders side by side, shading and the
// row's place, as the reader shows them.
void TestRtfReader::tableShapes()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QTextDocument document;
    QCOMPARE(rtf::read(rtf, document).error, rtf::ReadError::None);
    QCOMPARE(tables::shape(document), expected);
}

// Two sizes are compared: the one the picture is shown at, and the one of the image kept in the
// document, which scaling must not change.
void TestRtfReader::pictures_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QSize>("expectedSize"); // of the one picture shown, in pixels
    QTest::addColumn<QSize>("expectedImage");

    const QByteArray png = pngHex(QSize(30, 20));
    QTest::newRow("png at its own size") << "{\\rtf1 {\\pict\\pngblip\\picw30\\pich20 " + png + "}}"
                                         << QSize(30, 20) << QSize(30, 20);
    // The goal size is in twips and wins over the picture's own: 1500 / 15 is 100 pixels and 750 /
    // 15 is 50.
    QTest::newRow("png at its goal size")
        << "{\\rtf1 {\\pict\\pngblip\\picw30\\pich20\\picwgoal1500\\pichgoal750 " + png + "}}"
        << QSize(100, 50) << QSize(30, 20);
    // The scales are percentages of the goal size: half of 100 is 50, and twice 50 is 100.
    QTest::newRow("png scaled")
        << "{\\rtf1 {\\pict\\pngblip\\picwgoal1500\\pichgoal750\\picscalex50"
           "\\picscaley200 " +
               png + "}}"
        << QSize(50, 100) << QSize(30, 20);
    QImage photo(16, 8, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "JPEG");
    QTest::newRow("jpeg") << "{\\rtf1 {\\pict\\jpegblip " + jpeg.toHex() + "}}" << QSize(16, 8)
                          << QSize(16, 8);
    // The raw bytes may hold braces and backslashes, so the length after \bin must be exact; one
    // space separates it from the data.
    QTest::newRow("binary data") << "{\\rtf1 {\\pict\\jpegblip\\bin" +
                                        QByteArray::number(jpeg.size()) + " " + jpeg + "}}"
                                 << QSize(16, 8) << QSize(16, 8);
    // Metafiles are not drawn: an 8 by 8 image takes their place and is shown at the goal size,
    // 1440 / 15 = 96 by 48, so the layout stays as it was.
    QTest::newRow("metafile placeholder")
        << QByteArray("{\\rtf1 {\\pict\\wmetafile8\\picw2540\\pich1270\\picwgoal1440\\pichgoal720 "
                      "0100090000}}")
        << QSize(96, 48) << QSize(8, 8);
    // Without a goal size a metafile's own measure is used, in hundredths of a millimetre: 2540 is
    // one inch, 96 pixels.
    QTest::newRow("metafile size from picw")
        << QByteArray("{\\rtf1 {\\pict\\emfblip\\picw2540\\pich1270 0100}}") << QSize(96, 48)
        << QSize(8, 8);
    // The same picture comes in two forms, and only the first is for readers that know \shppict.
    // pictures() expects a single image, so the metafile must not appear as well.
    QTest::newRow("shppict preferred")
        << "{\\rtf1 {\\*\\shppict{\\pict\\pngblip " + png +
               "}}{\\nonshppict{\\pict\\wmetafile8\\picw100\\pich100 0100}}}"
        << QSize(30, 20) << QSize(30, 20);
    // The picture is there three times, as a property of the shape, inside its text and in the
    // result for older readers, and must be shown once.
    QTest::newRow("shape picture not doubled by its result")
        << "{\\rtf1 {\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv {\\pict\\pngblip " + png +
               "}}}{\\shptxt {\\object{\\*\\objdata 01}{\\result{\\pict\\pngblip " + png +
               "}}}\\par}}{\\shprslt{\\*\\do\\dptxbx{\\dptxbxtext{\\pict\\pngblip " + png +
               "}\\par}}}}}"
        << QSize(30, 20) << QSize(30, 20);
    // This shape has no text, so its result is read as in the row above it is not. The result
    // again holds two forms of the picture, of which one may show.
    QTest::newRow("picture shape shows its result")
        << "{\\rtf1 {\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv {\\pict\\pngblip " + png +
               "}}}}{\\shprslt{\\*\\shppict{\\pict\\pngblip " + png +
               "}}{\\nonshppict{\\pict\\wmetafile8 0100}}}}}"
        << QSize(30, 20) << QSize(30, 20);
    // The data cannot be decoded, so the placeholder is used at the goal size: 300 / 15 is 20
    // pixels each way.
    QTest::newRow("damaged png keeps its place")
        << QByteArray("{\\rtf1 {\\pict\\pngblip\\picwgoal300\\pichgoal300 89504e47ffff}}")
        << QSize(20, 20) << QSize(8, 8);
}

void TestRtfReader::pictures()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QSize, expectedSize);
    QFETCH(QSize, expectedImage);
    QTextDocument document;
    read(rtf, document);
    QList<QTextImageFormat> images;
    // Pictures are characters with an image format, so going through the fragments of each
    // paragraph finds them. The list is then checked for exactly one.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                images << it.fragment().charFormat().toImageFormat();
        }
    }
    QCOMPARE(images.size(), 1);
    QCOMPARE(QSizeF(images.first().width(), images.first().height()).toSize(), expectedSize);
    // The format only names the image; the picture itself is a resource of the document under that
    // name, which the reader must have added.
    const QVariant resource =
        document.resource(QTextDocument::ImageResource, QUrl(images.first().name()));
    QCOMPARE(resource.value<QImage>().size(), expectedImage);
}

// None of these sources may be refused or stop the program. Only the beginning of the text is
// given, since what follows damaged input is not always worth fixing.
void TestRtfReader::robustness_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expectedStart");

    // The text up to the cut is kept, with the groups that were never closed, so "wor" is still
    // there.
    QTest::newRow("truncated") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 Hello {\\b wor")
                               << QStringLiteral("Hello wor");
    // A backslash with nothing after it is dropped, and so is the byte with only one hex digit in
    // the next row.
    QTest::newRow("truncated in a control word")
        << QByteArray("{\\rtf1 Hello\\par wo\\") << QStringLiteral("Hello\nwo");
    QTest::newRow("truncated hex") << QByteArray("{\\rtf1 ab\\'e") << QStringLiteral("ab");
    QTest::newRow("unbalanced closing") << QByteArray("{\\rtf1 a}}}{b}") << QStringLiteral("ab");
    // The depth must not use up the program's stack, and the closing braces must lead back to the
    // first group, where the "c" stands.
    QTest::newRow("deep nesting") << "{\\rtf1 a" + QByteArray(100000, '{') + "b" +
                                         QByteArray(100000, '}') + "c}"
                                  << QStringLiteral("abc");
    QTest::newRow("deep nesting unclosed")
        << "{\\rtf1 a" + QByteArray(100000, '{') + "b" << QStringLiteral("ab");
    // Skipping a group must end at that group's own brace, even this deep: the "b" right behind it
    // is text.
    QTest::newRow("skipped group deep down")
        << "{\\rtf1 a" + QByteArray(3000, '{') + "{\\*\\junk x}b" + QByteArray(3000, '}') + "c}"
        << QStringLiteral("abc");
    // The length goes far beyond the data, so the skipping stops at the end of the source.
    QTest::newRow("huge bin") << QByteArray("{\\rtf1 a\\bin2000000000 xyz}") << QStringLiteral("a");
    QTest::newRow("huge numbers")
        << QByteArray(
               "{\\rtf1 \\fs999999999999999999\\li-99999999999\\uc99999999\\u99999999999 a\\par "
               "{\\pict\\pngblip\\picw999999999999\\picwgoal99999999999\\pichgoal9999999999 00}b}")
        << QString(QChar::ObjectReplacementCharacter) + u'b';
    // The length is given because the text has a zero byte in it, where a plain C string would
    // end. The literal is in two pieces so that the "c" is not taken for a third digit of \x01.
    QTest::newRow("control characters") << QByteArray("{\\rtf1 a\0b\x01"
                                                      "c}",
                                                      12)
                                        << QStringLiteral("abc");
    QTest::newRow("header only") << QByteArray("{\\rtf") << QString();
    // toPlainText() turns the marks at the start of each cell into line ends, so both cells of the
    // unfinished row are found, each on its own line.
    QTest::newRow("table never closed")
        << QByteArray("{\\rtf1 \\trowd\\cellx100\\intbl a\\cell b") << QStringLiteral("\na\nb");

    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(20240613);
    for (int i = 0; i < 8; ++i) {
        QByteArray noise(4096, Qt::Uninitialized);
        for (char &c : noise)
            c = char(random.bounded(256));
        // The valid beginning gets the noise past the test for RTF and into the reader. No text
        // can be predicted, so the expected start is empty and only the other checks count.
        QTest::newRow(qPrintable(QStringLiteral("random bytes %1").arg(i)))
            << "{\\rtf1 " + noise << QString();
    }
}

void TestRtfReader::robustness()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expectedStart);
    QTextDocument document;
    // Reading must replace the document's old content, also when the source is damaged or has no
    // text.
    document.setPlainText(QStringLiteral("previous content"));
    // Damaged RTF is not an error: the reader keeps what it can. Only a source that does not begin
    // as RTF is refused, as notRtf() shows.
    QCOMPARE(rtf::read(rtf, document).error, rtf::ReadError::None);
    const QString text = document.toPlainText();
    QVERIFY(!text.contains(QStringLiteral("previous content")));
    QVERIFY2(text.startsWith(expectedStart), qPrintable(text.left(80)));
}

// A source that is not RTF must leave the document as it was, unlike the damaged ones above, which
// replace it.
void TestRtfReader::notRtf()
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("kept"));
    // The opening of an RTF file is there but not at the beginning, and that is not enough.
    const rtf::ReadResult result = rtf::read(QByteArray("plain text {\\rtf1 x}"), document);
    QCOMPARE(result.error, rtf::ReadError::NotRtf);
    QCOMPARE(document.toPlainText(), QStringLiteral("kept"));
    // A byte order mark and blanks may come before the first brace. In the next line the control
    // word is cut short, so it does not count.
    QVERIFY(rtf::isRtf(QByteArray("\xEF\xBB\xBF \r\n{\\rtf1 x}")));
    QVERIFY(!rtf::isRtf(QByteArray("{\\rt")));
}

// Runs the tests with an application object, which fonts and images in a document need.
QTEST_MAIN(TestRtfReader)
#include "tst_reader.moc"
