/*
 * Drives the real main window through its actions, toolbar buttons, menus, shortcuts and dialogs,
 * and checks what they do to the text. One window serves the whole run; init() empties the editor
 * and gives it the focus before each test, while the size box, the clipboard and the document's
 * name carry over. The edit commands follow the focus and the selection only once the event loop
 * has run, so tests that depend on their state call runIdle() first. Answers to modal windows are
 * set up before the command that opens them, because that command returns only after they close.
 */
#include "app/Startup.h"
#include "app/Unit1.h"
#include "support/TestSupport.h"

#include "platform/actions/Action.h"
#include "platform/actions/ActionManager.h"
#include "platform/actions/ActionToolBar.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/richedit/RichEdit.h"

#include <QCheckBox>
#include <QClipboard>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Lets the event loop run for about 30 ms. An action's enabled or checked state read straight
// after a cursor move could still be the one from before the move.
void runIdle()
{
    QEventLoop loop;
    QTimer::singleShot(30, &loop, &QEventLoop::quit);
    loop.exec();
}

// Takes the place of the program's dialogs: each call is written to a log and returns false, with
// no window opened and the printer left as it was.
class ScriptedDialogs : public Dialogs {
public:
    // Borrowed, not owned: the list must outlive this object.
    QStringList *calls;
    explicit ScriptedDialogs(QStringList *log) : calls(log) {}
    bool pageSetup(QPrinter &printer, QWidget *) override
    {
        *calls << QStringLiteral("pageSetup %1").arg(printer.pageLayout().pageSize().id());
        return false;
    }
    bool printerSetup(QPrinter &, QWidget *) override
    {
        *calls << QStringLiteral("printerSetup");
        return false;
    }
};

} // namespace

class TestCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void everyActionHasItsHandler();
    void toolBarTooltips_data();
    void toolBarTooltips();
    void nothingCutOff();
    void editCommandsFollowFocus();
    void boldShortcutAndButton();
    void splitButtonEntries_data();
    void splitButtonEntries();
    void nouveauFromToolbar();
    void findAndFindNext();
    void findDialogOffersItsLastText();
    void pageAndPrinterSetup();
};

void TestCommands::initTestCase()
{
    createForms();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void TestCommands::cleanupTestCase()
{
    destroyForms();
}

// Runs before each test and each data row. An earlier test may have left the activation with a
// dialog, so the window takes it back before the editor asks for the focus, which can arrive late
// and is waited for.
void TestCommands::init()
{
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Form1->RE->clear();
    Form1->RE->setFocus();
    QTRY_VERIFY(Form1->RE->hasFocus());
}

void TestCommands::everyActionHasItsHandler()
{
    // Every action is a member of the window under its name, with its shortcut
    // working on the window.
    QCOMPARE(Form1->ActMan->actions().size(), 58);
    for (Action *action : Form1->ActMan->actions()) {
        // findChild() returns the first object of that name, so comparing it with the action
        // itself also catches two actions sharing a name.
        QVERIFY2(Form1->findChild<Action *>(action->objectName()) == action,
                 qPrintable(action->objectName()));
        QVERIFY(Form1->actions().contains(action));
    }
    QCOMPARE(Form1->EditCut2->shortcut(), QKeySequence(QKeySequence::Cut));
    QCOMPARE(Form1->SearchFindNext1->shortcut(), QKeySequence(Qt::Key_F3));
    QCOMPARE(Form1->FontShrinkSizeActn2->shortHint(),
             QStringLiteral("Augmente la taille du texte"));
    QCOMPARE(Form1->Action1->shortHint(), QStringLiteral("Diminue la taille du texte"));
    QCOMPARE(Form1->Nombres->longHint(), QStringLiteral("Inserts numbering on the current line"));
    QVERIFY(Form1->FontSubscriptActn->autoCheck());
    QVERIFY(Form1->RichEditBold1->autoCheck());
    QVERIFY(!Form1->Nombres->autoCheck());
}

// The rows cover the forms a tip takes: a text with its shortcut in brackets, a text alone, an
// empty tip and one with a line break. Key names are the French ones, such as "Suppr".
void TestCommands::toolBarTooltips_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("tip");
    QTest::newRow("cut") << "EditCut2Button"
                         << "Couper (Ctrl+X)";
    QTest::newRow("delete") << "EditDelete2Button"
                            << "Supprimer (Suppr)";
    QTest::newRow("redo") << "RefaireButton"
                          << "Refaire";
    QTest::newRow("bold") << "RichEditBold1Button"
                          << "Gras (Ctrl+B)";
    QTest::newRow("find next") << "SearchFindNext1Button"
                               << "Occurrence suivante (F3)";
    QTest::newRow("numbering") << "NombresButton"
                               << "Bullets";
    QTest::newRow("print") << "ImprimerButton"
                           << "";
    QTest::newRow("symbol line") << "AjoutLigneButton"
                                 << "Ajoute 1 ligne choisie\n de symboles ci-contre>";
}

void TestCommands::toolBarTooltips()
{
    QFETCH(QString, button);
    QFETCH(QString, tip);
    auto *found = Form1->findChild<ActionButton *>(button);
    QVERIFY(found);
    QCOMPARE(found->toolTip(), tip);
}

void TestCommands::nothingCutOff()
{
    for (ActionToolBar *bar :
         {Form1->ATB1, Form1->ATB2, Form1->ATB3, Form1->ATB4, Form1->ActionToolBar1, Form1->ATB5}) {
        for (ActionButton *button : bar->buttons()) {
            const QString where = bar->objectName() + u' ' + button->objectName();
            // Both rectangles have to be in the bar's coordinates, and geometry() is relative to
            // the button's parent. A button may touch the edge of its bar, but not cross it.
            QVERIFY2(bar->rect().contains(button->geometry()),
                     qPrintable(where + QStringLiteral(" %1,%2 %3x%4")
                                            .arg(button->x())
                                            .arg(button->y())
                                            .arg(button->width())
                                            .arg(button->height())));
            // A caption is shown whole; a picture has room around it.
            const int needed = button->text().isEmpty() ? button->iconSize().width() + 4
                                                        : button->sizeHint().width();
            // A button without a caption needs its icon's width plus 4 pixels, so a 16-pixel icon
            // asks for 20; one with a caption needs its full size hint.
            QVERIFY2(button->width() >= needed, qPrintable(where));
            // Neighbours may touch but not share a pixel: one over columns 0 to 24 and the next
            // from 25 on do not intersect.
            for (ActionButton *other : bar->buttons())
                QVERIFY2(other == button || !other->geometry().intersects(button->geometry()),
                         qPrintable(where + u' ' + other->objectName()));
        }
    }
    // The numbers are x, y, width and height: ATB3 starts at 172 and ends just before 172 + 616 =
    // 788.
    QCOMPARE(Form1->ATB3->geometry(), QRect(172, 40, 616, 25));
    QCOMPARE(Form1->ATB4->geometry(), QRect(436, 10, 261, 27));
    // Captions of the items, not of their actions.
    QCOMPARE(Form1->findChild<ActionButton *>("EditCut2Button")->text(), QStringLiteral("&Couper"));
    QCOMPARE(Form1->findChild<ActionButton *>("OuvreFButton")->text(), QStringLiteral("&OuvreF"));
    QCOMPARE(Form1->TBColleRE->size(), QSize(62, 63));
}

// Triggers the same actions with the focus first in the size box, then in the editor, and checks
// that the other one's text stays as it was. The order matters: the "12" cut from the box is what
// is later pasted into the document.
void TestCommands::editCommandsFollowFocus()
{
    Form1->RE->setPlainText(QStringLiteral("texte du document"));
    Form1->FontSize->setText(QStringLiteral("12"));

    // The size box has the focus: the edit commands act on it.
    Form1->FontSize->setFocus();
    QTRY_VERIFY(Form1->FontSize->hasFocus());
    Form1->EditSelectAll2->trigger();
    QCOMPARE(Form1->FontSize->selectedText(), QStringLiteral("12"));
    // The emptied size box is no whole number: the error box says so.
    const MessageBoxSeen seen = runAndCloseMessageBox([] { Form1->EditCut2->trigger(); });
    QVERIFY(seen.shown);
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QTRY_VERIFY(Form1->FontSize->hasFocus());
    runIdle(); // the commands follow the focus back from the box
    QCOMPARE(Form1->FontSize->text(), QString());
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("12"));
    // The undo has to restore the box's text and leave the document alone, although both can undo.
    Form1->EditUndo2->trigger();
    QCOMPARE(Form1->FontSize->text(), QStringLiteral("12"));
    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("texte du document"));

    // Back in the editor: the same commands act on the document.
    Form1->RE->setFocus();
    QTRY_VERIFY(Form1->RE->hasFocus());
    QTextCursor cursor = Form1->RE->textCursor();
    cursor.setPosition(0);
    // Positions 0 to 6 take in "texte " with its space, so deleting them leaves "du document" and
    // the caret at 0, where the paste then goes.
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    Form1->RE->setTextCursor(cursor);
    runIdle();
    Form1->EditDelete2->trigger();
    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("du document"));
    Form1->EditPaste2->trigger();
    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("12du document"));
    QCOMPARE(Form1->FontSize->text(), QStringLiteral("12"));

    // Nothing selected: cut, copy and delete are disabled.
    cursor = Form1->RE->textCursor();
    // textCursor() returned a copy, so clearing its selection changes nothing in the editor until
    // setTextCursor() hands it back.
    cursor.clearSelection();
    Form1->RE->setTextCursor(cursor);
    runIdle();
    QVERIFY(!Form1->EditCut2->isEnabled());
    QVERIFY(!Form1->EditCopy2->isEnabled());
    QVERIFY(!Form1->EditDelete2->isEnabled());
    QVERIFY(Form1->EditSelectAll2->isEnabled());
    // The toolbar button has to grey along with its action.
    QVERIFY(!Form1->findChild<ActionButton *>("EditCut2Button")->isEnabled());
}

void TestCommands::boldShortcutAndButton()
{
    Form1->RE->setPlainText(QStringLiteral("un mot gras"));
    QTextCursor cursor = Form1->RE->textCursor();
    cursor.setPosition(3);
    // From 3 to 6 is "mot" in "un mot gras".
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    Form1->RE->setTextCursor(cursor);

    QTest::keyClick(Form1->RE, Qt::Key_B, Qt::ControlModifier);
    // Moves only the local cursor; the editor's selection stays. charFormat() describes the
    // character before the position, so 4 reads the "m" of "mot", and 1 below reads the "u" of
    // "un".
    cursor.setPosition(4);
    QVERIFY(cursor.charFormat().fontWeight() >= QFont::Bold);
    cursor.setPosition(1);
    QVERIFY(cursor.charFormat().fontWeight() < QFont::Bold);

    auto *bold = Form1->findChild<ActionButton *>("RichEditBold1Button");
    // This time the caret itself moves, since the button shows the format at the caret: bold at 5,
    // inside "mot", and plain at 9, inside "gras".
    cursor.setPosition(5);
    Form1->RE->setTextCursor(cursor);
    runIdle();
    QVERIFY(bold->isChecked());
    cursor.setPosition(9);
    Form1->RE->setTextCursor(cursor);
    runIdle();
    QVERIFY(!bold->isChecked());

    // The button switches it back off.
    cursor.setPosition(3);
    // Selects "mot" again, because the click has to take the bold off the whole word and not act
    // at a bare caret.
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    Form1->RE->setTextCursor(cursor);
    runIdle();
    bold->click();
    cursor.setPosition(4);
    QVERIFY(cursor.charFormat().fontWeight() < QFont::Bold);
}

// Entries are listed in menu order with their & marks, as the texts are compared exactly. Order
// matters beyond this test: tst_roads.cpp picks entry 0 of the first menu and entry 2 of the
// second by position.
void TestCommands::splitButtonEntries_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("case") << "ChangeCaseActnButton"
                          << QStringList{"Première Lettre De Chaque Mots En Majus&cule",
                                         "tout en &minuscules",
                                         "U&ne seule phrase par ligne",
                                         "Majuscule début de &Phrase sauf début de ligne",
                                         "M&ajuscule à chaque Ligne",
                                         "TOUT EN MAJUSC&ULES"};
    QTest::newRow("numbering") << "NombresButton"
                               << QStringList{"&Stop nombre",         "&Nombre Arabique",
                                              "N&ombre Romain Maj.",  "&Caractère Majuscule",
                                              "C&aractère Minuscule", "No&mbre Romain Min."};
}

void TestCommands::splitButtonEntries()
{
    QFETCH(QString, button);
    QFETCH(QStringList, entries);
    auto *split = Form1->findChild<ActionButton *>(button);
    QVERIFY(split);
    QCOMPARE(split->popupMode(), QToolButton::MenuButtonPopup);
    QVERIFY(split->menu());
    QStringList texts;
    for (QAction *entry : split->menu()->actions()) {
        texts << entry->text();
        QVERIFY(!entry->icon().isNull());
    }
    QCOMPARE(texts, entries);

    // The arrow opens the list; the main part executes the button's own action.
    int executed = 0;
    Action *action = split->action();
    // A counter takes the place of the action's handler, so the test sees whether the action is
    // executed without its effect on the text.
    action->setExecuteHandler([&] { ++executed; });
    answerNextModal([](QWidget *) {}, 10);
    // showMenu() returns only when the menu closes, so the check and the closing are put on a
    // timer beforehand and run while the menu is open.
    QTimer::singleShot(50, split->menu(), [split] {
        QVERIFY(split->menu()->isVisible());
        split->menu()->close();
    });
    split->showMenu();
    // Opening the list must not execute the button's action; the click that follows executes it
    // once.
    QCOMPARE(executed, 0);
    split->click();
    QCOMPARE(executed, 1);
}

void TestCommands::nouveauFromToolbar()
{
    // Text and name both start different from what is expected, so the checks can't pass on what
    // init() or an earlier test left.
    Form1->RE->setPlainText(QStringLiteral("à oublier"));
    Form1->NomDocument = QStringLiteral("ancien.rtf");
    Form1->findChild<ActionButton *>("NouveauButton")->click();
    QCOMPARE(Form1->RE->toPlainText(), QString());
    QCOMPARE(Form1->NomDocument, QStringLiteral("Document 1"));
}

// Whole-word hits for "un" in this text are at 0, 9, 30 and 33; the "une" at 19 must be passed
// over. The dialog finds the first two, F3 the others.
void TestCommands::findAndFindNext()
{
    Form1->RE->setPlainText(QStringLiteral("Un chat, un chien, une pie et un Un."));
    QTextCursor cursor = Form1->RE->textCursor();
    cursor.setPosition(0);
    Form1->RE->setTextCursor(cursor);

    QList<int> found;
    answerNextModal([&found](QWidget *dialog) {
        dialog->findChild<QLineEdit *>("FindText")->setText(QStringLiteral("un"));
        dialog->findChild<QCheckBox *>("WholeWord")->setChecked(true);
        auto *next = dialog->findChild<QPushButton *>("FindNext");
        for (int i = 0; i < 2; ++i) {
            next->click();
            // Read from the editor while the dialog is still open: each click selects the next hit
            // there.
            found << Form1->RE->textCursor().selectionStart();
        }
        dialog->findChild<QPushButton *>("Cancel")->click();
    });
    Form1->SearchFind1->trigger();
    // Whole words, any case, downward from the caret: "Un" then "un".
    QCOMPARE(found, QList<int>({0, 9}));

    Form1->activateWindow();
    QTRY_VERIFY(Form1->RE->hasFocus());
    runIdle();
    QVERIFY(Form1->SearchFindNext1->isEnabled());
    // The dialog is closed by now, so F3 has to remember its text and options. Landing on 30 and
    // not on 19 shows that whole words still count, and the "Un" at 33 that case is still ignored.
    QTest::keyClick(Form1->RE, Qt::Key_F3);
    QCOMPARE(Form1->RE->textCursor().selectionStart(), 30);
    QCOMPARE(Form1->RE->textCursor().selectedText(), QStringLiteral("un"));
    QTest::keyClick(Form1->RE, Qt::Key_F3);
    QCOMPARE(Form1->RE->textCursor().selectionStart(), 33);

    // Past the last one: the user is told, the selection stays.
    const MessageBoxSeen seen =
        runAndCloseMessageBox([] { QTest::keyClick(Form1->RE, Qt::Key_F3); });
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, QStringLiteral("Impossible de trouver \"un\"."));
    QCOMPARE(Form1->RE->textCursor().selectionStart(), 33);
}

// The find dialog opens again on the text last sought, selected: typing
// seeks something else, Enter seeks the same again.
void TestCommands::findDialogOffersItsLastText()
{
    Form1->RE->setPlainText(QStringLiteral("Un chat, un chien, un chat, un chien."));
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Form1->RE->setFocus();
    QTRY_VERIFY(Form1->RE->hasFocus());
    // The text has "chat" at 3 and 22, and "chien" at 12 and 31; the searches below go on from one
    // another, starting here.
    Form1->RE->moveCursor(QTextCursor::Start);

    // Types into the dialog, as it opens, where the keyboard goes; seeks the
    // text found there with Enter when it is the one expected, which the
    // editor holds, and closes the dialog with Escape.
    QStringList fieldTexts;
    const auto typeAndFind = [&fieldTexts](const QString &typed, const QString &expected) {
        // Copies typed and expected, because this handler runs after typeAndFind has returned.
        // fieldTexts is shared by reference, so that the test can read what each dialog held.
        return [&fieldTexts, typed, expected](QWidget *dialog) {
            // Until the dialog is active, the focus widget may be missing or belong to another
            // window, and the keys would go astray.
            QTRY_VERIFY(dialog->isActiveWindow());
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus);
            QTest::keyClicks(focus, typed);
            fieldTexts << dialog->findChild<QLineEdit *>("FindText")->text();
            // With an unexpected text Enter is left out, so no search is made for it; the
            // comparison of fieldTexts then shows the difference.
            if (fieldTexts.last() == expected)
                QTest::keyClick(focus, Qt::Key_Return);
            QTest::keyClick(dialog, Qt::Key_Escape);
        };
    };
    // Ctrl+F in the editor, once it has the focus back (the window manager
    // gives the window back its activation) and the commands are up to
    // date.
    const auto openFind = [] {
        Form1->activateWindow();
        QTRY_VERIFY(Form1->RE->hasFocus());
        runIdle();
        QTest::keyClick(Form1->RE, Qt::Key_F, Qt::ControlModifier);
    };
    answerNextModal(typeAndFind(u"chat"_qs, u"chat"_qs));
    openFind();
    QCOMPARE(Form1->RE->textCursor().selectionStart(), 3);

    // If the old text did not come up selected, typing would add to it and the field would not
    // read "chien" alone.
    answerNextModal(typeAndFind(u"chien"_qs, u"chien"_qs));
    openFind();
    QCOMPARE(fieldTexts, QStringList({u"chat"_qs, u"chien"_qs}));
    QCOMPARE(Form1->RE->textCursor().selectionStart(), 12);

    // Enter alone seeks the same text again, from the caret.
    answerNextModal(typeAndFind(QString(), u"chien"_qs));
    openFind();
    QCOMPARE(fieldTexts.last(), u"chien"_qs);
    QCOMPARE(Form1->RE->textCursor().selectionStart(), 31);
}

void TestCommands::pageAndPrinterSetup()
{
    // The layout the program itself gives its printer: A4, 25 mm margins on each side, and no
    // minimum that would force them wider.
    const QPageLayout layout = documentPrinter().pageLayout();
    QCOMPARE(layout.pageSize().id(), QPageSize::A4);
    QCOMPARE(layout.margins(QPageLayout::Millimeter), QMarginsF(25, 25, 25, 25));
    QCOMPARE(layout.minimumMargins(), QMarginsF(0, 0, 0, 0));

    QStringList calls;
    setDialogs(std::make_unique<ScriptedDialogs>(&calls));
    Form1->FilePageSetup1->trigger();
    Form1->FilePrintSetup1->trigger();
    // Takes the scripted dialogs away while calls, which they write to, still exists.
    setDialogs(nullptr);
    // One entry per command, in the order triggered. The A4 in the first shows that the page setup
    // command passed on a printer with the layout checked above.
    QCOMPARE(calls, QStringList({QStringLiteral("pageSetup %1").arg(QPageSize::A4),
                                 QStringLiteral("printerSetup")}));
}

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
