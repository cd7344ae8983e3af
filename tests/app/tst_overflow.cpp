/*
 * Checks that a toolbar band too wide for a 960-pixel window keeps its commands within reach
 * through the menu of an overflow button, and that commands chosen there run. main sets the scale
 * before the application exists, then initTestCase builds and shows the global forms that the
 * tests share. The tests compare the buttons on the band with the entries read from the opened
 * menu, and run some entries by mouse or keyboard while handlers set beforehand answer the menus
 * and dialogs. The window's width is shared state, so the test that widens it sets it back.
 */
#include "app/Startup.h"
#include "app/Unit1.h"
#include "dictionary/Unit2.h"
#include "support/TestSupport.h"

#include "platform/actions/ActionToolBar.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/richedit/RichEdit.h"

#include <QMenu>
#include <QPrintDialog>
#include <QToolButton>
#include <QtTest>

namespace {

// Each override notes its own name in the caller's list and answers false at once, so a test can
// tell which setup was asked for without a dialog to close.
class ScriptedDialogs : public Dialogs {
public:
    explicit ScriptedDialogs(QStringList *log) : m_calls(log) {}
    bool pageSetup(QPrinter &, QWidget *) override
    {
        *m_calls << QStringLiteral("pageSetup");
        return false;
    }
    bool printerSetup(QPrinter &, QWidget *) override
    {
        *m_calls << QStringLiteral("printerSetup");
        return false;
    }

private:
    QStringList *m_calls;
};

// Qt marks an access key with an ampersand: "&Imprimer" becomes "Imprimer" and can be compared
// with a plain name. A doubled ampersand, which shows as a literal one, is removed too.
QString withoutAccessKey(QString text)
{
    return text.remove(u'&');
}

// The commands of the band: its bars' buttons, the date and the dictionary.
QList<QAbstractButton *> bandCommands()
{
    QList<QAbstractButton *> commands;
    for (ActionToolBar *bar :
         {Form1->ATB1, Form1->ATB2, Form1->ATB4, Form1->ATB3, Form1->ActionToolBar1, Form1->ATB5})
        for (ActionButton *button : bar->buttons())
            commands << button;
    return commands << Form1->SDateRE << Form1->SDiction;
}

// Searches all descendants of the page by spoken name, hidden ones included, so a result does not
// mean the button shows. Returns null when none has that name; wideWindowUnchanged() accepts
// either case.
QToolButton *overflowButton()
{
    for (QToolButton *button : Form1->T2EditeurTxt->findChildren<QToolButton *>())
        if (spokenName(button) == QStringLiteral("Autres commandes"))
            return button;
    return nullptr;
}

// The entries of the menu the overflow button opens, submenus included.
QStringList overflowEntries()
{
    QStringList entries;
    // Set before the click, because the menu opens as a result of it. The list is returned right
    // after the click, so the handler must have filled it by then.
    answerNextPopup([&entries](QWidget *popup) {
        auto *menu = qobject_cast<QMenu *>(popup);
        for (QAction *entry : menu ? menu->actions() : QList<QAction *>()) {
            entries << withoutAccessKey(entry->text());
            if (entry->menu())
                for (QAction *sub : entry->menu()->actions())
                    entries << withoutAccessKey(sub->text());
        }
        popup->close();
    });
    QTest::mouseClick(overflowButton(), Qt::LeftButton);
    return entries;
}

} // namespace

class TestOverflow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void everyCommandShownOrListed();
    void hiddenCommandRuns_data();
    void hiddenCommandRuns();
    void wideWindowUnchanged();
};

void TestOverflow::initTestCase()
{
    createForms();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    // The window takes the screen's width: 960 pixels at twice the scale.
    QCOMPARE(Form1->width(), 960);
}

void TestOverflow::cleanupTestCase()
{
    destroyForms();
}

void TestOverflow::init()
{
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Form1->RE->setFocus();
    QTRY_VERIFY(Form1->RE->hasFocus());
}

void TestOverflow::everyCommandShownOrListed()
{
    QToolButton *overflow = overflowButton();
    QVERIFY(overflow);
    QVERIFY(overflow->isVisible());
    const QRect page = Form1->T2EditeurTxt->rect();
    // QRect::right() is x + width - 1, the last column inside, so equality puts the button flush
    // against the page's edge.
    QCOMPARE(overflow->geometry().right(), page.right());

    // A command is whole on the page, left of the overflow button, or is in
    // its menu, and never both.
    const QStringList entries = overflowEntries();
    int listed = 0;
    for (QAbstractButton *command : bandCommands()) {
        const QString name = spokenName(command);
        // The buttons sit in different bars and their own positions are relative to those, so they
        // are mapped to the page before being compared with the overflow button.
        const QRect place(command->mapTo(Form1->T2EditeurTxt, QPoint(0, 0)), command->size());
        if (command->isVisible()) {
            QVERIFY2(place.right() < overflow->x(), qPrintable(name));
            QVERIFY2(!entries.contains(name), qPrintable(name));
        } else {
            ++listed;
            // An entry may carry the button's spoken name or its caption, so either one counts as
            // listed.
            const QString caption = withoutAccessKey(command->text());
            QVERIFY2(entries.contains(name) || entries.contains(caption), qPrintable(name));
        }
    }
    // What the narrow window cut off before: page and printer setups,
    // printing, the dictionary.
    for (const char *name :
         {"Configurer la page...", "Configurer l'impression", "Imprimer", "Dictionnaire"})
        QVERIFY2(entries.contains(QString::fromUtf8(name)) ||
                     entries.contains(QString::fromUtf8(name) + QStringLiteral("...")),
                 name);
    QVERIFY(listed >= 4);
}

void TestOverflow::hiddenCommandRuns_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("keyboard");
    QTest::newRow("page setup, keyboard") << "Configurer la page..." << true;
    QTest::newRow("printer setup, click") << "Configurer l'impression..." << false;
    QTest::newRow("print, click") << "Imprimer" << false;
    QTest::newRow("dictionary, keyboard") << "Dictionnaire" << true;
}

void TestOverflow::hiddenCommandRuns()
{
    QFETCH(QString, entry);
    QFETCH(bool, keyboard);
    QVERIFY(overflowButton());
    QStringList calls;
    setDialogs(std::make_unique<ScriptedDialogs>(&calls));
    QString dialogShown;
    // Set for all rows, though only printing and the dictionary are expected to show a dialog.
    // Form2 is told by its address, any other dialog by its class name.
    answerNextModal([&dialogShown](QWidget *dialog) {
        dialogShown = dialog == Form2 ? QStringLiteral("Form2") : dialog->metaObject()->className();
        dialog->close();
    });

    bool found = false;
    answerNextPopup([&](QWidget *popup) {
        auto *menu = qobject_cast<QMenu *>(popup);
        QVERIFY(menu);
        if (keyboard) {
            // The limit of 40 presses ends the loop when the entry is missing; Escape then closes
            // the menu, and the check of found after it reports the failure.
            for (int i = 0; i < 40 && !found; ++i) {
                pressKey(Qt::Key_Down);
                found =
                    menu->activeAction() && withoutAccessKey(menu->activeAction()->text()) == entry;
            }
            pressKey(found ? Qt::Key_Return : Qt::Key_Escape);
        } else {
            for (QAction *action : menu->actions()) {
                if (withoutAccessKey(action->text()) != entry)
                    continue;
                found = true;
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                break;
            }
            if (!found)
                menu->close();
        }
    });
    if (keyboard) {
        // F6 to the band, the arrows to its last button, Enter to open it.
        pressKey(Qt::Key_F6);
        QVERIFY(arrowTo(QStringLiteral("Autres commandes")));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(overflowButton()));
        pressKey(Qt::Key_Return);
    } else {
        QTest::mouseClick(overflowButton(), Qt::LeftButton);
    }
    QVERIFY2(found, qPrintable(entry));
    setDialogs(nullptr);

    if (entry == QStringLiteral("Configurer la page..."))
        QCOMPARE(calls, QStringList{QStringLiteral("pageSetup")});
    else if (entry == QStringLiteral("Configurer l'impression..."))
        QCOMPARE(calls, QStringList{QStringLiteral("printerSetup")});
    else if (entry == QStringLiteral("Imprimer"))
        QTRY_COMPARE(dialogShown, QStringLiteral("QPrintDialog"));
    else
        QTRY_COMPARE(dialogShown, QStringLiteral("Form2"));
}

void TestOverflow::wideWindowUnchanged()
{
    // Wide enough again: every command in its place, no overflow button.
    Form1->resize(1680, Form1->height());
    QTRY_COMPARE(Form1->T2EditeurTxt->width(), 1680);
    QVERIFY(!overflowButton() || !overflowButton()->isVisible());
    for (QAbstractButton *command : bandCommands())
        QVERIFY2(command->isVisible(), qPrintable(spokenName(command)));
    // Logical pixels, not screen pixels: a left edge of 1015 and a width of 174 cover columns 1015
    // to 1188.
    QCOMPARE(Form1->ATB5->geometry(), QRect(1015, 0, 174, 72));
    QCOMPARE(Form1->SDiction->geometry(), QRect(1214, 9, 42, 57));
    Form1->resize(960, Form1->height());
}

int main(int argc, char **argv)
{
    // A 1920-pixel screen at twice the scale: 960 pixels of room.
    qputenv("QT_SCALE_FACTOR", "2");
    // Qt reads QT_SCALE_FACTOR while the application object is built, so the variable has to be
    // set before this line.
    QApplication app(argc, argv);
    TestOverflow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_overflow.moc"
