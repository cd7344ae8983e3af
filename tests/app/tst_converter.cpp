/*
 * Drives the command-line converter inside the test process and checks its exit codes, messages
 * and output files. In a typical test the bytes of a small document go to a temporary folder
 * through write(), convert() runs the conversion and output() reads the result back; HTML tests
 * join the three in convertedHtml(). The _data slots supply the documents and the expected text as
 * rows. Messages and printed text gather in members that init() clears before each row. A few
 * tests call the document writers or the argv entry points directly. Two outside tools, tidy and
 * pdfinfo, are used when they are installed.
 */
#include "app/Converter.h"
#include "platform/documentfile/DocumentFile.h"
#include "platform/documentfile/DocumentSave.h"
#include "platform/html/HtmlWriter.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfUnits.h"
#include "platform/rtf/RtfWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextStream>
#include <QTextTable>
#include <QUrl>

// ondaline --convert-to txt|rtf|html|pdf [--outdir DIR] FILE..., --help, --version
class TestConverter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test finds the tests through these slots: x_data fills the table and x then runs once per
    // row, so the two names must stay paired. init() is run before each row too.
    void init();
    void recognisesTheCommand_data();
    void recognisesTheCommand();
    void convertsToUtf8Text_data();
    void convertsToUtf8Text();
    void convertsRtfThroughTheReader();
    void convertsToRtf();
    void convertsToHtml();
    void listLabelsInText_data();
    void listLabelsInText();
    void htmlMarkup_data();
    void htmlMarkup();
    void htmlReadsBackAsTheDocument();
    void htmlMergedCells();
    void htmlPassesTidy_data();
    void htmlPassesTidy();
    void htmlTitleAndLanguage_data();
    void htmlTitleAndLanguage();
    void convertsToPdf();
    void pdfCarriesTheTitle_data();
    void pdfCarriesTheTitle();
    void unwritableTargetIsReported();
    void helpAndVersion_data();
    void helpAndVersion();
    void textOfADocument();
    void failedFilesAreReportedAndTheRestConverted();
    void refusedCommandLines_data();
    void refusedCommandLines();
    void runsFromTheProgramsArguments();

private:
    // Helpers stand outside the slots section, otherwise Qt Test would try to run them as tests.
    QString write(const QString &name, const QByteArray &bytes);
    QByteArray output(const QString &name) const;
    int convert(const QStringList &arguments);
    QString convertedHtml(const QByteArray &rtf, const QString &name = u"page.rtf"_qs);

    // Replacing the pointer in init() deletes the previous row's folder with everything in it, so
    // no output file survives from one row to the next.
    std::unique_ptr<QTemporaryDir> m_dir;
    // A path inside m_dir that init() does not create; a test that needs the folder before
    // converting has to make it.
    QString m_outdir;
    // Successive convert() calls in one row append here, since QTextStream adds to the end of its
    // string.
    QString m_errors;
    QString m_output;
};

// A failed check here makes Qt Test skip the row, so the tests can count on a valid folder.
void TestConverter::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Two levels deep, so the converter has to create the parent folder as well.
    m_outdir = m_dir->filePath(u"sortie/texte"_qs); // made when missing
    m_errors.clear();
    m_output.clear();
}

// Returns the full path, ready to be passed as a command-line argument. The file is closed when
// the function returns, so the converter sees all the bytes.
QString TestConverter::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir->filePath(name);
    QFile file(path);
    // QVERIFY cannot be used here because it expands to a bare return, which a function returning
    // a value does not accept; qFatal stops the whole run instead. A short write counts as a
    // failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test file %s", qPrintable(path));
    return path;
}

// A missing file and an empty one both give an empty array. Where the difference matters, the test
// must check that the file exists, as convertsToUtf8Text() does.
QByteArray TestConverter::output(const QString &name) const
{
    QFile file(QDir(m_outdir).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The arguments start at the option, without the program's name, unlike the argv given to
// isConverterCommand() and runConverter(). The tests expect 0 when everything was converted, 1
// when a file failed and 2 when the command line was refused.
int TestConverter::convert(const QStringList &arguments)
{
    QTextStream output(&m_output);
    QTextStream errors(&m_errors);
    return convertDocuments(arguments, output, errors);
}

// The name must lead to the page the converter writes: completeBaseName() drops the last suffix
// only, so "page.rtf" is read back from "page.html".
QString TestConverter::convertedHtml(const QByteArray &rtf, const QString &name)
{
    const QString path = write(name, rtf);
    // The failure comes back as text in place of the page, so the caller's check for some markup
    // fails and prints the converter's own message.
    if (convert({u"--convert-to"_qs, u"html"_qs, u"--outdir"_qs, m_outdir, path}) != 0)
        return u"<conversion failed: %1>"_qs.arg(m_errors);
    return QString::fromUtf8(output(QFileInfo(name).completeBaseName() + u".html"_qs));
}

void TestConverter::recognisesTheCommand_data()
{
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<bool>("converter");

    QTest::newRow("conversion") << QByteArrayList{"ondaline", "--convert-to", "txt", "a.rtf"}
                                << true;
    // An incomplete conversion still belongs to the converter, which then reports the missing
    // format; see the "no format" row of refusedCommandLines_data().
    QTest::newRow("option alone") << QByteArrayList{"ondaline", "--convert-to"} << true;
    QTest::newRow("a document to open") << QByteArrayList{"ondaline", "lettre.rtf"} << false;
    QTest::newRow("help") << QByteArrayList{"ondaline", "--help"} << true;
    QTest::newRow("version") << QByteArrayList{"ondaline", "--version"} << true;
    QTest::newRow("option further on")
        << QByteArrayList{"ondaline", "a.rtf", "--convert-to", "txt"} << false;
    QTest::newRow("no argument") << QByteArrayList{"ondaline"} << false;
}

void TestConverter::recognisesTheCommand()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(bool, converter);

    // The pointers lead into the byte arrays of the fetched list, so that list must stay unchanged
    // until the call returns. Going through it by non-const reference gives the writable char *
    // that an argv holds.
    std::vector<char *> argv;
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    QCOMPARE(isConverterCommand(int(argv.size()), argv.data()), converter);
}

void TestConverter::convertsToUtf8Text_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("outputName");
    QTest::addColumn<QString>("text");

    // In windows-1252 the byte 9C is œ and 80 is €. Each CR LF comes out as a single LF.
    QTest::newRow("windows-1252 with CR LF") << u"lettre.txt"_qs
                                             << QByteArray("\x9C"
                                                           "uvre \x80\r\nfin\r\n")
                                             << u"lettre.txt"_qs << u"œuvre €\nfin\n"_qs;
    // The length is given because the zero bytes would end a plain C string. FF FE marks
    // little-endian UTF-16, so E9 00, 0A 00, 74 00 read as é, a line feed and t. Only the last
    // suffix of the name is replaced.
    QTest::newRow("utf-16, dots in the name")
        << u"notes.v2.log"_qs << QByteArray("\xFF\xFE\xE9\x00\x0A\x00\x74\x00", 8)
        << u"notes.v2.txt"_qs << u"é\nt"_qs;
    QTest::newRow("no extension") << u"LISEZMOI"_qs << QByteArray("lisez-moi") << u"LISEZMOI.txt"_qs
                                  << u"lisez-moi"_qs;
    // Taking ".profile" as a suffix would leave an empty base name, so the whole name is kept and
    // .txt added.
    QTest::newRow("name that is all extension")
        << u".profile"_qs << QByteArray("x=1\n") << u".profile.txt"_qs << u"x=1\n"_qs;
    // An empty .rtf file is a valid empty document: exit code 0, no message and an empty output
    // file.
    QTest::newRow("empty file") << u"vide.rtf"_qs << QByteArray() << u"vide.txt"_qs << QString();
}

void TestConverter::convertsToUtf8Text()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, outputName);
    QFETCH(QString, text);

    const QString path = write(name, bytes);
    QCOMPARE(convert({u"--convert-to"_qs, u"txt"_qs, u"--outdir"_qs, m_outdir, path}), 0);
    QCOMPARE(m_errors, QString());
    // Checked apart from the content, because output() would also return nothing for a file that
    // was never written, and the "empty file" row would then pass.
    QVERIFY(QFile::exists(QDir(m_outdir).filePath(outputName)));
    QCOMPARE(QString::fromUtf8(output(outputName)), text);
}

void TestConverter::convertsRtfThroughTheReader()
{
    const QByteArray rtf("{\\rtf1\\ansi Bonjour\\par le monde\\par}");
    const QString path = write(u"doc.rtf"_qs, rtf);
    // The expected text comes from the RTF reader itself, so this test pins the converter to the
    // reader's result and not to a fixed string. The document has no list, hence no labels that
    // would make the two differ.
    QTextDocument expected;
    QCOMPARE(rtf::read(rtf, expected).error, rtf::ReadError::None);

    // --outdir may also follow the files.
    QCOMPARE(convert({u"--convert-to"_qs, u"txt"_qs, path, u"--outdir"_qs, m_outdir}), 0);
    QCOMPARE(QString::fromUtf8(output(u"doc.txt"_qs)), expected.toPlainText());
}

void TestConverter::convertsToRtf()
{
    // Plain text in, RTF out: the text and its characters stay.
    const QString path = write(u"notes.txt"_qs, "premi\xC3\xA8re ligne\nЖ seconde\n");
    QCOMPARE(convert({u"--convert-to"_qs, u"rtf"_qs, u"--outdir"_qs, m_outdir, path}), 0);
    QCOMPARE(m_errors, QString());
    // Ж does not exist in windows-1252, the code page named in the header, so it survives only if
    // the writer escapes it as Unicode. The header is compared as bytes, the content by reading
    // the file back.
    const QByteArray rtf = output(u"notes.rtf"_qs);
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
    QTextDocument back;
    QCOMPARE(rtf::read(rtf, back).error, rtf::ReadError::None);
    // The final line feed is an empty last paragraph, which the round trip must keep.
    QCOMPARE(back.toPlainText(), u"première ligne\nЖ seconde\n"_qs);
}

void TestConverter::convertsToHtml()
{
    // The source is built in memory and saved with rtf::write(), so the picture goes through the
    // RTF writer and reader before it reaches the page.
    QTextDocument document;
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    // The resource's URL and the image format's name below must match, since that is how the
    // document finds the pixels.
    document.addResource(QTextDocument::ImageResource, QUrl(u"photo"_qs), image);
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(u"gras été"_qs, bold);
    QTextImageFormat picture;
    picture.setName(u"photo"_qs);
    cursor.insertImage(picture);
    const QString path = write(u"page.rtf"_qs, rtf::write(document));

    QCOMPARE(convert({u"--convert-to"_qs, u"html"_qs, u"--outdir"_qs, m_outdir, path}), 0);
    const QString html = QString::fromUtf8(output(u"page.html"_qs));
    QVERIFY2(html.contains(u"<strong>gras été</strong>"_qs), qPrintable(html));
    // The picture travels inside the page.
    static const QRegularExpression data(u"<img src=\"data:image/png;base64,([^\"]+)\""_qs);
    const QRegularExpressionMatch match = data.match(html);
    QVERIFY2(match.hasMatch(), qPrintable(html));
    // PNG is lossless, so the decoded size and colour can be compared exactly.
    const QImage embedded = QImage::fromData(QByteArray::fromBase64(match.captured(1).toLatin1()));
    QCOMPARE(embedded.size(), QSize(3, 2));
    QCOMPARE(embedded.pixelColor(1, 1), QColor(Qt::green));
}

namespace {

// A document holding one list of three paragraphs, then a paragraph outside
// it: the list's level has number format nfc, its first number start and its
// level text (the RTF's bytes, e.g. "\\'02\\'00.").
QByteArray oneListDocument(int nfc, int start, const QByteArray &levelText)
{
    // The level text starts with a count byte, followed by that many characters, where \'00 is the
    // place of the number: "\'02\'00." means two characters, the number and a dot, giving "1.".
    // The paragraphs reach the list through \ls1, the override of list 1. The last \pard ends the
    // list before "fin".
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times;}}{\\*\\listtable{\\list\\listtemplateid1"
           "{\\listlevel\\levelnfc" +
           QByteArray::number(nfc) + "\\levelstartat" + QByteArray::number(start) + "{\\leveltext" +
           levelText +
           ";}{\\levelnumbers\\'01;}}\\listid1}}"
           "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}"
           "\\pard\\ls1\\ilvl0 un\\par deux\\par trois\\par\\pard fin\\par}";
}

// A page's head and the RTF that follows: the body of a document.
QByteArray rtfDocument(const QByteArray &body)
{
    // The body can use what this head defines: \f0 Times as the default font, \f1 Courier New and
    // \cf1 for red. It must close its own braces, because the last one added here ends the
    // document.
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times;}{\\f1 Courier New;}}"
           "{\\colortbl;\\red255\\green0\\blue0;}" +
           body + "}";
}

// The three paragraphs of the lists built by oneListDocument, labelled.
QString labelled(const QStringList &labels)
{
    // Needs exactly three labels, as at() does not accept an index out of range. Four spaces are
    // the indent of the first list level. There is no line feed after "fin", even though the RTF
    // ends with \par.
    return u"    %1 un\n    %2 deux\n    %3 trois\nfin"_qs.arg(labels.at(0), labels.at(1),
                                                               labels.at(2));
}

// Two levels, then an upper-roman list right after an arabic one.
const QByteArray nestedAndFollowingLists =
    "{\\rtf1\\ansi{\\*\\listtable"
    "{\\list\\listtemplateid1{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}}"
    "{\\listlevel\\levelnfc4\\levelstartat1{\\leveltext\\'02\\'01);}}\\listid1}"
    "{\\list\\listtemplateid2{\\listlevel\\levelnfc1\\levelstartat1{\\leveltext\\'02\\'00.;}}"
    "\\listid2}}{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}"
    "{\\listoverride\\listid2\\listoverridecount0\\ls2}}"
    "\\pard\\ls1\\ilvl0 un\\par\\pard\\ls1\\ilvl1 sous-un\\par\\pard\\ls1\\ilvl1 sous-deux\\par"
    "\\pard\\ls1\\ilvl0 deux\\par\\pard\\ls2\\ilvl0 premier\\par\\pard\\ls2\\ilvl0 second\\par}";

// A list made in the editor: its own first number and frame around it.
QByteArray editorList()
{
    // Goes through rtf::write(), so the start number, prefix and suffix must survive in the RTF
    // for the labels to come out as "(iii)" and "(iv)".
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(u"avant"_qs);
    QTextListFormat format;
    format.setStyle(QTextListFormat::ListLowerRoman);
    format.setNumberPrefix(u"("_qs);
    format.setNumberSuffix(u")"_qs);
    // Qt's list format gets its first number here from a property of the RTF module, so reader,
    // writer and label code have to share the same key.
    format.setProperty(rtf::ListStartProperty, 3);
    cursor.insertList(format);
    cursor.insertText(u"trois"_qs);
    // A new block inside a list stays in that list, which makes "quatre" its second item.
    cursor.insertBlock();
    cursor.insertText(u"quatre"_qs);
    return rtf::write(document);
}

} // namespace

// The first argument of oneListDocument() picks the numbering: 0 arabic, 1 upper roman, 2 lower
// roman, 3 upper letters, 4 lower letters, 23 a bullet.
void TestConverter::listLabelsInText_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    QTest::newRow("arabic") << oneListDocument(0, 1, "\\'02\\'00.")
                            << labelled({u"1."_qs, u"2."_qs, u"3."_qs});
    QTest::newRow("lower letters with a parenthesis")
        << oneListDocument(4, 1, "\\'02\\'00)") << labelled({u"a)"_qs, u"b)"_qs, u"c)"_qs});
    QTest::newRow("upper roman from 4")
        << oneListDocument(1, 4, "\\'02\\'00.") << labelled({u"IV."_qs, u"V."_qs, u"VI."_qs});
    QTest::newRow("lower roman from 9")
        << oneListDocument(2, 9, "\\'02\\'00.") << labelled({u"ix."_qs, u"x."_qs, u"xi."_qs});
    // Starts at the 25th letter to cross the end of the alphabet: 25 is Y, 26 is Z and 27 goes on
    // with AA.
    QTest::newRow("upper letters past Z")
        << oneListDocument(3, 25, "\\'02\\'00.") << labelled({u"Y."_qs, u"Z."_qs, u"AA."_qs});
    // Zero is a real first number and must not be taken for a start that was left out.
    QTest::newRow("arabic in parentheses from 0")
        << oneListDocument(0, 0, "\\'03(\\'00)") << labelled({u"(0)"_qs, u"(1)"_qs, u"(2)"_qs});
    QTest::newRow("number alone") << oneListDocument(0, 7, "\\'01\\'00")
                                  << labelled({u"7"_qs, u"8"_qs, u"9"_qs});
    QTest::newRow("bullets") << oneListDocument(23, 1, "\\'01\\u8226 ?")
                             << labelled({u"•"_qs, u"•"_qs, u"•"_qs});
    // The same bullet kind, with the character given as a byte of the document's code page: 96 is
    // the en dash in windows-1252.
    QTest::newRow("en dashes, windows-1252")
        << oneListDocument(23, 1, "\\'01\\'96") << labelled({u"–"_qs, u"–"_qs, u"–"_qs});
    QTest::newRow("arrowheads by unicode")
        << oneListDocument(23, 1, "\\'01\\u10146 ?") << labelled({u"➢"_qs, u"➢"_qs, u"➢"_qs});
    QTest::newRow("nested, then another list")
        << nestedAndFollowingLists
        << u"    1. un\n        a) sous-un\n        b) sous-deux\n    2. deux\n"
           u"    I. premier\n    II. second"_qs;
    // The older form of numbering has no list table: each paragraph carries its own \pn group.
    // Both say \pnstart3, yet the second must count on to D and not restart at C. The \pntext
    // groups hold a ready-made label, which must not appear a second time in the text.
    QTest::newRow("legacy numbering")
        << QByteArray("{\\rtf1\\ansi{\\pntext C.\\tab}{\\*\\pn\\pnlvlbody\\pnucltr\\pnstart3"
                      "{\\pntxta .}}ceci\\par{\\pntext D.\\tab}{\\*\\pn\\pnlvlbody\\pnucltr"
                      "\\pnstart3{\\pntxta .}}cela\\par\\pard hors liste\\par}")
        << u"    C. ceci\n    D. cela\nhors liste"_qs;
    QTest::newRow("made in the editor")
        << editorList() << u"avant\n    (iii) trois\n    (iv) quatre"_qs;
}

// The same RTF takes two paths: the converter adds labels and indents, while plainTextFile()
// leaves them out.
void TestConverter::listLabelsInText()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);

    const QString path = write(u"liste.rtf"_qs, rtf);
    QCOMPARE(convert({u"--convert-to"_qs, u"txt"_qs, u"--outdir"_qs, m_outdir, path}), 0);
    QCOMPARE(QString::fromUtf8(output(u"liste.txt"_qs)), text);

    // The window's plain-text save writes the text the editor shows, no
    // labels added.
    QTextDocument document;
    QCOMPARE(rtf::read(rtf, document).error, rtf::ReadError::None);
    QString unlabelled = text;
    // Derives the second expectation from the first: on each line that starts with spaces, the
    // indent, the label and one space go, so "    1. un" becomes "un". Lines outside a list start
    // without spaces and stay whole.
    unlabelled.remove(QRegularExpression(u"(?m)^ +\\S+ "_qs));
    QCOMPARE(QString::fromUtf8(plainTextFile(document, TextEncoding::Utf8, LineEnding::Lf)),
             unlabelled);
}

// Each row lists fragments that must be in the page and fragments that must not. They are plain
// substrings, so a change of spacing or attribute order in the HTML writer shows up here.
void TestConverter::htmlMarkup_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    // The RTF gives no font size, so 12pt is the reader's default. The absent fragments are
    // typical of the HTML that QTextDocument::toHtml() produces.
    QTest::newRow("page") << rtfDocument("texte\\par")
                          << QStringList{u"<!DOCTYPE html>\n<html lang=\"fr\">"_qs,
                                         u"<meta charset=\"utf-8\">"_qs,
                                         u"body { font-family: 'Times'; font-size: 12pt }"_qs,
                                         u"<p>texte</p>"_qs}
                          << QStringList{u"qrichtext"_qs, u"-qt-"_qs, u"HTML 4"_qs};
    QTest::newRow("list kinds and starts")
        << oneListDocument(2, 4, "\\'02\\'00.")
        << QStringList{u"<ol type=\"i\" start=\"4\">\n<li>un</li>\n<li>deux</li>\n<li>trois</li>\n"
                       u"</ol>\n<p>fin</p>"_qs}
        << QStringList{};
    // A list that starts at 1 gets no start attribute, whereas the row above needs start="4".
    QTest::newRow("letters") << oneListDocument(3, 1, "\\'02\\'00.")
                             << QStringList{u"<ol type=\"A\">"_qs} << QStringList{u"start="_qs};
    QTest::newRow("bullets") << oneListDocument(23, 1, "\\'01\\u8226 ?")
                             << QStringList{u"<ul>\n<li>un</li>"_qs} << QStringList{u"<ol"_qs};
    // A bullet with no HTML list type of its own is written as a string in the style, with a space
    // after it to part it from the text.
    QTest::newRow("a document's own bullets")
        << oneListDocument(23, 1, "\\'01\\'96")
        << QStringList{u"<ul style=\"list-style-type: '– '\">\n<li>un</li>"_qs}
        << QStringList{u"<ol"_qs, u"<ul>"_qs};
    // The nested list has to sit inside the open <li> of "un", which closes only after it. The
    // roman list is then a separate <ol>, not a continuation.
    QTest::newRow("nested lists")
        << nestedAndFollowingLists
        << QStringList{u"<ol>\n<li>un<ol type=\"a\">\n<li>sous-un</li>\n<li>sous-deux</li>\n"
                       u"</ol>\n</li>\n<li>deux</li>\n</ol>\n<ol type=\"I\">\n<li>premier</li>"_qs}
        << QStringList{};
    // RTF counts font sizes in half-points, so \fs32 gives 16pt. The quotes around the font name
    // are written as &#39; within the style attribute.
    QTest::newRow("character formats")
        << rtfDocument("{\\b gras}{\\i pench\\'e9}{\\ul soulign\\'e9}{\\strike barr\\'e9}"
                       "m{\\super 2}H{\\sub 2}O{\\f1 code}{\\fs32 grand}{\\cf1 rouge}\\par")
        << QStringList{u"<strong>gras</strong>"_qs,
                       u"<em>penché</em>"_qs,
                       u"<u>souligné</u>"_qs,
                       u"<s>barré</s>"_qs,
                       u"m<sup>2</sup>"_qs,
                       u"H<sub>2</sub>O"_qs,
                       u"<span style=\"font-family: &#39;Courier New&#39;\">code</span>"_qs,
                       u"<span style=\"font-size: 16pt\">grand</span>"_qs,
                       u"<span style=\"color: #ff0000\">rouge</span>"_qs}
        << QStringList{u"<b>"_qs, u"font-weight"_qs};
    QTest::newRow("alignment") << rtfDocument("\\qc centr\\'e9\\par\\pard\\qr droite\\par"
                                              "\\pard\\qj justifi\\'e9\\par")
                               << QStringList{u"<p style=\"text-align: center\">centré</p>"_qs,
                                              u"text-align: right\">droite</p>"_qs,
                                              u"<p style=\"text-align: justify\">justifié</p>"_qs}
                               << QStringList{};
    // \clvmgf opens the vertical merge and \clvmrg continues it. The covered cell in the second
    // row still has its own \cell in the RTF, but it must not produce a <td>.
    QTest::newRow("merged rows")
        << rtfDocument("\\trowd\\clvmgf\\cellx2000\\cellx4000\\pard\\intbl haut\\cell b\\cell\\row"
                       "\\trowd\\clvmrg\\cellx2000\\cellx4000\\pard\\intbl\\cell d\\cell\\row"
                       "\\pard apr\\'e8s\\par")
        << QStringList{u"<table"_qs, u"<td rowspan=\"2\""_qs, u">haut</p>"_qs,
                       u"</table>\n<p>après</p>"_qs}
        << QStringList{u"colspan"_qs};
    // Markup characters in the text are escaped, quotes included; \'ab is « and needs no entity in
    // a UTF-8 page.
    QTest::newRow("hostile text")
        << rtfDocument("<script>alert(\"x\")</script> & \\'ab\\par")
        << QStringList{u"<p>&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; «</p>"_qs}
        << QStringList{u"<script"_qs};
    // Two encodings follow one another: the space becomes %20 as part of the URL, then & and '
    // become entities as part of the attribute.
    QTest::newRow("link") << rtfDocument("{\\field{\\*\\fldinst HYPERLINK "
                                         "\"https://exemple.fr/a b?x=1&y='2'\"}"
                                         "{\\fldrslt lien}}\\par")
                          << QStringList{u"<a href=\"https://exemple.fr/a%20b?x=1&amp;y=&#39;2"
                                         u"&#39;\">"_qs}
                          << QStringList{};
    // The link is dropped and its text stays as an ordinary paragraph.
    QTest::newRow("script link") << rtfDocument(
                                        "{\\field{\\*\\fldinst HYPERLINK \"javascript:alert(1)\"}"
                                        "{\\fldrslt pi\\'e8ge}}\\par")
                                 << QStringList{u"<p>piège</p>"_qs}
                                 << QStringList{u"<a"_qs, u"javascript"_qs};
    // Browsers ignore a leading space, letter case and a tab inside the scheme, so comparing the
    // address with "javascript:" as it stands would not be enough.
    QTest::newRow("script link in disguise")
        << rtfDocument("{\\field{\\*\\fldinst HYPERLINK \" JaVa\\tab Script:alert(1)\"}"
                       "{\\fldrslt pi\\'e8ge}}\\par")
        << QStringList{u"<p>piège</p>"_qs} << QStringList{u"<a"_qs};
    // A font name ends up in CSS, where the special characters become hexadecimal escapes: ' is
    // \27, < is \3c and > is \3e. The space after each one ends the escape, so the letters that
    // follow are not read as more digits.
    QTest::newRow("hostile font name")
        << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times;}{\\f1 A'</style><b>;}}"
                      "texte {\\f1 x}\\par}")
        << QStringList{u"<span style=\"font-family: &#39;A\\27 \\3c /style\\3e \\3c b\\3e "
                       u"&#39;\">x</span>"_qs}
        << QStringList{u"</style><b>"_qs};
}

void TestConverter::htmlMarkup()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);

    const QString html = convertedHtml(rtf);
    // The message carries the whole page, because the missing fragment alone would not show what
    // was written in its place.
    for (const QString &part : std::as_const(present))
        QVERIFY2(html.contains(part), qPrintable(u"missing %1 in:\n%2"_qs.arg(part, html)));
    for (const QString &part : std::as_const(absent))
        QVERIFY2(!html.contains(part), qPrintable(u"unwanted %1 in:\n%2"_qs.arg(part, html)));
}

void TestConverter::htmlReadsBackAsTheDocument()
{
    // An HTML reader finds the document's paragraphs, lists and table in the
    // page: Qt's own reader stands in for a browser.
    const QByteArray rtf = rtfDocument(
        "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc4\\levelstartat1"
        "{\\leveltext\\'02\\'00.;}}\\listid1}{\\list\\listtemplateid2{\\listlevel\\levelnfc23"
        "{\\leveltext\\'01\\u8226 ?;}}\\listid2}}{\\*\\listoverridetable{\\listoverride\\listid1"
        "\\listoverridecount0\\ls1}{\\listoverride\\listid2\\listoverridecount0\\ls2}}"
        "Titre {\\b gras} {\\i italique}\\par\\pard\\ls1\\ilvl0 premier\\par\\pard\\ls1\\ilvl0 "
        "second\\par\\pard\\ls2\\ilvl0 puce\\par\\pard\\trowd\\cellx2000\\cellx4000\\pard\\intbl"
        " a\\cell b\\cell\\row\\trowd\\cellx2000\\cellx4000\\pard\\intbl c\\cell d\\cell\\row"
        "\\pard fin\\par");
    QTextDocument original;
    QCOMPARE(rtf::read(rtf, original).error, rtf::ReadError::None);
    QTextDocument back;
    back.setHtml(convertedHtml(rtf));

    // Paragraph by paragraph, with their lists; Qt's reader adds an empty
    // paragraph after a table.
    const auto paragraphs = [](const QTextDocument &document) {
        QStringList found;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            // Blank paragraphs are left out on both sides, which evens out the one Qt adds after
            // the table. Trimming does the same for spaces at the ends.
            const QString text = block.text().trimmed();
            // The number in front is the list style, or 0 outside a list. Two paragraphs with the
            // same words but another kind of list therefore compare as different.
            if (!text.isEmpty())
                found +=
                    u"%1 %2"_qs.arg(block.textList() ? int(block.textList()->format().style()) : 0)
                        .arg(text);
        }
        return found;
    };
    const QStringList found = paragraphs(back);
    QCOMPARE(found, paragraphs(original));
    // Comparing the two documents would also succeed if both had lost their lists, so the two
    // lettered items are counted as well.
    QCOMPARE(found.filter(u"%1 "_qs.arg(int(QTextListFormat::ListLowerAlpha))).size(), 2);

    QTextTable *table = nullptr;
    // Keeps the first table among the direct children of the root frame.
    for (QTextFrame *frame : back.rootFrame()->childFrames())
        table = table ? table : qobject_cast<QTextTable *>(frame);
    QVERIFY(table);
    QCOMPARE(table->rows(), 2);
    QCOMPARE(table->columns(), 2);
    // find() returns a cursor that selects the word, and charFormat() describes the character
    // before its position, here the last letter of the word.
    QTextCursor bold = back.find(u"gras"_qs);
    QCOMPARE(bold.charFormat().fontWeight(), int(QFont::Bold));
    QVERIFY(back.find(u"italique"_qs).charFormat().fontItalic());
}

void TestConverter::htmlMergedCells()
{
    // A cell two columns wide over a cell two rows high, as the editor's
    // tables merge them.
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextTable *table = cursor.insertTable(3, 3);
    // The arguments are row, column, then the number of rows and of columns. This cell covers
    // columns 0 and 1 of the first row; the next call covers rows 1 and 2 of the last column.
    table->mergeCells(0, 0, 1, 2);
    table->mergeCells(1, 2, 2, 1);
    table->cellAt(0, 0).firstCursorPosition().insertText(u"large"_qs);
    table->cellAt(1, 2).firstCursorPosition().insertText(u"haute"_qs);
    table->cellAt(2, 1).firstCursorPosition().insertText(u"x"_qs);
    // Calls the HTML writer directly, so the merges come from Qt's table and not from the RTF
    // reader.
    const QString html = QString::fromUtf8(html::write(document, u"t"_qs));

    static const QRegularExpression rows(u"<tr>(.*?)</tr>"_qs,
                                         QRegularExpression::DotMatchesEverythingOption);
    QStringList cells;
    for (const QRegularExpressionMatch &row : rows.globalMatch(html)) {
        // Captures the attributes other than the style, then the text of the first paragraph. A
        // cell is noted as "attributes:text", so an empty one without a span is just ":".
        static const QRegularExpression cell(
            u"<td([^>]*?)(?: style=\"[^\"]*\")?>\\s*<p>([^<]*)"_qs);
        QStringList found;
        for (const QRegularExpressionMatch &match : cell.globalMatch(row.captured(1)))
            found += match.captured(1).trimmed() + u':' + match.captured(2);
        cells += found.join(u" | "_qs);
    }
    // A row lists only the cells that start in it: 2, 3 and 2. The last row has no third cell,
    // since "haute" reaches down from the row above.
    QCOMPARE(cells, (QStringList{u"colspan=\"2\":large | :"_qs, u": | : | rowspan=\"2\":haute"_qs,
                                 u": | :x"_qs}));
}

void TestConverter::htmlPassesTidy_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<bool>("clean"); // not even a warning

    QTest::newRow("lists") << nestedAndFollowingLists << true;
    QTest::newRow("formats, links and hostile text")
        << rtfDocument("{\\b gras}{\\i pench\\'e9}{\\ul soulign\\'e9}{\\strike barr\\'e9}"
                       "m{\\super 2}{\\cf1 rouge}\\line <b>&amp;</b>\\par\\pard\\qc "
                       "{\\field{\\*\\fldinst HYPERLINK \"https://exemple.fr/\\'e9t\\'e9 x\"}"
                       "{\\fldrslt lien}}{\\field{\\*\\fldinst HYPERLINK \"javascript:x()\"}"
                       "{\\fldrslt non}}\\par\\par  \\par")
        << true;
    QTest::newRow("editor's list") << editorList() << true;
    // Empty bytes are the signal for htmlPassesTidy() to build a document with a picture itself.
    QTest::newRow("picture") << QByteArray() << true;
    const QStringList corpus = {u"023-list_complex"_qs,         u"042-Issue51"_qs,
                                u"005-testRTFRegularImages"_qs, u"016-testRTFHyperlinkAndStyles"_qs,
                                u"084-6337-Hebrew"_qs,          u"064-nested_table"_qs};
    // These documents come from the test data folder compiled in as ONDALINE_TEST_DATA_DIR. They
    // may cause warnings, but not errors.
    for (const QString &name : corpus) {
        QFile file(QStringLiteral(ONDALINE_TEST_DATA_DIR "/rtf/files/%1.rtf").arg(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTest::newRow(qPrintable(name)) << file.readAll() << false;
    }
}

void TestConverter::htmlPassesTidy()
{
    QFETCH(QByteArray, rtf);
    QFETCH(bool, clean);

    const QString tidy = QStandardPaths::findExecutable(u"tidy"_qs);
    if (tidy.isEmpty())
        QSKIP("HTML Tidy (tidy) is not installed: debian-packages.txt lists it");
    // Changes the row's fetched copy only. From here on, the picture takes the same path as the
    // RTF of the other rows.
    if (rtf.isEmpty()) {
        QTextDocument document;
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::blue);
        document.addResource(QTextDocument::ImageResource, QUrl(u"photo"_qs), image);
        QTextImageFormat picture;
        picture.setName(u"photo"_qs);
        QTextCursor(&document).insertImage(picture);
        rtf = rtf::write(document);
    }
    // Uses the default name, which is why tidy is given page.html below.
    const QString html = convertedHtml(rtf);
    QVERIFY2(html.startsWith(u"<!DOCTYPE html>"_qs), qPrintable(html));

    QProcess process;
    // Tidy reports on standard error; merging the channels lets one readAll() collect the text for
    // the failure message.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tidy,
                  {u"-e"_qs, u"-q"_qs, u"-utf8"_qs, QDir(m_outdir).filePath(u"page.html"_qs)});
    // Also false if the process could not start. The limit is one minute.
    QVERIFY(process.waitForFinished(60000));
    const QString report = QString::fromUtf8(process.readAll());
    // tidy exits with 1 for warnings, 2 for errors.
    QVERIFY2(process.exitCode() < 2, qPrintable(report));
    if (clean)
        QVERIFY2(process.exitCode() == 0, qPrintable(report));
}

void TestConverter::htmlTitleAndLanguage_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("language");

    // \rquote is the typographic apostrophe, which must be decoded inside the \info group just as
    // it is in the text.
    QTest::newRow("the document's title")
        << QByteArray("{\\rtf1\\ansi{\\info{\\title Compte rendu de l\\rquote \\'e9t\\'e9}"
                      "{\\author Moi}}texte\\par}")
        << u"Compte rendu de l’été"_qs << u"fr"_qs;
    // The fallback is the source's full file name, extension included. The author next to it must
    // not be used as the title.
    QTest::newRow("no title: the file's name")
        << QByteArray("{\\rtf1\\ansi{\\info{\\author Moi}}texte\\par}") << u"page.rtf"_qs
        << u"fr"_qs;
    // The bytes are not RTF although the name says so. The file still converts, with the same
    // fallback title and language.
    QTest::newRow("plain text") << QByteArray("juste du texte") << u"page.rtf"_qs << u"fr"_qs;
    // The forced line break and the runs of spaces shrink to one space, and the ends are trimmed,
    // since a page title is a single line.
    QTest::newRow("title of several lines")
        << QByteArray("{\\rtf1\\ansi{\\info{\\title  Un\\line   deux }}texte\\par}")
        << u"Un deux"_qs << u"fr"_qs;
    QTest::newRow("hostile title")
        << QByteArray("{\\rtf1\\ansi{\\info{\\title </title><script>x()</script>}}texte\\par}")
        << u"&lt;/title&gt;&lt;script&gt;x()&lt;/script&gt;"_qs << u"fr"_qs;
    // \titlepg starts with the letters of \title, so the control word has to be compared as a
    // whole.
    QTest::newRow("title page is no title")
        << QByteArray("{\\rtf1\\ansi{\\info{\\titlepg}}texte\\par}") << u"page.rtf"_qs << u"fr"_qs;
    // The language comes from \deflang and only its main part is kept: 3084 below, French of
    // Canada, gives plain "fr". The rows without \deflang also expect "fr".
    QTest::newRow("English") << QByteArray("{\\rtf1\\ansi\\deflang2057 text\\par}")
                             << u"page.rtf"_qs << u"en"_qs;
    QTest::newRow("German") << QByteArray("{\\rtf1\\ansi\\deflang1031 Text\\par}") << u"page.rtf"_qs
                            << u"de"_qs;
    QTest::newRow("French of Canada")
        << QByteArray("{\\rtf1\\ansi\\deflang3084 texte\\par}") << u"page.rtf"_qs << u"fr"_qs;
}

void TestConverter::htmlTitleAndLanguage()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, title);
    QFETCH(QString, language);

    const QString html = convertedHtml(rtf);
    QVERIFY2(html.contains(u"<title>%1</title>"_qs.arg(title)), qPrintable(html));
    QVERIFY2(html.contains(u"<html lang=\"%1\">"_qs.arg(language)), qPrintable(html));
}

// Looks at the PDF's bytes without a PDF library: the signature at the start, then the number of
// page objects.
void TestConverter::convertsToPdf()
{
    QString text;
    for (int i = 0; i < 120; ++i)
        text += u"Ligne numéro %1\n"_qs.arg(i);
    const QString path = write(u"long.txt"_qs, text.toUtf8());
    QCOMPARE(convert({u"--convert-to"_qs, u"pdf"_qs, u"--outdir"_qs, m_outdir, path}), 0);
    QCOMPARE(m_errors, QString());
    const QByteArray pdf = output(u"long.pdf"_qs);
    QVERIFY(pdf.startsWith("%PDF-"));
    // 120 lines do not hold on one A4 page.
    static const QRegularExpression pages(u"/Type\\s*/Page[^s]"_qs);
    // The character after "Page" must not be an s, otherwise the /Pages node of the page tree
    // would be counted too. Latin-1 turns each byte into one character, so binary data does no
    // harm to the search.
    QVERIFY2(QString::fromLatin1(pdf).count(pages) >= 2, pdf.left(400));
}

namespace {

// The /Title of a PDF file's information: pdfinfo's reading where it is
// installed, else the string in the file (UTF-16 after a byte-order mark).
QString pdfTitle(const QString &path)
{
    // The outcome depends on the machine: pdfinfo decodes the title where it exists, and the code
    // further down does it elsewhere. Both have to return the same text for the same file.
    const QString pdfinfo = QStandardPaths::findExecutable(u"pdfinfo"_qs);
    if (!pdfinfo.isEmpty()) {
        QProcess process;
        process.start(pdfinfo, {u"-enc"_qs, u"UTF-8"_qs, path});
        if (!process.waitForFinished(60000))
            return u"<pdfinfo did not finish>"_qs;
        // A file without a title line gives an empty string, because captured(1) of a failed match
        // is empty.
        static const QRegularExpression title(u"(?m)^Title: *(.*)$"_qs);
        return title.match(QString::fromUtf8(process.readAllStandardOutput())).captured(1);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return u"<missing>"_qs;
    const QByteArray pdf = file.readAll();
    qsizetype i = pdf.indexOf("/Title (");
    if (i < 0)
        return {};
    QByteArray bytes;
    // The 8 is the length of "/Title (", so reading starts just after the parenthesis. It stops at
    // the first closing one without a backslash before it.
    for (i += 8; i < pdf.size() && pdf.at(i) != ')'; ++i) {
        char c = pdf.at(i);
        if (c == '\\' && ++i < pdf.size()) {
            c = pdf.at(i);
            // Up to three octal digits form one byte: \351 is 3*64 + 5*8 + 1 = 233, or E9. The
            // inner loop ends one place past the last digit, so i steps back before the outer loop
            // moves it on.
            if (c >= '0' && c <= '7') {
                int value = 0;
                for (int digits = 0; digits < 3 && pdf.at(i) >= '0' && pdf.at(i) <= '7'; ++digits)
                    value = value * 8 + (pdf.at(i++) - '0');
                --i;
                c = char(value);
            } else if (c == 'n') {
                c = '\n';
            }
        }
        bytes += c;
    }
    // Without the byte-order mark, the bytes are taken as one character each.
    if (!bytes.startsWith("\xFE\xFF"))
        return QString::fromLatin1(bytes);
    QString title;
    // Starts after the mark and joins two bytes, high one first: 20 and AC make 20AC, the euro
    // sign. The casts to uchar matter because a plain char may be negative, and its sign bits
    // would spoil the result.
    for (qsizetype j = 2; j + 1 < bytes.size(); j += 2)
        title += QChar(char16_t((uchar(bytes.at(j)) << 8) | uchar(bytes.at(j + 1))));
    return title;
}

} // namespace

void TestConverter::pdfCarriesTheTitle_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("title");

    // Parentheses and the backslash need escaping in a PDF string, and € does not fit in Latin-1,
    // so this title exercises each branch a plain title would miss.
    QTest::newRow("the document's title")
        << QByteArray("{\\rtf1\\ansi{\\info{\\title R\\'e9union (suite) \\\\ \\u8364?}}texte\\par}")
        << u"Réunion (suite) \\ €"_qs;
    QTest::newRow("no title: the file's name")
        << QByteArray("{\\rtf1\\ansi texte\\par}") << u"réunion.rtf"_qs;
}

// The accented file name is tested along with the title: it must hold for the source, the target
// and the fallback title.
void TestConverter::pdfCarriesTheTitle()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, title);

    const QString path = write(u"réunion.rtf"_qs, rtf);
    QCOMPARE(convert({u"--convert-to"_qs, u"pdf"_qs, u"--outdir"_qs, m_outdir, path}), 0);
    QCOMPARE(pdfTitle(QDir(m_outdir).filePath(u"réunion.pdf"_qs)), title);
}

void TestConverter::unwritableTargetIsReported()
{
    const QString path = write(u"doc.txt"_qs, "texte");
    // mkpath() also creates the output folder itself, so the obstacle is the only thing wrong.
    QVERIFY(QDir().mkpath(QDir(m_outdir).filePath(u"doc.pdf"_qs))); // a folder in the way
    QCOMPARE(convert({u"--convert-to"_qs, u"pdf"_qs, u"--outdir"_qs, m_outdir, path}), 1);
    const QString target = QDir(m_outdir).filePath(u"doc.pdf"_qs);
    // The line starts with the source file, followed by the reason, which names the target.
    QCOMPARE(m_errors, u"%1 : Impossible de créer le fichier \"%2\". Le chemin désigne un "
                       u"dossier\n"_qs.arg(path, target));
    // The failed conversion must leave the folder in place.
    QVERIFY(QFileInfo(target).isDir());
}

// Only the start of the text is compared, so the version number and the rest of the help can
// change freely.
void TestConverter::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("start");

    QTest::newRow("help") << QStringList{u"--help"_qs}
                          << u"Usage : ondaline --convert-to txt|rtf|html|pdf"_qs;
    // Here --help stands where the format is expected and must not be refused as an unknown
    // format.
    QTest::newRow("help after the option")
        << QStringList{u"--convert-to"_qs, u"--help"_qs} << u"Usage : "_qs;
    QTest::newRow("version") << QStringList{u"--version"_qs} << u"Ondaline "_qs;
}

// Help and version are successful results: exit code 0, text on the output stream and nothing on
// the error stream.
void TestConverter::helpAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, start);
    QCOMPARE(convert(arguments), 0);
    QVERIFY2(m_output.startsWith(start), qPrintable(m_output));
    QVERIFY(m_output.endsWith(u'\n'));
    QCOMPARE(m_errors, QString());
}

void TestConverter::textOfADocument()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    // U+2028 is Qt's forced line break and becomes a line feed. The no-break space must stay,
    // although QTextDocument::toPlainText() would turn it into a normal space.
    cursor.insertText(u"ligne\u2028forcée\u00A0insécable"_qs);
    cursor.insertBlock();
    QTextImageFormat picture;
    picture.setName(u"image"_qs);
    cursor.insertImage(picture);
    cursor.insertText(u"après l'image"_qs);
    cursor.insertBlock();
    // The second of two block breaks in a row leaves an empty paragraph, which appears as the
    // empty line before "fin".
    cursor.insertBlock();
    cursor.insertText(u"fin"_qs);
    // Paragraphs and forced breaks are lines; pictures leave nothing.
    QCOMPARE(documentPlainText(document), u"ligne\nforcée\u00A0insécable\naprès l'image\n\nfin"_qs);
}

void TestConverter::failedFilesAreReportedAndTheRestConverted()
{
    const QString good = write(u"bon.txt"_qs, "bon");
    const QString missing = m_dir->filePath(u"absent.rtf"_qs);
    // The length is needed for the two zero bytes at the end. This is the beginning of a PNG file,
    // which must be refused as a document.
    const QString binary = write(u"image.png"_qs, QByteArray("\x89PNG\r\n\x1A\n\x00\x00", 10));
    QVERIFY(QDir().mkpath(m_outdir));
    const QString kept = QDir(m_outdir).filePath(u"image.txt"_qs);
    {
        // The inner scope closes the file, so the old content is on disk before the converter
        // runs.
        QFile previous(kept);
        QVERIFY(previous.open(QIODevice::WriteOnly));
        previous.write("ancien");
    }

    // The good file stands between two bad ones, which shows that a failure neither stops the run
    // nor undoes what follows. One failed file is enough for exit code 1.
    QCOMPARE(
        convert({u"--convert-to"_qs, u"txt"_qs, u"--outdir"_qs, m_outdir, missing, good, binary}),
        1);
    QCOMPARE(output(u"bon.txt"_qs), QByteArray("bon"));
    QVERIFY(!QFile::exists(QDir(m_outdir).filePath(u"absent.txt"_qs)));
    QCOMPARE(output(u"image.txt"_qs), QByteArray("ancien")); // left as it was

    // One line per failed file, in the order of the arguments. Skipping empty parts removes the
    // piece after the last line feed.
    const QStringList lines = m_errors.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), u"%1 : Impossible d'ouvrir le fichier \"%1\". Le fichier spécifié est "
                          u"introuvable"_qs.arg(missing));
    QCOMPARE(lines.at(1), u"%1 : Erreur au chargement du flux"_qs.arg(binary));
}

// a.rtf does not exist in these rows, yet the message expected is about the command line alone:
// the arguments must be checked before a file is reported.
void TestConverter::refusedCommandLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown format")
        << QStringList{u"--convert-to"_qs, u"doc"_qs, u"a.rtf"_qs}
        << u"Format de conversion inconnu : \"doc\". Formats possibles : txt, rtf, html, pdf."_qs;
    // The usage text is an error here, with exit code 2, whereas --help prints it on the output
    // stream with exit code 0.
    QTest::newRow("no format") << QStringList{u"--convert-to"_qs}
                               << u"Usage : ondaline --convert-to txt|rtf|html|pdf "
                                  u"[--outdir DOSSIER] FICHIER..."_qs;
    QTest::newRow("no file") << QStringList{u"--convert-to"_qs, u"txt"_qs}
                             << u"Aucun fichier à convertir."_qs;
    QTest::newRow("outdir without folder")
        << QStringList{u"--convert-to"_qs, u"txt"_qs, u"a.rtf"_qs, u"--outdir"_qs}
        << u"L'option --outdir demande un dossier."_qs;
    QTest::newRow("unknown option")
        << QStringList{u"--convert-to"_qs, u"txt"_qs, u"--headless"_qs, u"a.rtf"_qs}
        << u"Option inconnue : \"--headless\"."_qs;
}

void TestConverter::refusedCommandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    QCOMPARE(convert(arguments), 2);
    QCOMPARE(m_errors, message + u'\n');
}

// Goes through runConverter(), which takes argv as main() receives it, so encoded file names and
// the default output folder are covered as well.
void TestConverter::runsFromTheProgramsArguments()
{
    const QString path = write(u"été.txt"_qs, "contenu");
    const QString missing = m_dir->filePath(u"absent.txt"_qs);
    QByteArrayList arguments{"ondaline", "--convert-to", "txt"};
    // encodeName() gives the bytes a shell would pass for these names in the current locale.
    arguments << QFile::encodeName(path) << QFile::encodeName(missing);

    // Without --outdir, the current folder.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    std::vector<char *> argv;
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    const int exitCode = runConverter(int(argv.size()), argv.data());
    // Restored before the first comparison, because a failing QCOMPARE leaves the function at once
    // and later tests would then run in a folder that gets deleted.
    QDir::setCurrent(previous);

    // The missing file makes the exit code 1, while the first file is still converted.
    QCOMPARE(exitCode, 1);
    // With the text format and the source's own folder, the target has the same name as the
    // source, so the content must survive being read and written back to one path.
    QFile converted(m_dir->filePath(u"été.txt"_qs));
    QVERIFY(converted.open(QIODevice::ReadOnly));
    QCOMPARE(converted.readAll(), QByteArray("contenu")); // converted in place of itself
}

// Creates the application object before the tests run, which Qt needs for fonts and text layout.
// The .moc file is included below because the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestConverter)
#include "tst_converter.moc"
