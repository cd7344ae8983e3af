/*
 * Drives the real main form through its highlight, subscript, superscript and redo actions, then
 * reads the results back from the document's character formats and the toolbar buttons. The cases
 * share one Form1, created once and refilled with "un deux trois" before each case, so fixed
 * positions can be used: "un" is 0 to 1, "deux" 3 to 6, "trois" 8 to 12. The highlight flag
 * SurlignageActif lives on the form, so the cases that check highlighting set it to 0 themselves.
 */
#include "app/Startup.h"
#include "app/Unit1.h"

#include "platform/actions/Action.h"
#include "platform/actions/ActionToolBar.h"
#include "platform/richedit/RichEdit.h"

#include <QEventLoop>
#include <QTimer>
#include <QtTest>

namespace {

const QColor yellow(255, 255, 0);

// Runs the event loop for about 30 ms so that pending events and short timers are handled before a
// button's state is read.
void runIdle()
{
    QEventLoop loop;
    QTimer::singleShot(30, &loop, &QEventLoop::quit);
    loop.exec();
}

// Selects from start up to but not including end, so select(3, 7) covers "deux". Equal values just
// place the caret.
void select(int start, int end)
{
    QTextCursor cursor(Form1->RE->document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    Form1->RE->setTextCursor(cursor);
}

QTextCharFormat formatAt(int position)
{
    QTextCursor cursor(Form1->RE->document());
    // A cursor reports the format of the character before it, hence the + 1: the format of
    // character 3 is read with the cursor at 4.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// The background of a character: "yellow", "auto", or another colour's name.
QString backgroundAt(int position)
{
    const QTextCharFormat format = formatAt(position);
    // This has to come first: a format without a background returns a default brush, whose colour
    // is black, and it would be reported as "#000000" instead of "auto".
    if (format.background().style() == Qt::NoBrush)
        return QStringLiteral("auto");
    return format.background().color() == yellow ? QStringLiteral("yellow")
                                                 : format.background().color().name();
}

QTextCharFormat::VerticalAlignment positionAt(int position)
{
    return formatAt(position).verticalAlignment();
}

// Searches every toolbar of the form and returns null when none has a button for the action.
// buttonPressed uses the result directly, so it may only be given actions that have a button.
ActionButton *buttonOf(Action *action)
{
    for (ActionToolBar *bar : Form1->findChildren<ActionToolBar *>())
        for (ActionButton *button : bar->buttons())
            if (button->action() == action)
                return button;
    return nullptr;
}

// Whether the toolbar button of an action shows pressed.
bool buttonPressed(Action *action)
{
    return buttonOf(action)->isChecked();
}

} // namespace

class TestCharacterEffects : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void highlighterAlternates_data();
    void highlighterAlternates();
    void highlightAtTheCaret();
    void subscriptAndSuperscript();
    void buttonsFollowTheCaret();
    void redo_data();
    void redo();
};

void TestCharacterEffects::initTestCase()
{
    createForms();
    // Confirms the start-up value that the highlighting cases later restore by hand.
    QCOMPARE(Form1->SurlignageActif, 0);
    Form1->show();
    // Keyboard focus, which several cases request with setFocus, only takes effect in an active
    // window.
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void TestCharacterEffects::cleanupTestCase()
{
    destroyForms();
}

void TestCharacterEffects::init()
{
    // Plain text with no format left over from the previous case.
    Form1->NouveauExecute();
    QTextCursor cursor(Form1->RE->document());
    cursor.setBlockCharFormat(QTextCharFormat());
    cursor.insertText(QStringLiteral("un deux trois"), QTextCharFormat());
    Form1->RE->setTextCursor(cursor);
    // The format for text typed next is held by the editor apart from the text itself, so it is
    // reset separately.
    Form1->RE->setCurrentCharFormat(QTextCharFormat());
    // Without this, filling in the text could itself be undone, and the redo cases would not start
    // from an empty history.
    Form1->RE->document()->clearUndoRedoStacks();
}

void TestCharacterEffects::highlighterAlternates_data()
{
    // Each use highlights or clears the selection given, from the flag as
    // start-up leaves it.
    QTest::addColumn<bool>("alreadyYellow");         // "deux" yellow before the first use
    QTest::addColumn<QList<int>>("selectionStarts"); // of three-letter selections
    QTest::addColumn<QStringList>("expected");       // backgrounds of un, deux, trois

    QTest::newRow("three uses on the same word")
        << false << QList<int>{0, 0, 0}
        << QStringList{"yellow,auto,auto", "auto,auto,auto", "yellow,auto,auto"};
    // The flag decides, not the selection: use 1 colours "un", use 2 clears "deux", which had no
    // colour, and leaves "un" yellow, and use 3 colours "trois".
    QTest::newRow("the second use clears whatever is selected")
        << false << QList<int>{0, 3, 8}
        << QStringList{"yellow,auto,auto", "yellow,auto,auto", "yellow,auto,yellow"};
    QTest::newRow("already yellow stays yellow, then clears")
        << true << QList<int>{3, 3} << QStringList{"auto,yellow,auto", "auto,auto,auto"};
}

void TestCharacterEffects::highlighterAlternates()
{
    QFETCH(bool, alreadyYellow);
    QFETCH(QList<int>, selectionStarts);
    QFETCH(QStringList, expected);
    Form1->SurlignageActif = 0; // as when the window was created
    if (alreadyYellow) {
        // Coloured through a separate cursor rather than the action, so the flag stays 0 and the
        // first use still highlights.
        QTextCursor cursor(Form1->RE->document());
        cursor.setPosition(3);
        cursor.setPosition(7, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setBackground(yellow);
        cursor.mergeCharFormat(format);
    }

    for (qsizetype use = 0; use < selectionStarts.size(); ++use) {
        const int start = selectionStarts[use];
        // The start identifies the word, and the length follows from it: 8 takes the 5 letters of
        // "trois", 3 the 4 of "deux", and 0 the 2 of "un".
        select(start, start + (start == 8 ? 5 : start == 3 ? 4 : 2));
        Form1->FontHighlightActn->trigger();
        const QString seen =
            QStringList{backgroundAt(0), backgroundAt(4), backgroundAt(9)}.join(u',');
        QCOMPARE(seen, expected[use]);
        // The flag flips on each use: 1 after the first, 0 after the second, 1 after the third.
        // The action itself must never stay checked.
        QCOMPARE(Form1->SurlignageActif, use % 2 == 0 ? 1 : 0);
        QVERIFY(!Form1->FontHighlightActn->isChecked());
    }
}

void TestCharacterEffects::highlightAtTheCaret()
{
    Form1->SurlignageActif = 0;
    Form1->RE->setFocus();
    QTextCursor cursor = Form1->RE->textCursor();
    cursor.movePosition(QTextCursor::End);
    Form1->RE->setTextCursor(cursor);
    Form1->FontHighlightActn->trigger();
    QTest::keyClicks(Form1->RE, QStringLiteral(" quatre"));
    // The 13 original characters end at 12, so " quatre" fills 13 to 19 and 15 is its "u".
    // Position 10, in "trois", shows that existing text was not coloured.
    QCOMPARE(backgroundAt(15), QStringLiteral("yellow"));
    QCOMPARE(backgroundAt(10), QStringLiteral("auto"));
    Form1->FontHighlightActn->trigger();
    QTest::keyClicks(Form1->RE, QStringLiteral(" cinq"));
    // " cinq" fills 20 to 24, so 22 is its "i", typed after the second use turned highlighting
    // off.
    QCOMPARE(backgroundAt(22), QStringLiteral("auto"));
}

void TestCharacterEffects::subscriptAndSuperscript()
{
    Action *sub = Form1->FontSubscriptActn;
    Action *super = Form1->FontSuperScriptActn;
    Form1->RE->setFocus();
    select(3, 7);
    runIdle();
    QVERIFY(buttonOf(sub) && buttonOf(super));
    QVERIFY(!sub->isChecked());
    QVERIFY(!super->isChecked());

    // Subscript, then superscript over it, then superscript again.
    const struct {
        Action *command;
        QTextCharFormat::VerticalAlignment position;
        bool subPressed;
        // The steps build on each other, so their order matters: each one starts from the position
        // the previous one left. Applying the other effect replaces the current one, and repeating
        // the same effect returns to normal.
        bool superPressed;
    } steps[] = {
        {sub, QTextCharFormat::AlignSubScript, true, false},
        {super, QTextCharFormat::AlignSuperScript, false, true},
        {super, QTextCharFormat::AlignNormal, false, false},
        {sub, QTextCharFormat::AlignSubScript, true, false},
        {sub, QTextCharFormat::AlignNormal, false, false},
    };
    for (const auto &step : steps) {
        // Clicks the toolbar button instead of triggering the action, so the link between the two
        // is tested as well.
        buttonOf(step.command)->click();
        runIdle();
        // Positions 3 and 6 are the first and last letters of "deux", the ends of the selection.
        QCOMPARE(positionAt(3), step.position);
        QCOMPARE(positionAt(6), step.position);
        QCOMPARE(positionAt(8), QTextCharFormat::AlignNormal); // outside
        QCOMPARE(sub->isChecked(), step.subPressed);
        QCOMPARE(super->isChecked(), step.superPressed);
        QCOMPARE(buttonPressed(sub), step.subPressed);
        QCOMPARE(buttonPressed(super), step.superPressed);
    }
}

void TestCharacterEffects::buttonsFollowTheCaret()
{
    Form1->RE->setFocus();
    select(3, 7);
    Form1->FontSuperScriptActn->trigger();
    const struct {
        int caret;
        bool superPressed;
    } carets[] = {{5, true}, {1, false}, {6, true}, {11, false}};
    for (const auto &at : carets) {
        select(at.caret, at.caret);
        runIdle();
        QCOMPARE(buttonPressed(Form1->FontSuperScriptActn), at.superPressed);
        QVERIFY(!buttonPressed(Form1->FontSubscriptActn));
    }
}

void TestCharacterEffects::redo_data()
{
    QTest::addColumn<bool>("undoFirst");
    QTest::newRow("after an undo") << true;
    QTest::newRow("without an undo") << false;
}

void TestCharacterEffects::redo()
{
    QFETCH(bool, undoFirst);
    Form1->SurlignageActif = 0;
    select(0, 2);
    Form1->FontHighlightActn->trigger();
    QCOMPARE(backgroundAt(0), QStringLiteral("yellow"));
    if (undoFirst) {
        Form1->RE->undo();
        QCOMPARE(backgroundAt(0), QStringLiteral("auto"));
    }

    // With an undo before it, this must bring the yellow back. Without one there is nothing to
    // redo, and the highlight must simply survive.
    Form1->Refaire->trigger();

    QCOMPARE(backgroundAt(0), QStringLiteral("yellow"));
    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("un deux trois"));
    QVERIFY(!Form1->RE->document()->isRedoAvailable());
    // Nothing left to redo: a second redo changes nothing.
    Form1->Refaire->trigger();
    QCOMPARE(backgroundAt(0), QStringLiteral("yellow"));
}

QTEST_MAIN(TestCharacterEffects)
#include "tst_charactereffects.moc"
