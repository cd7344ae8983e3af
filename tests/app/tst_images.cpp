// Pictures in the document: « Insérer une image… » from a file of each
// format, a picture wider than the text, a file that is no picture, a picture
// pasted from the clipboard, « Taille de l'image… », and the RTF saved with
// them read back.
#include "app/Startup.h"
#include "app/Unit1.h"
#include "support/TestSupport.h"

#include "platform/actions/Action.h"
#include "platform/richedit/RichEdit.h"
#include "platform/rtf/RtfReader.h"
#include "platform/text/DocumentConventions.h"
#include "platform/text/PageSettings.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QtTest>

namespace {

// Reference colours for the pictures made here. drawing() writes the same two colours as hex text,
// so a change to one has to be made in both.
const QColor Red(0xFF, 0, 0);
const QColor Blue(0, 0, 0xFF);

// Red on the left half, blue on the right: a picture turned or mirrored
// shows it.
QImage halves(int width, int height)
{
    // Everything is painted red first and the right half is then overwritten. For a width of 40,
    // columns 0 to 19 stay red and 20 to 39 turn blue; an odd width would give the extra column to
    // blue.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Red);
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x)
            image.setPixelColor(x, y, Blue);
    return image;
}

// The picture as the bytes of a file, in the format Qt knows by that name.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    // The buffer writes straight into bytes, so the array holds the encoded file as soon as save()
    // returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 95 keeps the JPEG's flat halves close enough to the pure colours for near().
    image.save(&buffer, format, 95);
    return bytes;
}

// Two frames of 8 × 6 pixels: red, then blue.
const QByteArray TwoFrameGif = QByteArray::fromHex(
    "47494638396108000600f00000ff000000000021f904003200000021ff0b4e45545343415045322e3003010000"
    "002c0000000008000600000206848fa9cb7d050021f90400320000002c0000000008000600800000ff00000002"
    "06848fa9cb7d05003b");

// An SVG counterpart of halves(). Each arg() fills every place of the lowest marker left, so %2
// and %3 may repeat. With 48 × 24, both rectangles are 24 wide and the blue one starts at x = 24;
// the width should be even for the two to cover the drawing.
QByteArray drawing(int width, int height)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                          "<rect width=\"%3\" height=\"%2\" fill=\"#ff0000\"/>"
                          "<rect x=\"%3\" width=\"%3\" height=\"%2\" fill=\"#0000ff\"/></svg>\n")
        .arg(width)
        .arg(height)
        .arg(width / 2)
        .toUtf8();
}

// One picture as found in a document. The format holds the size shown, while the image holds the
// pixels kept, which may be more numerous. All three are values, so a Picture outlives the
// document it was read from.
struct Picture {
    QTextImageFormat format;
    QImage image;     // the image shown
    QByteArray bytes; // a JPEG's own bytes kept beside it
};

// Lists the pictures in the order of the text, those inside table cells included, because the
// blocks of a document follow one another through its tables. Neighbouring pictures with the very
// same format form a single fragment and would count as one.
QList<Picture> picturesOf(const QTextDocument &document)
{
    QList<Picture> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QTextImageFormat image = format.toImageFormat();
            // The image and a JPEG's own bytes are two resources of the document, the second under
            // a URL derived from the picture's name. When none is stored there, the bytes come out
            // empty, which is what the tests expect for the other formats.
            pictures.append(
                {image,
                 document.resource(QTextDocument::ImageResource, QUrl(image.name()))
                     .value<QImage>(),
                 document.resource(QTextDocument::ImageResource, pictureBytesUrl(image.name()))
                     .toByteArray()});
        }
    }
    return pictures;
}

// The colour in the middle of the left and of the right half.
std::pair<QColor, QColor> halfColours(const QImage &image)
{
    // The samples lie at a quarter and three quarters of the width, far from the border between
    // the colours, where JPEG blurs. For 40 × 30 they are (10, 15) and (30, 15).
    const int y = image.height() / 2;
    return {image.pixelColor(image.width() / 4, y), image.pixelColor(image.width() * 3 / 4, y)};
}

// Allows for the loss of JPEG: each channel may be off by up to 23. Red and blue differ by 255 in
// two channels, so they can't be taken for each other.
bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 &&
           qAbs(a.blue() - b.blue()) < 24;
}

QString colourName(const QColor &colour)
{
    return colour.name();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only if the whole array was written. An empty array passes too, since 0 bytes written
    // equals its size, and that is how the empty file of notAPicture_data() comes to exist.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    // A file that can't be opened reads as empty, so the caller's checks on its content fail
    // instead of the read itself.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Wraps chooseFile() as an answer for a dialog that isn't open yet. The path is captured by value
// because the call comes later, when the caller's temporary string may be gone.
std::function<void(QWidget *)> choose(const QString &path)
{
    return [path](QWidget *dialog) { chooseFile(dialog, path); };
}

// The width a picture of the caret's paragraph may take: the text's width
// between the document's margins on the screen, and on the page.
qreal textWidth()
{
    // Depends on the present layout and on the paragraph of the caret, so call it after
    // waitIdle(): a scroll bar that appears changes the result.
    const QTextDocument *document = Form1->RE->document();
    const QTextBlockFormat format = Form1->RE->textCursor().blockFormat();
    const qreal screen = document->textWidth() - 2 * document->documentMargin() -
                         format.leftMargin() - format.rightMargin();
    // Inches times 96 gives pixels at 96 dpi, the unit of the picture sizes. A printable width of
    // 6.5 inches would make 624. The smaller of screen and page is the limit.
    const QRectF page = documentPageLayout().paintRect(QPageLayout::Inch);
    return qMin(screen, page.width() * 96);
}

// The middle of the picture that starts the document, in the viewport.
QPoint firstPictureCentre()
{
    // Works only if the picture is the first character. The caret at position 0 then stands at the
    // picture's left edge, and half the shown size is added: 100 to the right and 50 down for a
    // picture of 200 × 100.
    QTextCursor start(Form1->RE->document());
    const QRect line = Form1->RE->cursorRect(start);
    const QTextImageFormat format = picturesOf(*Form1->RE->document()).value(0).format;
    return QPoint(line.left() + qRound(format.width() / 2),
                  line.top() + qRound(format.height() / 2));
}

// Right-clicks at point in the editor, as Qt delivers it: a context menu
// event to the viewport under the pointer.
void rightClick(const QPoint &point)
{
    // The context menu event is sent by hand after the click. sendEvent() delivers it at once, so
    // whatever has to answer the menu must be set up before this call.
    QWidget *viewport = Form1->RE->viewport();
    QTest::mouseClick(viewport, Qt::RightButton, {}, point);
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
    QApplication::sendEvent(viewport, &event);
}

// The ways resize() opens the size dialog: through the context menu's entry, or by a double click
// on the picture.
enum class Route { Menu, DoubleClick };

} // namespace

// All tests share one Form1, made in initTestCase(), as well as the clipboard and the two folders.
// init() runs before each row of data and starts a new document, so a row relies on nothing typed
// by the one before.
class TestImages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void insertFromFile_data();
    void insertFromFile();
    void widerThanTheText_data();
    void widerThanTheText();
    void notAPicture_data();
    void notAPicture();
    void paste_data();
    void paste();
    void copiedPictures_data();
    void copiedPictures();
    void resize_data();
    void resize();
    void noSizeAwayFromPictures();
    void afterATable();

private:
    // Chooses path in the insert dialog of « Insérer une image… », run from
    // the « Plus » menu as the mouse does.
    void insertThroughDialog(const QString &path);
    // The document saved as RTF by the editor and read back.
    QList<Picture> savedAndReadBack(const QString &name, QByteArray *rtf = nullptr);
    // Writes bytes under name in m_dir and returns the path, or an empty string if the file
    // couldn't be written.
    QString fixture(const QString &name, const QByteArray &bytes);

    // Holds the picture files and the RTF files saved from them. It is deleted with the test
    // object.
    QTemporaryDir m_dir;
    // Stands in for the user's own state and data folders during the run.
    QTemporaryDir m_state;
};

void TestImages::initTestCase()
{
    QVERIFY(m_dir.isValid() && m_state.isValid());
    // Both variables are set before createForms(), so that anything the forms look up through them
    // already leads to the temporary folder.
    qputenv("XDG_STATE_HOME", m_state.path().toUtf8());
    qputenv("XDG_DATA_HOME", m_state.filePath(QStringLiteral("donnees")).toUtf8());
    createForms();
    Form1->show();
    // Keyboard input is simulated throughout, and the focus it needs depends on an active window.
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void TestImages::cleanupTestCase()
{
    destroyForms();
}

void TestImages::init()
{
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    // Each row starts from a new document; several tests compare the whole text and would fail on
    // anything left over.
    Form1->NouveauExecute();
    Form1->RE->setFocus();
    // paste() sends its keys to whichever widget has the focus, so the editor must really have it
    // before a row begins.
    QTRY_VERIFY(Form1->RE->hasFocus());
}

QString TestImages::fixture(const QString &name, const QByteArray &bytes)
{
    // A second call with the same name overwrites the first file.
    const QString path = m_dir.filePath(name);
    return writeFile(path, bytes) ? path : QString();
}

void TestImages::insertThroughDialog(const QString &path)
{
    auto *menu = Form1->findChild<QMenu *>(QStringLiteral("MenuPlus"));
    // A failed check returns from this helper only; the calling test goes on and fails at its own
    // checks.
    QVERIFY(menu);
    QVERIFY(menu->actions().contains(Form1->findChild<QAction *>(QStringLiteral("InsererImage"))));
    // The answer is registered before trigger(), because the dialog opens during that call and
    // would otherwise wait for a user.
    answerNextModal([path](QWidget *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Insérer une image"));
        chooseFile(dialog, path);
    });
    Form1->findChild<QAction *>(QStringLiteral("InsererImage"))->trigger();
    waitIdle();
}

QList<Picture> TestImages::savedAndReadBack(const QString &name, QByteArray *rtf)
{
    // Names are those of the test's picture with an added ending, so the RTF never overwrites the
    // picture file beside it.
    const QString path = m_dir.filePath(name);
    Form1->RE->SaveToFile(path);
    const QByteArray saved = contentOf(path);
    // Filled before the parsing, so the caller can look at the raw RTF even when reading it back
    // fails.
    if (rtf)
        *rtf = saved;
    QTextDocument read;
    // The parameter rtf doesn't hide the namespace here, since a name before :: is looked up among
    // namespaces and types only. An unreadable file gives an empty list, so callers check the
    // size, or use value(0), before relying on a picture.
    if (rtf::read(saved, read).error != rtf::ReadError::None)
        return {};
    return picturesOf(read);
}

void TestImages::insertFromFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSizeF>("size");     // shown, in pixels at 96 dpi
    QTest::addColumn<QSize>("pixels");    // of the image kept
    QTest::addColumn<QColor>("right");    // colour of the right half
    QTest::addColumn<QByteArray>("blip"); // in the RTF saved
    QTest::addColumn<bool>("keepsJpeg");

    const QImage image = halves(40, 30);
    QTest::newRow("PNG") << "image.png" << encoded(image, "PNG") << QSizeF(40, 30) << QSize(40, 30)
                         << Blue << QByteArray("\\pngblip") << false;
    // The only row where the file's bytes must survive as they are: they are compared after
    // saving, and again after reopening and saving once more.
    QTest::newRow("JPEG, its bytes kept")
        << "photo.jpg" << encoded(image, "JPEG") << QSizeF(40, 30) << QSize(40, 30) << Blue
        << QByteArray("\\jpegblip") << true;
    // The right half is expected red because the first frame is red all over; blue there would
    // mean the second frame was taken.
    QTest::newRow("GIF, first frame") << "anime.gif" << TwoFrameGif << QSizeF(8, 6) << QSize(8, 6)
                                      << Red << QByteArray("\\pngblip") << false;
    QTest::newRow("BMP") << "dessin.bmp" << encoded(image, "BMP") << QSizeF(40, 30) << QSize(40, 30)
                         << Blue << QByteArray("\\pngblip") << false;
    // Rendered finer than its size, for print.
    QTest::newRow("SVG") << "schema.svg" << drawing(48, 24) << QSizeF(48, 24) << QSize(96, 48)
                         << Blue << QByteArray("\\pngblip") << false;
    // The content is PNG although the name ends in .jpg. The row expects \pngblip and no kept
    // bytes, so the format must come from the content and not from the name.
    QTest::newRow("PNG under another name")
        << "capture.jpg" << encoded(image, "PNG") << QSizeF(40, 30) << QSize(40, 30) << Blue
        << QByteArray("\\pngblip") << false;
}

void TestImages::insertFromFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QSizeF, size);
    QFETCH(QSize, pixels);
    QFETCH(QColor, right);
    QFETCH(QByteArray, blip);
    QFETCH(bool, keepsJpeg);

    // Text on both sides shows that the picture goes in at the caret and that typing carries on
    // after it.
    typeText(Form1->RE, QStringLiteral("Voici "));
    insertThroughDialog(fixture(name, bytes));
    typeText(Form1->RE, QStringLiteral(" après."));

    QCOMPARE(Form1->RE->wholeText(), QStringLiteral("Voici \uFFFC après."));
    const QList<Picture> pictures = picturesOf(*Form1->RE->document());
    QCOMPARE(pictures.size(), 1);
    const Picture &picture = pictures.first();
    QCOMPARE(QSizeF(picture.format.width(), picture.format.height()), size);
    QCOMPARE(picture.image.size(), pixels);
    const auto [leftColour, rightColour] = halfColours(picture.image);
    QVERIFY2(near(leftColour, Red), qPrintable(colourName(leftColour)));
    QVERIFY2(near(rightColour, right), qPrintable(colourName(rightColour)));
    QVERIFY(Form1->RE->document()->isModified());

    // Saved as RTF and read back: the same picture at the same size.
    QByteArray rtf;
    const QList<Picture> read = savedAndReadBack(name + QStringLiteral(".rtf"), &rtf);
    QVERIFY(rtf.contains(blip));
    QVERIFY(rtf.contains("\\picwgoal"));
    QCOMPARE(read.size(), 1);
    // RTF gives the goal sizes in whole twips, 15 to a pixel at 96 dpi. Rounding to a twip shifts
    // a side by at most about 0.03 pixel, hence the margin of 0.1.
    QVERIFY(qAbs(read.first().format.width() - size.width()) < 0.1);
    QVERIFY(qAbs(read.first().format.height() - size.height()) < 0.1);
    // Images in different pixel formats don't compare equal even with the same colours, so both
    // sides are brought to one format first.
    QCOMPARE(read.first().image.convertToFormat(QImage::Format_ARGB32),
             picture.image.convertToFormat(QImage::Format_ARGB32));
    // For every row but the JPEG one, nothing may be kept beside the image.
    QCOMPARE(read.first().bytes, keepsJpeg ? bytes : QByteArray());

    // Opened and saved again, a JPEG is still the file's own bytes.
    if (keepsJpeg) {
        // Opens the RTF just saved in the editor itself, so this second round goes through the
        // program's own opening and saving.
        answerNextModal(choose(m_dir.filePath(name + QStringLiteral(".rtf"))));
        Form1->OuvreF->trigger();
        QTRY_COMPARE(picturesOf(*Form1->RE->document()).size(), 1);
        const QList<Picture> again = savedAndReadBack(name + QStringLiteral("-2.rtf"), &rtf);
        QVERIFY(rtf.contains("\\jpegblip"));
        // value(0) gives an empty Picture if nothing was read back, so the comparison fails
        // without a crash.
        QCOMPARE(again.value(0).bytes, bytes);
    }
}

void TestImages::widerThanTheText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    // The expected height is the shown width divided by this. For 3000 × 1000 the ratio is 3, so a
    // text width of 600 would call for a height of 200.
    QTest::addColumn<qreal>("ratio");     // width / height
    QTest::addColumn<int>("windowWidth"); // 0 for the designed one

    // The page is narrower than the text on the screen.
    QTest::newRow("PNG") << "large.png" << encoded(halves(3000, 1000), "PNG") << 3.0 << 0;
    QTest::newRow("JPEG") << "large.jpg" << encoded(halves(2400, 1200), "JPEG") << 2.0 << 0;
    QTest::newRow("SVG") << "large.svg" << drawing(4000, 500) << 8.0 << 0;
    // The screen is narrower than the page, and the picture taller than the
    // view: the vertical scroll bar comes and narrows the text.
    QTest::newRow("narrow window")
        << "haute.jpg" << encoded(halves(1000, 2000), "JPEG") << 0.5 << 560;
}

void TestImages::widerThanTheText()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(qreal, ratio);
    QFETCH(int, windowWidth);

    const QSize designed = Form1->size();
    // Runs on every way out, a failed check included, so that a narrowed window doesn't carry over
    // to the following rows.
    const auto restore = qScopeGuard([designed] { Form1->resize(designed); });
    if (windowWidth > 0) {
        Form1->resize(windowWidth, designed.height());
        waitIdle();
        // Makes sure the row tests what it is meant to: the screen, and not the page, must be the
        // tighter limit.
        QVERIFY(textWidth() < documentPageLayout().paintRect(QPageLayout::Inch).width() * 96);
    }
    insertThroughDialog(fixture(name, bytes));
    // The width is measured only after the layout has settled. A tall picture brings the vertical
    // scroll bar, which narrows the text, and the picture has to match the narrower width.
    waitIdle();
    // As wide as the text, which scrolls no sideways.
    const qreal width = textWidth();
    // Rules out a collapsed layout, where a tiny picture could match a tiny text width and pass.
    QVERIFY(width > 200);
    QCOMPARE(Form1->RE->horizontalScrollBar()->maximum(), 0);
    const QList<Picture> pictures = picturesOf(*Form1->RE->document());
    QCOMPARE(pictures.size(), 1);
    const QTextImageFormat format = pictures.first().format;
    QCOMPARE(format.width(), width);
    QVERIFY2(qAbs(format.height() - width / ratio) < 0.01,
             qPrintable(QString::number(format.height())));
    // The whole picture is kept, finer than shown, for print.
    QVERIFY(pictures.first().image.width() > width);
    const auto [left, right] = halfColours(pictures.first().image);
    QVERIFY(near(left, Red) && near(right, Blue));

    // The reduced size has to survive the file as well, within the rounding to twips.
    const QList<Picture> read = savedAndReadBack(name + QStringLiteral(".rtf"));
    QCOMPARE(read.size(), 1);
    QVERIFY(qAbs(read.first().format.width() - width) < 0.1);
    QVERIFY(qAbs(read.first().format.height() - width / ratio) < 0.1);
}

void TestImages::notAPicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("text under a picture's name") << "lettre.png" << QByteArray("Bonjour !\n");
    QTest::newRow("empty file") << "vide.jpg" << QByteArray();
    // 60 bytes are enough for the PNG signature and header, 33 bytes together, but not for the
    // whole picture. The file starts like a true PNG and fails only further on.
    QTest::newRow("PNG cut short") << "coupee.png" << encoded(halves(40, 30), "PNG").left(60);
    // Well-formed XML whose root element isn't svg.
    QTest::newRow("SVG without a drawing") << "faux.svg" << QByteArray("<html><p>Non</p></html>\n");
}

void TestImages::notAPicture()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);

    // Gives the document some content and undo history, so that a change to either by the refused
    // file would show.
    typeText(Form1->RE, QStringLiteral("Texte gardé"));
    const QString before = Form1->RE->document()->toHtml();
    const int undoSteps = Form1->RE->document()->availableUndoSteps();
    const QString path = fixture(name, bytes);

    MessageBoxSeen seen;
    // Two dialogs come one after the other: the file dialog, then the error message. The box's
    // title, text and icon are copied before accept() closes it.
    answerModalsInOrder({choose(path), [&seen](QWidget *modal) {
                             auto *box = qobject_cast<QMessageBox *>(modal);
                             QVERIFY(box);
                             seen = {true, box->windowTitle(), box->text(), box->icon()};
                             box->accept();
                         }});
    Form1->findChild<QAction *>(QStringLiteral("InsererImage"))->trigger();
    QTRY_VERIFY(seen.shown);
    waitIdle();

    QCOMPARE(seen.icon, int(QMessageBox::Critical));
    // The message has to name the file as well as say what is wrong with it.
    QVERIFY2(seen.text.contains(path) && seen.text.contains(QStringLiteral("n'est pas une image")),
             qPrintable(seen.text));
    // A refused file must leave no trace: the same HTML, and no additional undo step that would do
    // nothing when used.
    QCOMPARE(Form1->RE->document()->toHtml(), before);
    QCOMPARE(Form1->RE->document()->availableUndoSteps(), undoSteps);
    QVERIFY(picturesOf(*Form1->RE->document()).isEmpty());
}

void TestImages::paste_data()
{
    // A comma-separated list of what the clipboard offers together; paste() turns each word into
    // one MIME format.
    QTest::addColumn<QString>("offered");
    QTest::addColumn<bool>("picture"); // a picture pasted
    QTest::addColumn<QString>("text"); // the document's text after
    QTest::addColumn<int>("width");    // the image's, 0 for any

    QTest::newRow("image alone") << "image" << true << "\uFFFC" << 40;
    QTest::newRow("image and HTML of just that image")
        << "image,html-img,url" << true << "\uFFFC" << 40;
    QTest::newRow("JPEG bytes kept") << "jpeg" << true << "\uFFFC" << 40;
    // When real text comes with the image, the text is pasted and the image left out. The same
    // goes for the next two rows.
    QTest::newRow("image and HTML with text") << "image,html-text" << false << "Bonjour monde" << 0;
    QTest::newRow("image and RTF") << "image,rtf" << false << "Bonjour RTF" << 0;
    QTest::newRow("image and a sentence") << "image,text" << false << "Une phrase copiée" << 0;
    // 3000 is the width of the image kept. The width shown is worked out in paste() from
    // textWidth().
    QTest::newRow("image wider than the text") << "wide" << true << "\uFFFC" << 3000;
}

void TestImages::paste()
{
    QFETCH(QString, offered);
    QFETCH(bool, picture);
    QFETCH(QString, text);
    QFETCH(int, width);

    const QImage image = halves(40, 30);
    const QByteArray jpeg = encoded(image, "JPEG");
    // Not deleted here: the clipboard takes ownership in setMimeData().
    auto *mime = new QMimeData;
    for (const QString &kind : offered.split(u',')) {
        if (kind == u"image")
            mime->setImageData(image);
        else if (kind == u"wide")
            mime->setImageData(halves(3000, 600));
        else if (kind == u"jpeg") {
            // Offered both as raw JPEG and as a decoded image. The raw bytes are the ones expected
            // to be kept, as the check on bytes below shows.
            mime->setData(QStringLiteral("image/jpeg"), jpeg);
            mime->setImageData(QImage::fromData(jpeg));
        } else if (kind == u"html-img")
            mime->setHtml(QStringLiteral("<img src=\"https://exemple.org/photo.png\">"));
        else if (kind == u"url")
            mime->setText(QStringLiteral("https://exemple.org/photo.png"));
        else if (kind == u"html-text")
            mime->setHtml(QStringLiteral("<p>Bonjour <b>monde</b></p>"));
        else if (kind == u"rtf")
            mime->setData(QStringLiteral("text/rtf"), "{\\rtf1\\ansi Bonjour RTF}");
        else if (kind == u"text")
            mime->setText(QStringLiteral("Une phrase copiée"));
    }
    QGuiApplication::clipboard()->setMimeData(mime);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    waitIdle();

    QCOMPARE(Form1->RE->wholeText(), text);
    const QList<Picture> pictures = picturesOf(*Form1->RE->document());
    QCOMPARE(pictures.size(), picture ? 1 : 0);
    if (!picture)
        return;
    QCOMPARE(pictures.first().image.width(), width);
    const QTextImageFormat format = pictures.first().format;
    // An image that fits keeps its own size, 40 × 30 here; a wider one is cut to the text's width.
    // The height follows: the image of 3000 × 600 is shown a fifth as high as it is wide.
    const qreal shown = qMin<qreal>(width, textWidth());
    QCOMPARE(format.width(), shown);
    QVERIFY(qAbs(format.height() - shown * pictures.first().image.height() / width) < 0.01);
    QCOMPARE(pictures.first().bytes, offered == u"jpeg" ? jpeg : QByteArray());
    // One undo step takes it away.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Form1->RE->wholeText(), QString());
}

void TestImages::copiedPictures_data()
{
    // Chooses between a clipboard filled by hand and one filled by the editor's own copy; both end
    // in the same paste and the same checks.
    QTest::addColumn<bool>("fromRtf"); // else copied in the editor
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("jpeg");

    const QImage image = halves(40, 30);
    QTest::newRow("RTF of another program, PNG") << true << encoded(image, "PNG") << false;
    QTest::newRow("RTF of another program, JPEG") << true << encoded(image, "JPEG") << true;
    QTest::newRow("copied, pasted in a new document") << false << encoded(image, "PNG") << false;
    QTest::newRow("JPEG copied, pasted in a new document")
        << false << encoded(image, "JPEG") << true;
}

void TestImages::copiedPictures()
{
    QFETCH(bool, fromRtf);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, jpeg);

    if (fromRtf) {
        auto *mime = new QMimeData;
        // The goal sizes are in twips: 600 / 15 = 40 and 450 / 15 = 30 pixels, equal to \picw and
        // \pich. The picture's bytes follow as hexadecimal text.
        mime->setData(QStringLiteral("text/rtf"),
                      "{\\rtf1\\ansi Voici {\\pict" +
                          QByteArray(jpeg ? "\\jpegblip" : "\\pngblip") +
                          "\\picw40\\pich30\\picwgoal600\\pichgoal450\n" + bytes.toHex() + "}}");
        QGuiApplication::clipboard()->setMimeData(mime);
    } else {
        // Copied from one document; other programs get the picture too.
        typeText(Form1->RE, QStringLiteral("Voici "));
        insertThroughDialog(
            fixture(jpeg ? QStringLiteral("copiee.jpg") : QStringLiteral("copiee.png"), bytes));
        QTest::keyClick(Form1->RE, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Form1->RE, Qt::Key_C, Qt::ControlModifier);
        // Reads what the editor has just put on the clipboard and parses it in a separate
        // document, as another program would have to.
        const QByteArray offered =
            QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/rtf"));
        QVERIFY(offered.contains(jpeg ? "\\jpegblip" : "\\pngblip"));
        QTextDocument other;
        QVERIFY(rtf::read(offered, other).error == rtf::ReadError::None);
        QCOMPARE(picturesOf(other).size(), 1);
        // The paste goes into a new document, so the picture has to come from the clipboard and
        // not from what the first document held.
        Form1->NouveauExecute();
        Form1->RE->setFocus();
    }
    QTest::keyClick(Form1->RE, Qt::Key_V, Qt::ControlModifier);
    waitIdle();

    QCOMPARE(Form1->RE->wholeText(), QStringLiteral("Voici \uFFFC"));
    const QList<Picture> pictures = picturesOf(*Form1->RE->document());
    QCOMPARE(pictures.size(), 1);
    QCOMPARE(QSizeF(pictures.first().format.width(), pictures.first().format.height()),
             QSizeF(40, 30));
    QCOMPARE(pictures.first().image.size(), QSize(40, 30));
    const auto [left, right] = halfColours(pictures.first().image);
    QVERIFY(near(left, Red) && near(right, Blue));
    // A JPEG's bytes must come through both routes unchanged, with no second compression.
    QCOMPARE(pictures.first().bytes, jpeg ? bytes : QByteArray());
}

void TestImages::resize_data()
{
    QTest::addColumn<Route>("route");
    QTest::addColumn<bool>("percent");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QString>("width");  // typed, empty for none
    QTest::addColumn<QString>("height"); // typed, empty for none
    // Sizes in pixels at 96 dpi, with decimal commas in what is typed. 5,08 cm is 2 inches, so the
    // width becomes 192, and the height follows to 96 because the proportions are kept.
    QTest::addColumn<QSizeF>("size");

    // The picture is 200 × 100 pixels: 5,29 × 2,65 cm.
    QTest::newRow("width in cm, from the menu") << Route::Menu << false << true << "5,08"
                                                << "" << QSizeF(192, 96);
    // Half of 100 is 50, and the kept proportions bring the width from 200 to 100.
    QTest::newRow("height in percent, by a double click")
        << Route::DoubleClick << true << true << ""
        << "50" << QSizeF(100, 50);
    // One inch by two, so 96 × 192. The proportions have to be let go first, or the second field
    // typed would alter the first.
    QTest::newRow("both sides, proportions let go") << Route::Menu << false << false << "2,54"
                                                    << "5,08" << QSizeF(96, 192);
}

void TestImages::resize()
{
    QFETCH(Route, route);
    QFETCH(bool, percent);
    QFETCH(bool, keep);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QSizeF, size);

    // Inserted before any text, because firstPictureCentre() needs the picture at the start of the
    // document.
    insertThroughDialog(fixture(QStringLiteral("carte.png"), encoded(halves(200, 100), "PNG")));
    typeText(Form1->RE, QStringLiteral(" légende"));

    bool answered = false;
    // Registered before the menu is opened or the picture double-clicked. The lambda holds
    // references to this function's locals, and the wait on answered below keeps them alive until
    // it has run.
    answerNextModal([&](QWidget *modal) {
        answered = true;
        // A failed check leaves no dialog open behind it.
        const auto close = qScopeGuard([modal] {
            if (modal->isVisible())
                qobject_cast<QDialog *>(modal)->reject();
        });
        QCOMPARE(modal->windowTitle(), QStringLiteral("Taille de l'image"));
        auto *widthField = modal->findChild<QDoubleSpinBox *>(QStringLiteral("Largeur"));
        auto *heightField = modal->findChild<QDoubleSpinBox *>(QStringLiteral("Hauteur"));
        auto *unit = modal->findChild<QComboBox *>(QStringLiteral("Unite"));
        auto *proportions = modal->findChild<QCheckBox *>(QStringLiteral("ConserverProportions"));
        QVERIFY(widthField && heightField && unit && proportions);
        QCOMPARE(proportions->text(), QStringLiteral("&Conserver les proportions"));
        QVERIFY(proportions->isChecked());
        // 200 / 96 × 2,54 = 5,29 and 100 / 96 × 2,54 = 2,65, rounded to two decimals.
        QCOMPARE(widthField->text(), QStringLiteral("5,29 cm"));
        QCOMPARE(heightField->text(), QStringLiteral("2,65 cm"));
        if (percent) {
            // One step down in the list goes from centimetres to percent, and the present size
            // then reads as 100 %.
            unit->setFocus();
            QTest::keyClick(unit, Qt::Key_Down);
            QCOMPARE(widthField->text(), QStringLiteral("100,00 %"));
        }
        // The click lands near the left edge, where the box itself is drawn. The middle of a
        // stretched widget may lie beyond its text, where a click has no effect.
        if (!keep)
            QTest::mouseClick(proportions, Qt::LeftButton, {},
                              QPoint(5, proportions->height() / 2));
        QCOMPARE(proportions->isChecked(), keep);
        for (auto [field, typed] : {std::pair{widthField, width}, std::pair{heightField, height}}) {
            if (typed.isEmpty())
                continue;
            field->setFocus();
            // Selects the old value so that the typed one replaces it and isn't added to it.
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, typed);
        }
        auto *buttons = modal->findChild<QDialogButtonBox *>();
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    const QPoint centre = firstPictureCentre();
    if (route == Route::Menu) {
        // The menu comes first and the dialog second, so both answers are waiting before the right
        // click. Clicking the entry is what opens the dialog.
        answerNextPopup([](QWidget *popup) {
            auto *menu = qobject_cast<QMenu *>(popup);
            QVERIFY(menu);
            QAction *entry = menu->findChild<QAction *>(QStringLiteral("TailleImage"));
            QVERIFY(entry && menu->actions().contains(entry));
            QCOMPARE(entry->text(), QStringLiteral("&Taille de l'image…"));
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
        });
        rightClick(centre);
    } else {
        QTest::mouseDClick(Form1->RE->viewport(), Qt::LeftButton, {}, centre);
    }
    QTRY_VERIFY(answered);
    waitIdle();
    // A check that fails in one of the lambdas returns from that lambda only, so the test has to
    // stop here by itself.
    if (QTest::currentTestFailed())
        return;

    QList<Picture> pictures = picturesOf(*Form1->RE->document());
    QCOMPARE(pictures.size(), 1);
    QCOMPARE(QSizeF(pictures.first().format.width(), pictures.first().format.height()), size);
    QCOMPARE(Form1->RE->wholeText(), QStringLiteral("\uFFFC légende"));

    const QList<Picture> read = savedAndReadBack(QStringLiteral("carte.rtf"));
    QCOMPARE(read.size(), 1);
    QVERIFY(qAbs(read.first().format.width() - size.width()) < 0.1);
    QVERIFY(qAbs(read.first().format.height() - size.height()) < 0.1);

    // One step undoes it.
    Form1->RE->setFocus();
    // Only the change of size may be undone. The caption typed before it must stay, which shows
    // that the resize is an undo step of its own.
    QTest::keyClick(Form1->RE, Qt::Key_Z, Qt::ControlModifier);
    pictures = picturesOf(*Form1->RE->document());
    QCOMPARE(pictures.size(), 1);
    QCOMPARE(QSizeF(pictures.first().format.width(), pictures.first().format.height()),
             QSizeF(200, 100));
    QCOMPARE(Form1->RE->wholeText(), QStringLiteral("\uFFFC légende"));
}

void TestImages::noSizeAwayFromPictures()
{
    insertThroughDialog(fixture(QStringLiteral("petite.png"), encoded(halves(20, 10), "PNG")));
    typeText(Form1->RE, QStringLiteral(" image\nUne ligne de texte sans image"));
    // The caret is at the end of the second line, so this rectangle gives the height of a line
    // without a picture.
    const QRect line = Form1->RE->cursorRect();

    bool seen = false;
    answerNextPopup([&seen](QWidget *popup) {
        auto *menu = qobject_cast<QMenu *>(popup);
        QVERIFY(menu);
        // The entry must be absent, not just greyed out, while the menu still opens with its other
        // entries.
        QVERIFY(!menu->findChild<QAction *>(QStringLiteral("TailleImage")));
        QVERIFY(!menu->actions().isEmpty());
        seen = true;
        menu->close();
    });
    // 40 pixels left of the caret is still over the text of that line.
    rightClick(QPoint(line.left() - 40, line.center().y()));
    QTRY_VERIFY(seen);
}

// The macro provides main() and needs only the class's declaration, so a test may still be defined
// below it. The .moc file included at the end is required because a Q_OBJECT class is declared in
// a .cpp file.
QTEST_MAIN(TestImages)
// Just after a table, where the format at the caret is the table cell's, the
// picture put in is a picture: shown, saved and read back.
void TestImages::afterATable()
{
    typeText(Form1->RE, QStringLiteral("Tableau :"));
    Form1->RE->insertTable(1, 2);
    typeText(Form1->RE, QStringLiteral("case"));
    // Moves the caret out of the cell to the paragraph after the table; the next check makes sure
    // of it, or the picture would go into the table.
    QTest::keyClick(Form1->RE, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(!Form1->RE->textCursor().currentTable());
    insertThroughDialog(fixture(QStringLiteral("apres.png"), encoded(halves(40, 30), "PNG")));

    const QList<Picture> pictures = picturesOf(*Form1->RE->document());
    QCOMPARE(pictures.size(), 1);
    QByteArray rtf;
    const QList<Picture> read = savedAndReadBack(QStringLiteral("apres-tableau.rtf"), &rtf);
    QVERIFY(rtf.contains("\\pngblip"));
    QCOMPARE(read.size(), 1);
    // Compared without a margin: 40 × 30 pixels are exactly 600 × 450 twips, so nothing is lost to
    // rounding.
    QCOMPARE(QSizeF(read.first().format.width(), read.first().format.height()), QSizeF(40, 30));
}

#include "tst_images.moc"
