// Loading the word lists at start-up, and reading their bytes as text.

#include "dictionary/Fixture.h"
#include "support/TestSupport.h"

#include "app/Startup.h"
#include "app/Unit1.h"
#include "dictionary/Unit2.h"
#include "dictionary/WordLists.h"
#include "platform/ErrorBox.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Form1 serves every test here, while Form2 is rebuilt by createDictionary for each loading test,
// so that a test starts from a new window. The decoding rows need no window at all.
class WordListsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void decode_data();
    void decode();
    void loadsEveryListOnce();
    void firstUnreadableFileStopsTheLoading_data();
    void firstUnreadableFileStopsTheLoading();

private:
    // A new Form2 whose creation handler reads the lists in folder.
    void createDictionary(const QString &folder);
    QString check(const QString &word);
};

void WordListsTest::initTestCase()
{
    createForms();
}

void WordListsTest::cleanupTestCase()
{
    destroyForms();
}

// FormCreate is not called here: the tests call it themselves, one to catch its exception, the
// other to see the error box. DossierProgramme is set beforehand so that the new window finds it.
void WordListsTest::createDictionary(const QString &folder)
{
    Form1->DossierProgramme = folder;
    delete Form2;
    Form2 = new TForm2(Form1);
}

// Returns the message only; the letter count in Edit200 and the list in RichEdit22 stay filled for
// the caller to compare.
QString WordListsTest::check(const QString &word)
{
    Form2->Edit300->setText(word);
    Form2->Verif->click();
    return Form2->Edit100->text();
}

// Whatever the line breaks in the bytes, the text has LF between words and none after the last.
void WordListsTest::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    // 0xC9 followed by T is not valid UTF-8, so these bytes can only give É when read as
    // Windows-1252.
    QTest::newRow("Windows-1252, CR LF") << QByteArray("\xC9T\xC9\r\nMER\r\n") << "ÉTÉ\nMER";
    // 0x8C, 0x92 and 0x80 are control codes in Latin-1; a Latin-1 decoder would pass the row above
    // and fail here.
    QTest::newRow("Windows-1252 beyond Latin-1") << QByteArray("\x8C"
                                                               "UF\r\n\x92\r\n\x80\r\n")
                                                 << "ŒUF\n’\n€";
    QTest::newRow("UTF-8, LF") << QByteArray("\xC3\x89T\xC3\x89\nMER\n") << "ÉTÉ\nMER";
    // The mark must not remain as an invisible character before MER, where it would spoil
    // comparisons.
    QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xEF\xBB\xBFMER\n") << "MER";
    QTest::newRow("CR alone") << QByteArray("AIR\rMER\r") << "AIR\nMER";
    QTest::newRow("no final line break") << QByteArray("AIR\r\nMER") << "AIR\nMER";
    // Only the last line break is dropped; the empty line between two words stays.
    QTest::newRow("empty line kept") << QByteArray("AIR\r\n\r\nMER\r\n") << "AIR\n\nMER";
    QTest::newRow("empty") << QByteArray() << "";
}

void WordListsTest::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(decodeWordList(bytes), text);
}

void WordListsTest::loadsEveryListOnce()
{
    QTemporaryDir folder;
    QVERIFY(fixture::write(folder.path()));
    createDictionary(folder.path());
    try {
        Form2->FormCreate();
    } catch (const std::exception &error) {
        QFAIL(error.what());
    }
    // Slot n holds the words of n + 2 letters: slot 0 those of two letters, slot 1 those of three.
    for (int slot = 0; slot < kWordListCount; ++slot) {
        QCOMPARE(ListesMots[slot].bytes(), fixture::kFiles[slot]);
        QCOMPARE(ListesMots[slot].text(), fixture::listText(slot + 2));
    }

    // Files changed or removed afterwards make no difference.
    QVERIFY(QDir(folder.path()).remove(QStringLiteral("duos.dll")));
    QFile changed(folder.filePath(QStringLiteral("tang.dll")));
    QVERIFY(changed.open(QIODevice::WriteOnly));
    changed.write("LION\r\n");
    changed.close();
    QCOMPARE(check(QStringLiteral("ÉTÉ")), QStringLiteral("Ce Mot existe bien!!!"));
    QCOMPARE(check(QStringLiteral("LOUP")), QStringLiteral("Ce Mot existe bien!!!"));
    // LION reached the disk only after the loading, so finding it would mean that the files are
    // read again at each check.
    QCOMPARE(check(QStringLiteral("LION")), QStringLiteral("Ce Mot n'existe pas!!!"));
}

void WordListsTest::firstUnreadableFileStopsTheLoading_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folder"); // a folder stands where the file should be
    QTest::addColumn<QString>("reason");

    QTest::newRow("vers.dll missing")
        << "vers.dll" << false << "Le fichier spécifié est introuvable";
    QTest::newRow("entr.dll missing")
        << "entr.dll" << false << "Le fichier spécifié est introuvable";
    QTest::newRow("vers.dll is a folder") << "vers.dll" << true << "Le chemin désigne un dossier";
}

void WordListsTest::firstUnreadableFileStopsTheLoading()
{
    QFETCH(QString, name);
    QFETCH(bool, folder);
    QFETCH(QString, reason);

    QTemporaryDir lists;
    QVERIFY(fixture::write(lists.path(), name));
    if (folder)
        QVERIFY(QDir(lists.path()).mkdir(name));
    // Files after the failing one are not read.
    QVERIFY(QDir(lists.path()).remove(QStringLiteral("ordr.dll")));

    createDictionary(lists.path());
    // As at start-up: the error box, and the window goes on.
    const MessageBoxSeen box = runAndCloseMessageBox([] { guarded([] { Form2->FormCreate(); }); });
    QVERIFY(box.shown);
    QCOMPARE(box.icon, int(QMessageBox::Critical));
    QCOMPARE(box.title, QStringLiteral("Ondaline"));
    const QString path = lists.filePath(name);
    // The box names the first file that failed, not ordr.dll, which is missing too.
    QCOMPARE(box.text,
             QStringLiteral("Impossible d'ouvrir le fichier \"%1\". %2.").arg(path, reason));
    QVERIFY(!QApplication::activeModalWidget());

    // The failing file's place in kNames is also its slot. With a place of 3, slots 0 to 2 would
    // be filled and those from 3 on empty.
    const auto failed = int(std::find(fixture::kNames.begin(), fixture::kNames.end(), name) -
                            fixture::kNames.begin());
    for (int slot = 0; slot < kWordListCount; ++slot) {
        QCOMPARE(ListesMots[slot].bytes(), slot < failed ? fixture::kFiles[slot] : QByteArray());

        // The window works all the same, with the lists read before.
        const QString word = fixture::listText(slot + 2).section(u'\n', -1);
        // The word is the last line of the list that belongs in this slot, so it is found exactly
        // when that list was loaded.
        QCOMPARE(check(word), slot < failed ? QStringLiteral("Ce Mot existe bien!!!")
                                            : QStringLiteral("Ce Mot n'existe pas!!!"));
        // The letter count does not depend on the list: slot 0 gives 2 even when its list is
        // empty.
        QCOMPARE(Form2->Edit200->text(), QString::number(slot + 2));
        QCOMPARE(Form2->RichEdit22->toPlainText(),
                 slot < failed ? fixture::listText(slot + 2) : QString());
    }
}

QTEST_MAIN(WordListsTest)
#include "tst_wordlists.moc"
