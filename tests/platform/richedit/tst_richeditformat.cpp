#include "platform/richedit/RichEdit.h"
#include "platform/text/DocumentConventions.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

Q_DECLARE_METATYPE(FontAttributes)

// Character and paragraph attributes of the selection, and the rich edit
// format messages.
class TestRichEditFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sizeIsKeptInWholePoints_data();
    void sizeIsKeptInWholePoints();
    void readsTheFirstCharacterWritesTheWholeSelection();
    void faceNameIsCutTo31Characters();
    void automaticColour();
    void wholeFontRoundTrip_data();
    void wholeFontRoundTrip();
    void emptySelectionWritesTheInsertionPoint();
    void highlightAndPositionEffects();
    void effectsOfAMixedSelection();
    void formatChangesUndoAndRedo();
    void malformedRecordsAreRefused();
    void firstLineIndent_data();
    void firstLineIndent();
    void numbering_data();
    void numbering();
    void numberingCountsFromOneAndComesOff();
    void numberingOfAMixedSelection();
    void pageColour();
};

namespace {

constexpr int width = 800;

RichEdit *makeEditor(const QString &text)
{
    auto *edit = new RichEdit;
    edit->resize(width, 400);
    edit->setDefaultAttributes(u"Carlito"_qs, 10);
    edit->setWholeText(text);
    return edit;
}

void select(RichEdit &edit, int start, int end)
{
    QTextCursor cursor(edit.document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
}

QTextCharFormat formatAt(const RichEdit &edit, int position)
{
    QTextCursor cursor(edit.document());
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

void mergeAt(RichEdit &edit, int start, int end, const QTextCharFormat &format)
{
    QTextCursor cursor(edit.document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(format);
}

QTextCharFormat sized(qreal points)
{
    QTextCharFormat format;
    format.setFontPointSize(points);
    return format;
}

// The marks shown before the paragraphs; Qt draws a bullet as a shape.
QStringList itemTexts(const RichEdit &edit)
{
    QStringList texts;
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
    format.dwMask = PFM_NUMBERING | PFM_NUMBERINGSTART | PFM_NUMBERINGSTYLE;
    format.wNumbering = quint16(numbering);
    format.wNumberingStart = 1;
    format.wNumberingStyle = quint16(style);
    QVERIFY(edit.setParaFormat(format));
    ParaFormat tab;
    tab.dwMask = PFM_NUMBERINGTAB;
    tab.wNumberingTab = 350;
    QVERIFY(edit.setParaFormat(tab));
}

} // namespace

void TestRichEditFormat::sizeIsKeptInWholePoints_data()
{
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("read");

    QTest::newRow("ordinary") << 12 << 12;
    QTest::newRow("above what the size box allows") << 150 << 150;
    QTest::newRow("zero keeps the smallest size") << 0 << 1;
    QTest::newRow("negative keeps the smallest size") << -4 << 1;
    QTest::newRow("beyond the control's largest") << 100000 << 1638;
}

void TestRichEditFormat::sizeIsKeptInWholePoints()
{
    QFETCH(int, written);
    QFETCH(int, read);

    std::unique_ptr<RichEdit> edit(makeEditor(u"abc"_qs));
    edit->selectAll();
    edit->setSelSize(written);
    QCOMPARE(edit->selSize(), read);
    QCOMPARE(formatAt(*edit, 2).fontPointSize(), qreal(read));

    // A size that is not whole is read truncated.
    mergeAt(*edit, 0, 3, sized(10.9));
    QCOMPARE(edit->selSize(), 10);
}

void TestRichEditFormat::readsTheFirstCharacterWritesTheWholeSelection()
{
    std::unique_ptr<RichEdit> edit(makeEditor(u"petit GRAND\nsuite"_qs));
    mergeAt(*edit, 0, 5, sized(8));
    mergeAt(*edit, 6, 11, sized(20));
    select(*edit, 0, 14);
    QCOMPARE(edit->selSize(), 8);

    edit->setSelSize(edit->selSize() + 1);
    for (int position : {0, 4, 6, 10, 12, 13})
        QCOMPARE(formatAt(*edit, position).fontPointSize(), 9.0);
    QCOMPARE(formatAt(*edit, 15).fontPointSize(), 0.0); // outside: untouched
    // Unset sizes read as the default size.
    select(*edit, 14, 16);
    QCOMPARE(edit->selSize(), 10);
}

void TestRichEditFormat::faceNameIsCutTo31Characters()
{
    std::unique_ptr<RichEdit> edit(makeEditor(u"abc"_qs));
    QCOMPARE(edit->selFaceName(), u"Carlito"_qs); // the default
    edit->selectAll();
    const QString longName = u"Une police au nom bien trop long pour tenir"_qs;
    edit->setSelFaceName(longName);
    QCOMPARE(edit->selFaceName(), longName.left(31));
    QCOMPARE(formatAt(*edit, 1).font().family(), longName.left(31));
    edit->setSelFaceName(u"DejaVu Sans"_qs);
    QCOMPARE(edit->selFaceName(), u"DejaVu Sans"_qs);
}

void TestRichEditFormat::automaticColour()
{
    std::unique_ptr<RichEdit> edit(makeEditor(u"abc"_qs));
    edit->selectAll();
    QVERIFY(!edit->selColor().isValid());
    edit->setSelColor(QColor(Qt::red));
    QCOMPARE(edit->selColor(), QColor(Qt::red));
    // Black is a colour of its own, not the automatic one.
    edit->setSelColor(QColor(Qt::black));
    QCOMPARE(edit->selColor(), QColor(Qt::black));
    edit->setSelColor(QColor());
    QVERIFY(!edit->selColor().isValid());
    QVERIFY(!formatAt(*edit, 1).hasProperty(QTextFormat::ForegroundBrush));
}

void TestRichEditFormat::wholeFontRoundTrip_data()
{
    QTest::addColumn<FontAttributes>("font");
    using Pitch = FontAttributes::Pitch;

    FontAttributes plain{QColor(), u"Carlito"_qs, 11, false, false, false, false, Pitch::Default};
    QTest::newRow("plain, automatic colour") << plain;
    FontAttributes styled{QColor(0, 0, 200), u"DejaVu Serif"_qs, 18, true, true, false, false,
                          Pitch::Variable};
    QTest::newRow("bold italic, coloured") << styled;
    FontAttributes lined{QColor(Qt::darkGreen), u"Carlito"_qs, 7, false, false, true, true,
                         Pitch::Fixed};
    QTest::newRow("underline strike-out, fixed pitch") << lined;
}

void TestRichEditFormat::wholeFontRoundTrip()
{
    QFETCH(FontAttributes, font);

    std::unique_ptr<RichEdit> edit(makeEditor(u"un deux"_qs));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontFixedPitch(true);
    bold.setForeground(QColor(Qt::magenta));
    mergeAt(*edit, 3, 7, bold); // mixed: the font dialog's font replaces all
    edit->selectAll();
    edit->setSelFont(font);
    QCOMPARE(edit->selFont(), font);
    select(*edit, 4, 6);
    QCOMPARE(edit->selFont(), font);

    // Through the font dialog's QFont and back, colour aside.
    const FontAttributes viaDialog = FontAttributes::fromFont(font.toFont(), font.color);
    QCOMPARE(viaDialog.name, font.name);
    QCOMPARE(viaDialog.size, font.size);
    QCOMPARE(viaDialog.bold, font.bold);
    QCOMPARE(viaDialog.underline, font.underline);
}

void TestRichEditFormat::emptySelectionWritesTheInsertionPoint()
{
    std::unique_ptr<RichEdit> edit(makeEditor(u"abc"_qs));
    edit->setSelStart(3);
    edit->setSelSize(20);
    edit->setSelColor(QColor(Qt::blue));
    CharFormat highlight;
    highlight.dwMask = CFM_BACKCOLOR;
    highlight.crBackColor = QColor(255, 255, 0);
    QVERIFY(edit->setCharFormat(highlight));
    QCOMPARE(edit->selSize(), 20);

    QTest::keyClicks(edit.get(), u"xy"_qs);
    QCOMPARE(edit->wholeText(), u"abcxy"_qs);
    const QTextCharFormat typed = formatAt(*edit, 4);
    QCOMPARE(typed.fontPointSize(), 20.0);
    QCOMPARE(typed.foreground().color(), QColor(Qt::blue));
    QCOMPARE(typed.background().color(), QColor(255, 255, 0));
    QCOMPARE(formatAt(*edit, 2).fontPointSize(), 0.0);
    QVERIFY(!formatAt(*edit, 2).hasProperty(QTextFormat::BackgroundBrush));
}

void TestRichEditFormat::highlightAndPositionEffects()
{
    std::unique_ptr<RichEdit> edit(makeEditor(u"H2O et x2"_qs));
    select(*edit, 1, 2);
    CharFormat format;
    format.dwMask = CFM_SUBSCRIPT;
    format.dwEffects = CFE_SUBSCRIPT;
    QVERIFY(edit->setCharFormat(format));
    QCOMPARE(formatAt(*edit, 1).verticalAlignment(), QTextCharFormat::AlignSubScript);

    CharFormat read;
    QVERIFY(edit->getCharFormat(read));
    QCOMPARE(read.dwEffects & CFM_SUBSCRIPT, CFE_SUBSCRIPT);
    QVERIFY(read.dwMask & CFM_SUBSCRIPT);

    // One mask for both: superscript replaces subscript, 0 restores the line.
    format.dwEffects = CFE_SUPERSCRIPT;
    QVERIFY(edit->setCharFormat(format));
    QVERIFY(edit->getCharFormat(read));
    QCOMPARE(read.dwEffects & CFM_SUBSCRIPT, CFE_SUPERSCRIPT);
    format.dwEffects = 0;
    QVERIFY(edit->setCharFormat(format));
    QCOMPARE(formatAt(*edit, 1).verticalAlignment(), QTextCharFormat::AlignNormal);

    CharFormat yellow;
    yellow.dwMask = CFM_BACKCOLOR;
    yellow.crBackColor = QColor(255, 255, 0);
    QVERIFY(edit->setCharFormat(yellow));
    QVERIFY(edit->getCharFormat(read));
    QCOMPARE(read.dwEffects & CFE_AUTOBACKCOLOR, 0u);
    QCOMPARE(read.crBackColor, QColor(255, 255, 0));
    CharFormat automatic;
    automatic.dwMask = CFM_BACKCOLOR;
    automatic.dwEffects = CFE_AUTOBACKCOLOR;
    QVERIFY(edit->setCharFormat(automatic));
    QVERIFY(!formatAt(*edit, 1).hasProperty(QTextFormat::BackgroundBrush));
    QVERIFY(edit->getCharFormat(read));
    QCOMPARE(read.dwEffects & CFE_AUTOBACKCOLOR, CFE_AUTOBACKCOLOR);
}

void TestRichEditFormat::effectsOfAMixedSelection()
{
    std::unique_ptr<RichEdit> edit(makeEditor(u"abcd"_qs));
    QTextCharFormat sub;
    sub.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    sub.setBackground(QColor(Qt::yellow));
    mergeAt(*edit, 0, 2, sub);
    select(*edit, 0, 4);
    CharFormat read;
    QVERIFY(edit->getCharFormat(read));
    // Neither member is alike, and no effect covers every character.
    QCOMPARE(read.dwMask & (CFM_SUBSCRIPT | CFM_BACKCOLOR), 0u);
    QCOMPARE(read.dwEffects & (CFE_SUBSCRIPT | CFE_AUTOBACKCOLOR), 0u);
    select(*edit, 0, 2);
    QVERIFY(edit->getCharFormat(read));
    QCOMPARE(read.dwMask & (CFM_SUBSCRIPT | CFM_BACKCOLOR), CFM_SUBSCRIPT | CFM_BACKCOLOR);
    QCOMPARE(read.dwEffects & CFE_SUBSCRIPT, CFE_SUBSCRIPT);
}

void TestRichEditFormat::formatChangesUndoAndRedo()
{
    std::unique_ptr<RichEdit> edit(makeEditor(u"un\ndeux"_qs));
    edit->selectAll();
    CharFormat yellow;
    yellow.dwMask = CFM_BACKCOLOR;
    yellow.crBackColor = QColor(255, 255, 0);
    QVERIFY(edit->setCharFormat(yellow));
    edit->redo(); // nothing undone yet: nothing changes
    QCOMPARE(formatAt(*edit, 4).background().color(), QColor(255, 255, 0));

    edit->undo(); // the change on both paragraphs is one step
    QVERIFY(!formatAt(*edit, 0).hasProperty(QTextFormat::BackgroundBrush));
    QVERIFY(!formatAt(*edit, 4).hasProperty(QTextFormat::BackgroundBrush));
    edit->redo();
    QCOMPARE(formatAt(*edit, 0).background().color(), QColor(255, 255, 0));
    QCOMPARE(formatAt(*edit, 4).background().color(), QColor(255, 255, 0));
}

void TestRichEditFormat::malformedRecordsAreRefused()
{
    std::unique_ptr<RichEdit> edit(makeEditor(u"un"_qs));
    edit->selectAll();
    CharFormat shortRecord;
    shortRecord.cbSize = 60;
    shortRecord.dwMask = CFM_SUBSCRIPT;
    shortRecord.dwEffects = CFE_SUBSCRIPT;
    QVERIFY(!edit->setCharFormat(shortRecord));
    QVERIFY(!edit->getCharFormat(shortRecord));
    QCOMPARE(formatAt(*edit, 0).verticalAlignment(), QTextCharFormat::AlignNormal);

    ParaFormat unknownKind;
    unknownKind.dwMask = PFM_NUMBERING;
    unknownKind.wNumbering = 7;
    QVERIFY(!edit->setParaFormat(unknownKind));
    ParaFormat unknownStyle;
    unknownStyle.dwMask = PFM_NUMBERING | PFM_NUMBERINGSTYLE;
    unknownStyle.wNumbering = 2;
    unknownStyle.wNumberingStyle = 0x250;
    QVERIFY(!edit->setParaFormat(unknownStyle));
    QVERIFY(!edit->document()->begin().textList());
}

void TestRichEditFormat::firstLineIndent_data()
{
    QTest::addColumn<QList<int>>("leftTwips");  // every line
    QTest::addColumn<QList<int>>("firstTwips"); // the first line beyond that
    QTest::addColumn<int>("read");
    QTest::addColumn<int>("added");

    QTest::newRow("30.5 points, others differ")
        << QList<int>{0, 400, 720} << QList<int>{610, 0, -360} << 30 << 80;
    QTest::newRow("hanging indent") << QList<int>{720, 720} << QList<int>{-360, -360} << 18 << 20;
    QTest::newRow("negative, truncated toward zero")
        << QList<int>{0, 0} << QList<int>{-30, 100} << -1 << 20;
    QTest::newRow("no indent") << QList<int>{0} << QList<int>{0} << 0 << 80;
}

void TestRichEditFormat::firstLineIndent()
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
        QTextCursor(block).mergeBlockFormat(format);
    }

    edit->selectAll();
    QCOMPARE(edit->paragraphFirstIndent(), read);
    edit->setParagraphFirstIndent(read + added);
    edit->setSelStart(0);

    block = edit->document()->begin();
    for (int i = 0; i < leftTwips.size(); ++i, block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        QCOMPARE(documentUnitsToTwips(format.leftMargin() + format.textIndent()),
                 (read + added) * 20);
        // The other lines keep their offset to the first.
        QCOMPARE(documentUnitsToTwips(format.textIndent()), firstTwips[i]);
    }
    QCOMPARE(edit->paragraphFirstIndent(), read + added);
}

void TestRichEditFormat::numbering_data()
{
    QTest::addColumn<int>("kind");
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

void TestRichEditFormat::numbering()
{
    QFETCH(int, kind);
    QFETCH(int, style);
    QFETCH(QStringList, items);

    std::unique_ptr<RichEdit> edit(makeEditor(u"un\ndeux\ntrois\nquatre"_qs));
    select(*edit, 1, 10); // from "un" into "trois"
    applyNumbering(*edit, kind, style);
    QCOMPARE(itemTexts(*edit), items + QStringList{QString()});

    edit->setSelStart(4); // the caret in "deux"
    ParaFormat read;
    read.dwMask = PFM_STARTINDENT;
    QVERIFY(edit->getParaFormat(read));
    QCOMPARE(int(read.wNumbering), kind);
    QCOMPARE(int(read.wNumberingStart), 1);
    QCOMPARE(int(read.wNumberingTab), 350);
    if (kind > 1)
        QCOMPARE(int(read.wNumberingStyle), style);

    // Kept on the list itself, so that a writer finds it.
    const QTextListFormat list = edit->document()->begin().textList()->format();
    QCOMPARE(list.intProperty(ListNumberTab), 350);
    QCOMPARE(list.intProperty(ListNumberStart), 1);
}

void TestRichEditFormat::numberingCountsFromOneAndComesOff()
{
    std::unique_ptr<RichEdit> edit(makeEditor(u"un\ndeux\ntrois"_qs));
    QTextBlockFormat indented;
    indented.setLeftMargin(30);
    QTextCursor(edit->document()->findBlockByNumber(1)).mergeBlockFormat(indented);

    edit->selectAll();
    applyNumbering(*edit, 2, 0x200);
    QCOMPARE(itemTexts(*edit), (QStringList{u"1."_qs, u"2."_qs, u"3."_qs}));

    // Numbering the last two again starts them at 1.
    select(*edit, 4, 10);
    applyNumbering(*edit, 6, 0x200);
    QCOMPARE(itemTexts(*edit), (QStringList{u"1."_qs, u"I."_qs, u"II."_qs}));

    // A selection that ends where a paragraph starts leaves that paragraph.
    select(*edit, 0, 3);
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
    QCOMPARE(second.blockFormat().indent(), 0);
    QCOMPARE(edit->wholeText(), u"un\ndeux\ntrois"_qs);
}

void TestRichEditFormat::numberingOfAMixedSelection()
{
    std::unique_ptr<RichEdit> edit(makeEditor(u"un\ndeux"_qs));
    select(*edit, 0, 1);
    applyNumbering(*edit, 4, 0x200);
    edit->selectAll();
    ParaFormat read;
    QVERIFY(edit->getParaFormat(read));
    QCOMPARE(int(read.wNumbering), 4); // the first paragraph's
    QCOMPARE(read.dwMask & PFM_NUMBERING, 0u);
    QCOMPARE(read.dwMask & PFM_STARTINDENT, PFM_STARTINDENT);

    // A list that another program wrote with its own marks.
    QTextListFormat dashed;
    dashed.setStyle(QTextListFormat::ListDecimal);
    dashed.setNumberSuffix(u"-"_qs);
    QTextCursor(edit->document()->findBlockByNumber(1)).createList(dashed);
    edit->setSelStart(5);
    QVERIFY(edit->getParaFormat(read));
    QCOMPARE(int(read.wNumbering), 2);
    QVERIFY(read.wNumberingStyle != 0x200);
}

void TestRichEditFormat::pageColour()
{
    std::unique_ptr<RichEdit> edit(makeEditor(u"abc"_qs));
    edit->setPageColor(QColor(200, 230, 255));
    QCOMPARE(edit->pageColor(), QColor(200, 230, 255));
    QCOMPARE(edit->viewport()->palette().color(QPalette::Base), QColor(200, 230, 255));
    // It colours the editor, not the document.
    QVERIFY(!edit->document()->toHtml().contains(u"#c8e6ff"_qs, Qt::CaseInsensitive));
    edit->Clear();
    edit->setWholeText(u"autre"_qs);
    QCOMPARE(edit->pageColor(), QColor(200, 230, 255));
}

QTEST_MAIN(TestRichEditFormat)
#include "tst_richeditformat.moc"
