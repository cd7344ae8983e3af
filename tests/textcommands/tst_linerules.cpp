/*
 * Pins the exact text that four free functions return: the list of symbols, the line drawn from
 * one of them, the date stamp and the caret position. symbolLine and dateStamp run once for each
 * row of their data slot, while the other two slots call their function directly.
 */
#include "textcommands/LineRules.h"

#include <QtTest>

class TestLineRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void symbolItems();
    void symbolLine_data();
    void symbolLine();
    void dateStamp_data();
    void dateStamp();
    void caretPositionText();
};

void TestLineRules::symbolItems()
{
    // The leading :: is needed because the slot has the same name and would be found first.
    const QStringList items = ::symbolItems();
    QCOMPARE(items.size(), 143);
    QCOMPARE(items.first(), QStringLiteral("//----"));
    QCOMPARE(items.at(1), QStringLiteral(" "));
    QCOMPARE(items.at(94), QStringLiteral("~"));
    QVERIFY(!items.contains(QStringLiteral("b")));
    QVERIFY(items.contains(QStringLiteral("B")));
    QCOMPARE(items.at(95), QStringLiteral("€"));
    QCOMPARE(items.at(96), QStringLiteral("¡"));
    // Item 108 holds two characters, the soft hyphen and the registered sign, so the length check
    // in the loop below exempts it.
    QCOMPARE(items.at(108), QString::fromUtf16(u"\u00AD\u00AE"));
    QCOMPARE(items.at(109), QStringLiteral("¯"));
    QCOMPARE(items.mid(126).join(QString()), QStringLiteral("×ØÞßæçèéêëïîñôö÷ø"));
    for (qsizetype i = 1; i < items.size(); ++i)
        QVERIFY2(items.at(i).size() == 1 || i == 108, qPrintable(items.at(i)));
}

void TestLineRules::symbolLine_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("line");
    // 2 slashes and 75 dashes make 77 characters, one fewer than the 78 of a repeated symbol.
    QTest::newRow("dash line") << "//----" << QStringLiteral("//") + QString(75, u'-');
    QTest::newRow("hyphen") << "-" << QString(78, u'-');
    QTest::newRow("space") << " " << QString(78, u' ');
    QTest::newRow("euro") << "€" << QString(78, QChar(0x20AC));
    QTest::newRow("e acute") << "é" << QString(78, QChar(0xE9));
    // Only the first character of the pair is repeated.
    QTest::newRow("soft hyphen and registered")
        << QString::fromUtf16(u"\u00AD\u00AE") << QString(78, QChar(0xAD));
    QTest::newRow("nothing chosen") << ""
                                    << "";
}

void TestLineRules::symbolLine()
{
    QFETCH(QString, item);
    QFETCH(QString, line);
    QCOMPARE(::symbolLine(item), line);
    if (item == QStringLiteral("//----"))
        QCOMPARE(line.size(), 77);
}

void TestLineRules::dateStamp_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    // The locale orders the date; the two spaces after it belong to the stamp.
    QTest::newRow("France") << QLocale(QLocale::French, QLocale::France) << "Le 14/12/2020  ";
    QTest::newRow("Canada") << QLocale(QLocale::French, QLocale::Canada) << "Le 2020-12-14  ";
}

void TestLineRules::dateStamp()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QCOMPARE(::dateStamp(QDate(2020, 12, 14), locale), expected);
}

void TestLineRules::caretPositionText()
{
    QCOMPARE(::caretPositionText(1, 1), QStringLiteral("LIGNE: 1    COLONNE: 1"));
    QCOMPARE(::caretPositionText(12, 105), QStringLiteral("LIGNE: 12    COLONNE: 105"));
}

QTEST_GUILESS_MAIN(TestLineRules)
#include "tst_linerules.moc"
