/*
 * Checks the case and sentence rules for text by running them on small tables of input and
 * expected output. Qt Test calls the method ending in _data first, then the method of the same
 * name once for each row, which fetches its columns by name. One test has no table: it feeds
 * random texts to the two capitalizing functions and compares them with a slow letter-by-letter
 * model built on replaceAllExact. That model rests on replaceAllExact, whose own rows come first.
 */
#include "textcommands/CaseRules.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// The rules as the letters' replacements, taken one after the other on the
// whole text: what the commands must give.
QString byLetterReplacements(QString text, const QString &prefix)
{
    // The two strings are read in parallel, so a letter and its capital must stand at the same
    // index. They hold 26 plain letters and 5 accented ones; â and ç are absent, so the model
    // leaves them small.
    const QString small = QStringLiteral("abcdefghijklmnopqrstuvwxyzêéèàô");
    const QString capital = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÊÉÈÀÔ");
    // Each pass works on the result of the one before. The prefix is put back unchanged, so no
    // pass destroys a place a later one needs: "a. b. c" becomes "a. B. c" at b and "a. B. C" at
    // c.
    for (qsizetype i = 0; i < small.size(); ++i)
        text = replaceAllExact(text, prefix + small[i], prefix + capital[i]);
    return text;
}

} // namespace

// Several slots bear the name of the free function they test. Inside the class the member hides
// that function, so the calls need the leading ::.
class TestCaseRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void replaceAllExact_data();
    void replaceAllExact();
    void sentencePerLine_data();
    void sentencePerLine();
    void capitalizeLine_data();
    void capitalizeLine();
    void capitalAfterFullStop_data();
    void capitalAfterFullStop();
    void capitalAfterSpace_data();
    void capitalAfterSpace();
    void sameAsLetterByLetter();
    void caseMapping_data();
    void caseMapping();
};

void TestCaseRules::replaceAllExact_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    // Matches are taken at 0 and 2; the one at 1 overlaps the first and does not count.
    QTest::newRow("no overlap") << "aaaa"
                                << "aa"
                                << "b"
                                << "bb";
    // The replacement contains the pattern. A search resuming inside the inserted text would find
    // "a" again without end.
    QTest::newRow("not rescanned") << "ab"
                                   << "a"
                                   << "aa"
                                   << "aab";
    QTest::newRow("case-sensitive") << "Aa"
                                    << "a"
                                    << "x"
                                    << "Ax";
    QTest::newRow("none") << "abc"
                          << "z"
                          << "y"
                          << "abc";
    QTest::newRow("empty text") << ""
                                << "a"
                                << "b"
                                << "";
}

void TestCaseRules::replaceAllExact()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    QCOMPARE(::replaceAllExact(text, pattern, replacement), expected);
}

void TestCaseRules::sentencePerLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The space stays in front of the break, and the last full stop gets none because no space
    // follows it.
    QTest::newRow("three sentences") << "Un. Deux. Trois."
                                     << "Un. \nDeux. \nTrois.";
    // An existing break is not recognized, so applying the rule twice to the same text adds empty
    // lines.
    QTest::newRow("already at line end") << "Un. \nDeux"
                                         << "Un. \n\nDeux";
    QTest::newRow("no space") << "Un.Deux."
                              << "Un.Deux.";
    QTest::newRow("other marks") << "Oui! Non? Si: bon"
                                 << "Oui! Non? Si: bon";
    QTest::newRow("empty") << ""
                           << "";
}

void TestCaseRules::sentencePerLine()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(oneSentencePerLine(text), expected);
    // Ties the function to its plain definition, so both must change together.
    QCOMPARE(oneSentencePerLine(text), ::replaceAllExact(text, ". ", ". \n"));
}

void TestCaseRules::capitalizeLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    QTest::newRow("blanks around") << "  bonjour  "
                                   << "Bonjour";
    // Trimming leaves nothing here, so there is no first letter to raise.
    QTest::newRow("only blanks") << " \t  "
                                 << "";
    QTest::newRow("one letter") << "a"
                                << "A";
    QTest::newRow("ligature") << "œuvre"
                              << "Œuvre";
    QTest::newRow("accent") << "été"
                            << "Été";
    QTest::newRow("digit") << " 12 rue "
                           << "12 rue";
    // The first character left after trimming is the quotation mark. It has no capital, and the
    // rule does not look further for a letter.
    QTest::newRow("punctuation") << "« oui »"
                                 << "« oui »";
    // Control characters are stripped at both ends like blanks. The \t also ends the escape \x01,
    // which would otherwise take in any hex digits after it.
    QTest::newRow("control characters") << QStringLiteral("\x01\tça va\x1f") << "Ça va";
    QTest::newRow("already capital") << "Bonjour"
                                     << "Bonjour";
    QTest::newRow("only the first") << "le chat noir"
                                    << "Le chat noir";
    // The no-break space counts as the first character, so the a stays small. QString::trimmed
    // would remove it and break this row.
    QTest::newRow("no-break space kept") << QStringLiteral("\u00A0a") << QStringLiteral("\u00A0a");
    QTest::newRow("empty") << ""
                           << "";
}

void TestCaseRules::capitalizeLine()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QCOMPARE(::capitalizeLine(line), expected);
}

void TestCaseRules::capitalAfterFullStop_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "fin. début"
                           << "fin. Début";
    QTest::newRow("accent") << "fin. été"
                            << "fin. Été";
    // The letter must follow the full stop and one space directly; here a second space stands in
    // its place.
    QTest::newRow("two spaces") << "fin.  début"
                                << "fin.  début";
    QTest::newRow("exclamation") << "fin! début"
                                 << "fin! début";
    QTest::newRow("question") << "fin? début"
                              << "fin? début";
    QTest::newRow("colon") << "fin: début"
                           << "fin: début";
    // This row and the cedilla one fix the limit of the letter set: â and ç have capitals but are
    // left alone.
    QTest::newRow("circumflex a") << "fin. âge"
                                  << "fin. âge";
    QTest::newRow("cedilla") << "fin. ça"
                             << "fin. ça";
    QTest::newRow("line start") << "fin.\ndébut"
                                << "fin.\ndébut";
    QTest::newRow("first letter") << "début. fin"
                                  << "début. Fin";
    QTest::newRow("several") << "a. b. c. ô"
                             << "a. B. C. Ô";
}

void TestCaseRules::capitalAfterFullStop()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(::capitalAfterFullStop(text), expected);
}

void TestCaseRules::capitalAfterSpace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Of several spaces, the last one touches the letter, so "noir" still gets its capital.
    QTest::newRow("words") << "Le chat   noir"
                           << "Le Chat   Noir";
    QTest::newRow("accent") << "À la"
                            << "À La";
    QTest::newRow("apostrophe") << "L'été"
                                << "L'été";
    QTest::newRow("hyphen") << "Jean-pierre"
                            << "Jean-pierre";
    QTest::newRow("cedilla") << "X ça"
                             << "X ça";
    // The plain space is the sole trigger; a tab before the letter does not count.
    QTest::newRow("after a tab") << "un\tmot"
                                 << "un\tmot";
    QTest::newRow("ê é è à ô") << "x ê é è à ô"
                               << "x Ê É È À Ô";
}

void TestCaseRules::capitalAfterSpace()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(::capitalAfterSpace(text), expected);
}

void TestCaseRules::sameAsLetterByLetter()
{
    // Random texts over the characters that matter: the single pass gives what
    // the 31 replacements in their order give.
    const QString alphabet = QStringLiteral(". .  ab zêéèàôâçÉA!\n");
    // The fixed seed yields the same texts on each run, so a failure can be repeated. The alphabet
    // holds four spaces and two full stops among its 20 characters, which makes the pairs that
    // trigger a rule frequent.
    QRandomGenerator random(20261215);
    for (int round = 0; round < 2000; ++round) {
        QString text;
        // The upper bound is excluded, so lengths run from 0 to 39 and empty texts occur too.
        const int length = random.bounded(0, 40);
        for (int i = 0; i < length; ++i)
            text += alphabet.at(random.bounded(alphabet.size()));
        QCOMPARE(::capitalAfterFullStop(text), byLetterReplacements(text, QStringLiteral(". ")));
        QCOMPARE(::capitalAfterSpace(text), byLetterReplacements(text, QStringLiteral(" ")));
    }
}

void TestCaseRules::caseMapping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    QTest::newRow("accents") << "ÉTÉ été"
                             << "ÉTÉ ÉTÉ"
                             << "été été";
    QTest::newRow("ligature") << "œ Œ"
                              << "Œ Œ"
                              << "œ œ";
    // The full Unicode mapping turns ß into "SS". The simple one maps character by character and
    // keeps it.
    QTest::newRow("sharp s unchanged") << "ß"
                                       << "ß"
                                       << "ß";
    // Under Turkish rules i would become İ; the result must not depend on the language.
    QTest::newRow("dotted i, any language") << "i I"
                                            << "I I"
                                            << "i i";
    QTest::newRow("digits and punctuation") << "12, 3.4 !"
                                            << "12, 3.4 !"
                                            << "12, 3.4 !";
    // Each of these letters takes two QChars, a surrogate pair. Mapping QChar by QChar would leave
    // them unchanged.
    QTest::newRow("outside the first plane")
        << QStringLiteral("𐐨𐐀") << QStringLiteral("𐐀𐐀") << QStringLiteral("𐐨𐐨");
}

void TestCaseRules::caseMapping()
{
    QFETCH(QString, text);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QCOMPARE(simpleUpperCase(text), upper);
    QCOMPARE(simpleLowerCase(text), lower);
    // Text positions stay valid after the mapping because the length in QChars is kept.
    QCOMPARE(simpleUpperCase(text).size(), text.size());
}

QTEST_GUILESS_MAIN(TestCaseRules)
#include "tst_caserules.moc"
