// Printing and the printer setup, through Qt's real print dialogs.
#include "app/Startup.h"
#include "app/Unit1.h"
#include "support/PrintServer.h"
#include "support/TestSupport.h"

#include "platform/actions/Action.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/richedit/RichEdit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Number of pages of a whole PDF file; -1 when it is not one.
int pdfPages(const QByteArray &pdf)
{
    if (!pdf.startsWith("%PDF-") || !pdf.trimmed().endsWith("%%EOF"))
        return -1;
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type /Page/") +
               pdf.count("/Type /Page>"));
}

QDialogButtonBox *buttonsOf(QWidget *dialog)
{
    return dialog->findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
}

// The button that confirms the dialog.
QAbstractButton *confirmButton(QWidget *dialog)
{
    QDialogButtonBox *box = buttonsOf(dialog);
    if (!box)
        return nullptr;
    for (QAbstractButton *button : box->buttons())
        if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
            return button;
    return nullptr;
}

// Types text into the dialog's field named name, in place of its content.
void typeInto(QWidget *dialog, const char *name, const QString &text)
{
    auto *field = dialog->findChild<QLineEdit *>(QString::fromLatin1(name));
    QVERIFY2(field && field->isEnabled(), name);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

QString fieldText(QWidget *dialog, const char *name)
{
    auto *field = dialog->findChild<QLineEdit *>(QString::fromLatin1(name));
    return field ? field->text()
                 : QStringLiteral("<pas de champ %1>").arg(QString::fromLatin1(name));
}

// The grayscale choice, brought into view as a user does: the dialog's
// options button, then the tab that holds it.
QRadioButton *grayscale(QWidget *dialog)
{
    auto *choice = dialog->findChild<QRadioButton *>(QStringLiteral("grayscale"));
    if (!choice || choice->isVisible())
        return choice;
    QDialogButtonBox *box = buttonsOf(dialog);
    for (QAbstractButton *button : box->buttons())
        if (box->buttonRole(button) == QDialogButtonBox::ResetRole && button->isVisible())
            QTest::mouseClick(button, Qt::LeftButton);
    for (auto *tabs : dialog->findChildren<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(choice) && tabs->currentIndex() != i)
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                                  tabs->tabBar()->tabRect(i).center());
    return choice;
}

// Runs answer on the dialog, then closes it if the answer left it open (a
// failed check), so that the test goes on.
std::function<void(QWidget *)> thenClose(std::function<void(QWidget *)> answer)
{
    return [answer](QWidget *dialog) {
        answer(dialog);
        if (dialog->isVisible())
            qobject_cast<QDialog *>(dialog)->reject();
    };
}

// Prints through the real print dialog: look sees the dialog as it opens,
// then the print is confirmed. Gives the texts of the message boxes that
// followed.
QStringList printThroughDialog(const std::function<void(QWidget *)> &look)
{
    QStringList boxes;
    QPointer<QTimer> boxWatch;
    answerNextModal(thenClose([&](QWidget *dialog) {
        QCOMPARE(dialog, static_cast<QWidget *>(Form1->PrintDialog1));
        look(dialog);
        if (QTest::currentTestFailed())
            return;
        QTest::mouseClick(confirmButton(dialog), Qt::LeftButton);
        // An error box would come once the dialog is closed.
        boxWatch = answerNextModal([&](QWidget *box) {
            auto *message = qobject_cast<QMessageBox *>(box);
            boxes << (message ? message->text() : QStringLiteral("<?>"));
            box->close();
        });
    }));
    Form1->Imprimer->trigger();
    if (boxWatch) {
        boxWatch->stop();
        boxWatch->deleteLater();
    }
    return boxes;
}

QString withoutAccessKey(QString text)
{
    return text.remove(u'&');
}

QComboBox *printersOf(QWidget *dialog)
{
    return dialog->findChild<QComboBox *>(QStringLiteral("printers"));
}

// Chooses Qt's print to a PDF file, the last of the dialog's printers, with
// the keyboard.
void choosePdfFile(QWidget *dialog)
{
    QComboBox *printers = printersOf(dialog);
    QVERIFY(printers);
    printers->setFocus();
    QTest::keyClick(printers, Qt::Key_End);
    QCOMPARE(printers->currentText(), QPrintDialog::tr("Print to File (PDF)"));
}

// The text of each page of a PDF file, as the PDF reader of the system reads
// it; none when it is not one.
QStringList pdfPageTexts(const QString &path)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!reader.waitForFinished(10000) || reader.exitCode() != 0)
        return {};
    // Each page ends with a form feed.
    QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split(u'\f');
    pages.removeLast();
    for (QString &page : pages)
        page = page.simplified();
    return pages;
}

// Each word of a PDF file's pages with its box, in points from the page's
// top left corner, as the PDF reader of the system places it.
struct PdfWord {
    int page = 0; // from 1
    QString text;
    QRectF box;
};

QList<PdfWord> pdfWords(const QString &path)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!reader.waitForFinished(10000) || reader.exitCode() != 0)
        return {};
    QList<PdfWord> words;
    int page = 0;
    const QRegularExpression pattern(QStringLiteral(
        R"re((<page )|<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)<)re"));
    const QString output = QString::fromUtf8(reader.readAllStandardOutput());
    for (const QRegularExpressionMatch &match : pattern.globalMatch(output)) {
        if (match.hasCaptured(1)) {
            ++page;
            continue;
        }
        words.append({page, match.captured(6),
                      QRectF(QPointF(match.captured(2).toDouble(), match.captured(3).toDouble()),
                             QPointF(match.captured(4).toDouble(), match.captured(5).toDouble()))});
    }
    return words;
}

const QString printerName = QStringLiteral("Essai");

} // namespace

class TestPrinting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void printerSetupPrintsNothingAndKeepsItsChoice_data();
    void printerSetupPrintsNothingAndKeepsItsChoice();
    void printsToAPdfFileWithoutPrinters();
    void printsOnAPrinter_data();
    void printsOnAPrinter();
    void failedOutputSaysWhy_data();
    void failedOutputSaysWhy();
    void wideTablesWrapInsideTheMargins_data();
    void wideTablesWrapInsideTheMargins();

private:
    void installPrinter();

    QTemporaryDir m_dir;
    PrintServer m_server;
};

void TestPrinting::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Without queues for now: no printer is installed.
    QVERIFY2(m_server.start(), qPrintable(m_server.error()));
    createForms();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

void TestPrinting::cleanupTestCase()
{
    destroyForms();
}

void TestPrinting::init()
{
    Form1->NouveauExecute();
    Form1->RE->setPlainText(QStringLiteral("Chère Zoé,\nvoici la lettre."));
    QPrinter &printer = documentPrinter();
    printer.setOutputFileName(QString());
    printer.setColorMode(QPrinter::Color);
    printer.setPrintRange(QPrinter::AllPages);
}

void TestPrinting::cleanup()
{
    m_server.removeQueues();
}

// Installs a printer; the document's printer goes to it, as it does at the
// start on a machine where it is installed.
void TestPrinting::installPrinter()
{
    QVERIFY2(m_server.addQueue(printerName), qPrintable(m_server.error()));
    documentPrinter().setOutputFileName(QString());
    QCOMPARE(documentPrinter().outputFormat(), QPrinter::NativeFormat);
    QCOMPARE(documentPrinter().printerName(), printerName);
}

void TestPrinting::printerSetupPrintsNothingAndKeepsItsChoice_data()
{
    QTest::addColumn<bool>("printer");
    QTest::newRow("no printer") << false;
    QTest::newRow("a printer installed") << true;
}

void TestPrinting::printerSetupPrintsNothingAndKeepsItsChoice()
{
    QFETCH(bool, printer);
    if (printer) {
        installPrinter();
        if (QTest::currentTestFailed())
            return;
    }
    // A new file: the dialog would ask before replacing the one of the row
    // before.
    const QString chosen = m_dir.filePath(QStringLiteral("reglage.pdf"));
    QFile::remove(chosen);
    QString title;
    QStringList buttons;
    answerNextModal(thenClose([&](QWidget *dialog) {
        QVERIFY(qobject_cast<QPrintDialog *>(dialog));
        title = dialog->windowTitle();
        for (QAbstractButton *button : buttonsOf(dialog)->buttons())
            buttons << withoutAccessKey(button->text());
        choosePdfFile(dialog);
        typeInto(dialog, "filename", chosen);
        QRadioButton *gray = grayscale(dialog);
        QVERIFY(gray && gray->isVisible());
        QTest::mouseClick(gray, Qt::LeftButton);
        QTest::mouseClick(confirmButton(dialog), Qt::LeftButton);
    }));
    Form1->FilePrintSetup1->trigger();

    // It says what it sets and confirms with Qt's own OK, not "Imprimer".
    QCOMPARE(title, QStringLiteral("Configuration de l'impression"));
    const QDialogButtonBox standard(QDialogButtonBox::Ok);
    QVERIFY2(buttons.contains(withoutAccessKey(standard.button(QDialogButtonBox::Ok)->text())),
             qPrintable(buttons.join(u'|')));
    QVERIFY2(!buttons.contains(withoutAccessKey(QPrintDialog::tr("&Print"))),
             qPrintable(buttons.join(u'|')));
    // Confirmed, it printed nothing and kept the choice for the next print.
    QVERIFY(!QFile::exists(chosen));
    QCOMPARE(documentPrinter().outputFormat(), QPrinter::PdfFormat);
    QCOMPARE(documentPrinter().outputFileName(), chosen);
    QCOMPARE(documentPrinter().colorMode(), QPrinter::GrayScale);

    // The print dialog opens on that choice, whatever printers there are, and
    // prints there.
    QString entryAtPrint;
    QString fileAtPrint;
    bool grayAtPrint = false;
    answerNextModal(thenClose([&](QWidget *dialog) {
        QCOMPARE(dialog, static_cast<QWidget *>(Form1->PrintDialog1));
        QComboBox *printers = printersOf(dialog);
        QVERIFY(printers);
        entryAtPrint = printers->currentText();
        fileAtPrint = fieldText(dialog, "filename");
        QRadioButton *gray = grayscale(dialog);
        grayAtPrint = gray && gray->isChecked();
        QTest::mouseClick(confirmButton(dialog), Qt::LeftButton);
    }));
    Form1->Imprimer->trigger();
    QCOMPARE(entryAtPrint, QPrintDialog::tr("Print to File (PDF)"));
    QCOMPARE(fileAtPrint, chosen);
    QVERIFY(grayAtPrint);
    QCOMPARE(pdfPages(contentOf(chosen)), 1);
}

void TestPrinting::printsToAPdfFileWithoutPrinters()
{
    QStringList printers;
    for (const QPrinterInfo &info : QPrinterInfo::availablePrinters())
        printers << info.printerName();
    QCOMPARE(printers, QStringList());
    // A document opened from a folder is proposed as a PDF file beside it.
    const QString document = m_dir.filePath(QStringLiteral("lettre.txt"));
    QFile file(document);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Chère Zoé,\nvoici la lettre.\n");
    file.close();
    answerNextModal([&](QWidget *dialog) { chooseFile(dialog, document); });
    Form1->OuvreF->trigger();
    QCOMPARE(Form1->StatusBar1->text(), document);

    QString entry;
    bool lastEntry = false;
    QString proposed;
    const QStringList boxes = printThroughDialog([&](QWidget *dialog) {
        auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        QVERIFY(printers);
        entry = printers->currentText();
        lastEntry = printers->currentIndex() == printers->count() - 1;
        proposed = fieldText(dialog, "filename");
    });

    // Qt's own print to a PDF file, the only output here, is the one chosen.
    QCOMPARE(entry, QPrintDialog::tr("Print to File (PDF)"));
    QVERIFY(lastEntry);
    const QString pdf = m_dir.filePath(QStringLiteral("lettre.pdf"));
    QCOMPARE(proposed, pdf);
    QCOMPARE(boxes, QStringList());
    QCOMPARE(pdfPages(contentOf(pdf)), 1);
}

void TestPrinting::printsOnAPrinter_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("pages");
    QTest::newRow("a letter") << "<p>Chère Zoé,</p><p>voici ma réponse.</p>"
                              << QStringList{"Chère Zoé, voici ma réponse."};
    QTest::newRow("two pages") << "<p>Page un</p><p style=\"page-break-before: always\">Page "
                                  "deux</p>"
                               << QStringList{"Page un", "Page deux"};
}

void TestPrinting::printsOnAPrinter()
{
    QFETCH(QString, html);
    QFETCH(QStringList, pages);
    Form1->RE->setHtml(html);
    installPrinter();
    if (QTest::currentTestFailed())
        return;

    QString entry;
    QString type;
    const QStringList boxes = printThroughDialog([&](QWidget *dialog) {
        QComboBox *printers = printersOf(dialog);
        QVERIFY(printers);
        entry = printers->currentText();
        auto *model = dialog->findChild<QLabel *>(QStringLiteral("type"));
        type = model ? model->text() : QString();
    });

    // The dialog opens on the printer, as the print system describes it, and
    // the job it takes comes out whole once printed.
    QCOMPARE(entry, printerName);
    QCOMPARE(type, QStringLiteral("Essai PDF"));
    QCOMPARE(boxes, QStringList());
    QVERIFY2(m_server.waitForJobs(), qPrintable(m_server.error()));
    QCOMPARE(pdfPageTexts(m_server.outputOf(printerName)), pages);
}

void TestPrinting::failedOutputSaysWhy_data()
{
    QTest::addColumn<bool>("printer");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    for (const bool printer : {false, true}) {
        const char *installed = printer ? ", a printer installed" : "";
        QTest::addRow("missing folder%s", installed) << printer << "absent/lettre.pdf"
                                                     << "Le dossier \"%1/absent\" est introuvable.";
        QTest::addRow("a folder's name%s", installed) << printer << "dossier.pdf"
                                                      << "Le chemin désigne un dossier.";
    }
}

void TestPrinting::failedOutputSaysWhy()
{
    QFETCH(bool, printer);
    QFETCH(QString, file);
    QFETCH(QString, reason);
    if (printer) {
        installPrinter();
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("dossier.pdf")));
    const QString path = m_dir.filePath(file);
    // The file became unwritable after the dialog accepted it.
    documentPrinter().setOutputFileName(path);

    QStringList texts;
    int icon = 0;
    answerModalsInOrder({[](QWidget *dialog) {
                             QCOMPARE(dialog, static_cast<QWidget *>(Form1->PrintDialog1));
                             Form1->PrintDialog1->done(QDialog::Accepted);
                         },
                         [&](QWidget *box) {
                             auto *message = qobject_cast<QMessageBox *>(box);
                             texts << (message ? message->text() : QStringLiteral("<?>"));
                             icon = message ? message->icon() : 0;
                             box->close();
                         }});
    Form1->Imprimer->trigger();

    QCOMPARE(
        texts,
        QStringList{
            QStringLiteral("Impossible d'imprimer le document dans le fichier \"%1\". ").arg(path) +
            reason.replace(QStringLiteral("%1"), m_dir.path())});
    QCOMPARE(icon, int(QMessageBox::Critical));
    QVERIFY(!QFileInfo(path).isFile());
}

void TestPrinting::wideTablesWrapInsideTheMargins_data()
{
    QTest::addColumn<QByteArray>("rows");

    const QByteArray text =
        "Selon la tradition, le nom de l'utilisateur et le mot de passe sont sensibles "
        "\\'e0 la casse. Le premier compte est cr\\'e9\\'e9 lors de l'installation, les "
        "autres ensuite par l'administrateur.";
    // The page is A4 with margins of 25 mm: 9071 twips wide inside them.
    QTest::newRow("indented table wider than the page")
        << "\\trowd\\trleft720\\cellx1949\\cellx9485\\pard\\intbl Note\\cell\\pard\\intbl " + text +
               "\\cell\\row";
    // The row is defined after its cells, as it is when they hold tables.
    QTest::newRow("table in a cell of a table wider than the page")
        << "\\pard\\intbl Titre\\cell\\pard\\intbl\\itap2 " + text +
               "\\nestcell\\pard\\intbl\\itap2 " + text +
               "\\nestcell{\\*\\nesttableprops\\trowd\\cellx4000\\cellx7900\\nestrow}"
               "{\\nonesttables\\par}\\pard\\intbl\\itap1\\cell"
               "\\trowd\\trleft360\\cellx1800\\cellx9800\\row";
    // Cells are at least as wide as their padding: the table is wider than
    // its columns say.
    QTest::newRow("columns narrower than their cells' padding")
        << "\\trowd\\trleft720\\cellx1900\\cellx1920\\cellx1940\\cellx1960\\cellx1980"
           "\\cellx2000\\cellx9485\\pard\\intbl Note\\cell\\cell\\cell\\cell\\cell\\cell"
           "\\pard\\intbl " +
               text + "\\cell\\row";
}

// A table as wide as the window of its author runs past the right margin of
// a narrower page: it is narrowed to the page, and its lines wrap inside the
// margins instead of being cut at their edge.
void TestPrinting::wideTablesWrapInsideTheMargins()
{
    QFETCH(QByteArray, rows);
    const QString document = m_dir.filePath(QStringLiteral("%1.rtf").arg(QTest::currentDataTag()));
    QFile file(document);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}}\\fs24\n"
               "\\pard Avant le tableau.\\par\n" +
               rows + "\n\\pard Apr\\'e8s le tableau.\\par}");
    file.close();
    answerNextModal([&](QWidget *dialog) { chooseFile(dialog, document); });
    Form1->OuvreF->trigger();
    QTRY_COMPARE(Form1->StatusBar1->text(), document);

    const QString pdf = m_dir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    const QStringList boxes = printThroughDialog([&](QWidget *dialog) {
        choosePdfFile(dialog);
        typeInto(dialog, "filename", pdf);
    });
    QCOMPARE(boxes, QStringList());

    const QList<PdfWord> words = pdfWords(pdf);
    QStringList texts;
    for (const PdfWord &word : words)
        texts << word.text;
    // All of it is printed, the tables' last words too.
    QVERIFY2(texts.contains(u"Avant"_qs) && texts.contains(u"ensuite"_qs) &&
                 texts.contains(u"Après"_qs),
             qPrintable(texts.join(u' ')));
    const QRectF area = documentPrinter().pageLayout().paintRect(QPageLayout::Point);
    // A glyph's box may reach a little beyond its advance.
    const QRectF allowed = area.adjusted(-1, -1, 1, 1);
    for (const PdfWord &word : words) {
        QVERIFY2(
            allowed.contains(word.box),
            qPrintable(QStringLiteral("« %1 », page %2, lies at %3 to %4 pt, outside %5 to %6 pt")
                           .arg(word.text)
                           .arg(word.page)
                           .arg(word.box.left())
                           .arg(word.box.right())
                           .arg(area.left())
                           .arg(area.right())));
    }
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
