/*
 * Checks Trim, ExtractFileName, ExtractFileExt, ExtractFileDir and StrToInt against tables of
 * inputs and expected results. Qt Test pairs a test slot with the slot of the same name ending in
 * _data and runs it once per row, so the names and types of the columns must agree on both sides.
 * Accepted and refused numbers have separate tables, because a refusal shows as a ConversionError
 * and not as a value.
 */
#include "platform/Errors.h"
#include "platform/text/TextUtils.h"

#include <QtTest>

class TestTextUtils : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void trim_data();
    void trim();
    void pathParts_data();
    void pathParts();
    void strToInt_data();
    void strToInt();
    void strToIntRefuses_data();
    void strToIntRefuses();
};

void TestTextUtils::trim_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "Document 1"
                           << "Document 1";
    QTest::newRow("spaces") << "  a b  "
                            << "a b";
    // Control characters go together with the spaces, from both ends: U+0001 and U+001F are cut
    // here like the tab and the line end.
    QTest::newRow("controls") << QStringLiteral("\t\r\n\x01 nom \x1f") << "nom";
    QTest::newRow("only blanks") << QStringLiteral(" \t\n") << "";
    QTest::newRow("empty") << ""
                           << "";
    // U+00A0 is above U+0020 and stays.
    QTest::newRow("no-break space kept")
        << QStringLiteral("\u00A0x\u00A0") << QStringLiteral("\u00A0x\u00A0");
    QTest::newRow("accents") << QStringLiteral(" été ") << QStringLiteral("été");
}

void TestTextUtils::trim()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Trim(text), expected);
}

void TestTextUtils::pathParts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("dir");
    QTest::newRow("rtf") << "/home/léa/notes.rtf"
                         << "notes.rtf"
                         << ".rtf"
                         << "/home/léa";
    QTest::newRow("upper ext") << "/tmp/A.RTF"
                               << "A.RTF"
                               << ".RTF"
                               << "/tmp";
    QTest::newRow("two dots") << "/tmp/a.b.txt"
                              << "a.b.txt"
                              << ".txt"
                              << "/tmp";
    // Only a dot after the last slash starts an extension; the one in dir.v2 belongs to the
    // folder.
    QTest::newRow("dot in folder only") << "a/dir.v2/notes"
                                        << "notes"
                                        << ""
                                        << "a/dir.v2";
    QTest::newRow("no folder") << "notes.txt"
                               << "notes.txt"
                               << ".txt"
                               << "";
    // The extension includes its dot, so a name ending in a dot has the extension "." and not an
    // empty one.
    QTest::newRow("trailing dot") << "/tmp/notes."
                                  << "notes."
                                  << "."
                                  << "/tmp";
    // A leading dot counts like any other: the whole name is the extension as well.
    QTest::newRow("hidden file") << "/home/u/.profile"
                                 << ".profile"
                                 << ".profile"
                                 << "/home/u";
    // The root keeps its slash. An empty folder would mean a path without one, as in the "no
    // folder" row.
    QTest::newRow("root") << "/notes.rtf"
                          << "notes.rtf"
                          << ".rtf"
                          << "/";
    // After a closing slash the name is empty, and the folder comes back without that slash.
    QTest::newRow("folder path") << "/tmp/dossier/"
                                 << ""
                                 << ""
                                 << "/tmp/dossier";
}

void TestTextUtils::pathParts()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, ext);
    QFETCH(QString, dir);
    QCOMPARE(ExtractFileName(path), name);
    QCOMPARE(ExtractFileExt(path), ext);
    QCOMPARE(ExtractFileDir(path), dir);
}

void TestTextUtils::strToInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("ten") << "10" << 10;
    QTest::newRow("negative") << "-3" << -3;
    QTest::newRow("plus") << "+7" << 7;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("leading spaces") << "  12" << 12;
    // Both prefixes mean base 16: $1F is 1 * 16 + 15 = 31, and 0x10 is 16.
    QTest::newRow("hex dollar") << "$1F" << 31;
    QTest::newRow("hex 0x") << "0x10" << 16;
    QTest::newRow("max") << "2147483647" << 2147483647;
    // 2147483648 does not fit an int before the minus sign applies, hence the wider literal; the
    // cast gives the value the int type the column was declared with.
    QTest::newRow("min") << "-2147483648" << int(-2147483648LL);
}

void TestTextUtils::strToInt()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(StrToInt(text), expected);
}

void TestTextUtils::strToIntRefuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "ABC";
    QTest::newRow("decimal") << "1,5";
    // Blanks are forgiven in front of a number ("  12" gives 12 above) but not behind it.
    QTest::newRow("trailing space") << "10 ";
    QTest::newRow("sign only") << "-";
    // One more than the largest int, 2147483647: refused, not wrapped to a negative number.
    QTest::newRow("overflow") << "2147483648";
    // Unicode counts these as the digits 1 and 2, yet only ASCII digits make a number here.
    QTest::newRow("arabic-indic digits") << QStringLiteral("\u0661\u0662");
}

void TestTextUtils::strToIntRefuses()
{
    QFETCH(QString, text);
    try {
        StrToInt(text);
        // Reached only when StrToInt returned. An exception of another type is not caught below,
        // so it cannot pass for the expected refusal.
        QFAIL("no error raised");
    } catch (const ConversionError &e) {
        // The message quotes the text as it was given, blanks included: '10 ' keeps its trailing
        // space.
        QCOMPARE(e.message(),
                 QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(text));
    }
}

QTEST_GUILESS_MAIN(TestTextUtils)
#include "tst_textutils.moc"
