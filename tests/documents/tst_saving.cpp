/*
 * Drives the save commands of the shared window Form1 through their real dialogs, then checks the
 * bytes on disk, the title, the status bar and the recovery copies. A test queues its answers to
 * the coming modals, triggers an action, and compares the box texts the answers collected. Helpers
 * list the recovery folder before and after a save, so a test judges the copies it caused itself
 * and not those left by earlier ones. The form, the document folder and the state folder live for
 * the whole run; init() puts the document and the environment back before each test. One more test
 * prints to PDF and counts the pages.
 */
#include "app/Startup.h"
#include "app/Unit1.h"
#include "documents/RecoveryFiles.h"
#include "support/Permissions.h"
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
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QtTest>

namespace {

// An unreadable or absent file gives the same empty result as an empty one, so a comparison with
// empty bytes does not prove that the file exists.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Closes a message box, keeping its text.
std::function<void(QWidget *)> closeBox(QStringList *texts)
{
    // The closure keeps the caller's pointer, so the list must outlive the modal. Texts are
    // appended, which is why a test that saves twice clears its list in between.
    return [texts](QWidget *box) {
        auto *message = qobject_cast<QMessageBox *>(box);
        *texts << (message ? message->text() : QStringLiteral("<pas une boîte>"));
        box->close();
    };
}

std::function<void(QWidget *)> choose(const QString &path)
{
    // The path is copied into the closure, so a temporary may be passed.
    return [path](QWidget *dialog) { chooseFile(dialog, path); };
}

std::function<void(QWidget *)> cancel()
{
    return [](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->reject(); };
}

// Leaves the text "Été gras\nfin", with "gras" at positions 4 to 7 in bold red. The explicit
// default format on "fin" is needed because typing after the new block would otherwise carry on in
// bold. Many tests look for "gras" or the full text afterwards.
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

// Returns the bytes on success and an empty array on failure, which callers test with isEmpty().
// Empty content would therefore read as a failure, so pass at least one byte. An existing file is
// truncated first.
QByteArray writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QByteArray();
    return bytes;
}

// The names of the recovery copies of replaced files (the copies of the
// document come and go as it changes).
QStringList copyNames(const QString &label = QStringLiteral("(remplacé)"))
{
    QStringList names;
    // A missing folder simply lists as empty, so this also works before the first copy is made.
    for (const QString &name : QDir(recoveryFolder()).entryList(QDir::Files, QDir::Name))
        if (name.contains(label))
            names << name;
    return names;
}

// The copies made since before, by their names.
QStringList copiesAdded(const QStringList &before, const QString &label)
{
    // Removes one occurrence of each earlier name from the present list. A copy that has
    // disappeared since is ignored, so the result holds additions and never counts a loss.
    QStringList added = copyNames(label);
    for (const QString &name : before)
        added.removeOne(name);
    return added;
}

// How the document came to have a file of its own before it is saved over it.
enum class Before { Saved, Opened, Dropped, OpenedThenNew };

// Gives the document the file at path as its own, as before says: saved
// there by SauveFS, or the file written with content, then opened or dropped.
void giveTheDocumentItsFile(Before before, const QString &path, const QByteArray &content)
{
    // The content parameter is not used here: the file receives the text the editor holds, so this
    // branch returns before the check for "Le sien". Two modals are expected, the file dialog and
    // then the confirmation.
    if (before == Before::Saved) {
        QStringList boxes;
        answerModalsInOrder({choose(path), closeBox(&boxes)});
        Form1->SauveFS->trigger();
        QCOMPARE(boxes, QStringList{QStringLiteral("Fichier bien sauvegardé.")});
        return;
    }
    // A failed check in this helper returns from the helper alone, so callers must test
    // QTest::currentTestFailed() before going on.
    QVERIFY(!writeFile(path, content).isEmpty());
    if (before == Before::Dropped) {
        QWidget *viewport = Form1->RE->viewport();
        // The drop is aimed at the middle of the editor's viewport, with the point converted to
        // the coordinates of Form1, the widget handed to dropFiles.
        QVERIFY(dropFiles(Form1, viewport->mapTo(Form1, viewport->rect().center()), {path}));
    } else {
        // Opened and OpenedThenNew both come through here; for the second, the caller triggers
        // Nouveau itself afterwards.
        answerModalsInOrder({choose(path)});
        Form1->OuvreF->trigger();
    }
    // The contents given by the callers, plain or RTF, all read as this text once loaded, which
    // proves that the file really became the document.
    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("Le sien"));
}

// Lets the event loop run as between two inputs: idle actions refresh.
void runIdle()
{
    // A local loop spins for 30 ms, so queued events and zero-delay work are handled before the
    // caller goes on.
    QEventLoop loop;
    QTimer::singleShot(30, &loop, &QEventLoop::quit);
    loop.exec();
}

// The paragraph's alignment as the user sees it: left, centred, right or
// justified, whichever way the command said it.
int horizontalAlignment(const QTextBlock &block)
{
    // The mask drops the vertical flags and Qt::AlignAbsolute: AlignLeft | AlignAbsolute, for
    // example, comes out as plain AlignLeft and compares equal to it.
    return int(block.blockFormat().alignment() &
               (Qt::AlignLeft | Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify));
}

// Object names of the buttons, used with findChild. Their order here is the order of the names
// pressedAlignmentButtons() returns.
const QStringList alignmentButtons = {QStringLiteral("RichEditAlignLeft1Button"),
                                      QStringLiteral("RichEditAlignCenter1Button"),
                                      QStringLiteral("RichEditAlignRight1Button")};

// Which of the alignment buttons show pressed.
QStringList pressedAlignmentButtons()
{
    // Returns a list and not a single name, so that two buttons pressed together, or none, make
    // the comparison fail.
    QStringList pressed;
    for (const QString &name : alignmentButtons)
        if (Form1->findChild<ActionButton *>(name)->isChecked())
            pressed << name;
    return pressed;
}

// Number of pages of a PDF file.
int pdfPages(const QByteArray &pdf)
{
    // Counts page objects by the character that follows "/Page". The page tree node, "/Type
    // /Pages", has an "s" there and is not counted. It relies on these dictionaries standing
    // uncompressed in the file.
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type /Page/") +
               pdf.count("/Type /Page>"));
}

} // namespace

// Qt Test runs the slots in the order declared, takes the rows of a test from the slot of the same
// name ending in _data, and calls init() before each row. Files made by one row stay in m_dir for
// the next, hence the QFile::remove calls at the start of several tests.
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
    void replacedFileIsKept_data();
    void replacedFileIsKept();
    void ownFileIsReplacedAlone_data();
    void ownFileIsReplacedAlone();
    void fileChangedElsewhereIsKept_data();
    void fileChangedElsewhereIsKept();
    void protectedFolder_data();
    void protectedFolder();
    void printsThePageRange();

private:
    // Holds the documents written by the tests; it is deleted with its contents when the test
    // object goes.
    QTemporaryDir m_dir;
    // Serves as the state home, under which the recovery copies gather over the whole run.
    QTemporaryDir m_state;
};

void TestSaving::initTestCase()
{
    // Without both folders the tests would write to wrong places, so this is checked before the
    // environment and the forms are set up.
    QVERIFY(m_dir.isValid() && m_state.isValid());
    // A recovery folder of this run alone.
    qputenv("XDG_STATE_HOME", m_state.path().toUtf8());
    createForms();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

void TestSaving::cleanupTestCase()
{
    // Runs while the application object made by QTEST_MAIN still exists, as widgets must be
    // destroyed before it.
    destroyForms();
}

void TestSaving::init()
{
    // Set again each time because failedSaveLeavesEverything() points the variable at a plain file
    // and leaves it so.
    qputenv("XDG_STATE_HOME", m_state.path().toUtf8());
    Form1->NouveauExecute();
    // Starting from true means that the later checks for a false PlainText() do not merely repeat
    // the value given at the start.
    Form1->RE->setPlainTextMode(true);
    loadFormatted();
}

void TestSaving::plainTextSave()
{
    const QString path = m_dir.filePath(QStringLiteral("texte.txt"));
    QStringList boxes;
    // The answers must be queued before the trigger: the dialogs open and close during that call,
    // and the results are compared as soon as it returns.
    answerModalsInOrder({choose(path), closeBox(&boxes)});
    Form1->SauveF->trigger();

    QCOMPARE(boxes, QStringList{QStringLiteral("Fichier bien sauvegardé.")});
    // Exact bytes: UTF-8 without a byte order mark, a bare line feed between the lines and none at
    // the end. The 12 characters make 14 bytes, as É and é take two each.
    QCOMPARE(contentOf(path), QStringLiteral("Été gras\nfin").toUtf8());
    QCOMPARE(Form1->NomDocument, path);
    QCOMPARE(Form1->CheminFichier, path);
    QCOMPARE(Form1->StatusBar1->text(), path);
    // The title is indented by one space for each whole 60 pixels of window width: a width of 800
    // gives 800 / 60 = 13 spaces.
    QCOMPARE(Form1->PEntete->text(), QString(Form1->width() / 60, u' ') + path);
    QCOMPARE(Form1->RE->PlainText(), false);
    // The editor keeps the formatting on screen.
    QTextCursor cursor(Form1->RE->document());
    // charFormat() describes the character before the cursor, so position 6 reads the "r" of
    // "gras", inside the bold word.
    cursor.setPosition(6);
    QVERIFY(cursor.charFormat().fontWeight() >= QFont::Bold);
}

void TestSaving::plainTextSaveAsksForAnExtension()
{
    const QString bare = m_dir.filePath(QStringLiteral("sansextension"));
    QStringList boxes;
    QString offeredAgain;
    // Three modals in a row: the name without an extension, the box asking for one, then the file
    // dialog again. The last answer reads the name still in the field before rejecting, which ends
    // the command without a save.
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
    // The document keeps its untitled name, since nothing was written.
    QCOMPARE(Form1->NomDocument, QStringLiteral("Document 1"));
}

void TestSaving::plainTextSaveCancelled()
{
    answerModalsInOrder({cancel()});
    Form1->SauveF->trigger();
    // Cancelling must also leave the editor out of plain text mode, just as a completed save does.
    QCOMPARE(Form1->RE->PlainText(), false);
    QCOMPARE(Form1->NomDocument, QStringLiteral("Document 1"));
}

void TestSaving::rtfSave_data()
{
    // "typed" is what goes into the dialog and "written" is the file expected on disk; they differ
    // when the command adds the extension itself.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "lettre"
                                  << "lettre.rtf";
    // The command decides the format, not the extension: SauveFS keeps the .txt name and still
    // writes RTF into it.
    QTest::newRow(".txt name holds RTF") << "lettre.txt"
                                         << "lettre.txt";
}

void TestSaving::rtfSave()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    const QString path = m_dir.filePath(written);
    // Clears any earlier file of that name, so that the first save creates it and the second is
    // the one that replaces.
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
    // Two answers, exactly as for the first save: an extra question about replacing would receive
    // the closeBox meant for the confirmation, and the texts would not match.
    answerModalsInOrder({choose(path), closeBox(&boxes)});
    Form1->SauveFS->trigger();
    QCOMPARE(boxes, QStringList{QStringLiteral("Fichier bien sauvegardé.")});
    QVERIFY(contentOf(path).contains("nouveau"));
}

void TestSaving::alignmentFromTheToolbarIsSaved_data()
{
    QTest::addColumn<QStringList>("clicked"); // in order, the caret in the second line
    // Empty in the last row: a paragraph put back on the left is expected to leave no alignment
    // word at all.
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
    // The toolbar buttons follow the keyboard focus, so the window must be active and the editor
    // focused before a button is clicked.
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Form1->RE->setPlainText(QStringLiteral("Madame,\nJe vous écris.\nBien à vous"));
    Form1->RE->setFocus();
    QTRY_VERIFY(Form1->RE->hasFocus());
    // "Madame," and its line break take positions 0 to 7, so the second line starts at 8 and
    // position 12 falls inside "vous". With no selection, the command applies to that one
    // paragraph.
    Form1->RE->setSelStart(12);

    for (const QString &name : clicked) {
        auto *button = Form1->findChild<ActionButton *>(name);
        runIdle(); // the buttons follow the focus
        QVERIFY2(button->isEnabled(), qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton);
        // Lets the pressed states refresh before the next click or the checks below.
        runIdle();
    }
    QCOMPARE(horizontalAlignment(Form1->RE->document()->findBlockByNumber(1)), alignment);
    // The button pressed last stays pressed, and it alone.
    QCOMPARE(pressedAlignmentButtons(), QStringList{clicked.last()});

    // The name carries the number of clicks, so the two one-click rows share "alignement-1.rtf",
    // the second replacing the file of the first, and the last row uses "alignement-2.rtf".
    const QString path = m_dir.filePath(QStringLiteral("alignement-%1.rtf").arg(clicked.size()));
    QStringList boxes;
    answerModalsInOrder({choose(path), closeBox(&boxes)});
    Form1->SauveFS->trigger();
    QCOMPARE(boxes, QStringList{QStringLiteral("Fichier bien sauvegardé.")});
    // Matches \ql, \qc, \qr and \qj. The matches are joined with spaces, so a word written for
    // another paragraph as well, such as "\qc \ql", would not equal the single one expected.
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
    // The two commands differ after a failure: SauveF leaves plain text mode on, SauveFS leaves it
    // off.
    QTest::addColumn<bool>("plainTextAfter");
    // An existing file that cannot be kept among the recovery copies (the
    // state folder is a file) is not replaced.
    QTest::addColumn<bool>("existing");
    QTest::newRow("plain text") << "SauveF" << true << false;
    QTest::newRow("RTF") << "SauveFS" << false << false;
    QTest::newRow("plain text, no copy of the file replaced") << "SauveF" << true << true;
    QTest::newRow("RTF, no copy of the file replaced") << "SauveFS" << false << true;
}

void TestSaving::failedSaveLeavesEverything()
{
    QFETCH(QString, action);
    QFETCH(bool, plainTextAfter);
    QFETCH(bool, existing);
    // Gives the title and the status bar known values that differ from the target, so any update
    // made by the failed save would show.
    Form1->NomDocument = QStringLiteral("avant.rtf");
    Form1->AfficheTitre();
    Form1->StatusBar1->setText(QStringLiteral("/tmp/avant.rtf"));
    // The target without an existing file lies in a folder that does not exist, so it cannot be
    // created.
    const QString target = existing ? m_dir.filePath(QStringLiteral("autre.txt"))
                                    : m_dir.filePath(QStringLiteral("dossier-absent/doc.txt"));
    const QByteArray before = existing ? writeFile(target, "Ce qui était là\n") : QByteArray();
    QVERIFY(!existing || !before.isEmpty());
    const QString blocked = m_dir.filePath(QStringLiteral("état-bloqué"));
    if (existing) {
        // A regular file stands where the state folder should be, so no folder can be made under
        // it to receive the copy.
        QVERIFY(!writeFile(blocked, "x").isEmpty());
        qputenv("XDG_STATE_HOME", blocked.toUtf8());
    }

    QStringList boxes;
    answerModalsInOrder({choose(target), closeBox(&boxes)});
    Form1->findChild<Action *>(action)->trigger();

    QCOMPARE(boxes.size(), 1);
    const QString expected =
        existing ? QStringLiteral("Le fichier \"%1\" n'a pas été remplacé : sa copie ne peut pas "
                                  "être gardée dans « Documents récupérés » (")
                       .arg(target)
                 : QStringLiteral("Impossible de créer le fichier \"%1\". ").arg(target);
    // Only the beginning is compared, because the reason that follows depends on the system.
    QVERIFY2(boxes.first().startsWith(expected), qPrintable(boxes.first()));
    if (existing)
        QCOMPARE(contentOf(target), before);
    else
        QVERIFY(!QFileInfo::exists(QFileInfo(target).absolutePath()));
    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("Été gras\nfin"));
    QCOMPARE(Form1->PEntete->text(),
             QString(Form1->width() / 60, u' ') + QStringLiteral("avant.rtf"));
    QCOMPARE(Form1->StatusBar1->text(), QStringLiteral("/tmp/avant.rtf"));
    QCOMPARE(Form1->RE->PlainText(), plainTextAfter);
}

void TestSaving::replacedFileIsKept_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("copyName"); // without the date and time
    QTest::newRow("plain text over a text file") << "SauveF"
                                                 << "notes.txt"
                                                 << "notes (remplacé).txt";
    QTest::newRow("RTF over an RTF file") << "SauveFS"
                                          << "lettre.rtf"
                                          << "lettre (remplacé).rtf";
    QTest::newRow("RTF over a page") << "SauveFS"
                                     << "page.html"
                                     << "page (remplacé).html";
    // Only the last suffix counts as the extension: "copie.tar.gz" splits into "copie.tar" and
    // "gz", and the label goes between them.
    QTest::newRow("plain text over a file of two dots") << "SauveF"
                                                        << "copie.tar.gz"
                                                        << "copie.tar (remplacé).gz";
}

// A save replaces an existing file without a question; what that file held
// is kept among the recovery copies.
void TestSaving::replacedFileIsKept()
{
    QFETCH(QString, action);
    QFETCH(QString, file);
    QFETCH(QString, copyName);
    const QString path = m_dir.filePath(file);
    // The carriage return and the two-byte é would reveal a copy that went through a text
    // conversion instead of byte for byte.
    const QByteArray before = writeFile(path, "Ce qui était là, é\r\n");
    QVERIFY(!before.isEmpty());
    // Taken just before the save, since the recovery folder still holds the copies of earlier
    // rows.
    const QStringList copiesBefore = copyNames();

    QStringList boxes;
    answerModalsInOrder({choose(path), closeBox(&boxes)});
    Form1->findChild<Action *>(action)->trigger();
    QCOMPARE(boxes, QStringList{QStringLiteral("Fichier bien sauvegardé.")});
    // "gras" is plain ASCII, so it can be found as such in both the text and the RTF output.
    QVERIFY(contentOf(path).contains("gras"));

    QStringList added = copyNames();
    for (const QString &name : copiesBefore)
        added.removeOne(name);
    QCOMPARE(added.size(), 1);
    QVERIFY2(added[0].endsWith(QStringLiteral(" - ") + copyName), qPrintable(added[0]));
    const QString copy = QDir(recoveryFolder()).filePath(added[0]);
    QCOMPARE(contentOf(copy), before);
    // The mask keeps the read, write and execute bits for owner, user, group and others. The copy
    // must be readable and writable by its owner and closed to everyone else, whatever the
    // replaced file allowed.
    QCOMPARE(QFileInfo(copy).permissions() & 0x7777,
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                 QFileDevice::WriteUser);

    // The file is now the document's own: saving again keeps no copy of it.
    Form1->RE->setPlainText(QStringLiteral("encore"));
    boxes.clear();
    answerModalsInOrder({choose(path), closeBox(&boxes)});
    Form1->findChild<Action *>(action)->trigger();
    QCOMPARE(boxes, QStringList{QStringLiteral("Fichier bien sauvegardé.")});
    QVERIFY(contentOf(path).contains("encore"));
    // The total is still one more than before the first save, so the second added nothing.
    QCOMPARE(copyNames().size(), copiesBefore.size() + 1);
}

void TestSaving::ownFileIsReplacedAlone_data()
{
    QTest::addColumn<Before>("before");
    // Tells whether the save is expected to leave a recovery copy of the file it replaces.
    QTest::addColumn<bool>("kept");
    QTest::newRow("saved there before") << Before::Saved << false;
    QTest::newRow("opened from there") << Before::Opened << false;
    QTest::newRow("dropped from there") << Before::Dropped << false;
    QTest::newRow("opened from there, then Nouveau") << Before::OpenedThenNew << true;
}

// The document's own file, read or written last, is replaced without a
// copy; a new document has no file of its own.
void TestSaving::ownFileIsReplacedAlone()
{
    QFETCH(Before, before);
    QFETCH(bool, kept);
    const QString path = m_dir.filePath(QStringLiteral("le sien.rtf"));
    // The rows share this name; without the removal, the first save of the "saved there" row could
    // meet the file of an earlier run of the test.
    QFile::remove(path);
    giveTheDocumentItsFile(before, path, "{\\rtf1\\ansi Le sien\\par}");
    if (QTest::currentTestFailed())
        return;
    if (before == Before::OpenedThenNew)
        Form1->Nouveau->trigger();
    QStringList boxes;
    const QByteArray onDisk = contentOf(path);
    // Listed after the preparation, so that a copy made while the document was getting its file is
    // not counted.
    const QStringList copiesBefore = copyNames();

    Form1->RE->setPlainText(QStringLiteral("changé"));
    boxes.clear();
    answerModalsInOrder({choose(path), closeBox(&boxes)});
    Form1->SauveFS->trigger();
    QCOMPARE(boxes, QStringList{QStringLiteral("Fichier bien sauvegardé.")});
    // Stops before the é, which is not stored as one fixed byte sequence across the formats.
    QVERIFY(contentOf(path).contains("chang"));
    QStringList added = copyNames();
    for (const QString &name : copiesBefore)
        added.removeOne(name);
    QCOMPARE(added.size(), kept ? 1 : 0);
    if (kept)
        QCOMPARE(contentOf(QDir(recoveryFolder()).filePath(added[0])), onDisk);
}

void TestSaving::printsThePageRange()
{
    // Three pages of text, the second one alone printed.
    Form1->RE->clear();
    QTextCursor cursor(Form1->RE->document());
    // The cleared document already has one block, which takes "Page 1". Blocks are inserted for i
    // = 1 and 2 alone, each with a forced page break before it, which makes three pages.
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
    // From 2 to 2 is inclusive, so a single page comes out.
    printer.setFromTo(2, 2);
    Form1->RE->Print(printer, QString());
    // The printer keeps its output file name, so this reads the second print, which has replaced
    // the three pages. The long side of A4 is 297 mm, or 297 / 25.4 × 72 = 841.9 points, hence the
    // two beginnings accepted for the page width.
    const QByteArray second = contentOf(pdf);
    QCOMPARE(pdfPages(second), 1);
    // The page layout chosen is the one printed: A4 across.
    QVERIFY(second.contains("/MediaBox [0 0 841") || second.contains("/MediaBox [0 0 842"));
}

void TestSaving::fileChangedElsewhereIsKept_data()
{
    QTest::addColumn<Before>("before");
    QTest::addColumn<QString>("file");
    // Empty means that the bytes already in the file are written again unchanged.
    QTest::addColumn<QByteArray>("elsewhere"); // what another program writes there
    QTest::addColumn<bool>("kept");
    const QByteArray other = "{\\rtf1\\ansi Version d'un autre programme\\par}";
    QTest::newRow("text opened, changed")
        << Before::Opened << "notes.txt" << QByteArray("Version d'un autre programme\n") << true;
    QTest::newRow("RTF dropped, changed") << Before::Dropped << "lettre.rtf" << other << true;
    QTest::newRow("RTF saved, changed") << Before::Saved << "lettre.rtf" << other << true;
    // Written again with the bytes it had: nothing of the other program to keep.
    QTest::newRow("RTF saved, same bytes written")
        << Before::Saved << "lettre.rtf" << QByteArray() << false;
}

// Another program (or another window) wrote over the document's file after
// it was read or saved: a save over it keeps that version first, and says so.
void TestSaving::fileChangedElsewhereIsKept()
{
    QFETCH(Before, before);
    QFETCH(QString, file);
    QFETCH(QByteArray, elsewhere);
    QFETCH(bool, kept);
    const QString path = m_dir.filePath(file);
    QFile::remove(path);
    // Chooses both the starting content and the command, SauveF for .txt and SauveFS otherwise, so
    // a file is saved back in the format it had.
    const bool text = file.endsWith(QStringLiteral(".txt"));
    giveTheDocumentItsFile(before, path, text ? "Le sien" : "{\\rtf1\\ansi Le sien\\par}");
    if (QTest::currentTestFailed())
        return;
    QStringList boxes;
    QCOMPARE(Form1->StatusBar1->text(), path);
    // These copies carry a label of their own, distinct from "(remplacé)", so they are listed
    // separately.
    const QStringList copiesBefore = copyNames(QStringLiteral("(modifié ailleurs)"));

    // The other program writes; the window tells as soon as it sees it.
    const QByteArray onDisk = elsewhere.isEmpty() ? contentOf(path) : elsewhere;
    // Writes directly to the disk, without going through the form, as another program would.
    QVERIFY(!writeFile(path, onDisk).isEmpty());
    if (kept)
        QTRY_VERIFY2(Form1->StatusBar1->text().contains(QStringLiteral("modifié par un autre")),
                     qPrintable(Form1->StatusBar1->text()));
    else
        runIdle();

    Form1->RE->setPlainText(QStringLiteral("changé ici"));
    boxes.clear();
    answerModalsInOrder({choose(path), closeBox(&boxes)});
    Form1->findChild<Action *>(text ? QStringLiteral("SauveF") : QStringLiteral("SauveFS"))
        ->trigger();
    QCOMPARE(boxes, QStringList{QStringLiteral("Fichier bien sauvegardé.")});
    QVERIFY(contentOf(path).contains("chang"));

    const QStringList added = copiesAdded(copiesBefore, QStringLiteral("(modifié ailleurs)"));
    QCOMPARE(added.size(), kept ? 1 : 0);
    // When the bytes were the same, the status bar must show the bare path, with no mention of
    // another version.
    if (!kept) {
        QCOMPARE(Form1->StatusBar1->text(), path);
        return;
    }
    // "… - lettre (modifié ailleurs).rtf", numbered when the minute has one.
    QVERIFY2(added[0].contains(QStringLiteral(" - ") + QFileInfo(path).completeBaseName() +
                               QStringLiteral(" (modifié ailleurs)")) &&
                 added[0].endsWith(u'.' + QFileInfo(path).suffix()),
             qPrintable(added[0]));
    // What was kept is the other program's version, not the text the document first had.
    QCOMPARE(contentOf(QDir(recoveryFolder()).filePath(added[0])), onDisk);
    QCOMPARE(Form1->StatusBar1->text(),
             path + QStringLiteral(" — la version modifiée par un autre programme est gardée "
                                   "dans « Documents récupérés »"));
    // Saved again with nothing changed elsewhere: no copy more.
    runIdle();
    boxes.clear();
    answerModalsInOrder({choose(path), closeBox(&boxes)});
    Form1->findChild<Action *>(text ? QStringLiteral("SauveF") : QStringLiteral("SauveFS"))
        ->trigger();
    // Still compared with the list taken at the start, so 1 means that the second save added no
    // copy.
    QCOMPARE(copiesAdded(copiesBefore, QStringLiteral("(modifié ailleurs)")).size(), 1);
    // The notice about the kept version gives way to the plain path.
    QCOMPARE(Form1->StatusBar1->text(), path);
}

void TestSaving::protectedFolder_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("writable");
    // A %1 in it is filled with the folder when the expected message is built.
    QTest::addColumn<QString>("refusal"); // what the error box names; empty when saved
    QTest::newRow("writable file") << true << true << QString();
    QTest::newRow("read-only file")
        << true << false << "Accès refusé : le fichier est en lecture seule";
    QTest::newRow("new file")
        << false << true << "Accès refusé : le dossier \"%1\" n'accepte pas de nouveau fichier";
}

// A folder that takes no new file: a writable file in it is saved in place,
// its permissions and a copy of what it held kept; otherwise the error box
// names what refuses.
void TestSaving::protectedFolder()
{
    QFETCH(bool, existing);
    QFETCH(bool, writable);
    QFETCH(QString, refusal);
    // Permission bits do not stop a process with root's privileges, so the test means nothing
    // unless this succeeds, and it must come before the bits are set.
    QVERIFY(giveUpPermissionOverride());
    const QString folder = m_dir.filePath(QStringLiteral("protégé"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/lettre.rtf");
    // Works from one row to the next because the guard below has given the folder its write
    // permission back.
    QFile::remove(path);
    const QByteArray before = "{\\rtf1\\ansi Avant\\par}";
    // Group read is included so that a file recreated with other permissions would be noticed. In
    // octal, this is 0640 when writable and 0440 when not.
    const QFile::Permissions permissions =
        QFile::ReadOwner | QFile::ReadGroup | (writable ? QFile::WriteOwner : QFile::Permissions());
    if (existing) {
        QVERIFY(!writeFile(path, before).isEmpty());
        QVERIFY(QFile::setPermissions(path, permissions));
    }
    // Done last, since the file has to be created first. Read and execute let the folder be listed
    // and entered; without write, nothing in it can be created, renamed or deleted.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    // Runs on early returns from failed checks too. Otherwise the folder would stay locked, and
    // neither the next row nor the temporary folder's cleanup could remove the file.
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    });
    const QStringList copiesBefore = copyNames();

    QStringList boxes;
    answerModalsInOrder({choose(path), closeBox(&boxes)});
    Form1->SauveFS->trigger();

    QCOMPARE(boxes.size(), 1);
    if (refusal.isEmpty()) {
        QCOMPARE(boxes.first(), QStringLiteral("Fichier bien sauvegardé."));
        QVERIFY(contentOf(path).contains("gras"));
        // The permissions set earlier must survive the save. The user bits are added because Qt
        // also reports what the current user may do, here read and write as owner.
        QCOMPARE(QFileInfo(path).permissions() & 0x7777,
                 permissions | QFile::WriteUser | QFile::ReadUser);
        const QStringList added = copiesAdded(copiesBefore, QStringLiteral("(remplacé)"));
        QCOMPARE(added.size(), 1);
        QCOMPARE(contentOf(QDir(recoveryFolder()).filePath(added[0])), before);
        // Hidden files are listed as well, so a temporary file left behind by the save would show
        // up.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("lettre.rtf")});
    } else {
        QCOMPARE(boxes.first(), QStringLiteral("Impossible de créer le fichier \"%1\". %2.")
                                    .arg(path, refusal.arg(folder)));
        // An untouched file keeps its bytes; for the new file, the empty result is what
        // contentOf() gives when nothing can be opened.
        QCOMPARE(contentOf(path), existing ? before : QByteArray());
        QCOMPARE(copiesAdded(copiesBefore, QStringLiteral("(remplacé)")), QStringList());
    }
}

// Supplies main(), which creates the application object and runs the slots. The .moc file is
// included after it because a Q_OBJECT class defined in a .cpp needs its generated code in the
// same unit.
QTEST_MAIN(TestSaving)
#include "tst_saving.moc"
