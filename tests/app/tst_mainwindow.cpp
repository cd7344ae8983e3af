#include "app/Startup.h"
#include "app/Unit1.h"
#include "support/TestSupport.h"

#include "platform/Launcher.h"
#include "platform/actions/ActionToolBar.h"
#include "platform/richedit/RichEdit.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

// Lets toolBarLook_data() keep Edge values in a table column and QFETCH read them back.
Q_DECLARE_METATYPE(ActionToolBar::Edge)

class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    // Has to stay first: Qt Test runs the slots in this order, and the next one shows the window.
    void stateAfterStartup();
    void stateAfterShow();
    void layout();
    void fonts_data();
    void fonts();
    void toolBarLook_data();
    void toolBarLook();
    void titleLineFollowsName();
    void nouveauKeepsStatusText();
    void maximiseAndRestore();
    void helpPage_data();
    void helpPage();
    void siteFailureIsSilent();

private:
    // The addresses handed to the launcher since the last init(), in the order they came.
    QList<QUrl> m_launched;
    // What the launcher answers; a test sets it to false to play a browser that will not start.
    bool m_launchSucceeds = true;
};

void TestMainWindow::initTestCase()
{
    // Installed before the forms are created, so no launch during the run can open a real browser.
    // The address is recorded before the answer is given, so failed launches are in the list too.
    setBrowserLauncher([this](const QUrl &url) {
        m_launched << url;
        return m_launchSucceeds;
    });
    createForms();
    QVERIFY(Form1);
}

void TestMainWindow::cleanupTestCase()
{
    // Drops the lambda, which holds a pointer to this test object, before the forms are destroyed.
    setBrowserLauncher({});
    destroyForms();
}

void TestMainWindow::init()
{
    m_launched.clear();
    m_launchSucceeds = true;
}

void TestMainWindow::stateAfterStartup()
{
    // Before the window is shown: FormCreate has run, FormShow has not.
    QVERIFY(!Form1->isVisible());
    QCOMPARE(Form1->width(), 1680);
    QCOMPARE(Form1->NomDocument, QStringLiteral("Document 1"));
    // The name is pushed to the right by leading spaces; 28 is the count that goes with the width
    // of 1680 checked above.
    QCOMPARE(Form1->PEntete->text(), QString(28, u' ') + QStringLiteral("Document 1"));
    QCOMPARE(Form1->StatusBar1->text(), QString());
    // Rich text at this point. Showing the window switches the editor to plain text, which
    // stateAfterShow() checks.
    QCOMPARE(Form1->RE->PlainText(), false);
    QCOMPARE(Form1->RE->toPlainText(), QString());
    QCOMPARE(Form1->SurlignageActif, 0);
    QCOMPARE(Form1->DossierProgramme, QCoreApplication::applicationDirPath());
    // File names are appended with their own slash, as in helpPage(), so a trailing one here would
    // double it.
    QVERIFY(!Form1->DossierProgramme.endsWith(u'/'));

    // The font list: the screen's families plus "Default", sorted without
    // regard to case; "Calibri" selected only when it is there as such.
    QStringList expected = QFontDatabase::families();
    expected << QStringLiteral("Default");
    QCOMPARE(Form1->FontName->count(), expected.size());
    // Compares each entry with the one before it. Names that differ only in case count as equal
    // and may stand in either order.
    for (int i = 1; i < Form1->FontName->count(); ++i)
        QVERIFY2(QString::compare(Form1->FontName->itemText(i - 1), Form1->FontName->itemText(i),
                                  Qt::CaseInsensitive) <= 0,
                 qPrintable(Form1->FontName->itemText(i)));
    QVERIFY(Form1->FontName->findText(QStringLiteral("Default")) >= 0);
    // This look-up respects case, so a family listed under any other spelling does not count.
    // Without an exact match nothing is selected, which is index -1.
    if (expected.contains(QStringLiteral("Calibri")))
        QCOMPARE(Form1->FontName->currentText(), QStringLiteral("Calibri"));
    else
        QCOMPARE(Form1->FontName->currentIndex(), -1);

    QCOMPARE(Form1->FontSize->text(), QStringLiteral("10"));
    // The editor's default face is Calibri even where that family is not installed and the list
    // shows no selection.
    QCOMPARE(Form1->RE->defaultFaceName(), QStringLiteral("Calibri"));
    QCOMPARE(Form1->RE->defaultSize(), 10);
    QVERIFY(Form1->acceptDrops());
}

void TestMainWindow::stateAfterShow()
{
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));

    // Started without an argument: plain-text mode, empty status text.
    QCOMPARE(Form1->RE->PlainText(), true);
    QCOMPARE(Form1->StatusBar1->text(), QString());
    QCOMPARE(Form1->PageControl10->currentWidget(), Form1->T2EditeurTxt);
    // Focus can arrive a moment after activation, so this comparison is retried. The cast gives
    // both pointers the same type.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Form1->RE));
    // Masked with the flag itself so that only this bit is tested, whatever other window flags are
    // set.
    QCOMPARE(Form1->windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Ondaline"));
}

void TestMainWindow::layout()
{
    // Everything attached to the right edge is reckoned from this width. At 1680 the close panel
    // starts at 1633, the maximise button at 1588 and the help button at 1543.
    const int width = Form1->width();
    QCOMPARE(Form1->PEntete->geometry(), QRect(0, 0, width, 28));
    QCOMPARE(Form1->StatusBar1->geometry(), QRect(0, Form1->height() - 25, width, 25));

    // From the header's right edge: the close panel, then maximise, then help.
    QCOMPARE(Form1->PanQ->geometry(), QRect(width - 47, 0, 47, 28));
    // Geometry is relative to the parent widget, hence the zero position. The button is 45 wide in
    // a panel of 47.
    QCOMPARE(Form1->BB3->geometry(), QRect(0, 0, 45, 28));
    QCOMPARE(Form1->BAD2->geometry(), QRect(width - 92, 0, 45, 28));
    QCOMPARE(Form1->BA00->geometry(), QRect(width - 137, 0, 45, 28));
    // QRect::right() is the last column inside the rectangle, so a widget that touches the edge
    // ends at width - 1.
    QCOMPARE(Form1->BDE1->geometry().right(), width - 1);

    // The colours are read from the palettes and not from painted pixels, so a style sheet or
    // custom painting would not show up here.
    QCOMPARE(Form1->PEntete->palette().color(QPalette::Window), QColor(0xF8, 0xF8, 0xF8));
    QCOMPARE(Form1->PEntete->palette().color(QPalette::WindowText), QColor(0x52, 0x68, 0x76));
    QCOMPARE(Form1->PanQ->palette().color(QPalette::Window), QColor(0xFF, 0x80, 0x80));
    QCOMPARE(Form1->StatusBar1->palette().color(QPalette::Window), QColor(0x2A, 0x56, 0x9A));
    QCOMPARE(Form1->StatusBar1->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(Form1->LLigne->text(), QStringLiteral("LIGNE:"));
    QCOMPARE(Form1->PageControl10->tabText(0), QStringLiteral("EDITEUR TXT-RTF+"));

    // The band, the line under it and the editor fill the page.
    const int pageWidth = Form1->T2EditeurTxt->width();
    // The three parts stack without a gap: the band takes rows 0 to 71, the line row 72, and the
    // editor runs from row 73 to the last row of the page.
    QCOMPARE(Form1->Image1->geometry(), QRect(0, 0, pageWidth, 72));
    QCOMPARE(Form1->Splitter1->geometry(), QRect(0, 72, pageWidth, 1));
    QCOMPARE(Form1->RE->geometry().top(), 73);
    QCOMPARE(Form1->RE->geometry().bottom(), Form1->T2EditeurTxt->height() - 1);
    // An empty document needs no scroll bar.
    QVERIFY(!Form1->RE->verticalScrollBar()->isVisible());
    QVERIFY(!Form1->RE->horizontalScrollBar()->isVisible());
    QCOMPARE(Form1->FontName->geometry(), QRect(172, 15, 213, 22));
    QCOMPARE(Form1->SDiction->geometry(), QRect(1214, 9, 42, 57));

    // Hints shown as tooltips; the open button keeps its hint to itself.
    QCOMPARE(Form1->BB3->toolTip(), QStringLiteral("Fermer"));
    QCOMPARE(Form1->BAD2->toolTip(), QStringLiteral("Reduire-Agrandir"));
    QCOMPARE(Form1->BDE1->toolTip(), QStringLiteral("Déplace la fenetre"));
    // The tooltip is empty although the button is still announced as "Ouvre un fichier", which the
    // keyboard test checks.
    QCOMPARE(Form1->OuvrF2->toolTip(), QString());
}

void TestMainWindow::fonts_data()
{
    // Faces missing here are drawn in a face of their widths: the one Debian
    // ships for them, or Carlito, as narrow as the designed ones.
    QTest::addColumn<QString>("control");
    // family is the face the control asks for; standIn is the one expected to be drawn when that
    // face is not installed.
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("standIn");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("italic");
    QTest::newRow("header") << "PEntete"
                            << "Tahoma"
                            << "Carlito" << 11 << false;
    QTest::newRow("banner") << "Label20"
                            << "Only When I Do Fonts"
                            << "Carlito" << 13 << true;
    QTest::newRow("page control") << "PageControl10"
                                  << "Calibri"
                                  << "Carlito" << 13 << false;
    QTest::newRow("editor") << "RE"
                            << "Calibri"
                            << "Carlito" << 13 << false;
    QTest::newRow("font list") << "FontName"
                               << "MS Sans Serif"
                               << "Carlito" << 11 << false;
    QTest::newRow("size box") << "FontSize"
                              << "Segoe UI"
                              << "Carlito" << 13 << false;
    QTest::newRow("symbol list") << "ComboBox1"
                                 << "Arial"
                                 << "Liberation Sans" << 13 << false;
    QTest::newRow("dictionary label") << "Label18"
                                      << "Tahoma"
                                      << "Carlito" << 11 << false;
    QTest::newRow("status panel") << "StatusBar1"
                                  << "Calibri"
                                  << "Carlito" << 13 << false;
}

void TestMainWindow::fonts()
{
    QFETCH(QString, control);
    QFETCH(QString, family);
    QFETCH(QString, standIn);
    QFETCH(int, pixels);
    QFETCH(bool, italic);
    auto *widget = Form1->findChild<QWidget *>(control);
    QVERIFY(widget);
    // font() tells what was asked for, and only the first family of its list is compared. What is
    // really used is checked at the end through QFontInfo.
    QCOMPARE(widget->font().families().first(), family);
    // pixelSize() is -1 for a font set in points, so this also requires the size to have been
    // given in pixels.
    QCOMPARE(widget->font().pixelSize(), pixels);
    QCOMPARE(widget->font().italic(), italic);
    const bool installed = QFontDatabase::families().contains(family, Qt::CaseInsensitive);
    // The header asks for Tahoma: where it is installed QFontInfo must report Tahoma, elsewhere
    // Carlito.
    QCOMPARE(QFontInfo(widget->font()).family(), installed ? family : standIn);
}

void TestMainWindow::toolBarLook_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("menuBarColour"); // else white
    QTest::addColumn<ActionToolBar::Edge>("edge");
    // Position and size as x, y, width and height. ATB1 starts at 8 and is 64 high, so it ends at
    // 72, the full height of the bars that start at 0.
    QTest::addColumn<QRect>("place");
    QTest::newRow("ATB1") << "ATB1"
                          << "Calibri" << false << ActionToolBar::Edge::None << QRect(3, 8, 70, 64);
    QTest::newRow("ATB2") << "ATB2"
                          << "Segoe UI" << true << ActionToolBar::Edge::Lowered
                          << QRect(79, 0, 87, 72);
    QTest::newRow("ATB3") << "ATB3"
                          << "Tahoma" << true << ActionToolBar::Edge::None
                          << QRect(172, 40, 616, 25);
    QTest::newRow("ATB4") << "ATB4"
                          << "Tahoma" << true << ActionToolBar::Edge::None
                          << QRect(436, 10, 261, 27);
    QTest::newRow("ActionToolBar1")
        << "ActionToolBar1"
        << "Segoe UI" << true << ActionToolBar::Edge::Etched << QRect(801, 0, 208, 72);
    QTest::newRow("ATB5") << "ATB5"
                          << "Segoe UI" << true << ActionToolBar::Edge::Etched
                          << QRect(1015, 0, 174, 72);
}

void TestMainWindow::toolBarLook()
{
    QFETCH(QString, bar);
    QFETCH(QString, family);
    QFETCH(bool, menuBarColour);
    QFETCH(ActionToolBar::Edge, edge);
    QFETCH(QRect, place);
    // The search is by type as well as name, so a widget of this name that is not an ActionToolBar
    // also gives null.
    auto *found = Form1->findChild<ActionToolBar *>(bar);
    QVERIFY(found);
    // The menu bar colour is taken from the application's palette at run time, so the test follows
    // the style in use instead of fixing a value.
    const QColor background = menuBarColour
                                  ? QApplication::palette("QMenuBar").color(QPalette::Window)
                                  : QColor(Qt::white);
    QCOMPARE(found->palette().color(QPalette::Window), background);
    QCOMPARE(found->font().families().first(), family);
    QCOMPARE(found->rightEdge(), edge);
    QCOMPARE(found->geometry(), place);
}

void TestMainWindow::titleLineFollowsName()
{
    Form1->NomDocument = QStringLiteral("  lettre à Zoé.rtf \t");
    Form1->AfficheTitre();
    // The spaces and the tab around the name are dropped only in the title line. NomDocument keeps
    // them, as the next check shows.
    QCOMPARE(Form1->PEntete->text(), QString(28, u' ') + QStringLiteral("lettre à Zoé.rtf"));
    QCOMPARE(Form1->NomDocument, QStringLiteral("  lettre à Zoé.rtf \t"));

    // Resizing leaves the spaces as they were counted.
    Form1->resize(1919, Form1->height());
    QCOMPARE(Form1->PEntete->text(), QString(28, u' ') + QStringLiteral("lettre à Zoé.rtf"));
    Form1->AfficheTitre();
    // The spaces are counted again only when AfficheTitre() runs. Both counts fit one space for
    // every 60 pixels, rounded down: 1680 / 60 is 28, and 1919 / 60 is 31.98, which gives 31.
    QCOMPARE(Form1->PEntete->text(), QString(31, u' ') + QStringLiteral("lettre à Zoé.rtf"));
    // The window is shared, and nouveauKeepsStatusText() expects 28 spaces again, so the width has
    // to go back to 1680.
    Form1->resize(1680, Form1->height());
}

void TestMainWindow::nouveauKeepsStatusText()
{
    // Everything that follows up to the command moves the window away from its fresh state, so
    // that each check afterwards can tell a value that was reset from one that was kept.
    Form1->RE->insertPlainText(QStringLiteral("texte à perdre"));
    QTextCharFormat yellow;
    yellow.setBackground(Qt::yellow);
    Form1->RE->mergeCurrentCharFormat(yellow);
    Form1->RE->setPlainTextMode(true);
    Form1->StatusBar1->setText(QStringLiteral("/tmp/avant.txt"));
    Form1->CheminFichier = QStringLiteral("/tmp/avant.txt");

    Form1->NouveauExecute();

    QCOMPARE(Form1->RE->toPlainText(), QString());
    // Plain-text mode was switched on above, so this shows that the command itself goes back to
    // rich text.
    QCOMPARE(Form1->RE->PlainText(), false);
    QCOMPARE(Form1->NomDocument, QStringLiteral("Document 1"));
    QCOMPARE(Form1->PEntete->text(), QString(28, u' ') + QStringLiteral("Document 1"));
    // The name returns to "Document 1", but the status text and the file path both keep the
    // previous document's value.
    QCOMPARE(Form1->StatusBar1->text(), QStringLiteral("/tmp/avant.txt"));
    QCOMPARE(Form1->CheminFichier, QStringLiteral("/tmp/avant.txt"));
    // What is typed next takes the default format, not the last one used.
    QVERIFY(!Form1->RE->currentCharFormat().hasProperty(QTextFormat::BackgroundBrush));
    // The document is empty and has no characters to inspect, so the format is read from the one
    // that waits for the next typing.
    QCOMPARE(Form1->RE->currentCharFormat().font().family(), QStringLiteral("Calibri"));
}

void TestMainWindow::maximiseAndRestore()
{
    // Relies on stateAfterShow() having run. Started on its own, this test stops here because
    // nothing else has shown the window.
    QVERIFY(Form1->isVisible());
    Form1->BAD2->click();
    // The window manager may change the state later than the click, so the test waits here and
    // before each further toggle.
    QTRY_VERIFY(Form1->windowState() & Qt::WindowMaximized);
    Form1->BAD2->click();
    QTRY_VERIFY(!(Form1->windowState() & Qt::WindowMaximized));

    // Row 14 is the middle of the header's 28, and column 800 is well to the left of the help,
    // maximise and close buttons, so the double click lands on the header itself.
    QTest::mouseDClick(Form1->PEntete, Qt::LeftButton, {}, QPoint(800, 14));
    QTRY_VERIFY(Form1->windowState() & Qt::WindowMaximized);
    QTest::mouseDClick(Form1->PEntete, Qt::LeftButton, {}, QPoint(800, 14));
    QTRY_VERIFY(!(Form1->windowState() & Qt::WindowMaximized));

    // A minimised window is left alone.
    Form1->setWindowState(Qt::WindowMinimized);
    // Called directly, since a minimised window offers no button to click.
    Form1->BAD2Click();
    QCOMPARE(Form1->windowState(), Qt::WindowMinimized);
    // Brings the window back and makes it active again for the tests that follow.
    Form1->setWindowState(Qt::WindowNoState);
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void TestMainWindow::helpPage_data()
{
    // Object names of two different buttons that must both open the same local page.
    QTest::addColumn<QString>("button");
    QTest::newRow("Aide") << "BA00";
    QTest::newRow("second site button") << "SpeedButton1";
}

void TestMainWindow::helpPage()
{
    QFETCH(QString, button);
    auto *clicked = Form1->findChild<QToolButton *>(button);
    QVERIFY(clicked);
    const QUrl page =
        QUrl::fromLocalFile(Form1->DossierProgramme + QStringLiteral("/Scribone.html"));

    // Twice the same page, no message.
    for (int i = 0; i < 2; ++i) {
        // The click is passed in as a function so that a message box it opens can be noticed and
        // closed while the click is still being handled. Here none may appear.
        const MessageBoxSeen seen = runAndCloseMessageBox([&] { clicked->click(); }, 300);
        QVERIFY(!seen.shown);
    }
    // init() emptied the list before this row, so it must hold exactly the two launches made by
    // the loop.
    QCOMPARE(m_launched, QList<QUrl>({page, page}));
    // The address alone is not enough: the page also has to exist in the program's folder.
    QVERIFY(QFile::exists(page.toLocalFile()));

    // A browser that cannot be started is reported.
    m_launchSucceeds = false;
    // Done after the list was compared, because this failed launch is recorded too and would make
    // a third entry.
    const MessageBoxSeen seen = runAndCloseMessageBox([&] { clicked->click(); });
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, QStringLiteral("Impossible de lancer InternetExplorer."));
    QCOMPARE(seen.title, QStringLiteral("Ondaline"));
    QCOMPARE(seen.icon, int(QMessageBox::NoIcon));
}

void TestMainWindow::siteFailureIsSilent()
{
    // The same failure that helpPage() expects to be reported must pass without a message for this
    // button.
    m_launchSucceeds = false;
    const MessageBoxSeen seen = runAndCloseMessageBox([] { Form1->BI0->click(); }, 300);
    QVERIFY(!seen.shown);
    // The count is checked before first(), which must not be called on an empty list; a failed
    // comparison leaves the function here.
    QCOMPARE(m_launched.size(), 1);
    // Only the scheme is compared, so the address behind the button can change without touching
    // this test.
    QCOMPARE(m_launched.first().scheme(), QStringLiteral("https"));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
