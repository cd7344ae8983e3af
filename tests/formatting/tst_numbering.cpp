/*
 * Checks paragraph numbering as set from the tool bar button, from the entries of its drop-down
 * list and by typing, reading the result back from the document's QTextList objects. Each test
 * fills the editor afresh, so none depends on the text another left, though they share one set of
 * forms. Text is loaded, numbered by a command or directly in the document, and then the shown
 * numbers, the button and the menu's check marks are compared. The states of the actions follow
 * the document only when the application is idle, so runIdle comes between a change and a check of
 * them.
 */
#include "app/Startup.h"
#include "app/Unit1.h"

#include "platform/actions/Action.h"
#include "platform/actions/ActionToolBar.h"
#include "platform/richedit/RichEdit.h"
#include "platform/text/DocumentConventions.h"

#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
#include <QTextBlock>
#include <QTextList>
#include <QTimer>
#include <QtTest>

namespace {

// Runs the event loop for 30 ms, giving the program the idle time in which it brings its actions
// up to date. Without it, isChecked and isEnabled may still tell of the state before the last
// change.
void runIdle()
{
    QEventLoop loop;
    QTimer::singleShot(30, &loop, &QEventLoop::quit);
    loop.exec();
}

// Three paragraphs, all selected, the editor having the focus.
void loadParagraphs()
{
    RichEdit *editor = Form1->RE;
    editor->clear();
    // Each line break starts a new block, so the paragraphs begin at 0, 3 and 8.
    editor->setPlainText(QStringLiteral("un\ndeux\ntrois"));
    editor->setFocus();
    editor->selectAll();
}

// Puts the three paragraphs in a list as a loaded document would have it.
void numberAsLoaded(QTextListFormat::Style style, const QString &prefix, const QString &suffix,
                    int start = 1)
{
    QTextListFormat format;
    format.setStyle(style);
    format.setNumberPrefix(prefix);
    format.setNumberSuffix(suffix);
    format.setIndent(1);
    // The first number is stored under the program's own property key rather than through a setter
    // of QTextListFormat, and entriesNumberInTheirKind reads it back the same way.
    format.setProperty(ListNumberStart, start);
    QTextCursor cursor(Form1->RE->document());
    cursor.select(QTextCursor::Document);
    // Puts all the selected blocks into one new list without going through the program's commands,
    // so any style, prefix and suffix can be set up.
    cursor.createList(format);
}

// The number shown before each paragraph; empty for a paragraph without one.
QStringList shownNumbers()
{
    QStringList numbers;
    for (QTextBlock block = Form1->RE->document()->begin(); block.isValid(); block = block.next())
        numbers << (block.textList() ? block.textList()->itemText(block) : QString());
    return numbers;
}

// Gives null when the tool bar has no such button. initTestCase checks this once, and the other
// helpers and tests then use the result without asking again.
ActionButton *nombresButton()
{
    for (ActionButton *button : Form1->ATB3->buttons())
        if (button->action() == Form1->Nombres)
            return button;
    return nullptr;
}

// The entries of the drop-down list that show a check mark.
QStringList checkedEntries()
{
    QMenu *menu = nombresButton()->menu();
    // The menu is really opened, since entries may be brought up to date when it is about to show.
    // popup() returns at once, where exec() would wait for a choice.
    menu->popup(nombresButton()->mapToGlobal(QPoint(0, nombresButton()->height())));
    QStringList checked;
    for (QAction *item : menu->actions())
        if (item->isChecked())
            checked << item->text();
    menu->hide();
    return checked;
}

// The tool bar button of an action.
QAbstractButton *buttonOf(const QAction *action)
{
    for (ActionButton *button : Form1->findChildren<ActionButton *>())
        if (button->action() == action)
            return button;
    return nullptr;
}

// Entries are found by object name, the action's name with "Entry" added: "NumberUpperActn" gives
// "NumberUpperActnEntry".
QAction *entry(const QString &action)
{
    return nombresButton()->menu()->findChild<QAction *>(action + QStringLiteral("Entry"));
}

} // namespace

class TestNumbering : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void buttonSwitchesArabicNumberingOnAndOff();
    void entriesNumberInTheirKind_data();
    void entriesNumberInTheirKind();
    void paragraphsNumberedOtherwise_data();
    void paragraphsNumberedOtherwise();
    void buttonDisabledOutsideTheEditor();
    void everyEnterBreaksAParagraph_data();
    void everyEnterBreaksAParagraph();
};

void TestNumbering::initTestCase()
{
    createForms();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QVERIFY(nombresButton());
}

void TestNumbering::cleanupTestCase()
{
    destroyForms();
}

void TestNumbering::buttonSwitchesArabicNumberingOnAndOff()
{
    loadParagraphs();
    runIdle();
    QVERIFY(!nombresButton()->isChecked());
    // Having no numbering is a kind of its own: its entry is checked while the button is up.
    QCOMPARE(checkedEntries(), QStringList{QStringLiteral("&Stop nombre")});

    nombresButton()->click();
    // The extra parentheses keep the preprocessor from taking the commas in the braces for further
    // macro arguments.
    QCOMPARE(shownNumbers(), (QStringList{"1.", "2.", "3."}));
    const QTextList *list = Form1->RE->document()->begin().textList();
    QVERIFY(list);
    QCOMPARE(list->format().intProperty(ListNumberTab), 350);
    // All three paragraphs must share one list; separate lists would number each of them on its
    // own.
    QCOMPARE(list->count(), 3);
    runIdle();
    QVERIFY(nombresButton()->isChecked());
    QCOMPARE(checkedEntries(), QStringList{QStringLiteral("&Nombre Arabique")});

    nombresButton()->click();
    QCOMPARE(shownNumbers(), (QStringList{"", "", ""}));
    // Only the numbers go: the text and its paragraph breaks stay.
    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("un\ndeux\ntrois"));
    runIdle();
    QVERIFY(!nombresButton()->isChecked());
    QCOMPARE(checkedEntries(), QStringList{QStringLiteral("&Stop nombre")});
}

void TestNumbering::entriesNumberInTheirKind_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("checkedEntry");

    // The labels hold the "&" that marks the shortcut letter, because QAction::text() returns it
    // too.
    QTest::newRow("arabic") << "NumberArabicDotActn" << QStringList{"1.", "2.", "3."}
                            << "&Nombre Arabique";
    QTest::newRow("upper roman") << "NumberUpperRomanActn" << QStringList{"I.", "II.", "III."}
                                 << "N&ombre Romain Maj.";
    QTest::newRow("upper letters")
        << "NumberUpperActn" << QStringList{"A.", "B.", "C."} << "&Caractère Majuscule";
    QTest::newRow("lower letters")
        << "NumberLowerDotActn" << QStringList{"a.", "b.", "c."} << "C&aractère Minuscule";
    QTest::newRow("lower roman") << "NumberLowerRomanActn" << QStringList{"i.", "ii.", "iii."}
                                 << "No&mbre Romain Min.";
    QTest::newRow("none") << "NumberNoneActn" << QStringList{"", "", ""} << "&Stop nombre";
}

void TestNumbering::entriesNumberInTheirKind()
{
    QFETCH(QString, action);
    QFETCH(QStringList, numbers);
    QFETCH(QString, checkedEntry);
    // From numbering of another kind that starts at 4: the choice restarts at 1.
    loadParagraphs();
    // In the lower letters row the old style equals the chosen one, so there the suffix and the
    // start show whether the numbering was really replaced.
    numberAsLoaded(QTextListFormat::ListLowerAlpha, QString(), QStringLiteral(")"), 4);

    entry(action)->trigger();

    QCOMPARE(shownNumbers(), numbers);
    // The row that removes numbering leaves no list, so these checks are passed over and the empty
    // numbers above are its proof.
    if (const QTextList *list = Form1->RE->document()->begin().textList()) {
        QCOMPARE(list->format().intProperty(ListNumberStart), 1);
        QCOMPARE(list->format().intProperty(ListNumberTab), 350);
        QCOMPARE(list->count(), 3);
    }
    // The caret staying in the paragraphs, the entry shows checked.
    Form1->RE->setSelStart(5);
    // Position 5 is inside "deux", the middle paragraph.
    runIdle();
    QCOMPARE(checkedEntries(), QStringList{checkedEntry});
    QCOMPARE(nombresButton()->isChecked(), action != QLatin1String("NumberNoneActn"));
}

void TestNumbering::paragraphsNumberedOtherwise_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<QStringList>("afterClick");

    // Bullets do not count as numbering: the button is up, and a click numbers the paragraphs
    // instead of clearing them.
    QTest::newRow("bullets: replaced by arabic numbering")
        << int(QTextListFormat::ListDisc) << QString() << QString() << false
        << QStringList{"1.", "2.", "3."};
    // Any numbering holds the button down, even a form that the drop-down list does not offer, and
    // a click then removes it.
    QTest::newRow("numbers in parentheses: numbering removed")
        << int(QTextListFormat::ListDecimal) << "("
        << ")" << true << QStringList{"", "", ""};
    QTest::newRow("roman numbers alone: numbering removed")
        << int(QTextListFormat::ListUpperRoman) << QString() << QString() << true
        << QStringList{"", "", ""};
}

void TestNumbering::paragraphsNumberedOtherwise()
{
    QFETCH(int, style);
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);
    QFETCH(bool, pressed);
    QFETCH(QStringList, afterClick);
    loadParagraphs();
    numberAsLoaded(QTextListFormat::Style(style), prefix, suffix);

    runIdle();
    QCOMPARE(nombresButton()->isChecked(), pressed);
    // The entries stand for numbers followed by a dot, so "(1)" or a bare "I" checks none of them,
    // and neither does a bulleted list check the entry for no numbering.
    QCOMPARE(checkedEntries(), QStringList());

    nombresButton()->click();
    QCOMPARE(shownNumbers(), afterClick);
}

void TestNumbering::buttonDisabledOutsideTheEditor()
{
    loadParagraphs();
    // The casts give both widgets one common type, which the braced list needs.
    for (QWidget *elsewhere :
         {static_cast<QWidget *>(Form1->FontSize), static_cast<QWidget *>(Form1->FontName)}) {
        elsewhere->setFocus();
        runIdle();
        QVERIFY(!Form1->Nombres->isEnabled());
        QVERIFY(!nombresButton()->isEnabled());
        // Executing it now does nothing.
        Form1->Nombres->trigger();
        QCOMPARE(shownNumbers(), (QStringList{"", "", ""}));

        // Back in the editor the command must work again; this also gives the second widget the
        // same enabled start as the first.
        Form1->RE->setFocus();
        runIdle();
        QVERIFY(Form1->Nombres->isEnabled());
        QVERIFY(nombresButton()->isEnabled());
    }
}

void TestNumbering::everyEnterBreaksAParagraph_data()
{
    QTest::addColumn<QString>("listAction"); // the button that starts and ends the list
    QTest::addColumn<QStringList>("keys");   // text typed, or "Enter", or "Liste"
    QTest::addColumn<QStringList>("paragraphs");
    QTest::addColumn<QList<bool>>("listed");

    // The second "Liste" comes in the empty item after "deux" and takes that paragraph out of the
    // list, so "Apres" is typed there. The two Enters after it leave one empty paragraph before
    // "Fin".
    const QStringList afterAList{"Intro", "Enter", "Liste", "un",    "Enter", "deux",
                                 "Enter", "Liste", "Apres", "Enter", "Enter", "Fin"};
    const QStringList paragraphs{"Intro", "un", "deux", "Apres", "", "Fin"};
    const QList<bool> listed{false, true, true, false, false, false};
    QTest::newRow("Puces") << "RichEditBullets1" << afterAList << paragraphs << listed;
    QTest::newRow("Nombres") << "Nombres" << afterAList << paragraphs << listed;
    // Enter in an empty item ends the list without a paragraph of its own.
    QTest::newRow("Enter in an empty item")
        << "RichEditBullets1"
        << QStringList{"Liste", "un", "Enter", "Enter", "Apres", "Enter", "Enter", "Fin"}
        << QStringList{"un", "Apres", "", "Fin"} << QList<bool>{true, false, false, false};
}

void TestNumbering::everyEnterBreaksAParagraph()
{
    QFETCH(QString, listAction);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, paragraphs);
    QFETCH(QList<bool>, listed);
    Form1->NouveauExecute();
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    RichEdit *editor = Form1->RE;
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    // Pressed through the tool bar, so the same steps run for bullets and for numbers.
    QAbstractButton *button = buttonOf(Form1->findChild<QAction *>(listAction));
    QVERIFY(button);

    for (const QString &key : keys) {
        if (key == QStringLiteral("Enter"))
            QTest::keyClick(editor, Qt::Key_Return);
        else if (key == QStringLiteral("Liste"))
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        else
            QTest::keyClicks(editor, key);
        // The list button acts on the state at the caret, so that state has to catch up before the
        // next key or click.
        runIdle();
    }

    // toPlainText gives "\n" for a line break inside a paragraph as well, so this comparison alone
    // cannot tell the two apart. The walk over the blocks below can: a mere line break would leave
    // fewer blocks than entries in listed.
    QCOMPARE(editor->toPlainText().split(u'\n'), paragraphs);
    QList<bool> inList;
    for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next())
        inList << (block.textList() != nullptr);
    QCOMPARE(inList, listed);
}

QTEST_MAIN(TestNumbering)
#include "tst_numbering.moc"
