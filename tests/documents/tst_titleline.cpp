/*
 * Checks that titleLine puts one blank before the name for every full 60 pixels of width and drops
 * white space around the name. Each row supplies a width, a raw name, the expected blank count and
 * the expected name, and a single comparison rebuilds the whole line from the last two.
 */
#include "documents/TitleLine.h"

#include <QtTest>

class TestTitleLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void titleLine_data();
    void titleLine();
};

void TestTitleLine::titleLine_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("spaces");
    QTest::addColumn<QString>("shown");
    QTest::newRow("designed width") << 1680 << "Document 1" << 28 << "Document 1";
    // The division rounds down: 1919 / 60 gives 31, and one more pixel gives 32.
    QTest::newRow("1919 px") << 1919 << "Document 1" << 31 << "Document 1";
    QTest::newRow("1920 px") << 1920 << "Document 1" << 32 << "Document 1";
    QTest::newRow("59 px") << 59 << "Document 1" << 0 << "Document 1";
    QTest::newRow("60 px") << 60 << "Document 1" << 1 << "Document 1";
    QTest::newRow("surrounding blanks") << 1680 << " \t notes.rtf \r\n" << 28 << "notes.rtf";
    QTest::newRow("inner blanks kept") << 120 << "  mes notes.txt " << 2 << "mes notes.txt";
    QTest::newRow("real characters")
        << 600 << QStringLiteral("Œuvre — été ✓.rtf") << 10 << QStringLiteral("Œuvre — été ✓.rtf");
    QTest::newRow("full path") << 1680 << "/home/léa/lettre.rtf" << 28 << "/home/léa/lettre.rtf";
    QTest::newRow("empty name") << 1680 << "" << 28 << "";
}

void TestTitleLine::titleLine()
{
    QFETCH(int, width);
    QFETCH(QString, name);
    QFETCH(int, spaces);
    QFETCH(QString, shown);
    // The leading :: is needed because the test slot of the same name hides the free function.
    QCOMPARE(::titleLine(width, name), QString(spaces, u' ') + shown);
}

QTEST_GUILESS_MAIN(TestTitleLine)
#include "tst_titleline.moc"
