// Plain-text files come back byte for byte, text that Windows-1252 cannot
// hold is written as UTF-8, and a failed save leaves the disk as it was.
#include "platform/documentfile/DocumentFile.h"
#include "platform/documentfile/DocumentSave.h"
#include "platform/formats/DocumentContent.h"
#include "support/Permissions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <cerrno>
#include <unistd.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Everything under a folder: names and contents.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QFileInfo &info :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System))
        files.insert(info.fileName(),
                     info.isDir() ? QByteArray("<dir>") : readAll(info.filePath()));
    return files;
}

} // namespace

class TestDocumentSave : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sameBytesBack_data();
    void sameBytesBack();
    void windows1252FallsBackToUtf8();
    void newDocumentIsUtf8WithLf();
    void failedSavesChangeNothing_data();
    void failedSavesChangeNothing();
    void unwritableFolder();
    void readOnlyTarget();
    void permissionsKept();
    void replacesTheWholeFile();
};

void TestDocumentSave::sameBytesBack_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");

    QTest::newRow("utf-8, LF, final newline")
        << QByteArray("premi\xC3\xA8re\nseconde\n") << int(TextEncoding::Utf8);
    QTest::newRow("utf-8 with mark, CR LF, no final newline")
        << QByteArray("\xEF\xBB\xBFun\r\ndeux \xE2\x82\xAC\r\ntrois") << int(TextEncoding::Utf8Bom);
    QTest::newRow("utf-16 LE, CR LF, beyond the BMP")
        << QByteArray("\xFF\xFE"
                      "a\0\r\0\n\0\x3D\xD8\x00\xDE\r\0\n\0",
                      16)
        << int(TextEncoding::Utf16LE);
    QTest::newRow("utf-16 BE, CR")
        << QByteArray("\xFE\xFF\0a\0\r\0\xE9\0\r", 10) << int(TextEncoding::Utf16BE);
    QTest::newRow("windows-1252, CR LF, no final newline")
        << QByteArray("\x9Cuvre \x80 \x92\r\nfin") << int(TextEncoding::Windows1252);
    QTest::newRow("windows-1252, undefined bytes")
        << QByteArray("\x81\x8D\x8F\x90\x9D\xE9\n") << int(TextEncoding::Windows1252);
    QTest::newRow("tabs and blank lines")
        << QByteArray("\tindent\xC3\xA9\n\n\n  \xC2\xA0\n") << int(TextEncoding::Utf8);
    QTest::newRow("a second mark is text")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << int(TextEncoding::Utf8Bom);
    QTest::newRow("object replacement character is text")
        << QByteArray("a\xEF\xBF\xBC b\n") << int(TextEncoding::Utf8);
    QTest::newRow("empty") << QByteArray() << int(TextEncoding::Utf8);
    QTest::newRow("line ends only") << QByteArray("\r\n\r\n") << int(TextEncoding::Utf8);
}

void TestDocumentSave::sameBytesBack()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"fichier.txt"_qs);
    writeAll(path, bytes);
    QTextDocument document;
    DocumentContent content;
    QCOMPARE(readDocumentFile(path, true, document, &content), DocumentReadError::None);
    QCOMPARE(int(content.encoding), encoding);

    TextEncoding used;
    const QByteArray saved = plainTextFile(document, content.encoding, content.lineEnding, &used);
    QCOMPARE(int(used), encoding);
    QCOMPARE(saved.toHex(' '), bytes.toHex(' '));

    const QString copy = dir.filePath(u"copie.txt"_qs);
    QCOMPARE(writeFileSafely(copy, saved).error, DocumentWriteError::None);
    QCOMPARE(readAll(copy), bytes);
}

void TestDocumentSave::windows1252FallsBackToUtf8()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"lettre.txt"_qs);
    writeAll(path, "\x9Cuvre\r\n");
    QTextDocument document;
    DocumentContent content;
    QCOMPARE(readDocumentFile(path, true, document, &content), DocumentReadError::None);
    QCOMPARE(content.encoding, TextEncoding::Windows1252);

    QTextCursor(&document).insertText(u"Ж "_qs);
    TextEncoding used;
    const QByteArray saved = plainTextFile(document, content.encoding, content.lineEnding, &used);
    QCOMPARE(used, TextEncoding::Utf8);
    QCOMPARE(saved, u"Ж œuvre\r\n"_qs.toUtf8()); // the line ends stay

    // Text the code page holds stays Windows-1252.
    QTextDocument french;
    french.setPlainText(u"œuvre €"_qs);
    QCOMPARE(plainTextFile(french, TextEncoding::Windows1252, LineEnding::Lf, &used),
             QByteArray("\x9Cuvre \x80"));
    QCOMPARE(used, TextEncoding::Windows1252);
}

void TestDocumentSave::newDocumentIsUtf8WithLf()
{
    QTextDocument document;
    document.setPlainText(u"été\nhiver"_qs);
    QCOMPARE(plainTextFile(document, TextEncoding::Utf8, LineEnding::Lf),
             QByteArray("\xC3\xA9t\xC3\xA9\nhiver"));
}

void TestDocumentSave::failedSavesChangeNothing_data()
{
    QTest::addColumn<QString>("target"); // under the temporary folder
    QTest::addColumn<int>("systemError");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing folder")
        << u"absent/doc.txt"_qs << ENOENT << u"Le chemin d'accès spécifié est introuvable"_qs;
    QTest::newRow("a folder") << u"dossier"_qs << EISDIR << u"Le chemin désigne un dossier"_qs;
    QTest::newRow("under a file") << u"existant.txt/doc.txt"_qs << ENOTDIR
                                  << u"Le chemin d'accès spécifié est introuvable"_qs;
}

void TestDocumentSave::failedSavesChangeNothing()
{
    QFETCH(QString, target);
    QFETCH(int, systemError);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(u"dossier"_qs));
    writeAll(dir.filePath(u"existant.txt"_qs), "avant");
    const auto before = snapshot(dir.path());

    const QString path = dir.filePath(target);
    const DocumentWriteResult result = writeFileSafely(path, "après");
    QCOMPARE(result.error, DocumentWriteError::CannotCreate);
    QCOMPARE(result.systemError, systemError);
    QCOMPARE(snapshot(dir.path()), before);
    QCOMPARE(fileCreateErrorMessage(path, result.systemError),
             u"Impossible de créer le fichier \"%1\". %2"_qs.arg(path, reason));
}

// A folder that takes no new file: a writable file in it is written in
// place, with its permissions; a new file is refused, the folder named.
void TestDocumentSave::unwritableFolder()
{
    QVERIFY(giveUpPermissionOverride());
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"protégé"_qs);
    QVERIFY(QDir().mkpath(folder));
    writeAll(folder + u"/doc.txt"_qs, "avant");
    const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther;
    QVERIFY(QFile::setPermissions(folder + u"/doc.txt"_qs, permissions));
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));

    QVERIFY(writesInPlace(folder + u"/doc.txt"_qs));
    const DocumentWriteResult result = writeFileSafely(folder + u"/doc.txt"_qs, "après");
    const DocumentWriteResult created = writeFileSafely(folder + u"/nouveau.txt"_qs, "après");
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    const QString refusal =
        fileCreateErrorMessage(folder + u"/nouveau.txt"_qs, created.systemError);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(result.error, DocumentWriteError::None);
    QCOMPARE(readAll(folder + u"/doc.txt"_qs), QByteArray("après"));
    QCOMPARE(QFileInfo(folder + u"/doc.txt"_qs).permissions() & 0x7077, permissions & 0x7077);
    QCOMPARE(created.error, DocumentWriteError::CannotCreate);
    QCOMPARE(created.systemError, EACCES);
    QCOMPARE(files, QStringList{u"doc.txt"_qs});
    QCOMPARE(refusal, u"Impossible de créer le fichier \"%1/nouveau.txt\". Accès refusé : le "
                      "dossier \"%1\" n'accepte pas de nouveau fichier"_qs.arg(folder));
}

void TestDocumentSave::readOnlyTarget()
{
    QVERIFY(giveUpPermissionOverride());
    QTemporaryDir dir;
    const QString path = dir.filePath(u"lecture-seule.txt"_qs);
    writeAll(path, "avant");
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
    const DocumentWriteResult result = writeFileSafely(path, "après");
    QCOMPARE(result.error, DocumentWriteError::CannotCreate);
    QCOMPARE(result.systemError, EACCES);
    QCOMPARE(readAll(path), QByteArray("avant"));
}

void TestDocumentSave::permissionsKept()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"script.sh"_qs);
    writeAll(path, "avant");
    const QFile::Permissions permissions =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(path, permissions));
    QCOMPARE(writeFileSafely(path, "après").error, DocumentWriteError::None);
    QCOMPARE(readAll(path), QByteArray("après"));
    QCOMPARE(QFileInfo(path).permissions() & 0x7077, permissions & 0x7077);
}

void TestDocumentSave::replacesTheWholeFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"long.txt"_qs);
    writeAll(path, QByteArray(10000, 'x'));
    QCOMPARE(writeFileSafely(path, "court").error, DocumentWriteError::None);
    QCOMPARE(readAll(path), QByteArray("court"));
    // No temporary file left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"long.txt"_qs});
}

QTEST_MAIN(TestDocumentSave)
#include "tst_documentsave.moc"
