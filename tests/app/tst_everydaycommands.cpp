// The everyday commands beside the designed ones: « Enregistrer »,
// « Enregistrer sous… », the page break, the usual keys of designed
// commands and the « Plus » menu that offers them to the mouse.
#include "app/Startup.h"
#include "app/Unit1.h"
#include "support/TestSupport.h"

#include "platform/actions/Action.h"
#include "platform/actions/ActionToolBar.h"
#include "platform/richedit/RichEdit.h"

#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

std::function<void(QWidget *)> choose(const QString &path, const QString &filter = QString())
{
    return [path, filter](QWidget *widget) {
        auto *dialog = qobject_cast<QFileDialog *>(widget);
        if (dialog && !filter.isEmpty())
            dialog->selectNameFilter(filter);
        chooseFile(widget, path);
    };
}

// Watches that the next key shows no dialog; deleted once it is seen.
QPointer<QTimer> noDialog()
{
    return answerNextModal([](QWidget *unexpected) {
        qobject_cast<QDialog *>(unexpected)->reject();
        QFAIL(qPrintable(u"Ctrl+S showed "_qs + unexpected->metaObject()->className()));
    });
}

// Sends a key to the widget with the focus, as the keyboard does.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, Qt::Key(key), modifiers);
}

// The window active again, as after a dialog on a desktop, and the caret at
// the end of the document.
void typeInEditor(const QString &text)
{
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Form1->RE->setFocus();
    QTRY_VERIFY(Form1->RE->hasFocus());
    Form1->RE->moveCursor(QTextCursor::End);
    typeText(Form1->RE, text);
}

enum class Start { Opened, SavedAsText, New };

} // namespace

class TestEverydayCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void enregistrer_data();
    void enregistrer();
    void enregistrerSous_data();
    void enregistrerSous();
    void keysOfDesignedCommands();
    void pageBreak();
    void plusMenu();
    void statistiques();

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_state;
};

void TestEverydayCommands::initTestCase()
{
    QVERIFY(m_dir.isValid() && m_state.isValid());
    qputenv("XDG_STATE_HOME", m_state.path().toUtf8());
    createForms();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void TestEverydayCommands::cleanupTestCase()
{
    destroyForms();
}

void TestEverydayCommands::init()
{
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Form1->NouveauExecute();
}

void TestEverydayCommands::enregistrer_data()
{
    QTest::addColumn<Start>("start");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("rtf"); // what the file holds after Ctrl+S
    QTest::newRow("text file opened") << Start::Opened << "notes.txt" << false;
    QTest::newRow("RTF file opened") << Start::Opened << "lettre.rtf" << true;
    QTest::newRow("RTF content in a .doc") << Start::Opened << "ancien.doc" << true;
    // SauveF leaves the editor in RTF mode: the file stays text all the same.
    QTest::newRow("saved as text by SauveF") << Start::SavedAsText << "texte.txt" << false;
    QTest::newRow("new document, named once") << Start::New << "nouveau.rtf" << true;
}

// Ctrl+S writes the document to its own file in the format it came in or was
// last saved as; only a document without a file asks for a name, once.
void TestEverydayCommands::enregistrer()
{
    QFETCH(Start, start);
    QFETCH(QString, file);
    QFETCH(bool, rtf);
    const QString path = m_dir.filePath(file);
    QFile::remove(path);
    if (start == Start::Opened) {
        QVERIFY(writeFile(path, file.endsWith(QStringLiteral(".txt"))
                                    ? "Première ligne"
                                    : "{\\rtf1\\ansi Premi\\'e8re ligne\\par}"));
        answerModalsInOrder({choose(path)});
        Form1->OuvreF->trigger();
        QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("Première ligne"));
    } else if (start == Start::SavedAsText) {
        typeInEditor(QStringLiteral("Première ligne"));
        answerModalsInOrder({choose(path), [](QWidget *box) { box->close(); }});
        Form1->SauveF->trigger();
        QVERIFY(!Form1->RE->PlainText());
    }
    const QString before = Form1->PEntete->text();

    typeInEditor(QStringLiteral(" ajoutée"));
    QVERIFY(Form1->RE->document()->isModified());
    QPointer<QTimer> watch;
    if (start == Start::New)
        answerModalsInOrder({choose(path)});
    else
        watch = noDialog();
    press(Qt::Key_S);
    QTRY_VERIFY(contentOf(path).contains("ajout"));
    delete watch;
    const QByteArray saved = contentOf(path);
    QCOMPARE(saved.startsWith("{\\rtf1"), rtf);
    QVERIFY(!Form1->RE->document()->isModified());
    if (start != Start::New) {
        QVERIFY2(Form1->StatusBar1->text().startsWith(path + QStringLiteral(" — enregistré à ")),
                 qPrintable(Form1->StatusBar1->text()));
        QCOMPARE(Form1->PEntete->text(), before);
    } else {
        QCOMPARE(Form1->StatusBar1->text(), path);
        QVERIFY(Form1->PEntete->text().endsWith(file));
    }

    // Again: the same file, without a question.
    typeInEditor(QStringLiteral(" encore"));
    watch = noDialog();
    press(Qt::Key_S);
    QTRY_VERIFY(contentOf(path).contains("encore"));
    delete watch;
    QCOMPARE(contentOf(path).startsWith("{\\rtf1"), rtf);
}

void TestEverydayCommands::enregistrerSous_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("rtf");
    QTest::newRow("RTF by its extension") << "lettre.rtf"
                                          << "Texte brut (*.txt)"
                                          << "lettre.rtf" << true;
    QTest::newRow("text by its extension") << "notes.txt"
                                           << "Document RTF (*.rtf)"
                                           << "notes.txt" << false;
    QTest::newRow("text by the filter") << "sans-extension"
                                        << "Texte brut (*.txt)"
                                        << "sans-extension.txt" << false;
    QTest::newRow("RTF by the filter") << "autre"
                                       << "Document RTF (*.rtf)"
                                       << "autre.rtf" << true;
}

// Ctrl+Maj+S names the file and chooses the format; the file becomes the
// document's own, which Ctrl+S writes next in the same format.
void TestEverydayCommands::enregistrerSous()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, file);
    QFETCH(bool, rtf);
    const QString path = m_dir.filePath(file);
    QFile::remove(path);
    typeInEditor(QStringLiteral("Un été"));

    answerModalsInOrder({choose(m_dir.filePath(typed), filter)});
    press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(QFileInfo::exists(path));
    QCOMPARE(contentOf(path).startsWith("{\\rtf1"), rtf);
    if (!rtf)
        QCOMPARE(QString::fromUtf8(contentOf(path)), QStringLiteral("Un été"));
    QVERIFY(Form1->PEntete->text().endsWith(file));
    QCOMPARE(Form1->documentFile(), path);

    typeInEditor(QStringLiteral(" chaud"));
    const QPointer<QTimer> watch = noDialog();
    press(Qt::Key_S);
    QTRY_VERIFY(contentOf(path).contains("chaud"));
    delete watch;
    QCOMPARE(contentOf(path).startsWith("{\\rtf1"), rtf);
}

// Ctrl+N, Ctrl+O, Ctrl+P and Ctrl+Y run the designed commands, whose
// buttons keep their tooltips.
void TestEverydayCommands::keysOfDesignedCommands()
{
    typeInEditor(QStringLiteral("abc"));
    // Ctrl+Z takes back the last typing; Ctrl+Y gives it again.
    press(Qt::Key_Z);
    QCOMPARE(Form1->RE->toPlainText(), QString());
    press(Qt::Key_Y);
    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("abc"));

    QString shown;
    answerNextModal([&shown](QWidget *dialog) {
        shown = dialog->objectName();
        qobject_cast<QDialog *>(dialog)->reject();
    });
    press(Qt::Key_O);
    QTRY_COMPARE(shown, QStringLiteral("OpenTextFileDialog1"));

    bool printDialog = false;
    answerNextModal([&printDialog](QWidget *dialog) {
        printDialog = qobject_cast<QPrintDialog *>(dialog) != nullptr;
        qobject_cast<QDialog *>(dialog)->reject();
    });
    typeInEditor(QString());
    press(Qt::Key_P);
    QTRY_VERIFY(printDialog);

    typeInEditor(QString());
    press(Qt::Key_N);
    QCOMPARE(Form1->RE->toPlainText(), QString());
    QCOMPARE(Form1->Refaire->hintToolTip(), QStringLiteral("Refaire"));
    QCOMPARE(Form1->Nouveau->hintToolTip(), QStringLiteral("Nouveau"));
}

// Ctrl+Entrée starts a page at the caret: one undo step, kept in the RTF
// file, and printed on two pages.
void TestEverydayCommands::pageBreak()
{
    typeInEditor(QStringLiteral("Page unepage deux"));
    QTextCursor cursor = Form1->RE->textCursor();
    cursor.setPosition(8);
    Form1->RE->setTextCursor(cursor);
    press(Qt::Key_Return);
    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("Page une\npage deux"));
    const QTextBlock second = Form1->RE->document()->lastBlock();
    QVERIFY(second.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    QVERIFY(!(Form1->RE->document()->firstBlock().blockFormat().pageBreakPolicy() &
              QTextFormat::PageBreak_AlwaysBefore));

    const QString pdf = m_dir.filePath(QStringLiteral("pages.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    Form1->RE->Print(printer, QString());
    const QByteArray printed = contentOf(pdf);
    QCOMPARE(printed.count("/Type /Page\n") + printed.count("/Type /Page "), 2);

    const QString path = m_dir.filePath(QStringLiteral("saut.rtf"));
    answerModalsInOrder({choose(path)});
    press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(contentOf(path).contains("\\pagebb"));

    typeInEditor(QString());
    press(Qt::Key_Z);
    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("Page unepage deux"));
}

// The « Plus » button at the end of the tab row offers the commands to the
// mouse; it moves nothing of the designed window.
void TestEverydayCommands::plusMenu()
{
    QToolButton *plus = Form1->BPlus;
    QVERIFY(plus && plus->isVisible());
    const QRect onWindow(plus->mapTo(Form1, QPoint()), plus->size());
    QVERIFY(onWindow.bottom() < Form1->ATB1->mapTo(Form1, QPoint()).y());

    typeInEditor(QStringLiteral("avant après"));
    QTextCursor cursor = Form1->RE->textCursor();
    cursor.setPosition(6);
    Form1->RE->setTextCursor(cursor);
    // The menu runs its own event loop from the click: it is answered from
    // the event loop, as the user's next click.
    QStringList entries;
    auto *watch = new QTimer(Form1);
    connect(watch, &QTimer::timeout, watch, [&entries, watch] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        watch->stop();
        watch->deleteLater();
        for (QAction *action : menu->actions())
            if (!action->isSeparator())
                entries << action->objectName();
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(Form1->SautDePage).center());
    });
    watch->start(20);
    QTest::mouseClick(plus, Qt::LeftButton);
    QTRY_VERIFY(!QApplication::activePopupWidget() && !entries.isEmpty());
    QCOMPARE(entries, (QStringList{QStringLiteral("Enregistrer"), QStringLiteral("EnregistrerSous"),
                                   QStringLiteral("SautDePage"), QStringLiteral("Statistiques")}));
    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("avant \naprès"));
}

// « Statistiques » counts the document and the selection as a French reader
// does, and Escape closes it.
void TestEverydayCommands::statistiques()
{
    typeInEditor(QStringLiteral("L'été, un porte-monnaie de 12 euros."));
    QTextCursor cursor = Form1->RE->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    Form1->RE->setTextCursor(cursor);
    QMap<QString, QString> shown;
    bool closed = false;
    answerNextModal([&shown, &closed](QWidget *dialog) {
        for (auto *label : dialog->findChildren<QLabel *>())
            if (!label->accessibleName().isEmpty())
                shown[label->accessibleName()] = label->text();
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        closed = !dialog->isVisible();
    });
    Form1->Statistiques->trigger();
    QVERIFY(closed);
    QCOMPARE(shown.value(QStringLiteral("Mots du document")), QStringLiteral("7"));
    QCOMPARE(shown.value(QStringLiteral("Mots de la sélection")), QStringLiteral("2"));
    QCOMPARE(shown.value(QStringLiteral("Pages du document")), QStringLiteral("1"));
}

QTEST_MAIN(TestEverydayCommands)
#include "tst_everydaycommands.moc"
