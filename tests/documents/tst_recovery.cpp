#include "app/Startup.h"
#include "app/Unit1.h"
#include "documents/Recovery.h"
#include "documents/RecoveryFiles.h"
#include "support/TestSupport.h"

#include "platform/Application.h"
#include "platform/actions/Action.h"
#include "platform/formats/FormatRegistry.h"
#include "platform/richedit/RichEdit.h"
#include "platform/rtf/RtfReader.h"

#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <csignal>
#include <cstdio>

namespace {

// What the program does in the child process: the typed text, then the end.
constexpr char kProgramRole[] = "--program";

enum class Command { Nouveau, Open, Drop };
// What happens while a copy is being made.
enum class Meanwhile { KeyAtTheStart, Nouveau };
enum class Ending { Kill, Terminate, HangUp, CloseButton, WindowClosed };

QString ownFolder()
{
    return recoveryFolder();
}

// The copies in folder, written ones only (not a temporary file being written).
// Starts program with its state folder (and so its recovery copies) in state.
void startWithState(QProcess &program, const QTemporaryDir &state, const QString &path,
                    const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_STATE_HOME"), state.path());
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(path, arguments);
}

QFileInfoList copiesIn(const QString &folder)
{
    return QDir(folder).entryInfoList({QStringLiteral("*.rtf"), QStringLiteral("*.txt")},
                                      QDir::Files, QDir::Name);
}

// The copies of the test's own window, once those asked for are written.
QFileInfoList copies()
{
    Form1->findChild<RecoveryCopies *>()->flush();
    return copiesIn(ownFolder());
}

// The text a copy holds: RTF read as the open command reads it.
QString copyText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<unreadable>");
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("{\\rtf"))
        return QString::fromUtf8(bytes);
    QTextDocument document;
    if (rtf::read(bytes, document).error != rtf::ReadError::None)
        return QStringLiteral("<not RTF>");
    return document.toPlainText();
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

QPoint editorPoint()
{
    QWidget *viewport = Form1->RE->viewport();
    return viewport->mapTo(Form1, viewport->rect().center());
}

void run(Command command, const QString &path)
{
    switch (command) {
    case Command::Nouveau:
        Form1->Nouveau->trigger();
        break;
    case Command::Open:
        answerNextModal([path](QWidget *dialog) { chooseFile(dialog, path); });
        Form1->OuvreF->trigger();
        break;
    case Command::Drop:
        QVERIFY(dropFiles(Form1, editorPoint(), {path}));
        break;
    }
}

// The bar that tells of the copies an earlier run left, if it shows.
QFrame *recoveryBar()
{
    auto *bar = Form1->findChild<QFrame *>(QStringLiteral("RecoveryBar"));
    return bar && bar->isVisible() ? bar : nullptr;
}

QString barText(QFrame *bar)
{
    auto *label = bar->findChild<QLabel *>();
    return label ? label->text() : QString();
}

// Starts the main window again as the program starts, its state folder kept.
void restartWindow()
{
    destroyForms();
    createForms();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QApplication::setActiveWindow(Form1);
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

// The child process: the program itself, with text typed into its editor once
// the window shows, then ended as ending says ("typed" on the output when the
// text is in). Ended with "announce", it tells instead what its recovery bar
// says ("bar:" and the text), clicks « Ouvrir » when it shows and tells the
// document then read ("document:" and its text), and ends by its close button.
// With "box", the program starts with text as its command line and tells of
// the first modal window that shows ("modal:" and a message box's text);
// with "dialog", text is typed and the open dialog shown. Both wait for a
// signal.
int runProgramRole(int argc, char **argv)
{
    Application app(argc, argv);
    const QString text = QString::fromUtf8(argv[2]);
    const QString ending = QString::fromLatin1(argv[3]);
    if (ending == QLatin1String("box") || ending == QLatin1String("dialog")) {
        auto *watch = new QTimer(&app);
        QObject::connect(watch, &QTimer::timeout, watch, [watch] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            auto *box = qobject_cast<QMessageBox *>(modal);
            std::printf("modal:%s\n",
                        box ? qPrintable(box->text()) : modal->metaObject()->className());
            std::fflush(stdout);
            watch->stop();
        });
        watch->start(20);
        if (ending == QLatin1String("box"))
            return runProgram({text});
        QTimer::singleShot(0, &app, [text] {
            typeText(Form1->RE, text);
            Form1->OuvreF->trigger();
        });
        return runProgram({});
    }
    QTimer::singleShot(0, &app, [text, ending] {
        if (ending == QLatin1String("announce")) {
            QFrame *bar = recoveryBar();
            std::printf("bar:%s\n", bar ? qPrintable(barText(bar)) : "");
            if (bar) {
                QTest::mouseClick(bar->findChild<QPushButton *>(QStringLiteral("RecoveryOpen")),
                                  Qt::LeftButton);
                std::printf("document:%s\n", qPrintable(Form1->RE->toPlainText()));
            }
            std::fflush(stdout);
            QTest::mouseClick(Form1->BB3, Qt::LeftButton);
            return;
        }
        typeText(Form1->RE, text);
        std::printf("typed\n");
        std::fflush(stdout);
        if (ending == QLatin1String("close-button"))
            QTest::mouseClick(Form1->BB3, Qt::LeftButton);
        else if (ending == QLatin1String("window-closed"))
            Form1->close();
    });
    return runProgram({});
}

} // namespace

class TestRecovery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void discard_data();
    void discard();
    void copyAfterAPause();
    void changeWhileCopying_data();
    void changeWhileCopying();
    void saveRemovesTheCopy_data();
    void saveRemovesTheCopy();
    void textDocumentCopiedAsText_data();
    void textDocumentCopiedAsText();
    void unwritableFolder();
    void openDialogShowsTheFolder();
    void startTellsOfLeftCopies_data();
    void startTellsOfLeftCopies();
    void programEnds_data();
    void programEnds();
    void signalsEndTheProgram_data();
    void signalsEndTheProgram();
    void signalEndsTheProgramOverADialog_data();
    void signalEndsTheProgramOverADialog();

    void fileName_data();
    void fileName();
    void pruning_data();
    void pruning();

private:
    QTemporaryDir m_state;
    QTemporaryDir m_files;
    QString m_letter;
    QString m_notes;
};

void TestRecovery::initTestCase()
{
    QVERIFY(m_state.isValid() && m_files.isValid());
    qputenv("XDG_STATE_HOME", m_state.path().toUtf8());
    m_letter = writeFile(m_files, QStringLiteral("lettre.rtf"),
                         "{\\rtf1\\ansi{\\fonttbl{\\f0 Calibri;}}\\f0 Ch\\'e8re Zo\\'e9\\par}");
    m_notes = writeFile(m_files, QStringLiteral("notes.txt"), "Première ligne\n");
    QVERIFY(!m_letter.isEmpty() && !m_notes.isEmpty());
    createForms();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

void TestRecovery::cleanupTestCase()
{
    destroyForms();
}

void TestRecovery::init()
{
    qputenv("XDG_STATE_HOME", m_state.path().toUtf8());
    // A fresh, unchanged document and an empty folder.
    Form1->RE->document()->setModified(false);
    Form1->Nouveau->trigger();
    for (const QFileInfo &copy : copies())
        QFile::remove(copy.filePath());
    Form1->RE->setFocus();
}

void TestRecovery::discard_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("copyName"); // without the date and time
    QTest::newRow("Nouveau, changed") << Command::Nouveau << "Bonjour"
                                      << "Document 1.rtf";
    QTest::newRow("Nouveau, unchanged") << Command::Nouveau << ""
                                        << "";
    QTest::newRow("open, changed") << Command::Open << "Été"
                                   << "Document 1.rtf";
    QTest::newRow("open, unchanged") << Command::Open << ""
                                     << "";
    QTest::newRow("drop, changed") << Command::Drop << "Noël"
                                   << "Document 1.rtf";
    QTest::newRow("drop, unchanged") << Command::Drop << ""
                                     << "";
}

void TestRecovery::discard()
{
    QFETCH(Command, command);
    QFETCH(QString, typed);
    QFETCH(QString, copyName);

    typeText(Form1->RE, typed);
    run(command, m_letter);

    const QFileInfoList kept = copies();
    if (copyName.isEmpty()) {
        QCOMPARE(kept.size(), 0);
        return;
    }
    QCOMPARE(kept.size(), 1);
    QVERIFY2(kept[0].fileName().endsWith(QStringLiteral(" - ") + copyName),
             qPrintable(kept[0].fileName()));
    QCOMPARE(copyText(kept[0].filePath()).trimmed(), typed);
    QCOMPARE(kept[0].permissions() & 0x7777, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ReadUser | QFileDevice::WriteUser);
    QCOMPARE(QFileInfo(ownFolder()).permissions() & 0x7777,
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                 QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);

    // The document that took its place starts without a copy, and its own
    // changes do not replace the earlier document's.
    typeText(Form1->RE, QStringLiteral("xyz"));
    Form1->Nouveau->trigger();
    QCOMPARE(copies().size(), 2);
}

void TestRecovery::copyAfterAPause()
{
    // Typing, then nothing: the copy comes by itself, then stays as it is
    // while the document does not change.
    run(Command::Open, m_letter);
    Form1->RE->moveCursor(QTextCursor::End);
    typeText(Form1->RE, QStringLiteral(" et bises"));
    QTRY_COMPARE_WITH_TIMEOUT(copiesIn(ownFolder()).size(), 1, 15000);
    const QFileInfo copy = copies().first();
    QVERIFY2(copy.fileName().endsWith(QStringLiteral(" - lettre.rtf")),
             qPrintable(copy.fileName()));
    QCOMPARE(copyText(copy.filePath()).trimmed(), QStringLiteral("Chère Zoé et bises"));

    // More typing replaces that copy with a newer one.
    typeText(Form1->RE, QStringLiteral("!"));
    Form1->keepRecoveryCopy();
    const QFileInfoList kept = copies();
    QCOMPARE(kept.size(), 1);
    QCOMPARE(copyText(kept[0].filePath()).trimmed(), QStringLiteral("Chère Zoé et bises!"));
}

void TestRecovery::changeWhileCopying_data()
{
    QTest::addColumn<Meanwhile>("meanwhile");
    QTest::addColumn<QString>("before"); // what the copy holds before the long text
    QTest::newRow("a key typed at the start") << Meanwhile::KeyAtTheStart << "§";
    QTest::newRow("Nouveau") << Meanwhile::Nouveau << "";
}

// A long document is copied a part at a time between the window's events: a
// change meanwhile makes the copy start again, and a command that discards
// the document finishes it at once.
void TestRecovery::changeWhileCopying()
{
    QFETCH(Meanwhile, meanwhile);
    QFETCH(QString, before);
    QByteArray rtf = "{\\rtf1\\ansi ";
    QStringList lines;
    for (int i = 0; i < 20000; ++i) {
        lines << QStringLiteral("Ligne %1 du long texte").arg(i);
        rtf += lines.last().toLatin1() + "\\par\n";
    }
    rtf += "}";
    const QString path = writeFile(m_files, QStringLiteral("long.rtf"), rtf);
    QVERIFY(!path.isEmpty());
    run(Command::Open, path);
    QCOMPARE(Form1->RE->document()->blockCount(), lines.size());
    Form1->RE->moveCursor(QTextCursor::End);
    typeText(Form1->RE, QStringLiteral(" fin"));

    // Between two parts of the copy, as the window's events come, once the
    // first paragraphs are written.
    auto *recovery = Form1->findChild<RecoveryCopies *>();
    int turns = 0;
    bool copying = false;
    QTimer watch;
    watch.setInterval(0);
    connect(&watch, &QTimer::timeout, this, [&] {
        if (!recovery->isCopying() || ++turns < 3)
            return;
        watch.stop();
        copying = true;
        switch (meanwhile) {
        case Meanwhile::KeyAtTheStart:
            QTest::keyClick(Form1->RE, Qt::Key_Home, Qt::ControlModifier);
            typeText(Form1->RE, before);
            break;
        case Meanwhile::Nouveau:
            Form1->Nouveau->trigger();
            break;
        }
    });
    watch.start();
    QTRY_VERIFY_WITH_TIMEOUT(copying, 15000);
    QVERIFY(!recovery->isCopying());
    if (meanwhile == Meanwhile::KeyAtTheStart)
        QTRY_COMPARE_WITH_TIMEOUT(copiesIn(ownFolder()).size(), 1, 15000);

    const QFileInfoList kept = copies();
    QCOMPARE(kept.size(), 1);
    QVERIFY2(kept[0].fileName().endsWith(QStringLiteral(" - long.rtf")),
             qPrintable(kept[0].fileName()));
    QCOMPARE(copyText(kept[0].filePath()), before + lines.join(u'\n') + QStringLiteral(" fin"));
}

void TestRecovery::saveRemovesTheCopy_data()
{
    QTest::addColumn<bool>("rtf");
    QTest::newRow("RTF") << true;
    QTest::newRow("plain text") << false;
}

void TestRecovery::saveRemovesTheCopy()
{
    QFETCH(bool, rtf);
    typeText(Form1->RE, QStringLiteral("Gardé"));
    Form1->keepRecoveryCopy();
    QCOMPARE(copies().size(), 1);

    const QString saved =
        m_files.filePath(rtf ? QStringLiteral("gardé.rtf") : QStringLiteral("gardé.txt"));
    answerModalsInOrder({[saved](QWidget *dialog) { chooseFile(dialog, saved); },
                         [](QWidget *box) { box->close(); }});
    (rtf ? Form1->SauveFS : Form1->SauveF)->trigger();
    QVERIFY(QFileInfo::exists(saved));
    QCOMPARE(copies().size(), 0);

    // Nothing unsaved is left: closing keeps nothing.
    Form1->keepRecoveryCopy();
    QCOMPARE(copies().size(), 0);
}

void TestRecovery::textDocumentCopiedAsText_data()
{
    QTest::addColumn<Command>("command");
    QTest::newRow("Nouveau") << Command::Nouveau;
    QTest::newRow("open") << Command::Open;
    QTest::newRow("drop") << Command::Drop;
}

void TestRecovery::textDocumentCopiedAsText()
{
    // The copy has the name and the format of the document thrown away, not
    // of the one that takes its place.
    QFETCH(Command, command);
    // A dropped text file is read in plain-text mode.
    run(Command::Drop, m_notes);
    QVERIFY(Form1->RE->PlainText());
    Form1->RE->moveCursor(QTextCursor::End);
    typeText(Form1->RE, QStringLiteral("Deuxième"));
    run(command, m_letter);
    const QFileInfoList kept = copies();
    QCOMPARE(kept.size(), 1);
    QVERIFY2(kept[0].fileName().endsWith(QStringLiteral(" - notes.txt")),
             qPrintable(kept[0].fileName()));
    QFile file(kept[0].filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()).trimmed(),
             QStringLiteral("Première ligne\nDeuxième"));
}

void TestRecovery::unwritableFolder()
{
    // The state folder is a file: no copy can be made there.
    const QString blocked = m_files.filePath(QStringLiteral("bloqué"));
    QVERIFY(!writeFile(m_files, QStringLiteral("bloqué"), "x").isEmpty());
    qputenv("XDG_STATE_HOME", blocked.toUtf8());

    typeText(Form1->RE, QStringLiteral("Toujours là"));
    Form1->keepRecoveryCopy();
    Form1->findChild<RecoveryCopies *>()->flush();
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("Toujours là"));

    // Typing and saving go on as before.
    typeText(Form1->RE, QStringLiteral(" !"));
    const QString saved = m_files.filePath(QStringLiteral("toujours.rtf"));
    QString message;
    answerModalsInOrder({[saved](QWidget *dialog) { chooseFile(dialog, saved); },
                         [&message](QWidget *box) {
                             if (auto *messageBox = qobject_cast<QMessageBox *>(box))
                                 message = messageBox->text();
                             box->close();
                         }});
    Form1->SauveFS->trigger();
    QCOMPARE(message, QStringLiteral("Fichier bien sauvegardé."));
    QCOMPARE(copyText(saved).trimmed(), QStringLiteral("Toujours là !"));
    Form1->RE->document()->setModified(false);
}

void TestRecovery::openDialogShowsTheFolder()
{
    auto *sidebar = Form1->OpenTextFileDialog1->findChild<QListView *>(QStringLiteral("sidebar"));
    QVERIFY(sidebar);
    QStringList places;
    QString tip;
    for (int row = 0; row < sidebar->model()->rowCount(); ++row) {
        const QModelIndex place = sidebar->model()->index(row, 0);
        places << place.data().toString();
        if (place.data().toString() == QStringLiteral("Documents récupérés"))
            tip = place.data(Qt::ToolTipRole).toString();
    }
    QVERIFY2(places.contains(QStringLiteral("Documents récupérés")), qPrintable(places.join(u',')));
    QCOMPARE(tip, ownFolder());
}

void TestRecovery::startTellsOfLeftCopies_data()
{
    QTest::addColumn<QStringList>("left"); // newest first
    QTest::addColumn<bool>("open");        // « Ouvrir », or the bar closed
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("plainText");

    QTest::newRow("an RTF copy")
        << QStringList{QStringLiteral("2026-12-16 07h42 - lettre.rtf")} << true
        << "Une copie de « lettre.rtf » du 16/12/2026 à 07h42 a été gardée." << false;
    QTest::newRow("a text copy") << QStringList{QStringLiteral("2026-12-16 07h42 - notes.txt")}
                                 << true
                                 << "Une copie de « notes.txt » du 16/12/2026 à 07h42 a été gardée."
                                 << true;
    QTest::newRow("three copies")
        << QStringList{QStringLiteral("2026-12-17 09h05 - Document 1.rtf"),
                       QStringLiteral("2026-12-16 07h42 - lettre.rtf"),
                       QStringLiteral("2026-12-15 18h00 - notes.txt")}
        << true
        << "Une copie de « Document 1.rtf » du 17/12/2026 à 09h05 a été gardée. 2 autres copies "
           "sont dans « Documents récupérés » de la boîte d'ouverture."
        << false;
    QTest::newRow("two copies, the bar closed")
        << QStringList{QStringLiteral("2026-12-16 07h42 - notes.txt"),
                       QStringLiteral("2026-12-16 07h40 - lettre.rtf")}
        << false
        << "Une copie de « notes.txt » du 16/12/2026 à 07h42 a été gardée. Une autre copie est "
           "dans « Documents récupérés » de la boîte d'ouverture."
        << true;
}

// Copies left by an earlier run are told of once, at the next start, by a
// bar that asks nothing; its « Ouvrir » reads the newest as the open command
// reads it.
void TestRecovery::startTellsOfLeftCopies()
{
    QFETCH(QStringList, left);
    QFETCH(bool, open);
    QFETCH(QString, message);
    QFETCH(bool, plainText);
    Form1->findChild<RecoveryCopies *>()->flush();
    QDir(m_state.path()).removeRecursively();
    QVERIFY(QDir().mkpath(ownFolder()));
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < left.size(); ++i) {
        const QString text = QStringLiteral("Copie n°%1").arg(i + 1);
        QFile copy(QDir(ownFolder()).filePath(left[i]));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write(left[i].endsWith(QStringLiteral(".rtf"))
                       ? "{\\rtf1\\ansi Copie n\\'b0" + QByteArray::number(i + 1) + "\\par}"
                       : text.toUtf8());
        QVERIFY(copy.flush());
        QVERIFY(copy.setFileTime(now.addSecs(-60 * i), QFileDevice::FileModificationTime));
    }

    restartWindow();
    QFrame *bar = recoveryBar();
    QVERIFY(bar);
    QCOMPARE(barText(bar), message);
    // Between the editor's page and the status text: the band and the
    // editor keep their places.
    QCOMPARE(bar->geometry().top(), Form1->PageControl10->geometry().bottom() + 1);
    QCOMPARE(bar->geometry().bottom() + 1, Form1->StatusBar1->geometry().top());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Form1->RE));

    const QString newest = QDir(ownFolder()).filePath(left.first());
    if (open) {
        QTest::mouseClick(bar->findChild<QPushButton *>(QStringLiteral("RecoveryOpen")),
                          Qt::LeftButton);
        QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("Copie n°1"));
        QCOMPARE(Form1->RE->PlainText(), plainText);
        QCOMPARE(Form1->NomDocument, left.first());
        QCOMPARE(Form1->StatusBar1->text(), newest);
    } else {
        QTest::mouseClick(bar->findChild<QToolButton *>(QStringLiteral("RecoveryClose")),
                          Qt::LeftButton);
        QCOMPARE(Form1->RE->toPlainText(), QString());
        QCOMPARE(Form1->NomDocument, QStringLiteral("Document 1"));
    }
    QVERIFY(!recoveryBar());
    QVERIFY(QFileInfo::exists(newest));

    // Told once: the next start is quiet, the copies still there.
    restartWindow();
    QVERIFY(!recoveryBar());
    QCOMPARE(copiesIn(ownFolder()).size(), left.size());
}

void TestRecovery::programEnds_data()
{
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<QString>("typed");
    const QString typed = QStringLiteral("Ce que j’ai tapé");
    QTest::newRow("kill -9") << Ending::Kill << typed;
    QTest::newRow("SIGTERM") << Ending::Terminate << typed;
    QTest::newRow("SIGHUP") << Ending::HangUp << typed;
    QTest::newRow("close button") << Ending::CloseButton << typed;
    QTest::newRow("close button, unchanged") << Ending::CloseButton << QString();
    QTest::newRow("window closed") << Ending::WindowClosed << typed;
    QTest::newRow("window closed, unchanged") << Ending::WindowClosed << QString();
}

void TestRecovery::programEnds()
{
    QFETCH(Ending, ending);
    QFETCH(QString, typed);
    QTemporaryDir state;
    QVERIFY(state.isValid());
    const QString folder = state.filePath(QStringLiteral("ondaline/recuperation"));
    const char *endings[] = {"kill", "terminate", "hang-up", "close-button", "window-closed"};

    QProcess program;
    startWithState(
        program, state, QCoreApplication::applicationFilePath(),
        {QString::fromLatin1(kProgramRole), typed, QString::fromLatin1(endings[int(ending)])});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(program.canReadLine() || program.state() == QProcess::NotRunning,
                             30000);
    QCOMPARE(program.readLine().trimmed(), QByteArray("typed"));

    switch (ending) {
    case Ending::Kill:
        // The copy comes by itself; the program is killed once it is there.
        QTRY_COMPARE_WITH_TIMEOUT(copiesIn(folder).size(), 1, 15000);
        ::kill(pid_t(program.processId()), SIGKILL);
        break;
    case Ending::Terminate:
        ::kill(pid_t(program.processId()), SIGTERM);
        break;
    case Ending::HangUp:
        ::kill(pid_t(program.processId()), SIGHUP);
        break;
    case Ending::CloseButton:
    case Ending::WindowClosed:
        break;
    }
    // A program that closes itself may be gone already: waiting then fails.
    QVERIFY(program.state() == QProcess::NotRunning || program.waitForFinished(30000));
    if (ending == Ending::Kill) {
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);
    } else {
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
    const QFileInfoList kept = copiesIn(folder);
    if (typed.isEmpty()) {
        QCOMPARE(kept.size(), 0);
        return;
    }
    QCOMPARE(kept.size(), 1);
    QVERIFY2(kept[0].fileName().endsWith(QStringLiteral(" - Document 1.rtf")),
             qPrintable(kept[0].fileName()));
    QCOMPARE(copyText(kept[0].filePath()).trimmed(), typed);
    if (ending != Ending::Kill)
        return;

    // Started again, the program tells of the copy and opens it; the start
    // after that tells nothing.
    const QString when = kept[0].fileName().left(16);
    const QString told =
        QStringLiteral("Une copie de « Document 1.rtf » du %1/%2/%3 à %4 a été gardée.")
            .arg(when.mid(8, 2), when.mid(5, 2), when.left(4), when.mid(11));
    const QList<QStringList> starts = {
        {QStringLiteral("bar:") + told, QStringLiteral("document:") + typed},
        {QStringLiteral("bar:")}};
    for (const QStringList &expected : starts) {
        QProcess again;
        startWithState(again, state, QCoreApplication::applicationFilePath(),
                       {QString::fromLatin1(kProgramRole), QString(), QStringLiteral("announce")});
        QVERIFY(again.waitForFinished(30000));
        QCOMPARE(again.exitStatus(), QProcess::NormalExit);
        QCOMPARE(QString::fromUtf8(again.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
                 expected);
    }
}

void TestRecovery::signalsEndTheProgram_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("withDocument");
    QTest::newRow("SIGTERM") << int(SIGTERM) << false;
    QTest::newRow("SIGHUP") << int(SIGHUP) << false;
    QTest::newRow("SIGTERM, a document open") << int(SIGTERM) << true;
}

void TestRecovery::signalsEndTheProgram()
{
    // The ondaline program itself: a signal ends it as its close button does,
    // and a document without changes leaves no copy.
    QFETCH(int, signal);
    QFETCH(bool, withDocument);
    QTemporaryDir state;
    QVERIFY(state.isValid());
    const QString folder = state.filePath(QStringLiteral("ondaline/recuperation"));

    QProcess program;
    startWithState(program, state,
                   QCoreApplication::applicationDirPath() + QStringLiteral("/ondaline"),
                   withDocument ? QStringList{m_letter} : QStringList{});
    QVERIFY(program.waitForStarted());
    // The folder is made once the signals are taken care of.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(folder), 30000);
    ::kill(pid_t(program.processId()), signal);
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(copiesIn(folder).size(), 0);
}

void TestRecovery::signalEndsTheProgramOverADialog_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("modal"); // the start of what the window tells
    // The message shows while the window first shows, before the program's
    // own event loop runs.
    QTest::newRow("« introuvable » at start")
        << "box" << QStringLiteral("/nulle/part/absent.rtf") << "modal:Impossible d'ouvrir";
    QTest::newRow("open dialog over a typed text")
        << "dialog" << QStringLiteral("Tapé avant le signal") << "modal:QFileDialog";
}

// A desktop session that ends sends SIGTERM whatever dialog shows: the
// program keeps what was typed and ends.
void TestRecovery::signalEndsTheProgramOverADialog()
{
    QFETCH(QString, ending);
    QFETCH(QString, text);
    QFETCH(QString, modal);
    QTemporaryDir state;
    QVERIFY(state.isValid());
    const QString folder = state.filePath(QStringLiteral("ondaline/recuperation"));

    QProcess program;
    startWithState(program, state, QCoreApplication::applicationFilePath(),
                   {QString::fromLatin1(kProgramRole), text, ending});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(program.canReadLine() || program.state() == QProcess::NotRunning,
                             30000);
    const QString told = QString::fromUtf8(program.readLine().trimmed());
    QVERIFY2(told.startsWith(modal), qPrintable(told));

    ::kill(pid_t(program.processId()), SIGTERM);
    const bool ended = program.waitForFinished(15000);
    if (!ended)
        program.kill();
    QVERIFY(ended);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    const QFileInfoList kept = copiesIn(folder);
    if (ending == QLatin1String("box")) {
        QCOMPARE(kept.size(), 0);
        return;
    }
    QCOMPARE(kept.size(), 1);
    QCOMPARE(copyText(kept[0].filePath()).trimmed(), text);
}

void TestRecovery::fileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plainText");
    QTest::addColumn<QString>("expected");
    QTest::newRow("new document") << "Document 1" << false << "2026-12-16 07h42 - Document 1.rtf";
    QTest::newRow("RTF file") << "lettre.rtf" << false << "2026-12-16 07h42 - lettre.rtf";
    QTest::newRow("capital extension") << "LETTRE.RTF" << false << "2026-12-16 07h42 - LETTRE.rtf";
    QTest::newRow("saved as a path")
        << "/home/zoé/lettre.rtf" << false << "2026-12-16 07h42 - lettre.rtf";
    QTest::newRow("text file") << "notes.txt" << true << "2026-12-16 07h42 - notes.txt";
    QTest::newRow("other extension") << "script.py" << true << "2026-12-16 07h42 - script.py.txt";
    QTest::newRow("text read as RTF") << "notes.txt" << false << "2026-12-16 07h42 - notes.txt.rtf";
    QTest::newRow("blank name") << "  " << false << "2026-12-16 07h42 - Document.rtf";
}

void TestRecovery::fileName()
{
    QFETCH(QString, name);
    QFETCH(bool, plainText);
    QFETCH(QString, expected);
    const QDateTime when(QDate(2026, 12, 16), QTime(7, 42, 59));
    QCOMPARE(recoveryFileName(when, name, formats::registry().forMode(plainText)), expected);
}

void TestRecovery::pruning_data()
{
    // Ages in days of the copies in the folder, newest first.
    QTest::addColumn<QList<int>>("ages");
    QTest::addColumn<int>("kept");
    QTest::newRow("few and recent") << QList<int>{0, 1, 29} << 3;
    QTest::newRow("older than 30 days") << QList<int>{0, 29, 31, 40} << 2;
    QList<int> many(55, 1);
    QTest::newRow("55 recent copies") << many << 50;
    QList<int> manyOld(55, 1);
    manyOld[3] = 45;
    QTest::newRow("55 copies, one old") << manyOld << 50;
}

void TestRecovery::pruning()
{
    QFETCH(QList<int>, ages);
    QFETCH(int, kept);
    QTemporaryDir folder;
    const QDateTime now = QDateTime::currentDateTime();
    QStringList newest;
    for (int i = 0; i < ages.size(); ++i) {
        const QString path =
            folder.filePath(QStringLiteral("copie %1.rtf").arg(i, 2, 10, QChar(u'0')));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Among copies of one age, the earlier in the list is the newer.
        QVERIFY(
            file.setFileTime(now.addDays(-ages[i]).addSecs(-i), QFileDevice::FileModificationTime));
        if (ages[i] <= 30 && newest.size() < kept)
            newest << QFileInfo(path).fileName();
    }
    // Something else in the folder is left alone; an old copy of a replaced
    // file, whatever its extension, goes with the other old copies.
    QVERIFY(!writeFile(folder, QStringLiteral("lisez-moi"), "x").isEmpty());
    const QString replaced =
        writeFile(folder, QStringLiteral("2026-10-01 10h00 - page (remplacé).html"), "x");
    QVERIFY(!replaced.isEmpty());
    QFile old(replaced);
    QVERIFY(old.open(QIODevice::ReadWrite));
    QVERIFY(old.setFileTime(now.addDays(-31), QFileDevice::FileModificationTime));
    old.close();

    pruneRecoveryCopies(folder.path(), now);
    QStringList left =
        QDir(folder.path()).entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
    QCOMPARE(left, newest);
    QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("lisez-moi"))));
    QVERIFY(!QFileInfo::exists(replaced));
}

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], kProgramRole) == 0)
        return runProgramRole(argc, argv);
    QApplication app(argc, argv);
    TestRecovery test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recovery.moc"
