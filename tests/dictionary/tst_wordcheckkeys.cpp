// The word check window used from the keyboard alone, once opened from the
// main window's dictionary button.

#include "dictionary/Fixture.h"
#include "support/TestSupport.h"

#include "app/Startup.h"
#include "app/Unit1.h"
#include "dictionary/Unit2.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

const QString kFound = QStringLiteral("Ce Mot existe bien!!!");
const QString kAbsent = QStringLiteral("Ce Mot n'existe pas!!!");
const QString kOutOfRange = QStringLiteral("Une seule lettre!!!");

// A key pressed and released where the focus is, as the keyboard sends it.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, Qt::Key(key), modifiers);
    QCoreApplication::processEvents();
}

// Text typed key by key where the focus is.
void type(const QString &text)
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    typeText(focus, text);
    QCoreApplication::processEvents();
}

QString focusName()
{
    const QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

} // namespace

class WordCheckKeysTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void typeAWordAndPressEnter_data();
    void typeAWordAndPressEnter();
    void escapeCloses_data();
    void escapeCloses();
    void tabGoesThroughTheVisibleControls();

private:
    // Opens the window with the main window's dictionary button and runs
    // whileOpen in it once it is active. Says whether the window was closed
    // by then; if not, "Quitter" closes it.
    bool openDictionary(const std::function<void()> &whileOpen);

    QTemporaryDir m_folder;
};

void WordCheckKeysTest::initTestCase()
{
    QVERIFY(m_folder.isValid());
    fixture::startMainWindow(m_folder.path());
}

void WordCheckKeysTest::cleanupTestCase()
{
    destroyForms();
}

bool WordCheckKeysTest::openDictionary(const std::function<void()> &whileOpen)
{
    bool closed = false;
    bool ran = false;
    answerNextModal([&](QWidget *modal) {
        [&] {
            QVERIFY(modal == Form2);
            // Its window handle counts as active while the main window, its
            // transient parent, still has the focus: wait for the keys to
            // go to it.
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form2));
            ran = true;
            whileOpen();
        }();
        closed = !Form2->isVisible();
        if (!closed)
            Form2->SpeedButton1->click();
    });
    Form1->SDiction->click();
    if (!ran)
        QTest::qFail("the dictionary window did not open", __FILE__, __LINE__);
    return closed;
}

void WordCheckKeysTest::typeAWordAndPressEnter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("keypad"); // the keypad's Enter rather than Return
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("selected"); // in the list area

    // Each row opens the window anew, the focus left where the row before
    // left it.
    QTest::newRow("found") << "mer" << false << kFound << "3"
                           << "MER";
    QTest::newRow("absent") << "loir" << false << kAbsent << "4"
                            << "";
    QTest::newRow("keypad Enter") << "maison" << true << kFound << "6"
                                  << "MAISON";
    QTest::newRow("one letter") << "a" << false << kOutOfRange << "0"
                                << "";
}

void WordCheckKeysTest::typeAWordAndPressEnter()
{
    QFETCH(QString, typed);
    QFETCH(bool, keypad);
    QFETCH(QString, message);
    QFETCH(QString, count);
    QFETCH(QString, selected);

    openDictionary([&] {
        QCOMPARE(focusName(), Form2->Edit300->objectName());
        // What the entry held is replaced by what is typed.
        type(typed);
        QCOMPARE(Form2->Edit300->text(), typed.toUpper());
        if (keypad)
            press(Qt::Key_Enter, Qt::KeypadModifier);
        else
            press(Qt::Key_Return);
        QCOMPARE(Form2->MotCherche, typed.toUpper());
        QCOMPARE(Form2->Edit100->text(), message);
        QCOMPARE(Form2->Edit200->text(), count);
        QCOMPARE(Form2->RichEdit22->textCursor().selectedText(), selected);
    });
}

void WordCheckKeysTest::escapeCloses_data()
{
    QTest::addColumn<QString>("focus"); // where the focus is when Escape comes

    QTest::newRow("word entry") << "Edit300";
    QTest::newRow("list area") << "RichEdit22";
    QTest::newRow("check button") << "Verif";
    QTest::newRow("letter count") << "Edit40";
    QTest::newRow("Quitter") << "SpeedButton1";
}

void WordCheckKeysTest::escapeCloses()
{
    QFETCH(QString, focus);

    const bool closed = openDictionary([&] {
        // A check first, so that Escape also closes with a list shown.
        type(QStringLiteral("chat"));
        press(Qt::Key_Return);
        QCOMPARE(Form2->Edit100->text(), kFound);
        auto *target = Form2->findChild<QWidget *>(focus);
        QVERIFY(target);
        target->setFocus(Qt::OtherFocusReason);
        QCOMPARE(focusName(), focus);
        press(Qt::Key_Escape);
    });
    QVERIFY(closed);
    QCOMPARE(Form2->result(), int(QDialog::Rejected));
    // Closing keeps what the window showed, as "Quitter" does.
    QCOMPARE(Form2->Edit300->text(), QStringLiteral("CHAT"));
    QCOMPARE(Form2->RichEdit22->toPlainText(), fixture::listText(4));
}

void WordCheckKeysTest::tabGoesThroughTheVisibleControls()
{
    // Down the column of controls, then the list area, and round again.
    const QStringList cycle = {
        QStringLiteral("Edit300"),      QStringLiteral("BitBtn2"),    QStringLiteral("Verif"),
        QStringLiteral("Voir"),         QStringLiteral("BitBtn1"),    QStringLiteral("Edit40"),
        QStringLiteral("SpeedButton1"), QStringLiteral("RichEdit22"),
    };

    const bool closed = openDictionary([&] {
        // After a check the focus is in the list area; Tab leaves it
        // without typing into the list.
        type(QStringLiteral("air"));
        press(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("RichEdit22"));
        press(Qt::Key_Tab);
        QCOMPARE(Form2->RichEdit22->toPlainText(), fixture::listText(3));

        QStringList forward;
        for (qsizetype i = 0; i < cycle.size(); ++i) {
            forward << focusName();
            press(Qt::Key_Tab);
        }
        QCOMPARE(forward, cycle);

        QStringList backward;
        for (qsizetype i = 0; i < cycle.size(); ++i) {
            press(Qt::Key_Backtab, Qt::ShiftModifier);
            backward.prepend(focusName());
        }
        QCOMPARE(backward, cycle);

        // "Quitter", reached by Tab, answers the space bar.
        for (int i = 0; i < 6; ++i)
            press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("SpeedButton1"));
        press(Qt::Key_Space);
    });
    QVERIFY(closed);
}

QTEST_MAIN(WordCheckKeysTest)
#include "tst_wordcheckkeys.moc"
