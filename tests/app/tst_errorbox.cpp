/*
 * Checks that an exception thrown in a handler ends in a message box and leaves the program
 * running. It takes two routes: guarded() around the body of a slot, and the event dispatch of
 * Application for an exception that leaves a widget's event handler. Both trigger the failure
 * inside runAndCloseMessageBox, whose result holds what the box showed. The punctuation of the
 * messages is also tested directly through withFullStop.
 */
#include "support/TestSupport.h"

#include "platform/Application.h"
#include "platform/ErrorBox.h"
#include "platform/Errors.h"

#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <stdexcept>

namespace {

// A widget whose mouse handler fails, as a handler meeting a bad file would.
class FailingWidget : public QWidget {
protected:
    void mousePressEvent(QMouseEvent *) override { throw FileOpenError(QStringLiteral("échec")); }
};

} // namespace

class TestErrorBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void guardedHandler_data();
    void guardedHandler();
    void escapesEventHandler();
    void fullStop_data();
    void fullStop();
};

void TestErrorBox::guardedHandler_data()
{
    QTest::addColumn<int>("kind");
    // The thrown messages have no final full stop, so these texts also check that one is added.
    QTest::addColumn<QString>("shown");
    QTest::newRow("conversion") << 0 << "'ABC' n'est pas une valeur entière correcte.";
    QTest::newRow("standard") << 1 << "Erreur au chargement du flux.";
    // The box must still appear here, with an empty text.
    QTest::newRow("unknown kind") << 2 << "";
}

void TestErrorBox::guardedHandler()
{
    QFETCH(int, kind);
    QFETCH(QString, shown);

    QPushButton button(QStringLiteral("Vérifier"));
    int after = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        guarded([&] {
            if (kind == 0)
                throw ConversionError(
                    QStringLiteral("'ABC' n'est pas une valeur entière correcte"));
            if (kind == 1)
                throw std::runtime_error("Erreur au chargement du flux");
            // An int has no what() to read and matches no handler for std::exception.
            throw 42;
        });
        ++after; // the program goes on after the box
    });

    // click() emits clicked synchronously, so the slot has finished and after is final once this
    // returns.
    const MessageBoxSeen seen = runAndCloseMessageBox([&] { button.click(); });
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, shown);
    QCOMPARE(seen.title, QStringLiteral("Ondaline"));
    QCOMPARE(seen.icon, int(QMessageBox::Critical));
    QCOMPARE(after, 1);
}

void TestErrorBox::escapesEventHandler()
{
    FailingWidget widget;
    widget.resize(100, 100);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));

    // Caught by the application's event dispatch; the program goes on.
    for (int i = 0; i < 2; ++i) {
        const MessageBoxSeen seen =
            runAndCloseMessageBox([&] { QTest::mousePress(&widget, Qt::LeftButton); });
        QVERIFY(seen.shown);
        QCOMPARE(seen.text, QStringLiteral("échec."));
        // Pairs with the press, so the second pass starts with the button up and shows that a
        // second failure is handled like the first.
        QTest::mouseRelease(&widget, Qt::LeftButton);
    }
    QVERIFY(widget.isVisible());
}

void TestErrorBox::fullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("added") << "Accès refusé"
                           << "Accès refusé.";
    QTest::newRow("kept") << "Fichier bien sauvegardé."
                          << "Fichier bien sauvegardé.";
    QTest::newRow("exclamation") << "Ce Mot existe bien!!!"
                                 << "Ce Mot existe bien!!!";
    QTest::newRow("empty") << ""
                           << "";
}

void TestErrorBox::fullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(withFullStop(message), shown);
}

int main(int argc, char *argv[])
{
    // Built by hand rather than by QTEST_MAIN, because escapesEventHandler needs this class's
    // event dispatch. It must exist before any widget.
    Application app(argc, argv);
    TestErrorBox test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_errorbox.moc"
