// The statistics of a document and of its selection: words, characters and
// paragraphs as a French reader counts them, pages as printing lays them out,
// and the dialog that shows them.
#include "platform/rtf/RtfReader.h"
#include "platform/text/DocumentPrint.h"
#include "support/TestSupport.h"
#include "textcommands/Statistics.h"
#include "textcommands/StatisticsDialog.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextTable>
#include <QtTest>

// Lets a TextStatistics travel in a QVariant, which addColumn and QFETCH need for the expected
// counts.
Q_DECLARE_METATYPE(TextStatistics)

namespace QTest {
// QCOMPARE calls this to print both sides when they differ. QTest frees the result with delete[],
// so the text is copied by qstrdup, which happens before the temporary byte array dies at the end
// of the statement.
template <> char *toString(const TextStatistics &counts)
{
    return qstrdup(QStringLiteral("%1 words, %2 characters, %3 without spaces, %4 paragraphs")
                       .arg(counts.words)
                       .arg(counts.characters)
                       .arg(counts.charactersWithoutSpaces)
                       .arg(counts.paragraphs)
                       .toUtf8()
                       .constData());
}
} // namespace QTest

namespace {

// Inline RTF is read as the program opens it; anything else is plain text,
// one paragraph a line.
void load(QTextDocument &document, const QString &content)
{
    // The function returns void because a failing QCOMPARE leaves it with a bare return.
    const QByteArray bytes = content.toUtf8();
    if (rtf::isRtf(bytes))
        QCOMPARE(rtf::read(bytes, document).error, rtf::ReadError::None);
    else
        document.setPlainText(content);
}

QTextCursor select(QTextDocument &document, int start, int end)
{
    QTextCursor cursor(&document);
    cursor.setPosition(start);
    // KeepAnchor leaves the anchor at start; a plain move would carry it along and select nothing.
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    return cursor;
}

// A PDF writer on the page documents are printed on by default.
struct PdfPrinter {
    PdfPrinter() : writer(&buffer)
    {
        // A4 is 210 by 297 mm, so margins of 25 mm leave 160 by 247 mm for the text.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(25, 25, 25, 25), QPageLayout::Millimeter));
    }
    // Declared before the writer, which holds its address: members are built in this order and
    // destroyed in reverse, so the buffer outlives the writer.
    QBuffer buffer;
    QPdfWriter writer;
};

// The pages of a PDF file, as a reader of it finds them; -1 without pdftotext.
int pdfPageCount(const QString &path)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // -1 is kept apart from the 0 of a failed run: the caller skips the test on a negative value,
    // whereas 0 goes on to the comparison with the counted pages.
    if (pdftotext.isEmpty())
        return -1;
    QProcess process;
    // The "-" sends the text to standard output instead of a file.
    process.start(pdftotext, {path, QStringLiteral("-")});
    if (!process.waitForFinished() || process.exitCode() != 0)
        return 0;
    // Each page's text ends with a form feed.
    return int(process.readAllStandardOutput().count('\f'));
}

// The texts of the dialog's grid, row by row, as the user reads them.
QStringList gridRows(const QDialog &dialog)
{
    QStringList rows;
    const auto *grid = dialog.findChild<QGridLayout *>();
    // Without a grid the list stays empty, so the caller's comparison fails instead of a null
    // pointer being followed.
    if (!grid)
        return rows;
    for (int row = 0; row < grid->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < grid->columnCount(); ++column) {
            const QLayoutItem *item = grid->itemAtPosition(row, column);
            // An empty cell has no item, and an item may hold something other than a label. Both
            // become an empty text, which keeps the columns aligned: the blank corner of the
            // heading row gives "|Document|Sélection".
            const auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
            cells << (label ? label->text() : QString());
        }
        rows << cells.join(u'|');
    }
    return rows;
}

} // namespace

// The slots ending in _data fill the rows that the slot of the same name then runs through one by
// one. Words, characters and paragraphs are checked against figures worked out by hand; pages are
// also checked against a PDF really printed, and the dialog against the text of its labels.
class TestStatistics : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void documentCounts_data();
    void documentCounts();
    void selectionCounts_data();
    void selectionCounts();
    void tableColumnSelection();
    void pages();
    void pagesAsPrinted();
    void dialog_data();
    void dialog();
};

void TestStatistics::documentCounts_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<TextStatistics>("expected");
    // Words, characters with spaces, without spaces, paragraphs.
    QTest::newRow("elision, straight apostrophe") << "l'été" << TextStatistics{2, 5, 5, 1};
    QTest::newRow("elision, typographic apostrophe") << "l’été" << TextStatistics{2, 5, 5, 1};
    // An elided word counts apart from the one it leans on: « Qu'il », « jusqu’à », « l'heure », «
    // s’il », « lorsqu'on », « c'est » and « l’hiver » give 14 words, and « vienne », « où », «
    // pleut » and « part » bring them to 18.
    QTest::newRow("elided words")
        << "Qu'il vienne jusqu’à l'heure où s’il pleut, lorsqu'on part, c'est l’hiver."
        << TextStatistics{18, 74, 64, 1};
    QTest::newRow("elisions in capitals") << "L'ÉTÉ, C’EST D'OR" << TextStatistics{6, 17, 15, 1};
    QTest::newRow("apostrophe inside a word")
        << "aujourd'hui quelqu’un presqu'île prud'homme" << TextStatistics{4, 43, 40, 1};
    QTest::newRow("hyphenated words")
        << "porte-monnaie, peut-être a-t-il" << TextStatistics{3, 31, 29, 1};
    // A comma or a no-break space between digits keeps a number whole, so 3,5 and 2 500 000 are
    // one word each, and the euro sign is none. Of the 49 characters, 8 ordinary and 3 no-break
    // spaces are left out to make 38.
    QTest::newRow("numbers")
        << QString::fromUtf16(u"12 pommes, 3,5 kg, 1\u202F000 € et 2\u00A0500\u00A0000 habitants")
        << TextStatistics{8, 49, 38, 1};
    QTest::newRow("ordinary space between digits") << "1 000" << TextStatistics{2, 5, 4, 1};
    QTest::newRow("no-break space before a sign")
        << QString::fromUtf16(u"Bonjour\u00A0! 12\u00A0%") << TextStatistics{2, 14, 11, 1};
    // 7 signs and 6 spaces: no words, yet the paragraph counts because it is not blank.
    QTest::newRow("punctuation alone")
        << QString::fromUtf16(u"— : … « » ! ?") << TextStatistics{0, 13, 7, 1};
    QTest::newRow("empty document") << "" << TextStatistics{0, 0, 0, 0};
    // Blank paragraphs are not counted but their spaces and tabs are characters: 2 + 3 + 1 + 10 =
    // 16. Paragraph ends add nothing.
    QTest::newRow("empty paragraphs and spaces only")
        << "Un\n\n   \n\t\nDeux trois" << TextStatistics{3, 16, 11, 2};
    // Both the tab and the line break part words, but only the tab is a character, and it counts
    // as a space: 2 + 1 + 4 + 5 = 12, then 11.
    QTest::newRow("tab and line break")
        << QString::fromUtf16(u"un\tdeux\u2028trois") << TextStatistics{3, 12, 11, 1};
    // A letter with its combining accent is one character and a soft hyphen is none: 3 + 1 + 6 =
    // 10, from 13 UTF-16 units.
    QTest::newRow("combining accent and soft hyphen")
        << QString::fromUtf16(u"e\u0301te\u0301 ca\u00ADhier") << TextStatistics{2, 10, 9, 1};
    QTest::newRow("emoji") << QString::fromUtf16(u"\U0001F600 ok") << TextStatistics{1, 4, 3, 1};
    // Neither the note's text nor its mark in the line is counted: « Voir la note ici. » alone has
    // 17 characters.
    QTest::newRow("footnote mark")
        << "{\\rtf1\\ansi Voir la note{\\footnote Texte de la note.} ici.\\par}"
        << TextStatistics{4, 17, 14, 1};
    // Each filled cell is a paragraph of its own, and a cell's end is not a character: 7 + 5 = 12.
    QTest::newRow("table cells")
        << "{\\rtf1\\ansi\\trowd\\cellx2000\\cellx4000 un deux\\cell trois\\cell\\row}"
        << TextStatistics{3, 12, 11, 2};
}

void TestStatistics::documentCounts()
{
    QFETCH(QString, content);
    QFETCH(TextStatistics, expected);
    QTextDocument document;
    load(document, content);
    QCOMPARE(documentStatistics(document), expected);
    // The whole text selected counts the same.
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    // Holds the two functions to the same rules on every row, the empty document included, where
    // the selection is empty too.
    QCOMPARE(selectionStatistics(all), expected);
}

void TestStatistics::selectionCounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("from"); // the selection begins with the first of these
    QTest::addColumn<QString>("to");   // and ends after the first of these that follows
    QTest::addColumn<TextStatistics>("expected");
    const QString text =
        QStringLiteral("Le premier paragraphe.\n\nLe deuxième, l'été.\nLe troisième.");
    // The words cut by the ends count as words. The pieces have 11, 19 and 5 characters, 35 in
    // all, and the empty paragraph between them is not counted.
    QTest::newRow("across paragraphs") << text << "paragraphe"
                                       << "Le tr" << TextStatistics{7, 35, 32, 3};
    QTest::newRow("part of a word") << text << "rem"
                                    << "ier" << TextStatistics{1, 6, 6, 1};
    // « été » is one word here because the elided « l' » stays outside the selection.
    QTest::newRow("after an elided word") << text << "été"
                                          << "été" << TextStatistics{1, 3, 3, 1};
    // Only two paragraph ends are selected, from position 22 to 24, so there is nothing to count.
    QTest::newRow("the empty paragraph only") << text << "\n\n"
                                              << "\n\n"
                                              << TextStatistics{0, 0, 0, 0};
    // An empty text is found right at the start position, so the selection has no length.
    QTest::newRow("nothing") << text << "Le"
                             << "" << TextStatistics{};
}

void TestStatistics::selectionCounts()
{
    QFETCH(QString, text);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(TextStatistics, expected);
    QTextDocument document;
    document.setPlainText(text);
    // Positions in the document are those of its plain text.
    const int start = int(text.indexOf(from));
    // Searching from start lets both texts be the same: « été » is found at 39 twice, which
    // selects 39 to 42.
    const int end = int(text.indexOf(to, start) + to.size());
    QVERIFY(start >= 0 && end >= start);
    QCOMPARE(selectionStatistics(select(document, start, end)), expected);
}

void TestStatistics::tableColumnSelection()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextTable *table = cursor.insertTable(2, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("un deux"));
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("trois"));
    table->cellAt(1, 0).firstCursorPosition().insertText(QStringLiteral("quatre"));
    table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("cinq six"));
    // The right-hand column, chosen from its first cell to its last: the left
    // one's « quatre » lies between them in the text, and is not chosen.
    QTextCursor column = table->cellAt(0, 1).firstCursorPosition();
    column.setPosition(table->cellAt(1, 1).lastPosition(), QTextCursor::KeepAnchor);
    // Makes sure that Qt treats this as a selection of cells; a plain range of text would not test
    // the column.
    QVERIFY(column.hasComplexSelection());
    // « trois » and « cinq six » make 5 + 8 = 13 characters; with « quatre » there would be 19 and
    // a fourth word.
    QCOMPARE(selectionStatistics(column), (TextStatistics{3, 13, 12, 2}));
}

void TestStatistics::pages()
{
    PdfPrinter printer;
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Première page."));
    QTextBlockFormat newPage;
    newPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    // The format goes to the new block, so the break falls before the second and third paragraphs
    // and not before the first.
    cursor.insertBlock(newPage);
    cursor.insertText(QStringLiteral("Deuxième page."));
    cursor.insertBlock(newPage);
    cursor.insertText(QStringLiteral("Troisième page."));
    QCOMPARE(documentPages(document, printer.writer), 3);

    // The selection printed alone: from the middle of the first page to the
    // middle of the second.
    const int second = document.findBlockByNumber(1).position();
    QCOMPARE(selectionPages(select(document, 3, second + 4), printer.writer), 2);
    // The selected paragraph asks for a page break before it, which must not add a blank page
    // ahead of the selection.
    QCOMPARE(selectionPages(select(document, second, second + 4), printer.writer), 1);
    // A cursor without a selection has no pages, whereas an empty document, below, still has one.
    QCOMPARE(selectionPages(QTextCursor(&document), printer.writer), 0);

    QTextDocument empty;
    QCOMPARE(documentPages(empty, printer.writer), 1);
}

void TestStatistics::pagesAsPrinted()
{
    // Enough text for several pages, longer on a page turned sideways.
    QTextDocument document;
    QStringList paragraphs;
    for (int i = 1; i <= 120; ++i)
        paragraphs << QStringLiteral("Paragraphe %1 : le chat dort au soleil de l'été.").arg(i);
    document.setPlainText(paragraphs.join(u'\n'));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Filled in the order of the loop: portrait at 0, landscape at 1.
    QList<int> counted;
    for (const QPageLayout::Orientation orientation :
         {QPageLayout::Portrait, QPageLayout::Landscape}) {
        const QString path = dir.filePath(QStringLiteral("pages-%1.pdf").arg(int(orientation)));
        {
            // The inner block destroys the writer, and so closes the file, before pdftotext reads
            // it.
            QPdfWriter writer(path);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation,
                                             QMarginsF(25, 25, 25, 25), QPageLayout::Millimeter));
            // Counted with the very writer that prints next, so both use the same page layout.
            counted << documentPages(document, writer);
            QVERIFY(printDocument(document, writer));
        }
        const int printed = pdfPageCount(path);
        if (printed < 0)
            QSKIP("pdftotext (poppler-utils) is missing: the printed pages are not counted");
        QCOMPARE(counted.last(), printed);
    }
    // Guards against a test that passes on a single page or ignores the orientation: the text is
    // 247 mm high in portrait and only 160 mm in landscape, so landscape needs more pages.
    QVERIFY2(
        counted[0] > 1 && counted[1] > counted[0],
        qPrintable(QStringLiteral("%1 portrait, %2 landscape").arg(counted[0]).arg(counted[1])));
}

void TestStatistics::dialog_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QStringList>("rows");
    // %1: the document's pages, as printing lays them out.
    QTest::newRow("with a selection")
        << true
        << QStringList{QStringLiteral("|Document|Sélection"),
                       QStringLiteral("Mots|303|3"),
                       QString::fromUtf16(u"Caractères (espaces compris)|1\u202F713|12"),
                       QString::fromUtf16(u"Caractères (sans les espaces)|1\u202F512|11"),
                       QStringLiteral("Paragraphes|101|1"),
                       QStringLiteral("Pages|%1|1")};
    QTest::newRow("without a selection")
        << false
        << QStringList{QStringLiteral("|Document|Sélection"),
                       QStringLiteral("Mots|303|—"),
                       QString::fromUtf16(u"Caractères (espaces compris)|1\u202F713|—"),
                       QString::fromUtf16(u"Caractères (sans les espaces)|1\u202F512|—"),
                       QStringLiteral("Paragraphes|101|—"),
                       QStringLiteral("Pages|%1|—")};
}

void TestStatistics::dialog()
{
    QFETCH(bool, selected);
    QFETCH(QStringList, rows);
    QTextEdit editor;
    QStringList paragraphs(100, QStringLiteral("Bonjour le monde."));
    paragraphs << QStringLiteral("L'été arrive.");
    editor.setPlainText(paragraphs.join(u'\n'));
    if (selected) {
        QTextCursor cursor = editor.textCursor();
        cursor.movePosition(QTextCursor::End);
        // Steps back over the final full stop, so « L'été arrive » is selected: 12 characters, 11
        // without the space.
        cursor.movePosition(QTextCursor::PreviousCharacter);
        cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
        // textCursor() returned a copy, so the selection reaches the editor only through this
        // call.
        editor.setTextCursor(cursor);
    }
    editor.show();
    editor.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&editor));

    PdfPrinter printer;
    const int pages = documentPages(*editor.document(), printer.writer);
    // Only the last row holds %1. The number is written in the French manner, like the dialog's
    // other figures.
    rows.last() = rows.last().arg(QLocale(QLocale::French, QLocale::France).toString(pages));

    // The callback only records what it sees in these variables, and the checks come after
    // showStatistics has returned, since a failed check inside the callback would leave the
    // callback and not the test.
    bool answered = false;
    bool activated = false;
    QStringList shown;
    QString title;
    QString documentWords;
    QString selectionWords;
    bool selectionColumnEnabled = false;
    QString focused; // the text of the button with the keyboard
    bool closedByEscape = false;
    // Set up before the dialog is opened, because the callback has to close it.
    answerNextModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QDialog *>(modal);
        if (!dialog) {
            // Another kind of window is closed at once, and answered stays false, which fails the
            // test below.
            modal->close();
            return;
        }
        answered = true;
        // The keyboard goes to the dialog once it is the active window.
        dialog->activateWindow();
        activated = QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; });
        title = dialog->windowTitle();
        // The pages come once laid out, away from the window.
        QVERIFY(QTest::qWaitFor([dialog] {
            for (const QLabel *label : dialog->findChildren<QLabel *>())
                if (label->text() == QStringLiteral("…"))
                    return false;
            return true;
        }));
        shown = gridRows(*dialog);
        for (const QLabel *label : dialog->findChildren<QLabel *>()) {
            // Finds the labels by the names given to assistive technology, so these are tested
            // along with the figures.
            if (label->accessibleName() == QStringLiteral("Mots du document"))
                documentWords = label->text();
            if (label->accessibleName() == QStringLiteral("Mots de la sélection")) {
                selectionWords = label->text();
                selectionColumnEnabled = label->isEnabled();
            }
        }
        // Without an active window there may be no focus widget to read or to send the key to.
        if (activated) {
            if (auto *button = qobject_cast<QPushButton *>(QApplication::focusWidget()))
                focused = button->text();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            // Recorded before the fallback below, so that closing by reject() cannot pass for
            // Escape.
            closedByEscape = !dialog->isVisible();
        }
        if (dialog->isVisible())
            dialog->reject();
    });
    StatisticsDialog::showStatistics(editor.textCursor(), printer.writer, &editor);

    QVERIFY(answered);
    QVERIFY(activated);
    // The keyboard is on « Fermer », and Escape closes the dialog.
    QCOMPARE(focused, QStringLiteral("Fermer"));
    QVERIFY(closedByEscape);
    QCOMPARE(title, QStringLiteral("Statistiques"));
    QCOMPARE(shown, rows);
    QCOMPARE(documentWords, QStringLiteral("303"));
    QCOMPARE(selectionWords, selected ? QStringLiteral("3") : QStringLiteral("—"));
    QCOMPARE(selectionColumnEnabled, selected);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

// The editor and the dialog are widgets, so this test needs a full QApplication.
QTEST_MAIN(TestStatistics)
#include "tst_statistics.moc"
