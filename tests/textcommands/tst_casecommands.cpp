/*
 * Triggers the case and line-splitting actions of Form1 on its editor and compares the text,
 * formats, caret, scroll position and undo steps with what is expected. The form is made once and
 * shared, so each test puts its own text in the editor before it triggers anything. The two
 * loaders clear the undo history at their end, so that a single undo has to bring back the loaded
 * text. The short documents are finished when trigger() returns; long ones go on from the event
 * loop, and paragraphChangesWaiting tells when they are done.
 */
#include "app/Startup.h"
#include "app/Unit1.h"

#include "platform/actions/Action.h"
#include "platform/model/DocumentModel.h"
#include "platform/richedit/RichEdit.h"
#include "platform/rtf/RtfReader.h"
#include "textcommands/CaseRules.h"
#include "textcommands/StagedRewrite.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QtTest>

namespace {

// A document with a bold word and a numbered list.
void loadFormattedDocument(QTextEdit *editor, const QString &boldWord = QStringLiteral("chat"),
                           const QString &nextWord = QStringLiteral("dort"))
{
    editor->clear();
    QTextCursor cursor(editor->document());
    cursor.insertText(QStringLiteral("début. le "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(boldWord, bold);
    // The plain format is passed explicitly, since text inserted without one would carry on the
    // bold of the word before it.
    cursor.insertText(u' ' + nextWord + QStringLiteral(". ici"), QTextCharFormat());
    cursor.insertBlock();
    QTextListFormat list;
    list.setStyle(QTextListFormat::ListDecimal);
    cursor.createList(list);
    cursor.insertText(QStringLiteral("  un. deux"));
    // A block inserted this way takes over the format of the current one, so "trois" becomes the
    // second item of the same list.
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("trois"));
    // Filling the document is not to be undoable: the tests count the undo steps of the command
    // alone.
    editor->document()->clearUndoRedoStacks();
}

// Looks at the first character of the first match, ignoring case, as find() does by default. A
// word that is not found gives false too, so a negative check relies on the text having been
// compared first.
bool isBold(QTextEdit *editor, const QString &word)
{
    const QTextCursor found = editor->document()->find(word);
    if (found.isNull())
        return false;
    QTextCursor inside(editor->document());
    // One past the start, since a cursor reports the format of the character before it.
    inside.setPosition(found.selectionStart() + 1);
    return inside.charFormat().fontWeight() >= QFont::Bold;
}

// Some 130,000 characters: a numbered list at the start, a bold word every
// seventh paragraph, spaces at the ends of lines.
void loadLongDocument(QTextEdit *editor)
{
    editor->clear();
    QTextCursor cursor(editor->document());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (int i = 0; i < 3000; ++i) {
        // Fresh formats, so that a paragraph carries on nothing from the one before it.
        if (i > 0)
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        if (i == 0) {
            QTextListFormat list;
            list.setStyle(QTextListFormat::ListDecimal);
            cursor.createList(list);
        }
        if (i == 3) {
            QTextBlockFormat plain;
            cursor.setBlockFormat(plain);
            if (cursor.currentList())
                cursor.currentList()->remove(cursor.block());
        }
        cursor.insertText(QStringLiteral(" ligne %1. le chat dort. ").arg(i), QTextCharFormat());
        // Bold falls on paragraphs 0, 7, 14 and so on up to 2996, which makes 429 bold words;
        // boldRuns counts them again after the command.
        cursor.insertText(i % 7 == 0 ? QStringLiteral("été") : QStringLiteral("à"),
                          i % 7 == 0 ? bold : QTextCharFormat());
        cursor.insertText(QStringLiteral(" sur le tapis "), QTextCharFormat());
    }
    editor->document()->clearUndoRedoStacks();
    // Laid out to the end, as a document read a while ago is.
    editor->document()->documentLayout()->blockBoundingRect(editor->document()->lastBlock());
}

// A fragment is a stretch of text in one format. The count drops when a word loses its bold and
// rises when a bold word is broken up by another format, so an equal count speaks for formats kept
// whole.
int boldRuns(const QTextDocument *document)
{
    int runs = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            runs += it.fragment().charFormat().fontWeight() >= QFont::Bold;
    return runs;
}

} // namespace

class TestCaseCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void wholeDocumentCommands_data();
    void wholeDocumentCommands();
    void selectionCommands_data();
    void selectionCommands();
    void picturesAndCaretStay();
    void viewStaysInPlace_data();
    void viewStaysInPlace();
    void emptyDocument();
    void footnotesAndAnnotationsStay_data();
    void footnotesAndAnnotationsStay();
    void dropDownChecksTheSix();
    void longDocumentsInSteps_data();
    void longDocumentsInSteps();
    void typingFinishesTheCommandFirst();
};

void TestCaseCommands::initTestCase()
{
    // Once for the whole class: the tests share the form, and with it the checked states of its
    // actions and its scroll position.
    createForms();
}

void TestCaseCommands::cleanupTestCase()
{
    destroyForms();
}

void TestCaseCommands::wholeDocumentCommands_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("expected");
    // Only a letter after a full stop changes: "début" and "trois" begin a line but follow no
    // stop, and stay small. The two spaces before "un" stay as well.
    QTest::newRow("capital after a full stop") << "ChangeCaseSentenceActn"
                                               << "début. Le chat dort. Ici\n  un. Deux\ntrois";
    // This command and the next one also remove the spaces that begin a line: "  un. deux" becomes
    // "Un. Deux" here and "Un. deux" below.
    QTest::newRow("capital at each word") << "ChangeCaseCapitalizeActn"
                                          << "Début. Le Chat Dort. Ici\nUn. Deux\nTrois";
    QTest::newRow("capital at each line") << "ChangeCaseToggleActn"
                                          << "Début. le chat dort. ici\nUn. deux\nTrois";
    // The break comes after the space that follows the full stop, so that space stays at the end
    // of the line, as in "début. ". A stop that ends a paragraph's text would have no sentence
    // after it to move.
    QTest::newRow("one sentence per line") << "ChangeCaseMotsActn"
                                           << "début. \nle chat dort. \nici\n  un. \ndeux\ntrois";
}

void TestCaseCommands::wholeDocumentCommands()
{
    QFETCH(QString, action);
    QFETCH(QString, expected);
    loadFormattedDocument(Form1->RE);
    const QString before = Form1->RE->toPlainText();

    // Found by object name, which is what the rows hold. A name the form does not have would give
    // a null pointer here.
    Form1->findChild<Action *>(action)->trigger();

    QCOMPARE(Form1->RE->toPlainText(), expected);
    // The formatting survives: the bold word and the numbered list.
    QVERIFY(isBold(Form1->RE, QStringLiteral("hat")));
    QVERIFY(!isBold(Form1->RE, QStringLiteral("dort")));
    // "rois" fits both "trois" and "Trois". This is the last paragraph, so its list also shows
    // that the rewriting kept the paragraph formats to the end.
    const QTextBlock numbered = Form1->RE->document()->find(QStringLiteral("rois")).block();
    QVERIFY(numbered.textList());
    QCOMPARE(numbered.textList()->format().style(), QTextListFormat::ListDecimal);

    // One undo step gives the document back.
    Form1->RE->undo();
    QCOMPARE(Form1->RE->toPlainText(), before);
    QVERIFY(isBold(Form1->RE, QStringLiteral("hat")));
    // The loader left the history empty, so if nothing remains after one undo, the whole command
    // was one step.
    QVERIFY(!Form1->RE->document()->isUndoAvailable());
}

void TestCaseCommands::selectionCommands_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("boldWord");
    QTest::addColumn<QString>("nextWord");
    QTest::addColumn<QString>("expected");
    QTest::newRow("upper") << "ChangeCaseUpperActn"
                           << "chat"
                           << "dort"
                           << "début. le CHAT DORT. ici";
    QTest::newRow("lower") << "ChangeCaseLowerActn"
                           << "CHAT"
                           << "DORT"
                           << "début. le chat dort. ici";
    // The expected text equals the loaded text here; the test takes that as the sign that the
    // command must leave no undo step.
    QTest::newRow("unchanged case") << "ChangeCaseLowerActn"
                                    << "chat"
                                    << "dort"
                                    << "début. le chat dort. ici";
}

void TestCaseCommands::selectionCommands()
{
    QFETCH(QString, action);
    QFETCH(QString, boldWord);
    QFETCH(QString, nextWord);
    QFETCH(QString, expected);
    loadFormattedDocument(Form1->RE, boldWord, nextWord);
    const QString before = Form1->RE->toPlainText();
    // "chat dort" selected backwards, from its end to its start.
    QTextCursor cursor(Form1->RE->document());
    // "début. " has 7 characters and "le " 3, so the bold word starts at 10; "chat dort" has 9 and
    // ends at 19. The rows must keep words of these lengths.
    cursor.setPosition(19);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    Form1->RE->setTextCursor(cursor);

    Form1->findChild<Action *>(action)->trigger();

    // Only the first line holds the selection; the next check makes sure the lines after it were
    // not touched.
    QCOMPARE(Form1->RE->toPlainText().section(u'\n', 0, 0), expected);
    QCOMPARE(Form1->RE->toPlainText().section(u'\n', 1), before.section(u'\n', 1));
    // Each character keeps its format; nothing stays selected.
    QVERIFY(isBold(Form1->RE, expected.mid(11, 3)));
    // Counted in the first line: 15 to 18 is the word after the bold one, while the check above
    // takes 11 to 13, the bold word without its first letter.
    QVERIFY(!isBold(Form1->RE, expected.mid(15, 4)));
    QVERIFY(!Form1->RE->textCursor().hasSelection());
    // The caret ends up behind the changed text, although the backward selection had left it at
    // 10.
    QCOMPARE(Form1->RE->textCursor().position(), 19);
    // A selection whose case does not change leaves no undo step.
    const bool changed = expected != before.section(u'\n', 0, 0);
    QCOMPARE(Form1->RE->document()->isUndoAvailable(), changed);
    if (changed) {
        Form1->RE->undo();
        QCOMPARE(Form1->RE->toPlainText(), before);
    }
}

void TestCaseCommands::picturesAndCaretStay()
{
    // A paragraph rewritten as a whole must leave its picture in place, and
    // the user's selection where it was.
    Form1->RE->clear();
    QTextCursor cursor(Form1->RE->document());
    cursor.insertText(QStringLiteral("le chat "));
    QTextImageFormat picture;
    picture.setName(QStringLiteral("chat.png"));
    // A picture takes up one character, U+FFFC. "le chat " fills 0 to 7, so the picture is at 8
    // and its format is read from position 9 below.
    cursor.insertImage(picture);
    cursor.insertText(QStringLiteral(" dort sur le tapis"));
    QTextCursor selection(Form1->RE->document());
    // Both ends lie inside words, 4 before the h of "chat" and 12 before the r of "dort", and the
    // selection runs backwards. The command keeps the length of the text, so the same two numbers
    // must come back, with the anchor still behind the caret.
    selection.setPosition(12);
    selection.setPosition(4, QTextCursor::KeepAnchor);
    Form1->RE->setTextCursor(selection);

    Form1->ChangeCaseCapitalizeActn->trigger();

    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("Le Chat \uFFFC Dort Sur Le Tapis"));
    QTextCursor atPicture(Form1->RE->document());
    atPicture.setPosition(9);
    QVERIFY(atPicture.charFormat().isImageFormat());
    QCOMPARE(atPicture.charFormat().toImageFormat().name(), picture.name());
    QCOMPARE(Form1->RE->textCursor().anchor(), 12);
    QCOMPARE(Form1->RE->textCursor().position(), 4);
}

void TestCaseCommands::viewStaysInPlace_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("sameParagraphs");
    QTest::newRow("capital after a full stop") << "ChangeCaseSentenceActn" << true;
    QTest::newRow("capital at each word") << "ChangeCaseCapitalizeActn" << true;
    // Splitting at the full stops makes two paragraphs out of each one here, so the paragraph at
    // the top gets another number and only the scroll position can be compared.
    QTest::newRow("one sentence per line") << "ChangeCaseMotsActn" << false;
}

void TestCaseCommands::viewStaysInPlace()
{
    // The commands lay the document out again afterwards; the user, reading
    // the middle of a long document, must stay there, and see the same
    // paragraph when the command keeps the paragraphs.
    QFETCH(QString, action);
    QFETCH(bool, sameParagraphs);
    Form1->show();
    // The editor has its final size only once the window is shown; scroll positions read earlier
    // would belong to another layout.
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    Form1->RE->clear();
    QTextCursor cursor(Form1->RE->document());
    for (int i = 0; i < 400; ++i)
        cursor.insertText(QStringLiteral("paragraphe %1. le chat dort sur le tapis.\n").arg(i));
    QTextDocument *document = Form1->RE->document();
    // Qt lays out long documents bit by bit. Asking for the last paragraph's place forces the
    // layout to the end; without it the scroll bar's maximum, and so the middle, could still
    // change.
    document->documentLayout()->blockBoundingRect(document->lastBlock());
    QScrollBar *scroll = Form1->RE->verticalScrollBar();
    scroll->setValue(scroll->maximum() / 2);
    const int value = scroll->value();
    const int firstVisible = Form1->RE->cursorForPosition(QPoint(0, 0)).blockNumber();
    // Makes sure the view really is far down. At the top of the document the checks below would
    // pass even if the command had thrown the view back to the start.
    QVERIFY(firstVisible > 100);

    Form1->findChild<Action *>(action)->trigger();

    QCOMPARE(scroll->value(), value);
    if (sameParagraphs)
        QCOMPARE(Form1->RE->cursorForPosition(QPoint(0, 0)).blockNumber(), firstVisible);
    Form1->hide();
}

void TestCaseCommands::emptyDocument()
{
    for (const char *name :
         {"ChangeCaseSentenceActn", "ChangeCaseCapitalizeActn", "ChangeCaseToggleActn",
          "ChangeCaseMotsActn", "ChangeCaseUpperActn", "ChangeCaseLowerActn"}) {
        // Clearing the editor also empties its undo history, so a step found afterwards comes from
        // the action just triggered.
        Form1->RE->clear();
        Form1->findChild<Action *>(QString::fromLatin1(name))->trigger();
        QCOMPARE(Form1->RE->toPlainText(), QString());
        QVERIFY2(!Form1->RE->document()->isUndoAvailable(), name);
    }
}

void TestCaseCommands::footnotesAndAnnotationsStay_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("expected"); // U+FFFC where the footnote and the annotation are
    // The object stands between "chat" and its full stop, and the stop still counts as the end of
    // a sentence: "dort" gets its capital.
    QTest::newRow("capital after a full stop")
        << "ChangeCaseSentenceActn" << u"le chat\uFFFC. Dort ici. Fin\uFFFC"_qs;
    QTest::newRow("capital at each word")
        << "ChangeCaseCapitalizeActn" << u"Le Chat\uFFFC. Dort Ici. Fin\uFFFC"_qs;
    QTest::newRow("capital at each line")
        << "ChangeCaseToggleActn" << u"Le chat\uFFFC. dort ici. fin\uFFFC"_qs;
    // The break goes after the stop and its space, and each object stays with the word it follows.
    QTest::newRow("one sentence per line")
        << "ChangeCaseMotsActn" << u"le chat\uFFFC. \ndort ici. \nfin\uFFFC"_qs;
    QTest::newRow("upper") << "ChangeCaseUpperActn" << u"LE CHAT\uFFFC. DORT ICI. FIN\uFFFC"_qs;
    QTest::newRow("lower") << "ChangeCaseLowerActn" << u"le chat\uFFFC. dort ici. fin\uFFFC"_qs;
}

// The commands change the body's text: a footnote or an annotation in it
// stays where it is, its own text untouched.
void TestCaseCommands::footnotesAndAnnotationsStay()
{
    QFETCH(QString, action);
    QFETCH(QString, expected);
    QTextDocument *document = Form1->RE->document();
    // Both notes contain a full stop followed by a small letter ("une note. en bas", "un avis.
    // ici"), so a command that also worked on their text would find something to change there. In
    // the body, each note is a single U+FFFC.
    QCOMPARE(rtf::read("{\\rtf1\\ansi le chat{\\footnote une note. en bas}. dort ici. fin"
                       "{\\*\\atnid A}\\chatn{\\*\\annotation un avis. ici}}",
                       *document)
                 .error,
             rtf::ReadError::None);
    // Collects the formats of the objects in document order, so the comparison at the end notices
    // a lost, added, changed or swapped one.
    auto kept = [&] {
        QList<QTextCharFormat> found;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                if (model::isObject(it.fragment().charFormat()))
                    found << it.fragment().charFormat();
            }
        }
        return found;
    };
    const QList<QTextCharFormat> before = kept();
    // Without this, two empty lists would compare as equal and the test would pass with no note
    // read at all.
    QCOMPARE(before.size(), 2);
    Form1->RE->selectAll(); // upper and lower case act on the selection

    Form1->findChild<Action *>(action)->trigger();

    QCOMPARE(Form1->RE->toPlainText(), expected);
    QCOMPARE(kept(), before);
}

void TestCaseCommands::dropDownChecksTheSix()
{
    const QStringList six{"ChangeCaseCapitalizeActn", "ChangeCaseLowerActn",
                          "ChangeCaseMotsActn",       "ChangeCaseSentenceActn",
                          "ChangeCaseToggleActn",     "ChangeCaseUpperActn"};
    // The test needs the state the form starts with: an earlier test that left one of the six
    // checked would make it fail here.
    for (const QString &name : six)
        QVERIFY(!Form1->findChild<Action *>(name)->isChecked());
    // This text would become "rien. À faire" under the sentence command, so finding it unchanged
    // at the end shows that checking the six does not run them.
    Form1->RE->setPlainText(QStringLiteral("rien. à faire"));
    Form1->ChangeCaseActn->trigger();
    for (const QString &name : six)
        QVERIFY2(Form1->findChild<Action *>(name)->isChecked(), qPrintable(name));
    QVERIFY(!Form1->ChangeCaseActn->isChecked());
    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("rien. à faire"));
}

void TestCaseCommands::longDocumentsInSteps_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("capital after a full stop") << "ChangeCaseSentenceActn";
    QTest::newRow("capital at each word") << "ChangeCaseCapitalizeActn";
    QTest::newRow("capital at each line") << "ChangeCaseToggleActn";
    QTest::newRow("upper case of everything") << "ChangeCaseUpperActn";
}

// In a long document the paragraphs in view change at once and the others
// in steps afterwards; the end result, the formats, the view and the one
// undo step are those of a short document.
void TestCaseCommands::longDocumentsInSteps()
{
    QFETCH(QString, action);
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    loadLongDocument(Form1->RE);
    QTextDocument *document = Form1->RE->document();
    const QString before = Form1->RE->toPlainText();
    QString expected;
    // The expected text comes from applying the rules to the whole text at once, so the test
    // compares the work done in steps with the same work done in one go. Capitals at each word
    // take two rules: the start of each line first, then the letters after a space.
    if (action == u"ChangeCaseSentenceActn") {
        expected = capitalAfterFullStop(before);
    } else if (action == u"ChangeCaseUpperActn") {
        expected = simpleUpperCase(before);
        // Upper case acts on the selection, so everything has to be selected for the whole
        // document to change.
        Form1->RE->selectAll();
    } else {
        QStringList lines = before.split(u'\n');
        for (QString &line : lines)
            line = capitalizeLine(line);
        expected = lines.join(u'\n');
        if (action == u"ChangeCaseCapitalizeActn")
            expected = capitalAfterSpace(expected);
    }
    QScrollBar *scroll = Form1->RE->verticalScrollBar();
    scroll->setValue(scroll->maximum() / 2);
    // Lets the scrolling take effect before the position and the top paragraph are noted.
    QCoreApplication::processEvents();
    const int value = scroll->value();
    const int firstVisible = Form1->RE->cursorForPosition(QPoint(0, 0)).blockNumber();
    const QStringList expectedLines = expected.split(u'\n');

    Form1->findChild<Action *>(action)->trigger();

    // The event loop has not run since the trigger, so this sees what the command did at once. The
    // paragraph number works as an index into the expected lines because these commands keep the
    // number of paragraphs.
    const QTextBlock inView = Form1->RE->cursorForPosition(QPoint(0, 0)).block();
    QCOMPARE(inView.text(), expectedLines.at(inView.blockNumber()));
    // Shows that the document was long enough for the work to be split; otherwise the test would
    // pass without trying the steps.
    QVERIFY(paragraphChangesWaiting(Form1->RE));
    // Runs the event loop, from which the remaining steps are done, until none is waiting or 20
    // seconds are over.
    QTRY_VERIFY_WITH_TIMEOUT(!paragraphChangesWaiting(Form1->RE), 20000);
    QCOMPARE(Form1->RE->toPlainText(), expected);
    // 3000 / 7 + 1 is 428 + 1 = 429, the extra one being paragraph 0.
    QCOMPARE(boldRuns(document), 3000 / 7 + 1);
    QCOMPARE(document->begin().textList() != nullptr, true);
    // Upper case is left out: its selection is the whole document, and the command leaves the
    // caret at the end of the selection, as selectionCommands checks.
    if (action != u"ChangeCaseUpperActn") {
        QCOMPARE(scroll->value(), value);
        QCOMPARE(Form1->RE->cursorForPosition(QPoint(0, 0)).blockNumber(), firstVisible);
    }

    // A single undo has to take back both the part done at once and the later steps; nothing may
    // be left to undo after it.
    Form1->RE->undo();
    QCOMPARE(Form1->RE->toPlainText(), before);
    QVERIFY(!document->isUndoAvailable());
    Form1->hide();
}

// A key pressed while paragraphs are still waiting finishes the command
// first: the key lands in the changed text and is an undo step of its own.
void TestCaseCommands::typingFinishesTheCommandFirst()
{
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    Form1->activateWindow();
    Form1->RE->setFocus();
    loadLongDocument(Form1->RE);
    const QString before = Form1->RE->toPlainText();
    // The caret goes to the very end, so the expected text is simply the changed text with an x
    // after it.
    Form1->RE->moveCursor(QTextCursor::End);
    QCoreApplication::processEvents();

    Form1->ChangeCaseSentenceActn->trigger();
    // Must hold before the key is pressed, or the test would show nothing about a command cut
    // short.
    QVERIFY(paragraphChangesWaiting(Form1->RE));
    QTest::keyClick(Form1->RE, Qt::Key_X);

    // Checked without running the event loop in between: the rest of the command was done while
    // the key press was handled, not by a later step.
    QVERIFY(!paragraphChangesWaiting(Form1->RE));
    QCOMPARE(Form1->RE->toPlainText(), capitalAfterFullStop(before) + u'x');
    // The first undo takes back the x alone and the second the whole command, so the typed letter
    // was not joined to the command's step.
    Form1->RE->undo();
    QCOMPARE(Form1->RE->toPlainText(), capitalAfterFullStop(before));
    Form1->RE->undo();
    QCOMPARE(Form1->RE->toPlainText(), before);
    Form1->hide();
}

// Starts a full widget application, which the forms and the windows shown here need.
QTEST_MAIN(TestCaseCommands)
#include "tst_casecommands.moc"
