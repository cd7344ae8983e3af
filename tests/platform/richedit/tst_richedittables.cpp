// Tables in the editor: the borders drawn are the document's own, each side
// of each cell by itself; a table that has none shows none. The paragraph
// after a table that ends the document is a line of its own under it.
#include "platform/richedit/RichEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

// Along one side of the table's box, a strip 11 pixels thick reaching 5
// pixels outside it (the layout draws collapsed borders astride the box),
// less the corners: how many of the strip's positions hold a drawn pixel.
struct Strip {
    const char *side;
    bool horizontal;
};

int inkAlong(const QImage &image, const QRect &box, const Strip &strip, QRgb background)
{
    int positions = 0;
    const int length = strip.horizontal ? box.width() : box.height();
    for (int along = 8; along < length - 8; ++along) {
        bool ink = false;
        for (int across = -5; across < 6 && !ink; ++across) {
            QPoint point;
            if (strip.side == QLatin1String("top"))
                point = QPoint(box.left() + along, box.top() + across);
            else if (strip.side == QLatin1String("bottom"))
                point = QPoint(box.left() + along, box.bottom() - across);
            else if (strip.side == QLatin1String("left"))
                point = QPoint(box.left() + across, box.top() + along);
            else
                point = QPoint(box.right() - across, box.top() + along);
            ink = image.valid(point) && image.pixel(point) != background;
        }
        positions += ink;
    }
    return positions;
}

} // namespace

class TestRichEditTables : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bordersDrawn_data();
    void bordersDrawn();
    void endAfterWideTable_data();
    void endAfterWideTable();
};

void TestRichEditTables::bordersDrawn_data()
{
    QTest::addColumn<QByteArray>("words"); // of the row definition, before its one \cellx
    QTest::addColumn<QStringList>("drawn");

    QTest::newRow("none") << QByteArray() << QStringList();
    QTest::newRow("bottom only") << QByteArray("\\clbrdrb\\brdrs\\brdrw45\\brdrcf1")
                                 << QStringList{u"bottom"_qs};
    QTest::newRow("left only, double")
        << QByteArray("\\clbrdrl\\brdrdb\\brdrw45") << QStringList{u"left"_qs};
    QTest::newRow("top from the row")
        << QByteArray("\\trbrdrt\\brdrs\\brdrw30") << QStringList{u"top"_qs};
    QTest::newRow("all sides") << QByteArray("\\clbrdrt\\brdrs\\brdrw15\\clbrdrl\\brdrs\\brdrw15"
                                             "\\clbrdrb\\brdrs\\brdrw15\\clbrdrr\\brdrs\\brdrw15")
                               << QStringList{u"top"_qs, u"left"_qs, u"bottom"_qs, u"right"_qs};
}

void TestRichEditTables::bordersDrawn()
{
    QFETCH(QByteArray, words);
    QFETCH(QStringList, drawn);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"tableau.rtf"_qs);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One empty cell, made tall by empty paragraphs: whatever is drawn along
    // its sides is border.
    file.write("{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;}\\pard\\par\\trowd" + words +
               "\\cellx4000\\pard\\intbl\\par\\par\\par\\par\\cell\\row\\pard\\par}");
    file.close();

    RichEdit edit;
    edit.resize(600, 400);
    edit.setReadOnly(true); // no caret in the picture
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.LoadFromFile(path);
    QTest::qWait(0);

    auto *table = qobject_cast<QTextTable *>(edit.document()->rootFrame()->childFrames().value(0));
    QVERIFY(table);
    const QRect box =
        edit.document()->documentLayout()->frameBoundingRect(table).toAlignedRect().adjusted(
            0, 0, -1, -1);
    QVERIFY2(box.width() > 100 && box.height() > 40,
             qPrintable(u"%1x%2"_qs.arg(box.width()).arg(box.height())));
    const QImage image = edit.viewport()->grab().toImage();
    const QRgb background = image.pixel(image.width() - 2, image.height() - 2);

    const Strip strips[] = {{"top", true}, {"left", false}, {"bottom", true}, {"right", false}};
    for (const Strip &strip : strips) {
        const int length = (strip.horizontal ? box.width() : box.height()) - 16;
        const int ink = inkAlong(image, box, strip, background);
        if (drawn.contains(QLatin1String(strip.side)))
            QVERIFY2(ink == length,
                     qPrintable(u"%1: %2 of %3"_qs.arg(strip.side).arg(ink).arg(length)));
        else
            QVERIFY2(ink == 0, qPrintable(u"%1: %2 of %3"_qs.arg(strip.side).arg(ink).arg(length)));
    }
    // Nothing inside the cell either.
    int inside = 0;
    for (int y = box.top() + 6; y < box.bottom() - 6; ++y)
        for (int x = box.left() + 6; x < box.right() - 6; ++x)
            inside += image.pixel(x, y) != background;
    QCOMPARE(inside, 0);
}

void TestRichEditTables::endAfterWideTable_data()
{
    QTest::addColumn<int>("paragraphsBefore");
    QTest::addColumn<int>("rows");

    QTest::newRow("short document") << 1 << 1;
    QTest::newRow("document taller than the view") << 40 << 6;
}

// Ctrl+End in a document that ends with a table wider than the view: the
// caret goes to the last paragraph, under the table at the start of the
// lines, and the view follows it there instead of going sideways to the
// table's right edge. What is typed then appears where the caret was shown.
void TestRichEditTables::endAfterWideTable()
{
    QFETCH(int, paragraphsBefore);
    QFETCH(int, rows);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"large.rtf"_qs);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}}\\fs24\n";
    for (int i = 1; i <= paragraphsBefore; ++i)
        rtf += "\\pard Paragraphe " + QByteArray::number(i) + ".\\par\n";
    // Eight columns of two inches.
    for (int row = 0; row < rows; ++row) {
        rtf += "\\trowd";
        for (int column = 1; column <= 8; ++column)
            rtf += "\\cellx" + QByteArray::number(column * 2880);
        for (int column = 1; column <= 8; ++column)
            rtf += "\\pard\\intbl Colonne " + QByteArray::number(column) + "\\cell";
        rtf += "\\row\n";
    }
    file.write(rtf + "}");
    file.close();

    RichEdit edit;
    edit.resize(700, 400);
    edit.show();
    edit.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&edit));
    edit.LoadFromFile(path);
    QTest::qWait(0);
    QVERIFY2(edit.horizontalScrollBar()->maximum() > 0, "the table fits in the view");

    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, Qt::Key_End, Qt::ControlModifier);
    QTRY_COMPARE(edit.textCursor().position(), edit.document()->characterCount() - 1);
    QTest::qWait(0);

    const QRect caret = edit.cursorRect();
    QVERIFY2(edit.viewport()->rect().contains(caret),
             qPrintable(u"caret at %1,%2 (%3 high), view %4x%5"_qs.arg(caret.x())
                            .arg(caret.y())
                            .arg(caret.height())
                            .arg(edit.viewport()->width())
                            .arg(edit.viewport()->height())));
    QCOMPARE(edit.horizontalScrollBar()->value(), 0);
    // Under the table, not beside it.
    auto *table = qobject_cast<QTextTable *>(edit.document()->rootFrame()->childFrames().value(0));
    QVERIFY(table);
    const QRectF lastCell = edit.document()->documentLayout()->blockBoundingRect(
        edit.document()->findBlock(table->lastPosition()));
    QVERIFY2(caret.top() + edit.verticalScrollBar()->value() >= lastCell.bottom(),
             qPrintable(u"caret at %1, last cell's text ends at %2"_qs
                            .arg(caret.top() + edit.verticalScrollBar()->value())
                            .arg(lastCell.bottom())));

    QTest::keyClick(focus, Qt::Key_F);
    QTest::qWait(0);
    QCOMPARE(edit.document()->lastBlock().text(), u"f"_qs);
    const QRect after = edit.cursorRect();
    QVERIFY2(after.top() == caret.top() && after.left() > caret.left(),
             qPrintable(
                 u"caret at %1,%2, then %3,%4"_qs.arg(caret.x()).arg(caret.y()).arg(after.x()).arg(
                     after.y())));
    QCOMPARE(edit.horizontalScrollBar()->value(), 0);
}

QTEST_MAIN(TestRichEditTables)
#include "tst_richedittables.moc"
