/*
 * Drives the main form's font, size and colour commands with simulated keys, mouse clicks and
 * dialogs, then checks the outcome in the editor's selection and in the document's character
 * formats. One set of forms, built in initTestCase, serves the whole run, so text, focus and
 * dialog state carry over between tests; init resets only the size box and the up-down. A typical
 * test fills the editor with loadAndSelect, runs a command, and compares RE's selection properties
 * with what formatAt reads straight from the document. Modal windows hold up the call that opens
 * them, so their answers are arranged before the command is triggered.
 */
#include "app/Startup.h"
#include "app/Unit1.h"
#include "support/TestSupport.h"

#include "platform/UpDown.h"
#include "platform/actions/Action.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/richedit/RichEdit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEventLoop>
#include <QFontInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <algorithm>

namespace {

// Puts text in the editor and selects [start, end).
void loadAndSelect(const QString &text, int start, int end)
{
    RichEdit *editor = Form1->RE;
    editor->setFocus();
    editor->setPlainText(text);
    QTextCursor cursor(editor->document());
    // The first setPosition moves anchor and caret together to start; the second, with KeepAnchor,
    // moves the caret alone. The caret therefore ends at end, and start == end gives a bare caret
    // without a selection.
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    // Until this call the cursor is a separate one on the document, and the editor's own selection
    // has not moved.
    editor->setTextCursor(cursor);
}

// Format of the character at the given index, read from the document rather than from the editor's
// selection. QTextCursor::charFormat describes the character before the cursor, hence the + 1:
// formatAt(6) on "un deux" puts the cursor at 7 and reads the final "x". The index must lie inside
// the text.
QTextCharFormat formatAt(int position)
{
    QTextCursor cursor(Form1->RE->document());
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// Sizes [start, end) behind the program's back: a cursor of its own does the work, so neither the
// editor's selection nor the size box takes part. Merging a format that holds only a size leaves
// face, weight and colour as they were.
void setSizeAt(int start, int end, qreal points)
{
    QTextCursor cursor(Form1->RE->document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setFontPointSize(points);
    cursor.mergeCharFormat(format);
}

// Sets the size box's text as typing it over the old one would, without
// any error box being shown.
void setSizeBoxQuietly(const QString &text)
{
    // Blocked signals keep textChanged from reaching its listeners; the blocker lifts the block
    // when the function returns. The up-down is not touched here, which is why init sets it
    // separately.
    const QSignalBlocker blocker(Form1->FontSize);
    Form1->FontSize->setText(text);
}

// Clicks the up-down's arrow button.
void clickArrow(bool up)
{
    // Buttons are told apart by arrow direction. If none matches, nothing is clicked and nothing
    // is reported here; the caller's next comparison has to catch it.
    for (QToolButton *arrow : Form1->UpDown1->findChildren<QToolButton *>())
        if (arrow->arrowType() == (up ? Qt::UpArrow : Qt::DownArrow))
            QTest::mouseClick(arrow, Qt::LeftButton);
}

// Runs action and closes every message box it shows, recording their texts.
QStringList messageBoxesDuring(const std::function<void()> &action)
{
    QStringList texts;
    QTimer closer;
    // A modal message box runs its own event loop inside action(). The timer's timeouts are
    // delivered in that loop, so the box is closed from within and action() can go on. The timer
    // repeats, so several boxes in a row are all answered and recorded.
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&texts] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            // One record is title, text and icon number joined by "|", the form that
            // sizeBoxErrorOncePerChange builds for its expected strings.
            texts
                << QStringLiteral("%1|%2|%3").arg(box->windowTitle(), box->text()).arg(box->icon());
            // Accepting hides the box, so it is no longer the active modal widget at the next
            // timeout and is recorded just once.
            box->accept();
        }
    });
    closer.start();
    action();
    return texts;
}

// The colour dialog that the command opens: the colour it opened on, then
// answered with the given colour (invalid: cancelled).
QColor answerColorDialog(Action *command, const QColor &answer)
{
    // Stays invalid if the command opens some other window, so the caller's comparison with a real
    // colour fails.
    QColor openedOn;
    // Arranged before the trigger below, since the command does not return while its dialog is
    // open. The handler captures locals by reference and so must run before this function returns.
    answerNextModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QColorDialog *>(modal);
        if (!dialog) {
            // Closing an unexpected window lets the command return, so the test can fail instead
            // of hanging.
            modal->close();
            return;
        }
        openedOn = dialog->currentColor();
        if (answer.isValid()) {
            dialog->setCurrentColor(answer);
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
    command->trigger();
    return openedOn;
}

} // namespace

namespace QTest {
// QCOMPARE calls this to print both values when two FontAttributes differ. It frees the result
// with delete[], so the text is copied by qstrdup; the temporary byte array is gone once the
// statement ends. The specialisation has to stand before the first comparison that uses it.
template <> char *toString(const FontAttributes &font)
{
    return qstrdup(QStringLiteral("%1 %2pt bold %3 italic %4 underline %5 strike %6 pitch %7 %8")
                       .arg(font.name)
                       .arg(font.size)
                       .arg(font.bold)
                       .arg(font.italic)
                       .arg(font.underline)
                       .arg(font.strikeOut)
                       .arg(int(font.pitch))
                       .arg(font.color.name())
                       .toUtf8()
                       .constData());
}
} // namespace QTest

// QTest runs the private slots in the order declared here, and a slot ending in _data fills the
// table for the slot of the same name. The order matters to colourDialogIsShared, which expects a
// colour dialog that no earlier test has confirmed.
class TestFontCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void upDownStepsWithinLimits_data();
    void upDownStepsWithinLimits();
    void typedSizeIsAppliedUnchanged_data();
    void typedSizeIsAppliedUnchanged();
    void sizeBoxErrorOncePerChange();
    void growAndShrink_data();
    void growAndShrink();
    void fontListChoiceAndArrowKeys();
    void fontListEntriesMeasuredAndDrawnInTheirFace();
    void colourDialogIsShared();
    void pageColourStaysAcrossDocuments();
    void fontDialog_data();
    void fontDialog();
    void fontDialogConfirmedUnchanged_data();
    void fontDialogConfirmedUnchanged();
    void caretTakesChoicesForTypedText();
    void choosingSendsTheKeyboardBackToTheDocument_data();
    void choosingSendsTheKeyboardBackToTheDocument();
};

void TestFontCommands::initTestCase()
{
    createForms();
    Form1->show();
    // Keyboard focus is only real in an active window, and many checks below compare focusWidget
    // or send keys that depend on it.
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void TestFontCommands::cleanupTestCase()
{
    destroyForms();
}

// QTest calls this before every test and before every data row. The starting value of 10 is relied
// on further down: upDownStepsWithinLimits counts from it, and growAndShrink expects the box still
// to read 10.
void TestFontCommands::init()
{
    setSizeBoxQuietly(QStringLiteral("10"));
    Form1->UpDown1->setPosition(10);
}

void TestFontCommands::upDownStepsWithinLimits_data()
{
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("arrowKeys");

    // The step counts overshoot on purpose where a limit is tested. From 10, five steps down reach
    // 5 and the other three must change nothing; ninety steps up reach 100 and the last five must
    // hold there.
    QTest::newRow("down stops at 5") << false << 8 << 5 << false;
    QTest::newRow("up stops at 100") << true << 95 << 100 << false;
    QTest::newRow("arrow keys in the size box") << true << 3 << 13 << true;
    QTest::newRow("arrow keys down to 5") << false << 7 << 5 << true;
}

void TestFontCommands::upDownStepsWithinLimits()
{
    QFETCH(bool, up);
    QFETCH(int, steps);
    QFETCH(int, last);
    QFETCH(bool, arrowKeys);
    loadAndSelect(QStringLiteral("un deux"), 0, 7);
    if (arrowKeys)
        Form1->FontSize->setFocus();

    // Follows the up-down from init's starting value, with the same limits of 5 and 100, so every
    // single step can be compared and not just the end.
    int expected = 10;
    for (int i = 0; i < steps; ++i) {
        if (arrowKeys)
            QTest::keyClick(Form1->FontSize, up ? Qt::Key_Up : Qt::Key_Down);
        else
            clickArrow(up);
        expected = qBound(5, expected + (up ? 1 : -1), 100);
        // Each step applies at once.
        QCOMPARE(Form1->FontSize->text(), QString::number(expected));
        QCOMPARE(Form1->RE->selSize(), expected);
    }
    // The table's last value does not come from the loop's arithmetic, so it also checks the
    // expected values computed there.
    QCOMPARE(Form1->UpDown1->Position(), last);
    QCOMPARE(formatAt(6).fontPointSize(), qreal(last));
}

void TestFontCommands::typedSizeIsAppliedUnchanged_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("nextStepUp");

    // nextStepUp shows whether the up-down took the typed size over. 42 lies within 5 to 100, so
    // the next step gives 43; 150, 3 and 0 lie outside, so the up-down goes on from its own 10 to
    // 11.
    QTest::newRow("beyond the up-down's limit") << "150" << 150 << 11;
    QTest::newRow("within the limits") << "42" << 42 << 43;
    QTest::newRow("below the up-down's limit") << "3" << 3 << 11;
    // The editor keeps 1 point as its smallest size.
    QTest::newRow("zero") << "0" << 1 << 11;
}

void TestFontCommands::typedSizeIsAppliedUnchanged()
{
    QFETCH(QString, typed);
    QFETCH(int, size);
    QFETCH(int, nextStepUp);
    loadAndSelect(QStringLiteral("texte"), 0, 5);
    Form1->FontSize->setFocus();
    Form1->FontSize->selectAll();

    QStringList boxes;
    // Keys arrive one at a time, so "150" passes through "1" and "15". The up-down could hold 15,
    // yet the row expects 11 as the next step: a size seen only while typing must not stay behind
    // as its position.
    boxes = messageBoxesDuring([&] { QTest::keyClicks(Form1->FontSize, typed); });

    QCOMPARE(boxes, QStringList());
    QCOMPARE(Form1->RE->selSize(), size);
    // The box keeps what was typed even where the editor limits it: "0" stays in the box while the
    // selection has 1 point.
    QCOMPARE(Form1->FontSize->text(), typed);
    // The up-down goes on from a typed size it can hold, else from its own.
    clickArrow(true);
    QCOMPARE(Form1->RE->selSize(), nextStepUp);
    // The click above moved both the up-down and the box. Both are put back, so the Up key starts
    // from the same state as the click did and must reach the same size.
    Form1->UpDown1->setPosition(10);
    Form1->FontSize->setText(typed);
    QTest::keyClick(Form1->FontSize, Qt::Key_Up);
    QCOMPARE(Form1->RE->selSize(), nextStepUp);
}

void TestFontCommands::sizeBoxErrorOncePerChange()
{
    loadAndSelect(QStringLiteral("garde sa taille"), 0, 5);
    // 12 differs from the 10 that init left in the box, so a size applied by mistake after a bad
    // entry would show.
    setSizeAt(0, 5, 12);
    Form1->FontSize->setFocus();
    // With everything selected, the one Backspace empties the box in a single change, which must
    // bring exactly one error.
    Form1->FontSize->selectAll();

    // Same layout as the records of messageBoxesDuring. The rejected text goes in first and the
    // icon number second, because each arg() call fills the lowest marker left. An emptied box is
    // reported as '' in the message.
    const QString error = QStringLiteral("Ondaline|'%1' n'est pas une valeur entière correcte.|%2");
    const int critical = QMessageBox::Critical;
    QCOMPARE(messageBoxesDuring([] { QTest::keyClick(Form1->FontSize, Qt::Key_Backspace); }),
             QStringList{error.arg(QString()).arg(critical)});
    QCOMPARE(Form1->RE->selSize(), 12);
    QCOMPARE(formatAt(0).fontPointSize(), 12.0);

    // Each further change is tried again.
    QCOMPARE(messageBoxesDuring([] { QTest::keyClicks(Form1->FontSize, QStringLiteral("x")); }),
             QStringList{error.arg(QStringLiteral("x")).arg(critical)});
    QCOMPARE(Form1->RE->selSize(), 12);

    // Without this, the digits would follow the "x" and each would be a new error. Now the box
    // goes through "1" and "14", both valid, and no message may appear.
    Form1->FontSize->selectAll();
    QCOMPARE(messageBoxesDuring([] { QTest::keyClicks(Form1->FontSize, QStringLiteral("14")); }),
             QStringList());
    QCOMPARE(Form1->RE->selSize(), 14);
    // The selection has survived the visit to the size box, both error messages and the new size.
    QCOMPARE(Form1->RE->SelText(), QStringLiteral("garde"));
}

void TestFontCommands::growAndShrink_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QList<int>>("sizes"); // of the three words
    QTest::addColumn<int>("expected");

    // Go by the sizes here, not by the names: "FontShrinkSizeActn2" makes the text larger and
    // "Action1" makes it smaller.
    QTest::newRow("grow") << "FontShrinkSizeActn2" << QList<int>{12, 12, 12} << 13;
    QTest::newRow("shrink") << "Action1" << QList<int>{12, 12, 12} << 11;
    // The new size is worked out once, from the first character, and given to the whole selection:
    // 8, 20 and 30 all become 9, not 9, 21 and 31.
    QTest::newRow("grow mixed sizes: the first one plus 1")
        << "FontShrinkSizeActn2" << QList<int>{8, 20, 30} << 9;
    QTest::newRow("shrink at 1 point stays at the smallest size")
        << "Action1" << QList<int>{1, 1, 1} << 1;
    // These commands do not share the up-down's range of 5 to 100: 100 grows to 101, and the row
    // above shrinks no further than 1.
    QTest::newRow("grow past the up-down's limit")
        << "FontShrinkSizeActn2" << QList<int>{100, 100, 100} << 101;
}

void TestFontCommands::growAndShrink()
{
    QFETCH(QString, action);
    QFETCH(QList<int>, sizes);
    QFETCH(int, expected);
    loadAndSelect(QStringLiteral("aaa bbb ccc dd"), 0, 11);
    // Words of three letters and one space start at 0, 4 and 8, hence word * 4. The spaces at 3
    // and 7 get no size of their own.
    for (int word = 0; word < 3; ++word)
        setSizeAt(word * 4, word * 4 + 3, sizes[word]);
    // "dd" lies past the selection's end at 11 and serves as the control that must keep its size.
    setSizeAt(12, 14, 10);

    Form1->findChild<Action *>(action)->trigger();

    // Positions 0, 5 and 10 fall in the three words; 3 is a space, which must take the new size
    // along with them.
    for (int position : {0, 3, 5, 10})
        QCOMPARE(formatAt(position).fontPointSize(), qreal(expected));
    QCOMPARE(formatAt(12).fontPointSize(), 10.0); // outside the selection
    // The box still shows init's value: growing and shrinking act on the text and do not write the
    // result into the box.
    QCOMPARE(Form1->FontSize->text(), QStringLiteral("10"));
}

void TestFontCommands::fontListChoiceAndArrowKeys()
{
    QComboBox *list = Form1->FontName;
    QVERIFY(!list->isEditable());
    // Entries 1 and 2 are used below, so the machine must offer enough faces for them to exist.
    QVERIFY(list->count() > 3);
    loadAndSelect(QStringLiteral("police"), 0, 6);
    const QString before = Form1->RE->selFaceName();

    // The program's own changes of the list apply nothing.
    list->setCurrentIndex(1);
    QCOMPARE(Form1->RE->selFaceName(), before);

    list->setFocus();
    // Down moves from entry 1 to entry 2 and, unlike setCurrentIndex above, counts as the user's
    // choice and is applied. Face names are compared at no more than 31 characters, the length the
    // editor is expected to keep.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(Form1->RE->selFaceName(), list->itemText(2).left(31));
    QCOMPARE(formatAt(5).fontFamilies().toStringList(), QStringList{list->itemText(2).left(31)});
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(Form1->RE->selFaceName(), list->itemText(1).left(31));
    // Stepping with the arrow keys leaves the focus in the list, so that the user can go on
    // stepping; choosingSendsTheKeyboardBackToTheDocument covers the choices that end there.
    QCOMPARE(Form1->focusWidget(), list);
}

void TestFontCommands::fontListEntriesMeasuredAndDrawnInTheirFace()
{
    QComboBox *list = Form1->FontName;
    QCOMPARE(list->maxVisibleItems(), 20);

    // Every entry is as high as "ÎWy" in the list's own face.
    QFont listFont = list->font();
    // The expected row height takes the list's face but the application's point size, whatever
    // size the list's own font has.
    listFont.setPointSizeF(QApplication::font().pointSizeF());
    const int height =
        QFontMetrics(listFont).size(Qt::TextSingleLine, QStringLiteral("ÎWy")).height();
    // First, middle and last entry stand for the rest: the height may not vary with the face an
    // entry is drawn in.
    for (int row : {0, list->count() / 2, list->count() - 1})
        QCOMPARE(list->view()->sizeHintForRow(row), height);
    // The open list shows 20 of them, or all when the machine has fewer faces.
    list->showPopup();
    // Measured while the popup is open, then compared after it is hidden, so a failing comparison
    // does not leave it open for the next test.
    const int shown = list->view()->viewport()->height();
    list->hidePopup();
    // Whole-number division ignores a remainder smaller than a row: with rows of 18 pixels, a
    // height of 360 to 377 counts as 20.
    QCOMPARE(shown / height, std::min(20, list->count()));

    // An entry shows in its own face: two faces draw the same text differently.
    const int serif = list->findText(QStringLiteral("DejaVu Serif"));
    const int sans = list->findText(QStringLiteral("DejaVu Sans"));
    // findText gives -1 for a missing entry. The height checks above have already run, so the skip
    // leaves out only the drawing part.
    if (serif < 0 || sans < 0)
        QSKIP("the DejaVu faces are not installed");
    // Draws one entry into an image of a single row's height and returns it with the family the
    // painter was left with. The family shows which face was set, the image what was really
    // painted.
    const auto drawn = [&](int index) {
        QImage image(200, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setBrush(Qt::white);
        painter.setPen(Qt::black);
        Form1->FontNameDrawItem(painter, index, image.rect());
        return std::pair{image, painter.font().family()};
    };
    const auto [serifImage, serifFace] = drawn(serif);
    const auto [sansImage, sansFace] = drawn(sans);
    QCOMPARE(serifFace, QStringLiteral("DejaVu Serif"));
    QCOMPARE(sansFace, QStringLiteral("DejaVu Sans"));
    QVERIFY(serifImage != sansImage);
}

void TestFontCommands::colourDialogIsShared()
{
    loadAndSelect(QStringLiteral("en couleur"), 0, 2);
    QVERIFY(Form1->findChild<QColorDialog *>(QStringLiteral("ColorDialog1")));
    const QColor red(200, 0, 0);
    const QColor blue(0, 0, 180);

    // The dialog keeps its last confirmed colour and is expected to start on black. This holds
    // only while no earlier test confirms a colour in it.
    QCOMPARE(answerColorDialog(Form1->FontColorActn, red), QColor(Qt::black));
    QCOMPARE(Form1->RE->selColor(), red);
    QCOMPARE(Form1->focusWidget(), Form1->RE);

    // The text colour command has just sent the focus to the editor. Starting from the size box
    // shows that the page colour command leaves it alone.
    Form1->FontSize->setFocus();
    // The page colour command opens on red, which was confirmed for the text: both commands use
    // the same dialog and its one remembered colour.
    QCOMPARE(answerColorDialog(Form1->ColorFond, blue), red);
    QCOMPARE(Form1->RE->pageColor(), blue);
    QCOMPARE(Form1->RE->selColor(), red);            // the page colour is not the text's
    QCOMPARE(Form1->focusWidget(), Form1->FontSize); // not moved

    // Cancelled: nothing changes, and the dialog keeps the confirmed colour.
    QCOMPARE(answerColorDialog(Form1->FontColorActn, QColor()), blue);
    QCOMPARE(Form1->RE->selColor(), red);
    QCOMPARE(answerColorDialog(Form1->ColorFond, QColor()), blue);
    QCOMPARE(Form1->RE->pageColor(), blue);
    // Confirming the very colour the dialog opened on is still a choice, and turns the red text
    // blue.
    QCOMPARE(answerColorDialog(Form1->FontColorActn, blue), blue);
    QCOMPARE(Form1->RE->selColor(), blue);
}

void TestFontCommands::pageColourStaysAcrossDocuments()
{
    // Not the colour left by colourDialogIsShared, so a page that merely kept its old colour
    // cannot pass.
    const QColor page(255, 240, 200);
    Form1->RE->setFocus();
    answerColorDialog(Form1->ColorFond, page);
    QCOMPARE(Form1->RE->pageColor(), page);

    Form1->NouveauExecute();
    QCOMPARE(Form1->RE->pageColor(), page);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("autre.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("un autre document\n");
    // Closing writes the buffered text to disk before the editor reads the file.
    file.close();
    Form1->RE->LoadFromFile(path);
    // Proves that the document was really replaced, without which the colour check below would say
    // nothing. Trimming drops the final line break.
    QCOMPARE(Form1->RE->toPlainText().trimmed(), QStringLiteral("un autre document"));
    QCOMPARE(Form1->RE->pageColor(), page);
}

void TestFontCommands::fontDialog_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("chosenSize"); // 0: the dialog left as opened
    QTest::addColumn<bool>("chosenUnderline");

    QTest::newRow("confirmed unchanged") << true << 0 << false;
    QTest::newRow("confirmed with a new size, underlined") << true << 20 << true;
    // A new size and underline are set in the dialog before it is cancelled, so the row shows that
    // they are thrown away.
    QTest::newRow("cancelled") << false << 20 << true;
}

void TestFontCommands::fontDialog()
{
    QFETCH(bool, confirm);
    QFETCH(int, chosenSize);
    QFETCH(bool, chosenUnderline);

    // Two words of different faces, sizes and colours, the first italic.
    loadAndSelect(QStringLiteral("premier second"), 0, 14);
    QTextCursor cursor(Form1->RE->document());
    // "premier" covers 0 to 7 and "second" 8 to 14. Formats are merged through a separate cursor,
    // so the editor keeps both words selected.
    cursor.setPosition(0);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    QTextCharFormat first;
    first.setFontFamilies({QStringLiteral("DejaVu Sans")});
    first.setFontPointSize(14);
    first.setFontItalic(true);
    first.setForeground(QColor(0, 128, 0));
    cursor.mergeCharFormat(first);
    cursor.setPosition(8);
    cursor.setPosition(14, QTextCursor::KeepAnchor);
    QTextCharFormat second;
    second.setFontFamilies({QStringLiteral("DejaVu Serif")});
    second.setFontPointSize(9);
    cursor.mergeCharFormat(second);
    const FontAttributes before = Form1->RE->selFont();
    // Kept for the cancelled row, where the second word must still have a face and size of its
    // own.
    const QTextCharFormat secondBefore = formatAt(10);
    // Moves the focus away first; otherwise finding it in the editor after the command would prove
    // nothing.
    Form1->FontSize->setFocus();

    QFont openedOn;
    answerNextModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFontDialog *>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        openedOn = dialog->currentFont();
        if (chosenSize) {
            QFont font = dialog->currentFont();
            font.setPointSize(chosenSize);
            font.setUnderline(chosenUnderline);
            dialog->setCurrentFont(font);
        }
        confirm ? dialog->accept() : dialog->reject();
    });
    Form1->Police->trigger();

    // The dialog opened on the selection's first character.
    QCOMPARE(openedOn.family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(openedOn.pointSize(), 14);
    QVERIFY(openedOn.italic());
    QCOMPARE(Form1->focusWidget(), Form1->RE);

    if (!confirm) {
        QCOMPARE(Form1->RE->selFont(), before);
        QCOMPARE(formatAt(10).fontFamilies(), secondBefore.fontFamilies());
        QCOMPARE(formatAt(10).fontPointSize(), 9.0);
        return;
    }
    FontAttributes expected = before;
    if (chosenSize) {
        expected.size = chosenSize;
        expected.underline = chosenUnderline;
    }
    // The whole selection takes the dialog's font, the colour included.
    QCOMPARE(Form1->RE->selFont(), expected);
    // Selects "ec" inside the second word, which was DejaVu Serif at 9 points. It must now match
    // the first word in everything, including the green and the italic.
    Form1->RE->setSelStart(9);
    Form1->RE->setSelLength(2);
    QCOMPARE(Form1->RE->selFont(), expected);
}

void TestFontCommands::fontDialogConfirmedUnchanged_data()
{
    QTest::addColumn<QString>("face"); // empty: the editor's default face
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<int>("size");

    // The rows cross faces with weight, slant and size. A listed face need not be installed,
    // because the dialog is compared with whatever face QFontInfo says draws the text.
    QTest::newRow("default face, bold") << QString() << true << false << false << 10;
    QTest::newRow("default face, italic") << QString() << false << true << false << 10;
    QTest::newRow("default face, bold italic 9") << QString() << true << true << false << 9;
    QTest::newRow("Carlito regular 12") << "Carlito" << false << false << false << 12;
    QTest::newRow("DejaVu Sans Mono regular")
        << "DejaVu Sans Mono" << false << false << false << 10;
    QTest::newRow("DejaVu Sans Mono bold oblique")
        << "DejaVu Sans Mono" << true << true << false << 11;
    QTest::newRow("DejaVu Serif italic underlined")
        << "DejaVu Serif" << false << true << true << 14;
    QTest::newRow("DejaVu Sans bold 20") << "DejaVu Sans" << true << false << false << 20;
    QTest::newRow("Arial bold") << "Arial" << true << false << false << 10;
    QTest::newRow("Times New Roman italic") << "Times New Roman" << false << true << false << 12;
    QTest::newRow("Courier New regular") << "Courier New" << false << false << false << 10;
    QTest::newRow("Cambria bold italic") << "Cambria" << true << true << false << 16;
    QTest::newRow("face not installed, bold") << "Ondaline Absente" << true << false << false << 10;
    QTest::newRow("face not installed, regular")
        << "Ondaline Absente" << false << false << false << 10;
}

void TestFontCommands::fontDialogConfirmedUnchanged()
{
    QFETCH(QString, face);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    QFETCH(int, size);

    // A new document for each row, so the rows without a face meet the editor's default and not
    // what the row before left.
    Form1->NouveauExecute();
    loadAndSelect(QStringLiteral("Un mot choisi."), 0, 14);
    QTextCharFormat format;
    if (!face.isEmpty())
        format.setFontFamilies({face});
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(italic);
    format.setFontUnderline(underline);
    format.setFontPointSize(size);
    QTextCursor cursor = Form1->RE->textCursor();
    cursor.mergeCharFormat(format);
    // A word of that text.
    cursor.setPosition(3);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    Form1->RE->setTextCursor(cursor);
    const FontAttributes before = Form1->RE->selFont();
    // The name is the one asked for, even if that face is not installed; with no face set it is
    // the document's default, Calibri.
    QCOMPARE(before.name, face.isEmpty() ? QStringLiteral("Calibri") : face);
    QCOMPARE(before.bold, bold);
    QCOMPARE(before.italic, italic);
    // The face that draws the text: the face itself, or what stands in for it.
    const QFontInfo drawn(before.toFont());

    QFont openedOn;
    answerNextModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFontDialog *>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        openedOn = dialog->currentFont();
        dialog->accept();
    });
    Form1->Police->trigger();

    // The dialog opened on the face that draws the selection, in its own
    // weight, slant and size...
    QCOMPARE(openedOn.family(), drawn.family());
    QCOMPARE(openedOn.bold(), bold);
    QCOMPARE(openedOn.italic(), italic);
    QCOMPARE(openedOn.underline(), underline);
    QCOMPARE(openedOn.pointSize(), size);
    // ...and confirmed as it was, it left the text as it was.
    QCOMPARE(Form1->RE->selFont(), before);
    // The format's font carries only the properties set on it. Resolving it against the document's
    // default font fills in the others, such as the face in the rows that set none.
    const QFont after = formatAt(4).font().resolve(Form1->RE->document()->defaultFont());
    QCOMPARE(after.family(), before.name);
    QCOMPARE(after.bold(), bold);
    QCOMPARE(after.italic(), italic);
    QCOMPARE(QFontInfo(after).family(), drawn.family());
    QCOMPARE(QFontInfo(after).bold(), drawn.bold());
    QCOMPARE(QFontInfo(after).italic(), drawn.italic());
}

void TestFontCommands::caretTakesChoicesForTypedText()
{
    Form1->NouveauExecute();
    QTest::keyClicks(Form1->RE, QStringLiteral("avant "));
    Form1->FontName->setFocus();
    const int serif = Form1->FontName->findText(QStringLiteral("DejaVu Serif"));
    if (serif < 0)
        QSKIP("DejaVu Serif is not installed");
    // Starts one entry above so that the Down key lands on DejaVu Serif. Setting the index from
    // code applies nothing; the key press is the choice.
    Form1->FontName->setCurrentIndex(serif - 1);
    QTest::keyClick(Form1->FontName, Qt::Key_Down);
    // Emptying the box with a key would raise the error box, and nothing here would close it.
    setSizeBoxQuietly(QString());
    Form1->FontSize->setFocus();
    QTest::keyClicks(Form1->FontSize, QStringLiteral("24"));
    // The face and size chosen at the bare caret have to survive the focus coming back to the
    // editor, and the colour is then added to them.
    Form1->RE->setFocus();
    answerColorDialog(Form1->FontColorActn, QColor(0, 0, 255));
    QTest::keyClicks(Form1->RE, QStringLiteral("apres"));

    // "avant " takes positions 0 to 5, so 7 is the "p" of "apres".
    const QTextCharFormat typed = formatAt(7);
    QCOMPARE(typed.fontFamilies().toStringList(), QStringList{QStringLiteral("DejaVu Serif")});
    QCOMPARE(typed.fontPointSize(), 24.0);
    QCOMPARE(typed.foreground().color(), QColor(0, 0, 255));
    QVERIFY(formatAt(1).fontPointSize() != 24.0); // the text before is as it was
}

void TestFontCommands::choosingSendsTheKeyboardBackToTheDocument_data()
{
    QTest::addColumn<QString>("how");
    // The text picks the branch in the test: the two rows on the open list share its last branch
    // and part only at the final step.
    QTest::newRow("click in the font list") << "click";
    QTest::newRow("Enter in the open font list") << "list Enter";
    QTest::newRow("Enter on the closed font list") << "closed Enter";
    QTest::newRow("Enter in the size box") << "size Enter";
}

void TestFontCommands::choosingSendsTheKeyboardBackToTheDocument()
{
    // Typed right after the choice, "Za" goes into the document, in the
    // font chosen; it does not choose a font starting with Z.
    QFETCH(QString, how);
    Form1->NouveauExecute();
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QTest::keyClicks(Form1->RE, QStringLiteral("avant "));
    QComboBox *list = Form1->FontName;
    const int carlito = list->findText(QStringLiteral("Carlito"));
    // Above 0 and not just found, because one row starts from the entry before it.
    QVERIFY(carlito > 0);
    QString chosen = list->itemText(carlito);

    if (how == QStringLiteral("size Enter")) {
        QTest::mouseClick(Form1->FontSize, Qt::LeftButton);
        QTest::keyClick(Form1->FontSize, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Form1->FontSize, QStringLiteral("14"));
        QTest::keyClick(Form1->FontSize, Qt::Key_Return);
        // This row chooses a size, not a face, so the face that must still apply to the typed text
        // is read here.
        chosen = Form1->RE->selFaceName();
    } else if (how == QStringLiteral("closed Enter")) {
        list->setFocus();
        list->setCurrentIndex(carlito - 1);
        QTest::keyClick(list, Qt::Key_Down);
        // The arrow key alone has not moved the focus; the Enter that follows is what must send it
        // to the editor.
        QCOMPARE(Form1->focusWidget(), list);
        QTest::keyClick(list, Qt::Key_Return);
    } else {
        QTest::mouseClick(list, Qt::LeftButton);
        QAbstractItemView *view = list->view();
        QTRY_VERIFY(view->isVisible());
        // The list takes no click as quick as a double click after opening.
        QTest::qWait(2 * QApplication::doubleClickInterval());
        const QModelIndex item = view->model()->index(carlito, list->modelColumn());
        if (how == QStringLiteral("click")) {
            view->scrollTo(item);
            const QRect shown = view->visualRect(item);
            // Pointed at, then clicked, as a hand does.
            QTest::mouseMove(view->viewport(), shown.center());
            // The view follows the pointer only once the move event has been handled, so the click
            // waits until the item is current.
            QTRY_COMPARE(view->currentIndex(), item);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, shown.center());
        } else {
            view->setCurrentIndex(item);
            QTest::keyClick(view, Qt::Key_Return);
        }
        QTRY_VERIFY(!view->isVisible());
    }
    // Lets queued events, among them any focus change still pending, run before the focus is
    // checked.
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Form1->RE));
    // Keys go to whichever widget has the focus, as a real keyboard's would, and not to the editor
    // by name.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Za"));

    QCOMPARE(Form1->RE->toPlainText(), QStringLiteral("avant Za"));
    // With a bare caret this is the face for typed text, so it must still be the chosen one after
    // "Za" has been typed.
    QCOMPARE(Form1->RE->selFaceName(), chosen);
    if (how == QStringLiteral("size Enter"))
        QCOMPARE(Form1->RE->selSize(), 14);
    else
        QCOMPARE(list->currentText(), list->itemText(carlito));
}

// Supplies main with the application object. The moc file is included after it because the
// Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestFontCommands)
#include "tst_fontcommands.moc"
