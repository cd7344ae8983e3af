/*
 * Checks first-line indents and paragraph numbering in a RichEdit, and that both RTF and
 * ParaFormat carry them correctly. Indents are set in points through the editor and compared in
 * twips, 20 to the point, after conversion from document units. Numbering goes in through
 * applyNumbering and is checked as visible marks through itemTexts and as fields through
 * getParaFormat. The save test skips the editor widget and passes documents through the RTF reader
 * and writer, while the last test renders a list and measures the mark in the pixels.
 */
#include "platform/richedit/RichEdit.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/text/DocumentConventions.h"
#include "support/EditorHelpers.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>

// Paragraph attributes: first-line indent and numbering.
class TestRichEditParagraph : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstLineIndent_data();
    void firstLineIndent();
    void openingIndentIsNotSaved_data();
    void openingIndentIsNotSaved();
    void numbering_data();
    void numbering();
    void numberingCountsFromOneAndComesOff();
    void numberingOfAMixedSelection();
    void documentBulletShown_data();
    void documentBulletShown();
};

namespace {

// The marks shown before the paragraphs; Qt draws a bullet as a shape.
QStringList itemTexts(const RichEdit &edit)
{
    QStringList texts;
    // One entry per paragraph, in document order, and an empty string for a paragraph in no list,
    // so positions in the result match block numbers. The disc gets a fixed U+2022 in place of
    // itemText.
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        const QTextList *list = block.textList();
        if (!list)
            texts.append(QString());
        else if (list->format().style() == QTextListFormat::ListDisc)
            texts.append(QString(QChar(0x2022)));
        else
            texts.append(list->itemText(block));
    }
    return texts;
}

// What the numbering commands send: kind, start 1 and style, then the tab.
void applyNumbering(RichEdit &edit, int numbering, int style)
{
    ParaFormat format;
    // dwMask names the fields that count in this call. The tab is left out here and follows in a
    // second call, so the editor has to add it to the list just made without losing kind, start or
    // style.
    format.dwMask = PFM_NUMBERING | PFM_NUMBERINGSTART | PFM_NUMBERINGSTYLE;
    format.wNumbering = quint16(numbering);
    format.wNumberingStart = 1;
    format.wNumberingStyle = quint16(style);
    // In a helper, a failing QVERIFY returns from the helper alone: the test is marked as failed,
    // but its caller carries on.
    QVERIFY(edit.setParaFormat(format));
    ParaFormat tab;
    tab.dwMask = PFM_NUMBERINGTAB;
    tab.wNumberingTab = 350;
    QVERIFY(edit.setParaFormat(tab));
}

// Every paragraph's indents, in twips: left, first line, right; a list
// item's also its list's indent.
QStringList paragraphIndents(const QTextDocument &document)
{
    QStringList indents;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        // For example, a first paragraph with just a 300-twip first-line indent gives "0: 0 300
        // 0". Whole twips keep rounding in document units out of the comparison.
        QString indent = QStringLiteral("%1: %2 %3 %4")
                             .arg(block.blockNumber())
                             .arg(documentUnitsToTwips(format.leftMargin()))
                             .arg(documentUnitsToTwips(format.textIndent()))
                             .arg(documentUnitsToTwips(format.rightMargin()));
        if (const QTextList *list = block.textList())
            indent += QStringLiteral(" list %1").arg(list->format().indent());
        indents.append(indent);
    }
    return indents;
}

// A bulleted list between indented paragraphs, the second list item
// indented further, and a paragraph with a left margin of its own.
const QByteArray kListDocument =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Calibri;}}\n"
    "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}"
    "{\\levelnumbers;}\\fi-360\\li720}\\listid1}}\n"
    "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}\n"
    "\\pard\\fi300 Intro\\par\n"
    "\\pard\\ls1\\fi-360\\li720 un\\par\n"
    "\\pard\\ls1\\fi-360\\li1440 deux\\par\n"
    "\\pard\\li567\\ri300 Apr\\'e8s\\par\n"
    "\\pard Fin\\par}";

} // namespace

void TestRichEditParagraph::firstLineIndent_data()
{
    QTest::addColumn<QList<int>>("leftTwips");  // every line
    QTest::addColumn<QList<int>>("firstTwips"); // the first line beyond that
    // In whole points, for the first paragraph: left margin plus first-line indent, divided by 20.
    QTest::addColumn<int>("read");
    QTest::addColumn<int>("added");

    // The first paragraph gives (0 + 610) / 20 = 30.5, read as 30. Setting 30 + 80 = 110 points
    // puts all first lines at 2200 twips, so the left margins must become 1590, 2200 and 2560 to
    // keep the offsets 610, 0 and -360.
    QTest::newRow("30.5 points, others differ")
        << QList<int>{0, 400, 720} << QList<int>{610, 0, -360} << 30 << 80;
    // (720 - 360) / 20 = 18. The new value is 38 points or 760 twips, which moves the left margin
    // to 1120.
    QTest::newRow("hanging indent") << QList<int>{720, 720} << QList<int>{-360, -360} << 18 << 20;
    // -30 / 20 = -1.5 becomes -1, where rounding down would give -2. Adding 20 gives 19 points, or
    // 380 twips.
    QTest::newRow("negative, truncated toward zero")
        << QList<int>{0, 0} << QList<int>{-30, 100} << -1 << 20;
    QTest::newRow("no indent") << QList<int>{0} << QList<int>{0} << 0 << 80;
}

void TestRichEditParagraph::firstLineIndent()
{
    QFETCH(QList<int>, leftTwips);
    QFETCH(QList<int>, firstTwips);
    QFETCH(int, read);
    QFETCH(int, added);

    QStringList lines;
    for (int i = 0; i < leftTwips.size(); ++i)
        lines.append(u"Paragraphe %1, assez long pour aller à la ligne une fois au moins "_qs.arg(i)
                         .repeated(3));
    std::unique_ptr<RichEdit> edit(makeEditor(lines.join(u'\n')));
    QTextBlock block = edit->document()->begin();
    for (int i = 0; i < leftTwips.size(); ++i, block = block.next()) {
        QTextBlockFormat format;
        format.setLeftMargin(twipsToDocumentUnits(leftTwips[i]));
        format.setTextIndent(twipsToDocumentUnits(firstTwips[i]));
        // The indents are written straight into the document, so the starting state does not
        // depend on the setter under test.
        QTextCursor(block).mergeBlockFormat(format);
    }

    edit->selectAll();
    QCOMPARE(edit->paragraphFirstIndent(), read);
    edit->setParagraphFirstIndent(read + added);
    edit->setSelStart(0);

    block = edit->document()->begin();
    for (int i = 0; i < leftTwips.size(); ++i, block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        // Left margin plus text indent is where the first line starts, and that is the value set
        // for the whole selection.
        QCOMPARE(documentUnitsToTwips(format.leftMargin() + format.textIndent()),
                 (read + added) * 20);
        // The other lines keep their offset to the first.
        QCOMPARE(documentUnitsToTwips(format.textIndent()), firstTwips[i]);
    }
    QCOMPARE(edit->paragraphFirstIndent(), read + added);
}

void TestRichEditParagraph::openingIndentIsNotSaved_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("list between indented paragraphs") << kListDocument;
    // The build defines the macro as a string literal, which joins with the path after it. If the
    // folder is missing or holds no .rtf file, entryList is empty and just the row above runs.
    const QDir corpus(QStringLiteral(ONDALINE_TEST_DATA_DIR "/rtf/files"));
    for (const QString &name : corpus.entryList({QStringLiteral("*.rtf")}, QDir::Files)) {
        QFile file(corpus.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTest::newRow(qPrintable(name)) << file.readAll();
    }
}

void TestRichEditParagraph::openingIndentIsNotSaved()
{
    // Opened with the indent the editor adds, then saved without an edit,
    // three times over: the file keeps the paragraphs' indents it had.
    QFETCH(QByteArray, file);
    QTextDocument original;
    rtf::read(file, original);
    // The reference is taken from a plain read, before any indent is added.
    const QStringList indents = paragraphIndents(original);

    QByteArray saved = file;
    // Each cycle opens what the one before saved, so an added indent that leaked into the file
    // would show up at once and grow with the next cycles.
    for (int cycle = 1; cycle <= 3; ++cycle) {
        QTextDocument opened;
        rtf::read(saved, opened);
        // The added indent is present in the document handed to the writer, so the writer has to
        // recognise it and leave it out.
        RichEdit::indentFromFirstParagraph(opened, 80);
        saved = rtf::write(opened);
        QTextDocument reread;
        rtf::read(saved, reread);
        QCOMPARE(paragraphIndents(reread), indents);
    }
}

void TestRichEditParagraph::numbering_data()
{
    QTest::addColumn<int>("kind");
    // The style picks the punctuation around the number, as the rows show: 0x000 gives "1)", 0x100
    // "(1)", 0x200 "1." and 0x300 the number alone.
    QTest::addColumn<int>("style");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("arabic") << 2 << 0x200 << QStringList{u"1."_qs, u"2."_qs, u"3."_qs};
    QTest::newRow("lower letters") << 3 << 0x200 << QStringList{u"a."_qs, u"b."_qs, u"c."_qs};
    QTest::newRow("upper letters") << 4 << 0x200 << QStringList{u"A."_qs, u"B."_qs, u"C."_qs};
    QTest::newRow("lower roman") << 5 << 0x200 << QStringList{u"i."_qs, u"ii."_qs, u"iii."_qs};
    QTest::newRow("upper roman") << 6 << 0x200 << QStringList{u"I."_qs, u"II."_qs, u"III."_qs};
    QTest::newRow("parenthesis after") << 2 << 0x000 << QStringList{u"1)"_qs, u"2)"_qs, u"3)"_qs};
    QTest::newRow("parentheses") << 2 << 0x100 << QStringList{u"(1)"_qs, u"(2)"_qs, u"(3)"_qs};
    QTest::newRow("number alone") << 6 << 0x300 << QStringList{u"I"_qs, u"II"_qs, u"III"_qs};
    QTest::newRow("bullet") << 1 << 0x200
                            << QStringList{QString(QChar(0x2022)), QString(QChar(0x2022)),
                                           QString(QChar(0x2022))};
}

void TestRichEditParagraph::numbering()
{
    QFETCH(int, kind);
    QFETCH(int, style);
    QFETCH(QStringList, items);

    std::unique_ptr<RichEdit> edit(makeEditor(u"un\ndeux\ntrois\nquatre"_qs));
    select(*edit, 1, 10); // from "un" into "trois"
    applyNumbering(*edit, kind, style);
    // Paragraphs touched only in part are numbered whole, while "quatre", outside the selection,
    // stays without a mark.
    QCOMPARE(itemTexts(*edit), items + QStringList{QString()});

    edit->setSelStart(4); // the caret in "deux"
    ParaFormat read;
    // The mask names just the start indent, yet the numbering fields are expected to be filled in
    // as well.
    read.dwMask = PFM_STARTINDENT;
    QVERIFY(edit->getParaFormat(read));
    QCOMPARE(int(read.wNumbering), kind);
    QCOMPARE(int(read.wNumberingStart), 1);
    QCOMPARE(int(read.wNumberingTab), 350);
    // For a bullet, kind 1, the style reported is left open, since there is no number to
    // punctuate.
    if (kind > 1)
        QCOMPARE(int(read.wNumberingStyle), style);

    // Kept on the list itself, so that a writer finds it.
    const QTextListFormat list = edit->document()->begin().textList()->format();
    QCOMPARE(list.intProperty(ListNumberTab), 350);
    QCOMPARE(list.intProperty(ListNumberStart), 1);
}

void TestRichEditParagraph::numberingCountsFromOneAndComesOff()
{
    std::unique_ptr<RichEdit> edit(makeEditor(u"un\ndeux\ntrois"_qs));
    QTextBlockFormat indented;
    // An indent on "deux" alone, in document units, which the last checks expect back unchanged.
    indented.setLeftMargin(30);
    QTextCursor(edit->document()->findBlockByNumber(1)).mergeBlockFormat(indented);

    edit->selectAll();
    applyNumbering(*edit, 2, 0x200);
    QCOMPARE(itemTexts(*edit), (QStringList{u"1."_qs, u"2."_qs, u"3."_qs}));

    // Numbering the last two again starts them at 1.
    select(*edit, 4, 10);
    applyNumbering(*edit, 6, 0x200);
    // "un" stays in the first list and keeps its mark; the other two form a new list counted from
    // 1.
    QCOMPARE(itemTexts(*edit), (QStringList{u"1."_qs, u"I."_qs, u"II."_qs}));

    // A selection that ends where a paragraph starts leaves that paragraph.
    select(*edit, 0, 3);
    // Kind 0 takes the numbering off. With "un" and its line break filling positions 0 to 2,
    // position 3 is the start of "deux", which must keep its "I.".
    applyNumbering(*edit, 0, 0);
    QCOMPARE(itemTexts(*edit), (QStringList{QString(), u"I."_qs, u"II."_qs}));

    // Off and on again leaves the paragraphs' own indent as it was.
    edit->selectAll();
    applyNumbering(*edit, 0, 0);
    applyNumbering(*edit, 2, 0x200);
    applyNumbering(*edit, 0, 0);
    QCOMPARE(itemTexts(*edit), (QStringList{QString(), QString(), QString()}));
    const QTextBlock second = edit->document()->findBlockByNumber(1);
    QCOMPARE(second.blockFormat().leftMargin(), 30.0);
    // Numbering must not leave a block indent behind either, as that would shift the paragraph
    // even with the right margin.
    QCOMPARE(second.blockFormat().indent(), 0);
    QCOMPARE(edit->wholeText(), u"un\ndeux\ntrois"_qs);
}

void TestRichEditParagraph::numberingOfAMixedSelection()
{
    std::unique_ptr<RichEdit> edit(makeEditor(u"un\ndeux"_qs));
    select(*edit, 0, 1);
    applyNumbering(*edit, 4, 0x200);
    edit->selectAll();
    ParaFormat read;
    QVERIFY(edit->getParaFormat(read));
    QCOMPARE(int(read.wNumbering), 4); // the first paragraph's
    // A cleared bit in the mask says that the selection is mixed: "un" is numbered and "deux" is
    // not. The start indent is the same in both paragraphs, so its bit stays set.
    QCOMPARE(read.dwMask & PFM_NUMBERING, 0u);
    QCOMPARE(read.dwMask & PFM_STARTINDENT, PFM_STARTINDENT);

    // A list that another program wrote with its own marks.
    QTextListFormat dashed;
    // Marks of the form "1-" match none of the styles that the numbering rows use, so the kind
    // must read as arabic, 2, but the style must not claim the full stop of 0x200.
    dashed.setStyle(QTextListFormat::ListDecimal);
    dashed.setNumberSuffix(u"-"_qs);
    QTextCursor(edit->document()->findBlockByNumber(1)).createList(dashed);
    // Position 5 lies in "deux", which covers 3 to 6.
    edit->setSelStart(5);
    QVERIFY(edit->getParaFormat(read));
    QCOMPARE(int(read.wNumbering), 2);
    QVERIFY(read.wNumberingStyle != 0x200);
}

void TestRichEditParagraph::documentBulletShown_data()
{
    // A piece of RTF placed inside the \leveltext group of the file written below.
    QTest::addColumn<QByteArray>("levelText");
    QTest::addColumn<bool>("flat"); // the mark drawn: a dash, or Qt's disc

    QTest::newRow("en dash") << QByteArray("\\'01\\'96") << true;
    QTest::newRow("bullet") << QByteArray("\\'01\\u8226 ?") << false;
}

// A list that another program wrote with an en dash shows the dash where Qt
// would draw its disc, and counts as bullets.
void TestRichEditParagraph::documentBulletShown()
{
    QFETCH(QByteArray, levelText);
    QFETCH(bool, flat);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"liste.rtf"_qs);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Carlito;}}{\\*\\listtable{\\list"
               "{\\listlevel\\levelnfc23{\\leveltext" +
               levelText +
               ";}}\\listid1}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
               "\\pard\\ls1\\fs32 un\\par deux\\par\\pard fin\\par}");
    // Closing flushes the bytes to disk, which has to happen before the editor reads the path.
    file.close();

    RichEdit edit;
    edit.resize(600, 300);
    edit.setReadOnly(true); // no caret in the picture
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.LoadFromFile(path);
    // Lets pending events run, so that layout and painting can catch up with the loaded document
    // before it is measured.
    QTest::qWait(0);

    ParaFormat read;
    QVERIFY(edit.getParaFormat(read));
    QCOMPARE(int(read.wNumbering), 1);

    // What is drawn left of the first item's text.
    const QTextBlock first = edit.document()->begin();
    // The line's rectangle is relative to its block, so the block's position is added to get
    // document coordinates. They serve as viewport pixels below, which holds while the view is at
    // the top.
    const QRectF text = first.layout()->lineAt(0).naturalTextRect().translated(
        edit.document()->documentLayout()->blockBoundingRect(first).topLeft());
    const QImage image = edit.viewport()->grab().toImage();
    // Grows to the bounding box of the dark pixels found; it stays empty if there are none.
    QRect box;
    for (int y = int(text.top()); y < int(text.bottom()); ++y) {
        // Stops short of the text, so that the soft edge of the first letter is not counted as
        // part of the mark.
        for (int x = 0; x < int(text.left()) - 1; ++x) {
            // qGray runs from 0 for black to 255 for white; the limit drops the background and the
            // faint edge pixels that would widen the box.
            if (qGray(image.pixel(x, y)) < 160)
                box |= QRect(x, y, 1, 1);
        }
    }
    const QString size = u"%1x%2"_qs.arg(box.width()).arg(box.height());
    QVERIFY2(!box.isEmpty(), "no mark before the item");
    // A dash must be at least three times as wide as high: 12x3 passes, 5x5 does not. The disc may
    // differ by one pixel, such as 6x5, because of how its edge falls on the pixel grid.
    if (flat)
        QVERIFY2(box.width() >= 3 * box.height(), qPrintable(size));
    else
        QVERIFY2(qAbs(box.width() - box.height()) <= 1, qPrintable(size));
}

QTEST_MAIN(TestRichEditParagraph)
#include "tst_richeditparagraph.moc"
