// Footnotes, annotations, headers and the like in the editor: a document
// read from a file keeps them while the user edits it, shows a mark where a
// footnote or an annotation stands, and writes them back.
#include "platform/model/DocumentModel.h"
#include "platform/richedit/RichEdit.h"
#include "platform/rtf/RtfReader.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// "Texte" takes 0 to 4, the footnote becomes one character at 5 and " suite." takes 6 to 12.
// Title, author, page size, header and footer have no character in the text, so only the saved
// file can show that they were kept.
const QByteArray sample =
    "{\\rtf1\\ansi{\\info{\\title Mon titre}{\\author Moi}}\\paperw11906\\paperh16838\\margl1134"
    "{\\header En-tete\\par}{\\footer Pied\\par}Texte{\\footnote\\chftn Note.} suite.\\par}";

// A file that cannot be opened gives an empty array, in which no expected text is found.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The kept objects' positions in the document.
QList<int> objectPositions(const QTextDocument &document)
{
    QList<int> positions;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            if (model::isObject(it.fragment().charFormat())) {
                // Neighbouring objects with equal formats share one fragment, so each character of
                // the fragment counts as one object.
                for (int i = 0; i < it.fragment().length(); ++i)
                    positions << it.fragment().position() + i;
            }
        }
    }
    return positions;
}

} // namespace

// Each test starts from the sample loaded from disk, edits it through the keyboard or the editor's
// calls, then looks at the text, at the objects' positions and usually at the saved bytes. A
// footnote is a single U+FFFC character whose format carries its content, so it moves, copies and
// goes away with that character.
class TestRichEditKept : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void footnoteShowsAMark();
    void typingAroundTheFootnoteKeepsIt();
    void deletingItsPlaceDeletesIt();
    void copyAndPasteCarryIt();
    void cutAndPasteMoveIt();
    void otherProgramsGetTheTextOnly();
    void newDocumentDropsEverything();
    void plainTextSaveWritesTheBodyOnly();
    void sectionsKeepTheirOwnHeaders();

private:
    // Needs m_dir, so it may only be called between init() and cleanup().
    QString path(const QString &name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
    // Declared after the directory and so destroyed before it, in the same order as cleanup()
    // uses.
    std::unique_ptr<RichEdit> m_edit;
};

void TestRichEditKept::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QFile file(path(u"note.rtf"_qs));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(sample);
    // Closing flushes the bytes to disk; the editor opens the same path by name a few lines later.
    file.close();
    m_edit = std::make_unique<RichEdit>();
    m_edit->resize(600, 300);
    m_edit->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_edit.get()));
    m_edit->activateWindow();
    m_edit->setFocus();
    m_edit->LoadFromFile(path(u"note.rtf"_qs));
    // The positions in all tests count from this text, so a load that gives anything else stops
    // the test here.
    QCOMPARE(m_edit->toPlainText(), u"Texte\uFFFC suite."_qs);
}

void TestRichEditKept::cleanup()
{
    m_edit.reset();
    m_dir.reset();
}

// Without its mark the footnote would take no room and show nothing.
void TestRichEditKept::footnoteShowsAMark()
{
    QTextCursor cursor(m_edit->document());
    // 5 is just before the mark and 6 just after it, so the distance between the two cursor
    // rectangles is the width of the mark.
    cursor.setPosition(5);
    const QRect before = m_edit->cursorRect(cursor);
    cursor.setPosition(6);
    const QRect after = m_edit->cursorRect(cursor);
    // Equal tops mean one line; only then can the left edges be compared.
    QCOMPARE(after.top(), before.top());
    QVERIFY2(after.left() - before.left() >= 3,
             qPrintable(u"%1 to %2"_qs.arg(before.left()).arg(after.left())));
}

void TestRichEditKept::typingAroundTheFootnoteKeepsIt()
{
    QTextCursor cursor(m_edit->document());
    cursor.setPosition(0);
    m_edit->setTextCursor(cursor);
    QTest::keyClicks(m_edit.get(), u"Un "_qs);
    // "Un " has moved the mark from 5 to 8, so the place right behind it is 9. Text typed there
    // would normally take over the format of the character before it, which is the footnote.
    cursor.setPosition(9); // after the footnote
    m_edit->setTextCursor(cursor);
    QTest::keyClicks(m_edit.get(), u","_qs);
    QCOMPARE(m_edit->toPlainText(), u"Un Texte\uFFFC, suite."_qs);
    QCOMPARE(objectPositions(*m_edit->document()), QList<int>{8});
    // The comma has the format of the text, without the footnote's RTF.
    cursor.setPosition(10);
    // The cursor at 10 reads the character at 9, the comma.
    QVERIFY(!model::carriesObject(cursor.charFormat()));

    m_edit->SaveToFile(path(u"saved.rtf"_qs));
    const QByteArray saved = readAll(path(u"saved.rtf"_qs));
    const qsizetype note = saved.indexOf("Un Texte{\\super\\chftn}{\\footnote \\f0\\chftn Note.}");
    // The note must also come before the comma in the file, as it does in the text.
    QVERIFY2(note >= 0 && note < saved.indexOf(", suite.", note), saved.constData());
    // The parts that are not in the text come back as well. Header and footer return with an \f0
    // added by the writer, so the sample's exact bytes are not expected.
    for (const char *part : {"{\\info{\\title Mon titre}{\\author Moi}}", "\\paperw11906",
                             "{\\header \\f0 En-tete\\par}", "{\\footer \\f0 Pied\\par}"})
        QVERIFY2(saved.contains(part), part);
}

void TestRichEditKept::deletingItsPlaceDeletesIt()
{
    QTextCursor cursor(m_edit->document());
    // From 6, Backspace removes the character at 5, which is the mark.
    cursor.setPosition(6);
    m_edit->setTextCursor(cursor);
    QTest::keyClick(m_edit.get(), Qt::Key_Backspace);
    QCOMPARE(m_edit->toPlainText(), u"Texte suite."_qs);
    m_edit->SaveToFile(path(u"saved.rtf"_qs));
    QVERIFY(!readAll(path(u"saved.rtf"_qs)).contains("footnote"));
    // Undone, it is back.
    QTest::keyClick(m_edit.get(), Qt::Key_Z, Qt::ControlModifier);
    // The object test looks at the character format, so the undo has to bring back the footnote's
    // content and not just a bare U+FFFC.
    QCOMPARE(objectPositions(*m_edit->document()), QList<int>{5});
}

void TestRichEditKept::copyAndPasteCarryIt()
{
    QTextCursor cursor(m_edit->document());
    cursor.setPosition(0);
    // Selects "Texte" and the mark, six characters in all.
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    m_edit->setTextCursor(cursor);
    QTest::keyClick(m_edit.get(), Qt::Key_C, Qt::ControlModifier);
    cursor.movePosition(QTextCursor::End);
    m_edit->setTextCursor(cursor);
    QTest::keyClick(m_edit.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_edit->toPlainText(), u"Texte\uFFFC suite.Texte\uFFFC"_qs);
    // The original text is 13 characters long, so the pasted "Texte" starts at 13 and its mark is
    // at 13 + 5 = 18.
    QCOMPARE(objectPositions(*m_edit->document()), (QList<int>{5, 18}));

    m_edit->SaveToFile(path(u"saved.rtf"_qs));
    QTextDocument read;
    QCOMPARE(rtf::read(readAll(path(u"saved.rtf"_qs)), read).error, rtf::ReadError::None);
    // Reading the file again proves that two separate footnotes were written, each in its place.
    QCOMPARE(objectPositions(read), (QList<int>{5, 18}));
}

void TestRichEditKept::cutAndPasteMoveIt()
{
    QTextCursor cursor(m_edit->document());
    cursor.setPosition(5);
    // Selects the mark alone, so the clipboard has no ordinary text beside it.
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    m_edit->setTextCursor(cursor);
    QTest::keyClick(m_edit.get(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(m_edit->toPlainText(), u"Texte suite."_qs);
    cursor.movePosition(QTextCursor::End);
    m_edit->setTextCursor(cursor);
    QTest::keyClick(m_edit.get(), Qt::Key_V, Qt::ControlModifier);
    // Without the mark 12 characters are left, 0 to 11, so the pasted one stands at 12 and is the
    // only object.
    QCOMPARE(objectPositions(*m_edit->document()), QList<int>{12});
    m_edit->SaveToFile(path(u"saved.rtf"_qs));
    QVERIFY(readAll(path(u"saved.rtf"_qs)).contains("suite.{\\super\\chftn}{\\footnote"));
}

// The clipboard holds the text without the marks for other programs.
void TestRichEditKept::otherProgramsGetTheTextOnly()
{
    QTextCursor cursor(m_edit->document());
    cursor.setPosition(0);
    // Nine characters are selected, "Texte", the mark and " su"; the plain text offered has eight.
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    m_edit->setTextCursor(cursor);
    QTest::keyClick(m_edit.get(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData *data = QApplication::clipboard()->mimeData();
    QVERIFY(data);
    QCOMPARE(data->text(), u"Texte su"_qs);
    // The HTML must leave the mark out too, since other programs may prefer it to the plain text.
    QVERIFY(!data->html().contains(QChar(QChar::ObjectReplacementCharacter)));
}

void TestRichEditKept::newDocumentDropsEverything()
{
    // Title, page, header and footer belong to the loaded document without being in its text, so
    // emptying the text alone would let them slip into the next file.
    m_edit->Clear();
    m_edit->SaveToFile(path(u"saved.rtf"_qs));
    const QByteArray saved = readAll(path(u"saved.rtf"_qs));
    // The page is the one of documents without their own, not the sample's.
    for (const char *part : {"\\info", "\\margl1134", "\\header", "\\footer", "\\footnote"})
        QVERIFY2(!saved.contains(part), part);
}

void TestRichEditKept::plainTextSaveWritesTheBodyOnly()
{
    m_edit->setPlainTextMode(true);
    m_edit->SaveToFile(path(u"saved.txt"_qs));
    // The mark is left out as well: 13 characters in the editor, 12 in the file.
    QCOMPARE(QString::fromUtf8(readAll(path(u"saved.txt"_qs))), u"Texte suite."_qs);
}

// Typing at the edges of a section leaves each section's settings, headers
// and footers with it.
void TestRichEditKept::sectionsKeepTheirOwnHeaders()
{
    QFile file(path(u"sections.rtf"_qs));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Only the second section is landscape and each has its own header, so settings that end up
    // with the wrong section can be told apart.
    file.write("{\\rtf1\\ansi{\\header Un\\par}Premier\\par\\sect\\sectd\\lndscpsxn"
               "{\\header Deux\\par}Second\\par}");
    file.close();
    m_edit->LoadFromFile(path(u"sections.rtf"_qs));
    // The second section is marked by an object character at 8, at the start of its first
    // paragraph.
    QCOMPARE(m_edit->toPlainText(), u"Premier\n\uFFFCSecond"_qs);

    // At the end of the first section, at the start of the second.
    QTextCursor cursor(m_edit->document());
    cursor.setPosition(7);
    m_edit->setTextCursor(cursor);
    QTest::keyClicks(m_edit.get(), u" mot"_qs);
    // " mot" has moved the line break from 7 to 11, so the second paragraph starts at 12. Typing
    // there puts "Le " in front of the section's mark.
    cursor.setPosition(12);
    m_edit->setTextCursor(cursor);
    QTest::keyClicks(m_edit.get(), u"Le "_qs);
    QCOMPARE(m_edit->toPlainText(), u"Premier mot\nLe \uFFFCSecond"_qs);

    m_edit->SaveToFile(path(u"saved.rtf"_qs));
    const QByteArray saved = readAll(path(u"saved.rtf"_qs));
    const qsizetype first = saved.indexOf(" Un\\par");
    const qsizetype end = saved.indexOf("Premier mot\\par\n\\sect");
    const qsizetype second = saved.indexOf("\\sectd\\lndscpsxn\n{\\header");
    const qsizetype header = saved.indexOf(" Deux\\par");
    // Although the mark now stands after "Le ", the section must still begin before those words in
    // the file.
    const qsizetype text = saved.indexOf("Le Second\\par");
    // Checks the order in the file: first header, first text, section break, landscape setting
    // with the second header, second text.
    QVERIFY2(saved.lastIndexOf("{\\header", first) >= 0 && first < end && end < second &&
                 second < header && header < text,
             saved.constData());
    // The typing must not have doubled the break. The newline in the pattern keeps \sectd from
    // being counted.
    QCOMPARE(saved.count("\\sect\n"), 1);
}

QTEST_MAIN(TestRichEditKept)
#include "tst_richeditkept.moc"
