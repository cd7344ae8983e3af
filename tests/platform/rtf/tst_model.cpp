// What the editor does not show is the document model's: headers, footers,
// the document's properties, its pages and sections, footnotes and
// annotations are read into it, and come through a writing and a second
// reading as they were, in their place.
#include "DocumentDescription.h"

#include "platform/documentfile/DocumentFile.h"
#include "platform/model/DocumentModel.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/text/HeadersAndFooters.h"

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

// The model of a document, for messages and comparisons: its parts, then
// each object in the text with its place.
QString modelDescription(const QTextDocument &document)
{
    // The document's parts come first and each object then adds a line of its own, so a test can
    // split the result at line ends and look for one line.
    QStringList lines = description::parts(document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            // The position counts from the start of the document: after "Avant", which takes 0 to
            // 4, a note is described as "at 5".
            const QTextFragment fragment = it.fragment();
            if (model::isObject(fragment.charFormat()))
                lines << QStringLiteral("at %1: ").arg(fragment.position()) +
                             description::object(fragment.charFormat());
        }
    }
    return lines.join(u'\n');
}

QString bodyText(const QTextDocument &document)
{
    // toRawText() leaves U+FFFC and the table marks U+FDD0 and U+FDD1 in the text, so the expected
    // strings can show where objects and cells stand; only the paragraph ends are made readable.
    return document.toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

// Three tests share this source and rely on its exact text: "Texte" puts the note at position 5,
// and the written bytes are compared with the groups as they stand here. It has no font table, so
// its headers and note name no font.
const QByteArray smallDocument =
    "{\\rtf1\\ansi{\\info{\\title Mon titre}{\\author Moi}}\\paperw11906\\paperh16838\\margl1134"
    "{\\header En-tete\\par}{\\footer Pied\\par}Texte{\\footnote\\chftn Note.} suite.\\par}";

} // namespace

// QtTest runs each private slot as a test and first calls the slot of the same name ending in
// _data to fill its rows, so both names of a pair must change together. Each test reads or builds
// its own documents, and they share only constants and helpers.
class TestRtfModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fixtures_data();
    void fixtures();
    void madeDocumentsRoundTrip_data();
    void madeDocumentsRoundTrip();
    void smallDocumentKeepsEverything();
    void fontsAndColoursFollowTheWrittenTables();
    void editsAroundAFootnoteKeepIt();
    void plainTextLeavesThemOut();
    void headersAndFootersArePrinted();
    void plainTextKeepsHiddenText();
};

// The model column holds only the lines a row is about. fixtures() looks for them in the first
// reading, then compares the whole description after the second one, so a row need not list
// everything.
void TestRtfModel::fixtures_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("text");      // the body text, U+FFFC for each object
    QTest::addColumn<QStringList>("model"); // lines of modelDescription that must be there

    // The outer group stays open, and each row that uses it adds the text and the closing brace.
    // Colour 0 is the empty entry before the first semicolon, so \cf1 is red and \cf2 is blue.
    const QByteArray head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}"
                            "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
    // What a section's line says of columns and distances when the source sets none. The values
    // are in points: 36 is 720 twips, at 20 twips to the point.
    const QString section = u"columns=1/36 header=36 footer=36"_qs;
    QTest::newRow("header") << head + "{\\header\\pard\\f1\\cf2 En-t\\'eate\\par}Texte\\par}"
                            << u"Texte"_qs
                            << QStringList{u"first section "_qs + section +
                                           u" header<[] {Arial 12pt fg#0000ff}En-tête>"_qs};
    // The footer stands in the middle of the paragraph, yet the body must stay the one paragraph
    // "Texte", with nothing of the footer's text in it.
    QTest::newRow("footer") << head + "Texte{\\footer\\pard\\qc\\b Pied de page\\par}\\par}"
                            << u"Texte"_qs
                            << QStringList{u"first section "_qs + section +
                                           u" footer<[center] {Times New Roman 12pt b}Pied de "
                                           u"page>"_qs};
    // The source gives the first page's header before the default one, but the description has a
    // fixed order, with the default one first.
    QTest::newRow("first-page header")
        << head + "\\sectd\\titlepg{\\headerf Premi\\'e8re\\par}{\\header Suite\\par}Texte\\par}"
        << u"Texte"_qs
        << QStringList{u"first section "_qs + section +
                       u" title-page header<[] {Times New Roman 12pt}Suite> headerfirst<[] {Times "
                       u"New Roman 12pt}Première>"_qs};
    // The results stored in the source, 3 and 9, are not kept: each field is described with the
    // placeholder "1", as field1 for PAGE and \chpgn and as field2 for NUMPAGES.
    QTest::newRow("page numbers in a footer")
        << head + "{\\footer\\pard\\qc Page {\\field{\\*\\fldinst PAGE}{\\fldrslt 3}} sur "
                  "{\\field{\\*\\fldinst{ NUMPAGES }}{\\fldrslt 9}} \\chpgn\\par}Texte\\par}"
        << u"Texte"_qs
        << QStringList{u"first section "_qs + section +
                       u" footer<[center] {Times New Roman 12pt}Page  {Times New Roman 12pt "
                       u"field1}1 {Times New Roman 12pt} sur  {Times New Roman 12pt field2}1 "
                       u"{Times New Roman 12pt}  {Times New Roman 12pt field1}1>"_qs};
    // The superscript mark before the group and the one inside it both belong to the note, so
    // neither leaves a character of its own: the body has one U+FFFC at 5.
    QTest::newRow("footnote in a paragraph")
        << head + "Avant{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} Note \\'e0 "
                  "lire.} apr\\'e8s.\\par}"
        << u"Avant\uFFFC après."_qs
        << QStringList{u"at 5: note <[] {Times New Roman 12pt} Note à lire.>"_qs};
    // Paragraphs of a note are parted by " / " in the description. The \par that ends the note
    // adds no empty third paragraph.
    QTest::newRow("footnote with formatting inside")
        << head + "Mot{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} Une {\\b note} "
                  "{\\i\\cf1 en couleur}\\par\\pard\\qc{\\f1 Suite}.\\par} fin.\\par}"
        << u"Mot\uFFFC fin."_qs
        << QStringList{u"at 3: note <[] {Times New Roman 12pt} Une  {Times New Roman 12pt b}note "
                       u"{Times New Roman 12pt}  {Times New Roman 12pt i fg#ff0000}en couleur / "
                       u"[center] {Arial 12pt}Suite {Times New Roman 12pt}.>"_qs};
    // \ftnalt inside the group is all that makes the note an endnote, which the description shows
    // as "note end".
    QTest::newRow("endnote")
        << head + "Mot{\\super\\chftn}{\\footnote\\ftnalt\\pard\\plain{\\super\\chftn} Fin.}\\par}"
        << u"Mot\uFFFC"_qs << QStringList{u"at 3: note end <[] {Times New Roman 12pt} Fin.>"_qs};
    // A note marked by the text before it has no number of its own.
    QTest::newRow("footnote in a table cell")
        << head + "\\trowd\\cellx2000\\cellx4000\\pard\\intbl Un{\\footnote\\f1 Dans la "
                  "cellule.}\\cell Deux\\cell\\row\\pard Fin\\par}"
        << u"\uFDD0Un\uFFFC\uFDD0Deux\uFDD1Fin"_qs
        << QStringList{u"at 3: note unnumbered <[] {Arial 12pt}Dans la cellule.>"_qs};
    // The date packs its parts in bits: 126312971 leaves 11 minutes in the lowest 6 bits, then 8
    // hours in 5, day 12 in 5, month 7 in 4 and 120 years after 1900. Without a marked range the
    // comment's number is -1.
    QTest::newRow("annotation")
        << head +
               "Mot{\\*\\atnid MM}{\\*\\atnauthor Mo\\'efse}\\chatn{\\*\\annotation{\\*\\atndate "
               "126312971}\\pard Un avis.} fin\\par}"
        << u"Mot\uFFFC fin"_qs
        << QStringList{u"at 3: comment -1 by Moïse (MM) on 2020-07-12T08:11:00 <[] {Times New "
                       u"Roman 12pt}Un avis.>"_qs};
    // The text an annotation is about is marked where it starts and ends.
    QTest::newRow("annotation on a range")
        << head + "Un {\\*\\atrfstart 7}mot comment\\'e9{\\*\\atrfend 7}{\\*\\atnid MM}\\chatn"
                  "{\\*\\annotation{\\*\\atnref 7}\\pard Avis.} fin\\par}"
        << u"Un \uFFFCmot commenté\uFFFC\uFFFC fin"_qs
        << QStringList{u"at 3: comment start 7"_qs, u"at 16: comment end 7"_qs,
                       u"at 17: comment 7 by  (MM) on  <[] {Times New Roman 12pt}Avis.>"_qs};
    QTest::newRow("properties with accents")
        << head + "{\\info{\\title Caf\\'e9 cr\\'e8me}{\\subject R\\'e9sum\\'e9}{\\author "
                  "Fran\\u231?ois}{\\keywords \\'e9t\\'e9, for\\'eat}{\\doccomm \\'c0 relire}"
                  "{\\company Soci\\'e9t\\'e9}{\\creatim\\yr2024\\mo3\\dy4\\hr5\\min6}"
                  "{\\revtim\\yr2025\\mo12\\dy31\\hr23\\min59}{\\operator Ren\\'e9e}}Texte\\par}"
        << u"Texte"_qs
        << QStringList{u"properties: title=Café crème subject=Résumé author=François "
                       u"keywords=été, forêt comments=À relire company=Société "
                       u"created=2024-03-04T05:06:00 modified=2025-12-31T23:59:00"_qs,
                       u"kept: info {\\operator Ren\\'e9e} fonts[] colors[] settings "_qs};
    // Text of another code page is read as its code page says.
    QTest::newRow("properties in Windows-1251")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1251{\\info{\\title \\'cf\\'f0\\'e8}}Texte\\par}")
        << u"Texte"_qs
        << QStringList{u"properties: title=При subject= author= keywords= comments= company= "
                       u"created= modified="_qs};
    // The second bytes, 4c and 5e, would be "L" and "^" alone; they give the expected characters
    // only when each is joined to the byte before it.
    QTest::newRow("header in a double-byte code page")
        << QByteArray("{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0 MS Mincho;}}{\\header "
                      "\\'8b\\'4c\\'98\\'5e}Texte\\par}")
        << u"Texte"_qs
        << QStringList{u"first section "_qs + section + u" header<[] {MS Mincho 12pt}記録>"_qs};
    // Twips become points by dividing by 20: 16838 gives 841.9 and 1134 gives 56.7. The second
    // section sets only its width, 11000 or 550 points, and takes its height, margins and
    // landscape from the document's settings, not from the section before it.
    QTest::newRow("page size and margins")
        << head + "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1417\\margb1417"
                  "\\landscape\\facingp\\deftab709\\deflang1031\\sectd\\pgwsxn16838\\pghsxn11906"
                  "\\lndscpsxn\\pard Texte\\sect\\sectd\\pgwsxn11000 Suite\\par}"
        << u"Texte\n\uFFFCSuite"_qs
        << QStringList{u"document: facing=1 language=de"_qs,
                       u"first section paper=841.9x595.3 margins=56.7,70.85,56.7,70.85 "
                       u"landscape "_qs +
                           section,
                       u"kept: info  fonts[] colors[] settings \\deftab709\\deflang1031"_qs,
                       u"at 6: section paper=550x841.9 margins=56.7,70.85,56.7,70.85 "
                       u"landscape "_qs +
                           section};
    // The second section's side margins are 851 / 20 = 42.55, while the top and bottom ones, set
    // nowhere, show as 72. Its \headery567 gives 28.35 and leaves the footer's distance at 36.
    QTest::newRow("two sections on different paper")
        << head + "\\paperw16838\\paperh23811\\sectd\\pard A3\\par\\sect\\sectd\\pgwsxn8391"
                  "\\pghsxn11906\\marglsxn851\\margrsxn851\\cols2\\colsx567\\headery567 A5\\par}"
        << u"A3\n\uFFFCA5"_qs
        << QStringList{u"first section paper=841.9x1190.55 "_qs + section,
                       u"at 3: section paper=419.55x595.3 margins=42.55,72,42.55,72 "
                       u"columns=2/28.35 header=28.35 footer=36"_qs};
    // Each section keeps its own settings, headers and footers, at its start.
    QTest::newRow("sections with their own headers")
        << head + "\\sectd{\\header Un\\par}{Premi\\'e8re\\par \\sect }\\sectd\\titlepg"
                  "{\\headerf\\f1 Deux\\par}{\\footer Pied\\par}\\pard Seconde\\par\\sect"
                  "\\sectd\\sbknone Troisi\\'e8me\\par}"
        << u"Première\n\uFFFCSeconde\n\uFFFCTroisième"_qs
        << QStringList{u"first section "_qs + section + u" header<[] {Times New Roman 12pt}Un>"_qs,
                       u"at 9: section "_qs + section +
                           u" title-page footer<[] {Times New Roman 12pt}Pied> headerfirst<[] "
                           u"{Arial 12pt}Deux>"_qs,
                       u"at 18: section "_qs + section + u" kept \\sbknone fonts[] colors[]"_qs};
    // The table takes positions 0 to 5, with its opening mark, four letters and its closing mark,
    // so the section stands at 6. No empty paragraph may come between the table and the section.
    QTest::newRow("section after a table")
        << head + "\\trowd\\cellx2000\\pard\\intbl Case\\cell\\row\\pard\\sect\\sectd"
                  "\\lndscpsxn{\\footer Pied\\par}Fin\\par}"
        << u"\uFDD0Case\uFDD1\uFFFCFin"_qs
        << QStringList{u"at 6: section landscape "_qs + section +
                       u" footer<[] {Times New Roman 12pt}Pied>"_qs};
}

// Reads the source, checks the lines the row names, then writes the document and reads that again.
// The second reading must match the first as a whole, so a loss in a line the row does not name is
// found too.
void TestRtfModel::fixtures()
{
    QFETCH(QByteArray, source);
    QFETCH(QString, text);
    QFETCH(QStringList, model);

    QTextDocument first;
    QCOMPARE(rtf::read(source, first).error, rtf::ReadError::None);
    QCOMPARE(bodyText(first), text);
    const QString firstKept = modelDescription(first);
    const QStringList lines = firstKept.split(u'\n');
    // Each line must match as a whole, not as part of another. When one is missing the message
    // shows the full model, since the difference is often a single number.
    for (const QString &line : model)
        QVERIFY2(lines.contains(line),
                 qPrintable(u"missing: "_qs + line + u"\nmodel:\n"_qs + firstKept));

    // The second reading goes into a new document, so nothing can come through except by way of
    // the written bytes.
    const QByteArray written = rtf::write(first);
    QTextDocument second;
    QCOMPARE(rtf::read(written, second).error, rtf::ReadError::None);
    QCOMPARE(bodyText(second), text);
    QCOMPARE(modelDescription(second), firstKept);
    // modelDescription() covers only the parts and the objects, so the general description of the
    // two documents is compared as well.
    QCOMPARE(description::describe(second), description::describe(first));
}

namespace {

// A rich text made as a reader of another format or an edit makes it, with
// no RTF of its own: the writer writes it from the model.
model::SubDocument madeText(const QString &text, bool bold = false, bool pageField = false)
{
    // The text is owned through a shared pointer because the note, comment or section that takes
    // it goes on using it after this function returns.
    auto document = std::make_shared<QTextDocument>();
    QTextCursor cursor(document.get());
    QTextCharFormat format;
    format.setFontFamilies({u"Arial"_qs});
    format.setFontPointSize(10);
    cursor.insertText(text, format);
    // This changes the format itself, so a page field added after it would be bold and coloured
    // too. No caller asks for both.
    if (bold) {
        format.setFontWeight(QFont::Bold);
        format.setForeground(QColor(0x80, 0, 0));
        cursor.insertText(u" gras"_qs, format);
    }
    // A page number is an ordinary character whose format carries the field's kind. The "1" is the
    // same placeholder the reader puts in, so the descriptions before and after can be equal.
    if (pageField) {
        QTextCharFormat field = format;
        field.setProperty(model::FieldProperty, int(model::Field::PageNumber));
        cursor.insertText(u"1"_qs, field);
    }
    return document;
}

} // namespace

// Each value names a branch of madeDocumentsRoundTrip(). A new row needs a branch with the same
// name, or it would test no more than the plain text around the object.
void TestRtfModel::madeDocumentsRoundTrip_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("footnote with formatting inside") << u"note"_qs;
    QTest::newRow("endnote") << u"endnote"_qs;
    QTest::newRow("first-page header and a footer with the page") << u"headers"_qs;
    QTest::newRow("two sections on different paper") << u"sections"_qs;
    QTest::newRow("properties with accents") << u"properties"_qs;
    QTest::newRow("comment on a range") << u"comment"_qs;
}

// Documents whose model was made, not read from RTF, are written from the
// model and read back the same.
void TestRtfModel::madeDocumentsRoundTrip()
{
    QFETCH(QString, what);
    QTextDocument document;
    // One cursor builds the whole body: it moves on with each insertion, so the calls below stand
    // in the order of the text.
    QTextCursor cursor(&document);
    QTextCharFormat text;
    text.setFontFamilies({u"Times New Roman"_qs});
    text.setFontPointSize(12);
    cursor.insertText(u"Début"_qs, text);
    // Only the branches for headers, sections and properties fill this in; for notes and comments
    // it stays at its defaults and is set all the same.
    model::Parts parts;
    if (what == u"note"_qs || what == u"endnote"_qs) {
        model::Note note;
        note.kind = what == u"note"_qs ? model::NoteKind::Footnote : model::NoteKind::Endnote;
        note.text = madeText(u"Une note"_qs, true);
        // An object is one U+FFFC whose character format carries the data. It is made from the
        // text's format, so it keeps the font of the words around it.
        cursor.insertText(QString(QChar::ObjectReplacementCharacter),
                          model::objectFormat(text, note));
    } else if (what == u"headers"_qs) {
        // The flag is set along with the first page's header, as \titlepg goes with \headerf in
        // RTF.
        parts.firstSection.titlePage = true;
        parts.firstSection.headers[size_t(model::Pages::First)] = madeText(u"Première page"_qs);
        parts.firstSection.headers[size_t(model::Pages::Default)] = madeText(u"Courant"_qs, true);
        parts.firstSection.footers[size_t(model::Pages::Default)] =
            madeText(u"Page "_qs, false, true);
        // A measure in points must be a whole number of twips to come back equal: 28.35 * 20 is
        // 567. The paper sizes and margins of the sections below are chosen in the same way.
        parts.firstSection.page.headerDistance = 28.35;
    } else if (what == u"sections"_qs) {
        // The first section has no object in the text: its settings are in the parts. Only the
        // sections after it are marked in the body.
        parts.firstSection.page.paper = QSizeF(595.3, 841.9);
        parts.firstSection.page.margins = QMarginsF(70.85, 70.85, 70.85, 70.85);
        model::Section a5;
        // Starts from the first section's page and then changes what differs, so the header and
        // footer distances are the same in both.
        a5.page = parts.firstSection.page;
        a5.page.paper = QSizeF(419.55, 595.3);
        a5.page.margins = QMarginsF(42.55, 56.7, 42.55, 56.7);
        a5.page.columns = 2;
        a5.page.columnSpacing = 28.35;
        a5.headers[size_t(model::Pages::Default)] = madeText(u"En-tête A5"_qs);
        // A section's mark is the first character of its paragraph, so a new paragraph is begun
        // before the mark goes in.
        cursor.insertBlock();
        cursor.insertText(QString(QChar::ObjectReplacementCharacter),
                          model::objectFormat(text, a5));
        cursor.insertText(u"Suite"_qs, text);
    } else if (what == u"properties"_qs) {
        parts.properties.title = u"Café crème"_qs;
        parts.properties.subject = u"Résumé"_qs;
        parts.properties.author = u"François Lefèvre"_qs;
        parts.properties.keywords = u"été, forêt"_qs;
        parts.properties.comments = u"À relire « vite »"_qs;
        parts.properties.company = u"Société"_qs;
        // The times have no seconds, since the RTF form of these dates goes down to the minute and
        // seconds would be lost on the way.
        parts.properties.created = QDateTime(QDate(2024, 3, 4), QTime(5, 6));
        parts.properties.modified = QDateTime(QDate(2025, 12, 31), QTime(23, 59));
    } else if (what == u"comment"_qs) {
        // The comment and both ends of its range carry the same number, 3, which ties them
        // together. In the text the order is start, words, end, then the comment itself.
        model::Comment comment;
        comment.id = 3;
        comment.author = u"Renée"_qs;
        comment.initials = u"R"_qs;
        comment.date = QDateTime(QDate(2026, 1, 2), QTime(9, 30));
        comment.text = madeText(u"À revoir"_qs);
        cursor.insertText(QString(QChar::ObjectReplacementCharacter),
                          model::objectFormat(text, model::CommentRange{3, true}));
        cursor.insertText(u"mot"_qs, text);
        cursor.insertText(QString(QChar::ObjectReplacementCharacter),
                          model::objectFormat(text, model::CommentRange{3, false}));
        cursor.insertText(QString(QChar::ObjectReplacementCharacter),
                          model::objectFormat(text, comment));
    }
    // Plain text in its own format follows the object, so each case also shows that the object
    // ends after its one character.
    cursor.insertText(u" fin."_qs, text);
    model::setParts(document, parts);
    const QString made = modelDescription(document);
    // Keeps the last comparison from passing on two empty descriptions.
    QVERIFY(!made.isEmpty());

    QTextDocument read;
    QCOMPARE(rtf::read(rtf::write(document), read).error, rtf::ReadError::None);
    QCOMPARE(bodyText(read), bodyText(document));
    QCOMPARE(modelDescription(read), made);
}

// Compares the written bytes, not a second reading: the information and the paper settings come
// out as the source has them, while the header, footer and note gain the \f0 that names their font
// in the written table.
void TestRtfModel::smallDocumentKeepsEverything()
{
    QTextDocument document;
    QCOMPARE(rtf::read(smallDocument, document).error, rtf::ReadError::None);
    const QByteArray written = rtf::write(document);
    for (const char *part :
         {"{\\info{\\title Mon titre}{\\author Moi}}", "\\paperw11906\\paperh16838\\margl1134",
          "{\\header \\f0 En-tete\\par}{\\footer \\f0 Pied\\par}",
          "Texte{\\super\\chftn}{\\footnote \\f0\\chftn Note.}"})
        QVERIFY2(written.contains(part), qPrintable(QString::fromLatin1(written)));
    // The information follows the tables, the settings come before the body
    // and the headers before its first paragraph.
    QVERIFY(written.indexOf("\\colortbl") < written.indexOf("{\\info"));
    QVERIFY(written.indexOf("{\\info") < written.indexOf("\\paperw"));
    QVERIFY(written.indexOf("\\paperw") < written.indexOf("{\\header"));
    QVERIFY(written.indexOf("{\\footer") < written.indexOf("Texte"));
}

// The kept groups refer to the written document's tables, whatever numbers
// the source gave its fonts and colours.
void TestRtfModel::fontsAndColoursFollowTheWrittenTables()
{
    // The source numbers its fonts 5 and 9 and the body comes before the header, so neither the
    // numbers nor the order of the written table can be taken over by chance.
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
    // The header's \cf1 is checked below; this makes sure that the written colour table has the
    // green it refers to.
    QVERIFY2(written.contains("\\red0\\green128\\blue0;"), written.constData());
    // Where it names no font, the header's text is in the source's default.
    QVERIFY2(written.contains("{\\header \\f0\\f1\\cf1 Haut\\par}"), written.constData());
}

// Text typed before and after a footnote's place leaves the footnote where
// it was in the text; deleting its place deletes it.
void TestRtfModel::editsAroundAFootnoteKeepIt()
{
    // The positions in this test follow from the shared source: the note is at 5, and "Un " typed
    // at the start moves it to 8.
    QTextDocument document;
    QCOMPARE(rtf::read(smallDocument, document).error, rtf::ReadError::None);
    QCOMPARE(bodyText(document), u"Texte\uFFFC suite."_qs);
    QTextCursor cursor(&document);
    cursor.setPosition(0);
    cursor.insertText(u"Un "_qs);
    cursor.setPosition(9); // just after the footnote
    // The comma is typed with the cursor's current format, which comes from the character before
    // it, the note's own. It must still be written as plain text and not as a second note.
    cursor.insertText(u","_qs);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(u" Fin."_qs);
    QCOMPARE(bodyText(document), u"Un Texte\uFFFC, suite. Fin."_qs);

    QTextDocument second;
    QCOMPARE(rtf::read(rtf::write(document), second).error, rtf::ReadError::None);
    QCOMPARE(bodyText(second), u"Un Texte\uFFFC, suite. Fin."_qs);
    // Only the lines for objects are counted, and there must be one: the note, not the comma after
    // it. filter() matches anywhere in a line, which works here because no other line of this
    // document has "at " in it.
    QCOMPARE(modelDescription(second).split(u'\n').filter(u"at "_qs).size(), 1);
    QTextCursor after(&second);
    after.setPosition(9); // the format of the character before: the note's
    const model::Note note = model::noteOf(after.charFormat());
    // Checked before the next line follows the pointer: a format without a note would have no text
    // to read.
    QVERIFY(note.text);
    QCOMPARE(note.text->toPlainText(), u"Note."_qs);

    // Selects the single U+FFFC from 8 to 9. The comma typed beside it stays, so this also shows
    // that it does not keep the note alive.
    cursor.setPosition(8);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    QTextDocument third;
    QCOMPARE(rtf::read(rtf::write(document), third).error, rtf::ReadError::None);
    QVERIFY(modelDescription(third).split(u'\n').filter(u"at "_qs).isEmpty());
    QVERIFY(!rtf::write(document).contains("footnote"));
}

// The text of a plain-text file, or of the converter's text output, is the
// body's only.
void TestRtfModel::plainTextLeavesThemOut()
{
    QTextDocument document;
    QCOMPARE(rtf::read(smallDocument, document).error, rtf::ReadError::None);
    // The note's U+FFFC is dropped and not turned into a blank or a mark, so "Texte" is followed
    // by one space. The title, the header and the footer are left out too.
    QCOMPARE(documentPlainText(document), u"Texte suite."_qs);
}

// Printed, each page shows the header and footer of its section: the first
// page's own, left ones on even pages, page numbers counted.
void TestRtfModel::headersAndFootersArePrinted()
{
    // The printed pages are read back through an outside program, so without it the test is
    // skipped and does not fail.
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_qs);
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is missing");
    // The first section has a header for its first page, for left pages and for the others, but a
    // single \footer. The second section has a header only, and gets its footer from the first.
    const QByteArray source =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}\\facingp\\sectd\\titlepg"
        "{\\headerf\\pard\\qc Premi\\'e8re page\\par}{\\header\\pard\\qr Courant\\par}"
        "{\\headerl\\pard Gauche\\par}{\\footer\\pard\\qc Page {\\field{\\*\\fldinst PAGE}"
        "{\\fldrslt 1}} sur {\\field{\\*\\fldinst{ NUMPAGES }}{\\fldrslt 1}}\\par}"
        "\\pard Un\\par\\page Deux\\par\\page Trois\\par\\page Quatre\\par\\sect\\sectd"
        "{\\header\\pard Section p. \\chpgn\\par}Cinq\\par}";
    QTextDocument document;
    QCOMPARE(rtf::read(source, document).error, rtf::ReadError::None);
    const HeadersAndFooters margins(document);
    QVERIFY(!margins.empty());

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"pages.pdf"_qs);
    {
        // The writer lives only in this block, so the PDF is finished before pdftotext opens it.
        QPdfWriter writer(path);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
        QVERIFY(printDocument(document, writer, 0, 0, &margins));
    }
    QProcess process;
    // The "-" sends the text to standard output, and -layout keeps the lines in the order they
    // have on the page, header first and footer last.
    process.start(pdftotext, {u"-layout"_qs, path, u"-"_qs});
    QVERIFY(process.waitForFinished(30000));
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    // pdftotext ends each page with a form feed, so five pages split into six strings, the last
    // one empty.
    pages.removeAll(QString());
    // Page 1 has no footer because a title page shows only its own, and none is given. Pages 2 and
    // 4 are left pages and use the plain \footer for want of one of their own. Page 5 goes on with
    // the count, in a new section.
    const QList<QStringList> expected = {
        {u"Première page"_qs, u"Un"_qs},
        {u"Gauche"_qs, u"Deux"_qs, u"Page 2 sur 5"_qs},
        {u"Courant"_qs, u"Trois"_qs, u"Page 3 sur 5"_qs},
        {u"Gauche"_qs, u"Quatre"_qs, u"Page 4 sur 5"_qs},
        {u"Section p. 5"_qs, u"Cinq"_qs, u"Page 5 sur 5"_qs},
    };
    // The number of pages is checked first, since the loop uses the same index in both lists.
    QCOMPARE(pages.size(), expected.size());
    for (qsizetype page = 0; page < pages.size(); ++page) {
        QStringList lines;
        for (const QString &line : pages[page].split(u'\n'))
            if (!line.trimmed().isEmpty())
                lines << line.simplified();
        QCOMPARE(lines, expected[page]);
    }
}

// Hidden text is body text: the plain text keeps it, as other word
// processors' text exports do.
void TestRtfModel::plainTextKeepsHiddenText()
{
    // Both the body and the note have hidden text: "secret" stays because it is in the body, and
    // the note is left out because it is a note, hidden or not.
    QTextDocument document;
    QCOMPARE(rtf::read("{\\rtf1 Voir {\\v secret} ici{\\footnote\\v Note.}.\\par}", document).error,
             rtf::ReadError::None);
    QCOMPARE(documentPlainText(document), u"Voir secret ici."_qs);
}

// Makes the application object that fonts and printing need, then runs the tests. The class is
// declared in this source file, so its moc output has to be included after it.
QTEST_MAIN(TestRtfModel)
#include "tst_model.moc"
