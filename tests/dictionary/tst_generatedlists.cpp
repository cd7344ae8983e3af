// The word lists the build generates beside the executables, and the program
// starting with them.

#include "app/Startup.h"
#include "app/Unit1.h"
#include "dictionary/Unit2.h"
#include "platform/text/Encoding.h"
#include "dictionary/WordLists.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QtTest>

class GeneratedListsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyLineHasTheLengthOfItsList_data();
    void everyLineHasTheLengthOfItsList();
    void startUpLoadsThem_data();
    void startUpLoadsThem();
    void cleanupTestCase();
};

void GeneratedListsTest::everyLineHasTheLengthOfItsList_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QStringList>("common"); // words the list must hold

    QTest::newRow("entr.dll") << 2 << QStringList{"AU", "DE", "ÇA"};
    QTest::newRow("duos.dll") << 3 << QStringList{"ÉTÉ", "MER", "ÂGE"};
    QTest::newRow("tang.dll") << 4 << QStringList{"CHAT", "NOËL"};
    QTest::newRow("vers.dll") << 5 << QStringList{"ARBRE", "FRÈRE"};
    QTest::newRow("bord.dll") << 6 << QStringList{"MAISON", "GARÇON"};
    QTest::newRow("axes.dll") << 7 << QStringList{"FENÊTRE", "GARÇONS"};
    QTest::newRow("este.dll") << 8 << QStringList{"MONTAGNE", "AUJOURD'"};
    QTest::newRow("usar.dll") << 9 << QStringList{"CHOCOLATS"};
    QTest::newRow("rond.dll") << 10 << QStringList{"ORDINATEUR"};
    QTest::newRow("intr.dll") << 11 << QStringList{"AUJOURD'HUI"};
    QTest::newRow("dues.dll") << 12 << QStringList{"BIBLIOTHÈQUE"};
    QTest::newRow("care.dll") << 13 << QStringList{"CONSTITUTIONS"};
    QTest::newRow("gaze.dll") << 14 << QStringList{"INDÉPENDAMMENT", "EXTRAORDINAIRE"};
    QTest::newRow("ordr.dll") << 15 << QStringList{"MÉDITERRANÉENNE", "RÉVOLUTIONNAIRE"};
}

void GeneratedListsTest::everyLineHasTheLengthOfItsList()
{
    QFETCH(int, length);
    QFETCH(QStringList, common);

    const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                         QString::fromLatin1(QTest::currentDataTag());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.endsWith("\r\n"));
    const QStringList words = fromWindows1252(bytes).chopped(2).split(QStringLiteral("\r\n"));
    QVERIFY(words.size() > 20);

    QSet<QString> seen;
    for (const QString &word : words) {
        QVERIFY2(word.size() == length, qPrintable(word));
        QVERIFY2(word == word.toUpper(), qPrintable(word));
        QVERIFY2(!seen.contains(word), qPrintable(word));
        seen.insert(word);
    }
    for (const QString &word : common)
        QVERIFY2(seen.contains(word), qPrintable(word));
}

void GeneratedListsTest::startUpLoadsThem_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("message");

    const QString found = QStringLiteral("Ce Mot existe bien!!!");
    const QString absent = QStringLiteral("Ce Mot n'existe pas!!!");
    QTest::newRow("ÉTÉ") << QStringLiteral("ÉTÉ") << found;
    QTest::newRow("MAISON") << QStringLiteral("MAISON") << found;
    QTest::newRow("AUJOURD'HUI") << QStringLiteral("AUJOURD'HUI") << found;
    QTest::newRow("ÉCRIRE") << QStringLiteral("ÉCRIRE") << found;
    QTest::newRow("ECRIRE") << QStringLiteral("ECRIRE") << absent;
    QTest::newRow("MAISONX") << QStringLiteral("MAISONX") << absent;
}

void GeneratedListsTest::startUpLoadsThem()
{
    QFETCH(QString, word);
    QFETCH(QString, message);

    if (!Form1) {
        // Every list is there, so start-up shows no error box.
        try {
            loadWordLists(QCoreApplication::applicationDirPath());
        } catch (const std::exception &error) {
            QFAIL(error.what());
        }
        createForms();
        for (const WordList &list : ListesMots)
            QVERIFY(!list.bytes().isEmpty());
    }
    Form2->Edit300->setText(word);
    Form2->Verif->click();
    QCOMPARE(Form2->Edit100->text(), message);
    // The whole list, and the word selected where it stands in it.
    const QString &list = ListesMots[wordListSlot(int(word.size()))].text();
    QCOMPARE(Form2->RichEdit22->toPlainText(), list);
    const QTextCursor selection = Form2->RichEdit22->textCursor();
    if (message == QStringLiteral("Ce Mot existe bien!!!")) {
        QCOMPARE(selection.selectionStart(), list.indexOf(u'\n' + word + u'\n') + 1);
        QCOMPARE(selection.selectedText(), word);
        QCOMPARE(Form2->RichEdit11->toPlainText(), word);
    } else {
        QVERIFY(!selection.hasSelection());
        QCOMPARE(Form2->RichEdit11->toPlainText(), list);
    }
}

void GeneratedListsTest::cleanupTestCase()
{
    destroyForms();
}

QTEST_MAIN(GeneratedListsTest)
#include "tst_generatedlists.moc"
