// Bullets that lists take from their documents (an en dash, an arrowhead...)
// are drawn as those characters on the printed page, where Qt would draw its
// disc, and only they: no disc under them.
#include "platform/rtf/RtfReader.h"
#include "platform/text/DocumentPrint.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

const QSizeF PageArea(500, 300);

// A list of two items whose level text is levelText, then a plain paragraph.
QByteArray listDocument(const QByteArray &levelText)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Sans;}}{\\*\\listtable{\\list"
           "{\\listlevel\\levelnfc23{\\leveltext" +
           levelText +
           ";}}\\listid1}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
           "\\pard\\ls1\\fs32 un\\par deux\\par\\pard fin\\par}";
}

// The box of what is drawn left of the first line's text, in the page's
// pixels.
QRect markBox(const QByteArray &levelText)
{
    QTextDocument document;
    if (rtf::read(listDocument(levelText), document).error != rtf::ReadError::None)
        return {};
    QImage image(PageArea.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    const PagedDocument paged(document, image, PageArea);
    QPainter painter(&image);
    paged.paintPage(painter, 1);
    painter.end();

    const QTextDocument &laid = paged.document();
    const QTextBlock first = laid.begin();
    const QTextLine line = first.layout()->lineAt(0);
    const QRectF text = line.naturalTextRect().translated(
        laid.documentLayout()->blockBoundingRect(first).topLeft());
    QRect box;
    for (int y = int(text.top()); y < int(text.bottom()); ++y) {
        for (int x = 0; x < int(text.left()) - 1; ++x) {
            if (qGray(image.pixel(x, y)) < 160)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace

class TestListBullets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void printedMark_data();
    void printedMark();
    void pdfHoldsTheCharacter();
};

void TestListBullets::printedMark_data()
{
    QTest::addColumn<QByteArray>("levelText");
    QTest::addColumn<QString>("shape"); // "flat", "tall" or "round"

    QTest::newRow("en dash, windows-1252") << QByteArray("\\'01\\'96") << u"flat"_qs;
    QTest::newRow("en dash by unicode") << QByteArray("\\'01\\u8211 ?") << u"flat"_qs;
    QTest::newRow("vertical bar") << QByteArray("\\'01|") << u"tall"_qs;
    // Qt's own disc for the bullet it draws.
    QTest::newRow("bullet") << QByteArray("\\'01\\u8226 ?") << u"round"_qs;
}

void TestListBullets::printedMark()
{
    QFETCH(QByteArray, levelText);
    QFETCH(QString, shape);

    const QRect box = markBox(levelText);
    QVERIFY2(!box.isEmpty(), "no mark before the item");
    const QString size = u"%1x%2"_qs.arg(box.width()).arg(box.height());
    if (shape == u"flat")
        QVERIFY2(box.width() >= 3 * box.height(), qPrintable(size));
    else if (shape == u"tall")
        QVERIFY2(box.height() >= 3 * box.width(), qPrintable(size));
    else
        QVERIFY2(qAbs(box.width() - box.height()) <= 1, qPrintable(size));
}

// What a reader of the printed file searches and copies.
void TestListBullets::pdfHoldsTheCharacter()
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_qs);
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"liste.pdf"_qs);
    QTextDocument document;
    QCOMPARE(rtf::read(listDocument("\\'01\\u10146 ?"), document).error, rtf::ReadError::None);
    {
        QPdfWriter pdf(path);
        QVERIFY(printDocument(document, pdf));
    }
    QProcess process;
    process.start(pdftotext, {path, u"-"_qs});
    QVERIFY(process.waitForFinished(30000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    QVERIFY2(text.contains(u"➢ un"_qs) && text.contains(u"➢ deux"_qs), qPrintable(text));
}

QTEST_MAIN(TestListBullets)
#include "tst_listbullets.moc"
