// The word check window stays readable whatever the desktop's palette: each
// text keeps enough contrast with what it is drawn on.

#include "dictionary/Fixture.h"
#include "support/TestSupport.h"

#include "app/Startup.h"
#include "app/Unit1.h"
#include "dictionary/Unit2.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <algorithm>

namespace {

// The least contrast for text of ordinary size.
constexpr double kLeastContrast = 4.5;

// The two constructor colours are the button and window grounds, from which Qt derives the roles
// not set below. Text roles are light and grounds dark, so a widget that fixes only one colour of
// a pair shows up as too faint.
QPalette darkDesktop()
{
    QPalette palette(QColor(0x35, 0x35, 0x35), QColor(0x2A, 0x2A, 0x2A));
    palette.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    palette.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    palette.setColor(QPalette::AlternateBase, QColor(0x2D, 0x2D, 0x2D));
    palette.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    palette.setColor(QPalette::Button, QColor(0x3C, 0x3C, 0x3C));
    palette.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(0x2A, 0x5C, 0x8C));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(0x20, 0x20, 0x20));
    palette.setColor(QPalette::ToolTipText, QColor(0xEE, 0xEE, 0xEE));
    palette.setColor(QPalette::PlaceholderText, QColor(0x9A, 0x9A, 0x9A));
    // setColor() without a group writes all the groups, so the greyed colours must be set after
    // the general ones or they would be overwritten.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return palette;
}

// The opposite case, dark text on light grounds, which catches a fixed light text whose ground
// follows the desktop.
QPalette lightDesktop()
{
    QPalette palette(QColor(0xEF, 0xEF, 0xEF), QColor(0xEF, 0xEF, 0xEF));
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x78, 0x78, 0x78));
    return palette;
}

// The colours a widget draws its text and the ground under it with.
struct TextColours {
    QColor text;
    QColor ground;
};

// Picks the pair of palette roles that fits the kind of widget, in the colour group for its
// present state. A disabled widget uses the Disabled group even in the active window.
TextColours textColours(const QWidget *widget)
{
    const QPalette::ColorGroup group = !widget->isEnabled()       ? QPalette::Disabled
                                       : widget->isActiveWindow() ? QPalette::Active
                                                                  : QPalette::Inactive;
    const QPalette &palette = widget->palette();
    if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget))
        return {palette.color(group, QPalette::Text), palette.color(group, QPalette::Base)};
    if (qobject_cast<const QAbstractButton *>(widget))
        return {palette.color(group, QPalette::ButtonText), palette.color(group, QPalette::Button)};
    // A label is drawn on the first of its parents that fills its ground.
    const QWidget *ground = widget;
    // Starts with the label itself and stops at the window at the latest, so parentWidget() is
    // never followed past the top.
    while (!ground->autoFillBackground() && !ground->isWindow())
        ground = ground->parentWidget();
    // The text colour comes from the label's own palette and the ground from the widget that fills
    // it, both in the label's colour group.
    return {palette.color(group, QPalette::WindowText),
            ground->palette().color(group, QPalette::Window)};
}

// Must name the same kinds as textColours(), which treats whatever is neither a field, a text pane
// nor a button as a label.
bool showsText(const QWidget *widget)
{
    return qobject_cast<const QLabel *>(widget) || qobject_cast<const QLineEdit *>(widget) ||
           qobject_cast<const QPlainTextEdit *>(widget) ||
           qobject_cast<const QAbstractButton *>(widget);
}

} // namespace

class WordCheckColoursTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void everyTextContrasts_data();
    void everyTextContrasts();

private:
    QTemporaryDir m_folder;
    // The application palette is shared by every widget, so it is saved before the first change
    // and put back at the end.
    QPalette m_startPalette;
};

void WordCheckColoursTest::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_startPalette = QApplication::palette();
    fixture::startMainWindow(m_folder.path());
}

// The forms go first, so that they do not have to take on the restored palette.
void WordCheckColoursTest::cleanupTestCase()
{
    destroyForms();
    QApplication::setPalette(m_startPalette);
}

void WordCheckColoursTest::everyTextContrasts_data()
{
    QTest::addColumn<QPalette>("desktop");

    QTest::newRow("dark desktop") << darkDesktop();
    QTest::newRow("light desktop") << lightDesktop();
}

// Sets the desktop palette, opens the window from the main window's button and measures each
// visible text while the window is modal. Results are gathered in the callback and judged after
// the click returns, so that a failure cannot leave the dialog open.
void WordCheckColoursTest::everyTextContrasts()
{
    QFETCH(QPalette, desktop);

    QApplication::setPalette(desktop);
    QStringList tooFaint;
    QStringList looked;
    bool opened = false;
    answerNextModal([&](QWidget *) {
        // Looked at as the active window it becomes.
        opened = QTest::qWaitFor([] { return QApplication::activeWindow() == Form2; });
        for (const QWidget *widget : Form2->findChildren<QWidget *>()) {
            // A widget covered by another still counts as visible, which is why RichEdit11, behind
            // the list area, is measured too.
            if (!widget->isVisible() || !showsText(widget))
                continue;
            looked << widget->objectName();
            const TextColours colours = textColours(widget);
            const double ratio = contrastBetween(colours.text, colours.ground);
            if (ratio < kLeastContrast) {
                // The first arg() call fills the name and both colours together, the second the
                // ratio with two decimals. All faint texts are collected so that one run reports
                // them all.
                tooFaint << QStringLiteral("%1: %2 on %3, %4:1")
                                .arg(widget->objectName(), colours.text.name(),
                                     colours.ground.name())
                                .arg(ratio, 0, 'f', 2);
            }
        }
        Form2->SpeedButton1->click();
    });
    Form1->SDiction->click();
    QVERIFY(opened);

    QVERIFY2(tooFaint.isEmpty(), qPrintable(tooFaint.join(QStringLiteral("; "))));
    // Every control with a text was looked at.
    looked.sort();
    // An exact comparison of sorted names: a control that is hidden, added or renamed fails here,
    // so a new control with text has to be added to this list.
    QCOMPARE(looked, QStringList({"BitBtn1", "BitBtn2", "Edit100", "Edit200", "Edit300", "Edit40",
                                  "Label19", "Label50", "RichEdit11", "RichEdit22", "SpeedButton1",
                                  "Verif", "Voir"}));
}

QTEST_MAIN(WordCheckColoursTest)
#include "tst_wordcheckcolours.moc"
