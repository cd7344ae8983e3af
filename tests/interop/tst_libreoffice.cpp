// Another word processor reads the RTF that Ondaline writes as it reads the
// original: every document of the RTF test corpus converted by the program,
// and small documents with the runs and lists other readers stumble on. All
// the files go through LibreOffice in one call, which takes most of the time;
// its text of the originals is the one kept beside them (reference-lo/). The
// documents with headers, footers, footnotes or annotations go through it
// once more, as flat ODF, to compare those, with a document opened in the
// editor and saved, for its page and its indents, and a table and a picture
// put in by the editor.
#include "platform/model/DocumentModel.h"
#include "platform/richedit/PictureFile.h"
#include "platform/richedit/RichEdit.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfUnits.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/rtf/TextAgreement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <QXmlStreamReader>

#include <functional>
#include <utility>
#include <vector>

namespace {

const QString corpusDir = QStringLiteral(ONDALINE_TEST_DATA_DIR "/rtf/files");
// LibreOffice's text of each corpus document, made once with the version
// Debian ships.
const QString referenceDir = QStringLiteral(ONDALINE_TEST_DATA_DIR "/rtf/reference-lo");

// A letter with indents of its own, a list among them.
const QByteArray kIndentedLetter =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Calibri;}}\n"
    "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}"
    "{\\levelnumbers;}\\fi-360\\li720}\\listid1}}\n"
    "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}\n"
    "\\pard\\fi300 Madame,\\par\n"
    "\\pard\\ls1\\fi-360\\li720 un\\par\n"
    "\\pard\\ls1\\fi-360\\li720 deux\\par\n"
    "\\pard\\li567\\fi200 Je vous prie d'agr\\'e9er\\par\n"
    "\\pard Fin\\par}";

// Corpus documents whose two readings differ for a reason of the reading,
// not of what Ondaline wrote.
const QHash<QString, QString> exceptions = {
    {QStringLiteral("012-testRTFInvalidUnicode"),
     QStringLiteral("unpaired surrogates: LibreOffice writes '?' for the original's, and reads "
                    "the U+FFFD Ondaline writes instead as such")},
    {QStringLiteral("082-surrogate_pairs"),
     QStringLiteral("unpaired surrogates: LibreOffice writes '?' for the original's, and reads "
                    "the U+FFFD Ondaline writes instead as such")},
    {QStringLiteral("026-table_nested_malformed_itap"),
     QStringLiteral("LibreOffice drops the original's whole table for its skipped nesting "
                    "level; it reads the four cells of the table Ondaline writes")},
    {QStringLiteral("061-ted_mixed_faces"),
     QStringLiteral("LibreOffice moves the original's Symbol letters to the private use area "
                    "(U+F053...); Ondaline writes them as the letters they are")},
};

// A document written by Ondaline and the text LibreOffice must find in it,
// line by line with whitespace folded.
struct Fixture {
    const char *name;
    std::function<void(QTextCursor &)> build;
    QStringList lines;
};

void insertList(QTextCursor &cursor, QTextListFormat::Style style, int start,
                const QStringList &items)
{
    QTextListFormat format;
    format.setStyle(style);
    format.setProperty(rtf::ListStartProperty, start);
    format.setNumberSuffix(QStringLiteral("."));
    bool first = true;
    for (const QString &item : items) {
        if (!first)
            cursor.insertBlock();
        if (first)
            cursor.createList(format);
        first = false;
        cursor.insertText(item);
    }
}

void insertRaised(QTextCursor &cursor, const QString &text, QTextCharFormat::VerticalAlignment at)
{
    QTextCharFormat raised = cursor.charFormat();
    QTextCharFormat plain = raised;
    raised.setVerticalAlignment(at);
    cursor.insertText(text, raised);
    cursor.setCharFormat(plain);
}

const std::vector<Fixture> &fixtures()
{
    static const std::vector<Fixture> all = {
        {"exposant",
         [](QTextCursor &c) {
             c.insertText(QStringLiteral("E = mc"));
             insertRaised(c, QStringLiteral("2"), QTextCharFormat::AlignSuperScript);
             c.insertText(QStringLiteral(" ; suite du texte."));
             c.insertBlock();
             c.insertText(QStringLiteral("Le 1"));
             insertRaised(c, QStringLiteral("er"), QTextCharFormat::AlignSuperScript);
             c.insertText(QStringLiteral(" mai, 20 m"));
             insertRaised(c, QStringLiteral("2"), QTextCharFormat::AlignSuperScript);
             c.insertText(QStringLiteral(" en tout."));
         },
         {QStringLiteral("E = mc2 ; suite du texte."),
          QStringLiteral("Le 1er mai, 20 m2 en tout.")}},
        {"indice",
         [](QTextCursor &c) {
             c.insertText(QStringLiteral("H"));
             insertRaised(c, QStringLiteral("2"), QTextCharFormat::AlignSubScript);
             c.insertText(QStringLiteral("O est de l'eau, "));
             QTextCharFormat bold;
             bold.setFontWeight(QFont::Bold);
             bold.setVerticalAlignment(QTextCharFormat::AlignSubScript);
             c.insertText(QStringLiteral("gras"), bold);
             c.setCharFormat(QTextCharFormat());
             c.insertText(QStringLiteral(" et la fin."));
         },
         {QStringLiteral("H2O est de l'eau, gras et la fin.")}},
        {"listes",
         [](QTextCursor &c) {
             insertList(c, QTextListFormat::ListDecimal, 1,
                        {QStringLiteral("un"), QStringLiteral("deux"), QStringLiteral("trois")});
             c.insertBlock();
             insertList(c, QTextListFormat::ListUpperRoman, 1,
                        {QStringLiteral("quatre"), QStringLiteral("cinq")});
             c.insertBlock();
             insertList(c, QTextListFormat::ListLowerAlpha, 1, {QStringLiteral("six")});
             c.insertBlock();
             insertList(c, QTextListFormat::ListDecimal, 5,
                        {QStringLiteral("sept"), QStringLiteral("huit")});
         },
         {QStringLiteral("1. un"), QStringLiteral("2. deux"), QStringLiteral("3. trois"),
          QStringLiteral("I. quatre"), QStringLiteral("II. cinq"), QStringLiteral("a. six"),
          QStringLiteral("5. sept"), QStringLiteral("6. huit")}},
    };
    return all;
}

QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The non-empty lines of a text, whitespace folded.
QStringList foldedLines(const QString &text)
{
    QStringList lines;
    for (QString line : text.split(u'\n')) {
        line.remove(QChar(0xFEFF));
        line = line.simplified();
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

// True when the document keeps something the editor does not show: headers,
// footers, footnotes or annotations.
bool keepsParts(const QString &path)
{
    QFile file(path);
    QTextDocument document;
    if (!file.open(QIODevice::ReadOnly) ||
        rtf::read(file.readAll(), document).error != rtf::ReadError::None)
        return false;
    const model::Section first = model::parts(document).firstSection;
    for (int pages = 0; pages < model::PagesCount; ++pages) {
        if (first.headers[size_t(pages)] || first.footers[size_t(pages)])
            return true;
    }
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            if (model::isObject(it.fragment().charFormat()))
                return true;
        }
    }
    return false;
}

// What LibreOffice found of a document's headers, footers, footnotes and
// annotations in its flat ODF: one line for each, kind and text, sorted. The
// path of the RTF document, which a field may show, reads "<file>".
QStringList keptInOdf(const QString &path, const QString &documentPath)
{
    static const QStringList kinds = {
        QStringLiteral("style:header"),       QStringLiteral("style:header-left"),
        QStringLiteral("style:header-first"), QStringLiteral("style:footer"),
        QStringLiteral("style:footer-left"),  QStringLiteral("style:footer-first"),
        QStringLiteral("text:note-body"),     QStringLiteral("office:annotation")};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<no file>")};
    QXmlStreamReader xml(&file);
    QStringList found;
    QString kind;
    QString text;
    int depth = 0; // inside the element being gathered
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (depth > 0) {
                ++depth;
            } else if (kinds.contains(xml.qualifiedName().toString())) {
                kind = xml.qualifiedName().toString();
                text.clear();
                depth = 1;
            }
        } else if (xml.isEndElement() && depth > 0) {
            if (--depth == 0)
                found << kind + QStringLiteral(": ") +
                             text.simplified().replace(documentPath, QStringLiteral("<file>"));
            else
                text += u' ';
        } else if (xml.isCharacters() && depth > 0) {
            text += xml.text();
        }
    }
    found.sort();
    return found;
}

// The page LibreOffice lays a flat ODF document out on: width, height and
// margins, in millimetres.
QList<double> odfPage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const auto millimetres = [](QString length) {
        for (const auto &[unit, factor] : {std::pair{u"mm", 1.0}, {u"cm", 10.0}, {u"in", 25.4}}) {
            if (length.endsWith(unit))
                return length.chopped(2).toDouble() * factor;
        }
        return -1.0;
    };
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.qualifiedName() != u"style:page-layout-properties" ||
            !xml.attributes().hasAttribute(QLatin1String("fo:page-width")))
            continue;
        QList<double> page;
        for (const char *name : {"fo:page-width", "fo:page-height", "fo:margin-left",
                                 "fo:margin-right", "fo:margin-top", "fo:margin-bottom"})
            page << millimetres(xml.attributes().value(QLatin1String(name)).toString());
        return page;
    }
    return {};
}

// Each paragraph's text with the left margin and first-line indent of its
// style, as LibreOffice reads them, in a flat ODF document. List items are
// left out: their indents are their list's, which the writer also repeats
// on each item, as LibreOffice shows alike.
QStringList odfParagraphIndents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<no file>")};
    QXmlStreamReader xml(&file);
    QHash<QString, QString> indents; // style name: margin and indent
    QString style;
    QStringList paragraphs;
    QString text;
    bool inParagraph = false;
    int listDepth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.qualifiedName() == u"text:list-item")
            ++listDepth;
        else if (xml.isEndElement() && xml.qualifiedName() == u"text:list-item")
            --listDepth;
        if (listDepth > 0)
            continue;
        if (xml.isStartElement()) {
            const auto name = xml.qualifiedName();
            const QXmlStreamAttributes attributes = xml.attributes();
            if (name == u"style:style") {
                style = attributes.value(QLatin1String("style:name")).toString();
            } else if (name == u"style:paragraph-properties") {
                indents[style] = attributes.value(QLatin1String("fo:margin-left")).toString() +
                                 u' ' +
                                 attributes.value(QLatin1String("fo:text-indent")).toString();
            } else if (name == u"text:p") {
                inParagraph = true;
                text =
                    indents.value(attributes.value(QLatin1String("text:style-name")).toString()) +
                    QStringLiteral(" | ");
            }
        } else if (xml.isCharacters() && inParagraph) {
            text += xml.text();
        } else if (xml.isEndElement() && xml.qualifiedName() == u"text:p") {
            inParagraph = false;
            paragraphs << text;
        }
    }
    return paragraphs;
}

// The tables and pictures LibreOffice found in a flat ODF document: each
// table row as its cells' texts, a cell spanning columns starting with
// "×<columns>"; each picture as its size on the page, in tenths of a
// millimetre, and its pixels.
struct OdfTablesAndPictures {
    QList<QStringList> rows;
    QList<QSize> pictureSizes;
    QList<QSize> picturePixels;
};

OdfTablesAndPictures odfTablesAndPictures(const QString &path)
{
    OdfTablesAndPictures found;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return found;
    const auto tenthsOfMillimetre = [](QStringView length) {
        for (const auto &[unit, factor] :
             {std::pair{u"mm", 10.0}, {u"cm", 100.0}, {u"in", 254.0}}) {
            if (length.endsWith(unit))
                return qRound(length.chopped(2).toDouble() * factor);
        }
        return -1;
    };
    QXmlStreamReader xml(&file);
    QString cell;
    int cellDepth = 0;
    bool inImage = false;
    QByteArray imageData;
    while (!xml.atEnd()) {
        xml.readNext();
        const auto name = xml.qualifiedName();
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.isStartElement()) {
            if (cellDepth > 0) {
                ++cellDepth;
            } else if (name == u"table:table-row") {
                found.rows.append(QStringList());
            } else if (name == u"table:table-cell" && !found.rows.isEmpty()) {
                cellDepth = 1;
                cell.clear();
                const auto span = attributes.value(QLatin1String("table:number-columns-spanned"));
                if (!span.isEmpty() && span != u"1")
                    cell = QStringLiteral("×") + span.toString() + u' ';
            }
            if (name == u"draw:frame" && attributes.hasAttribute(QLatin1String("svg:width")))
                found.pictureSizes.append(
                    QSize(tenthsOfMillimetre(attributes.value(QLatin1String("svg:width"))),
                          tenthsOfMillimetre(attributes.value(QLatin1String("svg:height")))));
            if (name == u"office:binary-data") {
                inImage = true;
                imageData.clear();
            }
        } else if (xml.isCharacters()) {
            if (cellDepth > 0)
                cell += xml.text();
            if (inImage)
                imageData += xml.text().toLatin1();
        } else if (xml.isEndElement()) {
            if (cellDepth > 0 && --cellDepth == 0)
                found.rows.last() << cell.simplified();
            else if (cellDepth > 0)
                cell += u' ';
            if (name == u"office:binary-data") {
                inImage = false;
                found.picturePixels.append(
                    QImage::fromData(QByteArray::fromBase64(imageData)).size());
            }
        }
    }
    return found;
}

bool run(const QString &program, const QStringList &arguments, int timeoutMs, QString *why)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        *why = program + QStringLiteral(" did not finish: ") + process.errorString();
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *why = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAll());
        return false;
    }
    return true;
}

} // namespace

class TestLibreOffice : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void fixtures_data();
    void fixtures();
    void corpus_data();
    void corpus();
    void meanAgreement();
    void keptParts_data();
    void keptParts();
    void openedAndSavedLetter();
    void pictureAndTable();

private:
    QTemporaryDir m_dir;
    QStringList m_keeping; // the corpus documents with headers, notes...
    double m_total = 0;
    int m_compared = 0;
};

void TestLibreOffice::initTestCase()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("LibreOffice (soffice) is not installed: debian-packages.txt lists it");
    QVERIFY(m_dir.isValid());
    if (qEnvironmentVariableIsSet("ONDALINE_KEEP_FILES")) {
        // To look at the files and LibreOffice's texts afterwards.
        m_dir.setAutoRemove(false);
        qInfo("files kept in %s", qPrintable(m_dir.path()));
    }
    const QDir dir(m_dir.path());
    QVERIFY(dir.mkpath(QStringLiteral("ours")) && dir.mkpath(QStringLiteral("text")));

    for (const Fixture &fixture : ::fixtures()) {
        QTextDocument document;
        QTextCursor cursor(&document);
        fixture.build(cursor);
        QFile file(dir.filePath(QStringLiteral("ours/fixture-%1.rtf").arg(fixture.name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(rtf::write(document));
    }

    // The letter as it is, and opened in the editor, which indents it, then
    // saved.
    {
        QFile original(dir.filePath(QStringLiteral("lettre-originale.rtf")));
        QVERIFY(original.open(QIODevice::WriteOnly));
        original.write(kIndentedLetter);
        QTextDocument opened;
        rtf::read(kIndentedLetter, opened);
        RichEdit::indentFromFirstParagraph(opened, 80);
        QFile saved(dir.filePath(QStringLiteral("lettre-enregistree.rtf")));
        QVERIFY(saved.open(QIODevice::WriteOnly));
        saved.write(rtf::write(opened));
    }

    // A table and a picture put in by the editor's commands, saved by it.
    {
        RichEdit editor;
        editor.insertPlainText(QStringLiteral("Avant le tableau."));
        editor.insertTable(3, 2);
        QTextTable *table = editor.textCursor().currentTable();
        QVERIFY(table);
        for (int cell = 0; cell < 6; ++cell)
            table->cellAt(cell / 2, cell % 2)
                .firstCursorPosition()
                .insertText(QStringLiteral("%1%2").arg(QChar(u'a' + cell / 2)).arg(cell % 2 + 1));
        table->mergeCells(0, 0, 1, 2);
        editor.moveCursor(QTextCursor::End);
        QImage image(240, 120, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        editor.insertPicture(pictureFromImage(image));
        editor.SaveToFile(dir.filePath(QStringLiteral("image-et-tableau.rtf")));
    }

    // The corpus goes through the program's own converter, as a user's files do.
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/ondaline");
    QVERIFY2(QFile::exists(program), qPrintable(program));
    QStringList originals;
    for (const QString &name :
         QDir(corpusDir).entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name))
        originals << QDir(corpusDir).filePath(name);
    QVERIFY2(originals.size() >= 60, "the RTF test documents are missing");
    QString why;
    // A document that cannot be read is the reader tests' concern: its
    // failure shows as a missing file below.
    run(program,
        QStringList{QStringLiteral("--convert-to"), QStringLiteral("rtf"),
                    QStringLiteral("--outdir"), dir.filePath(QStringLiteral("ours"))} +
            originals,
        600'000, &why);

    // One LibreOffice for every set of files: the originals and ours share
    // their names, so each set has its own output folder.
    const QString profile = QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString();
    const auto convert = [&](const QString &format, const QString &outDir,
                             const QStringList &files) {
        const QStringList arguments = {
            QStringLiteral("--headless"),    QStringLiteral("--norestore"),
            QStringLiteral("--nolockcheck"), QStringLiteral("-env:UserInstallation=") + profile,
            QStringLiteral("--convert-to"),  format,
            QStringLiteral("--outdir"),      dir.filePath(outDir)};
        return run(soffice, arguments + files, 1'200'000, &why);
    };
    const QString text = QStringLiteral("txt:Text (encoded):UTF8");
    QStringList ours;
    for (const QString &name : QDir(dir.filePath(QStringLiteral("ours")))
                                   .entryList({QStringLiteral("*.rtf")}, QDir::Files))
        ours << dir.filePath(QStringLiteral("ours/") + name);
    QVERIFY2(convert(text, QStringLiteral("text/ours"), ours), qPrintable(why));
    // The documents that keep parts, once more as flat ODF.
    QStringList keepingOriginals;
    QStringList keepingOurs;
    for (const QString &original : std::as_const(originals)) {
        const QString ourCopy =
            dir.filePath(QStringLiteral("ours/") + QFileInfo(original).fileName());
        if (keepsParts(original) && QFile::exists(ourCopy)) {
            m_keeping << QFileInfo(original).completeBaseName();
            keepingOriginals << original;
            keepingOurs << ourCopy;
        }
    }
    QVERIFY2(m_keeping.size() >= 15, "the documents with headers or notes are missing");
    const QString odf = QStringLiteral("fodt");
    keepingOurs << dir.filePath(QStringLiteral("lettre-originale.rtf"))
                << dir.filePath(QStringLiteral("lettre-enregistree.rtf"))
                << dir.filePath(QStringLiteral("image-et-tableau.rtf"));
    QVERIFY2(convert(odf, QStringLiteral("odf/ours"), keepingOurs), qPrintable(why));
    QVERIFY2(convert(odf, QStringLiteral("odf/originals"), keepingOriginals), qPrintable(why));
}

void TestLibreOffice::fixtures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("lines");
    for (const Fixture &fixture : ::fixtures())
        QTest::newRow(fixture.name) << QString::fromLatin1(fixture.name) << fixture.lines;
}

void TestLibreOffice::fixtures()
{
    QFETCH(QString, name);
    QFETCH(QStringList, lines);
    const QString text =
        readText(m_dir.filePath(QStringLiteral("text/ours/fixture-%1.txt").arg(name)));
    QVERIFY2(!text.isNull(), "LibreOffice wrote no text");
    QCOMPARE(foldedLines(text), lines);
}

void TestLibreOffice::corpus_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &file :
         QDir(corpusDir).entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(file)) << QFileInfo(file).completeBaseName();
}

void TestLibreOffice::corpus()
{
    QFETCH(QString, name);
    const QString original = readText(QDir(referenceDir).filePath(name + QStringLiteral(".txt")));
    if (original.isNull())
        QSKIP("LibreOffice cannot read the original");
    const QString ours =
        readText(m_dir.filePath(QStringLiteral("text/ours/") + name + QStringLiteral(".txt")));
    QVERIFY2(QFile::exists(m_dir.filePath(QStringLiteral("ours/") + name + QStringLiteral(".rtf"))),
             "Ondaline did not convert the original");
    QVERIFY2(!ours.isNull(), "LibreOffice could not read Ondaline's RTF");
    const QStringList expected = normalisedWords(original);
    const QStringList actual = normalisedWords(ours);
    const double agreement = similarity(expected, actual);
    qInfo("%s: %.3f (%lld words, original %lld)", qPrintable(name), agreement,
          qlonglong(actual.size()), qlonglong(expected.size()));
    if (exceptions.contains(name)) {
        qInfo("  not counted: %s", qPrintable(exceptions.value(name)));
        return;
    }
    m_total += agreement;
    ++m_compared;
    QVERIFY2(agreement >= 0.95,
             qPrintable(QStringLiteral("%1 agrees at %2 only").arg(name).arg(agreement)));
}

void TestLibreOffice::meanAgreement()
{
    QVERIFY(m_compared > 0);
    const double mean = m_total / m_compared;
    qInfo("%d files compared, mean agreement %.4f", m_compared, mean);
    QVERIFY(mean >= 0.99);
}

void TestLibreOffice::keptParts_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : std::as_const(m_keeping))
        QTest::newRow(qPrintable(name)) << name;
}

// LibreOffice finds the same headers, footers, footnotes and annotations in
// Ondaline's RTF as in the original.
void TestLibreOffice::keptParts()
{
    QFETCH(QString, name);
    const QString original =
        m_dir.filePath(QStringLiteral("odf/originals/") + name + QStringLiteral(".fodt"));
    if (!QFile::exists(original))
        QSKIP("LibreOffice cannot read the original");
    const QStringList expected =
        keptInOdf(original, QDir(corpusDir).filePath(name + QStringLiteral(".rtf")));
    const QStringList actual =
        keptInOdf(m_dir.filePath(QStringLiteral("odf/ours/") + name + QStringLiteral(".fodt")),
                  m_dir.filePath(QStringLiteral("ours/") + name + QStringLiteral(".rtf")));
    QCOMPARE(actual, expected);
}

// Opened and saved without an edit, a letter reads in LibreOffice as the
// original does, on the page Ondaline prints it on.
void TestLibreOffice::openedAndSavedLetter()
{
    const QString original = m_dir.filePath(QStringLiteral("odf/ours/lettre-originale.fodt"));
    const QString saved = m_dir.filePath(QStringLiteral("odf/ours/lettre-enregistree.fodt"));
    const QStringList indents = odfParagraphIndents(original);
    QCOMPARE(indents.size(), 3);
    QCOMPARE(odfParagraphIndents(saved), indents);

    // A4 with margins of 25 mm.
    const QList<double> page = odfPage(saved);
    QCOMPARE(page.size(), 6);
    QCOMPARE(qRound(page[0]), 210);
    QCOMPARE(qRound(page[1]), 297);
    for (int margin = 2; margin < 6; ++margin)
        QCOMPARE(qRound(page[margin]), 25);
}

// A table and a picture put in by the editor reach LibreOffice as they are:
// the same rows, cells and merge; the same pixels, at the size shown.
void TestLibreOffice::pictureAndTable()
{
    const OdfTablesAndPictures found =
        odfTablesAndPictures(m_dir.filePath(QStringLiteral("odf/ours/image-et-tableau.fodt")));
    QCOMPARE(found.rows, (QList<QStringList>{{QStringLiteral("×2 a1 a2")},
                                             {QStringLiteral("b1"), QStringLiteral("b2")},
                                             {QStringLiteral("c1"), QStringLiteral("c2")}}));
    QCOMPARE(found.picturePixels, QList<QSize>{QSize(240, 120)});
    // 240 × 120 pixels at 96 to the inch: 63.5 × 31.75 mm.
    QCOMPARE(found.pictureSizes.size(), 1);
    QVERIFY2(qAbs(found.pictureSizes[0].width() - 635) <= 2 &&
                 qAbs(found.pictureSizes[0].height() - 318) <= 2,
             qPrintable(QStringLiteral("%1 × %2")
                            .arg(found.pictureSizes[0].width())
                            .arg(found.pictureSizes[0].height())));
}

QTEST_MAIN(TestLibreOffice)
#include "tst_libreoffice.moc"
