// What the editor does not show is kept: headers, footers, the document
// information, page settings, footnotes and annotations come through a
// reading, a writing and a second reading as they were, in their place.
#include "DocumentDescription.h"

#include "platform/documentfile/DocumentFile.h"
#include "platform/rtf/RtfKept.h"
#include "platform/rtf/RtfPageMargins.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace {

// The kept objects of a document: where each is, its kind and its RTF.
struct Object {
    // Position in the whole document of the object's single character, U+FFFC, not an offset
    // within its block.
    int position;
    rtf::KeptObjectKind kind;
    rtf::KeptRtf kept;
};

// Walks the blocks from the start of the document, those in table cells included, so the objects
// come out in ascending position. Callers rely on that order when they compare descriptions.
std::vector<Object> objects(const QTextDocument &document)
{
    std::vector<Object> found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!rtf::isKeptObject(format))
                continue;
            // Neighbouring characters with equal formats share one fragment, so two identical
            // objects side by side form a fragment of length 2. Each character counts as an object
            // of its own: a fragment at 5 gives positions 5 and 6.
            for (int i = 0; i < fragment.length(); ++i)
                found.push_back({fragment.position() + i, rtf::keptObjectKind(format),
                                 rtf::keptObjectRtf(format)});
        }
    }
    return found;
}

// Everything kept, for messages and comparisons.
QString keptDescription(const QTextDocument &document)
{
    // Each part becomes one line with a fixed prefix, so a fixture can ask for a single whole line
    // while the round trip compares the complete string.
    const rtf::KeptDocument parts = description::keptBeyondDefaultPage(document);
    const auto describe = description::kept;
    QStringList lines;
    lines << u"info: "_qs + describe(parts.info);
    lines << u"headers: "_qs + describe(parts.headers);
    lines << u"settings: "_qs + QString::fromLatin1(parts.settings);
    lines << u"section: "_qs + QString::fromLatin1(parts.sectionWords);
    // The kind is printed as its number. In the expected lines below 1 stands for a footnote, 2
    // for an annotation, 3 for the start of a later section and 4 for either end of an annotated
    // range.
    for (const Object &object : objects(document))
        lines << u"object at %1 kind %2: "_qs.arg(object.position).arg(int(object.kind)) +
                     describe(object.kept);
    return lines.join(u'\n');
}

// The raw text keeps U+FDD0 and U+FDD1, Qt's marks for the start of a cell and the end of a table,
// which toPlainText() would turn into line breaks. Every character stays in place, so indexes into
// this string are document positions.
QString bodyText(const QTextDocument &document)
{
    return document.toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

// Holds one of each: information, page settings, header, footer and a footnote. The body reads
// "Texte", the footnote's character at position 5, then " suite."; the editing test counts its
// positions from that.
const QByteArray smallDocument =
    "{\\rtf1\\ansi{\\info{\\title Mon titre}{\\author Moi}}\\paperw11906\\paperh16838\\margl1134"
    "{\\header En-tete\\par}{\\footer Pied\\par}Texte{\\footnote\\chftn Note.} suite.\\par}";

} // namespace

// Has no members to share, so each test loads its own document and the order of the slots does not
// matter.
class TestRtfKept : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fixtures_data();
    void fixtures();
    void smallDocumentKeepsEverything();
    void fontsAndColoursFollowTheWrittenTables();
    void editsAroundAFootnoteKeepIt();
    void plainTextLeavesThemOut();
    void headersAndFootersArePrinted();
    void plainTextKeepsHiddenText();
};

// Each row gives a source, the body text with U+FFFC where an object stands, and the description
// lines the row is about. Lines left out of a row are not checked after the first reading, but
// they still have to survive the round trip.
void TestRtfKept::fixtures_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("text");     // the body text, U+FFFC for each object
    QTest::addColumn<QStringList>("kept"); // lines of keptDescription that must be there

    // Font 1 is Arial and colour 2 is blue. The rows use these numbers in their sources, while
    // kept groups are expected with numbers of their own.
    const QByteArray head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}"
                            "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
    // A kept group carries its own lists of the fonts and colours it uses and refers to those.
    // \f1\cf2 in the source becomes \f0\cf1 here, with Arial as the first font, counted from 0,
    // and blue as the first colour, counted from 1.
    QTest::newRow("header") << head + "{\\header\\pard\\f1\\cf2 En-t\\'eate\\par}Texte\\par}"
                            << u"Texte"_qs
                            << QStringList{u"headers: {\\header\\pard\\f0\\cf1 En-t\\'eate\\par} "
                                           u"fonts[Arial] colors[#0000ff]"_qs};
    // The group names no font or colour, so both lists stay empty although the document defines
    // two of each.
    QTest::newRow("footer") << head + "Texte{\\footer\\pard\\qc\\b Pied de page\\par}\\par}"
                            << u"Texte"_qs
                            << QStringList{u"headers: {\\footer\\pard\\qc\\b Pied de page\\par} "
                                           u"fonts[] colors[]"_qs};
    // Both header groups go into one string in source order, while \titlepg, which makes the first
    // of them apply, is kept among the section words.
    QTest::newRow("first-page header")
        << head + "\\sectd\\titlepg{\\headerf Premi\\'e8re\\par}{\\header Suite\\par}Texte\\par}"
        << u"Texte"_qs
        << QStringList{u"headers: {\\headerf Premi\\'e8re\\par}{\\header Suite\\par} fonts[] "
                       u"colors[]"_qs,
                       u"section: \\titlepg"_qs};
    // "Avant" fills positions 0 to 4, so the object stands at 5. The superscript \chftn before the
    // group is the mark in the body: it shows up neither in the body text nor in the kept RTF,
    // whereas the one inside the footnote is kept.
    QTest::newRow("footnote in a paragraph")
        << head + "Avant{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} Note \\'e0 "
                  "lire.} apr\\'e8s.\\par}"
        << u"Avant\uFFFC après."_qs
        << QStringList{u"object at 5 kind 1: {\\footnote\\pard\\plain{\\super\\chftn} Note "
                       u"\\'e0 lire.} fonts[] colors[]"_qs};
    // The cell mark U+FDD0 takes position 0 and "Un" takes 1 and 2, so the object is at 3, inside
    // the first cell.
    QTest::newRow("footnote in a table cell")
        << head + "\\trowd\\cellx2000\\cellx4000\\pard\\intbl Un{\\footnote\\f1 Dans la "
                  "cellule.}\\cell Deux\\cell\\row\\pard Fin\\par}"
        << u"\uFDD0Un\uFFFC\uFDD0Deux\uFDD1Fin"_qs
        << QStringList{u"object at 3 kind 1: {\\footnote\\f0 Dans la cellule.} fonts[Arial] "
                       u"colors[]"_qs};
    // The initials, the author, \chatn and the annotation group follow each other in the source
    // and must be kept together as one object, not as four.
    QTest::newRow("annotation")
        << head + "Mot{\\*\\atnid MM}{\\*\\atnauthor Moi}\\chatn{\\*\\annotation{\\*\\atndate "
                  "12}\\pard Un avis.} fin\\par}"
        << u"Mot\uFFFC fin"_qs
        << QStringList{u"object at 3 kind 2: {\\*\\atnid MM}{\\*\\atnauthor Moi}\\chatn"
                       u"{\\*\\annotation{\\*\\atndate 12}\\pard Un avis.} fonts[] colors[]"_qs};
    // The text an annotation is about is marked where it starts and ends.
    QTest::newRow("annotation on a range")
        << head + "Un {\\*\\atrfstart 7}mot comment\\'e9{\\*\\atrfend 7}{\\*\\atnid MM}\\chatn"
                  "{\\*\\annotation{\\*\\atnref 7}\\pard Avis.} fin\\par}"
        << u"Un \uFFFCmot commenté\uFFFC\uFFFC fin"_qs
        << QStringList{u"object at 3 kind 4: {\\*\\atrfstart 7} fonts[] colors[]"_qs,
                       u"object at 16 kind 4: {\\*\\atrfend 7} fonts[] colors[]"_qs,
                       u"object at 17 kind 2: {\\*\\atnid MM}\\chatn{\\*\\annotation"
                       u"{\\*\\atnref 7}\\pard Avis.} fonts[] colors[]"_qs};
    QTest::newRow("info with accents")
        << head + "{\\info{\\title Caf\\'e9 cr\\'e8me}{\\author Fran\\u231?ois}}Texte\\par}"
        << u"Texte"_qs
        << QStringList{u"info: {\\info{\\title Caf\\'e9 cr\\'e8me}{\\author Fran\\'e7ois}} "
                       u"fonts[] colors[]"_qs};
    // Text of another code page is written as the writer writes text.
    QTest::newRow("info in Windows-1251")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1251{\\info{\\title \\'cf\\'f0\\'e8}}Texte\\par}")
        << u"Texte"_qs
        << QStringList{u"info: {\\info{\\title\\u1055?\\u1088?\\u1080?}} fonts[] colors[]"_qs};
    QTest::newRow("header in a double-byte code page")
        << QByteArray("{\\rtf1\\ansi\\ansicpg932{\\header \\'8b\\'4c\\'98\\'5e}Texte\\par}")
        << u"Texte"_qs
        << QStringList{u"headers: {\\header\\u-30184?\\u-27854?} fonts[] colors[]"_qs};
    // Document-wide words and those of the first section are kept apart, the latter without their
    // \sectd. The second section is an object that starts with its own \sectd, at 6 after the five
    // letters of "Texte" and the paragraph break.
    QTest::newRow("page size and margins")
        << head + "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1417\\margb1417"
                  "\\landscape\\deftab709\\deflang1031\\sectd\\pgwsxn16838\\pghsxn11906"
                  "\\lndscpsxn\\pard Texte\\sect\\sectd\\pgwsxn11906 Suite\\par}"
        << u"Texte\n\uFFFCSuite"_qs
        << QStringList{u"settings: \\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1417"
                       u"\\margb1417\\landscape\\deftab709\\deflang1031"_qs,
                       u"section: \\pgwsxn16838\\pghsxn11906\\lndscpsxn"_qs,
                       u"object at 6 kind 3: \\sectd\\pgwsxn11906 fonts[] colors[]"_qs};
    // Each section keeps its own settings, headers and footers, at its start.
    QTest::newRow("sections with their own headers")
        << head + "\\sectd{\\header Un\\par}{Premi\\'e8re\\par \\sect }\\sectd\\titlepg"
                  "{\\headerf\\f1 Deux\\par}{\\footer Pied\\par}\\pard Seconde\\par\\sect"
                  "\\sectd\\sbknone Troisi\\'e8me\\par}"
        << u"Première\n\uFFFCSeconde\n\uFFFCTroisième"_qs
        << QStringList{u"headers: {\\header Un\\par} fonts[] colors[]"_qs,
                       u"object at 9 kind 3: \\sectd\\titlepg{\\headerf\\f0 Deux\\par}"
                       u"{\\footer Pied\\par} fonts[Arial] colors[]"_qs,
                       u"object at 18 kind 3: \\sectd\\sbknone fonts[] colors[]"_qs};
    // The section begins straight after a table: U+FDD0 at 0, "Case" at 1 to 4, U+FDD1 at 5, and
    // the object at 6, in the paragraph that follows.
    QTest::newRow("section after a table")
        << head + "\\trowd\\cellx2000\\pard\\intbl Case\\cell\\row\\pard\\sect\\sectd"
                  "\\lndscpsxn{\\footer Pied\\par}Fin\\par}"
        << u"\uFDD0Case\uFDD1\uFFFCFin"_qs
        << QStringList{u"object at 6 kind 3: \\sectd\\lndscpsxn{\\footer Pied\\par} fonts[] "
                       u"colors[]"_qs};
}

// Compares the first reading with the values of the row, then writes the document, reads it again
// and compares the second reading with the first. A loss in reading fails the first half, a loss
// in writing the second.
void TestRtfKept::fixtures()
{
    QFETCH(QByteArray, source);
    QFETCH(QString, text);
    QFETCH(QStringList, kept);

    QTextDocument first;
    QCOMPARE(rtf::read(source, first).error, rtf::ReadError::None);
    QCOMPARE(bodyText(first), text);
    const QString firstKept = keptDescription(first);
    const QStringList lines = firstKept.split(u'\n');
    // A line has to match as a whole, so an additional font, colour or word within it fails as
    // well. The message prints everything kept, to show what came instead.
    for (const QString &line : kept)
        QVERIFY2(lines.contains(line),
                 qPrintable(u"missing: "_qs + line + u"\nkept:\n"_qs + firstKept));

    const QByteArray written = rtf::write(first);
    QTextDocument second;
    QCOMPARE(rtf::read(written, second).error, rtf::ReadError::None);
    QCOMPARE(bodyText(second), text);
    // Compares the complete description, so lines the row did not name, positions and the order of
    // objects must come through as well.
    QCOMPARE(keptDescription(second), firstKept);
    QCOMPARE(description::describe(second), description::describe(first));
}

// Checks the written bytes themselves, not a second reading. The source has no mark in front of
// its footnote, but the output is expected to have {\super\chftn} there.
void TestRtfKept::smallDocumentKeepsEverything()
{
    QTextDocument document;
    QCOMPARE(rtf::read(smallDocument, document).error, rtf::ReadError::None);
    const QByteArray written = rtf::write(document);
    for (const char *part :
         {"{\\info{\\title Mon titre}{\\author Moi}}", "\\paperw11906\\paperh16838\\margl1134",
          "{\\header En-tete\\par}{\\footer Pied\\par}",
          "Texte{\\super\\chftn}{\\footnote\\chftn Note.} suite.\\par"})
        QVERIFY2(written.contains(part), qPrintable(QString::fromLatin1(written)));
    // The information follows the tables, the settings come before the body
    // and the headers before its first paragraph.
    QVERIFY(written.indexOf("\\colortbl") < written.indexOf("{\\info"));
    // indexOf() gives -1 for a missing string, which would pass as the smaller side. The loop
    // above has already shown that the information, the settings, the header and the footer are
    // present.
    QVERIFY(written.indexOf("{\\info") < written.indexOf("\\paperw"));
    QVERIFY(written.indexOf("\\paperw") < written.indexOf("{\\header"));
    // "Texte" occurs in the body only, so its first occurrence marks where the body starts.
    QVERIFY(written.indexOf("{\\footer") < written.indexOf("Texte"));
}

// The kept groups refer to the written document's tables, whatever numbers
// the source gave its fonts and colours.
void TestRtfKept::fontsAndColoursFollowTheWrittenTables()
{
    // The source numbers its fonts 5 and 9, with a gap, so numbers copied over unchanged could not
    // match the written table. The header uses Arial, the body Courier New.
    QTextDocument document;
    QCOMPARE(rtf::read("{\\rtf1\\ansi{\\fonttbl{\\f5 Arial;}{\\f9 Courier New;}}"
                       "{\\colortbl;\\red0\\green128\\blue0;}"
                       "{\\f9\\cf1 Corps}{\\header\\f5\\cf1 Haut\\par}\\par}",
                       document)
                 .error,
             rtf::ReadError::None);
    const QByteArray written = rtf::write(document);
    // The headers come first: Arial, then the body's Courier New.
    QVERIFY2(written.contains("{\\f1\\fnil\\fcharset0 Arial;}{\\f2\\fnil\\fcharset0 Courier New;}"),
             written.constData());
    QVERIFY2(written.contains("\\red0\\green128\\blue0;"), written.constData());
    // The header's \f5 has to become \f1, the number Arial has in the written font table; \cf1
    // stays, as green is the first colour in both.
    QVERIFY2(written.contains("{\\header\\f1\\cf1 Haut\\par}"), written.constData());
}

// Text typed before and after a footnote's place leaves the footnote where
// it was in the text; deleting its place deletes it.
void TestRtfKept::editsAroundAFootnoteKeepIt()
{
    QTextDocument document;
    QCOMPARE(rtf::read(smallDocument, document).error, rtf::ReadError::None);
    QCOMPARE(bodyText(document), u"Texte\uFFFC suite."_qs);
    QTextCursor cursor(&document);
    // Three characters go in at the front, which moves the footnote from position 5 to 8 and makes
    // 9 the place right behind it.
    cursor.setPosition(0);
    cursor.insertText(u"Un "_qs);
    cursor.setPosition(9); // just after the footnote
    // Inserted text takes the format of the character before the cursor, here the footnote's own.
    // The count of one object further down shows that the comma is not taken for a second
    // footnote.
    cursor.insertText(u","_qs);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(u" Fin."_qs);
    QCOMPARE(bodyText(document), u"Un Texte\uFFFC, suite. Fin."_qs);

    QTextDocument second;
    QCOMPARE(rtf::read(rtf::write(document), second).error, rtf::ReadError::None);
    QCOMPARE(bodyText(second), u"Un Texte\uFFFC, suite. Fin."_qs);
    const std::vector<Object> kept = objects(second);
    QCOMPARE(kept.size(), size_t(1));
    // "Un Texte" has eight characters, at 0 to 7, so the footnote follows at 8 after the second
    // reading as well.
    QCOMPARE(kept.front().position, 8);
    QCOMPARE(kept.front().kept.rtf, QByteArray("{\\footnote\\chftn Note.}"));

    // Selects exactly the footnote's one character, in the edited document and not in the copy
    // read back. Its neighbours, the last letter and the comma, stay.
    cursor.setPosition(8);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    QTextDocument third;
    QCOMPARE(rtf::read(rtf::write(document), third).error, rtf::ReadError::None);
    QVERIFY(objects(third).empty());
    // The object is gone after a reading, and the written bytes must not mention a footnote
    // either, so no orphaned group remains in the file.
    QVERIFY(!rtf::write(document).contains("footnote"));
}

// The text of a plain-text file, or of the converter's text output, is the
// body's only.
void TestRtfKept::plainTextLeavesThemOut()
{
    QTextDocument document;
    QCOMPARE(rtf::read(smallDocument, document).error, rtf::ReadError::None);
    // The footnote's U+FFFC is dropped with nothing put in its place; the single space is the one
    // that follows the footnote in the source.
    QCOMPARE(documentPlainText(document), u"Texte suite."_qs);
}

// Printed, each page shows the header and footer of its section: the first
// page's own, left ones on even pages, page numbers counted.
void TestRtfKept::headersAndFootersArePrinted()
{
    // The printed pages are read back with an external program, so the test is skipped, not
    // failed, where it is not installed.
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_qs);
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is missing");
    // Three \page breaks make four pages of the first section, and \sect starts the fifth. The
    // stored field results all say 1, so a footer such as "Page 2 sur 5" can only come from
    // counting while printing.
    const QByteArray source =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}\\facingp\\sectd\\titlepg"
        "{\\headerf\\pard\\qc Premi\\'e8re page\\par}{\\header\\pard\\qr Courant\\par}"
        "{\\headerl\\pard Gauche\\par}{\\footer\\pard\\qc Page {\\field{\\*\\fldinst PAGE}"
        "{\\fldrslt 1}} sur {\\field{\\*\\fldinst{ NUMPAGES }}{\\fldrslt 1}}\\par}"
        "\\pard Un\\par\\page Deux\\par\\page Trois\\par\\page Quatre\\par\\sect\\sectd"
        "{\\header\\pard Section p. \\chpgn\\par}Cinq\\par}";
    QTextDocument document;
    QCOMPARE(rtf::read(source, document).error, rtf::ReadError::None);
    const rtf::KeptPageMargins margins(document);
    QVERIFY(!margins.empty());

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"pages.pdf"_qs);
    {
        // The inner scope destroys the writer before pdftotext starts, which ends the PDF and
        // closes its file; until then the file may be incomplete.
        QPdfWriter writer(path);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
        QVERIFY(printDocument(document, writer, 0, 0, &margins));
    }
    QProcess process;
    // The "-" sends the text to standard output, and -layout keeps lines as they lie on the page:
    // header first, then the body, then the footer.
    process.start(pdftotext, {u"-layout"_qs, path, u"-"_qs});
    QVERIFY(process.waitForFinished(30000));
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    // pdftotext ends each page with a form feed, so splitting leaves an empty string after the
    // last page, which would count as a sixth.
    pages.removeAll(QString());
    // Page 1 has its own header and, as no \footerf is given, no footer. Even pages take \headerl
    // because of \facingp, and page 3 takes \header. The second section brings its own header but
    // no footer, so it goes on with the earlier one, and its page number continues at 5.
    const QList<QStringList> expected = {
        {u"Première page"_qs, u"Un"_qs},
        {u"Gauche"_qs, u"Deux"_qs, u"Page 2 sur 5"_qs},
        {u"Courant"_qs, u"Trois"_qs, u"Page 3 sur 5"_qs},
        {u"Gauche"_qs, u"Quatre"_qs, u"Page 4 sur 5"_qs},
        {u"Section p. 5"_qs, u"Cinq"_qs, u"Page 5 sur 5"_qs},
    };
    // Has to come before the loop: it leaves the test when the counts differ, so expected[page]
    // stays in range.
    QCOMPARE(pages.size(), expected.size());
    for (qsizetype page = 0; page < pages.size(); ++page) {
        QStringList lines;
        // Blank lines and runs of spaces come from the layout of the page, such as centred or
        // right-aligned text, and are removed before the comparison.
        for (const QString &line : pages[page].split(u'\n'))
            if (!line.trimmed().isEmpty())
                lines << line.simplified();
        QCOMPARE(lines, expected[page]);
    }
}

// Hidden text is body text: the plain text keeps it, as other word
// processors' text exports do.
void TestRtfKept::plainTextKeepsHiddenText()
{
    // Two kinds of text meet here: the hidden word belongs to the body and stays, while the
    // footnote, hidden inside too, is left out along with its place. The full stop therefore
    // follows "ici" directly.
    QTextDocument document;
    QCOMPARE(rtf::read("{\\rtf1 Voir {\\v secret} ici{\\footnote\\v Note.}.\\par}", document).error,
             rtf::ReadError::None);
    QCOMPARE(documentPlainText(document), u"Voir secret ici."_qs);
}

QTEST_MAIN(TestRtfKept)
#include "tst_kept.moc"
