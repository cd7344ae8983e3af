// Whole-program roads, driven through the real windows as a user would.
#include "app/Startup.h"
#include "app/Unit1.h"
#include "dictionary/Unit2.h"
#include "support/TestSupport.h"

#include "platform/actions/Action.h"
#include "platform/richedit/RichEdit.h"

#include "platform/dialogs/Dialogs.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextList>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// Runs a nested event loop for about 30 ms, so that pending events and idle updates are handled
// before the test goes on.
void runIdle()
{
    QEventLoop loop;
    QTimer::singleShot(30, &loop, &QEventLoop::quit);
    loop.exec();
}

// The caption expected for a document name: one space of padding per 60 pixels of window width,
// rounded down. A window 790 pixels wide gives 13 spaces, so the width is read at each call.
QString title(const QString &name)
{
    return QString(Form1->width() / 60, u' ') + name;
}

void dropFiles(const QStringList &paths)
{
    // On the editor's page, where users drop files.
    QWidget *viewport = Form1->RE->viewport();
    // The drop point is wanted in Form1's coordinates, hence mapTo(). The leading :: reaches the
    // support function, which this helper's own name hides here.
    QVERIFY(::dropFiles(Form1, viewport->mapTo(Form1, viewport->rect().center()), paths));
}

} // namespace

// Qt Test runs the slots in the order declared, all on the one Form1 that initTestCase() builds.
// No init() resets it in between, so a test that works on the document loads or clears it first.
class TestRoads : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void checkAWordInTheDictionary();
    void dropAnRtfDocument();
    void openChangeCaseSaveReopen();
    void formatNumberSaveReopen();
    void printAPageRangeToPdf();

private:
    // Holds the files the tests write, and is deleted with them when the test object goes.
    QTemporaryDir m_dir;
};

void TestRoads::initTestCase()
{
    QVERIFY(m_dir.isValid());
    createForms();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void TestRoads::cleanupTestCase()
{
    destroyForms();
}

void TestRoads::checkAWordInTheDictionary()
{
    // The lists generated from the French word list lie beside the program.
    QString entry;
    QString message;
    QString count;
    // The answer is set up before the click that opens the window, because a modal window holds up
    // that click until it closes. The texts are copied out while it is open and compared
    // afterwards.
    answerNextModal([&](QWidget *window) {
        QCOMPARE(window, static_cast<QWidget *>(Form2));
        // Selected first, so that the typed word replaces whatever the field held.
        Form2->Edit300->selectAll();
        QTest::keyClicks(Form2->Edit300, QStringLiteral("maison"));
        Form2->Verif->click();
        entry = Form2->Edit300->text();
        message = Form2->Edit100->text();
        count = Form2->Edit200->text();
        Form2->SpeedButton1->click(); // "Quitter"
    });
    Form1->SDiction->click();
    QCOMPARE(entry, QStringLiteral("MAISON"));
    QCOMPARE(message, QStringLiteral("Ce Mot existe bien!!!"));
    QCOMPARE(count, QStringLiteral("6"));
    QVERIFY(!Form2->isVisible());
    QVERIFY(Form1->isVisible());
}

void TestRoads::dropAnRtfDocument()
{
    // The accent takes a non-ASCII name through the drop, the caption and the status bar.
    const QString path = m_dir.filePath(QStringLiteral("déposé.rtf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // In RTF the first space after a control word only ends it. The second one after \b0 is text,
    // and gives the space between "gras" and "mot".
    file.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Calibri;}}\\pard\\fi200 Un \\b gras\\b0  mot.\\par}");
    file.close();

    dropFiles({path});

    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("Un gras mot."));
    QCOMPARE(Form1->PEntete->text(), title(QStringLiteral("déposé.rtf")));
    QCOMPARE(Form1->StatusBar1->text(), path);
    QCOMPARE(Form1->RE->PlainText(), false);
    Form1->RE->selectAll();
    // \fi200 in the file counts in twips, 20 to the point: 200 / 20 = 10, the first term of the
    // sum.
    QCOMPARE(Form1->RE->paragraphFirstIndent(), 10 + 80);
}

void TestRoads::openChangeCaseSaveReopen()
{
    const QString source = m_dir.filePath(QStringLiteral("texte.txt"));
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("bonjour. il fait beau.\n  la suite");
    file.close();

    answerNextModal([&](QWidget *dialog) { chooseFile(dialog, source); });
    Form1->OuvrF2->click();
    QCOMPARE(Form1->PEntete->text(), title(QStringLiteral("texte.txt")));

    // The case drop-down's entry, as the user picks it.
    auto *split = Form1->findChild<QToolButton *>(QStringLiteral("ChangeCaseActnButton"));
    QVERIFY(split && split->menu());
    split->menu()->actions().at(0)->trigger(); // capital at the start of each word
    // The two spaces that began the second line in the file are not in the expected text either.
    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("Bonjour. Il Fait Beau.\nLa Suite"));

    // Given without an extension: the name checked after saving has .rtf added.
    const QString saved = m_dir.filePath(QStringLiteral("résultat"));
    // Saving opens two modal windows in turn, the file dialog and then a box that only needs
    // closing.
    answerModalsInOrder(
        {[&](QWidget *dialog) { chooseFile(dialog, saved); }, [](QWidget *box) { box->close(); }});
    Form1->SauvF2->click();
    QCOMPARE(Form1->NomDocument, saved + QStringLiteral(".rtf"));

    // Empties the editor, so that the text compared below can only come from the saved file.
    Form1->Nouveau->trigger();
    QCOMPARE(Form1->RE->toPlainText(), QString());
    answerNextModal([&](QWidget *dialog) { chooseFile(dialog, saved + QStringLiteral(".rtf")); });
    Form1->OuvreF->trigger();
    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("Bonjour. Il Fait Beau.\nLa Suite"));
    QCOMPARE(Form1->RE->PlainText(), false);
}

void TestRoads::formatNumberSaveReopen()
{
    Form1->Nouveau->trigger();
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QTRY_VERIFY(Form1->RE->hasFocus());
    QTest::keyClicks(Form1->RE, QStringLiteral("premier"));
    QTest::keyClick(Form1->RE, Qt::Key_Return);
    QTest::keyClicks(Form1->RE, QStringLiteral("second"));
    Form1->RE->selectAll();
    runIdle(); // the toolbar follows the focus, as between two key presses
    Form1->RichEditBold1->trigger();
    QCOMPARE(Form1->RE->currentCharFormat().fontWeight(), int(QFont::Bold));
    auto *numbers = Form1->findChild<QToolButton *>(QStringLiteral("NombresButton"));
    QVERIFY(numbers && numbers->menu());
    numbers->menu()->actions().at(2)->trigger(); // upper roman

    const QString saved = m_dir.filePath(QStringLiteral("numéroté.rtf"));
    answerModalsInOrder(
        {[&](QWidget *dialog) { chooseFile(dialog, saved); }, [](QWidget *box) { box->close(); }});
    Form1->SauveFS->trigger();
    Form1->Nouveau->trigger();
    answerNextModal([&](QWidget *dialog) { chooseFile(dialog, saved); });
    Form1->OuvreF->trigger();

    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("premier\nsecond"));
    for (QTextBlock block = Form1->RE->document()->begin(); block.isValid(); block = block.next()) {
        QVERIFY2(block.textList(), qPrintable(block.text()));
        QCOMPARE(block.textList()->format().style(), QTextListFormat::ListUpperRoman);
        QTextCursor inside(block);
        // charFormat() describes the character before the cursor, so the cursor steps past the
        // first letter to read that letter's format.
        inside.movePosition(QTextCursor::NextCharacter);
        QVERIFY(inside.charFormat().fontWeight() >= QFont::Bold);
    }
}

void TestRoads::printAPageRangeToPdf()
{
    const QString source = m_dir.filePath(QStringLiteral("pages.rtf"));
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Two \page breaks make three pages, the count expected when everything is printed.
    file.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Calibri;}}Page un\\page Page deux\\page Page "
               "trois\\par}");
    file.close();
    dropFiles({source});

    // The printer is a PDF file, its pages as the dialog shows them; the
    // dialog is closed as its Print button closes it once settled.
    QPrinter &printer = documentPrinter();
    const auto printThroughDialog = [&](const QString &pdf) {
        printer.setOutputFileName(pdf);
        answerNextModal([&](QWidget *dialog) {
            QCOMPARE(dialog, static_cast<QWidget *>(Form1->PrintDialog1));
            Form1->PrintDialog1->done(QDialog::Accepted);
        });
        Form1->Imprimer->trigger();
        QFile printed(pdf);
        // A PDF that can't be opened gives an empty array, which counts as 0 pages and fails the
        // comparison.
        return printed.open(QIODevice::ReadOnly) ? printed.readAll() : QByteArray();
    };
    // Counts the page objects of a PDF. The character required after "/Type /Page" keeps out
    // "/Type /Pages", the node that groups them.
    const auto pages = [](const QByteArray &pdf) {
        return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") +
                   pdf.count("/Type /Page/") + pdf.count("/Type /Page>"));
    };

    printer.setPrintRange(QPrinter::AllPages);
    QCOMPARE(pages(printThroughDialog(m_dir.filePath(QStringLiteral("tout.pdf")))), 3);
    printer.setPrintRange(QPrinter::PageRange);
    // Both ends are included: pages 2 and 3, so two pages in the file.
    printer.setFromTo(2, 3);
    QCOMPARE(pages(printThroughDialog(m_dir.filePath(QStringLiteral("deux.pdf")))), 2);

    // The settings were made on the printer that documentPrinter() returns by reference, not on a
    // copy, so they are put back once the test is done.
    printer.setOutputFileName(QString());
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
}

QTEST_MAIN(TestRoads)
#include "tst_roads.moc"
