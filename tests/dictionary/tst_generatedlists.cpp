// The word lists the build generates beside the executables, and the program
// starting with them and finding their words as a user types them.

#include "app/Startup.h"
#include "app/Unit1.h"
#include "dictionary/Unit2.h"
#include "dictionary/WordLists.h"
#include "platform/text/Encoding.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QtTest>

namespace {

// Shared on purpose by the data rows and the checks: startUpLoadsThem compares a row's message
// with it to choose its branch, and typeAndCheck expects it after each lookup.
const QString kFound = QStringLiteral("Ce Mot existe bien!!!");

// A word is written with letters, hyphens and apostrophes, nothing else: an
// abbreviation's period ("CIT.") or a digit makes an entry no one can type as
// a word.
bool isWordSpelling(const QString &word)
{
    // An empty word passes, as the loop finds nothing to reject; the caller's length check, which
    // comes first, catches that case. Both the straight apostrophe and U+2019 are accepted.
    for (const QChar c : word) {
        if (!c.isLetter() && c != u'-' && c != u'\'' && c != u'\u2019')
            return false;
    }
    return true;
}

} // namespace

// The forms are created once and shared by all the rows, so the entry and the text areas still
// hold the previous row's word when a row begins. Each lookup therefore replaces the entry's text
// before it presses Verif.
class GeneratedListsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyLineHasTheLengthOfItsList_data();
    void everyLineHasTheLengthOfItsList();
    void startUpLoadsThem_data();
    void startUpLoadsThem();
    void wordsWithLigaturesAreFound_data();
    void wordsWithLigaturesAreFound();
    void wordsFoundBeforeAreStillFound_data();
    void wordsFoundBeforeAreStillFound();
    void cleanupTestCase();

private:
    // Both typing tests go through here: typed is what the keys send, shown what the entry must
    // make of it. A failed check returns from this helper alone, so the callers have nothing after
    // the call.
    void typeAndCheck(const QString &typed, const QString &shown);
};

void GeneratedListsTest::initTestCase()
{
    // Every list is there, so start-up shows no error box.
    try {
        // An exception becomes a test failure with its own message, and QFAIL returns before any
        // form is created.
        loadWordLists(QCoreApplication::applicationDirPath());
    } catch (const std::exception &error) {
        QFAIL(error.what());
    }
    createForms();
    // A slot left empty stops the run here, rather than showing up later as words not found.
    for (const WordList &list : ListesMots)
        QVERIFY(!list.bytes().isEmpty());
    // typeAndCheck sends mouse clicks and compares the focus widget, which needs a window that is
    // shown and active.
    Form2->show();
    Form2->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
}

void GeneratedListsTest::everyLineHasTheLengthOfItsList_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QStringList>("common"); // words the list must hold

    // The row's name is also the file's name: the test builds its path from currentDataTag(), so
    // renaming a row makes it open another file.
    QTest::newRow("entr.dll") << 2 << QStringList{"AU", "DE", "ÇA"};
    QTest::newRow("duos.dll") << 3 << QStringList{"ÉTÉ", "MER", "ÂGE"};
    QTest::newRow("tang.dll") << 4 << QStringList{"CHAT", "NOËL"};
    QTest::newRow("vers.dll") << 5 << QStringList{"ARBRE", "FRÈRE"};
    QTest::newRow("bord.dll") << 6 << QStringList{"MAISON", "GARÇON"};
    QTest::newRow("axes.dll") << 7 << QStringList{"FENÊTRE", "GARÇONS"};
    // The apostrophe counts towards the length: AUJOURD' is seven letters and one sign, hence 8.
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
    // This must hold before the next step, which cuts two characters off the end without looking
    // at them.
    QVERIFY(bytes.endsWith("\r\n"));
    // Without the cut, the split would give an empty last entry: "AU\r\nDE\r\n" becomes
    // "AU\r\nDE", then two words. A blank line inside the file still gives an empty word, which
    // fails the length check, and so does a stray CR or LF left in a word.
    const QStringList words = fromWindows1252(bytes).chopped(2).split(QStringLiteral("\r\n"));
    // The checks in the loop would pass on a list with hardly any words, so a minimum size is
    // asked for first.
    QVERIFY(words.size() > 20);

    QSet<QString> seen;
    for (const QString &word : words) {
        QVERIFY2(word.size() == length, qPrintable(word));
        // Lookups are made in capitals, so an entry with a small letter could not match.
        QVERIFY2(word == word.toUpper(), qPrintable(word));
        QVERIFY2(isWordSpelling(word), qPrintable(word));
        // seen serves twice: it catches a word listed twice, and afterwards it answers for the
        // common words.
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

    const QString found = kFound;
    const QString absent = QStringLiteral("Ce Mot n'existe pas!!!");
    QTest::newRow("ÉTÉ") << QStringLiteral("ÉTÉ") << found;
    QTest::newRow("MAISON") << QStringLiteral("MAISON") << found;
    QTest::newRow("AUJOURD'HUI") << QStringLiteral("AUJOURD'HUI") << found;
    // This row and the next differ only by the accent: É and E must not be taken for each other.
    QTest::newRow("ÉCRIRE") << QStringLiteral("ÉCRIRE") << found;
    QTest::newRow("ECRIRE") << QStringLiteral("ECRIRE") << absent;
    // Seven characters, so it is looked up among the 7-letter words, although MAISON is in the
    // 6-letter list.
    QTest::newRow("MAISONX") << QStringLiteral("MAISONX") << absent;
}

void GeneratedListsTest::startUpLoadsThem()
{
    QFETCH(QString, word);
    QFETCH(QString, message);

    // The text is set directly, already in capitals, so this test does not depend on what the
    // entry does to typed keys.
    Form2->Edit300->setText(word);
    Form2->Verif->click();
    QCOMPARE(Form2->Edit100->text(), message);
    // The whole list, and the word selected where it stands in it.
    const QString &list = ListesMots[wordListSlot(int(word.size()))].text();
    QCOMPARE(Form2->RichEdit22->toPlainText(), list);
    const QTextCursor selection = Form2->RichEdit22->textCursor();
    if (message == kFound) {
        // The line ends on both sides keep the search to a whole line, and the 1 added steps over
        // the first of them: in "MAIRIE\nMAISON\nMALADE" the match is at 6 and the word starts at
        // 7. For the first word of a list, -1 + 1 gives 0, which is right too; a last word with no
        // line end after it would not be located.
        QCOMPARE(selection.selectionStart(), list.indexOf(u'\n' + word + u'\n') + 1);
        QCOMPARE(selection.selectedText(), word);
        // RichEdit11 tells the two outcomes apart: the word alone when found, the whole list when
        // absent.
        QCOMPARE(Form2->RichEdit11->toPlainText(), word);
    } else {
        QVERIFY(!selection.hasSelection());
        QCOMPARE(Form2->RichEdit11->toPlainText(), list);
    }
}

// Clicks into the entry, selects what it holds, types over it and presses
// "Cliquez pour Vérifier", as a user does.
void GeneratedListsTest::typeAndCheck(const QString &typed, const QString &shown)
{
    QLineEdit *entry = Form2->Edit300;
    QTest::mouseClick(entry, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), entry);
    // Selecting everything makes the first key replace the previous row's word instead of adding
    // to it.
    QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
    typeText(entry, typed);
    // Checked before the click, so that a wrong conversion to capitals is not mistaken for a
    // missing word.
    QCOMPARE(entry->text(), shown);
    QTest::mouseClick(Form2->Verif, Qt::LeftButton);

    QCOMPARE(Form2->Edit100->text(), kFound);
    // The count is in characters, a ligature being one: CHEFS-D'ŒUVRE gives 13, with its hyphen
    // and apostrophe.
    QCOMPARE(Form2->Edit200->text(), QString::number(shown.size()));
    QCOMPARE(Form2->RichEdit22->textCursor().selectedText(), shown);
    // The check leaves the focus in the list, which is why each call begins by clicking into the
    // entry.
    QCOMPARE(QApplication::focusWidget(), Form2->RichEdit22);
}

// The lists spell œ and æ as the entry writes them: typed œ becomes Œ,
// which Windows-1252 holds.
void GeneratedListsTest::wordsWithLigaturesAreFound_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("VŒU") << QStringLiteral("vœu") << QStringLiteral("VŒU");
    QTest::newRow("ŒIL") << QStringLiteral("œil") << QStringLiteral("ŒIL");
    QTest::newRow("CŒUR") << QStringLiteral("cœur") << QStringLiteral("CŒUR");
    QTest::newRow("SŒUR") << QStringLiteral("sœur") << QStringLiteral("SŒUR");
    QTest::newRow("NŒUD") << QStringLiteral("nœud") << QStringLiteral("NŒUD");
    QTest::newRow("VŒUX") << QStringLiteral("vœux") << QStringLiteral("VŒUX");
    QTest::newRow("ŒUVRE") << QStringLiteral("œuvre") << QStringLiteral("ŒUVRE");
    // Œ typed as a capital must come through unchanged.
    QTest::newRow("ŒUVRE typed in capitals") << QStringLiteral("ŒUVRE") << QStringLiteral("ŒUVRE");
    QTest::newRow("CÆCUM") << QStringLiteral("cæcum") << QStringLiteral("CÆCUM");
    QTest::newRow("TÆNIA") << QStringLiteral("tænia") << QStringLiteral("TÆNIA");
    QTest::newRow("BŒUFS, a plural") << QStringLiteral("bœufs") << QStringLiteral("BŒUFS");
    QTest::newRow("ŒSOPHAGE") << QStringLiteral("œsophage") << QStringLiteral("ŒSOPHAGE");
    QTest::newRow("MANŒUVRES, a conjugated verb")
        << QStringLiteral("manœuvres") << QStringLiteral("MANŒUVRES");
    QTest::newRow("ÉCŒURANTE, a feminine")
        << QStringLiteral("écœurante") << QStringLiteral("ÉCŒURANTE");
    QTest::newRow("CHEFS-D'ŒUVRE")
        << QStringLiteral("chefs-d'œuvre") << QStringLiteral("CHEFS-D'ŒUVRE");
}

void GeneratedListsTest::wordsWithLigaturesAreFound()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    typeAndCheck(typed, shown);
}

// A sample of the words the lists held before the lexicon joined them, one
// or two a length: mostly words that the lexicon lacks or spells otherwise
// (the "oe" spellings, abbreviations, variant conjugations), and common ones.
void GeneratedListsTest::wordsFoundBeforeAreStillFound_data()
{
    QTest::addColumn<QString>("typed");

    QTest::newRow("KG") << QStringLiteral("kg");
    QTest::newRow("ÇA") << QStringLiteral("ça");
    QTest::newRow("TEX") << QStringLiteral("tex");
    QTest::newRow("ÉTÉ") << QStringLiteral("été");
    QTest::newRow("URDU") << QStringLiteral("urdu");
    QTest::newRow("NOËL") << QStringLiteral("noël");
    // Spelled with two letters this is a 5-letter word, while CŒUR has 4, so the two are looked up
    // in different lists and both must be there.
    QTest::newRow("COEUR") << QStringLiteral("coeur");
    QTest::newRow("BOEUF") << QStringLiteral("boeuf");
    QTest::newRow("OEUVRE") << QStringLiteral("oeuvre");
    QTest::newRow("GARÇON") << QStringLiteral("garçon");
    QTest::newRow("DROPPAI") << QStringLiteral("droppai");
    QTest::newRow("FENÊTRE") << QStringLiteral("fenêtre");
    QTest::newRow("AUJOURD'") << QStringLiteral("aujourd'");
    QTest::newRow("MONTAGNE") << QStringLiteral("montagne");
    QTest::newRow("RECÈDERAS") << QStringLiteral("recèderas");
    QTest::newRow("ABRÉVIÂTES") << QStringLiteral("abréviâtes");
    QTest::newRow("SUGGÈRERIEZ") << QStringLiteral("suggèreriez");
    QTest::newRow("AUJOURD'HUI") << QStringLiteral("aujourd'hui");
    QTest::newRow("DONJUANISERA") << QStringLiteral("donjuanisera");
    QTest::newRow("CHEF-D'OEUVRE") << QStringLiteral("chef-d'oeuvre");
    QTest::newRow("CONSTITUTIONS") << QStringLiteral("constitutions");
    QTest::newRow("SUBDÉLÈGUERAIS") << QStringLiteral("subdélèguerais");
    QTest::newRow("EXTRAORDINAIRE") << QStringLiteral("extraordinaire");
    QTest::newRow("BRINGUEBALLEREZ") << QStringLiteral("bringueballerez");
    QTest::newRow("MÉDITERRANÉENNE") << QStringLiteral("méditerranéenne");
}

void GeneratedListsTest::wordsFoundBeforeAreStillFound()
{
    QFETCH(QString, typed);
    // toUpper() keeps accents and cedillas, so "ça" is expected as "ÇA".
    typeAndCheck(typed, typed.toUpper());
}

void GeneratedListsTest::cleanupTestCase()
{
    destroyForms();
}

// The macro creates the application object before the tests run; applicationDirPath() and the
// forms rely on it.
QTEST_MAIN(GeneratedListsTest)
#include "tst_generatedlists.moc"
