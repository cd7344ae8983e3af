/*
 * Drives the application's form as a user would, through its actions, buttons, list, mouse and
 * keys, and checks the editor's text, the list's field and the position label. All tests share the
 * one Form1 made in initTestCase, so the chosen symbol line carries over from test to test while
 * each test sets the editor's text itself. Most insertion tests choose an item, set the text,
 * place the caret and then trigger the command, in that order, since setting the text resets the
 * caret.
 */
#include "app/Startup.h"
#include "app/Unit1.h"
#include "textcommands/LineRules.h"

#include "platform/actions/Action.h"
#include "platform/richedit/RichEdit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTextBlock>
#include <QToolButton>
#include <QtTest>

namespace {

// Line and column count from 0. The column is made of steps to the right, so a value beyond the
// line's end would run on into the next line.
void placeCaret(int line, int column)
{
    QTextCursor cursor(Form1->RE->document()->findBlockByNumber(line));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
    Form1->RE->setTextCursor(cursor);
}

void choose(const QString &item)
{
    const int index = Form1->ComboBox1->findText(item, Qt::MatchExactly);
    // A failure here leaves this helper alone; the calling test goes on with the failure recorded.
    QVERIFY(index >= 0);
    Form1->ComboBox1->setCurrentIndex(index);
    // QComboBox emits activated for a user's choice, not for setCurrentIndex, so the signal is
    // sent by hand to imitate one.
    Q_EMIT Form1->ComboBox1->activated(index);
}

// Whether the field shows its text from the first character on, at its left
// edge.
bool shownFromTheStart(QLineEdit *field)
{
    field->repaint(); // the field scrolls to its caret when painted
    const QPoint leftEdge(field->contentsRect().left() + 2, field->height() / 2);
    // The caret at 0 does not prove that the field is scrolled back, so the character drawn at the
    // left edge is asked for as well.
    return field->cursorPosition() == 0 && field->cursorPositionAt(leftEdge) == 0;
}

// Gives viewport coordinates, which is what the simulated mouse events on the viewport expect.
QPoint pointOf(int position)
{
    QTextCursor cursor(Form1->RE->document());
    cursor.setPosition(position);
    return Form1->RE->cursorRect(cursor).center();
}

} // namespace

class TestLineInsertions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // Must stay ahead of the tests that call choose: Qt Test runs the slots in the order of
    // declaration, and this one needs LigneSymboles still empty.
    void symbolLineBeforeAnyChoice();
    void symbolLine_data();
    void symbolLine();
    void symbolListShowsItsTextFromTheStart();
    void emptyDocument();
    void insertedAboveTheCaretLine_data();
    void insertedAboveTheCaretLine();
    void dateStamp();
    void caretPosition_data();
    void caretPosition();
    void caretPositionOnlyAfterClicks();
};

void TestLineInsertions::initTestCase()
{
    createForms();
    Form1->show();
    // Painting, focus and mouse positions in the later tests need a window that is really on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

void TestLineInsertions::cleanupTestCase()
{
    destroyForms();
}

void TestLineInsertions::symbolLineBeforeAnyChoice()
{
    QCOMPARE(Form1->ComboBox1->currentText(), QStringLiteral("//----"));
    QVERIFY(shownFromTheStart(Form1->ComboBox1->lineEdit()));
    QCOMPARE(Form1->LigneSymboles, QString());
    Form1->RE->setPlainText(QStringLiteral("texte"));
    placeCaret(0, 2);
    Form1->AjoutLigne->trigger();
    // The field shows "//----" but nothing has been chosen, so the inserted line is empty: a bare
    // line break above the text, although the caret was inside the word.
    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("\ntexte"));
}

void TestLineInsertions::symbolLine_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("line");
    // This item is not repeated like the others: it stands for two slashes and 75 dashes, 77
    // characters against 78 for the rest.
    QTest::newRow("dash line") << "//----" << QStringLiteral("//") + QString(75, u'-');
    QTest::newRow("hyphen") << "-" << QString(78, u'-');
    QTest::newRow("euro") << "€" << QString(78, QChar(0x20AC));
    // The item has two characters, and the first alone fills the line.
    QTest::newRow("soft hyphen") << QString::fromUtf16(u"\u00AD\u00AE") << QString(78, QChar(0xAD));
}

void TestLineInsertions::symbolLine()
{
    QFETCH(QString, item);
    QFETCH(QString, line);
    choose(item);
    QCOMPARE(Form1->LigneSymboles, line);

    // One choice, any number of lines.
    Form1->RE->setPlainText(QStringLiteral("un\ndeux"));
    placeCaret(1, 4);
    Form1->AjoutLigne->trigger();
    Form1->AjoutLigne->trigger();
    // Both inserted lines stand directly above "deux", and arg fills both places marked %1.
    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("un\n%1\n%1\ndeux").arg(line));
}

void TestLineInsertions::symbolListShowsItsTextFromTheStart()
{
    QComboBox *combo = Form1->ComboBox1;
    QLineEdit *field = combo->lineEdit();

    // Set by the program.
    combo->setCurrentIndex(combo->findText(QStringLiteral("€")));
    // Selecting the current index again would change nothing, so another item is selected just
    // before to make this a real change.
    combo->setCurrentIndex(0);
    QCOMPARE(field->text(), QStringLiteral("//----"));
    QVERIFY(shownFromTheStart(field));

    // Chosen in the open list with the mouse.
    choose(QStringLiteral("*"));
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    QTRY_VERIFY(list->isVisible());
    const QModelIndex first = list->model()->index(0, 0);
    // The row must be scrolled into view, or its rectangle would lie outside the viewport and the
    // click would miss it.
    list->scrollTo(first);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(first).center());
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(field->text(), QStringLiteral("//----"));
    // The mouse choice must also replace the line of stars set by choose, not just the text in the
    // field.
    QCOMPARE(Form1->LigneSymboles, QStringLiteral("//") + QString(75, u'-'));
    QVERIFY(shownFromTheStart(field));

    // Stepped to with the keys, and back.
    combo->setFocus();
    QTRY_VERIFY(combo->hasFocus());
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(field->text(), QStringLiteral(" "));
    QTest::keyClick(combo, Qt::Key_Up);
    QCOMPARE(field->text(), QStringLiteral("//----"));
    QVERIFY(shownFromTheStart(field));

    // One character typed over the text stays where it was typed.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("*"));
    QCOMPARE(field->text(), QStringLiteral("*"));
    // Showing the text from its start must not apply to typing. With the caret back at 0, the next
    // character would land in front of the first.
    QCOMPARE(field->cursorPosition(), 1);
}

void TestLineInsertions::emptyDocument()
{
    choose(QStringLiteral("-"));
    Form1->RE->clear();
    Form1->AjoutLigne->trigger();
    Form1->SDateRE->click();
    // Neither the symbol line nor the date goes into an empty document, even though a symbol has
    // been chosen.
    QCOMPARE(Form1->RE->toPlainText(), QString());

    // A lone line break is not an empty document.
    Form1->RE->setPlainText(QStringLiteral("\n"));
    placeCaret(1, 0);
    Form1->AjoutLigne->trigger();
    // The text has two empty lines and the caret is in the second, so the new line goes between
    // them.
    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("\n%1\n").arg(QString(78, u'-')));
}

void TestLineInsertions::insertedAboveTheCaretLine_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("selectDown");
    QTest::addColumn<QString>("expected");
    const QString s = QString(78, u'*');
    QTest::newRow("first line") << 0 << 0 << false << QStringLiteral("%1\nun\ndeux\ntrois").arg(s);
    QTest::newRow("middle of a line")
        << 1 << 2 << false << QStringLiteral("un\n%1\ndeux\ntrois").arg(s);
    QTest::newRow("end of the last line")
        << 2 << 5 << false << QStringLiteral("un\ndeux\n%1\ntrois").arg(s);
    // The selection runs from the first line down to the third. The new line goes above the line
    // where it starts, not where the caret ends up.
    QTest::newRow("selection over lines")
        << 0 << 1 << true << QStringLiteral("%1\nun\ndeux\ntrois").arg(s);
}

void TestLineInsertions::insertedAboveTheCaretLine()
{
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(bool, selectDown);
    QFETCH(QString, expected);
    choose(QStringLiteral("*"));
    Form1->RE->setPlainText(QStringLiteral("un\ndeux\ntrois"));
    placeCaret(line, column);
    // KeepAnchor leaves the anchor at the given place while the caret moves two lines down.
    if (selectDown) {
        QTextCursor cursor = Form1->RE->textCursor();
        cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 2);
        Form1->RE->setTextCursor(cursor);
    }

    Form1->AjoutLigne->trigger();

    QCOMPARE(Form1->RE->toPlainText(), expected);
    // The caret stands at the start of its line, now one lower.
    QCOMPARE(Form1->RE->textCursor().position(),
             Form1->RE->document()->findBlockByNumber(line + 1).position());
    // One undo step takes the line away.
    Form1->RE->undo();
    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("un\ndeux\ntrois"));
}

void TestLineInsertions::dateStamp()
{
    Form1->RE->setPlainText(QStringLiteral("lettre"));
    placeCaret(0, 3);
    Form1->SDateRE->click();
    // The :: reaches the free function, which the test method of the same name hides. Using it for
    // the expected text leaves the comparison to check the placing; the two checks below fix the
    // stamp's start and its two trailing spaces.
    const QString stamp = ::dateStamp(QDate::currentDate(), dateLocale());
    QCOMPARE(Form1->RE->toPlainText(), stamp + QStringLiteral("\nlettre"));
    QVERIFY(stamp.startsWith(QStringLiteral("Le ")));
    QVERIFY(stamp.endsWith(QStringLiteral("  ")));
}

void TestLineInsertions::caretPosition_data()
{
    QTest::addColumn<int>("pressAt");
    QTest::addColumn<int>("releaseAt");
    QTest::addColumn<QString>("shown");
    // "un\tdeux\ntrois": line 2 starts at 8.
    QTest::newRow("document start") << 0 << 0 << "LIGNE: 1    COLONNE: 1";
    // The tab counts as one character, whatever its width: position 3 is shown as column 4.
    QTest::newRow("after a tab") << 3 << 3 << "LIGNE: 1    COLONNE: 4";
    QTest::newRow("second line") << 10 << 10 << "LIGNE: 2    COLONNE: 3";
    // The start of the selection is shown, whichever way the mouse went. Here that is the release
    // point: 9 - 8 + 1 = 2. In the forward drag it is the press point, position 1, shown as column
    // 2.
    QTest::newRow("backward drag") << 12 << 9 << "LIGNE: 2    COLONNE: 2";
    QTest::newRow("forward drag") << 1 << 11 << "LIGNE: 1    COLONNE: 2";
    // The value -1 marks a click right of the text. The caret then stands at the line's end,
    // position 7, hence column 8.
    QTest::newRow("beyond the line end") << -1 << -1 << "LIGNE: 1    COLONNE: 8";
}

void TestLineInsertions::caretPosition()
{
    QFETCH(int, pressAt);
    QFETCH(int, releaseAt);
    QFETCH(QString, shown);
    Form1->RE->setPlainText(QStringLiteral("un\tdeux\ntrois"));
    QWidget *viewport = Form1->RE->viewport();
    QPoint press = pointOf(pressAt);
    QPoint release = pointOf(releaseAt);
    // Replaces the points computed for -1, which is no position in the document.
    if (pressAt < 0) // far to the right of the first line
        press = release = QPoint(viewport->width() - 30, pointOf(0).y());
    QTest::mousePress(viewport, Qt::LeftButton, {}, press);
    // Without movement the press and release form a plain click; with it they form a drag that
    // selects.
    if (release != press)
        QTest::mouseMove(viewport, release);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, release);
    QCOMPARE(Form1->LLigne->text(), shown);
}

void TestLineInsertions::caretPositionOnlyAfterClicks()
{
    Form1->RE->setPlainText(QStringLiteral("un\ndeux"));
    QTest::mouseClick(Form1->RE->viewport(), Qt::LeftButton, {}, pointOf(1));
    QCOMPARE(Form1->LLigne->text(), QStringLiteral("LIGNE: 1    COLONNE: 2"));
    Form1->RE->setFocus();
    QTest::keyClick(Form1->RE, Qt::Key_Down);
    QTest::keyClicks(Form1->RE, QStringLiteral("abc"));
    // The arrow key and the typing moved the caret to the second line, yet the label keeps the
    // place of the last click.
    QCOMPARE(Form1->LLigne->text(), QStringLiteral("LIGNE: 1    COLONNE: 2"));
    // The right button is no click of the editor's.
    QTest::mouseClick(Form1->RE->viewport(), Qt::RightButton, {}, pointOf(5));
    // Position 5 is in the second line, so a right click that counted would change the label.
    QCOMPARE(Form1->LLigne->text(), QStringLiteral("LIGNE: 1    COLONNE: 2"));
}

// Unlike the guiless variant, this main creates a QApplication, which widgets require.
QTEST_MAIN(TestLineInsertions)
#include "tst_lineinsertions.moc"
