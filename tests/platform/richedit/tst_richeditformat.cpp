/*
 * Checks how RichEdit reads and writes character formats: the simple selection properties, the
 * whole font as FontAttributes, and the mask-based CharFormat and ParaFormat records. Most tests
 * build an editor from a text, prepare mixed formats with mergeAt(), select a range, call a
 * setter, then compare the editor's own getter with the format stored in the document. Looking at
 * both matters, because a getter could report a value the document does not hold. The last test
 * goes further and takes pasted HTML through the RTF writer and reader to see that the sizes shown
 * survive a save. Tests share no editor, so their order does not matter.
 */
#include "platform/richedit/RichEdit.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "support/EditorHelpers.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

// Lets FontAttributes travel in a QVariant, which the data table of wholeFontRoundTrip() needs.
// The macro has to stand outside any namespace and before the first addColumn<FontAttributes>().
Q_DECLARE_METATYPE(FontAttributes)

// Character attributes of the selection and the character format messages.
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
    void pageColour();
    void pastedSizesAreSaved_data();
    void pastedSizesAreSaved();
};

namespace {

// The size a character is shown at, in points.
qreal shownSize(const QTextDocument &document, int position)
{
    // The text's own formats, as the layout takes them, with the document's
    // size as the one that relative sizes scale.
    const QTextBlock block = document.findBlock(position);
    // Formats belong to fragments, runs of characters formatted alike, so the loop looks for the
    // run that covers the position.
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.contains(position))
            return fragment.charFormat().font().pointSizeF();
    }
    // Reached when no fragment covers the position, for example at a paragraph's end. No expected
    // size is negative, so a comparison with it fails.
    return -1;
}

// Holds the size and no other property, so merging it leaves fonts, colours and weights as they
// were.
QTextCharFormat sized(qreal points)
{
    QTextCharFormat format;
    format.setFontPointSize(points);
    return format;
}

} // namespace

void TestRichEditFormat::sizeIsKeptInWholePoints_data()
{
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("read");

    QTest::newRow("ordinary") << 12 << 12;
    QTest::newRow("above what the size box allows") << 150 << 150;
    // Sizes are clamped at both ends rather than refused: 0 and -4 both end as 1, and 100000 ends
    // as 1638.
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
    // The clamped value must be in the document too, here on the "c", and not only in what
    // selSize() answers.
    QCOMPARE(formatAt(*edit, 2).fontPointSize(), qreal(read));

    // A size that is not whole is read truncated.
    mergeAt(*edit, 0, 3, sized(10.9));
    // 10.9 reads as 10; rounding would give 11.
    QCOMPARE(edit->selSize(), 10);
}

void TestRichEditFormat::readsTheFirstCharacterWritesTheWholeSelection()
{
    std::unique_ptr<RichEdit> edit(makeEditor(u"petit GRAND\nsuite"_qs));
    // "petit" is at 0 to 4, "GRAND" at 6 to 10 and "suite" at 12 to 16. The space at 5 and the
    // whole second paragraph keep no size of their own.
    mergeAt(*edit, 0, 5, sized(8));
    mergeAt(*edit, 6, 11, sized(20));
    select(*edit, 0, 14);
    // The selection holds 8, 20 and unset sizes; the first character decides.
    QCOMPARE(edit->selSize(), 8);

    // One step up from the 8 just read gives 9 to the whole selection. The 20 of "GRAND" becomes 9
    // as well, not 21.
    edit->setSelSize(edit->selSize() + 1);
    for (int position : {0, 4, 6, 10, 12, 13})
        QCOMPARE(formatAt(*edit, position).fontPointSize(), 9.0);
    // fontPointSize() answers 0 for a format in which no size is set.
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
    // 43 characters long; the first 31 end in the middle of a word: "Une police au nom bien trop
    // lon".
    const QString longName = u"Une police au nom bien trop long pour tenir"_qs;
    edit->setSelFaceName(longName);
    QCOMPARE(edit->selFaceName(), longName.left(31));
    // The cut name is also the one stored in the text, so the getter is not shortening a longer
    // one.
    QCOMPARE(formatAt(*edit, 1).font().family(), longName.left(31));
    edit->setSelFaceName(u"DejaVu Sans"_qs);
    QCOMPARE(edit->selFaceName(), u"DejaVu Sans"_qs);
}

void TestRichEditFormat::automaticColour()
{
    std::unique_ptr<RichEdit> edit(makeEditor(u"abc"_qs));
    edit->selectAll();
    // An invalid QColor stands for the automatic colour, both when read and when set.
    QVERIFY(!edit->selColor().isValid());
    edit->setSelColor(QColor(Qt::red));
    QCOMPARE(edit->selColor(), QColor(Qt::red));
    // Black is a colour of its own, not the automatic one.
    edit->setSelColor(QColor(Qt::black));
    QCOMPARE(edit->selColor(), QColor(Qt::black));
    edit->setSelColor(QColor());
    QVERIFY(!edit->selColor().isValid());
    // Going back to automatic must remove the brush property. A leftover brush would fix the
    // colour in the text.
    QVERIFY(!formatAt(*edit, 1).hasProperty(QTextFormat::ForegroundBrush));
}

void TestRichEditFormat::wholeFontRoundTrip_data()
{
    QTest::addColumn<FontAttributes>("font");
    using Pitch = FontAttributes::Pitch;

    // In the four flags, the first pair is bold and italic and the second underline and
    // strike-out, as the styled rows below show.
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
    // Only "deux" gets the bold, fixed-pitch, magenta format; "un " stays plain, so the selection
    // is mixed before the font is set.
    mergeAt(*edit, 3, 7, bold); // mixed: the font dialog's font replaces all
    edit->selectAll();
    edit->setSelFont(font);
    QCOMPARE(edit->selFont(), font);
    // The reading of the whole selection could come from "un " alone. This one lies inside "deux",
    // where a bold or magenta left behind would show.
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
    // Puts the cursor after the "c" with nothing selected. The three changes that follow must add
    // up in the format of the next typed text, each keeping the ones before it.
    edit->setSelStart(3);
    edit->setSelSize(20);
    edit->setSelColor(QColor(Qt::blue));
    CharFormat highlight;
    // dwMask names the members that count; the other members of the record are left out of the
    // change.
    highlight.dwMask = CFM_BACKCOLOR;
    highlight.crBackColor = QColor(255, 255, 0);
    QVERIFY(edit->setCharFormat(highlight));
    QCOMPARE(edit->selSize(), 20);

    QTest::keyClicks(edit.get(), u"xy"_qs);
    QCOMPARE(edit->wholeText(), u"abcxy"_qs);
    // The typed "x" is at 3 and "y" at 4. Checking the second one shows that the format lasts
    // beyond the first key.
    const QTextCharFormat typed = formatAt(*edit, 4);
    QCOMPARE(typed.fontPointSize(), 20.0);
    QCOMPARE(typed.foreground().color(), QColor(Qt::blue));
    QCOMPARE(typed.background().color(), QColor(255, 255, 0));
    // The "c" before the cursor must keep its unset size and background: an empty selection
    // changes no existing text.
    QCOMPARE(formatAt(*edit, 2).fontPointSize(), 0.0);
    QVERIFY(!formatAt(*edit, 2).hasProperty(QTextFormat::BackgroundBrush));
}

void TestRichEditFormat::highlightAndPositionEffects()
{
    std::unique_ptr<RichEdit> edit(makeEditor(u"H2O et x2"_qs));
    // Selects the "2" of "H2O".
    select(*edit, 1, 2);
    CharFormat format;
    format.dwMask = CFM_SUBSCRIPT;
    format.dwEffects = CFE_SUBSCRIPT;
    QVERIFY(edit->setCharFormat(format));
    QCOMPARE(formatAt(*edit, 1).verticalAlignment(), QTextCharFormat::AlignSubScript);

    CharFormat read;
    QVERIFY(edit->getCharFormat(read));
    // CFM_SUBSCRIPT covers the bits of both position effects, so this comparison also proves that
    // superscript is off.
    QCOMPARE(read.dwEffects & CFM_SUBSCRIPT, CFE_SUBSCRIPT);
    QVERIFY(read.dwMask & CFM_SUBSCRIPT);

    // One mask for both: superscript replaces subscript, 0 restores the line.
    format.dwEffects = CFE_SUPERSCRIPT;
    QVERIFY(edit->setCharFormat(format));
    QVERIFY(edit->getCharFormat(read));
    QCOMPARE(read.dwEffects & CFM_SUBSCRIPT, CFE_SUPERSCRIPT);
    // The mask still names the position effects, so a 0 here means switching them off, not leaving
    // them alone.
    format.dwEffects = 0;
    QVERIFY(edit->setCharFormat(format));
    QCOMPARE(formatAt(*edit, 1).verticalAlignment(), QTextCharFormat::AlignNormal);

    CharFormat yellow;
    yellow.dwMask = CFM_BACKCOLOR;
    yellow.crBackColor = QColor(255, 255, 0);
    QVERIFY(edit->setCharFormat(yellow));
    QVERIFY(edit->getCharFormat(read));
    // A real highlight colour and the automatic background exclude each other: setting yellow must
    // clear the automatic bit.
    QCOMPARE(read.dwEffects & CFE_AUTOBACKCOLOR, 0u);
    QCOMPARE(read.crBackColor, QColor(255, 255, 0));
    CharFormat automatic;
    automatic.dwMask = CFM_BACKCOLOR;
    // With this effect set the record asks for no highlight, and the brush property goes from the
    // text instead of being replaced by some colour.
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
    // "ab" becomes subscript on yellow while "cd" stays plain, so the full selection disagrees on
    // both members.
    mergeAt(*edit, 0, 2, sub);
    select(*edit, 0, 4);
    CharFormat read;
    QVERIFY(edit->getCharFormat(read));
    // Neither member is alike, and no effect covers every character.
    QCOMPARE(read.dwMask & (CFM_SUBSCRIPT | CFM_BACKCOLOR), 0u);
    // "cd" is not subscript and "ab" has a background of its own, so neither effect holds for the
    // whole selection.
    QCOMPARE(read.dwEffects & (CFE_SUBSCRIPT | CFE_AUTOBACKCOLOR), 0u);
    select(*edit, 0, 2);
    // The same record is used again. The bits cleared by the mixed reading must come back, so the
    // call fills in the mask rather than using it as a filter.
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
    // "un" is at 0 and 1 and "deux" at 3 to 6; position 4 lies in the second paragraph.
    QCOMPARE(formatAt(*edit, 4).background().color(), QColor(255, 255, 0));

    edit->undo(); // the change on both paragraphs is one step
    // One character from each paragraph is checked, as an undo that took back only the last
    // paragraph's change would leave the first one yellow.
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
    // The CharFormat records in the other tests keep the cbSize they are built with and are
    // accepted. This one is refused for writing and for reading.
    shortRecord.cbSize = 60;
    shortRecord.dwMask = CFM_SUBSCRIPT;
    shortRecord.dwEffects = CFE_SUBSCRIPT;
    QVERIFY(!edit->setCharFormat(shortRecord));
    QVERIFY(!edit->getCharFormat(shortRecord));
    // A refused record must not be applied in part: the subscript it asked for is absent.
    QCOMPARE(formatAt(*edit, 0).verticalAlignment(), QTextCharFormat::AlignNormal);

    ParaFormat unknownKind;
    unknownKind.dwMask = PFM_NUMBERING;
    unknownKind.wNumbering = 7;
    QVERIFY(!edit->setParaFormat(unknownKind));
    ParaFormat unknownStyle;
    unknownStyle.dwMask = PFM_NUMBERING | PFM_NUMBERINGSTYLE;
    unknownStyle.wNumbering = 2;
    // Here the numbering kind differs from the 7 above and the style is the odd value; one unknown
    // member is enough to refuse the whole record.
    unknownStyle.wNumberingStyle = 0x250;
    QVERIFY(!edit->setParaFormat(unknownStyle));
    // Neither refused record may have put the paragraph into a list.
    QVERIFY(!edit->document()->begin().textList());
}

void TestRichEditFormat::pageColour()
{
    std::unique_ptr<RichEdit> edit(makeEditor(u"abc"_qs));
    edit->setPageColor(QColor(200, 230, 255));
    QCOMPARE(edit->pageColor(), QColor(200, 230, 255));
    // The colour is painted through the viewport's palette, which is why the document's HTML below
    // knows nothing of it; #c8e6ff is 200, 230, 255 in hexadecimal.
    QCOMPARE(edit->viewport()->palette().color(QPalette::Base), QColor(200, 230, 255));
    // It colours the editor, not the document.
    QVERIFY(!edit->document()->toHtml().contains(u"#c8e6ff"_qs, Qt::CaseInsensitive));
    // Emptying the editor and giving it a new text must both leave the page colour alone.
    edit->Clear();
    edit->setWholeText(u"autre"_qs);
    QCOMPARE(edit->pageColor(), QColor(200, 230, 255));
}

void TestRichEditFormat::pastedSizesAreSaved_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("word");
    QTest::addColumn<qreal>("shown");
    // The sizes follow from a default of 10 points and Qt's factors for relative sizes: 2 for h1,
    // 1.2 for h3, 1.5 for x-large and 0.8 for small.
    QTest::newRow("heading 1") << u"<h1>Titre</h1><p>corps</p>"_qs << u"Titre"_qs << 20.0;
    QTest::newRow("heading 3") << u"<h3>Titre</h3><p>corps</p>"_qs << u"Titre"_qs << 12.0;
    QTest::newRow("x-large") << u"<p>un <span style='font-size:x-large'>gros</span> mot</p>"_qs
                             << u"gros"_qs << 15.0;
    QTest::newRow("small") << u"<p>un <small>petit</small> mot</p>"_qs << u"petit"_qs << 8.0;
}

void TestRichEditFormat::pastedSizesAreSaved()
{
    // Another program's HTML pasted with the keyboard: the sizes it shows
    // are the ones saved, and the size command still changes them.
    QFETCH(QString, html);
    QFETCH(QString, word);
    QFETCH(qreal, shown);
    std::unique_ptr<RichEdit> edit(makeEditor(QString()));
    edit->show();
    QVERIFY(QTest::qWaitForWindowExposed(edit.get()));
    auto *data = new QMimeData;
    data->setHtml(html);
    QApplication::clipboard()->setMimeData(data);
    QTest::keyClick(edit.get(), Qt::Key_V, Qt::ControlModifier);
    const int at = edit->toPlainText().indexOf(word);
    // Without the word there would be no position to measure, so the test stops here.
    QVERIFY(at >= 0);
    QCOMPARE(shownSize(*edit->document(), at), shown);

    QTextDocument saved;
    // Same default font as the editor: a size saved as relative would otherwise scale from another
    // base and the comparison would mean nothing.
    saved.setDefaultFont(edit->document()->defaultFont());
    rtf::read(rtf::write(*edit->document()), saved);
    QCOMPARE(shownSize(saved, saved.toPlainText().indexOf(word)), shown);

    // The size commands start from the size shown.
    select(*edit, at, at + int(word.size()));
    QCOMPARE(edit->selSize(), int(shown));
    // For heading 1 this writes 21, and 21 must be shown. The relative size from the HTML must not
    // scale the new one again.
    edit->setSelSize(edit->selSize() + 1);
    QCOMPARE(shownSize(*edit->document(), at), shown + 1);
}

// Each slot runs with the rows of the slot of the same name ending in _data, where there is one.
QTEST_MAIN(TestRichEditFormat)
#include "tst_richeditformat.moc"
