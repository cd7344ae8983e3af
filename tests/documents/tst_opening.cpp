/*
 * Checks the ways a document gets into the editor: the open dialog, files dropped on the window,
 * and the program argument that FormShow reads. Each case writes its files to a temporary folder,
 * opens them and compares the text, the plain text mode and the name and path the window shows.
 * Form1 is shared by all the tests, so init puts it back to a new document before each one.
 * Answers to modal windows are set up before the action that opens them, because that action does
 * not return until they are closed. Indents are read from the editor by firstIndents, in points,
 * and from the file by fileIndents, in twips.
 */
#include "app/Startup.h"
#include "app/Unit1.h"
#include "support/TestSupport.h"

#include "platform/ErrorBox.h"
#include "platform/actions/Action.h"
#include "platform/richedit/RichEdit.h"
#include "platform/rtf/RtfReader.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QToolButton>
#include <QtTest>

namespace {

// The first paragraph's indent is 610 twips (30.5 points); the others differ.
const QByteArray kLetter = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Calibri;}}\n"
                           "\\pard\\fi610 Ch\\'e8re Zo\\'e9,\\par\n"
                           "\\pard\\fi200 Voici la lettre.\\par\n"
                           "\\pard Bien \\'e0 toi.\\par}";

// A table between two paragraphs; its cells' indents differ from theirs and
// from each other, the last cell's and the closing paragraph's are alike.
const QByteArray kTable = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Calibri;}}\n"
                          "\\pard\\fi610 Avant\\par\n"
                          "\\trowd\\cellx2000\\cellx4000\n"
                          "\\pard\\intbl\\fi100 A1\\cell\\pard\\intbl\\fi300 B1\\cell\\row\n"
                          "\\trowd\\cellx2000\\cellx4000\n"
                          "\\pard\\intbl\\fi100 A2\\cell\\pard\\intbl B2\\cell\\row\n"
                          "\\pard Apr\\'e8s\\par}";

// Returns the path, or an empty string when the file cannot be opened or not all the bytes are
// written. The file is closed on return, so its content is on disk before a test opens it.
QString write(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    // A name may hold a folder, as "dir.v2/notes" does, which must exist before the file can be
    // created.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// First-line indent of every paragraph, in whole points.
QList<int> firstIndents()
{
    QList<int> indents;
    for (QTextBlock block = Form1->RE->document()->begin(); block.isValid(); block = block.next()) {
        // An empty last paragraph is left out, so a document ending in a paragraph break counts
        // only the paragraphs before it. Empty paragraphs further up are kept.
        if (block.text().isEmpty() && !block.next().isValid())
            break;
        // paragraphFirstIndent answers for the paragraph with the cursor, so the cursor visits
        // each block in turn.
        Form1->RE->setTextCursor(QTextCursor(block));
        indents << Form1->RE->paragraphFirstIndent();
    }
    // Leaves the cursor at the start of the document, not in the last paragraph visited.
    Form1->RE->setTextCursor(QTextCursor(Form1->RE->document()));
    return indents;
}

// A bulleted list between paragraphs with indents of their own.
const QByteArray kList =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Calibri;}}\n"
    "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}"
    "{\\levelnumbers;}\\fi-360\\li720}\\listid1}}\n"
    "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}\n"
    "\\pard Intro\\par\n"
    "\\pard\\ls1\\fi-360\\li720 un\\par\n"
    "\\pard\\ls1\\fi-360\\li720 deux\\par\n"
    "\\pard\\li567\\fi200 Apr\\'e8s\\par}";

// Left margin and first-line indent of every paragraph of an RTF file as it
// reads, in twips.
QList<QPair<int, int>> fileIndents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A document of its own, apart from the editor, shows what the file says without the indent
    // the editor adds on opening.
    QTextDocument document;
    rtf::read(file.readAll(), document);
    QList<QPair<int, int>> indents;
    // A twip is 1/1440 inch and a pixel at 96 per inch is 15 twips: \li720 is a margin of 48, and
    // 48 * 15 gives 720 again. Rounding hides the small errors of the floating-point values.
    // Unlike in firstIndents, an empty last paragraph counts.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        indents.append({qRound(block.blockFormat().leftMargin() * 15),
                        qRound(block.blockFormat().textIndent() * 15)});
    return indents;
}

// The answer has to be registered before the trigger, which runs the dialog and returns once it is
// closed.
void openThroughDialog(const QString &path)
{
    answerNextModal([path](QWidget *dialog) {
        QCOMPARE(dialog, static_cast<QWidget *>(Form1->OpenTextFileDialog1));
        chooseFile(dialog, path);
    });
    Form1->OuvreF->trigger();
}

// A point of the editor's page, where users drop files.
QPoint editorPoint()
{
    // The viewport's centre is turned into Form1's coordinates, since the drop helpers take a
    // point of the window.
    QWidget *viewport = Form1->RE->viewport();
    return viewport->mapTo(Form1, viewport->rect().center());
}

// Test methods call this as ::drop, because inside the class the name drop means the test slot. A
// refused drop marks the test as failed, but only this helper returns early.
void drop(const QStringList &paths)
{
    QVERIFY(dropFiles(Form1, editorPoint(), paths));
}

// The header shows the name after one space for every 60 pixels of window width, rounded down: a
// width of 650 gives 10 spaces. It has to be worked out when comparing, as it follows the current
// width.
QString title(const QString &name)
{
    return QString(Form1->width() / 60, u' ') + name;
}

} // namespace

// m_dir lasts for the whole run, so files of earlier cases are still there; cases that reuse a
// name write the file again first.
class TestOpening : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void openDialog_data();
    void openDialog();
    void openFailureKeepsDocument();
    void openAndSaveKeepTheFileIndents_data();
    void openAndSaveKeepTheFileIndents();
    void drop_data();
    void drop();
    void dropStopsAtAFailingFile();
    void dropAnywhere_data();
    void dropAnywhere();
    void textDraggedOnTheEditorStaysText();
    void windowLivesWhileReading();
    void commandLine_data();
    void commandLine();

private:
    QTemporaryDir m_dir;
};

void TestOpening::initTestCase()
{
    QVERIFY(m_dir.isValid());
    createForms();
    Form1->show();
    // Drops, mouse clicks and the visibility checks need the window on screen before the first
    // test.
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

void TestOpening::cleanupTestCase()
{
    destroyForms();
}

void TestOpening::init()
{
    // Comes before setPlainTextMode below, since a new document is in RTF mode and would undo that
    // setting.
    Form1->NouveauExecute();
    Form1->StatusBar1->setText(QString());
    // As after start-up without an argument.
    Form1->RE->setPlainTextMode(true);
}

// An empty indents list means that they are not compared, as for text shown without RTF
// formatting.
void TestOpening::openDialog_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("plainTextAfter");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QList<int>>("indents");
    // The file's own indents are 30.5, 10 and 0 points. The open dialog's path gives every
    // paragraph 50 instead.
    QTest::newRow("lettre.rtf") << "lettre.rtf" << kLetter << false << QStringLiteral("Chère Zoé,")
                                << QList<int>{50, 50, 50};
    // Six paragraphs: the one before the table, its four cells and the one after it.
    QTest::newRow("tableau.rtf") << "tableau.rtf" << kTable << false << QStringLiteral("Avant")
                                 << QList<int>{50, 50, 50, 50, 50, 50};
    // Not ".rtf" exactly: the mode stays plain text and the source shows.
    QTest::newRow("LETTRE.RTF") << "LETTRE.RTF" << kLetter << true
                                << QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Calibri;}}")
                                << QList<int>{};
    // The dot belongs to the folder, not to the file, so it must not be taken for the start of an
    // extension.
    QTest::newRow("notes in dir.v2") << "dir.v2/notes" << QByteArray("une note\nà lire") << true
                                     << QStringLiteral("une note") << QList<int>{};
}

void TestOpening::openDialog()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, plainTextAfter);
    QFETCH(QString, firstLine);
    QFETCH(QList<int>, indents);
    const QString path = write(m_dir, name, content);
    QVERIFY(!path.isEmpty());

    openThroughDialog(path);

    QCOMPARE(Form1->RE->PlainText(), plainTextAfter);
    QCOMPARE(Form1->RE->toPlainText().section(u'\n', 0, 0), firstLine);
    // The document's name is the file name alone, while the status line gets the full path.
    QCOMPARE(Form1->NomDocument, QFileInfo(path).fileName());
    QCOMPARE(Form1->StatusBar1->text(), path);
    QCOMPARE(Form1->PEntete->text(), title(QFileInfo(path).fileName()));
    if (!indents.isEmpty())
        QCOMPARE(firstIndents(), indents);
    QCOMPARE(Form1->RE->textCursor().position(), 0);
    // Undo must not lead back from the opened file to the document that was there before.
    QVERIFY(!Form1->RE->document()->isUndoAvailable());
}

// The name, title and status line are given known values first, so that a change to any of them by
// the failed read shows. The bytes are passed with their count of 4, as a plain C string would end
// at the leading zero byte.
void TestOpening::openFailureKeepsDocument()
{
    Form1->RE->setPlainText(QStringLiteral("mon travail"));
    Form1->NomDocument = QStringLiteral("travail.txt");
    Form1->AfficheTitre();
    Form1->StatusBar1->setText(QStringLiteral("/tmp/travail.txt"));
    // The dialog only gives files that exist: this one holds no text.
    const QString binary =
        write(m_dir, QStringLiteral("binaire.rtf"), QByteArray("\x00\x01\x02\x00", 4));

    QString shown;
    int icon = 0;
    // The first answer serves the file dialog, the second the error box that follows. The box is
    // read before it is closed.
    answerModalsInOrder({[&](QWidget *dialog) { chooseFile(dialog, binary); },
                         [&](QWidget *box) {
                             shown = qobject_cast<QMessageBox *>(box)->text();
                             icon = qobject_cast<QMessageBox *>(box)->icon();
                             box->close();
                         }});
    Form1->OuvreF->trigger();

    QCOMPARE(shown, QStringLiteral("Erreur au chargement du flux."));
    QCOMPARE(icon, int(QMessageBox::Critical));
    // Text, name, title and status line must all be those from before: a failed read changes none
    // of them.
    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("mon travail"));
    QCOMPARE(Form1->NomDocument, QStringLiteral("travail.txt"));
    QCOMPARE(Form1->PEntete->text(), title(QStringLiteral("travail.txt")));
    QCOMPARE(Form1->StatusBar1->text(), QStringLiteral("/tmp/travail.txt"));
}

void TestOpening::openAndSaveKeepTheFileIndents_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("dropped");
    QTest::newRow("letter, dropped") << kLetter << true;
    QTest::newRow("letter, open dialog") << kLetter << false;
    QTest::newRow("table, dropped") << kTable << true;
    QTest::newRow("list, open dialog") << kList << false;
}

void TestOpening::openAndSaveKeepTheFileIndents()
{
    // The editor indents an RTF document it opens; saving it as it stands,
    // three times over, gives back the file's own indents each time.
    QFETCH(QByteArray, content);
    QFETCH(bool, dropped);
    const QString path = write(m_dir, QStringLiteral("retraits.rtf"), content);
    // Taken before the first opening, because each cycle saves over this same file. If the
    // editor's added indent were saved, it would show here as a difference from the first cycle
    // on.
    const auto original = fileIndents(path);
    QVERIFY(!original.isEmpty());
    QList<int> shown;
    for (int cycle = 1; cycle <= 3; ++cycle) {
        if (dropped)
            ::drop({path});
        else
            openThroughDialog(path);
        // The first cycle sets what the editor should show; the later ones must show the same, so
        // the added indent does not grow with each opening.
        if (cycle == 1)
            shown = firstIndents();
        QCOMPARE(firstIndents(), shown);

        // Saving brings up the file dialog, where the same path is chosen, and then a message box,
        // which has to be closed for the save to return.
        answerModalsInOrder({[path](QWidget *dialog) { chooseFile(dialog, path); },
                             [](QWidget *box) { box->close(); }});
        QTest::mouseClick(Form1->SauvF2, Qt::LeftButton);
        QCOMPARE(Form1->StatusBar1->text(), path);
        QCOMPARE(fileIndents(path), original);
    }
}

void TestOpening::drop_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("plainTextAfter");
    QTest::addColumn<QString>("firstLine");
    // In whole points: the letter's 610 twips are 30.5 points and come out as 30, its 200 twips as
    // 10.
    QTest::addColumn<QList<int>>("indents");
    // Files are read in order, each replacing the one before, so the last decides text, mode and
    // name. Dropped RTF gets an indent of 110, where the open dialog gives 50.
    QTest::newRow("a.txt then b.rtf") << QStringList{"a.txt", "b.rtf"} << false
                                      << QStringLiteral("Chère Zoé,") << QList<int>{110, 110, 110};
    // Read in RTF mode as the first file, parsed, but not indented.
    QTest::newRow("LETTRE.RTF alone") << QStringList{"LETTRE.RTF"} << true
                                      << QStringLiteral("Chère Zoé,") << QList<int>{30, 10, 0};
    // Starts with RTF and ends with plain text, so the mode has to follow the files down to the
    // last one.
    QTest::newRow("three files") << QStringList{"b.rtf", "a.txt", "c.txt"} << true
                                 << QStringLiteral("troisième") << QList<int>{};
}

void TestOpening::drop()
{
    QFETCH(QStringList, names);
    QFETCH(bool, plainTextAfter);
    QFETCH(QString, firstLine);
    QFETCH(QList<int>, indents);
    QStringList paths;
    // The name picks the content: a.txt and c.txt get a word each, and any other name gets the RTF
    // letter.
    for (const QString &name : names) {
        const QByteArray content = name == QStringLiteral("a.txt")   ? QByteArray("premier")
                                   : name == QStringLiteral("c.txt") ? QByteArray("troisième")
                                                                     : kLetter;
        paths << write(m_dir, name, content);
    }
    // A value no file could give, so that the path found afterwards must come from the drop.
    Form1->StatusBar1->setText(QStringLiteral("avant"));

    ::drop(paths);

    QCOMPARE(Form1->RE->PlainText(), plainTextAfter);
    QCOMPARE(Form1->RE->toPlainText().section(u'\n', 0, 0), firstLine);
    QCOMPARE(Form1->NomDocument, names.last());
    QCOMPARE(Form1->PEntete->text(), title(names.last()));
    QCOMPARE(Form1->StatusBar1->text(), paths.last());
    if (!indents.isEmpty())
        QCOMPARE(firstIndents(), indents);
}

void TestOpening::dropStopsAtAFailingFile()
{
    const QString good = write(m_dir, QStringLiteral("bon.txt"), "bon texte");
    const QString after = write(m_dir, QStringLiteral("après.txt"), "jamais lu");
    // Only the path is made; no file is written there, so reading it fails.
    const QString missing = m_dir.filePath(QStringLiteral("manque.txt"));

    // The first file fails: the document from before the drop stays.
    Form1->RE->setPlainText(QStringLiteral("avant le dépôt"));
    Form1->NomDocument = QStringLiteral("avant.txt");
    // The good file comes after the failing one and must not be read: its text would replace the
    // old document.
    MessageBoxSeen seen = runAndCloseMessageBox([&] { ::drop({missing, good}); });
    QVERIFY(seen.shown);
    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("avant le dépôt"));
    QCOMPARE(Form1->NomDocument, QStringLiteral("avant.txt"));

    // A later file fails: the last one read stays, with its name and path.
    seen = runAndCloseMessageBox([&] { ::drop({good, missing, after}); });
    // Here the failure is in the middle. The file before it stays open and the one after it is not
    // read, or "jamais lu" would show.
    QVERIFY(seen.shown);
    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("bon texte"));
    QCOMPARE(Form1->NomDocument, QStringLiteral("bon.txt"));
    QCOMPARE(Form1->StatusBar1->text(), good);
    QCOMPARE(Form1->RE->PlainText(), true);
}

void TestOpening::dropAnywhere_data()
{
    // Each place of the window, and the widget Qt hands the drag to there.
    QTest::addColumn<QString>("place");
    // The name of the widget expected to receive the drag; "Form1" stands for the window itself,
    // where the widget under the mouse takes no drops.
    QTest::addColumn<QString>("target");
    QTest::newRow("editor") << "RE"
                            << "viewport";
    QTest::newRow("band") << "Image1"
                          << "Form1";
    QTest::newRow("header") << "PEntete"
                            << "Form1";
    QTest::newRow("title") << "Label20"
                           << "Form1";
    QTest::newRow("status line") << "StatusBar1"
                                 << "Form1";
    QTest::newRow("symbol list") << "ComboBox1"
                                 << "ComboBox1";
    QTest::newRow("font size") << "FontSize"
                               << "FontSize";
}

void TestOpening::dropAnywhere()
{
    QFETCH(QString, place);
    QFETCH(QString, target);
    const QString path = write(m_dir, QStringLiteral("posé.rtf"), kLetter);
    auto *widget = Form1->findChild<QWidget *>(place);
    QVERIFY(widget && widget->isVisible());
    const QPoint point = widget->mapTo(Form1, widget->rect().center());
    // The editor takes drops in its viewport, a combo box in its entry field.
    QWidget *expected = target == u"viewport"    ? Form1->RE->viewport()
                        : target == u"ComboBox1" ? Form1->ComboBox1->lineEdit()
                                                 : Form1->findChild<QWidget *>(target);
    // findChild searches only below Form1 and cannot return Form1 itself, so the window is set by
    // hand.
    if (target == u"Form1")
        expected = Form1;
    // Checked before the drop, to be sure that the case goes through the widget it is meant for.
    QCOMPARE(dropTarget(Form1, point), expected);
    Form1->RE->setPlainText(QStringLiteral("avant le dépôt"));

    QVERIFY(dropFiles(Form1, point, {path}));

    QCOMPARE(Form1->RE->toPlainText().section(u'\n', 0, 0), QStringLiteral("Chère Zoé,"));
    // A text field that handled the drop itself would insert the file's URL as text.
    QVERIFY(!Form1->RE->toPlainText().contains(u"file:"));
    QCOMPARE(Form1->NomDocument, QStringLiteral("posé.rtf"));
    QCOMPARE(Form1->StatusBar1->text(), path);
    QCOMPARE(Form1->PEntete->text(), title(QStringLiteral("posé.rtf")));
}

void TestOpening::textDraggedOnTheEditorStaysText()
{
    // Text, and a link to a web page, dropped on the editor go in as text:
    // only local files are opened.
    Form1->RE->setPlainText(QStringLiteral("Bonjour"));
    Form1->NomDocument = QStringLiteral("lettre.txt");
    QMimeData text;
    text.setText(QStringLiteral(" à vous"));
    // The link carries both a URL and a text. The URL is not a local file, so the text is what
    // goes in.
    QMimeData link;
    link.setUrls({QUrl(QStringLiteral("https://exemple.fr/page"))});
    link.setText(QStringLiteral(" https://exemple.fr/page"));
    QWidget *viewport = Form1->RE->viewport();
    // A point to the right of the last line, at its mid-height, puts the drop at the end of that
    // line. The 200 pixels leave room for the first drop's text, so the second one lands after it.
    const QRect end = Form1->RE->cursorRect(QTextCursor(Form1->RE->document()->lastBlock()));
    const QPoint afterText = viewport->mapTo(Form1, QPoint(end.right() + 200, end.center().y()));

    QVERIFY(dragAndDrop(Form1, afterText, text));
    QVERIFY(dragAndDrop(Form1, afterText, link));

    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("Bonjour à vous https://exemple.fr/page"));
    QCOMPARE(Form1->NomDocument, QStringLiteral("lettre.txt"));
}

void TestOpening::windowLivesWhileReading()
{
    // A long read leaves the window's events running, so that it repaints;
    // a file dropped meanwhile is refused rather than read in the middle.
    QByteArray big = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Calibri;}}\n";
    // Long enough for the timer to fire while the file is still being read.
    for (int i = 0; i < 100'000; ++i)
        big += "Bonjour le monde, voici la ligne " + QByteArray::number(i) + ".\\par\n";
    big += '}';
    const QString bigPath = write(m_dir, QStringLiteral("grand.rtf"), big);
    const QString otherPath = write(m_dir, QStringLiteral("autre.rtf"), kLetter);
    int ticksWhileReading = 0;
    int refusedDrops = 0;
    QTimer ticker;
    ticker.setInterval(1);
    // The timer fires only when events are handled, so a tick while isLoading holds proves that
    // the read lets them through. Ticks before or after the read are ignored.
    connect(&ticker, &QTimer::timeout, this, [&] {
        if (!Form1->RE->isLoading())
            return;
        // The count goes up before the drop is tried, so a tick that arrives during the drop does
        // not start another one.
        if (ticksWhileReading++ == 0) {
            refusedDrops += dropFiles(Form1, editorPoint(), {otherPath}) ? 0 : 1;
        }
    });
    ticker.start();

    ::drop({bigPath});
    ticker.stop();

    QVERIFY(ticksWhileReading > 0);
    QCOMPARE(refusedDrops, 1);
    QCOMPARE(Form1->NomDocument, QStringLiteral("grand.rtf"));
    QCOMPARE(Form1->RE->toPlainText().section(u'\n', 0, 0),
             QStringLiteral("Bonjour le monde, voici la ligne 0."));
    // One paragraph per line written: none is lost and none of the refused letter has got in.
    QCOMPARE(Form1->RE->document()->blockCount(), 100'000);
}

void TestOpening::commandLine_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<bool>("plainTextAfter");
    // The status line shows the argument as it was given, relative here, and not the full path
    // that a drop or the dialog leaves.
    QTest::addColumn<QString>("status");
    QTest::newRow("relative notes.rtf") << "notes.rtf" << false << false << "notes.rtf";
    QTest::newRow("text file") << "notes.txt" << false << true << "notes.txt";
    QTest::newRow("missing file") << "absent.rtf" << true << false << "";
}

void TestOpening::commandLine()
{
    QFETCH(QString, argument);
    QFETCH(bool, fails);
    QFETCH(bool, plainTextAfter);
    QFETCH(QString, status);
    write(m_dir, QStringLiteral("notes.rtf"), kLetter);
    write(m_dir, QStringLiteral("notes.txt"), "des notes");
    const QString current = QDir::currentPath();
    // The argument is a bare file name, so it is found only with the test folder as the current
    // one.
    QDir::setCurrent(m_dir.path());
    Form1->NouveauExecute(); // start-up leaves RTF mode
    setProgramArguments({argument});

    // FormShow reads the argument; guarded turns the exception of a failed read into the error
    // box, which is closed here.
    const MessageBoxSeen seen =
        runAndCloseMessageBox([] { guarded([] { Form1->FormShow(); }); }, fails ? 5000 : 300);
    // Argument and folder are put back before the comparisons, because a failed QCOMPARE leaves
    // the function at once and later cases would inherit them.
    setProgramArguments({});
    QDir::setCurrent(current);

    QCOMPARE(seen.shown, fails);
    QCOMPARE(Form1->RE->PlainText(), plainTextAfter);
    QCOMPARE(Form1->StatusBar1->text(), status);
    // Unlike the dialog and a drop, an argument does not change the name in the header, whether or
    // not the read succeeds.
    QCOMPARE(Form1->PEntete->text(), title(QStringLiteral("Document 1")));
    QCOMPARE(Form1->RE->toPlainText().isEmpty(), fails);
    // The same indent of 110 as for a dropped file, not the dialog's 50.
    if (argument.endsWith(QStringLiteral(".rtf")) && !fails)
        QCOMPARE(firstIndents(), QList<int>({110, 110, 110}));
}

QTEST_MAIN(TestOpening)
#include "tst_opening.moc"
