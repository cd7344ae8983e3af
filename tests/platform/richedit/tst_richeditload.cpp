/*
 * Loads whole files into a RichEdit and checks the text, encoding and line ending that result, the
 * undo state, and that a failed read leaves the old content in place. Qt Test calls init before
 * every test function and data row, so each run starts with an empty temporary folder, into which
 * write puts the bytes to load. The _data slots supply rows that the slot of the same name fetches
 * one at a time. Failures are expected as exceptions: FileOpenError when the path cannot be
 * opened, StreamError when the bytes read are refused.
 */
#include "platform/Errors.h"
#include "platform/richedit/RichEdit.h"
#include "platform/rtf/RtfReader.h"
#include "support/EditorHelpers.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <unistd.h>

// The data columns below hold these enums, and QTest::addColumn works through the metatype system.
Q_DECLARE_METATYPE(TextEncoding)
Q_DECLARE_METATYPE(LineEnding)

// Whole-file reading into the editor.
class TestRichEditLoad : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void readsPlainTextFiles_data();
    void readsPlainTextFiles();
    void rtfGoesThroughTheReaderOnlyInRtfMode();
    void loadingIsNotAnUndoStep();
    void failedReadsKeepTheContent_data();
    void failedReadsKeepTheContent();
    void unreadableFile();
    void readDocumentTakesThePlace();

private:
    QString write(const QString &name, const QByteArray &bytes);
    // Replaced in init; destroying the previous QTemporaryDir deletes its folder, so files of one
    // row cannot be found by the next.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// Used both as RTF with a bold run and as literal source text. It is pure ASCII, so fromLatin1
// gives its exact characters. Of the two spaces after \b0, the first ends the control word and the
// second belongs to the text.
constexpr char rtfSample[] =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Bonjour \\b le\\b0  monde.\\par}";

} // namespace

void TestRichEditLoad::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Returns the full path of the file written. QVERIFY cannot be used in a function that returns a
// value, so a failed open or a short write ends the whole program through qFatal. The QFile closes
// on return, which flushes the bytes before a caller loads them. Subfolders are not created.
QString TestRichEditLoad::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test file %s", qPrintable(path));
    return path;
}

void TestRichEditLoad::readsPlainTextFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("plainText");
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<LineEnding>("ending");

    // None of these six rows starts like RTF, so both modes must give the same result; with the
    // two rows after the loop that makes 14.
    for (const bool plain : {false, true}) {
        const char *mode = plain ? "plain-text mode" : "RTF mode";
        QTest::addRow("empty file, %s", mode)
            << QByteArray() << plain << QString() << TextEncoding::Utf8 << LineEnding::Lf;
        QTest::addRow("utf-8 lines, %s", mode)
            << QByteArray("\xC3\xA9t\xC3\xA9\nhiver\n") << plain << u"été\nhiver\n"_qs
            << TextEncoding::Utf8 << LineEnding::Lf;
        QTest::addRow("windows-1252 with CR LF, %s", mode)
            << QByteArray("\x9C"
                          "uvre\r\n\x80 5\r\n")
            << plain << u"œuvre\n€ 5\n"_qs << TextEncoding::Windows1252 << LineEnding::CrLf;
        // The length is given because the bytes contain NULs, at which the constructor would
        // otherwise stop. Eight bytes are the mark, "a", CR and "b"; the CR arrives in the editor
        // as a line feed and is remembered as the line ending.
        QTest::addRow("utf-16 le mark with CR, %s", mode)
            << QByteArray("\xFF\xFE\x61\x00\x0D\x00\x62\x00", 8) << plain << u"a\nb"_qs
            << TextEncoding::Utf16LE << LineEnding::Cr;
        QTest::addRow("utf-16 be mark, %s", mode)
            << QByteArray("\xFE\xFF\x00\xE9", 4) << plain << u"é"_qs << TextEncoding::Utf16BE
            << LineEnding::Lf;
        QTest::addRow("utf-8 mark, %s", mode)
            << QByteArray("\xEF\xBB\xBFtexte") << plain << u"texte"_qs << TextEncoding::Utf8Bom
            << LineEnding::Lf;
    }
    QTest::newRow("RTF source in plain-text mode")
        << QByteArray(rtfSample) << true << QString::fromLatin1(rtfSample) << TextEncoding::Utf8
        << LineEnding::Lf;
    // The opening group lacks the "f" of {\rtf, so even RTF mode has to keep it as literal text.
    QTest::newRow("almost RTF is text")
        << QByteArray("{\\rt1 texte}") << false << u"{\\rt1 texte}"_qs << TextEncoding::Utf8
        << LineEnding::Lf;
}

void TestRichEditLoad::readsPlainTextFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, plainText);
    QFETCH(QString, text);
    QFETCH(TextEncoding, encoding);
    QFETCH(LineEnding, ending);

    RichEdit edit;
    edit.setWholeText(u"ancien\ncontenu\nlong"_qs);
    // Bold on "ancien" makes any leftover of the old formatting visible in the weight check at the
    // end.
    makeBold(edit, 0, 6);
    edit.setPlainTextMode(plainText);
    edit.LoadFromFile(write(u"texte.txt"_qs, bytes));

    QCOMPARE(edit.wholeText(), text);
    QCOMPARE(edit.encoding(), encoding);
    QCOMPARE(edit.lineEnding(), ending);
    QCOMPARE(edit.PlainText(), plainText); // reading never changes the mode
    // Text arrives in the default format, nothing of the old content left.
    QTextCursor cursor(edit.document());
    // charFormat describes the character before the cursor, so one step right gives the format of
    // the first character. In the empty rows the move does nothing and the format at the start is
    // checked.
    cursor.movePosition(QTextCursor::NextCharacter);
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Normal));
}

void TestRichEditLoad::rtfGoesThroughTheReaderOnlyInRtfMode()
{
    const QString path = write(u"lettre.rtf"_qs, QByteArray(rtfSample));
    QTextDocument expected;
    // The expected text comes from the reader itself, so this test checks which way the file takes
    // through the editor, not how RTF is parsed.
    QCOMPARE(rtf::read(QByteArray(rtfSample), expected).error, rtf::ReadError::None);

    RichEdit edit;
    edit.LoadFromFile(path);
    QCOMPARE(edit.document()->toPlainText(), expected.toPlainText());
    QCOMPARE(edit.encoding(), TextEncoding::Utf8);

    // Same file, other mode: now the source has to appear character for character.
    edit.setPlainTextMode(true);
    edit.LoadFromFile(path);
    QCOMPARE(edit.wholeText(), QString::fromLatin1(rtfSample));
}

void TestRichEditLoad::loadingIsNotAnUndoStep()
{
    RichEdit edit;
    edit.setDefaultAttributes(u"Carlito"_qs, 10);
    edit.setPageColor(QColor(Qt::cyan));
    // Typing creates an undo step that the load must then discard, otherwise undo could bring back
    // text of the previous document.
    QTest::keyClicks(&edit, u"tape"_qs);
    QVERIFY(edit.document()->isUndoAvailable());

    for (const bool plain : {true, false}) {
        edit.setPlainTextMode(plain);
        edit.LoadFromFile(write(u"a.txt"_qs, QByteArray("un\ndeux")));
        QVERIFY(!edit.document()->isUndoAvailable());
        QVERIFY(!edit.document()->isModified());
        QCOMPARE(edit.SelStart(), 0);
        // With nothing to undo, this must leave the loaded text alone. The default font and page
        // colour set before the loop belong to the editor and have to outlast both loads.
        edit.undo();
        QCOMPARE(edit.wholeText(), u"un\ndeux"_qs);
        QCOMPARE(edit.defaultFaceName(), u"Carlito"_qs);
        QCOMPARE(edit.pageColor(), QColor(Qt::cyan));
    }

    // What was read is remembered until the next document.
    edit.LoadFromFile(write(u"b.txt"_qs, QByteArray("caf\xE9\r\n")));
    QCOMPARE(edit.encoding(), TextEncoding::Windows1252);
    edit.Clear();
    QCOMPARE(edit.encoding(), TextEncoding::Utf8);
    QCOMPARE(edit.lineEnding(), LineEnding::Lf);
}

void TestRichEditLoad::failedReadsKeepTheContent_data()
{
    QTest::addColumn<QString>("name");     // under the test folder
    QTest::addColumn<QByteArray>("bytes"); // written there unless null
    QTest::addColumn<bool>("plainText");
    // Selects the exception expected: true for FileOpenError, whose message ends with the reason,
    // false for StreamError, whose message has none.
    QTest::addColumn<bool>("openError");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing file") << u"absent.rtf"_qs << QByteArray() << false << true
                                  << u"Le fichier spécifié est introuvable"_qs;
    QTest::newRow("missing folder") << u"absent/x.txt"_qs << QByteArray() << true << true
                                    << u"Le fichier spécifié est introuvable"_qs;
    // The test first writes plein.txt as an ordinary file, so a path leading through it fails with
    // a different reason than a folder that does not exist.
    QTest::newRow("a file taken for a folder")
        << u"plein.txt/x.txt"_qs << QByteArray() << false << true
        << u"Le chemin d'accès spécifié est introuvable"_qs;
    // An empty name stands for the test folder itself.
    QTest::newRow("a folder") << QString() << QByteArray() << false << true
                              << u"Le chemin désigne un dossier"_qs;
    QTest::newRow("binary data in RTF mode")
        << u"image.png"_qs << QByteArray("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", 16) << false
        << false << QString();
    // The literal is split because E is a hexadecimal digit and would otherwise be taken into the
    // \x7F escape.
    QTest::newRow("binary data in plain-text mode") << u"prog.bin"_qs
                                                    << QByteArray("\x7F"
                                                                  "ELF\x02\x01\x01\x00",
                                                                  8)
                                                    << true << false << QString();
    QTest::newRow("a NUL character in utf-16")
        << u"nul.txt"_qs << QByteArray("\xFF\xFE\x61\x00\x00\x00", 6) << false << false
        << QString();
}

void TestRichEditLoad::failedReadsKeepTheContent()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, plainText);
    QFETCH(bool, openError);
    QFETCH(QString, reason);

    write(u"plein.txt"_qs, "x");
    const QString path = name.isEmpty() ? m_dir->path() : m_dir->filePath(name);
    // Null, not empty, is the test: a null array marks rows whose path must not be created.
    // Calling write for a path inside a missing folder would end the program.
    if (!bytes.isNull())
        write(name, bytes);

    RichEdit edit;
    // Windows-1252 and CR LF both differ from the UTF-8 and LF that Clear sets, so the checks at
    // the end would notice a failed load that reset them.
    edit.LoadFromFile(write(u"avant.txt"_qs, QByteArray("caf\xE9\r\navant")));
    makeBold(edit, 0, 2);
    edit.setPlainTextMode(plainText);
    try {
        edit.LoadFromFile(path);
        QFAIL("the read should have failed");
    } catch (const FileOpenError &error) {
        QVERIFY(openError);
        QCOMPARE(error.message(),
                 u"Impossible d'ouvrir le fichier \"%1\". %2"_qs.arg(path, reason));
    } catch (const StreamError &error) {
        QVERIFY(!openError);
        QCOMPARE(error.message(), u"Erreur au chargement du flux"_qs);
    }
    QCOMPARE(edit.wholeText(), u"café\navant"_qs);
    QTextCursor cursor(edit.document());
    cursor.setPosition(1);
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
    // A successful load empties the undo stack; after a failed one the earlier bold step has to be
    // still there.
    QVERIFY(edit.document()->isUndoAvailable());
    QCOMPARE(edit.encoding(), TextEncoding::Windows1252);
    QCOMPARE(edit.lineEnding(), LineEnding::CrLf);
}

void TestRichEditLoad::unreadableFile()
{
    if (::geteuid() == 0)
        QSKIP("file permissions do not bind the superuser");
    const QString path = write(u"secret.txt"_qs, "secret");
    // The owner may write but not read, so the file exists and opening it for reading is what
    // fails.
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    RichEdit edit;
    edit.setWholeText(u"garde"_qs);
    try {
        edit.LoadFromFile(path);
        QFAIL("the read should have failed");
    } catch (const FileOpenError &error) {
        QCOMPARE(error.message(),
                 u"Impossible d'ouvrir le fichier \"%1\". Accès refusé"_qs.arg(path));
    }
    QCOMPARE(edit.wholeText(), u"garde"_qs);
}

void TestRichEditLoad::readDocumentTakesThePlace()
{
    // The document read replaces the one shown whole: lists, tables and
    // pictures come with it, the editor edits it as its own, and the
    // documents it replaces do not pile up.
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // PNG is lossless, so the picture read back can be compared pixel for pixel with this one.
    picture.save(&buffer, "PNG");
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"
                           "{\\*\\listtable{\\list\\listid1{\\listlevel\\levelnfc0}}}"
                           "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
                           "\\pard\\ls1 premier\\par\\pard\\ls1 second\\par\\pard "
                           "\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row\\pard "
                           "{\\pict\\pngblip " +
                           png.toHex() + "} fin\\par}";
    const QString path = write(u"complet.rtf"_qs, rtf);

    RichEdit edit;
    for (int i = 0; i < 3; ++i)
        edit.LoadFromFile(path);

    // After three loads a single child document may remain, which shows that the replaced ones
    // were deleted.
    QCOMPARE(edit.findChildren<QTextDocument *>().size(), 1);
    QTextDocument *document = edit.document();
    QVERIFY(document->begin().textList());
    QCOMPARE(document->begin().textList()->count(), 2);
    const QTextCursor inTable = document->find(u"b"_qs, 0, QTextDocument::FindWholeWords);
    QVERIFY2(inTable.currentTable(), qPrintable(document->toPlainText()));
    const QTextBlock last = document->lastBlock();
    QTextCharFormat imageFormat;
    for (auto it = last.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat())
            imageFormat = it.fragment().charFormat();
    QVERIFY(imageFormat.isImageFormat());
    // The image format holds just a name; the pixels are a resource of the document under that
    // name, so they must have come along with it. The conversion below evens out the pixel format,
    // which decoding may change.
    const QVariant shown =
        document->resource(QTextDocument::ImageResource, QUrl(imageFormat.toImageFormat().name()));
    QCOMPARE(shown.value<QImage>().convertToFormat(QImage::Format_RGB32), picture);

    QTest::keyClicks(&edit, u"X"_qs);
    QVERIFY(edit.wholeText().startsWith(u"Xpremier"_qs));
    edit.undo();
    QVERIFY(edit.wholeText().startsWith(u"premier"_qs));
    // One undo removes the typed X and reaches the bottom of the stack, so the load itself added
    // no step. The pointer is still good because nothing was loaded since it was taken.
    QVERIFY(!document->isUndoAvailable());
}

QTEST_MAIN(TestRichEditLoad)
#include "tst_richeditload.moc"
