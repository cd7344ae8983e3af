// The text a conversion to text writes comes straight from the reader; it
// must be the text of the document the reader builds, byte for byte, on
// every document of the corpus and the fuzzing corpus, and on the shapes
// where the document rearranges paragraphs: tables, merged cells, lists
// split into several Qt lists.
#include "TableFixtures.h"
#include "platform/documentfile/DocumentFile.h"
#include "platform/documentfile/DocumentText.h"
#include "platform/formats/DocumentContent.h"
#include "platform/formats/FormatRegistry.h"
#include "platform/rtf/RtfReader.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextDocument>

#include <optional>

namespace {

const QString corpusDir = QStringLiteral(ONDALINE_TEST_DATA_DIR "/rtf");
const QString fuzzCorpusDir = QStringLiteral(ONDALINE_SOURCE_DIR "/fuzz/corpus/rtf_read");

QString documentRoad(const QByteArray &rtf)
{
    QTextDocument document;
    rtf::read(rtf, document);
    return documentTextWithListLabels(document);
}

// Compares line by line, so that a failure shows the first line that differs.
void compareTexts(const QString &direct, const QString &expected, const QString &name = {})
{
    if (direct == expected)
        return;
    const QStringList directLines = direct.split(u'\n');
    const QStringList expectedLines = expected.split(u'\n');
    for (qsizetype i = 0; i < qMin(directLines.size(), expectedLines.size()); ++i) {
        if (directLines.at(i) != expectedLines.at(i)) {
            qInfo("%s: line %lld differs", qPrintable(name), qlonglong(i + 1));
            QCOMPARE(directLines.at(i), expectedLines.at(i));
        }
    }
    QCOMPARE(directLines.size(), expectedLines.size());
    QFAIL("the texts differ");
}

// A list of items one to count, as a word processor writes it.
QByteArray longList(int count)
{
    QByteArray rtf = "{\\rtf1\\ansi{\\*\\listtable{\\list{\\listlevel\\levelnfc0\\levelstartat1"
                     "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}\\listid1}}"
                     "{\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}\n";
    for (int i = 1; i <= count; ++i)
        rtf += "\\pard\\ls1 item " + QByteArray::number(i) + "\\par\n";
    return rtf + "after\\par}";
}

const QByteArray listHead =
    "{\\rtf1\\ansi{\\*\\listtable{\\list{\\listlevel\\levelnfc0"
    "\\levelstartat1{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}"
    "{\\listlevel\\levelnfc4{\\leveltext\\'02\\'01);}{\\levelnumbers\\'01;}}"
    "\\listid1}}{\\listoverridetable{\\listoverride\\listid1"
    "\\listoverridecount0\\ls1}}\n";

} // namespace

class TestTextRoad : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void corpus_data();
    void corpus();
    void fuzzCorpus();
    void shapes_data();
    void shapes();
    void plainTextFile();
};

void TestTextRoad::corpus_data()
{
    QTest::addColumn<QString>("path");
    const QDir dir(corpusDir + QStringLiteral("/files"));
    const QStringList files = dir.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
    QVERIFY2(files.size() >= 60, "the RTF test documents are missing");
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << dir.filePath(file);
    QTest::newRow("big-debian-reference-fr.rtf")
        << corpusDir + QStringLiteral("/big-debian-reference-fr.rtf");
}

// Every document of the corpus is read directly, with the document's text.
void TestTextRoad::corpus()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    const std::optional<QString> direct = rtf::readTextWithListLabels(rtf);
    // A file that does not start as RTF is read as plain text.
    QCOMPARE(direct.has_value(), rtf::isRtf(rtf));
    if (direct)
        compareTexts(*direct, documentRoad(rtf));
}

// Damaged and odd inputs: the text, when given directly, is the document's.
void TestTextRoad::fuzzCorpus()
{
    const QDir dir(fuzzCorpusDir);
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    QVERIFY2(!files.isEmpty(), "the fuzzing corpus is missing");
    int direct = 0;
    for (const QString &name : files) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray rtf = file.readAll();
        // The reader's fuzzing reads each input behind an RTF header.
        if (!rtf::isRtf(rtf))
            rtf.prepend("{\\rtf1");
        const std::optional<QString> text = rtf::readTextWithListLabels(rtf);
        if (!text)
            continue;
        ++direct;
        compareTexts(*text, documentRoad(rtf), name);
        if (QTest::currentTestFailed())
            return;
    }
    // Most of them are read directly: the comparison is not an empty one.
    QVERIFY2(direct > files.size() / 2, qPrintable(QString::number(direct)));
}

void TestTextRoad::shapes_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<bool>("direct"); // the reader gives the text itself

    const QByteArray row2 = "\\trowd\\cellx1000\\cellx2000";
    QTest::newRow("empty document") << QByteArray("{\\rtf1}") << true;
    QTest::newRow("table first") << QByteArray("{\\rtf1" + row2 +
                                               "\\intbl a\\cell b\\cell\\row after\\par}")
                                 << true;
    QTest::newRow("tables one after the other")
        << QByteArray("{\\rtf1 before\\par" + row2 + "\\intbl a\\cell b\\cell\\row\\pard" + row2 +
                      "\\intbl c\\cell d\\cell\\row\\pard end}")
        << true;
    QTest::newRow("table last") << QByteArray("{\\rtf1 before\\par" + row2 +
                                              "\\intbl a\\cell\\cell\\row}")
                                << true;
    QTest::newRow("nested table")
        << QByteArray("{\\rtf1" + row2 +
                      "\\intbl a\\par\\itap2 x\\nestcell y\\nestcell{\\*\\nesttableprops" + row2 +
                      "\\nestrow}\\itap1 b\\cell c\\cell\\row}")
        << true;
    QTest::newRow("empty cells merged down")
        << QByteArray("{\\rtf1\\trowd\\clvmgf\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row"
                      "\\trowd\\clvmrg\\cellx1000\\cellx2000\\intbl\\cell c\\cell\\row\\pard z}")
        << true;
    QTest::newRow("text in a cell merged down")
        << QByteArray("{\\rtf1\\trowd\\clvmgf\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row"
                      "\\trowd\\clvmrg\\cellx1000\\cellx2000\\intbl hidden\\cell c\\cell\\row}")
        << false;
    QTest::newRow("merged across")
        << QByteArray("{\\rtf1\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\cellx3000"
                      "\\intbl a\\cell\\cell b\\cell\\row}")
        << true;
    QTest::newRow("list around a table")
        << QByteArray(listHead + "\\pard\\ls1 one\\par" + row2 +
                      "\\intbl\\ls1 in a cell\\cell b\\cell\\row\\pard\\ls1 two\\par\\pard\\ls1"
                      "\\ilvl1 sub\\par}")
        << true;
    QTest::newRow("list item before a merged cell")
        << QByteArray(listHead + "\\trowd\\clvmgf\\cellx1000\\cellx2000\\intbl a\\cell\\ls1 b"
                                 "\\cell\\row\\trowd\\clvmrg\\cellx1000\\cellx2000\\pard\\intbl"
                                 "\\cell c\\cell\\row\\pard\\ls1 d\\par}")
        << true;
    QTest::newRow("line breaks, pictures, footnotes")
        << QByteArray("{\\rtf1 a\\line b{\\footnote note}c{\\pict\\pngblip\\picw1\\pich1 00}d\\par"
                      "\\tab e\\sect f}")
        << true;
    QTest::newRow("legacy numbering")
        << QByteArray("{\\rtf1{\\pard{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart3"
                      "\\pntxta.}one\\par}{\\pard{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}dot\\par}}")
        << true;
    // U+FDD0 marks a frame in a QTextDocument: insertText ends the paragraph there.
    QTest::newRow("a frame mark in the text") << QByteArray("{\\rtf1 a\\u-560 ?b\\par}") << false;
    // The document splits a long list into Qt lists of 1,000 items, then of
    // 20 past a budget of work (near item 8,000), and numbers no item past
    // its 5,000th list (item 107,838 on, here).
    QTest::newRow("list of 2,500 items") << longList(2500) << true;
    QTest::newRow("list past the last Qt list") << longList(110'000) << true;
    for (const tables::Fixture &fixture : tables::fixtures())
        QTest::newRow(fixture.name) << fixture.rtf << true;
}

void TestTextRoad::shapes()
{
    QFETCH(QByteArray, rtf);
    QFETCH(bool, direct);
    const std::optional<QString> text = rtf::readTextWithListLabels(rtf);
    QCOMPARE(text.has_value(), direct);
    if (text)
        compareTexts(*text, documentRoad(rtf));
}

// Text files, and RTF that the reader cannot give directly, go through the
// document.
void TestTextRoad::plainTextFile()
{
    DocumentContent text;
    text.format = &formats::registry().plainText();
    text.text = QStringLiteral("un\ndeux\u2029trois\u2028quatre");
    DocumentContent lineEnd;
    lineEnd.format = formats::registry().byName(u"rtf"_qs);
    lineEnd.bytes = "{\\rtf1 a\\u-560 ?b\\par}";
    for (const DocumentContent &content : {text, lineEnd}) {
        QTextDocument document;
        QVERIFY(fillDocument(content, document));
        QCOMPARE(contentTextWithListLabels(content), documentTextWithListLabels(document));
    }
}

QTEST_MAIN(TestTextRoad)
#include "tst_textroad.moc"
