// The clipboard between the editor and other programs: RTF both ways.
#include "platform/richedit/RichEdit.h"
#include "platform/rtf/RtfReader.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// "Été " in Liberation Serif 12, "gras" bold red in Liberation Sans 18, then
// a paragraph "fin" indented 1 cm.
void fillFormatted(QTextDocument &document)
{
    QTextCursor cursor(&document);
    QTextCharFormat serif;
    serif.setFontFamilies({QStringLiteral("Liberation Serif")});
    serif.setFontPointSize(12);
    cursor.insertText(QStringLiteral("Été "), serif);
    QTextCharFormat bold;
    bold.setFontFamilies({QStringLiteral("Liberation Sans")});
    bold.setFontPointSize(18);
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(Qt::red));
    cursor.insertText(QStringLiteral("gras"), bold);
    QTextBlockFormat indented;
    // Adds 10 to one indent step, 40 by default, so the margin is 50: no whole number of steps. A
    // copy that kept only indent levels could not reproduce it.
    indented.setLeftMargin(QTextDocument().indentWidth() + 10);
    cursor.insertBlock(indented);
    cursor.insertText(QStringLiteral("fin"), serif);
}

// The format of the character at position.
QTextCharFormat formatAt(const QTextDocument &document, int position)
{
    // QTextCursor takes a non-const document; the cast is harmless because the cursor only reads
    // here.
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    // charFormat() describes the character before the cursor, hence the + 1: for position 5, the
    // "r" of "gras", the cursor goes to 6.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// What another word processor puts on the clipboard: "Collé " then "fort"
// bold in Liberation Sans 16.
const QByteArray otherRtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}"
                            "{\\f1 Liberation Sans;}}\\f0\\fs24 Coll\\'e9 {\\f1\\fs32\\b fort}}";

} // namespace

// Drives a shown RichEdit with real key presses and checks the system clipboard on the one side
// and the document on the other. init() and cleanup() run around each data row, so every row gets
// a new editor and an emptied clipboard.
class TestRichEditClipboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void copyOffersRtf();
    void pasteReadsRtf_data();
    void pasteReadsRtf();
    void pasteOfNothingReadable_data();
    void pasteOfNothingReadable();

private:
    std::unique_ptr<RichEdit> m_edit;
};

void TestRichEditClipboard::init()
{
    m_edit = std::make_unique<RichEdit>();
    m_edit->resize(600, 300);
    m_edit->show();
    // The key presses below need a window that is exposed, active and focused. A failed check here
    // makes Qt Test skip the test body.
    QVERIFY(QTest::qWaitForWindowExposed(m_edit.get()));
    m_edit->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_edit.get()));
    m_edit->setFocus();
    // The clipboard outlives the editor, so whatever an earlier row or another program left there
    // must go first.
    QApplication::clipboard()->clear();
}

void TestRichEditClipboard::cleanup()
{
    QApplication::clipboard()->clear();
    m_edit.reset();
}

// Another program pasting the copy gets the fonts, sizes, weights, colours
// and indents the document shows, from the RTF the program writes.
void TestRichEditClipboard::copyOffersRtf()
{
    fillFormatted(*m_edit->document());
    m_edit->selectAll();
    QTest::keyClick(m_edit.get(), Qt::Key_C, Qt::ControlModifier);

    // The clipboard keeps ownership of this object; it stays valid only until the clipboard
    // changes.
    const QMimeData *data = QApplication::clipboard()->mimeData();
    QVERIFY(data);
    // On failure the message lists the formats that were offered instead.
    QVERIFY2(data->hasFormat(QStringLiteral("text/rtf")), qPrintable(data->formats().join(u',')));
    QCOMPARE(data->text(), QStringLiteral("Été gras\nfin"));

    // The RTF is read into a document of its own, so the checks below see only what travelled
    // through the bytes.
    QTextDocument pasted;
    QVERIFY(rtf::read(data->data(QStringLiteral("text/rtf")), pasted).error ==
            rtf::ReadError::None);
    QCOMPARE(pasted.toPlainText(), QStringLiteral("Été gras\nfin"));
    const QTextCharFormat serif = formatAt(pasted, 0);
    QCOMPARE(serif.fontFamilies().toStringList().value(0), QStringLiteral("Liberation Serif"));
    QCOMPARE(serif.fontPointSize(), 12.0);
    const QTextCharFormat bold = formatAt(pasted, 5);
    QCOMPARE(bold.fontFamilies().toStringList().value(0), QStringLiteral("Liberation Sans"));
    QCOMPARE(bold.fontPointSize(), 18.0);
    QCOMPARE(bold.fontWeight(), int(QFont::Bold));
    QCOMPARE(bold.foreground().color(), QColor(Qt::red));
    // Compared with the source document rather than a written-out number, so the margin must
    // survive the conversion to RTF units and back unchanged.
    QCOMPARE(pasted.lastBlock().blockFormat().leftMargin(),
             m_edit->document()->lastBlock().blockFormat().leftMargin());
}

void TestRichEditClipboard::pasteReadsRtf_data()
{
    QTest::addColumn<QString>("rtfType");
    QTest::addColumn<bool>("withHtml");
    QTest::newRow("RTF alone") << "text/rtf" << false;
    QTest::newRow("RTF under another name") << "application/rtf" << false;
    // Offered both, the RTF is read: the HTML of many programs has lost the
    // fonts and sizes.
    QTest::newRow("RTF and HTML") << "text/rtf" << true;
}

void TestRichEditClipboard::pasteReadsRtf()
{
    QFETCH(QString, rtfType);
    QFETCH(bool, withHtml);
    // This also leaves the undo history empty, so the single undo at the end can only take back
    // the paste.
    m_edit->setPlainText(QStringLiteral("Avant. "));
    // setPlainText() leaves the cursor at the start; without this move the paste would land before
    // "Avant. ".
    m_edit->moveCursor(QTextCursor::End);
    auto *data = new QMimeData;
    data->setData(rtfType, otherRtf);
    // The HTML ends with words the RTF lacks, so the text comparison below shows which of the two
    // was read.
    if (withHtml)
        data->setHtml(QStringLiteral("<p>Collé <b>fort</b> depuis le HTML</p>"));
    // The clipboard takes ownership of data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);

    QTest::keyClick(m_edit.get(), Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(m_edit->toPlainText(), QStringLiteral("Avant. Collé fort"));
    // "Avant. " fills 0 to 6 and "Collé " 7 to 12, so "fort" starts at 13 and 14 is its "o".
    const QTextCharFormat strong = formatAt(*m_edit->document(), 14);
    QCOMPARE(strong.fontWeight(), int(QFont::Bold));
    QCOMPARE(strong.fontFamilies().toStringList().value(0), QStringLiteral("Liberation Sans"));
    // RTF gives font sizes in half points: \fs32 is 16 points.
    QCOMPARE(strong.fontPointSize(), 16.0);
    // One paste, one undo.
    QTest::keyClick(m_edit.get(), Qt::Key_Z, Qt::ControlModifier);
    // The text from before the paste must come back whole, with its trailing space.
    QCOMPARE(m_edit->toPlainText(), QStringLiteral("Avant. "));
}

void TestRichEditClipboard::pasteOfNothingReadable_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("unknown data") << "application/x-inconnu" << QByteArray("\x01\x02\x03");
    QTest::newRow("RTF that is not") << "text/rtf" << QByteArray("pas du tout du RTF");
    // An empty type stands for a clipboard holding a QMimeData without formats; the test then
    // calls no setData().
    QTest::newRow("empty clipboard") << QString() << QByteArray();
}

// Nothing pasted, nothing changed, and the editor says so.
void TestRichEditClipboard::pasteOfNothingReadable()
{
    QFETCH(QString, type);
    QFETCH(QByteArray, bytes);
    m_edit->setPlainText(QStringLiteral("Le texte reste."));
    auto *data = new QMimeData;
    if (!type.isEmpty())
        data->setData(type, bytes);
    QApplication::clipboard()->setMimeData(data);
    // The spy has to exist before the key press, since it records only signals emitted after its
    // creation.
    QSignalSpy refused(m_edit.get(), &RichEdit::pasteRefused);

    QTest::keyClick(m_edit.get(), Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(refused.size(), 1);
    QCOMPARE(m_edit->toPlainText(), QStringLiteral("Le texte reste."));
    // Equal text alone would also fit a paste that was inserted and removed again; that would
    // leave an undo step behind.
    QVERIFY(!m_edit->document()->isUndoAvailable());
}

// Supplies main() with a QApplication and runs the slots. The .moc include below it is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestRichEditClipboard)
#include "tst_richeditclipboard.moc"
