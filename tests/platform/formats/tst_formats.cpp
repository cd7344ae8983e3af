// The formats and their registry: which format a file is, by its content
// first, then by its name; reading and writing back through the registry;
// what a write would leave out; the dialogs' filter lists.
#include "platform/documentfile/DocumentFile.h"
#include "platform/formats/DocumentContent.h"
#include "platform/formats/FormatRegistry.h"
#include "platform/formats/StandardFormats.h"
#include "platform/model/DocumentModel.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

using formats::DocumentFormat;
using formats::registry;

namespace {

QString nameOf(const DocumentFormat *format)
{
    return format ? format->name() : QStringLiteral("<aucun>");
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A format that takes any text as its own, as a format written in text
// does (CSV, say): only the name tells it from plain text.
class CommaSeparatedFormat : public DocumentFormat {
public:
    QString name() const override { return QStringLiteral("csv"); }
    QStringList extensions() const override { return {QStringLiteral("csv")}; }
    bool canRead() const override { return true; }
    formats::Match detect(QByteArrayView) const override { return formats::Match::Possible; }
    QStringList losses(const QTextDocument &) const override { return {}; }
};

// The registry of the program with one more format that finds any text
// possible, after plain text.
const formats::FormatRegistry &registryWithCsv()
{
    static const formats::FormatRegistry withCsv = [] {
        std::vector<std::unique_ptr<DocumentFormat>> list;
        list.push_back(formats::makeTextFormat());
        list.push_back(formats::makeRtfFormat());
        list.push_back(std::make_unique<CommaSeparatedFormat>());
        return formats::FormatRegistry(std::move(list));
    }();
    return withCsv;
}

const QByteArray utf16Bom("\xFF\xFE", 2);

QByteArray utf16le(const QString &text)
{
    return utf16Bom + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

// What the losses tests put in a document.
enum Content { Plain, Formatted, Picture, Table, List, NoteAndHeader };

std::shared_ptr<const QTextDocument> subDocument(const QString &text)
{
    auto document = std::make_shared<QTextDocument>();
    document->setPlainText(text);
    return document;
}

void fill(QTextDocument &document, Content content)
{
    document.setPlainText(QStringLiteral("Un paragraphe ordinaire."));
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    switch (content) {
    case Plain:
        break;
    case Formatted: {
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.insertText(QStringLiteral(" En gras."), bold);
        break;
    }
    case Picture: {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("rouge")), image);
        QTextImageFormat picture;
        picture.setName(QStringLiteral("rouge"));
        cursor.insertImage(picture);
        break;
    }
    case Table:
        cursor.insertTable(2, 2)->cellAt(0, 0).firstCursorPosition().insertText(u"case"_qs);
        break;
    case List:
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("premier point"));
        cursor.createList(QTextListFormat::ListDecimal);
        break;
    case NoteAndHeader: {
        model::Note note;
        note.text = subDocument(QStringLiteral("La note."));
        cursor.insertText(QString(QChar::ObjectReplacementCharacter),
                          model::objectFormat(QTextCharFormat(), note));
        model::Parts parts;
        parts.firstSection.headers[size_t(model::Pages::Default)] =
            subDocument(QStringLiteral("En-tête"));
        model::setParts(document, parts);
        break;
    }
    }
}

} // namespace

class TestFormats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void detection_data();
    void detection();
    void extensionAmongPossibleFormats_data();
    void extensionAmongPossibleFormats();
    void lookup();
    void plainTextModeReadsAnyTextAsText();
    void textReadAndWrittenBack_data();
    void textReadAndWrittenBack();
    void rtfReadAndWrittenBack();
    void rtfWrittenInParts();
    void losses_data();
    void losses();
    void dialogFilters();
};

void TestFormats::detection_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    QTest::newRow("RTF named .rtf") << QByteArray("{\\rtf1 a}") << "lettre.rtf"
                                    << "rtf";
    QTest::newRow("RTF named .txt: the content wins") << QByteArray("{\\rtf1 a}") << "notes.txt"
                                                      << "rtf";
    QTest::newRow("RTF behind a mark and blanks, no extension")
        << QByteArray("\xEF\xBB\xBF \r\n{\\rtf1 a}") << "lettre"
        << "rtf";
    QTest::newRow("text named .rtf: the content wins") << QByteArray("pas du RTF") << "lettre.rtf"
                                                       << "txt";
    QTest::newRow("empty file named .rtf") << QByteArray() << "vide.rtf"
                                           << "txt";
    QTest::newRow("UTF-16 text, its zero bytes no NUL")
        << utf16le(QStringLiteral("été")) << "notes.txt"
        << "txt";
    QTest::newRow("Windows-1252 text") << QByteArray("\x9Cuvre") << "notes.txt"
                                       << "txt";
    QTest::newRow("binary bytes") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << "image.png"
                                  << "<aucun>";
    QTest::newRow("binary bytes named .txt") << QByteArray("ab\0cd", 5) << "notes.txt"
                                             << "<aucun>";
    QTest::newRow("UTF-16 text with a NUL character")
        << utf16le(QStringLiteral("a") + QChar(0) + QStringLiteral("b")) << "notes.txt"
        << "<aucun>";
}

void TestFormats::detection()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(nameOf(registry().detect(bytes, path)), expected);

    // Reading the file finds the same format, or refuses it as no text.
    QTemporaryDir dir;
    const QString file = dir.filePath(path);
    writeAll(file, bytes);
    const DocumentContent content = readDocumentContent(file, false);
    QCOMPARE(content.error, expected == QLatin1String("<aucun>") ? DocumentReadError::NotText
                                                                 : DocumentReadError::None);
    if (content.error == DocumentReadError::None)
        QCOMPARE(nameOf(content.format), expected);
}

void TestFormats::extensionAmongPossibleFormats_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    QTest::newRow("named .csv") << QByteArray("a;b\n1;2\n") << "table.csv"
                                << "csv";
    QTest::newRow("named .CSV") << QByteArray("a;b\n1;2\n") << "TABLE.CSV"
                                << "csv";
    QTest::newRow("named .txt") << QByteArray("a;b\n1;2\n") << "table.txt"
                                << "txt";
    QTest::newRow("no extension: the first possible") << QByteArray("a;b\n1;2\n") << "table"
                                                      << "txt";
    QTest::newRow("RTF named .csv: sure beats possible") << QByteArray("{\\rtf1 a}") << "table.csv"
                                                         << "rtf";
}

void TestFormats::extensionAmongPossibleFormats()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(nameOf(registryWithCsv().detect(bytes, path)), expected);
}

void TestFormats::lookup()
{
    const formats::FormatRegistry &formats = registry();
    QStringList names;
    for (const DocumentFormat *format : formats.writable())
        names << format->name();
    QCOMPARE(names, QStringList({u"txt"_qs, u"rtf"_qs, u"html"_qs, u"pdf"_qs}));
    QStringList readable;
    for (const DocumentFormat *format : formats.all()) {
        if (format->canRead())
            readable << format->name();
    }
    QCOMPARE(readable, QStringList({u"txt"_qs, u"rtf"_qs}));

    for (const QString &name : std::as_const(names)) {
        QVERIFY(formats.byName(name));
        QCOMPARE(formats.byName(name)->name(), name);
    }
    QCOMPARE(nameOf(formats.byName(u"RTF"_qs)), u"<aucun>"_qs);
    QCOMPARE(nameOf(formats.byName(u"doc"_qs)), u"<aucun>"_qs);

    // The extension names a format exactly as written, unless told otherwise.
    QCOMPARE(nameOf(formats.byPath(u"/home/zoé/lettre.rtf"_qs)), u"rtf"_qs);
    QCOMPARE(nameOf(formats.byPath(u"LETTRE.RTF"_qs)), u"<aucun>"_qs);
    QCOMPARE(nameOf(formats.byPath(u"LETTRE.RTF"_qs, Qt::CaseInsensitive)), u"rtf"_qs);
    QCOMPARE(nameOf(formats.byPath(u"notes.txt"_qs)), u"txt"_qs);
    QCOMPARE(nameOf(formats.byPath(u"page.htm"_qs)), u"html"_qs);
    QCOMPARE(nameOf(formats.byPath(u"script.py"_qs)), u"<aucun>"_qs);
    QCOMPARE(nameOf(formats.byPath(u"dir.rtf/notes"_qs)), u"<aucun>"_qs);

    // The editor's two modes.
    QCOMPARE(formats.plainText().name(), u"txt"_qs);
    QCOMPARE(formats.richText().name(), u"rtf"_qs);
    QCOMPARE(&formats.forMode(true), &formats.plainText());
    QCOMPARE(&formats.forMode(false), &formats.richText());
}

void TestFormats::plainTextModeReadsAnyTextAsText()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"lettre.rtf"_qs);
    writeAll(path, "{\\rtf1 {\\b gras}\\par}");
    QTextDocument document;
    DocumentContent content;
    QCOMPARE(readDocumentFile(path, true, document, &content), DocumentReadError::None);
    QCOMPARE(nameOf(content.format), u"txt"_qs);
    QCOMPARE(document.toPlainText(), u"{\\rtf1 {\\b gras}\\par}"_qs);

    // Binary bytes stay refused in that mode too.
    writeAll(path, QByteArray("ab\0cd", 5));
    QCOMPARE(readDocumentFile(path, true, document, &content), DocumentReadError::NotText);
    QCOMPARE(document.toPlainText(), u"{\\rtf1 {\\b gras}\\par}"_qs);
}

void TestFormats::textReadAndWrittenBack_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<LineEnding>("lineEnding");

    QTest::newRow("Windows-1252, CR LF") << QByteArray("\x9Cuvre\r\nd\xE9j\xE0\r\n")
                                         << TextEncoding::Windows1252 << LineEnding::CrLf;
    QTest::newRow("UTF-8 with its mark, CR") << QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\rhiver")
                                             << TextEncoding::Utf8Bom << LineEnding::Cr;
    QTest::newRow("UTF-16 LE, LF")
        << utf16le(QStringLiteral("un\ndeux\n")) << TextEncoding::Utf16LE << LineEnding::Lf;
    QTest::newRow("UTF-8, LF") << QByteArray("caf\xC3\xA9\n") << TextEncoding::Utf8
                               << LineEnding::Lf;
}

void TestFormats::textReadAndWrittenBack()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TextEncoding, encoding);
    QFETCH(LineEnding, lineEnding);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"notes.txt"_qs);
    writeAll(path, bytes);
    QTextDocument document;
    DocumentContent content;
    QCOMPARE(readDocumentFile(path, false, document, &content), DocumentReadError::None);
    QCOMPARE(nameOf(content.format), u"txt"_qs);
    QCOMPARE(content.encoding, encoding);
    QCOMPARE(content.lineEnding, lineEnding);
    QVERIFY(!document.toPlainText().contains(u'\r'));

    formats::WriteOptions options;
    options.encoding = content.encoding;
    options.lineEnding = content.lineEnding;
    const std::optional<QByteArray> written = content.format->write(document, options);
    QVERIFY(written);
    QCOMPARE(written->toHex(' '), bytes.toHex(' '));
}

void TestFormats::rtfReadAndWrittenBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"lettre.rtf"_qs);
    writeAll(path, "{\\rtf1\\ansi\\ansicpg1252 Un {\\b mot} en gras\\par\\'e9t\\'e9\\par}");
    QTextDocument document;
    DocumentContent content;
    QCOMPARE(readDocumentFile(path, false, document, &content), DocumentReadError::None);
    QCOMPARE(nameOf(content.format), u"rtf"_qs);

    // Written by the format the file came in, and read back by the registry.
    const std::optional<QByteArray> written = content.format->write(document, {});
    QVERIFY(written);
    QCOMPARE(nameOf(registry().detect(*written, QString())), u"rtf"_qs);
    const QString copy = dir.filePath(u"copie"_qs);
    writeAll(copy, *written);
    QTextDocument back;
    QCOMPARE(readDocumentFile(copy, false, back), DocumentReadError::None);
    QVERIFY(document.toPlainText().startsWith(u"Un mot en gras\nété"_qs));
    QCOMPARE(back.toPlainText(), document.toPlainText());
    QTextCursor word(&back);
    word.setPosition(4);
    QCOMPARE(word.charFormat().fontWeight(), int(QFont::Bold));
    word.setPosition(9);
    QCOMPARE(word.charFormat().fontWeight(), int(QFont::Normal));
}

void TestFormats::rtfWrittenInParts()
{
    QTextDocument document;
    QString text;
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("Paragraphe %1, écrit en plusieurs fois.\n").arg(i);
    document.setPlainText(text);

    const DocumentFormat &rich = registry().richText();
    const std::unique_ptr<formats::PartWrite> parts = rich.writeInParts(document);
    QVERIFY(parts);
    int rounds = 1;
    while (!parts->writeUntil(QDeadlineTimer(0)))
        ++rounds;
    QVERIFY(rounds > 1);
    QCOMPARE(parts->takeFile().join(), rich.write(document, {}).value());
}

void TestFormats::losses_data()
{
    QTest::addColumn<int>("content");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("expected");

    const QString formatting = u"la mise en forme des caractères et des paragraphes"_qs;
    const QString pictures = u"les images"_qs;
    const QString tables = u"la disposition des tableaux"_qs;
    const QString lists = u"la numérotation et les puces des listes"_qs;
    const QString notes = u"les notes de bas de page et de fin de document"_qs;
    const QString headers = u"les en-têtes et les pieds de page"_qs;

    const struct {
        const char *name;
        Content content;
        QStringList text;
        QStringList html;
    } rows[] = {
        {"plain paragraph", Plain, {}, {}},
        {"bold text", Formatted, {formatting}, {}},
        {"picture", Picture, {pictures}, {}},
        {"table", Table, {tables}, {}},
        {"list", List, {lists}, {}},
        {"note and header", NoteAndHeader, {notes, headers}, {notes, headers}},
    };
    for (const auto &row : rows) {
        QTest::addRow("%s, txt", row.name) << int(row.content) << u"txt"_qs << row.text;
        QTest::addRow("%s, html", row.name) << int(row.content) << u"html"_qs << row.html;
        QTest::addRow("%s, rtf", row.name) << int(row.content) << u"rtf"_qs << QStringList();
    }
}

void TestFormats::losses()
{
    QFETCH(int, content);
    QFETCH(QString, format);
    QFETCH(QStringList, expected);
    QTextDocument document;
    fill(document, Content(content));
    QCOMPARE(registry().byName(format)->losses(document), expected);
}

void TestFormats::dialogFilters()
{
    const QStringList textFiles = {
        u"Fichiers Texte (*.TXT) (*.TXT *.txt)"_qs,
        u"Fichiers Texte (*.BAT,*.CFG,*.INI) (*.BAT *.CFG *.INI *.bat *.cfg *.ini)"_qs,
        u"Fichiers CSS (*.CSS) (*.CSS *.css)"_qs,
        u"Fichiers C (*.CPP,*.H,*.C,*.HPP,*.BPR,*.BPK) "
        "(*.CPP *.H *.C *.HPP *.BPR *.BPK *.cpp *.h *.c *.hpp *.bpr *.bpk)"_qs,
        u"Fichiers Pascal (*.PAS,*.DPR,*.DSK,*.BDSPROJ) "
        "(*.PAS *.DPR *.DSK *.BDSPROJ *.pas *.dpr *.dsk *.bdsproj)"_qs,
        u"Fichiers PHP (*.PHP) (*.PHP *.php)"_qs,
        u"Fichiers HTML (*.HTML,*.HTM) (*.HTML *.HTM *.html *.htm)"_qs,
        u"Fichiers Sql (*.SQL) (*.SQL *.sql)"_qs,
        u"Fichiers XML (*.XML) (*.XML *.xml)"_qs,
        u"Fichiers Basic (*.BAS) (*.BAS *.bas)"_qs,
        u"Fichiers Java (*.JS) (*.JS *.js)"_qs,
        u"Fichier Python (*.PY) (*.PY *.py)"_qs,
        u"Fichiers Perl (*.PL,*.PM,*.CGI) (*.PL *.PM *.CGI *.pl *.pm *.cgi)"_qs,
        u"Fichiers C#(*.CS) (*.CS *.cs)"_qs,
        u"Fichiers KOK(*.KOK) (*.KOK *.kok)"_qs,
    };
    const QString everyFile = u"Fichiers Textes divers (*.*) (*)"_qs;
    QCOMPARE(registry().openDialogFilters(),
             QStringList{everyFile} << u"Fichiers Texte (*.RTF) (*.RTF *.rtf)"_qs << textFiles);
    QCOMPARE(registry().saveDialogFilters(), QStringList{everyFile} << textFiles);

    const QStringList saveAs = {u"Document RTF (*.rtf)"_qs, u"Texte brut (*.txt)"_qs};
    QCOMPARE(registry().saveAsFilters(), saveAs);
    QCOMPARE(nameOf(registry().bySaveAsFilter(saveAs[0])), u"rtf"_qs);
    QCOMPARE(nameOf(registry().bySaveAsFilter(saveAs[1])), u"txt"_qs);
    QCOMPARE(nameOf(registry().bySaveAsFilter(everyFile)), u"<aucun>"_qs);
}

QTEST_MAIN(TestFormats)
#include "tst_formats.moc"
