// Printed pages show what lies on them: nothing drawn outside a page's area,
// nothing twice, whatever pushes text to the next page.
#include "platform/text/DocumentPrint.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>

namespace {

// White space around each rendered page, to see what is drawn outside it.
constexpr int Border = 40;
const QSizeF PageArea(400, 300);

struct Page {
    QImage image;
    QRect area; // the page's area in the image
};

std::vector<Page> renderPages(const QTextDocument &document)
{
    QImage device(PageArea.toSize(), QImage::Format_RGB32);
    const PagedDocument paged(document, device, PageArea);
    std::vector<Page> pages;
    for (int number = 1; number <= paged.pageCount(); ++number) {
        Page page{QImage(PageArea.toSize() + QSize(2 * Border, 2 * Border), QImage::Format_RGB32),
                  QRect(QPoint(Border, Border), PageArea.toSize())};
        page.image.fill(Qt::white);
        QPainter painter(&page.image);
        painter.translate(Border, Border);
        paged.paintPage(painter, number);
        painter.end();
        pages.push_back(std::move(page));
    }
    return pages;
}

// Pixels of the image, inside or outside the page's area, that hold ink.
int inkedPixels(const Page &page, bool inside)
{
    int count = 0;
    for (int y = 0; y < page.image.height(); ++y) {
        for (int x = 0; x < page.image.width(); ++x) {
            if (page.area.contains(x, y) == inside && page.image.pixel(x, y) != qRgb(255, 255, 255))
                ++count;
        }
    }
    return count;
}

// The text of each page of a PDF file, as a text extractor finds it (what a
// reader searches and copies); empty without pdftotext.
QStringList pdfPageTexts(const QString &path)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return {};
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {QStringLiteral("<pdftotext a échoué>")};
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

int firstInkedRow(const Page &page)
{
    for (int y = 0; y < page.image.height(); ++y) {
        for (int x = 0; x < page.image.width(); ++x) {
            if (page.image.pixel(x, y) != qRgb(255, 255, 255))
                return y;
        }
    }
    return -1;
}

void appendParagraph(QTextCursor &cursor, const QString &text, bool breakBefore = false)
{
    if (!cursor.atStart() || !cursor.block().text().isEmpty())
        cursor.insertBlock();
    QTextBlockFormat format = cursor.blockFormat();
    format.setPageBreakPolicy(breakBefore ? QTextFormat::PageBreak_AlwaysBefore
                                          : QTextFormat::PageBreak_Auto);
    cursor.setBlockFormat(format);
    cursor.insertText(text);
}

// A table row's cells, one string a paragraph; "@120" is a picture 120
// pixels high (at 96 dpi).
void appendCell(QTextCursor cursor, const QStringList &paragraphs)
{
    bool first = true;
    for (const QString &paragraph : paragraphs) {
        if (!first)
            cursor.insertBlock();
        first = false;
        if (paragraph.startsWith(u'@')) {
            QTextImageFormat image;
            image.setName(QStringLiteral("image"));
            image.setWidth(100);
            image.setHeight(paragraph.mid(1).toInt());
            cursor.insertImage(image);
        } else {
            cursor.insertText(paragraph);
        }
    }
}

// The pages, from 1, where the lines of a row of the document's first table
// lie, their tops and bottoms.
QList<int> rowPages(const PagedDocument &paged, int row)
{
    const QTextDocument &document = paged.document();
    const QTextTable *table = nullptr;
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        if ((table = qobject_cast<QTextTable *>(frame)))
            break;
    }
    QList<int> pages;
    if (!table)
        return pages;
    const qreal height = paged.pageArea().height();
    for (int column = 0; column < table->columns(); ++column) {
        const QTextTableCell cell = table->cellAt(row, column);
        for (QTextBlock block = document.findBlock(cell.firstPosition());
             block.isValid() && block.position() <= cell.lastPosition(); block = block.next()) {
            const qreal top = document.documentLayout()->blockBoundingRect(block).top();
            for (int i = 0; i < block.layout()->lineCount(); ++i) {
                const QTextLine line = block.layout()->lineAt(i);
                // Lines lie on whole pixels: half a pixel is no page.
                for (const qreal y : {top + line.y() + 0.5, top + line.y() + line.height() - 0.5}) {
                    const int page = int(y / height) + 1;
                    if (!pages.contains(page))
                        pages.append(page);
                }
            }
        }
    }
    std::sort(pages.begin(), pages.end());
    return pages;
}

} // namespace

class TestDocumentPrint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachPageShowsOnlyItsOwnText_data();
    void eachPageShowsOnlyItsOwnText();
    void tableRowsAreNotSplit_data();
    void tableRowsAreNotSplit();
};

void TestDocumentPrint::eachPageShowsOnlyItsOwnText_data()
{
    QTest::addColumn<int>("shortParagraphs");
    QTest::addColumn<bool>("breakBeforeLast");
    QTest::addColumn<int>("tableRows");
    QTest::addColumn<int>("pages");

    QTest::newRow("break before the last paragraph") << 3 << true << 0 << 2;
    QTest::newRow("break after text over two pages") << 20 << true << 0 << 3;
    QTest::newRow("text running over two pages") << 20 << false << 0 << 2;
    QTest::newRow("table running over two pages") << 1 << false << 20 << 2;
    QTest::newRow("table then a break") << 0 << true << 4 << 2;
}

void TestDocumentPrint::eachPageShowsOnlyItsOwnText()
{
    QFETCH(int, shortParagraphs);
    QFETCH(bool, breakBeforeLast);
    QFETCH(int, tableRows);
    QFETCH(int, pages);

    QTextDocument document;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(16);
    document.setDefaultFont(font);
    QTextCursor cursor(&document);
    for (int i = 1; i <= shortParagraphs; ++i)
        appendParagraph(cursor, QStringLiteral("Paragraphe %1 du document.").arg(i));
    if (tableRows > 0) {
        QTextTableFormat format;
        format.setBorder(1);
        QTextTable *table = cursor.insertTable(tableRows, 2, format);
        for (int row = 0; row < tableRows; ++row)
            table->cellAt(row, 0).firstCursorPosition().insertText(QString::number(row + 1));
        cursor.movePosition(QTextCursor::End);
    }
    appendParagraph(cursor, QStringLiteral("Fin du document."), breakBeforeLast);

    const std::vector<Page> rendered = renderPages(document);
    QCOMPARE(int(rendered.size()), pages);
    for (size_t i = 0; i < rendered.size(); ++i) {
        const QByteArray page = "page " + QByteArray::number(qsizetype(i + 1));
        QVERIFY2(inkedPixels(rendered[i], true) > 0, page + " is blank");
        QVERIFY2(inkedPixels(rendered[i], false) == 0, page + " has ink outside its area");
    }
    if (breakBeforeLast) {
        // The paragraph after the break opens the last page, at its top.
        const int top = firstInkedRow(rendered.back()) - Border;
        QVERIFY2(top >= 0 && top < 30, QByteArray::number(top));
    }

    // Printed to a PDF file, each paragraph's text is there once, and the
    // last one on the last page.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("pages.pdf"));
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A6));
        QVERIFY(printDocument(document, writer));
    }
    const QStringList texts = pdfPageTexts(path);
    if (texts.isEmpty())
        QSKIP("pdftotext (poppler-utils) is missing: the PDF's text is not checked");
    const QString all = texts.join(u'\n');
    for (int i = 1; i <= shortParagraphs; ++i) {
        const QString paragraph = QStringLiteral("Paragraphe %1 du document.").arg(i);
        QVERIFY2(all.count(paragraph) == 1, qPrintable(paragraph + u"\n"_qs + all));
    }
    QCOMPARE(all.count(u"Fin du document."_qs), 1);
    QVERIFY2(texts.back().contains(u"Fin du document."_qs), qPrintable(all));
}

void TestDocumentPrint::tableRowsAreNotSplit_data()
{
    QTest::addColumn<int>("paragraphsBefore");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("firstCell");
    QTest::addColumn<QStringList>("secondCell");
    QTest::addColumn<bool>("whole");

    const QStringList eightLines = QStringLiteral("a b c d e f g h").split(u' ');
    QStringList tallCell;
    for (int i = 1; i <= 20; ++i)
        tallCell << QStringLiteral("Ligne %1").arg(i);

    // The paragraphs before bring a row to the page's foot: the first lines
    // of its cells fit there, the rest does not.
    QTest::newRow("picture beside a line of text")
        << 7 << 2 << QStringList{u"Texte"_qs} << QStringList{u"@120"_qs} << true;
    QTest::newRow("picture under a caption")
        << 2 << 2 << QStringList{u"Texte"_qs} << QStringList{u"Légende"_qs, u"@120"_qs} << true;
    QTest::newRow("lines beside a short cell")
        << 6 << 3 << QStringList{u"Texte"_qs} << eightLines << true;
    QTest::newRow("first row of the table")
        << 12 << 1 << QStringList{u"Texte"_qs} << QStringList{u"@100"_qs} << true;
    QTest::newRow("row taller than a page")
        << 5 << 1 << QStringList{u"Texte"_qs} << tallCell << false;
}

// A row shorter than a page is printed whole, on the next page when it does
// not fit at the foot of its own; a longer one goes on from where it starts.
void TestDocumentPrint::tableRowsAreNotSplit()
{
    QFETCH(int, paragraphsBefore);
    QFETCH(int, rows);
    QFETCH(QStringList, firstCell);
    QFETCH(QStringList, secondCell);
    QFETCH(bool, whole);

    QTextDocument document;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(12);
    document.setDefaultFont(font);
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("image")), picture);
    QTextCursor cursor(&document);
    for (int i = 1; i <= paragraphsBefore; ++i)
        appendParagraph(cursor, QStringLiteral("Paragraphe %1 du document.").arg(i));
    QTextTableFormat format;
    format.setBorder(0);
    format.setBorderCollapse(true);
    format.setCellPadding(2);
    format.setCellSpacing(0);
    QTextTable *table = cursor.insertTable(rows, 2, format);
    for (int row = 0; row < rows; ++row) {
        appendCell(table->cellAt(row, 0).firstCursorPosition(),
                   QStringList{QStringLiteral("Rangée %1").arg(row + 1)} + firstCell);
        appendCell(table->cellAt(row, 1).firstCursorPosition(), secondCell);
    }
    cursor.movePosition(QTextCursor::End);
    appendParagraph(cursor, QStringLiteral("Fin du document."));

    // Laid out for the screen and for a PDF writer, whose pixels are smaller.
    QImage image(PageArea.toSize(), QImage::Format_RGB32);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QPdfWriter writer(dir.filePath(QStringLiteral("rows.pdf")));
    writer.setResolution(1200);
    for (QPaintDevice *device : std::initializer_list<QPaintDevice *>{&image, &writer}) {
        const qreal scale = device->logicalDpiY() / 96.0;
        const PagedDocument paged(document, *device, PageArea * scale);
        const QByteArray where = "at " + QByteArray::number(device->logicalDpiY()) + " dpi, row ";
        for (int row = 0; row < rows; ++row) {
            const QList<int> pages = rowPages(paged, row);
            QVERIFY2(!pages.isEmpty(), where + QByteArray::number(row + 1) + " is not laid out");
            QString shown;
            for (const int page : pages)
                shown += QString::number(page) + u' ';
            if (whole) {
                QVERIFY2(pages.size() == 1,
                         where + QByteArray::number(row + 1) + " on pages " + shown.toUtf8());
            } else {
                // Nothing is gained by moving it: it begins where it stands.
                QVERIFY2(pages.size() > 1 && pages.front() == 1,
                         where + QByteArray::number(row + 1) + " on pages " + shown.toUtf8());
            }
        }
    }
}

QTEST_MAIN(TestDocumentPrint)
#include "tst_documentprint.moc"
