// What the RTF writer puts in the file, where other readers depend on it:
// the head, the escaping of text, the list fallbacks, merged cells, pictures
// and links.
#include "DocumentDescription.h"
#include "TableFixtures.h"

#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/rtf/RtfWriterLists.h"
#include "platform/text/DocumentConventions.h"
#include "platform/text/PageSettings.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace {

// Puts the text in a new document of its own and returns the whole RTF file, head included, so a
// test can look for words anywhere in it. Without a format the text has the document's default
// one.
QByteArray written(const QString &text, const QTextCharFormat &format = {})
{
    QTextDocument document;
    QTextCursor(&document).insertText(text, format);
    return rtf::write(document);
}

// Replaces the separator U+2029 that toRawText() puts between blocks with a newline. Raw text is
// used because toPlainText() would turn a no-break space into a plain one and hide its loss. A
// failed read gives "<error>", which no expected text equals. The caller owns the document and can
// go on to look at its formats.
QString readBack(const QByteArray &rtf, QTextDocument &document)
{
    if (rtf::read(rtf, document).error != rtf::ReadError::None)
        return u"<error>"_qs;
    return document.toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

// Returns the bytes an image file of this format would hold. QBuffer writes straight into data, so
// no file on disk is needed.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return data;
}

} // namespace

// QTest runs the slots in the order they are declared, initTestCase() first. A slot whose name
// ends in _data fills the table of rows for the test of the same name, which then runs once for
// each row and gets its values through QFETCH. The column names and types must match there.
class TestRtfWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void head();
    void pageOfTheDocument_data();
    void pageOfTheDocument();
    void text_data();
    void text();
    void characterFormats();
    void underlineKinds_data();
    void underlineKinds();
    void underlineChangedInTheEditor();
    void hiddenText();
    void listFallbacks_data();
    void listFallbacks();
    void mergedCells_data();
    void mergedCells();
    void columnWidths();
    void tablesFitThePage_data();
    void tablesFitThePage();
    void tableSharesRoundTrip();
    void tablesRoundTrip_data();
    void tablesRoundTrip();
    void tableWords_data();
    void tableWords();
    void editorTablesKeepTheirGrid();
    void pictures_data();
    void pictures();
    void links();
    void pageBreaks();
    void paragraphAlignment_data();
    void paragraphAlignment();
    void emptyParagraphs_data();
    void emptyParagraphs();
    void writtenInParts_data();
    void writtenInParts();
};

void TestRtfWriter::initTestCase()
{
    // Tables take the page's width: the same page wherever the test runs.
    setDocumentPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(25, 25, 25, 25), QPageLayout::Millimeter));
}

// Checks the parts of the head that must be there word for word. Font 0 is the default one, whose
// name depends on the machine, so the check stops before it; the font the text asks for becomes
// font 1. The cast to uchar in the last loop matters: where char is signed, a byte from 0x80 up
// would be negative and would pass.
void TestRtfWriter::head()
{
    QTextCharFormat format;
    format.setFontFamilies({u"Liberation Serif"_qs});
    format.setForeground(QColor(0x12, 0x34, 0x56));
    const QByteArray rtf = written(u"x"_qs, format);
    QVERIFY2(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"), rtf.left(60));
    QVERIFY(rtf.contains("\\uc1"));
    QVERIFY(rtf.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 "));
    QVERIFY(rtf.contains("{\\f1\\fnil\\fcharset0 Liberation Serif;}"));
    // The colour table starts with an empty entry, so the first real colour has index 1. Its parts
    // are decimal: 0x12, 0x34 and 0x56 give 18, 52 and 86.
    QVERIFY(rtf.contains("{\\colortbl;\\red18\\green52\\blue86;}"));
    QVERIFY(rtf.endsWith("}\n"));
    // Only ASCII in the file: everything else is escaped.
    for (const char c : rtf)
        QVERIFY2(uchar(c) < 0x80, rtf);
}

// The expected words are in twips, 1440 to the inch. An empty source stands for a document made in
// the editor, which takes the page set for the program; a source that has been read brings its own
// page.
void TestRtfWriter::pageOfTheDocument_data()
{
    QTest::addColumn<QByteArray>("source"); // empty: a new document
    QTest::addColumn<QPageLayout>("page");
    QTest::addColumn<QByteArray>("words");

    // QMarginsF takes left, top, right, bottom, while the file has left, right, top, bottom. The
    // letter page below has different side and top margins, so a swap would show.
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(25, 25, 25, 25),
                         QPageLayout::Millimeter);
    const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                             QMarginsF(1, 0.5, 1, 0.5), QPageLayout::Inch);
    // 210 by 297 mm are 11906 by 16838 twips, and a margin of 25 mm is 1417.
    QTest::newRow("new document, A4") << QByteArray() << a4
                                      << QByteArray("\\paperw11906\\paperh16838\\margl1417"
                                                    "\\margr1417\\margt1417\\margb1417\n");
    // The paper is written already turned: 11 inches wide is 15840 and 8.5 high is 12240, with
    // \landscape added after the margins. Margins of 1 and 0.5 inch give 1440 and 720.
    QTest::newRow("new document, letter landscape")
        << QByteArray() << letter
        << QByteArray("\\paperw15840\\paperh12240\\margl1440\\margr1440\\margt720"
                      "\\margb720\\landscape\n");
    // A document's own page stays its own.
    QTest::newRow("page of its own")
        << QByteArray("{\\rtf1\\ansi\\paperw12240\\paperh15840\\margl1800 x\\par}") << a4
        << QByteArray("\\paperw12240\\paperh15840\\margl1800\\margr1800\\margt1440\\margb1440\n");
}

// Sets the page for the program, writes the document and compares the end of the head with the
// expected words.
void TestRtfWriter::pageOfTheDocument()
{
    QFETCH(QByteArray, source);
    QFETCH(QPageLayout, page);
    QFETCH(QByteArray, words);
    const QPageLayout before = documentPageLayout();
    setDocumentPageLayout(page);
    // A failed QCOMPARE or QVERIFY returns from the function at once. The guard puts the page back
    // even then; otherwise the table tests further down would measure against the wrong page.
    const auto restore = qScopeGuard([&] { setDocumentPageLayout(before); });

    QTextDocument document;
    if (source.isEmpty())
        QTextCursor(&document).insertText(u"Lettre"_qs);
    else
        QCOMPARE(rtf::read(source, document).error, rtf::ReadError::None);
    const QByteArray rtf = rtf::write(document);
    // \viewkind4 comes right after the page's words, so the head is cut there and its end
    // compared. With endsWith() an extra page word after the expected ones fails too, such as a
    // \landscape on a portrait page.
    const qsizetype body = rtf.indexOf("\\viewkind4");
    QVERIFY(body > 0);
    QVERIFY2(rtf.left(body).endsWith(words), rtf.left(body));
    // The page is written once, also when the source had page words of its own.
    QCOMPARE(rtf.count("\\paperw"), 1);
}

void TestRtfWriter::text_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected"); // in the written paragraph

    QTest::newRow("windows-1252 as bytes")
        << u"été € ’ œ …"_qs << QByteArray("\\'e9t\\'e9 \\'80 \\'92 \\'9c \\'85");
    QTest::newRow("outside windows-1252 as \\u with ?")
        << u"Жп日"_qs << QByteArray("\\u1046?\\u1087?\\u26085?");
    QTest::newRow("above U+7FFF negative") << u"\uFB01"_qs << QByteArray("\\u-1279?");
    // A character beyond U+FFFF is written as its two UTF-16 halves, each with its own fallback:
    // 0xD83D is 55357 and gives -10179, 0xDE00 is 56832 and gives -8704.
    QTest::newRow("surrogate pair") << u"😀"_qs << QByteArray("\\u-10179?\\u-8704?");
    // Half a surrogate pair is no character, so U+FFFD takes its place: 65533 - 65536 = -3.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + u"a"_qs << QByteArray("\\u-3?a");
    // Not the code page's undefined byte that reads as U+FFFD.
    QTest::newRow("replacement character") << u"a\uFFFDb"_qs << QByteArray("a\\u-3?b");
    QTest::newRow("escaped") << u"{a\\b}"_qs << QByteArray("\\{a\\\\b\\}");
    // A control word made of letters needs a space to end it, or "\tab" followed by "b" would read
    // as another word. The symbols in the next row, such as \~ and \-, end by themselves and take
    // no space.
    QTest::newRow("tab and line break") << u"a\tb\u2028c"_qs << QByteArray("a\\tab b\\line c");
    QTest::newRow("special spaces and hyphens")
        << u"a\u00A0b\u00ADc\u2011d"_qs << QByteArray("a\\~b\\-c\\_d");
    QTest::newRow("undefined windows-1252 byte as \\u") << u"\u0081"_qs << QByteArray("\\u129?");
    // The space in the expected bytes ends the last control word before the text. With it and
    // \par, the row shows that nothing at all is left between or around the two letters.
    QTest::newRow("control characters dropped") << u"a\u0001b"_qs << QByteArray(" ab\\par");
}

// Checks the bytes first, then that the reader makes the same text of them.
void TestRtfWriter::text()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    const QByteArray rtf = written(text);
    QVERIFY2(rtf.contains(expected), rtf);

    // And back, but for what is no character.
    QTextDocument document;
    // Two rows cannot come back as they went in: the lone surrogate returns as U+FFFD and the
    // control character is gone. The expected text is changed in the same way. The emoji is not
    // touched, since its first half is 0xD83D and not 0xD800.
    QString back = text;
    back.replace(QChar(0xD800), QChar(QChar::ReplacementCharacter));
    back.remove(QChar(1));
    QCOMPARE(readBack(rtf, document), back);
}

// Gives one run all the formats at once and follows it with one that has none, to see that the
// formats both start and stop.
void TestRtfWriter::characterFormats()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    format.setFontItalic(true);
    format.setFontUnderline(true);
    format.setFontStrikeOut(true);
    format.setFontPointSize(15.5);
    format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    format.setForeground(Qt::red);
    format.setBackground(Qt::yellow);
    cursor.insertText(u"tout"_qs, format);
    // An explicit empty format is needed here: without it the cursor would go on with the formats
    // of the text before.
    cursor.insertText(u"rien"_qs, QTextCharFormat());
    const QByteArray rtf = rtf::write(document);
    // \fs counts half points, so 15.5 points are 31. The colours are numbered as they are met, red
    // 1 and yellow 2. The background is written with two words, \chcbpat and \highlight, both with
    // the same colour number.
    QVERIFY2(rtf.contains("\\fs31\\b\\i\\ul\\strike\\super\\cf1\\chcbpat2\\highlight2 tout"), rtf);
    QVERIFY2(rtf.contains("\\plain\\f0\\fs"), rtf);

    QTextDocument back;
    rtf::read(rtf, back);
    // The two descriptions compare the documents as a whole, so a format lost in the writing or in
    // the reading fails here even if the words above are right. Other tests below end the same
    // way.
    QCOMPARE(description::describe(back), description::describe(document));
}

// Fourteen RTF words share six Qt styles: ul, uldb, ulth and ulw all show as a single line. The
// style alone therefore cannot tell which word to write back, and what was read has to be kept
// with the text.
void TestRtfWriter::underlineKinds_data()
{
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<int>("style"); // what the editor shows

    const int single = QTextCharFormat::SingleUnderline;
    const int dash = QTextCharFormat::DashUnderline;
    const int dot = QTextCharFormat::DotLine;
    const int dashDot = QTextCharFormat::DashDotLine;
    const int dashDotDot = QTextCharFormat::DashDotDotLine;
    const int wave = QTextCharFormat::WaveUnderline;
    QTest::newRow("ul") << QByteArray("ul") << single;
    QTest::newRow("uldb") << QByteArray("uldb") << single;
    QTest::newRow("ulth") << QByteArray("ulth") << single;
    QTest::newRow("ulw") << QByteArray("ulw") << single;
    QTest::newRow("uld") << QByteArray("uld") << dot;
    QTest::newRow("ulthd") << QByteArray("ulthd") << dot;
    QTest::newRow("uldash") << QByteArray("uldash") << dash;
    QTest::newRow("ulldash") << QByteArray("ulldash") << dash;
    QTest::newRow("ulthdash") << QByteArray("ulthdash") << dash;
    QTest::newRow("uldashd") << QByteArray("uldashd") << dashDot;
    QTest::newRow("uldashdd") << QByteArray("uldashdd") << dashDotDot;
    QTest::newRow("ulwave") << QByteArray("ulwave") << wave;
    QTest::newRow("ulhwave") << QByteArray("ulhwave") << wave;
    QTest::newRow("ululdbwave") << QByteArray("ululdbwave") << wave;
}

// Each kind shows as Qt's nearest style and is written back as it was read.
void TestRtfWriter::underlineKinds()
{
    QFETCH(QByteArray, word);
    QFETCH(int, style);
    QTextDocument document;
    QCOMPARE(readBack("{\\rtf1 a{\\" + word + " x}b}", document), u"axb"_qs);
    QTextCursor cursor(&document);
    // charFormat() gives the format of the character before the cursor: position 2 looks at the
    // "x", position 3 at the "b". The second check shows that the underline ends with its group.
    cursor.setPosition(2);
    QCOMPARE(int(cursor.charFormat().underlineStyle()), style);
    cursor.setPosition(3);
    QCOMPARE(int(cursor.charFormat().underlineStyle()), int(QTextCharFormat::NoUnderline));

    const QByteArray rtf = rtf::write(document);
    // The word must be followed by a backslash or a space. Otherwise "ul" would be found inside
    // "uldb" or "ulwave", and the row would pass with the wrong kind.
    const QRegularExpression exact(u"\\\\"_qs + QString::fromLatin1(word) + u"[\\\\ ]"_qs);
    QVERIFY2(QString::fromLatin1(rtf).contains(exact), rtf.constData());
    QTextDocument back;
    rtf::read(rtf, back);
    QCOMPARE(description::describe(back), description::describe(document));
}

// A kind the editor has changed since reading is written as the editor shows it.
void TestRtfWriter::underlineChangedInTheEditor()
{
    // Three letters with kinds of their own: the first gets a wave, the second loses its
    // underline, the third is left alone. mergeCharFormat() sets the given properties and leaves
    // the others in place, so whatever the reader stored on the letter is still there. The writer
    // has to notice that the style shown no longer agrees with it.
    QTextDocument document;
    readBack("{\\rtf1 {\\ulth x}{\\ulth y}{\\uldb z}}", document);
    QTextCursor cursor(&document);
    cursor.setPosition(0);
    cursor.setPosition(1, QTextCursor::KeepAnchor);
    QTextCharFormat wave;
    wave.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    cursor.mergeCharFormat(wave);
    cursor.setPosition(1);
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    QTextCharFormat none;
    none.setFontUnderline(false);
    cursor.mergeCharFormat(none);
    const QByteArray rtf = rtf::write(document);
    QVERIFY2(rtf.contains("\\ulwave x"), rtf.constData());
    // The letter follows the font size directly, so no underline word stands between them. 24 half
    // points are the 12 points of the text read.
    QVERIFY2(rtf.contains("\\fs24 y"), rtf.constData());
    QVERIFY2(rtf.contains("\\uldb z"), rtf.constData());
}

// Hidden text is written back hidden, in a group of its own as other word
// processors write it; the underline that shows it in the editor is not its own.
void TestRtfWriter::hiddenText()
{
    // Two hidden pieces, one plain and one with a double underline of its own, so that the two
    // kinds of underline can be told apart in what is written.
    QTextDocument document;
    QCOMPARE(readBack("{\\rtf1 Voir {\\v secret} ici{\\v\\uldb soulign\\'e9}.\\par}", document),
             u"Voir secret icisouligné."_qs);
    const QByteArray rtf = rtf::write(document);
    // The closing brace right after "secret" shows that the group holds the hidden text and
    // nothing else. The visible " ici" is outside it, and the next hidden piece opens another
    // group.
    QVERIFY2(rtf.contains("\\fs24\\v secret} ici{\\plain"), rtf.constData());
    QVERIFY2(rtf.contains("\\uldb\\v soulign\\'e9}."), rtf.constData());
    QVERIFY2(!rtf.contains("\\uld\\"), rtf.constData());
    QTextDocument back;
    QCOMPARE(readBack(rtf, back), u"Voir secret icisouligné."_qs);
    QCOMPARE(description::describe(back), description::describe(document));

    // Text made visible again is written as any other.
    QTextCursor cursor(&document);
    // "Voir " takes positions 0 to 5, so 5 to 11 selects "secret". Both the hidden mark and the
    // underline that went with it are taken off, or the text would come back visible but
    // underlined.
    cursor.setPosition(5);
    cursor.setPosition(11, QTextCursor::KeepAnchor);
    QTextCharFormat shown;
    shown.setProperty(TextHidden, false);
    shown.setUnderlineStyle(QTextCharFormat::NoUnderline);
    cursor.mergeCharFormat(shown);
    const QByteArray again = rtf::write(document);
    QVERIFY2(!again.contains("\\v secret"), again.constData());
    QTextDocument shownBack;
    readBack(again, shownBack);
    QTextCursor secret(&shownBack);
    // One past the start of "secret", since the format is that of the character before the cursor.
    secret.setPosition(6);
    QVERIFY(!isHiddenText(secret.charFormat()));
    QCOMPARE(secret.charFormat().underlineStyle(), QTextCharFormat::NoUnderline);
}

// Three items are written and the number of the third is checked, so that counting on from the
// start is tested as well as the first number.
void TestRtfWriter::listFallbacks_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("thirdNumber");

    QTest::newRow("bullets") << int(QTextListFormat::ListDisc) << QString() << QString() << 1
                             << u"•"_qs;
    QTest::newRow("decimal") << int(QTextListFormat::ListDecimal) << QString() << u"."_qs << 1
                             << u"3."_qs;
    // Starts at 26, where the letters run out: z, aa, then ab for the third.
    QTest::newRow("letters from 26")
        << int(QTextListFormat::ListLowerAlpha) << u"("_qs << u")"_qs << 26 << u"(ab)"_qs;
    // Starts at 7, so the third item is 9, written IX.
    QTest::newRow("roman") << int(QTextListFormat::ListUpperRoman) << QString() << u"."_qs << 7
                           << u"IX."_qs;
    QTest::newRow("circles") << int(QTextListFormat::ListCircle) << QString() << QString() << 1
                             << u"\u25E6"_qs;
    QTest::newRow("squares") << int(QTextListFormat::ListSquare) << QString() << QString() << 1
                             << u"\u25AA"_qs;
    // A bullet of the document's own (ListBulletCharacter).
    QTest::newRow("en dash") << int(QTextListFormat::ListStyleUndefined) << QString() << QString()
                             << 1 << u"–"_qs;
    QTest::newRow("arrowhead") << int(QTextListFormat::ListStyleUndefined) << QString() << QString()
                               << 1 << u"➢"_qs;
}

// Readers that know no list table still see the numbers.
void TestRtfWriter::listFallbacks()
{
    // Checks the list twice: as a reader that knows the list table sees it, then as one that finds
    // the numbers as text.
    QFETCH(int, style);
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);
    QFETCH(int, start);
    QFETCH(QString, thirdNumber);

    QTextDocument document;
    QTextCursor cursor(&document);
    QTextListFormat format;
    format.setStyle(QTextListFormat::Style(style));
    format.setNumberPrefix(prefix);
    format.setNumberSuffix(suffix);
    format.setProperty(ListNumberStart, start);
    // A list with no Qt style takes its bullet from a property. In those rows the expected text of
    // the third item is that very bullet, so it is used for both.
    if (style == QTextListFormat::ListStyleUndefined)
        format.setProperty(ListBulletCharacter, thirdNumber);
    // createList() puts the current block in the list, and each insertBlock() after it goes on
    // with the same list, which gives three items.
    cursor.createList(format);
    cursor.insertText(u"un"_qs);
    cursor.insertBlock();
    cursor.insertText(u"deux"_qs);
    cursor.insertBlock();
    cursor.insertText(u"trois"_qs);
    const QByteArray rtf = rtf::write(document);
    QVERIFY(rtf.contains("{\\*\\listtable"));
    QVERIFY(rtf.contains("{\\*\\listoverridetable{\\listoverride\\listid1"));
    QVERIFY(rtf.contains("\\ls1\\ilvl0"));

    // Read back through the list table: the same numbers, the same bullet.
    QTextDocument listed;
    readBack(rtf, listed);
    const QTextBlock third = listed.lastBlock();
    QVERIFY(third.textList());
    // itemNumber() counts from 0, so the third item has 2. itemText() has to add the start to it,
    // and the prefix and suffix around it: with a start of 26 that is the 28th letter number,
    // "(ab)".
    QCOMPARE(
        rtf::ListTable::itemText(third.textList()->format(), third.textList()->itemNumber(third)),
        thirdNumber);

    // No \pn numbering beside the list table: readers that know both take
    // it over the list table and join unrelated lists.
    QVERIFY2(!rtf.contains("\\pn"), rtf.constData());

    // Without the list table and \ls: the numbers as text.
    QString plain = QString::fromLatin1(rtf);
    // Cuts from the start of the list table up to the generator group, which takes the override
    // table with it. That order in the head is relied on here: if the generator came first, the
    // cut would be wrong.
    const qsizetype tables = plain.indexOf(u"{\\*\\listtable"_qs);
    plain.remove(tables, plain.indexOf(u"{\\*\\generator"_qs) - tables);
    // The digits keep the pattern from biting into longer words such as \listtext, which must stay
    // for the next step.
    static const QRegularExpression ls(uR"(\\ls\d+)"_qs);
    plain.remove(ls);
    QVERIFY(!plain.contains(u"listtable"_qs));
    plain.replace(u"\\listtext"_qs, u"\\pntext"_qs); // read as text by the reader
    QTextDocument plainDocument;
    const QString text = readBack(plain.toLatin1(), plainDocument);
    // The third line holds the number, a tab and the text. value() gives an empty string when
    // there are too few lines, so the comparison fails in the ordinary way instead of stopping the
    // program.
    QCOMPARE(text.split(u'\n').value(2), thirdNumber + u"\ttrois"_qs);
}

// A row says where the merge starts, how many rows and columns it takes, and a pattern that the
// file must match.
void TestRtfWriter::mergedCells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("words"); // a pattern

    // A dot does not match a newline, so \clvmrg has to be on the line right after the one with
    // \clvmgf: the cell starts in one row and goes on in the next.
    QTest::newRow("down a column") << 0 << 1 << 3 << 1 << uR"(\\clvmgf.*\n.*\\clvmrg)"_qs;
    // Three equal columns on 9071 twips end at 3024, 6047 and 9071. With the last two merged the
    // edge at 6047 has to go: the lookahead allows other words between the two edges but no
    // further \cellx.
    QTest::newRow("end of a row")
        << 1 << 1 << 1 << 2
        << uR"(\n\\trowd[^\n]*\\cellx3024(\\(?!cellx)[a-z]+\d*)*\\cellx9071\n)"_qs;
}

// The cells are filled before they are merged, each with its row and column number, so "12" is row
// 1, column 2. The merged cell then holds the texts of the cells it took in, and the last
// comparison covers them too.
void TestRtfWriter::mergedCells()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QString, words);

    QTextDocument document;
    QTextCursor cursor(&document);
    QTextTable *table = cursor.insertTable(3, 3);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            table->cellAt(r, c).firstCursorPosition().insertText(u"%1%2"_qs.arg(r).arg(c));
    }
    table->mergeCells(row, column, rows, columns);
    const QByteArray rtf = rtf::write(document);
    QVERIFY2(QString::fromLatin1(rtf).contains(QRegularExpression(words)), rtf);

    QTextDocument back;
    rtf::read(rtf, back);
    QCOMPARE(description::describe(back), description::describe(document));
}

// A pixel is written as 15 twips, and \cellx gives the right edge of a cell and not its width: 100
// pixels end at 1500, and the next 250 at (100 + 250) * 15 = 5250. The reader has to subtract the
// edges again to find 100 and 250.
void TestRtfWriter::columnWidths()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextTableFormat format;
    format.setColumnWidthConstraints(
        {QTextLength(QTextLength::FixedLength, 100), QTextLength(QTextLength::FixedLength, 250)});
    cursor.insertTable(1, 2, format);
    const QByteArray rtf = rtf::write(document);
    QVERIFY2(rtf.contains("\\cellx1500") && rtf.contains("\\cellx5250"), rtf);

    QTextDocument back;
    rtf::read(rtf, back);
    // value(0) gives null when the document has no frame, and the cast leaves null as it is, so a
    // missing table fails the check below instead of crashing.
    const QTextTable *table = qobject_cast<QTextTable *>(back.rootFrame()->childFrames().value(0));
    QVERIFY(table);
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    QCOMPARE(widths.size(), 2);
    QCOMPARE(widths.at(0).rawValue(), 100.0);
    QCOMPARE(widths.at(1).rawValue(), 250.0);
}

namespace {

enum class TableKind { Shared, Unsized, InACell };

// A table of three columns that share the whole width, or say nothing of
// their widths; or a table of two such columns in the first of two cells.
void insertTableOfKind(QTextCursor &cursor, TableKind kind)
{
    const int columns = kind == TableKind::InACell ? 2 : 3;
    QTextTableFormat format;
    if (kind != TableKind::Unsized) {
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        // Round brackets, to get a list of that many equal lengths: three of 33.3 %, or two of 50
        // %.
        format.setColumnWidthConstraints(QList<QTextLength>(
            columns, QTextLength(QTextLength::PercentageLength, 100.0 / columns)));
    }
    QTextTable *table = cursor.insertTable(1, columns, format);
    if (kind == TableKind::InACell) {
        QTextCursor cell = table->cellAt(0, 0).firstCursorPosition();
        // The inner table has the same format as the outer one, 100 % wide in two halves, but its
        // whole is the cell and not the page.
        cell.insertTable(1, 2, format);
    }
}

// The cell edges of each row definition, in the order they first come.
QStringList rowEdges(const QByteArray &rtf)
{
    QStringList rows;
    // mid(1) leaves out what comes before the first row definition, which is the head and any
    // text.
    const QStringList definitions = QString::fromLatin1(rtf).split(u"\\trowd"_qs).mid(1);
    for (const QString &definition : definitions) {
        QStringList edges;
        const QRegularExpression cellx(uR"(\\cellx(\d+))"_qs);
        for (const QRegularExpressionMatch &match : cellx.globalMatch(definition))
            edges << match.captured(1);
        // The same edges are kept once, however many rows or repeated definitions have them. A
        // test thus compares the different rows, not how many there are.
        if (!rows.contains(edges.join(u' ')))
            rows << edges.join(u' ');
    }
    return rows;
}

} // namespace

// Each row gives a page and the edges that three equal columns must have on it; the last one nests
// a table in a cell.
void TestRtfWriter::tablesFitThePage_data()
{
    QTest::addColumn<QByteArray>("source"); // empty: a new document
    QTest::addColumn<QPageLayout>("page");
    QTest::addColumn<TableKind>("kind");
    QTest::addColumn<QStringList>("edges");

    // The page from initTestCase(), which has run by now. This also counts on the tests before to
    // have put it back.
    const QPageLayout a4 = documentPageLayout();
    const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                             QMarginsF(1, 0.5, 1, 0.5), QPageLayout::Inch);
    const QByteArray ownPage = "{\\rtf1\\ansi\\paperw12240\\margl1800\\margr1800 x\\par}";
    // A4 less two margins of 25 mm leaves 160 mm, which is 9071 twips; a third is 3023.7 and two
    // thirds 6047.3, hence 3024 and 6047.
    QTest::newRow("new document, A4")
        << QByteArray() << a4 << TableKind::Shared << QStringList{u"3024 6047 9071"_qs};
    // 15840 - 2 * 1440 = 12960, in thirds of 4320.
    QTest::newRow("new document, letter landscape")
        << QByteArray() << letter << TableKind::Shared << QStringList{u"4320 8640 12960"_qs};
    // 12240 - 2 * 1800 = 8640, in thirds of 2880. The A4 page set for the program does not count.
    QTest::newRow("page of its own")
        << ownPage << a4 << TableKind::Shared << QStringList{u"2880 5760 8640"_qs};
    // The margins of the section go before those of the document: 12240 - 1000 - 1240 = 10000,
    // where 1800 on each side would give 8640.
    QTest::newRow("margins of its first section")
        << QByteArray("{\\rtf1\\ansi\\paperw12240\\margl1800\\margr1800\\sectd\\marglsxn1000"
                      "\\margrsxn1240 x\\par}")
        << a4 << TableKind::Shared << QStringList{u"3333 6667 10000"_qs};
    QTest::newRow("columns without widths")
        << QByteArray() << a4 << TableKind::Unsized << QStringList{u"3024 6047 9071"_qs};
    // The outer row comes first. Its first cell is 4536 wide, and the table inside takes 4396 of
    // it: 140 less, for the space on both sides of the text. Its halves end at 2198 and 4396.
    QTest::newRow("a table in a cell") << QByteArray() << a4 << TableKind::InACell
                                       << QStringList{u"4536 9071"_qs, u"2198 4396"_qs};
}

// A table that takes the width of the text takes the page's, between its
// margins: other programs show it within them. One in a cell takes the
// cell's width, less the space on either side of its text.
void TestRtfWriter::tablesFitThePage()
{
    QFETCH(QByteArray, source);
    QFETCH(QPageLayout, page);
    QFETCH(TableKind, kind);
    QFETCH(QStringList, edges);
    const QPageLayout before = documentPageLayout();
    setDocumentPageLayout(page);
    const auto restore = qScopeGuard([&] { setDocumentPageLayout(before); });

    QTextDocument document;
    if (!source.isEmpty())
        QCOMPARE(rtf::read(source, document).error, rtf::ReadError::None);
    // The table goes after any text that was read, so it belongs to the page and the section of
    // the source.
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    insertTableOfKind(cursor, kind);
    const QByteArray rtf = rtf::write(document);
    QCOMPARE(rowEdges(rtf), edges);
}

// A table that takes a share of the text's width comes back with it, and its
// columns with theirs: on a page of another size it still fits.
void TestRtfWriter::tableSharesRoundTrip()
{
    // The two columns are unequal, so shares that were swapped or evened out would show.
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextTableFormat format;
    format.setWidth(QTextLength(QTextLength::PercentageLength, 60));
    format.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 25),
                                      QTextLength(QTextLength::PercentageLength, 75)});
    cursor.insertTable(2, 2, format);
    const QByteArray rtf = rtf::write(document);
    // \trftsWidth2 says that the width is a share, counted in fiftieths of a percent: 60 * 50 =
    // 3000.
    QVERIFY2(rtf.contains("\\trftsWidth2\\trwWidth3000"), rtf);

    QTextDocument back;
    QCOMPARE(rtf::read(rtf, back).error, rtf::ReadError::None);
    const auto *table = qobject_cast<QTextTable *>(back.rootFrame()->childFrames().value(0));
    QVERIFY(table);
    QCOMPARE(table->format().width(), QTextLength(QTextLength::PercentageLength, 60));
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    QCOMPARE(widths.size(), 2);
    for (int c = 0; c < 2; ++c) {
        QCOMPARE(widths[c].type(), QTextLength::PercentageLength);
        // Compared to a tenth of a percent, so that a share which comes back as 25.004 still
        // passes as 250.
        QCOMPARE(qRound(widths[c].rawValue() * 10), c == 0 ? 250 : 750);
    }
}

// Each fixture gives its RTF and the shape its tables must have once read, so a fixture added
// there is tested here too.
void TestRtfWriter::tablesRoundTrip_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    for (const tables::Fixture &fixture : tables::fixtures())
        QTest::newRow(fixture.name) << fixture.rtf << fixture.shape;
}

// Read, written, read again: merges, borders, shading and the row's place
// come back as they were read.
void TestRtfWriter::tablesRoundTrip()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QTextDocument first;
    QCOMPARE(rtf::read(rtf, first).error, rtf::ReadError::None);
    const QByteArray written = rtf::write(first);
    QTextDocument second;
    QCOMPARE(rtf::read(written, second).error, rtf::ReadError::None);
    // Two checks that do not replace each other: the shape is compared with what the fixture says,
    // the description with the first reading. An error the reader makes in the same way both times
    // shows in the first one.
    QCOMPARE(tables::shape(second), expected);
    QCOMPARE(description::describe(second), description::describe(first));
}

// Each row names a fixture and what its row definition must hold. [^\n]* keeps a match on one
// line, so words of two different rows cannot make it up together.
void TestRtfWriter::tableWords_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("words"); // a pattern

    // The lookahead searches the rest of the line for any border word before the cell's edge is
    // accepted.
    QTest::newRow("no borders") << u"no borders"_qs
                                << uR"(\\trowd(?![^\n]*brdr)[^\n]*\\cellx1000)"_qs;
    QTest::newRow("one side") << u"one side"_qs
                              << uR"(\\trowd[^\n]*\\clbrdrb\\brdrs\\brdrw30\\cellx1000)"_qs;
    // The number of the colour depends on its place in the colour table, so any number will do.
    QTest::newRow("colour") << u"double, in colour"_qs
                            << uR"(\\clbrdrt\\brdrdb\\brdrw15\\brdrcf\d+\\cellx)"_qs;
    QTest::newRow("shading") << u"background colour"_qs << uR"(\\clcbpat\d+\\cellx1000)"_qs;
    QTest::newRow("centred") << u"centred"_qs << uR"(\\trowd[^\n]*\\trqc)"_qs;
    // The edges are counted from the same place as \trleft, so a row moved in by 600 has its first
    // edge at 1600, for a cell 1000 wide.
    QTest::newRow("indented") << u"indented"_qs << uR"(\\trleft600[^\n]*\\cellx1600)"_qs;
}

// What other readers need to find in the row definitions.
void TestRtfWriter::tableWords()
{
    QFETCH(QString, fixture);
    QFETCH(QString, words);
    QByteArray rtf;
    for (const tables::Fixture &each : tables::fixtures())
        if (QLatin1String(each.name) == fixture)
            rtf = each.rtf;
    // A fixture that is not found leaves the RTF empty. This stops the test there, so that a name
    // changed in the fixtures does not go unnoticed.
    QVERIFY(!rtf.isEmpty());
    QTextDocument document;
    rtf::read(rtf, document);
    const QByteArray written = rtf::write(document);
    QVERIFY2(QString::fromLatin1(written).contains(QRegularExpression(words)), written);
}

// A table made in the editor has the grid Qt gives it: written, each of its
// cells carries its four sides, so that other readers draw the grid too.
void TestRtfWriter::editorTablesKeepTheirGrid()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextTable *table = cursor.insertTable(2, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText(u"a"_qs);
    const QByteArray rtf = rtf::write(document);
    // The pattern holds a cell's four sides in the order they must come, right before its edge.
    // The table has four cells and the count is two for each. A width of 15 twips is one pixel.
    QCOMPARE(rtf.count("\\clbrdrt\\brdrs\\brdrw15\\clbrdrl\\brdrs\\brdrw15"
                       "\\clbrdrb\\brdrs\\brdrw15\\clbrdrr\\brdrs\\brdrw15\\cellx"),
             8);

    QTextDocument back;
    rtf::read(rtf, back);
    QCOMPARE(description::describe(back), description::describe(document));
    // The grid as the shape shows it after reading: all four cells have the same sides, though
    // just the first has text.
    const QString grid = u" top=style3/15tw/#000000 left=style3/15tw/#000000 "
                         "bottom=style3/15tw/#000000 right=style3/15tw/#000000"_qs;
    QCOMPARE(tables::shape(back), u" | table 2x2 | 0,0 1x1 a"_qs + grid + u" | 0,1 1x1 "_qs + grid +
                                      u" | 1,0 1x1 "_qs + grid + u" | 1,1 1x1 "_qs + grid +
                                      u" | "_qs);
}

// A picture can be held as a decoded image or as the bytes of its file. An image has to be encoded
// and becomes PNG; bytes go into the file as they are, in lower-case hex.
void TestRtfWriter::pictures_data()
{
    QTest::addColumn<QVariant>("resource");
    QTest::addColumn<QByteArray>("blip");

    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(QColor(0, 128, 255));
    QTest::newRow("image as PNG") << QVariant(image) << QByteArray("\\pngblip");
    // The first 64 hex digits are the first 32 bytes of the file.
    QTest::newRow("PNG data unchanged")
        << QVariant(encoded(image, "PNG")) << encoded(image, "PNG").toHex().left(64);
    QTest::newRow("JPEG data unchanged")
        << QVariant(encoded(image, "JPEG")) << encoded(image, "JPEG").toHex().left(64);
    QTest::newRow("JPEG is jpegblip")
        << QVariant(encoded(image, "JPEG")) << QByteArray("\\jpegblip");
}

// The picture is 6 by 4 pixels but shown at 60 by 40, so its own size and the size it is shown at
// cannot be taken for each other.
void TestRtfWriter::pictures()
{
    QFETCH(QVariant, resource);
    QFETCH(QByteArray, blip);
    QTextDocument document;
    document.addResource(QTextDocument::ImageResource, QUrl(u"photo"_qs), resource);
    QTextImageFormat format;
    format.setName(u"photo"_qs);
    format.setWidth(60);
    format.setHeight(40);
    QTextCursor cursor(&document);
    cursor.insertText(u"avant "_qs);
    cursor.insertImage(format);
    const QByteArray rtf = rtf::write(document);
    QVERIFY2(rtf.contains(blip), rtf);
    // \picw and \pich are the picture's own pixels; the goals are the size shown, in twips: 60 *
    // 15 = 900 and 40 * 15 = 600.
    QVERIFY(rtf.contains("\\picw6\\pich4\\picwgoal900\\pichgoal600"));

    QTextDocument back;
    rtf::read(rtf, back);
    QCOMPARE(description::describe(back), description::describe(document));
    QTextCursor found(&back);
    // "avant " takes six characters and the picture counts as one, so position 7 is just after it.
    // The name to look the picture up by is taken from its format in the document read.
    found.setPosition(7);
    const QTextImageFormat picture = found.charFormat().toImageFormat();
    const QImage image =
        back.resource(QTextDocument::ImageResource, QUrl(picture.name())).value<QImage>();
    QCOMPARE(image.size(), QSize(6, 4));
    QVERIFY(qAbs(image.pixelColor(2, 2).blue() - 255) < 8); // JPEG is near enough
}

// Two kinds of address, each with characters that mean something in the field's instruction:
// quotes in the first, backslashes in the second.
void TestRtfWriter::links()
{
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(u"https://exemple.fr/a b?x=\"1\""_qs);
    link.setFontUnderline(true);
    const QByteArray rtf = written(u"le site"_qs, link);
    // The address stands between quotes, so a quote inside it would end it too early: it is
    // written as %22 and also comes back as %22. The space can stay.
    QVERIFY2(rtf.contains("{\\field{\\*\\fldinst{HYPERLINK \"https://exemple.fr/a b?x=%221%22\"}}"
                          "{\\fldrslt{"),
             rtf);
    QTextDocument back;
    QCOMPARE(readBack(rtf, back), u"le site"_qs);
    QTextCursor cursor(&back);
    cursor.setPosition(2);
    QCOMPARE(cursor.charFormat().anchorHref(), u"https://exemple.fr/a b?x=%221%22"_qs);

    // A file on a Windows share, as other word processors write its link.
    link.setAnchorHref(u"\\\\serveur\\Recettes\\Dip.doc"_qs);
    const QByteArray file = written(u"la recette"_qs, link);
    // Each backslash of the path is written as four: doubled once for the field's instruction and
    // once more for RTF. The two at the start are therefore eight in the file. The reader has to
    // undo both steps to give the path back.
    QVERIFY2(file.contains("HYPERLINK \"\\\\\\\\\\\\\\\\serveur\\\\\\\\Recettes"), file);
    QTextDocument fileBack;
    readBack(file, fileBack);
    cursor = QTextCursor(&fileBack);
    cursor.setPosition(2);
    QCOMPARE(cursor.charFormat().anchorHref(), u"\\\\serveur\\Recettes\\Dip.doc"_qs);
}

void TestRtfWriter::pageBreaks()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(u"page 1"_qs);
    QTextBlockFormat format;
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(format);
    cursor.insertText(u"page 2"_qs);
    const QByteArray rtf = rtf::write(document);
    // The break is written as a property of the second paragraph, right after \pard, and so it
    // comes back as a property of that block.
    QVERIFY(rtf.contains("\\pard\\pagebb"));
    QTextDocument back;
    rtf::read(rtf, back);
    QCOMPARE(description::describe(back), description::describe(document));
}

// Qt's AlignAbsolute flag has no word of its own in the file: each row with it expects the same
// word as the row without, and is read back without the flag.
void TestRtfWriter::paragraphAlignment_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QByteArray>("word"); // empty: left, the default
    QTest::addColumn<int>("readAs");

    const int absolute = Qt::AlignAbsolute;
    QTest::newRow("left") << int(Qt::AlignLeft) << QByteArray() << int(Qt::AlignLeft);
    QTest::newRow("centre") << int(Qt::AlignHCenter) << QByteArray("\\qc") << int(Qt::AlignHCenter);
    QTest::newRow("right") << int(Qt::AlignRight) << QByteArray("\\qr") << int(Qt::AlignRight);
    QTest::newRow("justify") << int(Qt::AlignJustify) << QByteArray("\\qj")
                             << int(Qt::AlignJustify);
    // The editor's alignment commands say left and right whatever the
    // paragraph's direction.
    QTest::newRow("absolute left")
        << (int(Qt::AlignLeft) | absolute) << QByteArray() << int(Qt::AlignLeft);
    QTest::newRow("absolute centre")
        << (int(Qt::AlignHCenter) | absolute) << QByteArray("\\qc") << int(Qt::AlignHCenter);
    QTest::newRow("absolute right")
        << (int(Qt::AlignRight) | absolute) << QByteArray("\\qr") << int(Qt::AlignRight);
    QTest::newRow("absolute justify")
        << (int(Qt::AlignJustify) | absolute) << QByteArray("\\qj") << int(Qt::AlignJustify);
}

// The aligned paragraph stands between two that are not, so an alignment that leaks into its
// neighbours is seen.
void TestRtfWriter::paragraphAlignment()
{
    QFETCH(int, alignment);
    QFETCH(QByteArray, word);
    QFETCH(int, readAs);
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(u"avant"_qs);
    QTextBlockFormat format;
    format.setAlignment(Qt::Alignment(alignment));
    cursor.insertBlock(format);
    cursor.insertText(u"aligné"_qs);
    // An explicit empty format, since a plain insertBlock() would carry the alignment on to the
    // last paragraph.
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(u"après"_qs);
    const QByteArray rtf = rtf::write(document);

    // Collects the alignment words of the whole file. Joined, they must equal the single expected
    // word, or nothing at all for left, so a second word anywhere fails.
    static const QRegularExpression words(u"\\\\q[lcrj]"_qs);
    QStringList found;
    for (const QRegularExpressionMatch &match : words.globalMatch(QString::fromLatin1(rtf)))
        found << match.captured();
    QCOMPARE(found.join(u' ').toLatin1(), word);

    QTextDocument back;
    QCOMPARE(readBack(rtf, back), u"avant\naligné\naprès"_qs);
    QCOMPARE(int(back.findBlockByNumber(1).blockFormat().alignment()), readAs);
    QCOMPARE(int(back.findBlockByNumber(0).blockFormat().alignment()), int(Qt::AlignLeft));
    QCOMPARE(int(back.findBlockByNumber(2).blockFormat().alignment()), int(Qt::AlignLeft));
}

// A writer that ends each paragraph with \par, or leaves out the last one, can easily give one
// paragraph too many or too few when read. The rows put an empty one in each place where that
// would show.
void TestRtfWriter::emptyParagraphs_data()
{
    QTest::addColumn<QStringList>("paragraphs");
    QTest::newRow("empty document") << QStringList{QString()};
    QTest::newRow("empty last") << QStringList{u"a"_qs, QString()};
    QTest::newRow("empty first") << QStringList{QString(), u"a"_qs};
    QTest::newRow("only empty") << QStringList{QString(), QString(), QString()};
}

void TestRtfWriter::emptyParagraphs()
{
    QFETCH(QStringList, paragraphs);
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat big;
    big.setFontPointSize(20);
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        // The document starts with one block, so a new one is needed from the second paragraph on.
        // It gets a size of 20 points, which an empty paragraph has no text to carry; the
        // description checks that the size is not lost.
        if (i > 0)
            cursor.insertBlock(QTextBlockFormat(), big);
        cursor.insertText(paragraphs.at(i));
    }
    QTextDocument back;
    QCOMPARE(readBack(rtf::write(document), back), paragraphs.join(u'\n'));
    QCOMPARE(description::describe(back), description::describe(document));
}

void TestRtfWriter::writtenInParts_data()
{
    QTest::addColumn<QByteArray>("rtf");

    // Tables first, last and nested, merged cells, lists, pictures, links,
    // footnotes, headers and sections: the test documents have them all.
    const QString data = QStringLiteral(ONDALINE_TEST_DATA_DIR "/rtf");
    QStringList files = QDir(data + u"/files"_qs).entryList({u"*.rtf"_qs}, QDir::Files);
    // A directory that is not there gives an empty list and no error. Without this check the test
    // would pass on the few rows below alone.
    QVERIFY2(files.size() >= 60, "the RTF test documents are missing");
    for (QString &file : files)
        file.prepend(u"files/"_qs);
    files << u"big-debian-reference-fr.rtf"_qs;
    for (const QString &file : files) {
        QFile in(data + u'/' + file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        // The name goes in through "%s", so that a percent sign in it is not taken for a format.
        QTest::addRow("%s", qPrintable(file)) << in.readAll();
    }
    // One row of two cells, used as a block to build with. In the first document below, nothing
    // follows the last \row, not even a paragraph.
    const QByteArray row = "\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row";
    QTest::newRow("only a table") << "{\\rtf1\\ansi " + row + row + "}";
    QTest::newRow("tables one after the other")
        << "{\\rtf1\\ansi " + row + "\\pard\\par " + row + row + "\\pard fin\\par}";
    // The table comes right before the end of a section, with a header on each of the first two
    // sections and another page width on the third.
    QTest::newRow("sections, a table between")
        << QByteArray("{\\rtf1\\ansi\\sectd{\\header Un\\par}\\pard Premi\\'e8re\\par\\sect"
                      "\\sectd\\titlepg{\\header Deux\\par}") +
               row + "\\sect\\sectd\\pgwsxn11906\\pard Trois\\par}";
    for (const tables::Fixture &fixture : tables::fixtures())
        QTest::addRow("table: %s", fixture.name) << fixture.rtf;
}

// A part at a time, one part per call, the writer gives the same bytes as
// when it writes the document in one go.
void TestRtfWriter::writtenInParts()
{
    QFETCH(QByteArray, rtf);
    QTextDocument document;
    rtf::read(rtf, document);
    // Typed in the editor after the reading: a list and a picture.
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    // The new paragraphs hold things that did not come from the file: a numbered list and an image
    // without file bytes. insertBlock() after the first item goes on with the list, so the picture
    // is in its second item.
    cursor.insertBlock();
    cursor.insertList(QTextListFormat::ListDecimal);
    cursor.insertText(u"un"_qs);
    cursor.insertBlock();
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    document.addResource(QTextDocument::ImageResource, QUrl(u"dessin"_qs), image);
    cursor.insertImage(u"dessin"_qs);

    rtf::PartWriter writer(document);
    // Starts at 1 because the last call, the one that returns true, does not go through the loop's
    // body. The deadline has already passed at each call, so the writer stops as soon as it can.
    int calls = 1;
    while (!writer.writeUntil(QDeadlineTimer(0)))
        ++calls;
    // takeFile() gives the file in pieces, to be joined in order. It is called once the writer has
    // said that it is done.
    QCOMPARE(writer.takeFile().join(), rtf::write(document));
    // Shows that the work was really split: a writer that did it all in the first call would give
    // the right bytes but block the caller.
    QVERIFY(calls > 2);
}

// Makes the application object that fonts and text documents need, then runs the slots. The moc
// file is included below because the class with Q_OBJECT is in this source and not in a header.
QTEST_MAIN(TestRtfWriter)
#include "tst_writer.moc"
