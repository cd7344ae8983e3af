// The word check window, on small fixture lists.

#include "dictionary/Fixture.h"
#include "support/TestSupport.h"

#include "app/Startup.h"
#include "app/Unit1.h"
#include "dictionary/Unit2.h"
#include "dictionary/WordLists.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

const QString kFound = QStringLiteral("Ce Mot existe bien!!!");
const QString kAbsent = QStringLiteral("Ce Mot n'existe pas!!!");
// The tests expect this same text for an empty entry and for one longer than fifteen characters,
// not just for a single letter.
const QString kOutOfRange = QStringLiteral("Une seule lettre!!!");

} // namespace

// Every test works on the same Form1 and Form2, created once for the whole run, so lists, messages
// and selections left by one test are still there when the next begins. A test that depends on
// them sets them up itself.
class WordCheckTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test calls this before each test function and, for those with a _data partner, before
    // each row.
    void init();
    void cleanupTestCase();

    void check_data();
    void check();
    void typedTextTurnsIntoCapitals_data();
    void typedTextTurnsIntoCapitals();
    void entryTakesAtMostFifteenTypedCharacters();
    void everyCheckSearchesFromTheStart();
    void voirCopiesTheListIntoTheResultPane();
    void allWordsOfALength_data();
    void allWordsOfALength();
    void allWordsOfALengthNeedsANumber();
    void effacerEmptiesEntryAndLists();
    void textTypedIntoTheListsIsDiscarded();
    void quitterHidesAndTheWindowReopensAsLeft();
    void pressOnTheResultPane();

private:
    // Declared outside the slots so that Qt Test does not run it as a test.
    void checkWord(const QString &entry);

    // Holds the fixture lists and is deleted with the test object, which is after
    // cleanupTestCase() has destroyed the forms.
    QTemporaryDir m_folder;
};

// The lists are written and Form1->DossierProgramme names their folder before Form2->FormCreate()
// runs, so this order has to stay. A failed QVERIFY here keeps Qt Test from running any of the
// test functions.
void WordCheckTest::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QVERIFY(fixture::write(m_folder.path()));
    createForms();
    Form1->DossierProgramme = m_folder.path();
    Form2->FormCreate();
    // Shown directly, without the main window's button, so that most tests can drive it without a
    // modal loop.
    Form2->show();
    Form2->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
}

// Only the two fields and the focus are put back. The list area, the result pane, the message and
// the count keep what the previous test or row left in them.
void WordCheckTest::init()
{
    Form2->Edit300->setText(QStringLiteral("ECRIRE VOTRE MOT ICI"));
    Form2->Edit40->setText(QStringLiteral("2"));
    Form2->Edit300->setFocus();
}

void WordCheckTest::cleanupTestCase()
{
    destroyForms();
}

// setText() bypasses the typing limit, so entries of sixteen or twenty characters can be checked
// too. click() presses the button without giving it the focus, which lets check() tell where the
// check itself puts the focus.
void WordCheckTest::checkWord(const QString &entry)
{
    Form2->Edit300->setText(entry);
    Form2->Verif->click();
}

void WordCheckTest::check_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("listLength"); // 0: the list area stays empty
    QTest::addColumn<int>("position");   // where the found word starts; -1: not found

    // Positions are offsets in the whole list text, one word to a line. A three-letter word and
    // its line break take 4, so AIR starts at 0, MER at 4 and ÉTÉ at 8.
    QTest::newRow("found") << "MER" << kFound << "3" << 3 << 4;
    QTest::newRow("first word") << "AIR" << kFound << "3" << 3 << 0;
    // The count is in characters: ÉTÉ gives 3, where its UTF-8 bytes would give 5.
    QTest::newRow("accented letters count one each") << "ÉTÉ" << kFound << "3" << 3 << 8;
    QTest::newRow("UTF-8 list") << "FENÊTRE" << kFound << "7" << 7 << 0;
    QTest::newRow("apostrophe") << "AUJOURD'HUI" << kFound << "11" << 11 << 0;
    QTest::newRow("fifteen letters") << "MÉDITERRANÉENNE" << kFound << "15" << 15 << 0;
    // Lines of two letters and a break take 3 positions, so 6 is the start of the third line.
    QTest::newRow("two letters, last line") << "LE" << kFound << "2" << 2 << 6;
    QTest::newRow("absent") << "SEL" << kAbsent << "3" << 3 << -1;
    // The space is not trimmed: it makes four characters, so the four-letter list is shown and MER
    // is not found.
    QTest::newRow("trailing space") << "MER " << kAbsent << "4" << 4 << -1;
    // AIR followed by MER puts exactly these three characters in the list text, at offset 2. A
    // match that runs over a line break must not count as a word.
    QTest::newRow("across two lines") << "R\nM" << kAbsent << "3" << 3 << -1;
    // Twenty characters, so the untouched entry is out of range like the sixteen letters below.
    QTest::newRow("initial entry") << "ECRIRE VOTRE MOT ICI" << kOutOfRange << "0" << 0 << -1;
    QTest::newRow("one letter") << "A" << kOutOfRange << "0" << 0 << -1;
    QTest::newRow("empty") << "" << kOutOfRange << "0" << 0 << -1;
    QTest::newRow("sixteen letters") << "MÉDITERRANÉENNES" << kOutOfRange << "0" << 0 << -1;
}

// Checks one entry after another word has been checked, and compares everything the check changes:
// the word kept in MotCherche, the message, the count, both panes, the selection and the focus.
void WordCheckTest::check()
{
    QFETCH(QString, entry);
    QFETCH(QString, message);
    QFETCH(QString, count);
    QFETCH(int, listLength);
    QFETCH(int, position);

    // Whatever an earlier check left behind must not matter.
    checkWord(QStringLiteral("CHAT"));
    // A found word moves the focus to the list area. It is put back on the entry so that the rows
    // for absent words can show that the check leaves it there.
    Form2->Edit300->setFocus();
    Form2->Edit300->setText(entry);
    QCOMPARE(Form2->Edit300->text(), entry);
    Form2->Verif->click();

    QCOMPARE(Form2->MotCherche, Form2->Edit300->text());
    QCOMPARE(Form2->Edit100->text(), message);
    QCOMPARE(Form2->Edit200->text(), count);
    // Length 0 stands for an empty area, so no fixture list is asked for.
    const QString list = listLength ? fixture::listText(listLength) : QString();
    QCOMPARE(Form2->RichEdit22->toPlainText(), list);

    const QTextCursor selection = Form2->RichEdit22->textCursor();
    // A found word is selected in the list area, takes the focus there, and is alone in
    // RichEdit11. Otherwise nothing is selected and RichEdit11 holds the same text as the list
    // area, which is empty when the entry is out of range.
    if (position >= 0) {
        QCOMPARE(selection.selectionStart(), position);
        QCOMPARE(selection.selectedText(), entry);
        QCOMPARE(Form2->focusWidget(), Form2->RichEdit22);
        QCOMPARE(Form2->RichEdit11->toPlainText(), entry);
    } else {
        QVERIFY(!selection.hasSelection());
        QCOMPARE(Form2->focusWidget(), Form2->Edit300);
        QCOMPARE(Form2->RichEdit11->toPlainText(), list);
    }
}

void WordCheckTest::typedTextTurnsIntoCapitals_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");

    QTest::newRow("plain") << "maison"
                           << "MAISON" << kFound;
    QTest::newRow("accents") << "été"
                             << "ÉTÉ" << kFound;
    QTest::newRow("mixed") << "FenÊtre"
                           << "FENÊTRE" << kFound;
    QTest::newRow("absent") << "loir"
                            << "LOIR" << kAbsent;
}

void WordCheckTest::typedTextTurnsIntoCapitals()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, message);

    // The initial entry is already over the limit and would refuse every key, so it has to go
    // before typing.
    Form2->Edit300->clear();
    typeText(Form2->Edit300, typed);
    QCOMPARE(Form2->Edit300->text(), shown);
    Form2->Verif->click();
    QCOMPARE(Form2->MotCherche, shown);
    QCOMPARE(Form2->Edit100->text(), message);

    // Text set by the program turns into capitals too.
    Form2->Edit40->setText(QStringLiteral("abc"));
    QCOMPARE(Form2->Edit40->text(), QStringLiteral("ABC"));
}

void WordCheckTest::entryTakesAtMostFifteenTypedCharacters()
{
    QLineEdit *entry = Form2->Edit300;
    entry->clear();
    typeText(entry, QStringLiteral("anticonstitutionnellement"));
    // The first fifteen letters are kept and the other keys are ignored.
    QCOMPARE(entry->text(), QStringLiteral("ANTICONSTITUTIO"));

    // A paste keeps what fits, from its start.
    entry->setText(QStringLiteral("AB"));
    entry->setCursorPosition(1);
    QApplication::clipboard()->setText(QStringLiteral("0123456789abcdefghij"));
    entry->paste();
    // Two characters leave room for 13, so 0123456789abc goes in between A and B, in capitals, and
    // the rest of the clipboard is dropped.
    QCOMPARE(entry->text(), QStringLiteral("A0123456789ABCB"));

    // The initial text is longer: it can be shortened, not lengthened.
    entry->setText(QStringLiteral("ECRIRE VOTRE MOT ICI"));
    QCOMPARE(entry->text().size(), 20);
    // Moves to the end without selecting, so that X would lengthen the text rather than replace
    // it.
    entry->end(false);
    QTest::keyClick(entry, Qt::Key_X);
    QCOMPARE(entry->text(), QStringLiteral("ECRIRE VOTRE MOT ICI"));
    QTest::keyClick(entry, Qt::Key_Backspace);
    QCOMPARE(entry->text(), QStringLiteral("ECRIRE VOTRE MOT IC"));

    typeText(Form2->Edit40, QStringLiteral("12345678901234567890"));
    // The field still holds the 2 from init(), which leaves room for 14 of the 20 digits.
    QCOMPARE(Form2->Edit40->text(), QStringLiteral("212345678901234"));
}

void WordCheckTest::everyCheckSearchesFromTheStart()
{
    checkWord(QStringLiteral("MER"));
    QCOMPARE(Form2->RichEdit22->textCursor().selectionStart(), 4);
    // AIR lies before the selected MER, so a search going on from the selection would miss it. The
    // repeated check below does the same for a search going on from the end of AIR itself.
    checkWord(QStringLiteral("AIR"));
    QCOMPARE(Form2->Edit100->text(), kFound);
    QCOMPARE(Form2->RichEdit22->textCursor().selectionStart(), 0);
    checkWord(QStringLiteral("AIR"));
    QCOMPARE(Form2->Edit100->text(), kFound);
    QCOMPARE(Form2->RichEdit22->textCursor().selectionStart(), 0);

    // A selection the user makes does not carry over either.
    QTextCursor cursor = Form2->RichEdit22->textCursor();
    // Offsets 5 to 9 run from the E of MER to the first letter of ÉTÉ, all of it after AIR.
    cursor.setPosition(5);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    Form2->RichEdit22->setTextCursor(cursor);
    checkWord(QStringLiteral("AIR"));
    QCOMPARE(Form2->Edit100->text(), kFound);
    QCOMPARE(Form2->RichEdit22->textCursor().selectionStart(), 0);
}

// Voir gives the same message and selection as Verif, but RichEdit11 receives the whole list even
// when the word is found.
void WordCheckTest::voirCopiesTheListIntoTheResultPane()
{
    Form2->Edit300->setText(QStringLiteral("MAISON"));
    Form2->Voir->click();
    QCOMPARE(Form2->Edit100->text(), kFound);
    QCOMPARE(Form2->RichEdit22->textCursor().selectedText(), QStringLiteral("MAISON"));
    QCOMPARE(Form2->RichEdit11->toPlainText(), fixture::listText(6));

    Form2->Edit300->setText(QStringLiteral("X"));
    Form2->Voir->click();
    QCOMPARE(Form2->Edit100->text(), kOutOfRange);
    QCOMPARE(Form2->RichEdit11->toPlainText(), QString());
}

void WordCheckTest::allWordsOfALength_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("listLength");

    // The button fills the entry with as many spaces as the number says, then checks it. No list
    // has a word of spaces, so the message is "absent" while the full list is shown.
    QTest::newRow("5") << "5"
                       << "     " << kAbsent << "5" << 5;
    QTest::newRow("2") << "2"
                       << "  " << kAbsent << "2" << 2;
    QTest::newRow("15") << "15" << QString(15, u' ') << kAbsent << "15" << 15;
    // The number is capped at fifteen, the longest length with a list.
    QTest::newRow("20") << "20" << QString(15, u' ') << kAbsent << "15" << 15;
    QTest::newRow("1") << "1"
                       << " " << kOutOfRange << "0" << 0;
    QTest::newRow("0") << "0"
                       << "" << kOutOfRange << "0" << 0;
    // A negative number gives an empty entry, as 0 does.
    QTest::newRow("-3") << "-3"
                        << "" << kOutOfRange << "0" << 0;
}

void WordCheckTest::allWordsOfALength()
{
    QFETCH(QString, number);
    QFETCH(QString, entry);
    QFETCH(QString, message);
    QFETCH(QString, count);
    QFETCH(int, listLength);

    Form2->Edit40->setText(number);
    Form2->BitBtn1->click();
    QCOMPARE(Form2->Edit300->text(), entry);
    QCOMPARE(Form2->Edit100->text(), message);
    QCOMPARE(Form2->Edit200->text(), count);
    QCOMPARE(Form2->RichEdit22->toPlainText(),
             listLength ? fixture::listText(listLength) : QString());
}

void WordCheckTest::allWordsOfALengthNeedsANumber()
{
    checkWord(QStringLiteral("MER"));
    Form2->Edit40->setText(QStringLiteral("ABC"));
    // The box is modal and would block the click, so the helper runs the click, closes the box and
    // returns what it showed.
    const MessageBoxSeen box = runAndCloseMessageBox([] { Form2->BitBtn1->click(); });
    QVERIFY(box.shown);
    QCOMPARE(box.icon, int(QMessageBox::Critical));
    QCOMPARE(box.title, QStringLiteral("Ondaline"));
    QCOMPARE(box.text, QStringLiteral("'ABC' n'est pas une valeur entière correcte."));

    // The refused number leaves the earlier check of MER whole: entry, message, count, list and
    // selection.
    QCOMPARE(Form2->Edit300->text(), QStringLiteral("MER"));
    QCOMPARE(Form2->Edit100->text(), kFound);
    QCOMPARE(Form2->Edit200->text(), QStringLiteral("3"));
    QCOMPARE(Form2->RichEdit22->toPlainText(), fixture::listText(3));
    QCOMPARE(Form2->RichEdit22->textCursor().selectedText(), QStringLiteral("MER"));
}

void WordCheckTest::effacerEmptiesEntryAndLists()
{
    Form2->Edit300->setText(QStringLiteral("LOIR"));
    Form2->Voir->click();
    QCOMPARE(Form2->RichEdit11->toPlainText(), fixture::listText(4));
    Form2->BitBtn2->click();
    QCOMPARE(Form2->Edit300->text(), QString());
    QCOMPARE(Form2->RichEdit22->toPlainText(), QString());
    QCOMPARE(Form2->RichEdit11->toPlainText(), QString());
    // Message and count are not cleared: they still tell the result for LOIR.
    QCOMPARE(Form2->Edit100->text(), kAbsent);
    QCOMPARE(Form2->Edit200->text(), QStringLiteral("4"));

    // The lists themselves are untouched.
    checkWord(QStringLiteral("LOUP"));
    QCOMPARE(Form2->Edit100->text(), kFound);
    QCOMPARE(Form2->RichEdit22->toPlainText(), fixture::listText(4));
}

void WordCheckTest::textTypedIntoTheListsIsDiscarded()
{
    checkWord(QStringLiteral("JARDIN"));
    // JARDIN is selected by the check, so the typed letters replace it and the second line stays.
    typeText(Form2->RichEdit22, QStringLiteral("SAPINS"));
    QCOMPARE(Form2->RichEdit22->toPlainText(), QStringLiteral("SAPINS\nMAISON"));
    // SAPINS has the length of the list just edited and now stands in the area. It must still be
    // absent, because each check starts again from the list as it was loaded.
    checkWord(QStringLiteral("SAPINS"));
    QCOMPARE(Form2->Edit100->text(), kAbsent);
    QCOMPARE(Form2->RichEdit22->toPlainText(), fixture::listText(6));
    checkWord(QStringLiteral("JARDIN"));
    QCOMPARE(Form2->Edit100->text(), kFound);

    // Typed over, then checked at another length and back.
    typeText(Form2->RichEdit22, QStringLiteral("XX"));
    checkWord(QStringLiteral("CHAT"));
    checkWord(QStringLiteral("MAISON"));
    QCOMPARE(Form2->Edit100->text(), kFound);
    QCOMPARE(Form2->RichEdit22->toPlainText(), fixture::listText(6));
    // JARDIN and its line break take 7 positions. In the text left by typing XX over JARDIN,
    // MAISON would have started at 3.
    QCOMPARE(Form2->RichEdit22->textCursor().selectionStart(), 7);

    // What reaches the hidden result pane never shows in the list area.
    checkWord(QStringLiteral("PINSON"));
    QCOMPARE(Form2->RichEdit11->toPlainText(), fixture::listText(6));
    typeText(Form2->RichEdit11, QStringLiteral("ZZ"));
    QCOMPARE(Form2->RichEdit22->toPlainText(), fixture::listText(6));

    // Typed into the empty list area after an out-of-range check.
    checkWord(QStringLiteral("A"));
    typeText(Form2->RichEdit22, QStringLiteral("MER"));
    // The entry is still A, so this check is out of range as well and must clear the typed MER
    // from the area.
    Form2->Voir->click();
    QCOMPARE(Form2->RichEdit22->toPlainText(), QString());
    QCOMPARE(Form2->RichEdit11->toPlainText(), QString());
}

void WordCheckTest::quitterHidesAndTheWindowReopensAsLeft()
{
    // initTestCase() left the window open without a modal loop. It is hidden so that the main
    // window's button can open it as a modal dialog.
    Form2->hide();
    bool answered = false;
    // Set up before the click on SDiction, because that click does not return until the dialog is
    // closed, here by SpeedButton1 inside the callback.
    answerNextModal([this, &answered](QWidget *modal) {
        answered = modal == Form2;
        checkWord(QStringLiteral("ÉTÉ"));
        Form2->Edit40->setText(QStringLiteral("7"));
        Form2->SpeedButton1->click();
    });
    Form1->SDiction->click();
    QVERIFY(answered);
    QVERIFY(!Form2->isVisible());
    QCOMPARE(Form2->result(), int(QDialog::Rejected));

    // The values are only collected in the callback and compared after it. A failing QCOMPARE
    // returns from the function it stands in, so inside the callback it would skip the click that
    // closes the dialog.
    QString entryOnReopening;
    QString messageOnReopening;
    QString selectionOnReopening;
    answerNextModal([&](QWidget *) {
        entryOnReopening = Form2->Edit300->text();
        messageOnReopening = Form2->Edit100->text();
        selectionOnReopening = Form2->RichEdit22->textCursor().selectedText();
        checkWord(QStringLiteral("LOUP"));
        Form2->SpeedButton1->click();
    });
    Form1->SDiction->click();
    QCOMPARE(entryOnReopening, QStringLiteral("ÉTÉ"));
    QCOMPARE(messageOnReopening, kFound);
    QCOMPARE(selectionOnReopening, QStringLiteral("ÉTÉ"));
    QCOMPARE(Form2->Edit40->text(), QStringLiteral("7"));
    QCOMPARE(Form2->Edit100->text(), kFound);
    QCOMPARE(Form2->RichEdit22->textCursor().selectedText(), QStringLiteral("LOUP"));

    // Opens the window again without a modal loop for the test that follows.
    Form2->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
}

void WordCheckTest::pressOnTheResultPane()
{
    // The list area lies in front: a press there never reaches RichEdit11.
    const QPoint inListArea = Form2->RichEdit22->geometry().center();
    // childAt() gives the innermost widget, here the viewport of the text area, so its parent is
    // compared.
    QCOMPARE(Form2->childAt(inListArea)->parentWidget(), Form2->RichEdit22);

    // A start away from the corner, so that (0, 0) below can only come from the press.
    QCursor::setPos(200, 150);
    // Sent straight to the viewport, since the list area covers the pane and a real click would
    // not get there. The press is expected to move the pointer to the corner of the screen and the
    // focus to BitBtn2.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10),
                      Form2->RichEdit11->viewport()->mapToGlobal(QPointF(10, 10)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form2->RichEdit11->viewport(), &press);
    QCOMPARE(QCursor::pos(), QPoint(0, 0));
    QCOMPARE(Form2->focusWidget(), Form2->BitBtn2);
}

QTEST_MAIN(WordCheckTest)
#include "tst_wordcheck.moc"
