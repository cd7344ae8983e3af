#include "app/Startup.h"
#include "app/Unit1.h"
#include "support/TestSupport.h"

#include "platform/actions/Action.h"
#include "platform/actions/ActionToolBar.h"
#include "platform/richedit/RichEdit.h"

#include <QEventLoop>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QtTest>

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Closes a message box, keeping its text.
std::function<void(QWidget *)> closeBox(QStringList *texts)
{
    return [texts](QWidget *box) {
        auto *message = qobject_cast<QMessageBox *>(box);
        *texts << (message ? message->text() : QStringLiteral("<pas une boîte>"));
        box->close();
    };
}

std::function<void(QWidget *)> choose(const QString &path)
{
    return [path](QWidget *dialog) { chooseFile(dialog, path); };
}

std::function<void(QWidget *)> cancel()
{
    return [](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->reject(); };
}

void loadFormatted()
{
    Form1->RE->clear();
    QTextCursor cursor(Form1->RE->document());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(Qt::red);
    cursor.insertText(QStringLiteral("Été "));
    cursor.insertText(QStringLiteral("gras"), bold);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("fin"), QTextCharFormat());
}

// Lets the event loop run as between two inputs: idle actions refresh.
void runIdle()
{
    QEventLoop loop;
    QTimer::singleShot(30, &loop, &QEventLoop::quit);
    loop.exec();
}

// The paragraph's alignment as the user sees it: left, centred, right or
// justified, whichever way the command said it.
int horizontalAlignment(const QTextBlock &block)
{
    return int(block.blockFormat().alignment() &
               (Qt::AlignLeft | Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify));
}

const QStringList alignmentButtons = {QStringLiteral("RichEditAlignLeft1Button"),
                                      QStringLiteral("RichEditAlignCenter1Button"),
                                      QStringLiteral("RichEditAlignRight1Button")};

// Which of the alignment buttons show pressed.
QStringList pressedAlignmentButtons()
{
    QStringList pressed;
    for (const QString &name : alignmentButtons)
        if (Form1->findChild<ActionButton *>(name)->isChecked())
            pressed << name;
    return pressed;
}

// Number of pages of a PDF file.
int pdfPages(const QByteArray &pdf)
{
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type /Page/") +
               pdf.count("/Type /Page>"));
}

} // namespace

class TestSaving : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void plainTextSave();
    void plainTextSaveAsksForAnExtension();
    void plainTextSaveCancelled();
    void rtfSave_data();
    void rtfSave();
    void alignmentFromTheToolbarIsSaved_data();
    void alignmentFromTheToolbarIsSaved();
    void failedSaveLeavesEverything_data();
    void failedSaveLeavesEverything();
    void printsThePageRange();

private:
    QTemporaryDir m_dir;
};

void TestSaving::initTestCase()
{
    QVERIFY(m_dir.isValid());
    createForms();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

void TestSaving::cleanupTestCase()
{
    destroyForms();
}

void TestSaving::init()
{
    Form1->NouveauExecute();
    Form1->RE->setPlainTextMode(true);
    loadFormatted();
}

void TestSaving::plainTextSave()
{
    const QString path = m_dir.filePath(QStringLiteral("texte.txt"));
    QStringList boxes;
    answerModalsInOrder({choose(path), closeBox(&boxes)});
    Form1->SauveF->trigger();

    QCOMPARE(boxes, QStringList{QStringLiteral("Fichier bien sauvegardé.")});
    QCOMPARE(contentOf(path), QStringLiteral("Été gras\nfin").toUtf8());
    QCOMPARE(Form1->NomDocument, path);
    QCOMPARE(Form1->CheminFichier, path);
    QCOMPARE(Form1->StatusBar1->text(), path);
    QCOMPARE(Form1->PEntete->text(), QString(Form1->width() / 60, u' ') + path);
    QCOMPARE(Form1->RE->PlainText(), false);
    // The editor keeps the formatting on screen.
    QTextCursor cursor(Form1->RE->document());
    cursor.setPosition(6);
    QVERIFY(cursor.charFormat().fontWeight() >= QFont::Bold);
}

void TestSaving::plainTextSaveAsksForAnExtension()
{
    const QString bare = m_dir.filePath(QStringLiteral("sansextension"));
    QStringList boxes;
    QString offeredAgain;
    answerModalsInOrder(
        {choose(bare), closeBox(&boxes), [&](QWidget *dialog) {
             offeredAgain = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
             qobject_cast<QDialog *>(dialog)->reject();
         }});
    Form1->SauveF->trigger();

    QCOMPARE(boxes, QStringList{QStringLiteral("Veuillez entrer une extension")});
    QCOMPARE(offeredAgain, QStringLiteral("sansextension"));
    QVERIFY(!QFile::exists(bare));
    QCOMPARE(Form1->RE->PlainText(), false);
    QCOMPARE(Form1->NomDocument, QStringLiteral("Document 1"));
}

void TestSaving::plainTextSaveCancelled()
{
    answerModalsInOrder({cancel()});
    Form1->SauveF->trigger();
    QCOMPARE(Form1->RE->PlainText(), false);
    QCOMPARE(Form1->NomDocument, QStringLiteral("Document 1"));
}

void TestSaving::rtfSave_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "lettre"
                                  << "lettre.rtf";
    QTest::newRow(".txt name holds RTF") << "lettre.txt"
                                         << "lettre.txt";
}

void TestSaving::rtfSave()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    const QString path = m_dir.filePath(written);
    QFile::remove(path);
    QStringList boxes;
    answerModalsInOrder({choose(m_dir.filePath(typed)), closeBox(&boxes)});
    Form1->SauveFS->trigger();

    QCOMPARE(boxes, QStringList{QStringLiteral("Fichier bien sauvegardé.")});
    QVERIFY(contentOf(path).startsWith("{\\rtf1"));
    QCOMPARE(Form1->NomDocument, path);
    QCOMPARE(Form1->StatusBar1->text(), path);
    QCOMPARE(Form1->RE->PlainText(), false);

    // Saving over it replaces it without a question.
    Form1->RE->setPlainText(QStringLiteral("nouveau"));
    boxes.clear();
    answerModalsInOrder({choose(path), closeBox(&boxes)});
    Form1->SauveFS->trigger();
    QCOMPARE(boxes, QStringList{QStringLiteral("Fichier bien sauvegardé.")});
    QVERIFY(contentOf(path).contains("nouveau"));
}

void TestSaving::alignmentFromTheToolbarIsSaved_data()
{
    QTest::addColumn<QStringList>("clicked"); // in order, the caret in the second line
    QTest::addColumn<QByteArray>("word");     // the only alignment word in the file
    QTest::addColumn<int>("alignment");

    QTest::newRow("Centrer") << QStringList{QStringLiteral("RichEditAlignCenter1Button")}
                             << QByteArray("\\qc") << int(Qt::AlignHCenter);
    QTest::newRow("Aligner à droite") << QStringList{QStringLiteral("RichEditAlignRight1Button")}
                                      << QByteArray("\\qr") << int(Qt::AlignRight);
    QTest::newRow("centred, then left again")
        << QStringList{QStringLiteral("RichEditAlignCenter1Button"),
                       QStringLiteral("RichEditAlignLeft1Button")}
        << QByteArray() << int(Qt::AlignLeft);
}

void TestSaving::alignmentFromTheToolbarIsSaved()
{
    QFETCH(QStringList, clicked);
    QFETCH(QByteArray, word);
    QFETCH(int, alignment);
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Form1->RE->setPlainText(QStringLiteral("Madame,\nJe vous écris.\nBien à vous"));
    Form1->RE->setFocus();
    QTRY_VERIFY(Form1->RE->hasFocus());
    Form1->RE->setSelStart(12);

    for (const QString &name : clicked) {
        auto *button = Form1->findChild<ActionButton *>(name);
        runIdle(); // the buttons follow the focus
        QVERIFY2(button->isEnabled(), qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton);
        runIdle();
    }
    QCOMPARE(horizontalAlignment(Form1->RE->document()->findBlockByNumber(1)), alignment);
    // The button pressed last stays pressed, and it alone.
    QCOMPARE(pressedAlignmentButtons(), QStringList{clicked.last()});

    const QString path = m_dir.filePath(QStringLiteral("alignement-%1.rtf").arg(clicked.size()));
    QStringList boxes;
    answerModalsInOrder({choose(path), closeBox(&boxes)});
    Form1->SauveFS->trigger();
    QCOMPARE(boxes, QStringList{QStringLiteral("Fichier bien sauvegardé.")});
    static const QRegularExpression alignmentWords(QStringLiteral("\\\\q[lcrj]"));
    QStringList words;
    for (const QRegularExpressionMatch &match :
         alignmentWords.globalMatch(QString::fromLatin1(contentOf(path))))
        words << match.captured();
    QCOMPARE(words.join(u' ').toLatin1(), word);

    // Read back by the open command: the paragraph is aligned as it was, the
    // others stay on the left, and the button shows it.
    Form1->NouveauExecute();
    answerModalsInOrder({choose(path)});
    Form1->OuvreF->trigger();
    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("Madame,\nJe vous écris.\nBien à vous"));
    const QTextDocument *document = Form1->RE->document();
    QCOMPARE(horizontalAlignment(document->findBlockByNumber(0)), int(Qt::AlignLeft));
    QCOMPARE(horizontalAlignment(document->findBlockByNumber(1)), alignment);
    QCOMPARE(horizontalAlignment(document->findBlockByNumber(2)), int(Qt::AlignLeft));
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Form1->RE->setFocus();
    QTRY_VERIFY(Form1->RE->hasFocus());
    Form1->RE->setSelStart(12);
    runIdle();
    QCOMPARE(pressedAlignmentButtons(), QStringList{clicked.last()});
}

void TestSaving::failedSaveLeavesEverything_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("plainTextAfter");
    QTest::newRow("plain text") << "SauveF" << true;
    QTest::newRow("RTF") << "SauveFS" << false;
}

void TestSaving::failedSaveLeavesEverything()
{
    QFETCH(QString, action);
    QFETCH(bool, plainTextAfter);
    Form1->NomDocument = QStringLiteral("avant.rtf");
    Form1->AfficheTitre();
    Form1->StatusBar1->setText(QStringLiteral("/tmp/avant.rtf"));
    const QString target = m_dir.filePath(QStringLiteral("dossier-absent/doc.txt"));

    QStringList boxes;
    answerModalsInOrder({choose(target), closeBox(&boxes)});
    Form1->findChild<Action *>(action)->trigger();

    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().startsWith(
                 QStringLiteral("Impossible de créer le fichier \"%1\". ").arg(target)),
             qPrintable(boxes.first()));
    QVERIFY(!QFileInfo::exists(QFileInfo(target).absolutePath()));
    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("Été gras\nfin"));
    QCOMPARE(Form1->PEntete->text(),
             QString(Form1->width() / 60, u' ') + QStringLiteral("avant.rtf"));
    QCOMPARE(Form1->StatusBar1->text(), QStringLiteral("/tmp/avant.rtf"));
    QCOMPARE(Form1->RE->PlainText(), plainTextAfter);
}

void TestSaving::printsThePageRange()
{
    // Three pages of text, the second one alone printed.
    Form1->RE->clear();
    QTextCursor cursor(Form1->RE->document());
    for (int i = 0; i < 3; ++i) {
        QTextBlockFormat pageBreak;
        pageBreak.setPageBreakPolicy(i ? QTextFormat::PageBreak_AlwaysBefore
                                       : QTextFormat::PageBreak_Auto);
        if (i)
            cursor.insertBlock(pageBreak);
        cursor.insertText(QStringLiteral("Page %1").arg(i + 1));
    }
    const QString pdf = m_dir.filePath(QStringLiteral("pages.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                      QMarginsF(25, 25, 25, 25), QPageLayout::Millimeter));

    Form1->RE->Print(printer, QString());
    QCOMPARE(pdfPages(contentOf(pdf)), 3);

    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 2);
    Form1->RE->Print(printer, QString());
    const QByteArray second = contentOf(pdf);
    QCOMPARE(pdfPages(second), 1);
    // The page layout chosen is the one printed: A4 across.
    QVERIFY(second.contains("/MediaBox [0 0 841") || second.contains("/MediaBox [0 0 842"));
}

QTEST_MAIN(TestSaving)
#include "tst_saving.moc"
