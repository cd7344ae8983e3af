// The file name fields of the dialogs, typed into as a user types.
#include "app/Startup.h"
#include "app/Unit1.h"
#include "support/TestSupport.h"

#include "platform/actions/Action.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/richedit/RichEdit.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The windows of type popup (completion lists, menus) on screen.
QWidgetList visiblePopups()
{
    QWidgetList popups;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowType() == Qt::Popup)
            popups << window;
    return popups;
}

QString names(const QWidgetList &widgets)
{
    QStringList list;
    for (const QWidget *widget : widgets)
        list << QString::fromLatin1(widget->metaObject()->className()) + u' ' +
                    widget->objectName();
    return list.join(QStringLiteral(", "));
}

// Types path into the dialog's field named field as a user does, key after
// key, the name's end once the completion list has come, then presses Enter
// there. Says whether the completion list came.
bool typeNameAndPressEnter(QWidget *dialog, const QString &field, const QString &path)
{
    auto *edit = dialog->findChild<QLineEdit *>(field);
    if (!edit || !edit->isVisible() || !edit->completer())
        return false;
    // The user clicks into the field first.
    QTest::mouseClick(edit, Qt::LeftButton);
    if (!QTest::qWaitFor([edit] { return edit->hasFocus(); }))
        return false;
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    const qsizetype end = path.lastIndexOf(u'-') + 1;
    QTest::keyClicks(edit, path.left(end), Qt::NoModifier, 50);
    const bool shown = QTest::qWaitFor([edit] { return edit->completer()->popup()->isVisible(); });
    QTest::keyClicks(edit, path.mid(end), Qt::NoModifier, 50);
    QTest::keyClick(edit, Qt::Key_Return);
    return shown;
}

} // namespace

class TestFileDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void typedNameLeavesNoPopup_data();
    void typedNameLeavesNoPopup();

private:
    QTemporaryDir m_dir;
};

void TestFileDialogs::initTestCase()
{
    QVERIFY(m_dir.isValid());
    for (const char *name : {"lettre-a.txt", "lettre-b.txt", "lettre-c.rtf"}) {
        QFile file(m_dir.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Bonjour.\n");
    }
    createForms();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void TestFileDialogs::cleanupTestCase()
{
    destroyForms();
}

void TestFileDialogs::init()
{
    Form1->NouveauExecute();
    Form1->RE->setPlainText(QStringLiteral("Chère Zoé,\nvoici la lettre."));
    documentPrinter().setOutputFileName(QString());
}

void TestFileDialogs::cleanup()
{
    // A list left over by a failed case would take the next case's input.
    for (QWidget *popup : visiblePopups())
        popup->hide();
}

void TestFileDialogs::typedNameLeavesNoPopup_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    // Names of files already there, as the list offers them when Enter is
    // pressed, and a new name, which the list has no match for.
    QTest::newRow("open") << "OuvreF"
                          << "fileNameEdit"
                          << "lettre-a.txt"
                          << "";
    QTest::newRow("save over a file") << "SauveFS"
                                      << "fileNameEdit"
                                      << "lettre-c.rtf"
                                      << "lettre-c.rtf";
    QTest::newRow("print to a new PDF file") << "Imprimer"
                                             << "filename"
                                             << "lettre-e.pdf"
                                             << "lettre-e.pdf";
}

void TestFileDialogs::typedNameLeavesNoPopup()
{
    QFETCH(QString, action);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, written);

    bool listShown = false;
    QPointer<QTimer> boxWatch;
    answerNextModal([&](QWidget *dialog) {
        listShown = typeNameAndPressEnter(dialog, field, m_dir.filePath(typed));
        // A dialog that the keys left open would hold the test up.
        if (dialog->isVisible())
            qobject_cast<QDialog *>(dialog)->reject();
        // A save confirms with a message box.
        boxWatch = answerNextModal([](QWidget *box) {
            if (qobject_cast<QMessageBox *>(box))
                box->close();
        });
    });
    Form1->findChild<Action *>(action)->trigger();
    if (boxWatch) {
        boxWatch->stop();
        boxWatch->deleteLater();
    }
    // As long as the folder's listing may take to arrive.
    QTest::qWait(300);

    QVERIFY2(listShown, "no completion list came");
    // The command went through with the name typed.
    if (written.isEmpty())
        QCOMPARE(Form1->NomDocument, typed);
    else
        QVERIFY2(QFileInfo(m_dir.filePath(written)).size() > 100 ||
                     contentOf(m_dir.filePath(written)).contains("voici la lettre"),
                 qPrintable(written));
    QVERIFY2(visiblePopups().isEmpty(), qPrintable(names(visiblePopups())));
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
}

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
