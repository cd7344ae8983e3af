// « Rechercher et remplacer » (Ctrl+H): the matching rules, then the dialog
// driven as a user drives it, beside the editor.
#include "app/Startup.h"
#include "app/Unit1.h"
#include "support/TestSupport.h"

#include "platform/dialogs/TextMatching.h"
#include "platform/richedit/RichEdit.h"
#include "textcommands/ReplaceDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>

namespace {

// Bits, so that one int column of a data row can hold several: IgnoreAccents | MatchCase is 4 + 1
// = 5. WholeDocument is no matching rule: optionsFor() ignores it, and dialog() reads it to choose
// where to look.
enum Option { MatchCase = 1, WholeWord = 2, IgnoreAccents = 4, WholeDocument = 8 };

// Fills in the text and the three matching rules only. The search direction stays as FindOptions
// sets it, and matching() changes it on a copy to search upward.
FindOptions optionsFor(const QString &text, int options)
{
    FindOptions made;
    made.text = text;
    made.matchCase = options & MatchCase;
    made.wholeWord = options & WholeWord;
    made.ignoreAccents = options & IgnoreAccents;
    return made;
}

// Occurrences written « position+length », separated by commas.
QString written(const QList<TextMatch> &matches)
{
    QStringList parts;
    // A match at 7 of length 6 is written 7+6. An empty list gives an empty string, which is what
    // the rows that find nothing expect.
    for (const TextMatch &match : matches)
        parts << QStringLiteral("%1+%2").arg(match.position).arg(match.length);
    return parts.join(u',');
}

// Looked up again at each call. It finds a hidden dialog as well and gives null when Form1 has
// none, so callers that need it open test isVisible() too.
ReplaceDialog *replaceDialog()
{
    return Form1->findChild<ReplaceDialog *>();
}

// Finds a control of the dialog by object name and type; a base class such as QAbstractButton
// serves for both check boxes and radio buttons. The dialog must already exist, so this is called
// after openDialog() or after a test of replaceDialog().
template <class Widget> Widget *part(const char *name)
{
    return replaceDialog()->findChild<Widget *>(QLatin1String(name));
}

// The document typed in the editor, Enter between its paragraphs.
void typeDocument(const QString &text)
{
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Form1->RE->setFocus();
    QTRY_VERIFY(Form1->RE->hasFocus());
    // The text is typed at the caret, so the document has to be empty beforehand. Empty parts are
    // kept by the split: two line breaks in a row give an empty paragraph, and an empty text gives
    // one part with nothing to type.
    const QStringList paragraphs = text.split(u'\n');
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            QTest::keyClick(Form1->RE->viewport(), Qt::Key_Return);
        typeText(Form1->RE->viewport(), paragraphs[i]);
    }
    QCOMPARE(Form1->RE->toPlainText(), text);
}

void selectInEditor(int start, int end)
{
    QTextCursor cursor = Form1->RE->textCursor();
    // The anchor goes to start and the caret to end; equal values only place the caret. A
    // paragraph break counts as one position, so positions in the document match indexes in the
    // typed text. textCursor() returns a copy, hence the call that hands it back.
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    Form1->RE->setTextCursor(cursor);
}

// Ctrl+H in the editor; the dialog comes up beside it, not modal.
void openDialog()
{
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Form1->RE->setFocus();
    QTRY_VERIFY(Form1->RE->hasFocus());
    QTest::keyClick(Form1->RE->viewport(), Qt::Key_H, Qt::ControlModifier);
    QTRY_VERIFY(replaceDialog() && replaceDialog()->isVisible());
    // A dialog counts as active with its window: wait for the dialog itself.
    QTRY_COMPARE(QApplication::activeWindow(), replaceDialog());
    QCOMPARE(replaceDialog()->windowTitle(), QStringLiteral("Rechercher et remplacer"));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

// Clicks into a field, selects what it holds and types text over it.
void fill(const char *name, const QString &text)
{
    auto *field = part<QLineEdit>(name);
    QTest::mouseClick(field, Qt::LeftButton);
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    // Typing nothing would leave the old text in the field, selected, so an empty value is entered
    // with Delete.
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        typeText(field, text);
    QCOMPARE(field->text(), text);
}

// Clicks a check box or a radio button on its box, as a hand does, until it
// shows the state wanted.
void choose(const char *name, bool checked)
{
    auto *choice = part<QAbstractButton>(name);
    // Clicks only when the state differs, since a click on a box already as wanted would flip it.
    // The point is 8 pixels from the left edge at mid-height, because the widget can be wider than
    // its caption. A radio button can only be switched on this way: a click on a checked one
    // leaves it checked.
    if (choice->isChecked() != checked)
        QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(8, choice->height() / 2));
    QCOMPARE(choice->isChecked(), checked);
}

void click(const char *name)
{
    auto *button = part<QPushButton>(name);
    // A disabled button ignores clicks, so without this check the failure would only appear later,
    // as a wrong text or status.
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    waitIdle(1);
}

// Ctrl+Z in the editor.
void undoInEditor()
{
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Form1->RE->setFocus();
    QTRY_VERIFY(Form1->RE->hasFocus());
    QTest::keyClick(Form1->RE->viewport(), Qt::Key_Z, Qt::ControlModifier);
}

// The formats of text as letters: b for bold, i for italic, . for neither.
QString formatsOf(const QTextDocument &document)
{
    QString formats;
    // A fragment is a run of characters in one format, and gives one letter per character: "Un
    // chat" with chat in bold becomes "...bbbb". Paragraph breaks belong to no fragment and get no
    // letter.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // Bold is tested first, so text both bold and italic is written b.
            const QChar letter = format.fontWeight() >= QFont::Bold ? u'b'
                                 : format.fontItalic()              ? u'i'
                                                                    : u'.';
            formats += QString(it.fragment().length(), letter);
        }
    }
    return formats;
}

} // namespace

// QTest calls init() before and cleanup() after each data row, so a row starts with a new document
// and the dialog closed. The dialog object outlives its closing, as cleanup() still asks it
// whether it is visible, so the tests set the matching options themselves instead of counting on a
// fresh dialog.
class TestReplace : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void matching_data();
    void matching();
    void dialog_data();
    void dialog();
    void formattingKept_data();
    void formattingKept();
    void openWhileEditing();

private:
    // Holds the RTF file that formattingKept() writes and opens. The directory and its contents
    // are removed when the test object is destroyed.
    QTemporaryDir m_dir;
};

void TestReplace::initTestCase()
{
    QVERIFY(m_dir.isValid());
    createForms();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void TestReplace::cleanupTestCase()
{
    destroyForms();
}

void TestReplace::init()
{
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    // typeDocument() compares the whole text of the editor with what it typed, so anything left
    // from the row before would make it fail.
    Form1->NouveauExecute();
}

void TestReplace::cleanup()
{
    // There may be no dialog yet, as the matching rows never press Ctrl+H. This also runs after a
    // failed row, so a dialog left open there does not reach the next one.
    if (replaceDialog() && replaceDialog()->isVisible()) {
        QTest::mouseClick(part<QPushButton>("Close"), Qt::LeftButton);
        QTRY_VERIFY(!replaceDialog()->isVisible());
    }
}

void TestReplace::matching_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sought");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to"); // -1: the end of the text
    QTest::addColumn<QString>("found");

    // Five words of six letters, each followed by a space except the last, so they start at 0, 7,
    // 14, 21 and 28. The positions expected below thus tell which spellings a set of options
    // accepts.
    const QString elodies = QStringLiteral("elodie élodie Élodie ELODIE ÉLODIE");
    QTest::newRow("case ignored") << "Été, été, ÉTÉ"
                                  << "été" << 0 << 0 << -1 << "0+3,5+3,10+3";
    QTest::newRow("case kept") << "Été, été, ÉTÉ"
                               << "été" << int(MatchCase) << 0 << -1 << "5+3";
    QTest::newRow("accents kept") << elodies << "élodie" << 0 << 0 << -1 << "7+6,14+6,28+6";
    QTest::newRow("accents and case ignored")
        << elodies << "ÉLODIE" << int(IgnoreAccents) << 0 << -1 << "0+6,7+6,14+6,21+6,28+6";
    QTest::newRow("accents ignored, case kept")
        << elodies << "ÉLODIE" << int(IgnoreAccents | MatchCase) << 0 << -1 << "21+6,28+6";
    QTest::newRow("accents ignored in the text sought only")
        << "ELODIE"
        << "élodie" << int(IgnoreAccents) << 0 << -1 << "0+6";
    // « é » written as e and a combining acute accent.
    QTest::newRow("decomposed accent ignored")
        << "cafe\u0301 et café"
        << "café" << int(IgnoreAccents) << 0 << -1 << "0+5,9+4";
    // The text is c, a, f, e and a combining accent. Taking the first four characters would part
    // the accent from its letter, so nothing matches while accents count.
    QTest::newRow("a letter is not found without its accent") << "cafe\u0301"
                                                              << "cafe" << 0 << 0 << -1 << "";
    // Lengths are those of the text found, not of the text sought: "coeur" has five letters but
    // covers four characters at 0 and 13, where the ligature is a single one, and five at 6.
    QTest::newRow("oe finds œ") << "cœur, coeur, CŒUR"
                                << "coeur" << int(IgnoreAccents) << 0 << -1 << "0+4,6+5,13+4";
    QTest::newRow("œ finds oe") << "cœur, coeur, CŒUR"
                                << "cœur" << int(IgnoreAccents) << 0 << -1 << "0+4,6+5,13+4";
    QTest::newRow("œ kept apart without accents ignored") << "cœur, coeur"
                                                          << "coeur" << 0 << 0 << -1 << "6+5";
    // The ligature compares as o then e, but a match has to cover whole characters of the text, so
    // e alone cannot take its second half.
    QTest::newRow("half of œ is no occurrence") << "cœur"
                                                << "e" << int(IgnoreAccents) << 0 << -1 << "";
    QTest::newRow("æ") << "et cætera, caetera"
                       << "caetera" << int(IgnoreAccents) << 0 << -1 << "3+6,11+7";
    // The script letter takes two UTF-16 units and positions count units: x is at 0, the letter at
    // 1 and 2, é at 3, which gives 1+3. After the space at 4 the second match is 5+3.
    QTest::newRow("letter beyond the basic plane")
        << "x𝒜é 𝒜e"
        << "𝒜e" << int(IgnoreAccents) << 0 << -1 << "1+3,5+3";
    // The straight and the typographic apostrophe both end a word, giving 2 and 8. The word at 12
    // is passed over because its final s carries the word on.
    QTest::newRow("whole word after apostrophes")
        << "l'été l’été étés été"
        << "été" << int(WholeWord) << 0 << -1 << "2+3,8+3,17+3";
    QTest::newRow("whole word, accents ignored")
        << "l'été étés ete"
        << "ete" << int(WholeWord | IgnoreAccents) << 0 << -1 << "2+3,11+3";
    QTest::newRow("a hyphen ends a word") << "porte-monnaie"
                                          << "monnaie" << int(WholeWord) << 0 << -1 << "6+7";
    QTest::newRow("digits and underscores belong to a word")
        << "de2 de_ _de de"
        << "de" << int(WholeWord) << 0 << -1 << "12+2";
    QTest::newRow("within a word without whole words") << "de monde"
                                                       << "de" << 0 << 0 << -1 << "0+2,6+2";
    // The search resumes after the match, at 2 and then at 4, where a single a is left. Resuming
    // one character further on would also give 1+2 and 3+2.
    QTest::newRow("occurrences do not overlap") << "aaaaa"
                                                << "aa" << 0 << 0 << -1 << "0+2,2+2";
    // The word stands at 0, 6 and 12. The first starts before 3 and the last runs to 16, past the
    // end of the range; only 6 to 10 lies wholly inside.
    QTest::newRow("within the range only") << "chat, chat, chat"
                                           << "chat" << 0 << 3 << 12 << "6+4";
    QTest::newRow("a whole word is judged with its neighbours outside the range")
        << "chatte chat"
        << "chat" << int(WholeWord) << 0 << 4 << "";
    // An empty text must give no match at all, rather than one of length zero at each position.
    QTest::newRow("nothing sought") << "texte"
                                    << "" << int(IgnoreAccents) << 0 << -1 << "";
}

// What a search finds, as positions and lengths in the text.
void TestReplace::matching()
{
    QFETCH(QString, text);
    QFETCH(QString, sought);
    QFETCH(int, options);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, found);
    const FindOptions search = optionsFor(sought, options);
    const qsizetype end = to < 0 ? text.size() : to;
    const QList<TextMatch> matches = findAllMatches(text, from, end, search);
    QCOMPARE(written(matches), found);
    // The single search has to agree with the first item of the full list. Its answer for no match
    // is position -1 and length 0, written -1+0.
    QCOMPARE(written({findMatch(text, from, end, search)}),
             matches.isEmpty() ? QStringLiteral("-1+0") : written({matches.first()}));
    // findInText() takes a starting point but no end, so it is compared only on rows that search
    // the whole text. Downward from 0 it must give the first match, upward from the end the last
    // one, and -1 if there is none.
    if (options & IgnoreAccents && from == 0 && to < 0) {
        // The find dialog's search of a line edit honours the option too.
        QCOMPARE(findInText(text, 0, search), matches.isEmpty() ? -1 : matches.first().position);
        FindOptions upward = search;
        upward.downward = false;
        QCOMPARE(findInText(text, text.size(), upward),
                 matches.isEmpty() ? -1 : matches.last().position);
    }
}

void TestReplace::dialog_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectionStart"); // the selection before Ctrl+H
    QTest::addColumn<int>("selectionEnd");
    QTest::addColumn<bool>("inSelection"); // where the dialog proposes to look
    QTest::addColumn<QString>("find");     // empty: as the dialog proposes it
    QTest::addColumn<QString>("replace");
    QTest::addColumn<int>("options");
    QTest::addColumn<QString>("clicks"); // S: Suivant, R: Remplacer, T: Tout remplacer
    QTest::addColumn<QString>("result");
    // The editor's selection at the end; -1 where « Tout remplacer » leaves
    // the caret wherever it is.
    QTest::addColumn<int>("resultStart");
    QTest::addColumn<int>("resultEnd");
    QTest::addColumn<QString>("status");

    // The text sought starts at 3, 14 and 26, the line break being position 19. Three clicks on
    // Suivant therefore end on 26 to 30, and a fourth goes back to 3 to 7.
    const QString chats = QStringLiteral("un chat, deux chats\ntrois chats");
    QTest::newRow("find next, then from the top again")
        << chats << 0 << 0 << false << "chat"
        << "" << 0 << "SSS" << chats << 26 << 30 << "";
    QTest::newRow("find next past the end says it starts again")
        << chats << 0 << 0 << false << "chat"
        << "" << 0 << "SSSS" << chats << 3 << 7 << "Fin du document atteinte : reprise au début.";
    // S selects 0 to 4. The first R replaces it and selects the next match, now at 6 since chien
    // is one letter longer; the second R replaces that one and selects 12 to 16.
    QTest::newRow("replace the occurrence selected, then select the next")
        << "chat chat chat" << 0 << 0 << false << "chat"
        << "chien" << 0 << "SRR"
        << "chien chien chat" << 12 << 16 << "";
    // The selected word is not an occurrence of the text sought, so this click changes no text and
    // only selects 3 to 7. The user sees what will be replaced before it happens.
    QTest::newRow("replace without an occurrence selected finds one first")
        << "le chat" << 0 << 2 << false << "chat"
        << "chien" << 0 << "R"
        << "le chat" << 3 << 7 << "";
    QTest::newRow("replace the last one") << "chat" << 0 << 0 << false << "chat"
                                          << "chien" << 0 << "SR"
                                          << "chien" << 5 << 5 << "Aucune occurrence trouvée.";
    // Without whole words the letters are also replaced inside belle and lent, which become belun
    // and unnt; with the three separate words that makes 5.
    QTest::newRow("replace all") << "le chat, le loup\nla belle, le lent" << 0 << 0 << false << "le"
                                 << "un" << 0 << "T"
                                 << "un chat, un loup\nla belun, un unnt" << -1 << -1
                                 << "5 remplacements.";
    QTest::newRow("replace all, one occurrence") << "un chat" << 0 << 0 << false << "chat"
                                                 << "loup" << 0 << "T"
                                                 << "un loup" << -1 << -1 << "1 remplacement.";
    // The space at the end belongs to the text sought. If the field were trimmed, two spaces would
    // stay in front of bien.
    QTest::newRow("replace all by nothing") << "très très bien" << 0 << 0 << false << "très "
                                            << "" << 0 << "T"
                                            << "bien" << -1 << -1 << "2 remplacements.";
    QTest::newRow("match case") << "Paris, paris, PARIS" << 0 << 0 << false << "paris"
                                << "Lyon" << int(MatchCase) << "T"
                                << "Paris, Lyon, PARIS" << -1 << -1 << "1 remplacement.";
    QTest::newRow("case ignored") << "Paris, paris, PARIS" << 0 << 0 << false << "paris"
                                  << "Lyon" << 0 << "T"
                                  << "Lyon, Lyon, Lyon" << -1 << -1 << "3 remplacements.";
    // The hyphen and the paragraph break both end a word, so the matches are the first word, the
    // end of porte-de and the last line; mode and des stay as they are.
    QTest::newRow("whole word") << "de la mode, des idées, porte-de\nde" << 0 << 0 << false << "de"
                                << "du" << int(WholeWord) << "T"
                                << "du la mode, des idées, porte-du\ndu" << -1 << -1
                                << "3 remplacements.";
    QTest::newRow("whole word after an apostrophe")
        << "l'été, l’été, des étés" << 0 << 0 << false << "été"
        << "hiver" << int(WholeWord) << "T"
        << "l'hiver, l’hiver, des étés" << -1 << -1 << "2 remplacements.";
    QTest::newRow("accents ignored")
        << "elodie, élodie, Élodie, ELODIE" << 0 << 0 << false << "ÉLODIE"
        << "Zoé" << int(IgnoreAccents) << "T"
        << "Zoé, Zoé, Zoé, Zoé" << -1 << -1 << "4 remplacements.";
    QTest::newRow("accents ignored, case kept")
        << "elodie, ÉLODIE, ELODIE, Élodie" << 0 << 0 << false << "ÉLODIE"
        << "ZOÉ" << int(IgnoreAccents | MatchCase) << "T"
        << "elodie, ZOÉ, ZOÉ, Élodie" << -1 << -1 << "2 remplacements.";
    QTest::newRow("accents kept") << "elodie, élodie" << 0 << 0 << false << "elodie"
                                  << "Zoé" << 0 << "T"
                                  << "Zoé, élodie" << -1 << -1 << "1 remplacement.";
    QTest::newRow("ligature œ, accents ignored")
        << "cœur, coeur, Cœur" << 0 << 0 << false << "coeur"
        << "âme" << int(IgnoreAccents) << "T"
        << "âme, âme, âme" << -1 << -1 << "3 remplacements.";
    QTest::newRow("find next, accents ignored") << "un été, une ete" << 0 << 0 << false << "ÉTÉ"
                                                << "" << int(IgnoreAccents) << "SS"
                                                << "un été, une ete" << 12 << 15 << "";

    // Paragraphs 0-7, 8-17, 18-28.
    const QString lines = QStringLiteral("chat un\nchat deux\nchat trois");
    // Only the match at 8 lies between 5 and 17. The selection is kept around the same text and
    // grows with it: chien is one letter longer, so its end moves from 17 to 18.
    QTest::newRow("a selection over two lines is where to look")
        << lines << 5 << 17 << true << "chat"
        << "chien" << 0 << "T"
        << "chat un\nchien deux\nchat trois" << 5 << 18 << "1 remplacement.";
    QTest::newRow("the selection keeps an occurrence at its start")
        << lines << 0 << 17 << true << "chat"
        << "chien" << 0 << "T"
        << "chien un\nchien deux\nchat trois" << 0 << 19 << "2 remplacements.";
    QTest::newRow("the whole document chosen over the selection")
        << lines << 5 << 17 << true << "chat"
        << "chien" << int(WholeDocument) << "T"
        << "chien un\nchien deux\nchien trois" << -1 << -1 << "3 remplacements.";
    // The clicks select 8 to 12, then 18 to 22, then 8 to 12 again; the chat at 0 is outside. The
    // range has to be remembered by the dialog, because each find replaces the editor's own
    // selection.
    QTest::newRow("find next within the selection, then from its start again")
        << lines << 5 << 28 << true << "chat"
        << "" << 0 << "SSS" << lines << 8 << 12
        << "Fin de la sélection atteinte : reprise à son début.";
    // The empty find column means the field is left as proposed, here with the selected chat. The
    // search then covers the whole document, so all three lines change.
    QTest::newRow("a selection within a line is the text sought")
        << lines << 8 << 12 << false << ""
        << "chien" << 0 << "T"
        << "chien un\nchien deux\nchien trois" << -1 << -1 << "3 remplacements.";

    QTest::newRow("nothing found by find next")
        << "bonjour" << 0 << 0 << false << "xyz"
        << "" << 0 << "S"
        << "bonjour" << 0 << 0 << "Aucune occurrence trouvée.";
    QTest::newRow("nothing found by replace all")
        << "bonjour" << 0 << 0 << false << "Bonjour"
        << "Salut" << int(MatchCase) << "T"
        << "bonjour" << -1 << -1 << "Aucune occurrence trouvée.";
}

// The dialog as a user drives it: Ctrl+H in the editor, the fields typed,
// the choices and buttons clicked. Whatever « Tout remplacer » changed, one
// Ctrl+Z takes back.
void TestReplace::dialog()
{
    QFETCH(QString, text);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionEnd);
    QFETCH(bool, inSelection);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(int, options);
    QFETCH(QString, clicks);
    QFETCH(QString, result);
    QFETCH(int, resultStart);
    QFETCH(int, resultEnd);
    QFETCH(QString, status);

    typeDocument(text);
    selectInEditor(selectionStart, selectionEnd);
    openDialog();
    QCOMPARE(part<QRadioButton>("InSelection")->isChecked(), inSelection);
    // The choice is enabled for any selection, even one within a line, where the dialog does not
    // propose it.
    QCOMPARE(part<QRadioButton>("InSelection")->isEnabled(), selectionEnd > selectionStart);
    if (find.isEmpty())
        QCOMPARE(part<QLineEdit>("FindText")->text(),
                 text.mid(selectionStart, selectionEnd - selectionStart));
    else
        fill("FindText", find);
    fill("ReplaceText", replace);
    choose("MatchCase", options & MatchCase);
    choose("WholeWord", options & WholeWord);
    choose("IgnoreAccents", options & IgnoreAccents);
    // Clicked only for rows that override the proposal; the others keep the place the dialog chose
    // from the selection.
    if (options & WholeDocument)
        choose("InDocument", true);

    for (const QChar each : clicks)
        click(each == u'S' ? "FindNext" : each == u'R' ? "Replace" : "ReplaceAll");
    QCOMPARE(Form1->RE->toPlainText(), result);
    QCOMPARE(part<QLabel>("Status")->text(), status);
    if (resultStart >= 0) {
        QCOMPARE(Form1->RE->textCursor().selectionStart(), resultStart);
        QCOMPARE(Form1->RE->textCursor().selectionEnd(), resultEnd);
    }
    // When nothing was replaced there is no replacement to take back, and Ctrl+Z would act on an
    // earlier change such as the typing.
    if (clicks == u"T" && result != text) {
        undoInEditor();
        QCOMPARE(Form1->RE->toPlainText(), text);
    }
}

void TestReplace::formattingKept_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("formats");

    // In RTF the space after a control word ends that word and is not text. The result reads as 3
    // plain characters, 5 bold, 10 plain, 5 italic and 6 plain, which is the formats column.
    const QByteArray twoCats = "{\\rtf1\\ansi Un {\\b chat} noir, un {\\i chat} gris.\\par}";
    QTest::newRow("replace all") << twoCats << "T"
                                 << "Un chien noir, un chien gris."
                                 << "...bbbbb..........iiiii......";
    QTest::newRow("replace one by one") << twoCats << "SRR"
                                        << "Un chien noir, un chien gris."
                                        << "...bbbbb..........iiiii......";
    // The format of its first character goes to the whole replacement.
    QTest::newRow("an occurrence in two formats")
        << QByteArray("{\\rtf1\\ansi Un {\\b ch}at, un c{\\i hat}.\\par}") << "T"
        << "Un chien, un chien."
        << "...bbbbb...........";
}

// The replacement takes the format of the text it replaces; the text
// around keeps its own.
void TestReplace::formattingKept()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, clicks);
    QFETCH(QString, result);
    QFETCH(QString, formats);
    const QString path = m_dir.filePath(QStringLiteral("chats.rtf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(rtf);
    // Closing writes out what is still buffered, so the editor reads the complete file.
    file.close();
    Form1->openDocument(path);
    // Loading may go on after openDocument() returns, and a search before its end could miss text.
    QTRY_VERIFY(!Form1->RE->isLoading());

    openDialog();
    fill("FindText", QStringLiteral("chat"));
    fill("ReplaceText", QStringLiteral("chien"));
    choose("MatchCase", false);
    choose("WholeWord", false);
    choose("IgnoreAccents", false);
    for (const QChar each : clicks)
        click(each == u'S' ? "FindNext" : each == u'R' ? "Replace" : "ReplaceAll");
    QCOMPARE(Form1->RE->toPlainText(), result);
    QCOMPARE(formatsOf(*Form1->RE->document()), formats);
}

// The dialog stays open while the user goes on writing; Ctrl+H brings it
// to the front again with the word now selected as the text sought.
void TestReplace::openWhileEditing()
{
    typeDocument(QStringLiteral("un chat"));
    openDialog();
    fill("FindText", QStringLiteral("chat"));
    // Typing left the caret at 7, the end of the text, so the search finds nothing ahead and
    // starts again from the top, which explains the status checked below.
    click("FindNext");
    QCOMPARE(Form1->RE->textCursor().selectedText(), QStringLiteral("chat"));
    QCOMPARE(part<QLabel>("Status")->text(),
             QStringLiteral("Fin du document atteinte : reprise au début."));

    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Form1->RE->setFocus();
    // The found word is still selected, and typing would replace it; Ctrl+End drops the selection
    // and goes to the end first.
    QTest::keyClick(Form1->RE->viewport(), Qt::Key_End, Qt::ControlModifier);
    typeText(Form1->RE->viewport(), QStringLiteral(" et un chien"));
    QVERIFY(replaceDialog()->isVisible());
    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("un chat et un chien"));
    // What it said no longer holds for the text changed since.
    QCOMPARE(part<QLabel>("Status")->text(), QString());

    // Positions 14 to 19 are the word chien in "un chat et un chien".
    selectInEditor(14, 19);
    openDialog();
    QCOMPARE(part<QLineEdit>("FindText")->text(), QStringLiteral("chien"));
    QVERIFY(part<QLineEdit>("FindText")->hasFocus());
    QCOMPARE(part<QLineEdit>("FindText")->selectedText(), QStringLiteral("chien"));
    // Typed without fill(), so it replaces the proposed word only because the dialog has selected
    // it.
    typeText(part<QLineEdit>("FindText"), QStringLiteral("un"));
    fill("ReplaceText", QStringLiteral("une"));
    click("ReplaceAll");
    // The replacement contains the text sought, so this also shows that replaced text is not
    // searched again: the matches at 0 and 11 are counted once each.
    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("une chat et une chien"));
    QCOMPARE(part<QLabel>("Status")->text(), QStringLiteral("2 remplacements."));
}

// Supplies a main that creates the application object and runs the tests. The moc file is included
// after it because a Q_OBJECT class declared in a .cpp file needs its generated code in the same
// file.
QTEST_MAIN(TestReplace)
#include "tst_replace.moc"
