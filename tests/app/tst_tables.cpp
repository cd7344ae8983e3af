// Tables in the editor: « Insérer un tableau… » from the « Plus » menu and
// its dialog, the rows, columns and cells changed from the editor's context
// menu, Tab from cell to cell, and a table saved as RTF and opened again.
#include "app/Startup.h"
#include "app/Unit1.h"
#include "support/TestSupport.h"

#include "platform/actions/Action.h"
#include "platform/richedit/RichEdit.h"

#include <QFileDialog>
#include <QMenu>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextTable>
#include <QToolButton>
#include <QtTest>

namespace {

QTextTable *firstTable()
{
    const QList<QTextFrame *> frames = Form1->RE->document()->rootFrame()->childFrames();
    return frames.isEmpty() ? nullptr : qobject_cast<QTextTable *>(frames.first());
}

QString cellText(const QTextTableCell &cell)
{
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
    return cursor.selectedText().replace(QChar::ParagraphSeparator, u'¶');
}

// A table as its rows, " / " between them, " | " between cells: each cell's
// text ("_" when empty), its size when it spans more than one place, "·" for
// a place that a merged cell covers.
QString tableShape(const QTextTable &table)
{
    QStringList rows;
    for (int r = 0; r < table.rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < table.columns(); ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            if (cell.row() != r || cell.column() != c) {
                cells << u"·"_qs;
                continue;
            }
            QString text = cellText(cell);
            if (text.isEmpty())
                text = u"_"_qs;
            if (cell.rowSpan() > 1 || cell.columnSpan() > 1)
                text += u"[%1x%2]"_qs.arg(cell.rowSpan()).arg(cell.columnSpan());
            cells << text;
        }
        rows << cells.join(u" | "_qs);
    }
    return u"{"_qs + rows.join(u" / "_qs) + u"}"_qs;
}

// The document: its paragraphs ("_" when empty) and tables, " ; " between
// them.
QString documentShape()
{
    QStringList parts;
    const QTextFrame *root = Form1->RE->document()->rootFrame();
    for (QTextFrame::iterator it = root->begin(); !it.atEnd(); ++it) {
        if (const auto *table = qobject_cast<QTextTable *>(it.currentFrame()))
            parts << tableShape(*table);
        else if (!it.currentFrame())
            parts << (it.currentBlock().text().isEmpty() ? u"_"_qs : it.currentBlock().text());
    }
    return parts.join(u" ; "_qs);
}

// The widths of a table's columns: a share of its width, which is itself a
// share of the text's, in whole percents.
QString widthShares(const QTextTable &table)
{
    const QTextTableFormat format = table.format();
    QStringList columns;
    for (const QTextLength &width : format.columnWidthConstraints())
        columns << (width.type() == QTextLength::PercentageLength
                        ? QString::number(qRound(width.rawValue()))
                        : u"?"_qs);
    const QTextLength width = format.width();
    return (width.type() == QTextLength::PercentageLength ? QString::number(width.rawValue())
                                                          : u"?"_qs) +
           u"%: "_qs + columns.join(u' ');
}

// The window active again, as after a dialog on a desktop, and the caret at
// position.
void focusEditor(int position)
{
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Form1->RE->setFocus();
    QTRY_VERIFY(Form1->RE->hasFocus());
    QTextCursor cursor = Form1->RE->textCursor();
    cursor.setPosition(position);
    Form1->RE->setTextCursor(cursor);
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, key, modifiers);
}

// « Insérer un tableau… » from the « Plus » menu, the dialog filled in from
// the keyboard: each of typed goes to a box in turn, Tab between them, then
// Entrée (Échap when cancel). Says what the dialog showed first.
struct DialogSeen {
    QString title;
    QStringList labels;
    int columns = 0;
    int rows = 0;
};

DialogSeen insertTableFromMenu(const QStringList &typed, bool cancel = false)
{
    DialogSeen seen;
    answerNextModal([&seen, typed, cancel](QWidget *dialog) {
        seen.title = dialog->windowTitle();
        for (auto *label : dialog->findChildren<QLabel *>())
            seen.labels << label->text();
        if (auto *box = dialog->findChild<QSpinBox *>(u"Colonnes"_qs))
            seen.columns = box->value();
        if (auto *box = dialog->findChild<QSpinBox *>(u"Lignes"_qs))
            seen.rows = box->value();
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        for (qsizetype i = 0; i < typed.size(); ++i) {
            if (i > 0)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            typeText(QApplication::focusWidget(), typed[i]);
        }
        QTest::keyClick(QApplication::focusWidget(), cancel ? Qt::Key_Escape : Qt::Key_Return);
    });
    // The menu runs its own event loop from the click: its entry is chosen
    // from the event loop, as the user's next click.
    answerNextPopup([](QWidget *popup) {
        auto *menu = qobject_cast<QMenu *>(popup);
        QVERIFY(menu);
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(Form1->InsererTableau).center());
    });
    QTest::mouseClick(Form1->BPlus, Qt::LeftButton);
    [&seen] {
        QTRY_VERIFY(!QApplication::activeModalWidget() && !seen.title.isEmpty());
        // The window active again, as the desktop makes it once the dialog
        // is gone.
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
    }();
    return seen;
}

// A table of columns × rows made by the command at position, filled in as
// the user does, with the letters from "a" on, Tab from cell to cell.
void makeTable(int position, int columns, int rows)
{
    focusEditor(position);
    insertTableFromMenu({QString::number(columns), QString::number(rows)});
    for (int i = 0; i < columns * rows; ++i) {
        if (i > 0)
            press(Qt::Key_Tab);
        typeText(Form1->RE, QString(QChar(u'a' + i)));
    }
}

// The end of the text of the cell at row and column, in the window.
QPoint pointOfCell(const QTextTable &table, int row, int column)
{
    QTextCursor cursor(Form1->RE->document());
    cursor.setPosition(table.cellAt(row, column).lastPosition());
    return Form1->RE->viewport()->mapTo(Form1, Form1->RE->cursorRect(cursor).center());
}

// The editor's context menu, opened by the right button on the cell at row
// and column, as the desktop delivers the click to the window; answer gets
// the menu once it shows.
void contextMenuOnCell(int row, int column, const std::function<void(QMenu *)> &answer)
{
    QTextTable *table = firstTable();
    QVERIFY(table);
    bool answered = false;
    answerNextPopup([&answered, answer](QWidget *popup) {
        auto *menu = qobject_cast<QMenu *>(popup);
        QVERIFY(menu);
        answer(menu);
        answered = true;
    });
    QTest::mouseClick(Form1->windowHandle(), Qt::RightButton, {}, pointOfCell(*table, row, column));
    QTRY_VERIFY(answered);
    // A menu left open by a failed check goes, so as not to take the next
    // case's input.
    if (QWidget *open = QApplication::activePopupWidget(); open && QTest::currentTestFailed())
        open->close();
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // The window active again, as the desktop leaves it once the menu is
    // gone, the keyboard back in the editor.
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QTRY_COMPARE(QApplication::focusWidget(), Form1->RE);
}

void chooseEntry(QMenu *menu, const QString &name)
{
    QAction *entry = menu->findChild<QAction *>(name);
    QVERIFY2(entry, qPrintable(name));
    QVERIFY2(entry->isEnabled(), qPrintable(name));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
}

// The cell the caret is in, as "row,column".
QString caretCell()
{
    const QTextCursor cursor = Form1->RE->textCursor();
    QTextTable *table = cursor.currentTable();
    if (!table)
        return u"outside"_qs;
    const QTextTableCell cell = table->cellAt(cursor.position());
    return u"%1,%2"_qs.arg(cell.row()).arg(cell.column());
}

} // namespace

class TestTables : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void insertTable_data();
    void insertTable();
    void cancelInsertsNothing();
    void changeFromContextMenu_data();
    void changeFromContextMenu();
    void contextMenuOutsideTables();
    void tabMovesBetweenCells_data();
    void tabMovesBetweenCells();
    void savedAndOpenedAgain_data();
    void savedAndOpenedAgain();

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_state;
};

void TestTables::initTestCase()
{
    QVERIFY(m_dir.isValid() && m_state.isValid());
    qputenv("XDG_STATE_HOME", m_state.path().toUtf8());
    qputenv("XDG_DATA_HOME", m_state.filePath(u"donnees"_qs).toUtf8());
    createForms();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void TestTables::cleanupTestCase()
{
    destroyForms();
}

void TestTables::init()
{
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Form1->NouveauExecute();
}

void TestTables::insertTable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("shape");

    QTest::newRow("two by two unless told")
        << u""_qs << 0 << QStringList() << u"_ ; {_ | _ / _ | _} ; _"_qs;
    QTest::newRow("columns and rows typed")
        << u"avant"_qs << 5 << QStringList{u"3"_qs, u"4"_qs}
        << u"avant ; {_ | _ | _ / _ | _ | _ / _ | _ | _ / _ | _ | _} ; _"_qs;
    QTest::newRow("within a paragraph")
        << u"avantaprès"_qs << 5 << QStringList{u"1"_qs, u"1"_qs} << u"avant ; {_} ; après"_qs;
    // The table goes between two paragraphs, with no empty one beside it.
    QTest::newRow("at the start of a paragraph")
        << u"un\ndeux"_qs << 3 << QStringList{u"2"_qs, u"1"_qs} << u"un ; {_ | _} ; deux"_qs;
    QTest::newRow("at the end of a paragraph")
        << u"un\ndeux"_qs << 2 << QStringList{u"2"_qs, u"1"_qs} << u"un ; {_ | _} ; deux"_qs;
    QTest::newRow("in an empty paragraph")
        << u"un\n\ndeux"_qs << 3 << QStringList{u"1"_qs, u"1"_qs} << u"un ; {_} ; deux"_qs;
    QTest::newRow("the most columns")
        << u""_qs << 0 << QStringList{u"63"_qs, u"1"_qs}
        << u"_ ; {"_qs + QStringList(63, u"_"_qs).join(u" | "_qs) + u"} ; _"_qs;
}

// The dialog asks for columns and rows, two by two unless the user types
// others; the table comes at the caret as one undo step, its columns sharing
// the text's width, with lines around its cells, the caret in its first
// cell.
void TestTables::insertTable()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QStringList, typed);
    QFETCH(QString, shape);
    Form1->RE->setPlainText(text);
    const QString before = documentShape();
    focusEditor(position);

    const DialogSeen seen = insertTableFromMenu(typed);
    QCOMPARE(seen.title, u"Insérer un tableau"_qs);
    QVERIFY2(seen.labels.contains(u"&Colonnes :"_qs) && seen.labels.contains(u"&Lignes :"_qs),
             qPrintable(seen.labels.join(u", "_qs)));
    QCOMPARE(seen.columns, 2);
    QCOMPARE(seen.rows, 2);

    QCOMPARE(documentShape(), shape);
    QTextTable *table = firstTable();
    QVERIFY(table);
    const int columns = table->columns();
    const QString share = QString::number(qRound(100.0 / columns));
    QCOMPARE(widthShares(*table), u"100%: "_qs + QStringList(columns, share).join(u' '));
    QVERIFY(table->format().border() > 0);
    QCOMPARE(table->format().borderStyle(), QTextFrameFormat::BorderStyle_Solid);
    QCOMPARE(caretCell(), u"0,0"_qs);
    // Typing goes to the first cell.
    QTRY_VERIFY(Form1->RE->hasFocus());
    typeText(QApplication::focusWidget(), u"Été"_qs);
    QCOMPARE(cellText(table->cellAt(0, 0)), u"Été"_qs);

    press(Qt::Key_Z, Qt::ControlModifier);
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(documentShape(), before);
}

void TestTables::cancelInsertsNothing()
{
    Form1->RE->setPlainText(u"texte"_qs);
    focusEditor(2);
    insertTableFromMenu({u"4"_qs}, true);
    QCOMPARE(documentShape(), u"texte"_qs);
    QVERIFY(!Form1->RE->document()->isUndoAvailable());
}

struct Change {
    QString entry;
    bool merge = false; // whether « Fusionner les cellules » is offered
    bool split = false; // the same for « Fractionner la cellule »
};

void TestTables::changeFromContextMenu_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QRect>("merged"); // cells merged first: columns by rows
    QTest::addColumn<QPoint>("from");  // the selection's first cell: column, row
    QTest::addColumn<QPoint>("to");    // and its last
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<bool>("split");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("caret"); // row,column; "outside" out of the table

    const QRect none;
    const QPoint e(1, 1);
    QTest::newRow("row above") << 3 << 3 << none << e << e << u"TableauLigneDessus"_qs << false
                               << false
                               << u"avant ; {a | b | c / _ | _ | _ / d | e | f / g | h | i} ; "
                                  "après"_qs
                               << u"1,1"_qs;
    QTest::newRow("row below") << 3 << 3 << none << e << e << u"TableauLigneDessous"_qs << false
                               << false
                               << u"avant ; {a | b | c / d | e | f / _ | _ | _ / g | h | i} ; "
                                  "après"_qs
                               << u"2,1"_qs;
    QTest::newRow("column left") << 3 << 3 << none << e << e << u"TableauColonneGauche"_qs << false
                                 << false
                                 << u"avant ; {a | _ | b | c / d | _ | e | f / g | _ | h | i} ; "
                                    "après"_qs
                                 << u"1,1"_qs;
    QTest::newRow("column right")
        << 3 << 3 << none << e << e << u"TableauColonneDroite"_qs << false << false
        << u"avant ; {a | b | _ | c / d | e | _ | f / g | h | _ | i} ; après"_qs << u"1,2"_qs;
    QTest::newRow("remove row") << 3 << 3 << none << e << e << u"TableauSupprimerLigne"_qs << false
                                << false << u"avant ; {a | b | c / g | h | i} ; après"_qs
                                << u"1,1"_qs;
    QTest::newRow("remove the last row")
        << 3 << 3 << none << QPoint(0, 2) << QPoint(0, 2) << u"TableauSupprimerLigne"_qs << false
        << false << u"avant ; {a | b | c / d | e | f} ; après"_qs << u"1,0"_qs;
    QTest::newRow("remove the rows selected")
        << 3 << 3 << none << QPoint(1, 0) << e << u"TableauSupprimerLigne"_qs << true << false
        << u"avant ; {g | h | i} ; après"_qs << u"0,1"_qs;
    QTest::newRow("remove column")
        << 3 << 3 << none << e << e << u"TableauSupprimerColonne"_qs << false << false
        << u"avant ; {a | c / d | f / g | i} ; après"_qs << u"1,1"_qs;
    QTest::newRow("remove the table") << 3 << 3 << none << e << e << u"TableauSupprimer"_qs << false
                                      << false << u"avant ; après"_qs << u"outside"_qs;
    QTest::newRow("remove the only row")
        << 3 << 1 << none << QPoint(1, 0) << QPoint(1, 0) << u"TableauSupprimerLigne"_qs << false
        << false << u"avant ; après"_qs << u"outside"_qs;
    QTest::newRow("remove the only column")
        << 1 << 3 << none << QPoint(0, 1) << QPoint(0, 1) << u"TableauSupprimerColonne"_qs << false
        << false << u"avant ; après"_qs << u"outside"_qs;
    QTest::newRow("merge across")
        << 3 << 3 << none << QPoint(0, 0) << QPoint(1, 0) << u"TableauFusionner"_qs << true << false
        << u"avant ; {a b[1x2] | · | c / d | e | f / g | h | i} ; après"_qs << u"0,0"_qs;
    QTest::newRow("merge down") << 3 << 3 << none << QPoint(2, 0) << QPoint(2, 1)
                                << u"TableauFusionner"_qs << true << false
                                << u"avant ; {a | b | c¶f[2x1] / d | e | · / g | h | i} ; après"_qs
                                << u"0,2"_qs;
    QTest::newRow("merge a block, from its last cell")
        << 3 << 3 << none << QPoint(2, 2) << e << u"TableauFusionner"_qs << true << false
        << u"avant ; {a | b | c / d | e f¶h i[2x2] | · / g | · | ·} ; après"_qs << u"1,1"_qs;
    QTest::newRow("split") << 3 << 3 << QRect(0, 0, 2, 2) << e << e << u"TableauFractionner"_qs
                           << false << true
                           << u"avant ; {a b¶d e | _ | c / _ | _ | f / g | h | i} ; après"_qs
                           << u"0,0"_qs;
    // Across a merged cell, the rows and columns it spans go with it.
    QTest::newRow("remove the columns of a merged cell")
        << 3 << 3 << QRect(0, 1, 2, 1) << QPoint(0, 1) << QPoint(0, 1)
        << u"TableauSupprimerColonne"_qs << false << true << u"avant ; {c / f / i} ; après"_qs
        << u"1,0"_qs;
    QTest::newRow("remove the rows of a merged cell")
        << 3 << 3 << QRect(0, 0, 1, 2) << QPoint(0, 0) << QPoint(0, 0)
        << u"TableauSupprimerLigne"_qs << false << true << u"avant ; {g | h | i} ; après"_qs
        << u"0,0"_qs;
    QTest::newRow("row below a merged cell")
        << 3 << 3 << QRect(2, 0, 1, 2) << QPoint(2, 0) << QPoint(2, 0) << u"TableauLigneDessous"_qs
        << false << true
        << u"avant ; {a | b | c¶f[2x1] / d | e | · / _ | _ | _ / g | h | i} ; après"_qs
        << u"2,2"_qs;
}

// Each entry changes the table where the caret or the selection is, as one
// undo step; merging is offered with several cells selected, splitting in
// a merged cell. A table without rows or columns left is gone.
void TestTables::changeFromContextMenu()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QRect, merged);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QString, entry);
    QFETCH(bool, merge);
    QFETCH(bool, split);
    QFETCH(QString, shape);
    QFETCH(QString, caret);

    Form1->RE->setPlainText(u"avant\naprès"_qs);
    makeTable(5, columns, rows);
    QTextTable *table = firstTable();
    QVERIFY(table);
    if (merged.isValid())
        table->mergeCells(merged.y(), merged.x(), merged.height(), merged.width());
    const QString before = documentShape();
    const QString widthsBefore = widthShares(*table);
    QTextCursor selection = Form1->RE->textCursor();
    selection.setPosition(table->cellAt(from.y(), from.x()).firstPosition());
    selection.setPosition(table->cellAt(to.y(), to.x()).firstPosition(), QTextCursor::KeepAnchor);
    Form1->RE->setTextCursor(selection);

    contextMenuOnCell(to.y(), to.x(), [&](QMenu *menu) {
        QStringList captions;
        for (QAction *action : menu->actions()) {
            if (action->objectName().startsWith(u"Tableau"_qs))
                captions << action->text();
        }
        QCOMPARE(captions,
                 (QStringList{u"Insérer une ligne au-dessus"_qs, u"Insérer une ligne en dessous"_qs,
                              u"Insérer une colonne à gauche"_qs,
                              u"Insérer une colonne à droite"_qs, u"Supprimer la ligne"_qs,
                              u"Supprimer la colonne"_qs, u"Supprimer le tableau"_qs,
                              u"Fusionner les cellules"_qs, u"Fractionner la cellule"_qs}));
        QCOMPARE(menu->findChild<QAction *>(u"TableauFusionner"_qs)->isEnabled(), merge);
        QCOMPARE(menu->findChild<QAction *>(u"TableauFractionner"_qs)->isEnabled(), split);
        chooseEntry(menu, entry);
    });
    QCOMPARE(documentShape(), shape);
    QCOMPARE(caretCell(), caret);
    // Columns added or taken away: the table keeps the text's width, its
    // columns share it equally still.
    if (QTextTable *changed = firstTable()) {
        const QString share = QString::number(qRound(100.0 / changed->columns()));
        QCOMPARE(widthShares(*changed),
                 u"100%: "_qs + QStringList(changed->columns(), share).join(u' '));
    }

    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(documentShape(), before);
    QTextTable *restored = firstTable();
    QVERIFY(restored);
    QCOMPARE(widthShares(*restored), widthsBefore);
    press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(documentShape(), shape);
}

// Outside a table, the editor's menu is the usual one.
void TestTables::contextMenuOutsideTables()
{
    Form1->RE->setPlainText(u"avant\naprès"_qs);
    makeTable(5, 2, 1);
    QTextTable *table = firstTable();
    QVERIFY(table);
    QTextCursor cursor(Form1->RE->document());
    cursor.movePosition(QTextCursor::End);
    const QPoint after =
        Form1->RE->viewport()->mapTo(Form1, Form1->RE->cursorRect(cursor).center());
    QStringList names;
    answerNextPopup([&names](QWidget *popup) {
        for (QAction *action : popup->actions())
            names << action->objectName();
        popup->close();
    });
    QTest::mouseClick(Form1->windowHandle(), Qt::RightButton, {}, after);
    QTRY_VERIFY(!names.isEmpty());
    QVERIFY2(!names.join(u' ').contains(u"Tableau"_qs), qPrintable(names.join(u' ')));
}

void TestTables::tabMovesBetweenCells_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QRect>("merged");
    QTest::addColumn<QString>("emptied"); // cells left empty, by their letters
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QString>("keys"); // ">" Tab, "<" Maj+Tab
    // After each key: what is selected, or "|" for the caret in an empty
    // cell, and where.
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<int>("rowsAfter");

    const QRect none;
    QTest::newRow("forward, a row added after the last cell")
        << 2 << 2 << none << QString() << QPoint(0, 0) << u">>>>"_qs
        << QStringList{u"b 0,1"_qs, u"c 1,0"_qs, u"d 1,1"_qs, u"| 2,0"_qs} << 3;
    QTest::newRow("backward, staying in the first cell")
        << 2 << 2 << none << QString() << QPoint(1, 1) << u"<<<<"_qs
        << QStringList{u"c 1,0"_qs, u"b 0,1"_qs, u"a 0,0"_qs, u"a 0,0"_qs} << 2;
    QTest::newRow("over merged cells")
        << 3 << 2 << QRect(0, 0, 2, 2) << QString() << QPoint(0, 0) << u">><<"_qs
        << QStringList{u"c 0,2"_qs, u"f 1,2"_qs, u"c 0,2"_qs, u"a b¶d e 0,0"_qs} << 2;
    QTest::newRow("into empty cells") << 2 << 2 << none << u"bc"_qs << QPoint(0, 0) << u">><"_qs
                                      << QStringList{u"| 0,1"_qs, u"| 1,0"_qs, u"| 0,1"_qs} << 2;
}

// Tab goes to the next cell and selects what it holds, a new row after the
// last cell; Maj+Tab goes back. Text typed then takes the cell's place.
void TestTables::tabMovesBetweenCells()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QRect, merged);
    QFETCH(QString, emptied);
    QFETCH(QPoint, start);
    QFETCH(QString, keys);
    QFETCH(QStringList, seen);
    QFETCH(int, rowsAfter);

    Form1->RE->setPlainText(u"avant"_qs);
    makeTable(5, columns, rows);
    QTextTable *table = firstTable();
    QVERIFY(table);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (!emptied.contains(QChar(u'a' + r * columns + c)))
                continue;
            QTextCursor cell = table->cellAt(r, c).firstCursorPosition();
            cell.setPosition(table->cellAt(r, c).lastPosition(), QTextCursor::KeepAnchor);
            cell.removeSelectedText();
        }
    }
    if (merged.isValid())
        table->mergeCells(merged.y(), merged.x(), merged.height(), merged.width());
    const QString before = documentShape();
    focusEditor(table->cellAt(start.y(), start.x()).firstPosition());

    QStringList visits;
    for (const QChar key : keys) {
        if (key == u'>')
            press(Qt::Key_Tab);
        else
            press(Qt::Key_Backtab, Qt::ShiftModifier);
        const QTextCursor cursor = Form1->RE->textCursor();
        const QString selected = cursor.selectedText().replace(QChar::ParagraphSeparator, u'¶');
        visits << (cursor.hasSelection() ? selected : u"|"_qs) + u' ' + caretCell();
    }
    QCOMPARE(visits, seen);
    QCOMPARE(table->rows(), rowsAfter);
    QVERIFY(!Form1->RE->toPlainText().contains(u'\t'));

    // Text typed takes the place of what the cell held.
    const QString moved = documentShape();
    typeText(Form1->RE, u"x"_qs);
    QCOMPARE(cellText(table->cellAt(Form1->RE->textCursor().position())), u"x"_qs);
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(documentShape(), moved);
    // The row added goes with one Ctrl+Z.
    if (rowsAfter != rows) {
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(documentShape(), before);
    }
}

void TestTables::savedAndOpenedAgain_data()
{
    QTest::addColumn<QList<QRect>>("merged");
    QTest::newRow("no merged cell") << QList<QRect>();
    QTest::newRow("merged across") << QList<QRect>{QRect(1, 0, 2, 1)};
    QTest::newRow("merged down") << QList<QRect>{QRect(0, 1, 1, 3)};
    QTest::newRow("merged both ways, beside others")
        << QList<QRect>{QRect(1, 1, 2, 2), QRect(0, 0, 3, 1), QRect(0, 2, 1, 2)};
}

// A table saved as RTF comes back with its rows, columns, merged cells,
// text and widths; outside it, the document too, and Tab there still types
// a tab.
void TestTables::savedAndOpenedAgain()
{
    QFETCH(QList<QRect>, merged);
    Form1->RE->setPlainText(u"avant\naprès"_qs);
    makeTable(5, 3, 4);
    QTextTable *table = firstTable();
    QVERIFY(table);
    for (const QRect &cells : merged)
        table->mergeCells(cells.y(), cells.x(), cells.height(), cells.width());
    focusEditor(Form1->RE->document()->characterCount() - 1);
    press(Qt::Key_Tab);
    typeText(Form1->RE, u"fin"_qs);
    const QString shape = documentShape();
    QVERIFY2(shape.endsWith(u" ; après\tfin"_qs), qPrintable(shape));
    const QString widths = widthShares(*table);

    const QString path = m_dir.filePath(u"tableau %1.rtf"_qs.arg(QTest::currentDataTag()));
    answerModalsInOrder({[path](QWidget *dialog) { chooseFile(dialog, path); }});
    press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(QFileInfo::exists(path) && !Form1->RE->document()->isModified());

    Form1->NouveauExecute();
    QCOMPARE(documentShape(), u"_"_qs);
    answerModalsInOrder({[path](QWidget *dialog) { chooseFile(dialog, path); }});
    Form1->OuvreF->trigger();
    QCOMPARE(documentShape(), shape);
    QTextTable *back = firstTable();
    QVERIFY(back);
    QCOMPARE(widthShares(*back), widths);

    // The lines of a table read back are its cells' own: a row added with
    // Tab after the last cell has them too.
    focusEditor(back->cellAt(back->rows() - 1, back->columns() - 1).lastPosition());
    press(Qt::Key_Tab);
    QCOMPARE(back->rows(), 5);
    for (int c = 0; c < back->columns(); ++c) {
        const QTextTableCellFormat above = back->cellAt(3, c).format().toTableCellFormat();
        const QTextTableCellFormat added = back->cellAt(4, c).format().toTableCellFormat();
        QVERIFY(above.bottomBorder() > 0);
        QCOMPARE(added.bottomBorder(), above.bottomBorder());
        QCOMPARE(added.leftBorderStyle(), above.leftBorderStyle());
    }
}

QTEST_MAIN(TestTables)
#include "tst_tables.moc"
