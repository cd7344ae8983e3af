#include "app/Startup.h"
#include "app/Unit1.h"

#include "platform/actions/Action.h"
#include "platform/richedit/RichEdit.h"
#include "platform/rtf/RtfKept.h"
#include "platform/rtf/RtfReader.h"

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
    cursor.insertText(u' ' + nextWord + QStringLiteral(". ici"), QTextCharFormat());
    cursor.insertBlock();
    QTextListFormat list;
    list.setStyle(QTextListFormat::ListDecimal);
    cursor.createList(list);
    cursor.insertText(QStringLiteral("  un. deux"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("trois"));
    editor->document()->clearUndoRedoStacks();
}

bool isBold(QTextEdit *editor, const QString &word)
{
    const QTextCursor found = editor->document()->find(word);
    if (found.isNull())
        return false;
    QTextCursor inside(editor->document());
    inside.setPosition(found.selectionStart() + 1);
    return inside.charFormat().fontWeight() >= QFont::Bold;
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
};

void TestCaseCommands::initTestCase()
{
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
    QTest::newRow("capital after a full stop") << "ChangeCaseSentenceActn"
                                               << "début. Le chat dort. Ici\n  un. Deux\ntrois";
    QTest::newRow("capital at each word") << "ChangeCaseCapitalizeActn"
                                          << "Début. Le Chat Dort. Ici\nUn. Deux\nTrois";
    QTest::newRow("capital at each line") << "ChangeCaseToggleActn"
                                          << "Début. le chat dort. ici\nUn. deux\nTrois";
    QTest::newRow("one sentence per line") << "ChangeCaseMotsActn"
                                           << "début. \nle chat dort. \nici\n  un. \ndeux\ntrois";
}

void TestCaseCommands::wholeDocumentCommands()
{
    QFETCH(QString, action);
    QFETCH(QString, expected);
    loadFormattedDocument(Form1->RE);
    const QString before = Form1->RE->toPlainText();

    Form1->findChild<Action *>(action)->trigger();

    QCOMPARE(Form1->RE->toPlainText(), expected);
    // The formatting survives: the bold word and the numbered list.
    QVERIFY(isBold(Form1->RE, QStringLiteral("hat")));
    QVERIFY(!isBold(Form1->RE, QStringLiteral("dort")));
    const QTextBlock numbered = Form1->RE->document()->find(QStringLiteral("rois")).block();
    QVERIFY(numbered.textList());
    QCOMPARE(numbered.textList()->format().style(), QTextListFormat::ListDecimal);

    // One undo step gives the document back.
    Form1->RE->undo();
    QCOMPARE(Form1->RE->toPlainText(), before);
    QVERIFY(isBold(Form1->RE, QStringLiteral("hat")));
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
    cursor.setPosition(19);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    Form1->RE->setTextCursor(cursor);

    Form1->findChild<Action *>(action)->trigger();

    QCOMPARE(Form1->RE->toPlainText().section(u'\n', 0, 0), expected);
    QCOMPARE(Form1->RE->toPlainText().section(u'\n', 1), before.section(u'\n', 1));
    // Each character keeps its format; nothing stays selected.
    QVERIFY(isBold(Form1->RE, expected.mid(11, 3)));
    QVERIFY(!isBold(Form1->RE, expected.mid(15, 4)));
    QVERIFY(!Form1->RE->textCursor().hasSelection());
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
    cursor.insertImage(picture);
    cursor.insertText(QStringLiteral(" dort sur le tapis"));
    QTextCursor selection(Form1->RE->document());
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
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    Form1->RE->clear();
    QTextCursor cursor(Form1->RE->document());
    for (int i = 0; i < 400; ++i)
        cursor.insertText(QStringLiteral("paragraphe %1. le chat dort sur le tapis.\n").arg(i));
    QTextDocument *document = Form1->RE->document();
    document->documentLayout()->blockBoundingRect(document->lastBlock());
    QScrollBar *scroll = Form1->RE->verticalScrollBar();
    scroll->setValue(scroll->maximum() / 2);
    const int value = scroll->value();
    const int firstVisible = Form1->RE->cursorForPosition(QPoint(0, 0)).blockNumber();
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
    QTest::newRow("capital after a full stop")
        << "ChangeCaseSentenceActn" << u"le chat\uFFFC. Dort ici. Fin\uFFFC"_qs;
    QTest::newRow("capital at each word")
        << "ChangeCaseCapitalizeActn" << u"Le Chat\uFFFC. Dort Ici. Fin\uFFFC"_qs;
    QTest::newRow("capital at each line")
        << "ChangeCaseToggleActn" << u"Le chat\uFFFC. dort ici. fin\uFFFC"_qs;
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
    QCOMPARE(rtf::read("{\\rtf1\\ansi le chat{\\footnote une note. en bas}. dort ici. fin"
                       "{\\*\\atnid A}\\chatn{\\*\\annotation un avis. ici}}",
                       *document)
                 .error,
             rtf::ReadError::None);
    auto kept = [&] {
        QList<QByteArray> found;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                if (rtf::isKeptObject(it.fragment().charFormat()))
                    found << rtf::keptObjectRtf(it.fragment().charFormat()).rtf;
            }
        }
        return found;
    };
    const QList<QByteArray> before = kept();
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
    for (const QString &name : six)
        QVERIFY(!Form1->findChild<Action *>(name)->isChecked());
    Form1->RE->setPlainText(QStringLiteral("rien. à faire"));
    Form1->ChangeCaseActn->trigger();
    for (const QString &name : six)
        QVERIFY2(Form1->findChild<Action *>(name)->isChecked(), qPrintable(name));
    QVERIFY(!Form1->ChangeCaseActn->isChecked());
    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("rien. à faire"));
}

QTEST_MAIN(TestCaseCommands)
#include "tst_casecommands.moc"
