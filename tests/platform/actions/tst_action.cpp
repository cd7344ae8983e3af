#include "platform/Application.h"
#include "platform/actions/Action.h"
#include "platform/actions/ActionManager.h"
#include "platform/actions/ActionToolBar.h"
#include "platform/actions/ImageList.h"

#include <QEventLoop>
#include <QTimer>
#include <QtTest>

class TestAction : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void executionOrder_data();
    void executionOrder();
    void disabledDoesNotExecute();
    void idleRefreshUpdatesShownActions();
    void toolTip_data();
    void toolTip();
    void buttonMirrorsAction();
    void rowsWrapInsteadOfHiding();
};

void TestAction::initTestCase()
{
    installApplicationResources();
}

void TestAction::executionOrder_data()
{
    QTest::addColumn<bool>("autoCheck");
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("viaTrigger");
    QTest::addColumn<QString>("expected");
    // The execute handler sees the state after the inversion.
    QTest::newRow("plain") << false << 0 << false << "update:0 execute:0";
    QTest::newRow("autocheck") << true << 0 << false << "update:0 execute:1";
    QTest::newRow("autocheck in a group") << true << 1 << false << "update:0 execute:0";
    QTest::newRow("autocheck, triggered") << true << 0 << true << "update:0 execute:1";
    QTest::newRow("plain, triggered") << false << 0 << true << "update:0 execute:0";
}

void TestAction::executionOrder()
{
    QFETCH(bool, autoCheck);
    QFETCH(int, group);
    QFETCH(bool, viaTrigger);
    QFETCH(QString, expected);

    Action action(QStringLiteral("Test"));
    action.setAutoCheck(autoCheck);
    action.setGroupIndex(group);
    QStringList log;
    action.setUpdateHandler(
        [&] { log << QStringLiteral("update:%1").arg(int(action.isChecked())); });
    action.setExecuteHandler(
        [&] { log << QStringLiteral("execute:%1").arg(int(action.isChecked())); });

    if (viaTrigger)
        action.trigger();
    else
        QVERIFY(action.execute());
    QCOMPARE(log.join(u' '), expected);

    // A second run inverts again.
    log.clear();
    action.execute();
    if (autoCheck && group == 0)
        QCOMPARE(log.join(u' '), QStringLiteral("update:1 execute:0"));
}

void TestAction::disabledDoesNotExecute()
{
    Action action(QStringLiteral("Test"));
    action.setAutoCheck(true);
    int executed = 0;
    // The update handler decides: it disables the action.
    action.setUpdateHandler([&] { action.setEnabled(false); });
    action.setExecuteHandler([&] { ++executed; });
    QVERIFY(!action.execute());
    QCOMPARE(executed, 0);
    QCOMPARE(action.isChecked(), false);
    action.trigger();
    QCOMPARE(executed, 0);
}

void TestAction::idleRefreshUpdatesShownActions()
{
    QWidget window;
    ActionManager manager(&window);
    ActionToolBar bar(&window);
    bar.setGeometry(0, 0, 200, 30);
    auto *shown = manager.add(new Action(QStringLiteral("Shown")));
    auto *hidden = manager.add(new Action(QStringLiteral("Hidden")));
    int shownUpdates = 0;
    int hiddenUpdates = 0;
    bool enable = false;
    shown->setUpdateHandler([&] {
        ++shownUpdates;
        shown->setEnabled(enable);
    });
    hidden->setUpdateHandler([&] { ++hiddenUpdates; });
    bar.addAction(shown, 0);
    manager.addToolBar(&bar);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const auto idle = [] {
        QEventLoop loop;
        QTimer::singleShot(30, &loop, &QEventLoop::quit);
        loop.exec();
    };
    idle();
    QVERIFY(shownUpdates > 0);
    QCOMPARE(hiddenUpdates, 0);
    QVERIFY(!bar.buttons().first()->isEnabled());

    enable = true;
    idle();
    QVERIFY(bar.buttons().first()->isEnabled());
}

void TestAction::toolTip_data()
{
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("expected");
    QTest::newRow("with shortcut") << "Couper|Coupe la sélection"
                                   << "Ctrl+X"
                                   << "Couper (Ctrl+X)";
    QTest::newRow("delete key") << "Supprimer|Efface la sélection"
                                << "Del"
                                << "Supprimer (Suppr)";
    QTest::newRow("shift") << "Précédent"
                           << "Shift+F3"
                           << "Précédent (Maj+F3)";
    QTest::newRow("no shortcut") << "Refaire|Refaire la dernière action"
                                 << ""
                                 << "Refaire";
    QTest::newRow("no bar") << "Choix de polices"
                            << ""
                            << "Choix de polices";
    QTest::newRow("no hint") << ""
                             << ""
                             << "";
}

void TestAction::toolTip()
{
    QFETCH(QString, hint);
    QFETCH(QString, shortcut);
    QFETCH(QString, expected);
    Action action(QStringLiteral("Test"));
    action.setHint(hint);
    action.setShortcut(QKeySequence(shortcut, QKeySequence::PortableText));
    QCOMPARE(action.hintToolTip(), expected);

    ActionToolBar bar;
    bar.resize(100, 30);
    QCOMPARE(bar.addAction(&action, 0)->toolTip(), expected);
}

void TestAction::buttonMirrorsAction()
{
    ActionToolBar bar;
    bar.resize(300, 30);
    Action action(QStringLiteral("Gras"));
    action.setAutoCheck(true);
    int executed = 0;
    action.setExecuteHandler([&] { ++executed; });
    ActionButton *button = bar.addAction(&action, 3);

    button->click();
    QCOMPARE(executed, 1);
    QVERIFY(action.isChecked());
    QVERIFY(button->isChecked()); // shown pressed

    action.setChecked(false);
    action.update();
    QVERIFY(!button->isChecked());

    action.setEnabled(false);
    QVERIFY(!button->isEnabled());
    button->click();
    QCOMPARE(executed, 1);
}

void TestAction::rowsWrapInsteadOfHiding()
{
    ActionToolBar bar;
    bar.setImages(&commandImages());
    bar.resize(90, 72);
    QList<Action *> actions;
    for (const char *caption : {"&Couper", "C&opier", "&Supprimer"}) {
        actions << new Action(QString::fromLatin1(caption), &bar);
        bar.addAction(actions.last(), 0, QString::fromLatin1(caption));
    }
    bar.relayout();
    int lastTop = -1;
    for (ActionButton *button : bar.buttons()) {
        const QRect r = button->geometry();
        QVERIFY2(bar.rect().contains(r), qPrintable(button->text()));
        QVERIFY(r.top() > lastTop); // one per row
        lastTop = r.top();
    }
}

QTEST_MAIN(TestAction)
#include "tst_action.moc"
