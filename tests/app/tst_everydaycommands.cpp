// The everyday commands beside the designed ones: « Enregistrer »,
// « Enregistrer sous… », the page break, the usual keys of designed
// commands and the « Plus » menu that offers them to the mouse.
#include "app/Startup.h"
#include "app/Unit1.h"
#include "documents/RecentDocuments.h"
#include "support/TestSupport.h"

#include "platform/actions/Action.h"
#include "platform/actions/ActionToolBar.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/richedit/RichEdit.h"
#include "platform/text/DocumentPrint.h"

#include <QDomDocument>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextTable>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWheelEvent>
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
    void zoom();
    void recentDocuments();
    void desktopRecentFiles_data();
    void desktopRecentFiles();

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_state;
};

void TestEverydayCommands::initTestCase()
{
    QVERIFY(m_dir.isValid() && m_state.isValid());
    qputenv("XDG_STATE_HOME", m_state.path().toUtf8());
    qputenv("XDG_DATA_HOME", m_state.filePath(QStringLiteral("donnees")).toUtf8());
    qputenv("XDG_CONFIG_HOME", m_state.filePath(QStringLiteral("config")).toUtf8());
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
                                   QStringLiteral("DocumentsRecents"), QStringLiteral("Remplacer"),
                                   QStringLiteral("SautDePage"), QStringLiteral("InsererTableau"),
                                   QStringLiteral("InsererImage"), QStringLiteral("Statistiques"),
                                   QStringLiteral("Zoom")}));
    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("avant \naprès"));
}

// What « Statistiques » shows, by the names a screen reader gives, once its
// pages are counted; Escape closes it.
QMap<QString, QString> shownStatistics()
{
    QMap<QString, QString> shown;
    bool closed = false;
    answerNextModal([&shown, &closed](QWidget *dialog) {
        // The pages come once laid out, away from the window.
        QVERIFY(QTest::qWaitFor([dialog] {
            for (const QLabel *label : dialog->findChildren<QLabel *>())
                if (label->text() == QStringLiteral("…"))
                    return false;
            return true;
        }));
        for (auto *label : dialog->findChildren<QLabel *>())
            if (!label->accessibleName().isEmpty())
                shown[label->accessibleName()] = label->text();
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        closed = !dialog->isVisible();
    });
    Form1->Statistiques->trigger();
    if (!closed)
        return {};
    return shown;
}

// « Statistiques » counts the document and the selection as a French reader
// does, and its pages as the program's printer prints them.
void TestEverydayCommands::statistiques()
{
    typeInEditor(QStringLiteral("L'été, un porte-monnaie de 12 euros."));
    QTextCursor cursor = Form1->RE->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    Form1->RE->setTextCursor(cursor);
    QMap<QString, QString> shown = shownStatistics();
    QCOMPARE(shown.value(QStringLiteral("Mots du document")), QStringLiteral("7"));
    QCOMPARE(shown.value(QStringLiteral("Mots de la sélection")), QStringLiteral("2"));
    QCOMPARE(shown.value(QStringLiteral("Pages du document")), QStringLiteral("1"));

    Form1->RE->moveCursor(QTextCursor::End);
    Form1->RE->insertPlainText(QStringLiteral("\nUne ligne de plus.").repeated(150));
    const int printed = printedPageCount(*Form1->RE->document(), documentPrinter());
    QVERIFY(printed > 2);
    shown = shownStatistics();
    QCOMPARE(shown.value(QStringLiteral("Pages du document")), QString::number(printed));
    // Asked again without a change, the count is the same.
    QCOMPARE(shownStatistics(), shown);
}

// How wide the first line of the document is drawn, in the view's pixels.
qreal firstLineWidth()
{
    const QTextBlock block = Form1->RE->document()->firstBlock();
    return block.layout() && block.layout()->lineCount() > 0
               ? block.layout()->lineAt(0).naturalTextWidth()
               : 0;
}

// Ctrl with the wheel over the text, as a mouse sends it.
void turnWheel(int notches)
{
    QWidget *viewport = Form1->RE->viewport();
    const QPointF at(viewport->width() / 2, viewport->height() / 2);
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    waitIdle();
}

// Ctrl++, Ctrl+-, Ctrl+0 and Ctrl with the wheel magnify the view from 50 %
// to 400 %, shown on the status panel. The document, its undo steps and its
// printed pages stay as they are; the next start shows the last
// magnification.
void TestEverydayCommands::zoom()
{
    Form1->RE->setWholeText(QStringLiteral("Une ligne de texte à mesurer.\n").repeated(120));
    Form1->RE->document()->setModified(false);
    typeInEditor(QString());
    QTextDocument *document = Form1->RE->document();
    const QString html = document->toHtml();
    const int undoSteps = document->availableUndoSteps();
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const int pages = printedPageCount(*document, printer);
    const qreal normal = firstLineWidth();
    QVERIFY(normal > 0);

    const auto shown = [] { return Form1->BZoom->text(); };
    press(Qt::Key_Plus);
    QCOMPARE(Form1->RE->zoom(), 110);
    QCOMPARE(shown(), QStringLiteral("110\u00a0%"));
    press(Qt::Key_Minus);
    press(Qt::Key_Minus);
    QCOMPARE(Form1->RE->zoom(), 90);
    press(Qt::Key_0);
    QCOMPARE(Form1->RE->zoom(), 100);
    turnWheel(2);
    QCOMPARE(Form1->RE->zoom(), 125);
    QCOMPARE(shown(), QStringLiteral("125\u00a0%"));
    // Fonts take whole pixel sizes: 13 pixels at 100 % become 17 at 125 %.
    QTRY_VERIFY(qAbs(firstLineWidth() - normal * 1.25) < normal * 0.1);
    QCOMPARE(printedPageCount(*document, printer), pages);

    for (int notch = 0; notch < 20; ++notch)
        turnWheel(1);
    QCOMPARE(Form1->RE->zoom(), RichEdit::kMaxZoom);
    QVERIFY(!Form1->ZoomAvant->isEnabled());
    QTRY_VERIFY(qAbs(firstLineWidth() - normal * 4) < normal * 0.2);
    for (int key = 0; key < 20; ++key)
        press(Qt::Key_Minus);
    QCOMPARE(Form1->RE->zoom(), RichEdit::kMinZoom);
    QVERIFY(!Form1->ZoomArriere->isEnabled());
    QCOMPARE(shown(), QStringLiteral("50\u00a0%"));

    QCOMPARE(document->toHtml(), html);
    QCOMPARE(document->availableUndoSteps(), undoSteps);
    QVERIFY(!document->isModified());
    QCOMPARE(printedPageCount(*document, printer), pages);

    // Typing at 50 % goes where the caret is, as at 100 %.
    Form1->RE->moveCursor(QTextCursor::Start);
    typeText(Form1->RE, QStringLiteral("Début. "));
    QVERIFY(document->firstBlock().text().startsWith(QStringLiteral("Début. Une ligne")));

    // A caret under a table wider than the window stays in sight, in a
    // document long enough to be laid out in steps.
    QTextCursor end(document);
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("\nUne ligne de texte plus loin.").repeated(5000));
    QTextTableFormat wide;
    wide.setColumnWidthConstraints(
        {QTextLength(QTextLength::FixedLength, 3000), QTextLength(QTextLength::FixedLength, 3000)});
    end.insertTable(1, 2, wide);
    press(Qt::Key_End);
    QVERIFY(Form1->RE->textCursor().atEnd());
    press(Qt::Key_Plus);
    QCOMPARE(Form1->RE->zoom(), 67);
    waitIdle(100);
    QVERIFY(Form1->RE->viewport()->rect().contains(Form1->RE->cursorRect().center()));

    destroyForms();
    createForms();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QCOMPARE(Form1->RE->zoom(), 67);
    QCOMPARE(shown(), QStringLiteral("67\u00a0%"));
    Form1->ZoomNormal->trigger();
    QCOMPARE(Form1->RE->zoom(), 100);
}

// The entries of the recent documents' menu, as it shows them.
QStringList recentEntries(QMenu **shown = nullptr)
{
    QMenu *menu = Form1->DocumentsRecents->menu();
    menu->popup(Form1->mapToGlobal(QPoint(100, 100)));
    if (!QTest::qWaitForWindowExposed(menu))
        return {};
    QStringList entries;
    for (QAction *action : menu->actions())
        entries << action->text().section(QStringLiteral(" — "), 0, 0);
    if (shown)
        *shown = menu;
    else
        menu->close();
    return entries;
}

// The documents opened or saved last come back from « Documents récents »,
// newest first, ten at most; one gone since is said to be gone.
void TestEverydayCommands::recentDocuments()
{
    QFile::remove(recentDocumentsFile());
    QStringList names;
    for (int i = 1; i <= 12; ++i) {
        const QString path = m_dir.filePath(QStringLiteral("récent %1.txt").arg(i));
        QVERIFY(writeFile(path, QStringLiteral("Document %1").arg(i).toUtf8()));
        answerModalsInOrder({choose(path)});
        Form1->OuvreF->trigger();
        QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("Document %1").arg(i));
        names.prepend(QFileInfo(path).fileName());
    }
    // A save puts its file first too.
    const QString saved = m_dir.filePath(QStringLiteral("enregistré.rtf"));
    answerModalsInOrder({choose(saved)});
    Form1->EnregistrerSous->trigger();
    QTRY_VERIFY(QFileInfo::exists(saved));
    names.prepend(QStringLiteral("enregistré.rtf"));
    QCOMPARE(recentEntries(), names.mid(0, 10));

    // One click reopens a document.
    QMenu *menu = nullptr;
    QCOMPARE(recentEntries(&menu).value(3), QStringLiteral("récent 10.txt"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[3]).center());
    QTRY_COMPARE(Form1->RE->toPlainText(), QStringLiteral("Document 10"));
    QCOMPARE(recentEntries().value(0), QStringLiteral("récent 10.txt"));

    // A file gone since: said so, taken out, the document left as it was.
    QVERIFY(QFile::remove(m_dir.filePath(QStringLiteral("récent 12.txt"))));
    QStringList boxes;
    answerModalsInOrder({[&boxes](QWidget *box) {
        boxes << qobject_cast<QMessageBox *>(box)->text();
        box->close();
    }});
    QCOMPARE(recentEntries(&menu).value(2), QStringLiteral("récent 12.txt"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[2]).center());
    QTRY_COMPARE(boxes.size(), 1);
    QVERIFY2(boxes[0].contains(QStringLiteral("n'existe plus")), qPrintable(boxes[0]));
    QVERIFY(!recentEntries().contains(QStringLiteral("récent 12.txt")));
    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("Document 10"));

    // The desktop's list has them too, as used by the program.
    QDomDocument desktop;
    QFile xbel(desktopRecentFilesFile());
    QVERIFY(xbel.open(QIODevice::ReadOnly));
    QVERIFY(desktop.setContent(&xbel, true));
    QStringList hrefs;
    for (QDomElement each = desktop.documentElement().firstChildElement(QStringLiteral("bookmark"));
         !each.isNull(); each = each.nextSiblingElement(QStringLiteral("bookmark")))
        hrefs << QUrl(each.attribute(QStringLiteral("href"))).toLocalFile();
    QVERIFY(hrefs.contains(saved));
    QVERIFY(hrefs.contains(m_dir.filePath(QStringLiteral("récent 10.txt"))));
}

void TestEverydayCommands::desktopRecentFiles_data()
{
    QTest::addColumn<QByteArray>("before"); // empty: no file
    QTest::addColumn<bool>("written");
    QTest::newRow("no list yet") << QByteArray() << true;
    QTest::newRow("another program's list")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xbel version=\"1.0\" "
                      "xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\" "
                      "xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">"
                      "<bookmark href=\"file:///autre/photo.png\" added=\"2026-01-01T00:00:00Z\" "
                      "modified=\"2026-01-01T00:00:00Z\" visited=\"2026-01-01T00:00:00Z\"><info>"
                      "<metadata owner=\"http://freedesktop.org\"><mime:mime-type "
                      "type=\"image/png\"/><bookmark:applications><bookmark:application "
                      "name=\"Visionneuse\" exec=\"'visionneuse %u'\" "
                      "modified=\"2026-01-01T00:00:00Z\" count=\"3\"/></bookmark:applications>"
                      "</metadata></info></bookmark></xbel>\n")
        << true;
    QTest::newRow("a list that does not read") << QByteArray("<xbel><bookmark") << false;
}

// The desktop's list gains the document, as used by the program, and keeps
// what other programs put there; a list that does not read is left alone.
void TestEverydayCommands::desktopRecentFiles()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, written);
    const QString xbel = m_dir.filePath(QStringLiteral("recently-used.xbel"));
    QFile::remove(xbel);
    if (!before.isEmpty())
        QVERIFY(writeFile(xbel, before));
    const QString document = m_dir.filePath(QStringLiteral("lettre à Zoé.rtf"));
    const QDateTime when(QDate(2026, 12, 18), QTime(9, 30), Qt::UTC);

    QCOMPARE(addToDesktopRecentFiles(xbel, document, when), written);
    QCOMPARE(addToDesktopRecentFiles(xbel, document, when.addSecs(60)), written);
    if (!written) {
        QCOMPARE(contentOf(xbel), before);
        return;
    }
    QDomDocument list;
    QFile file(xbel);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(list.setContent(&file, true));
    QMap<QString, QDomElement> bookmarks;
    for (QDomElement each = list.documentElement().firstChildElement(QStringLiteral("bookmark"));
         !each.isNull(); each = each.nextSiblingElement(QStringLiteral("bookmark")))
        bookmarks[QUrl(each.attribute(QStringLiteral("href"))).toLocalFile()] = each;
    QCOMPARE(bookmarks.size(), before.isEmpty() ? 1 : 2);
    if (!before.isEmpty())
        QVERIFY(bookmarks.contains(QStringLiteral("/autre/photo.png")));
    const QDomElement ours = bookmarks.value(document);
    QVERIFY(!ours.isNull());
    QCOMPARE(ours.attribute(QStringLiteral("added")),
             QStringLiteral("2026-12-18T09:30:00.000000Z"));
    QCOMPARE(ours.attribute(QStringLiteral("visited")),
             QStringLiteral("2026-12-18T09:31:00.000000Z"));
    const QDomNodeList applications = ours.elementsByTagNameNS(
        QStringLiteral("http://www.freedesktop.org/standards/desktop-bookmarks"),
        QStringLiteral("application"));
    QCOMPARE(applications.size(), 1);
    QCOMPARE(applications.at(0).toElement().attribute(QStringLiteral("name")),
             QStringLiteral("Ondaline"));
    QCOMPARE(applications.at(0).toElement().attribute(QStringLiteral("count")),
             QStringLiteral("2"));
    const QDomNodeList types = ours.elementsByTagNameNS(
        QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"),
        QStringLiteral("mime-type"));
    QCOMPARE(types.size(), 1);
    QCOMPARE(types.at(0).toElement().attribute(QStringLiteral("type")),
             QStringLiteral("application/rtf"));
}

QTEST_MAIN(TestEverydayCommands)
#include "tst_everydaycommands.moc"
