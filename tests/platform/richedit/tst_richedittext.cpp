/*
 * Drives a RichEdit through its text, line, selection and search calls, and checks the text,
 * positions and formats that come out. Where several cases share one check, a _data function fills
 * a table and the slot of the same name fetches its columns, once for each row. Every test builds
 * its own editor and fills it with setWholeText, so no state passes between them. Positions and
 * lines count from 0, and a line break takes one position.
 */
#include "platform/richedit/RichEdit.h"
#include "support/EditorHelpers.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

// The editor's text, line list, selection and search.
class TestRichEditText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wholeTextIsSetOnlyWhenItDiffers();
    void settingWholeTextDropsFormattingAndCanBeUndone();
    void lineList_data();
    void lineList();
    void replacingALineKeepsItsParagraph();
    void insertingALine_data();
    void insertingALine();
    void insertedLineTakesTheFormatOfItsPlace();
    void selection_data();
    void selection();
    void replacingTheSelection();
    void find_data();
    void find();
    void lineOfACharacter_data();
    void lineOfACharacter();
    void firstCharacterOfALine_data();
    void firstCharacterOfALine();
};

namespace {} // namespace

void TestRichEditText::wholeTextIsSetOnlyWhenItDiffers()
{
    RichEdit edit;
    edit.setWholeText(u"Un. Deux.\ntrois"_qs);
    QCOMPARE(edit.wholeText(), u"Un. Deux.\ntrois"_qs);
    // The bold is a witness: setting a text anew drops formatting, so bold that is still there
    // afterwards shows the call was skipped.
    makeBold(edit, 0, 2);

    // The same text, even with other line breaks, changes nothing at all.
    edit.setWholeText(u"Un. Deux.\r\ntrois"_qs);
    QCOMPARE(formatAt(edit, 0).fontWeight(), int(QFont::Bold));

    // One break more is a real difference: the text is replaced and the bold on the first two
    // characters goes with it.
    edit.setWholeText(u"Un. \nDeux.\ntrois"_qs);
    QCOMPARE(edit.wholeText(), u"Un. \nDeux.\ntrois"_qs);
    QCOMPARE(edit.document()->blockCount(), 3);
    QCOMPARE(formatAt(edit, 0).fontWeight(), int(QFont::Normal));
}

void TestRichEditText::settingWholeTextDropsFormattingAndCanBeUndone()
{
    RichEdit edit;
    edit.setWholeText(u"un\ndeux"_qs);
    // The list hangs on the paragraphs, not on the characters, so replacing the characters alone
    // would leave it in place.
    QTextCursor cursor(edit.document());
    cursor.select(QTextCursor::Document);
    cursor.createList(QTextListFormat::ListDecimal);
    QVERIFY(edit.document()->begin().textList());

    // Differs from the old text in case alone, so the comparison that skips an equal text has to
    // be case-sensitive for the list to go.
    edit.setWholeText(u"Un\nDeux"_qs);
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next())
        QVERIFY(!block.textList());

    // One undo has to bring back both the text and the list, so the replacement must be a single
    // undo step.
    edit.undo();
    QCOMPARE(edit.wholeText(), u"un\ndeux"_qs);
    QVERIFY(edit.document()->begin().textList());
}

void TestRichEditText::lineList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    // A QTextDocument holds at least one block even when empty, so zero lines means that an empty
    // last paragraph is not counted.
    QTest::newRow("empty document") << QString() << QStringList();
    QTest::newRow("one line") << u"un"_qs << QStringList{u"un"_qs};
    // Two empty paragraphs, of which the last is not counted: one empty line remains.
    QTest::newRow("a break alone") << u"\n"_qs << QStringList{QString()};
    QTest::newRow("empty last line not counted")
        << u"un\ndeux\n"_qs << QStringList{u"un"_qs, u"deux"_qs};
    QTest::newRow("empty lines inside")
        << u"un\n\n  \ndeux"_qs << QStringList{u"un"_qs, QString(), u"  "_qs, u"deux"_qs};
    // 500 times 4 characters is 2000, far more than fits across the 200 pixels the test gives the
    // editor; lines are paragraphs, however they wrap.
    QTest::newRow("a long paragraph is one line")
        << QString(u"mot "_qs.repeated(500)) << QStringList{u"mot "_qs.repeated(500)};
}

void TestRichEditText::lineList()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);

    RichEdit edit;
    edit.resize(200, 200);
    edit.setWholeText(text);
    QCOMPARE(edit.lineCount(), lines.size());
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(edit.line(i), lines.at(i));
    // An index outside the list gives an empty string. For "un\ndeux\n" index 2 is the empty last
    // paragraph that lineCount() leaves out.
    QCOMPARE(edit.line(lines.size()), QString());
    QCOMPARE(edit.line(-1), QString());
}

void TestRichEditText::replacingALineKeepsItsParagraph()
{
    RichEdit edit;
    edit.setWholeText(u"  premier  \nsecond"_qs);
    // The cursor stands at 0 with no selection, so the alignment and the list below go to the
    // first paragraph alone.
    QTextCursor cursor(edit.document());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.mergeBlockFormat(centred);
    cursor.createList(QTextListFormat::ListDecimal);
    makeBold(edit, 0, 3); // the first characters only
    // Makes the check after setLine() mean something: there was a step to undo before the call.
    QVERIFY(edit.document()->isUndoAvailable());

    edit.setLine(0, u"Premier"_qs);

    QCOMPARE(edit.line(0), u"Premier"_qs);
    QCOMPARE(edit.line(1), u"second"_qs);
    QCOMPARE(edit.lineCount(), 2);
    const QTextBlock first = edit.document()->begin();
    QCOMPARE(first.blockFormat().alignment(), Qt::AlignHCenter);
    QVERIFY(first.textList());
    // The whole line takes the format of its first character.
    QCOMPARE(formatAt(edit, 0).fontWeight(), int(QFont::Bold));
    // "Premier" fills positions 0 to 6 and its break is at 7, so 6 is its last letter and 8 the
    // "e" of "second", which must stay as it was.
    QCOMPARE(formatAt(edit, 6).fontWeight(), int(QFont::Bold));
    QCOMPARE(formatAt(edit, 8).fontWeight(), int(QFont::Normal));
    // Not an undo step: nothing to undo that would replay old positions.
    QVERIFY(!edit.document()->isUndoAvailable());

    // There are two lines, so index 5 names none and the call changes nothing.
    edit.setLine(5, u"hors"_qs);
    QCOMPARE(edit.wholeText(), u"Premier\nsecond"_qs);
}

void TestRichEditText::insertingALine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caretAfter");

    // The line goes at the start of the caret's line, whose text moves down
    // unsplit; the caret ends at the start of its old line.
    QTest::newRow("caret in the first line") << u"un\ndeux"_qs << 1 << u"NEW\nun\ndeux"_qs << 4;
    // Position 5 lies in "deux", which starts at 3. "NEW" and its break take 4 positions, so the
    // old line now starts at 3 + 4 = 7; the caret goes there and not to 5 + 4 = 9.
    QTest::newRow("caret in the middle of a line")
        << u"un\ndeux"_qs << 5 << u"un\nNEW\ndeux"_qs << 7;
    QTest::newRow("caret at the end of a line") << u"un\ndeux"_qs << 7 << u"un\nNEW\ndeux"_qs << 7;
    // The caret is in the empty last paragraph, which lineCount() leaves out but which can still
    // be inserted before.
    QTest::newRow("document of one break, caret after it") << u"\n"_qs << 1 << u"\nNEW\n"_qs << 5;
}

void TestRichEditText::insertingALine()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, expected);
    QFETCH(int, caretAfter);

    RichEdit edit;
    edit.setWholeText(text);
    edit.setSelStart(caret);
    // The line number comes from the caret, as a caller inserting "here" would get it.
    edit.insertLine(edit.lineFromChar(edit.SelStart()), u"NEW"_qs);
    QCOMPARE(edit.wholeText(), expected);
    QCOMPARE(edit.SelStart(), caretAfter);
    QCOMPARE(edit.SelLength(), 0);
}

void TestRichEditText::insertedLineTakesTheFormatOfItsPlace()
{
    RichEdit edit;
    edit.setWholeText(u"un\ndeux"_qs);
    // Positions 3 to 6 are "deux", the whole second line. The new line starts at 3 too, so bold
    // found there afterwards was taken over from the line it pushed down.
    makeBold(edit, 3, 7);
    QTextCursor cursor(edit.document()->findBlockByNumber(1));
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    cursor.mergeBlockFormat(right);

    edit.insertLine(1, u"NEW"_qs);
    QCOMPARE(edit.line(1), u"NEW"_qs);
    QCOMPARE(formatAt(edit, 3).fontWeight(), int(QFont::Bold));
    QCOMPARE(edit.document()->findBlockByNumber(1).blockFormat().alignment(), Qt::AlignRight);
    // The line pushed down must keep its own alignment as well as lend it to the new one.
    QCOMPARE(edit.document()->findBlockByNumber(2).blockFormat().alignment(), Qt::AlignRight);

    // One past the last paragraph adds a last line.
    edit.insertLine(3, u"fin"_qs);
    QCOMPARE(edit.wholeText(), u"un\nNEW\ndeux\nfin"_qs);
    // Index 9 would leave a gap after the four lines, so nothing is added.
    edit.insertLine(9, u"rien"_qs);
    QCOMPARE(edit.lineCount(), 4);
}

void TestRichEditText::selection_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("selected");

    // Document "un\ndeux": 7 characters, the break counting one.
    QTest::newRow("inside a line") << 3 << 2 << 3 << 2 << u"de"_qs;
    QTest::newRow("over a break") << 1 << 3 << 1 << 3 << u"n\nd"_qs;
    QTest::newRow("caret only") << 4 << 0 << 4 << 0 << QString();
    // 5 + 50 is cut to the end of the text at 7, which leaves a length of 2.
    QTest::newRow("length past the end") << 5 << 50 << 5 << 2 << u"ux"_qs;
    QTest::newRow("start past the end") << 40 << 1 << 7 << 0 << QString();
    // The start is raised to 0 first and the length counted from there, so two characters are
    // selected, not none.
    QTest::newRow("negative start") << -3 << 2 << 0 << 2 << u"un"_qs;
}

void TestRichEditText::selection()
{
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, selected);

    RichEdit edit;
    edit.setWholeText(u"un\ndeux"_qs);
    // The start has to be set before the length, since setting it cancels the selection.
    edit.setSelStart(start);
    edit.setSelLength(length);
    QCOMPARE(edit.SelStart(), selStart);
    QCOMPARE(edit.SelLength(), selLength);
    // Line breaks come out as '\n', where QTextCursor::selectedText() would give U+2029.
    QCOMPARE(edit.SelText(), selected);

    edit.setSelStart(0); // cancels the selection
    QCOMPARE(edit.SelLength(), 0);
    edit.selectAll();
    QCOMPARE(edit.SelText(), u"un\ndeux"_qs);
}

void TestRichEditText::replacingTheSelection()
{
    RichEdit edit;
    edit.setWholeText(u"un été chaud"_qs);
    makeBold(edit, 3, 6); // "été"
    select(edit, 3, 8);   // "été c", starting bold
    edit.setSelText(u"ÉTÉ C"_qs);

    QCOMPARE(edit.wholeText(), u"un ÉTÉ Chaud"_qs);
    QCOMPARE(edit.SelLength(), 0);
    // The caret ends after the new text: 3 + 5 characters = 8.
    QCOMPARE(edit.SelStart(), 8);
    // Position 7 is the "C", put in place of a plain "c": the new text takes the format of the
    // selection's first character throughout. The "h" at 8 was outside the selection and stays
    // plain.
    QCOMPARE(formatAt(edit, 7).fontWeight(), int(QFont::Bold));
    QCOMPARE(formatAt(edit, 8).fontWeight(), int(QFont::Normal));
    QVERIFY(!edit.document()->isUndoAvailable());

    // Nothing selected and nothing to put: nothing changes.
    edit.setSelText(QString());
    QCOMPARE(edit.wholeText(), u"un ÉTÉ Chaud"_qs);
}

void TestRichEditText::find_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("found");

    using O = RichEdit::FindOption;
    // The options column holds plain ints, which find() turns back into FindOptions. A length of
    // -1 searches to the end of the text.
    const int matchCase = int(O::MatchCase);
    const int wholeWord = int(O::WholeWord);
    // Document "Le chat\nLES CHATS chatons\nchat": lines at 0, 8 and 26.
    QTest::newRow("first hit") << u"chat"_qs << 0 << -1 << matchCase << 3;
    // The hit at 3 begins before the start, and "CHATS" at 12 differs in case, so the beginning of
    // "chatons" at 18 is found.
    QTest::newRow("from a start") << u"chat"_qs << 4 << -1 << matchCase << 18;
    QTest::newRow("any case") << u"chat"_qs << 4 << -1 << 0 << 12;
    QTest::newRow("case differs") << u"CHATONS"_qs << 0 << -1 << matchCase << -1;
    QTest::newRow("whole word skips chats and chatons")
        << u"chat"_qs << 4 << -1 << (matchCase | wholeWord) << 26;
    QTest::newRow("whole word, any case") << u"les"_qs << 0 << -1 << wholeWord << 8;
    // "chatons" fills 18 to 24. The range from 10 with length 14 stops before 24 and cuts off the
    // last letter; the next row, one longer, just holds it.
    QTest::newRow("hit must lie within the range") << u"chatons"_qs << 10 << 14 << matchCase << -1;
    QTest::newRow("hit ending at the range's end") << u"chatons"_qs << 10 << 15 << matchCase << 18;
    QTest::newRow("start past the end") << u"chat"_qs << 60 << -1 << 0 << -1;
    QTest::newRow("empty text") << QString() << 0 << -1 << 0 << -1;
    // The search starts inside "chatons", crosses into the last paragraph, and its range of 19 +
    // 100 runs past the text's 30 characters without harm.
    QTest::newRow("last paragraph") << u"chat"_qs << 19 << 100 << wholeWord << 26;
}

void TestRichEditText::find()
{
    QFETCH(QString, what);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, options);
    QFETCH(int, found);

    RichEdit edit;
    edit.setWholeText(u"Le chat\nLES CHATS chatons\nchat"_qs);
    QCOMPARE(edit.FindText(what, start, length, RichEdit::FindOptions(options)), found);
}

void TestRichEditText::lineOfACharacter_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("line");

    // "ab\ncd\n\nef": lines start at 0, 3, 6 and 7.
    QTest::newRow("start") << 0 << 0;
    QTest::newRow("the break belongs to its line") << 2 << 0;
    QTest::newRow("second line") << 3 << 1;
    QTest::newRow("empty line") << 6 << 2;
    QTest::newRow("last character") << 8 << 3;
    QTest::newRow("end of the text") << 9 << 3;
    // A position past the end counts as the last line, whereas lineIndex() answers -1 for a line
    // that does not exist.
    QTest::newRow("past the end") << 100 << 3;
    QTest::newRow("-1: the caret's line (at 4)") << -1 << 1;
}

void TestRichEditText::lineOfACharacter()
{
    QFETCH(int, position);
    QFETCH(int, line);

    RichEdit edit;
    edit.setWholeText(u"ab\ncd\n\nef"_qs);
    // Puts the caret in "cd", off the line's start, for the row that passes -1.
    edit.setSelStart(4);
    QCOMPARE(edit.lineFromChar(position), line);
}

void TestRichEditText::firstCharacterOfALine_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("position");

    QTest::newRow("first") << 0 << 0;
    QTest::newRow("second") << 1 << 3;
    QTest::newRow("empty") << 2 << 6;
    QTest::newRow("last") << 3 << 7;
    // As a result -1 means no such line; as an argument, in the next row, it means the caret's
    // line.
    QTest::newRow("no such line") << 4 << -1;
    QTest::newRow("-1: the caret's line (at 4)") << -1 << 3;
}

void TestRichEditText::firstCharacterOfALine()
{
    QFETCH(int, line);
    QFETCH(int, position);

    RichEdit edit;
    edit.setWholeText(u"ab\ncd\n\nef"_qs);
    edit.setSelStart(4);
    QCOMPARE(edit.lineIndex(line), position);
}

QTEST_MAIN(TestRichEditText)
#include "tst_richedittext.moc"
