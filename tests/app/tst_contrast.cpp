#include "app/Startup.h"
#include "app/Unit1.h"
#include "support/TestSupport.h"

#include "platform/richedit/RichEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTextCursor>
#include <QToolButton>
#include <QtTest>

namespace {

// A dark desktop: light text on dark grey, as a dark theme gives it.
QPalette darkDesktop()
{
    const QColor text(0xEE, 0xEE, 0xEE);
    const QColor button(0x35, 0x35, 0x35);
    QPalette pal(text, button, button.lighter(150), button.darker(150), button.darker(120), text,
                 Qt::white, QColor(0x1E, 0x1E, 0x1E), QColor(0x2D, 0x2D, 0x2D));
    pal.setColor(QPalette::ButtonText, text);
    pal.setColor(QPalette::Highlight, QColor(0x3D, 0x7A, 0xD6));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        pal.setColor(QPalette::Disabled, role, QColor(0x8A, 0x8A, 0x8A));
    return pal;
}

// A text the window shows: where, in which colour, over which place.
struct ShownText {
    QString what;
    QColor colour;
    QRect place; // in the window
};

QColor textColour(const QWidget *widget)
{
    const QPalette::ColorGroup group = !widget->isEnabled()       ? QPalette::Disabled
                                       : widget->isActiveWindow() ? QPalette::Active
                                                                  : QPalette::Inactive;
    return widget->palette().color(group, widget->foregroundRole());
}

QRect placeOf(const QWidget *widget, const QRect &rect)
{
    return QRect(widget->mapTo(Form1, rect.topLeft()), rect.size());
}

// Every text shown on the main window: captions, labels, fields, tabs.
QList<ShownText> shownTexts()
{
    QList<ShownText> texts;
    for (QWidget *widget : Form1->findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        QString text;
        if (auto *label = qobject_cast<QLabel *>(widget))
            text = label->text();
        else if (auto *tool = qobject_cast<QToolButton *>(widget))
            text = tool->toolButtonStyle() == Qt::ToolButtonIconOnly ? QString() : tool->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        else if (auto *field = qobject_cast<QLineEdit *>(widget))
            text = field->text();
        else if (auto *combo = qobject_cast<QComboBox *>(widget); combo && !combo->isEditable())
            text = combo->currentText();
        if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                texts << ShownText{tabs->tabText(i), textColour(tabs),
                                   placeOf(tabs, tabs->tabRect(i))};
            continue;
        }
        if (!text.trimmed().isEmpty())
            texts << ShownText{widget->objectName() + u' ' + text, textColour(widget),
                               placeOf(widget, widget->rect())};
    }
    return texts;
}

// How much of the icon is one colour: its most common opaque colour, and
// the share of opaque pixels near it.
std::pair<QColor, double> iconColour(const QImage &icon)
{
    QHash<QRgb, int> counts;
    int opaque = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            if (qAlpha(icon.pixel(x, y)) >= 200) {
                ++opaque;
                ++counts[icon.pixel(x, y) | 0xFF000000];
            }
    if (opaque == 0)
        return {QColor(), 0};
    QRgb common = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(common))
            common = it.key();
    int near = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (std::abs(qRed(it.key()) - qRed(common)) <= 48 &&
            std::abs(qGreen(it.key()) - qGreen(common)) <= 48 &&
            std::abs(qBlue(it.key()) - qBlue(common)) <= 48)
            near += it.value();
    return {QColor::fromRgb(common), double(near) / opaque};
}

} // namespace

class TestContrast : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void textsReadable();
    void picturesReadable_data();
    void picturesReadable();
    void pageColourKeepsTextReadable_data();
    void pageColourKeepsTextReadable();

private:
    // Builds and shows the main window as the desktop's icon theme draws its
    // pictures, and takes a picture of it.
    void showWindow(const QString &iconTheme);

    QImage m_shot;
};

void TestContrast::initTestCase()
{
    QApplication::setPalette(darkDesktop());
    QVERIFY(contrastBetween(QApplication::palette("QMenuBar").color(QPalette::Window), Qt::black) <
            2);
}

void TestContrast::cleanup()
{
    destroyForms();
}

void TestContrast::showWindow(const QString &iconTheme)
{
    QIcon::setThemeName(iconTheme);
    createForms();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    waitIdle(); // the commands' states, greyed or not
    m_shot = Form1->grab().toImage();
}

void TestContrast::textsReadable()
{
    showWindow(QStringLiteral("breeze"));
    // Each text against what is drawn around it, greyed ones included.
    const QList<ShownText> texts = shownTexts();
    QVERIFY(texts.size() >= 12);
    for (const ShownText &text : texts) {
        const QColor background = mostCommonColour(m_shot, text.place);
        const double contrast = contrastBetween(text.colour, background);
        QVERIFY2(contrast >= 4.5,
                 qPrintable(QStringLiteral("%1: %2 on %3, %4")
                                .arg(text.what, text.colour.name(), background.name())
                                .arg(contrast, 0, 'f', 2)));
    }
}

void TestContrast::picturesReadable_data()
{
    // A dark desktop gives its own pictures, light ones, or leaves the dark
    // ones of the light theme.
    QTest::addColumn<QString>("iconTheme");
    QTest::newRow("light theme's pictures") << "breeze";
    QTest::newRow("dark theme's pictures") << "breeze-dark";
}

void TestContrast::picturesReadable()
{
    QFETCH(QString, iconTheme);
    showWindow(iconTheme);
    // A picture of one colour stands out from the place it is drawn on.
    int checked = 0;
    for (QAbstractButton *button : Form1->findChildren<QAbstractButton *>()) {
        if (!button->isVisible() || !button->isEnabled() || button->icon().isNull())
            continue;
        const QImage icon = button->icon()
                                .pixmap(button->iconSize(), m_shot.devicePixelRatio())
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32);
        const auto [colour, share] = iconColour(icon);
        if (share < 0.9)
            continue; // a picture in several colours
        ++checked;
        const QColor background = mostCommonColour(m_shot, placeOf(button, button->rect()));
        const double contrast = contrastBetween(colour, background);
        QVERIFY2(contrast >= 3,
                 qPrintable(QStringLiteral("%1: %2 on %3, %4")
                                .arg(button->objectName(), colour.name(), background.name())
                                .arg(contrast, 0, 'f', 2)));
    }
    QVERIFY(checked >= 20);
}

void TestContrast::pageColourKeepsTextReadable_data()
{
    QTest::addColumn<QColor>("page");
    QTest::newRow("light yellow") << QColor(0xFF, 0xFF, 0xC0);
    QTest::newRow("white") << QColor(Qt::white);
    QTest::newRow("navy") << QColor(0x00, 0x00, 0x80);
}

// A page colour chosen with « ColorFond » under a dark desktop: text without
// a colour of its own is drawn in a colour that reads on it.
void TestContrast::pageColourKeepsTextReadable()
{
    QFETCH(QColor, page);
    showWindow(QStringLiteral("breeze"));
    Form1->RE->setPlainText(QStringLiteral("Texte sans couleur"));
    Form1->RE->setPageColor(page);
    waitIdle();
    // The colour the editor draws text of no colour of its own with, on the
    // page it fills with the colour chosen.
    const QImage shot = Form1->RE->viewport()->grab().toImage();
    QCOMPARE(mostCommonColour(shot, shot.rect()).name(), page.name());
    const QColor text = Form1->RE->palette().color(QPalette::Text);
    QVERIFY2(contrastBetween(text, page) >= 4.5,
             qPrintable(QStringLiteral("%1 on %2").arg(text.name(), page.name())));
}

QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"
