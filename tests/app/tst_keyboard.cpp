/*
 * Drives the main window by keyboard alone and checks what a screen reader is told, where focus
 * goes, what a command does to the text and whether focus can be seen. One Form1 serves the whole
 * run. Before each test function and each data row, init() puts the same text, selection and focus
 * back in the editor, and the tests start from that state. Keys go in through pressKey and
 * arrowTo, and results are read from Form1's widgets, from QApplication::focusWidget() or from the
 * accessibility interfaces. Buttons are mostly found by spoken name, so a changed hint can fail
 * tests that are not about names.
 */
#include "app/Startup.h"
#include "app/Unit1.h"
#include "support/EditorHelpers.h"
#include "support/TestSupport.h"

#include "platform/UpDown.h"
#include "platform/actions/ActionToolBar.h"
#include "platform/richedit/RichEdit.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QtTest>

// The data tables keep values of these types in their columns and QFETCH reads them back through
// Qt's meta-type system, so each type has to be declared to it.
Q_DECLARE_METATYPE(QAccessible::Role)
Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

// Gives NoRole when the widget has no accessible interface, so a comparison fails with a value
// instead of following a null pointer.
QAccessible::Role roleOf(QWidget *widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->role() : QAccessible::NoRole;
}

// A widget is on the band when it lies in the T2EditeurTxt page and is neither the editor nor
// something inside it, such as its scroll bars. Null gives false, so the result of
// QApplication::focusWidget() can be passed directly, even while nothing has focus.
bool inBand(const QWidget *widget)
{
    return widget && Form1->T2EditeurTxt->isAncestorOf(widget) && widget != Form1->RE &&
           !Form1->RE->isAncestorOf(widget);
}

// The widgets that show a button a user can press.
QList<QAbstractButton *> shownButtons()
{
    QList<QAbstractButton *> buttons;
    // findChildren searches all levels below the window. isVisible() also needs every parent to be
    // visible, so buttons on a hidden tab page are left out, and the list is empty until the
    // window is shown.
    for (QAbstractButton *button : Form1->findChildren<QAbstractButton *>())
        if (button->isVisible())
            buttons << button;
    return buttons;
}

} // namespace

// Qt Test runs the private slots in the order declared here. initTestCase and cleanupTestCase run
// once each, init runs before each test and data row, and a slot ending in _data fills the table
// for the test of the same name.
class TestKeyboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void everyButtonIsNamed();
    void namesAndRoles_data();
    void namesAndRoles();
    void sizeArrowsAsSpinBox();
    void panesInTurn();
    void barCommandsFromKeyboard_data();
    void barCommandsFromKeyboard();
    void splitButtonEntryFromKeyboard();
    void shortcutsWhileOnTheBand();
    void tabStopsOncePerBar();
    void everyBandCommandReached();
    void focusIsVisible_data();
    void focusIsVisible();
};

void TestKeyboard::initTestCase()
{
    createForms();
    Form1->show();
    // show() can return before the window system has put the window up. Focus changes and the
    // pictures taken in focusIsVisible() need it on screen.
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

void TestKeyboard::cleanupTestCase()
{
    destroyForms();
}

// In "un mot gras" the characters 3 to 5 are "mot", so select(3, 6) takes that word with the end
// position left out. The tests count on exactly this selection and on focus being in the editor.
void TestKeyboard::init()
{
    // Activation comes first because hasFocus() is true only in the active window. The text is set
    // before the selection because setPlainText() moves the cursor back to the start.
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Form1->RE->setPlainText(QStringLiteral("un mot gras"));
    Form1->RE->setFocus();
    QTRY_VERIFY(Form1->RE->hasFocus());
    select(*Form1->RE, 3, 6);
    waitIdle();
}

void TestKeyboard::everyButtonIsNamed()
{
    // Every button of the window, pictures alone included, is announced by
    // its name and as a button.
    const QList<QAbstractButton *> buttons = shownButtons();
    // Guards the loop below: with the window hidden the list would be empty and the loop would
    // pass without checking a single button.
    QVERIFY(buttons.size() >= 40);
    for (QAbstractButton *button : buttons) {
        // A button that fails here may have no spoken name, so the message gives its object name
        // and its parent's instead.
        const QString where = button->objectName() + u'/' + button->parent()->objectName();
        QVERIFY2(!spokenName(button).trimmed().isEmpty(), qPrintable(where));
        const QAccessible::Role role = roleOf(button);
        // A failure adds the role in hexadecimal, the form in which Qt lists its roles; a plain
        // button would read 2b.
        QVERIFY2(role == QAccessible::Button || role == QAccessible::CheckBox ||
                     role == QAccessible::ButtonMenu,
                 qPrintable(where + QString::number(role, 16)));
    }
}

void TestKeyboard::namesAndRoles_data()
{
    // The first column is the object name used to find the widget, the second what must be spoken
    // for it. "EditCut2Button" is looked up, and "Couper" is what the user should hear.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    // Commands are buttons, switches are check boxes (checked while on),
    // drop-downs are menu buttons; each is called by its hint, else by its
    // caption.
    QTest::newRow("cut") << "EditCut2Button"
                         << "Couper" << QAccessible::Button;
    QTest::newRow("paste") << "TBColleRE"
                           << "Coller" << QAccessible::Button;
    QTest::newRow("bold") << "RichEditBold1Button"
                          << "Gras" << QAccessible::CheckBox;
    QTest::newRow("subscript") << "FontSubscriptActnButton"
                               << "Indice" << QAccessible::CheckBox;
    QTest::newRow("print, no hint") << "ImprimerButton"
                                    << "Imprimer" << QAccessible::Button;
    QTest::newRow("page setup, no hint") << "FilePageSetup1Button"
                                         << "Configurer la page..." << QAccessible::Button;
    QTest::newRow("open, caption and hint") << "OuvreFButton"
                                            << "Ouvre un fichier" << QAccessible::Button;
    QTest::newRow("symbol line, two lines")
        << "AjoutLigneButton"
        << "Ajoute 1 ligne choisie de symboles ci-contre>" << QAccessible::Button;
    QTest::newRow("case drop-down") << "ChangeCaseActnButton"
                                    << "Changer la casse" << QAccessible::ButtonMenu;
    QTest::newRow("numbering drop-down") << "NombresButton"
                                         << "Bullets" << QAccessible::ButtonMenu;
    QTest::newRow("date") << "SDateRE"
                          << "Entre la date du jour" << QAccessible::Button;
    QTest::newRow("dictionary") << "SDiction"
                                << "Dictionnaire" << QAccessible::Button;
    QTest::newRow("size up") << "UpArrow"
                             << "Augmenter la taille de police" << QAccessible::Button;
    QTest::newRow("size down") << "DownArrow"
                               << "Diminuer la taille de police" << QAccessible::Button;
    QTest::newRow("header open") << "OuvrF2"
                                 << "Ouvre un fichier" << QAccessible::Button;
    QTest::newRow("close") << "BB3"
                           << "Fermer" << QAccessible::Button;
    QTest::newRow("move") << "BDE1"
                          << "Déplace la fenetre" << QAccessible::Button;
}

void TestKeyboard::namesAndRoles()
{
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    // The search is by object name and by type, so a renamed widget gives null and the row stops
    // at the next check instead of crashing.
    auto *found = Form1->findChild<QAbstractButton *>(button);
    QVERIFY(found);
    QCOMPARE(spokenName(found), name);
    QCOMPARE(roleOf(found), role);
}

void TestKeyboard::sizeArrowsAsSpinBox()
{
    // The up-down the keyboard reaches is a spin box with the size.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(Form1->UpDown1);
    // Both this pointer and the value interface further down may be null, and each is checked
    // before it is used.
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::SpinBox);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Taille de police"));
    QVERIFY(accessible->valueInterface());
    // Compared with the control's own position rather than a fixed number, so the test holds
    // whatever size the editor starts with.
    QCOMPARE(accessible->valueInterface()->currentValue().toInt(), Form1->UpDown1->Position());
}

// The two kinds of key are mixed on purpose within one round: F6 enters the band, Ctrl+Tab goes on
// to the header and F6 returns to the editor. This shows that they step through the same cycle.
void TestKeyboard::panesInTurn()
{
    // F6 and Ctrl+Tab: editor, command band, header, editor; Shift+F6 and
    // Ctrl+Shift+Tab the other way; Escape from anywhere goes home.
    pressKey(Qt::Key_F6);
    // Each step starts from where the last one ended, so the test waits for focus to arrive before
    // it sends the next key.
    QTRY_VERIFY(inBand(QApplication::focusWidget()));
    pressKey(Qt::Key_Tab, Qt::ControlModifier);
    QTRY_VERIFY(Form1->PEntete->isAncestorOf(QApplication::focusWidget()));
    pressKey(Qt::Key_F6);
    QTRY_VERIFY(Form1->RE->hasFocus());
    pressKey(Qt::Key_F6, Qt::ShiftModifier);
    QTRY_VERIFY(Form1->PEntete->isAncestorOf(QApplication::focusWidget()));
    // Qt reports Tab pressed with Shift as Key_Backtab, so the reverse of Ctrl+Tab has to be sent
    // as that key with both modifiers.
    pressKey(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(inBand(QApplication::focusWidget()));
    pressKey(Qt::Key_Escape);
    QTRY_VERIFY(Form1->RE->hasFocus());
    // The selection waited in the editor.
    QCOMPARE(Form1->RE->textCursor().selectedText(), QStringLiteral("mot"));
}

// Tells the shared test body which result to look for in the editor, so that one function can
// serve rows with quite different outcomes.
enum class Effect { Bold, Cut, Centred, Larger };
// Has to stand after the enum and before the first addColumn<Effect>, which needs the type to be
// declared already.
Q_DECLARE_METATYPE(Effect)

void TestKeyboard::barCommandsFromKeyboard_data()
{
    // Each row gives the key that leaves the editor for the band, the spoken name of the button to
    // reach, the key that presses it and the effect to check.
    QTest::addColumn<Qt::Key>("enter");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("button");
    QTest::addColumn<Qt::Key>("run");
    QTest::addColumn<Effect>("effect");
    const Qt::KeyboardModifiers none;
    QTest::newRow("bold, F6 and Space")
        << Qt::Key_F6 << none << "Gras" << Qt::Key_Space << Effect::Bold;
    // The modifier is wrapped in Qt::KeyboardModifiers because a table cell must have exactly the
    // type of its column, and Qt::ControlModifier alone is of the single-flag enum type.
    QTest::newRow("cut, Ctrl+Tab and Enter")
        << Qt::Key_Tab << Qt::KeyboardModifiers(Qt::ControlModifier) << "Couper" << Qt::Key_Return
        << Effect::Cut;
    QTest::newRow("centre") << Qt::Key_F6 << none << "Centrer" << Qt::Key_Return << Effect::Centred;
    QTest::newRow("larger text") << Qt::Key_F6 << none << "Augmente la taille du texte"
                                 << Qt::Key_Space << Effect::Larger;
}

void TestKeyboard::barCommandsFromKeyboard()
{
    QFETCH(Qt::Key, enter);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, button);
    QFETCH(Qt::Key, run);
    QFETCH(Effect, effect);
    // Read before any key is sent, since the Larger case compares with it. Position 4 lies inside
    // the selected "mot".
    const int sizeBefore = formatAt(*Form1->RE, 4).font().pointSize();

    pressKey(enter, modifiers);
    QTRY_VERIFY(inBand(QApplication::focusWidget()));
    QVERIFY(arrowTo(button));
    waitIdle();
    pressKey(run);

    // The command acted on the text selected in the editor.
    switch (effect) {
    case Effect::Bold:
        // Position 4 is in "mot" and position 1 in "un". Bold at the first and not at the second
        // shows that the command kept to the selection.
        QVERIFY(formatAt(*Form1->RE, 4).fontWeight() >= QFont::Bold);
        QVERIFY(formatAt(*Form1->RE, 1).fontWeight() < QFont::Bold);
        break;
    case Effect::Cut:
        // Only the word goes. The spaces on both sides of it stay, which leaves two between "un"
        // and "gras".
        QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("un  gras"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("mot"));
        break;
    case Effect::Centred:
        // The AlignAbsolute bit is masked out so that only the horizontal alignment itself is
        // compared.
        QCOMPARE(Form1->RE->alignment() & ~Qt::AlignAbsolute, Qt::AlignHCenter);
        break;
    case Effect::Larger:
        // One press adds one point, so text of 10 points becomes 11.
        QCOMPARE(formatAt(*Form1->RE, 4).font().pointSize(), sizeBefore + 1);
        break;
    }
    // The keyboard stays on the bar until Escape sends it back.
    QVERIFY(inBand(QApplication::focusWidget()));
    pressKey(Qt::Key_Escape);
    QTRY_VERIFY(Form1->RE->hasFocus());
}

void TestKeyboard::splitButtonEntryFromKeyboard()
{
    pressKey(Qt::Key_F6);
    QVERIFY(arrowTo(QStringLiteral("Changer la casse")));
    // Down opens the list; the last entry puts the selection in capitals.
    QString chosen;
    // The answer has to be in place before Down is pressed, because it acts while the list is
    // open. Up goes to the last entry, its text is read while it is still the active one, and
    // Return then runs it. If no menu entry is active, chosen stays empty and the last comparison
    // fails.
    answerNextPopup([&chosen](QWidget *popup) {
        pressKey(Qt::Key_Up);
        if (auto *menu = qobject_cast<QMenu *>(popup); menu && menu->activeAction())
            chosen = menu->activeAction()->text();
        pressKey(Qt::Key_Return);
    });
    pressKey(Qt::Key_Down);
    QTRY_COMPARE(Form1->RE->toPlainText(), QStringLiteral("un MOT gras"));
    // The ampersand is the mnemonic marker, which QAction::text() returns along with the caption.
    QCOMPARE(chosen, QStringLiteral("TOUT EN MAJUSC&ULES"));
}

void TestKeyboard::shortcutsWhileOnTheBand()
{
    // The window's shortcuts still act on the document's selection.
    pressKey(Qt::Key_F6);
    QVERIFY(arrowTo(QStringLiteral("Gras")));
    waitIdle();
    pressKey(Qt::Key_I, Qt::ControlModifier);
    // Italic is checked before the cut, which removes the very characters whose format is read
    // here.
    QVERIFY(formatAt(*Form1->RE, 4).fontItalic());
    pressKey(Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("un  gras"));
    // Focus is still on the button reached at the start: neither shortcut pulled it back to the
    // editor.
    QCOMPARE(spokenName(QApplication::focusWidget()), QStringLiteral("Gras"));
}

void TestKeyboard::tabStopsOncePerBar()
{
    // Tab leaves a bar at once; coming back, it finds the button it left.
    pressKey(Qt::Key_F6);
    QVERIFY(arrowTo(QStringLiteral("Diminue la taille du texte")));
    pressKey(Qt::Key_Tab);
    // A combo box may hand its focus to the line edit inside it, so either widget counts as having
    // arrived.
    QTRY_VERIFY(QApplication::focusWidget() == Form1->ComboBox1 ||
                Form1->ComboBox1->isAncestorOf(QApplication::focusWidget()));
    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_COMPARE(spokenName(QApplication::focusWidget()),
                 QStringLiteral("Diminue la taille du texte"));
    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    // A second Shift+Tab leaves the bar for the size arrows instead of moving to a neighbouring
    // button. The cast gives both sides the same pointer type, as the comparison macro requires.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Form1->UpDown1));
}

void TestKeyboard::everyBandCommandReached()
{
    // Something to paste: every command of the band is enabled but the ones
    // that need a search or a document change first.
    QApplication::clipboard()->setText(QStringLiteral("collé"));
    waitIdle();
    pressKey(Qt::Key_F6);
    QTRY_VERIFY(inBand(QApplication::focusWidget()));
    QWidget *first = QApplication::focusWidget();
    QSet<QWidget *> reached;
    // Walks until focus lands on a widget already seen. The limit of 100 steps ends the loop if
    // focus keeps finding new widgets.
    for (int i = 0; i < 100 && !reached.contains(QApplication::focusWidget()); ++i) {
        reached << QApplication::focusWidget();
        const auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget());
        // In a text field Right moves the text cursor and not the focus, so the walk leaves line
        // edits and editable combo boxes with Tab.
        const bool field = qobject_cast<QLineEdit *>(QApplication::focusWidget()) ||
                           (combo && combo->isEditable());
        pressKey(field ? Qt::Key_Tab : Qt::Key_Right);
    }
    // The first widget met twice must be the starting one. A walk A, B, C, B would stop at B and
    // fail, since it never gets back round to A.
    QCOMPARE(QApplication::focusWidget(), first); // round the band and back
    // Disabled buttons are left out, and so are the two arrows inside UpDown1, which takes focus
    // as one control.
    for (QAbstractButton *button : shownButtons())
        if (inBand(button) && button->isEnabled() && button->parentWidget() != Form1->UpDown1)
            QVERIFY2(reached.contains(button), qPrintable(spokenName(button)));
    pressKey(Qt::Key_Escape);
}

void TestKeyboard::focusIsVisible_data()
{
    // Holds the spoken name, which arrowTo() looks for and which is checked again once focus has
    // arrived.
    QTest::addColumn<QString>("control");
    QTest::newRow("size arrows") << "Taille de police";
    QTest::newRow("picture button") << "Gras";
    QTest::newRow("caption button") << "Chercher";
    QTest::newRow("date button") << "Entre la date du jour";
}

void TestKeyboard::focusIsVisible()
{
    QFETCH(QString, control);
    // The size arrows are reached as ever: a click in the size box, then Tab.
    if (control == QStringLiteral("Taille de police")) {
        QTest::mouseClick(Form1->FontSize, Qt::LeftButton);
        QTRY_VERIFY(Form1->FontSize->hasFocus());
        pressKey(Qt::Key_Tab);
    } else {
        pressKey(Qt::Key_F6);
        QVERIFY(arrowTo(control));
    }
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    // Makes sure the measurements below are taken around the intended control.
    QCOMPARE(spokenName(focused), control);
    waitIdle();
    // Two pictures of the same window, with focus on the control and then back in the editor. The
    // editor's own caret changes as well, which is why only the area around the control is
    // compared.
    const QImage withFocus = Form1->grab().toImage();
    pressKey(Qt::Key_Escape);
    QTRY_VERIFY(Form1->RE->hasFocus());
    waitIdle();
    const QImage without = Form1->grab().toImage();

    // A line of changed pixels on each side of the control, in a colour that
    // stands out from what was there.
    const qreal ratio = withFocus.devicePixelRatio();
    // Widened by 3 pixels so that a frame drawn just outside the control is counted. A control of
    // 24 by 24 at (100, 50) gives an area of 30 by 30 at (97, 47).
    const QRect around =
        QRect(focused->mapTo(Form1, QPoint(0, 0)), focused->size()).adjusted(-3, -3, 3, 3);
    int top = 0, bottom = 0, left = 0, right = 0;
    // Stays at 1 if no pixel changed, and the last check then fails.
    double strongest = 1;
    for (int y = around.top(); y <= around.bottom(); ++y) {
        for (int x = around.left(); x <= around.right(); ++x) {
            // The area is in logical pixels and the picture in device pixels. At a ratio of 2,
            // logical x 10 is read at picture column 20.
            const QPoint p(int(x * ratio), int(y * ratio));
            // The widened area can reach past the window's edge, so points outside the picture are
            // skipped, along with pixels that did not change.
            if (!withFocus.rect().contains(p) || withFocus.pixel(p) == without.pixel(p))
                continue;
            strongest = std::max(strongest,
                                 contrastBetween(withFocus.pixelColor(p), without.pixelColor(p)));
            // Each comparison adds 0 or 1. The strip for a side is five pixels deep: with the area
            // starting at row 47 it covers rows 47 to 51, three outside the control and two
            // inside. A pixel in a corner counts for both of its sides.
            top += y < around.top() + 5;
            bottom += y > around.bottom() - 5;
            left += x < around.left() + 5;
            right += x > around.right() - 5;
        }
    }
    // A control 24 pixels wide needs at least 24 changed pixels in the top strip and as many in
    // the bottom one, which is what one unbroken line along its width would give.
    QVERIFY2(top >= focused->width() && bottom >= focused->width(),
             qPrintable(QStringLiteral("%1 %2").arg(top).arg(bottom)));
    QVERIFY2(left >= focused->height() && right >= focused->height(),
             qPrintable(QStringLiteral("%1 %2").arg(left).arg(right)));
    // This is the largest contrast found among the changed pixels, not an average over them.
    QVERIFY2(strongest >= 3, qPrintable(QString::number(strongest)));
}

// Supplies main() with a QApplication. The moc file is included after it because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
