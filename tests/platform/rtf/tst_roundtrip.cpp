// Reading what the writer wrote gives back the document: generated documents
// with every feature, and every document of the RTF test corpus.
#include "DocumentDescription.h"

#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/text/DocumentConventions.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace {

// Two data-driven tests send a document through `rtf::write`, read the bytes back into a fresh
// `QTextDocument`, and compare the texts `description::describe` gives for both, so a loss shows
// only if that description covers it. One test starts from documents that `Generator` builds out
// of numbered seeds, the other from files that must first be read. Each row makes its own
// documents, and its own generator where it needs one, so no state passes between rows. When the
// texts part, `firstDifference` cuts the failure down to one line.
const QString corpusDir = QStringLiteral(ONDALINE_TEST_DATA_DIR "/rtf");

// Builds random documents from a seed: runs of text from many scripts with
// random character formats, paragraph formats, lists, tables, links and
// pictures.
class Generator {
public:
    // The seed fixes the sequence of draws, and every choice below takes from it. Adding, removing
    // or reordering a draw therefore changes what all later draws produce, and a seed then stands
    // for another document.
    explicit Generator(quint32 seed) : m_random(seed) {}

    void fill(QTextDocument &document)
    {
        QTextCursor cursor(&document);
        const int blocks = 1 + int(m_random.bounded(12));
        for (int i = 0; i < blocks; ++i) {
            // An empty `QTextDocument` already holds one block, so the first round only formats
            // it; inserting there would leave an extra empty paragraph at the top.
            if (i > 0)
                cursor.insertBlock(blockFormat(), charFormat());
            else
                cursor.setBlockFormat(blockFormat());
            // One block in ten becomes a list, one in ten a table, and the other eight plain runs.
            const int kind = int(m_random.bounded(10));
            if (kind == 0)
                list(cursor);
            else if (kind == 1)
                table(cursor, 1);
            else
                runs(cursor, document);
        }
    }

private:
    // Gives 0 to n - 1, so n must be positive. Counts that may not be zero are written `1 +
    // pick(n)`.
    int pick(int n) { return int(m_random.bounded(n)); }

    QString text()
    {
        static const QStringList pieces = {
            u"Bonjour"_qs, u" "_qs,      u"été"_qs,    u"œuvre"_qs, u"€"_qs,  u"’"_qs,
            u"…"_qs,       u"{"_qs,      u"}"_qs,      u"\\"_qs,    u"\t"_qs, u"\u2028"_qs,
            u"\u00A0"_qs,  u"Привет"_qs, u"日本語"_qs, u"😀"_qs,     u"ÿ"_qs,  u"x;y"_qs,
            u"\u00AD"_qs,  u"\u2011"_qs, u"12"_qs,     u"?"_qs,     u"'"_qs,  u"\""_qs};
        QString text;
        const int count = 1 + pick(6);
        for (int i = 0; i < count; ++i)
            text += pieces.at(pick(int(pieces.size())));
        return text;
    }

    QColor color() { return QColor(pick(256), pick(256), pick(256)); }

    QTextCharFormat charFormat()
    {
        QTextCharFormat format;
        static const QStringList families = {u"Arial"_qs, u"Times New Roman"_qs, u"Courier New"_qs,
                                             u"Carlito"_qs};
        if (pick(2))
            format.setFontFamilies({families.at(pick(int(families.size())))});
        // Sizes run from 4 to 33.5 points in half points, the unit of RTF's `\fs`, so none needs
        // rounding.
        if (pick(2))
            format.setFontPointSize(4 + pick(60) / 2.0);
        if (pick(3) == 0)
            format.setFontWeight(QFont::Bold);
        if (pick(3) == 0)
            format.setFontItalic(true);
        if (pick(4) == 0) {
            static const QTextCharFormat::UnderlineStyle styles[] = {
                QTextCharFormat::SingleUnderline, QTextCharFormat::DashUnderline,
                QTextCharFormat::DotLine,         QTextCharFormat::DashDotLine,
                QTextCharFormat::DashDotDotLine,  QTextCharFormat::WaveUnderline};
            format.setUnderlineStyle(styles[pick(6)]);
        }
        if (pick(5) == 0)
            format.setFontStrikeOut(true);
        if (pick(8) == 0)
            format.setFontCapitalization(pick(2) ? QFont::AllUppercase : QFont::SmallCaps);
        if (pick(6) == 0)
            format.setVerticalAlignment(pick(2) ? QTextCharFormat::AlignSuperScript
                                                : QTextCharFormat::AlignSubScript);
        if (pick(3) == 0)
            format.setForeground(color());
        if (pick(5) == 0)
            format.setBackground(color());
        return format;
    }

    QTextBlockFormat blockFormat()
    {
        QTextBlockFormat format;
        static const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                                   Qt::AlignJustify};
        format.setAlignment(alignments[pick(4)]);
        // Lengths in whole twips, as RTF holds them.
        if (pick(3) == 0)
            format.setLeftMargin(pick(2000) / 15.0);
        if (pick(4) == 0)
            format.setRightMargin(pick(2000) / 15.0);
        // From -500 to 499 twips, about -33.3 to 33.3 pixels at 15 twips a pixel; negative values
        // give hanging indents.
        if (pick(4) == 0)
            format.setTextIndent((pick(1000) - 500) / 15.0);
        if (pick(4) == 0)
            format.setTopMargin(pick(600) / 15.0);
        if (pick(4) == 0)
            format.setBottomMargin(pick(600) / 15.0);
        // Half of the draws fall to the default and leave the line height unset.
        switch (pick(6)) {
        case 0:
            // 100 to 245 percent. RTF counts proportional spacing in 240ths of a line, so each
            // step of 5 percent is 12 units: 105 percent is 252, with no rounding.
            format.setLineHeight(100 + 5 * pick(30), QTextBlockFormat::ProportionalHeight);
            break;
        case 1:
            // The added 1 is 15 twips, which keeps the height above zero and still a whole number
            // of twips.
            format.setLineHeight(1 + pick(600) / 15.0, QTextBlockFormat::MinimumHeight);
            break;
        case 2:
            format.setLineHeight(1 + pick(600) / 15.0, QTextBlockFormat::FixedHeight);
            break;
        default:
            break;
        }
        if (pick(4) == 0) {
            QList<QTextOption::Tab> tabs;
            static const QTextOption::TabType types[] = {
                QTextOption::LeftTab, QTextOption::RightTab, QTextOption::CenterTab};
            // Stops fall every 720 twips, at 48, 96 and 144 pixels, so they are distinct and
            // already in rising order.
            for (int i = 0, n = 1 + pick(3); i < n; ++i)
                tabs << QTextOption::Tab((i + 1) * 720 / 15.0, types[pick(3)]);
            format.setTabPositions(tabs);
        }
        if (pick(10) == 0)
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        return format;
    }

    void runs(QTextCursor &cursor, QTextDocument &document)
    {
        // May be 0, which leaves the paragraph empty.
        const int count = pick(5);
        for (int i = 0; i < count; ++i) {
            QTextCharFormat format = charFormat();
            if (pick(8) == 0) {
                format.setAnchor(true);
                format.setAnchorHref(u"https://exemple.fr/page?a=%1&b=é"_qs.arg(pick(100)));
            }
            if (pick(12) == 0) {
                QImage image(1 + pick(20), 1 + pick(20), QImage::Format_RGB32);
                image.fill(color());
                // The counter is a member, so names stay distinct over the whole document. A
                // repeated name would replace the resource of an earlier picture.
                const QString name = u"image-%1"_qs.arg(++m_images);
                document.addResource(QTextDocument::ImageResource, QUrl(name), image);
                QTextImageFormat picture;
                // Carries over the run's character format, including its link, so a picture can be
                // inside a link.
                picture.merge(format);
                picture.setName(name);
                // The displayed size is drawn apart from the image's pixel size. It is 15 + 4k
                // twips for k from 0 to 299, at most 1211 twips or about 80.7 pixels.
                picture.setWidth(1 + pick(300) / 15.0 * 4);
                picture.setHeight(1 + pick(300) / 15.0 * 4);
                cursor.insertImage(picture);
                continue;
            }
            cursor.insertText(text(), format);
        }
    }

    void list(QTextCursor &cursor)
    {
        static const QTextListFormat::Style styles[] = {
            QTextListFormat::ListDisc,       QTextListFormat::ListCircle,
            QTextListFormat::ListSquare,     QTextListFormat::ListDecimal,
            QTextListFormat::ListLowerAlpha, QTextListFormat::ListUpperAlpha,
            QTextListFormat::ListLowerRoman, QTextListFormat::ListUpperRoman};
        static const QStringList prefixes = {QString(), u"("_qs, u"n°"_qs};
        static const QStringList suffixes = {u"."_qs, u")"_qs, QString()};
        QTextListFormat format;
        format.setStyle(styles[pick(8)]);
        format.setIndent(1 + pick(3));
        // Qt's list styles are negative and go down: disc is -1, square -3, decimal -4 and upper
        // roman -8. "At most decimal" therefore selects the numbered styles.
        if (format.style() <= QTextListFormat::ListDecimal) { // numbered
            format.setNumberPrefix(prefixes.at(pick(3)));
            format.setNumberSuffix(suffixes.at(pick(3)));
        }
        format.setProperty(ListNumberStart, 1 + pick(20));
        // Bullets of a document's own, which Qt does not draw.
        static const QStringList bullets = {u"–"_qs, u"➢"_qs, u"✓"_qs, u"o"_qs, u"*"_qs};
        // Replaces the style drawn above in one list out of four. A prefix, suffix or start number
        // already set stays in the format.
        if (pick(4) == 0) {
            format.setStyle(QTextListFormat::ListStyleUndefined);
            format.setProperty(ListBulletCharacter, bullets.at(pick(5)));
        }
        // Turns the block the cursor is in into the first item, so no block is inserted before it.
        cursor.createList(format);
        cursor.insertText(text(), charFormat());
        for (int i = 0, n = pick(4); i < n; ++i) {
            // Without a format argument the new block copies the current one, list membership
            // included, which makes it the next item. The list ends when `fill` inserts a block
            // with a fresh format.
            cursor.insertBlock();
            cursor.insertText(text(), charFormat());
        }
    }

    void table(QTextCursor &cursor, int depth)
    {
        const int rows = 1 + pick(4);
        const int columns = 1 + pick(4);
        QTextTableFormat format;
        if (pick(2)) {
            QList<QTextLength> widths;
            // One width per column, from 300 to 3299 twips, or 20 to about 220 pixels.
            for (int c = 0; c < columns; ++c)
                widths << QTextLength(QTextLength::FixedLength, (300 + pick(3000)) / 15.0);
            format.setColumnWidthConstraints(widths);
        }
        QTextTable *table = cursor.insertTable(rows, columns, format);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                QTextCursor cell = table->cellAt(r, c).firstCursorPosition();
                cell.insertText(text(), charFormat());
                if (pick(4) == 0) {
                    cell.insertBlock(blockFormat());
                    cell.insertText(text(), charFormat());
                }
                // `fill` starts at depth 1, so tables nest at most three deep and the recursion
                // ends.
                if (depth < 3 && pick(8) == 0) {
                    cell.insertBlock();
                    // `this->` is needed because the local pointer `table` hides the method. The
                    // call leaves `cell` just after the inner table, so the next text follows it
                    // within the same outer cell.
                    this->table(cell, depth + 1);
                    cell.insertText(text(), charFormat());
                }
            }
        }
        // `insertTable` leaves the cursor in the first cell. Stepping past the table's last
        // position moves it to the block behind, without which later content would land inside the
        // table.
        cursor.setPosition(table->lastPosition() + 1);
    }

    QRandomGenerator m_random;
    int m_images = 0;
};

// A file that cannot be opened and an empty one both give an empty array; `corpus` fails on
// either.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first line where two descriptions part, for a readable failure.
QString firstDifference(const QString &expected, const QString &actual)
{
    const QStringList a = expected.split(u'\n');
    const QStringList b = actual.split(u'\n');
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i) {
        const QString left = a.value(i, u"<none>"_qs);
        const QString right = b.value(i, u"<none>"_qs);
        // Both texts go into one `arg` call, which fills its places in a single pass. Chained
        // calls would also replace a `%3` that happened to be in the first text.
        if (left != right)
            return u"line %1:\n  before: %2\n  after:  %3"_qs.arg(i + 1).arg(left, right);
    }
    return {};
}

} // namespace

class TestRtfRoundTrip : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void generatedDocuments_data();
    void generatedDocuments();
    void corpus_data();
    void corpus();
};

void TestRtfRoundTrip::generatedDocuments_data()
{
    QTest::addColumn<quint32>("seed");
    // Rows are named by seed, so a failing document can be run again alone.
    for (quint32 seed = 1; seed <= 300; ++seed)
        QTest::newRow(qPrintable(QString::number(seed))) << seed;
}

void TestRtfRoundTrip::generatedDocuments()
{
    QFETCH(quint32, seed);
    QTextDocument original;
    Generator(seed).fill(original);
    const QByteArray rtf = rtf::write(original);

    QTextDocument read;
    // A local variable does not hide a namespace before `::`, so `rtf::read` still resolves beside
    // the array `rtf`.
    QCOMPARE(rtf::read(rtf, read).error, rtf::ReadError::None);
    const QString expected = description::describe(original);
    const QString actual = description::describe(read);
    QVERIFY2(expected == actual, qPrintable(firstDifference(expected, actual)));
}

void TestRtfRoundTrip::corpus_data()
{
    QTest::addColumn<QString>("path");
    const QDir dir(corpusDir + u"/files"_qs);
    const QStringList files = dir.entryList({u"*.rtf"_qs}, QDir::Files, QDir::Name);
    // Without this check, a wrong or empty directory would silently leave almost nothing to test.
    QVERIFY2(files.size() >= 60, "the RTF test documents are missing");
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << dir.filePath(file);
    // Lies outside `files`, so the listing does not find it and it does not count towards the 60.
    QTest::newRow("big") << corpusDir + u"/big-debian-reference-fr.rtf"_qs;
}

// Read, written, read again: the second reading describes the same document
// as the first.
void TestRtfRoundTrip::corpus()
{
    QFETCH(QString, path);
    const QByteArray data = readFile(path);
    QVERIFY(!data.isEmpty());
    QTextDocument first;
    // Only `NotRtf` skips the row. After any other error the test goes on with what the reader put
    // in `first`, while the writer's own output must later be read without error.
    if (rtf::read(data, first).error == rtf::ReadError::NotRtf)
        QSKIP("not an RTF document");
    const QByteArray written = rtf::write(first);
    QTextDocument second;
    QCOMPARE(rtf::read(written, second).error, rtf::ReadError::None);
    const QString expected = description::describe(first);
    const QString actual = description::describe(second);
    QVERIFY2(expected == actual, qPrintable(firstDifference(expected, actual)));
}

// Supplies `main` with the application object. The `.moc` include after it is needed because a
// `Q_OBJECT` class is defined in this source file.
QTEST_MAIN(TestRtfRoundTrip)
#include "tst_roundtrip.moc"
