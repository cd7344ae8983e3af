/*
 * Builds the main window: a header, one editor page with its command band, and a status panel, all
 * placed by hand in pixels inside a vertical layout. The constructor runs the build steps in a
 * fixed order, since later ones fill or decorate widgets made by earlier ones, and connects the
 * click handlers at the end. Resizes, header presses and file drags over child widgets come
 * through eventFilter, while drags over the window itself come through event; both share takeDrag.
 * Two flags make the dialogs and the first-show work run once each.
 */
#include "app/Unit1.h"

#include "platform/ErrorBox.h"
#include "platform/Icons.h"
#include "platform/UpDown.h"
#include "platform/actions/ActionToolBar.h"
#include "platform/actions/ToolOverflow.h"
#include "platform/dialogs/TextFinder.h"
#include "platform/richedit/RichEdit.h"
#include "textcommands/LineRules.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

// Set by createWindows before FormCreate runs, and put back to null by destroyForms. The
// termination handler tests it for null, so the reset matters.
TForm1 *Form1 = nullptr;

namespace {

// Client size in pixels, used as an upper bound: the constructor cuts it down to the screen's
// available area.
constexpr int kDesignedWidth = 1680;
constexpr int kDesignedHeight = 1048;
constexpr int kHeaderHeight = 28;
// Shared by the picture, the page layout, the separator lines and the overflow button. The
// full-height bars in buildEditorPage write 72 out in their geometry, so a change here has to be
// made there too.
constexpr int kBandHeight = 72;
constexpr int kStatusHeight = 25;

// Where the designed face is missing, a face of its widths stands in for it:
// Liberation Sans for Arial, as fontconfig would pick it, and Carlito, as
// narrow as the designed faces, for the others (and for Arial without it).
QFont pixelFont(const QString &family, int pixels, bool italic = false)
{
    QFont font;
    if (family == QLatin1String("Arial"))
        font.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("Carlito")});
    else
        font.setFamilies({family, QStringLiteral("Carlito")});
    // Pixels, not points: the controls have fixed pixel geometry, and a point size would grow with
    // the screen's resolution and no longer fit them.
    font.setPixelSize(pixels);
    font.setItalic(italic);
    return font;
}

// Makes a picture-only button at a fixed place. The hint serves as both tooltip and accessible
// name, so a caller that passes an empty hint has to set the accessible name itself afterwards.
QToolButton *flatButton(QWidget *parent, const char *name, const char *icon, const QString &hint,
                        QRect geometry)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    // A click leaves the keyboard focus where it was, so the user can go on typing in the editor.
    button->setFocusPolicy(Qt::NoFocus);
    // The icon is fitted to the parent's background as it is at this moment, so the parent's
    // palette must be set before its buttons are made. PanQ, for example, gets its red before BB3
    // is created.
    button->setIcon(
        readableIcon(themeIcon(icon), parent->palette().color(parent->backgroundRole())));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setGeometry(geometry);
    return button;
}

// Makes an empty bar at its place in the band; buildToolBars gives it its images, look and actions
// later.
ActionToolBar *bandToolBar(QWidget *parent, const char *name, QRect geometry)
{
    auto *bar = new ActionToolBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setGeometry(geometry);
    return bar;
}

// The background of the command band: a soft vertical gradient.
QPixmap bandPicture()
{
    // Only 64 pixels wide: the colours change from top to bottom alone, so Image1 can stretch the
    // picture to any page width without visible distortion.
    QPixmap picture(64, kBandHeight);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 0, kBandHeight);
    gradient.setColorAt(0.0, QColor(0xFD, 0xFD, 0xFE));
    gradient.setColorAt(1.0, QColor(0xE6, 0xEC, 0xF2));
    painter.fillRect(picture.rect(), gradient);
    return picture;
}

// Lets the user type one character, and keeps the list's longer items.
class SymbolValidator : public QValidator {
public:
    explicit SymbolValidator(QComboBox *combo) : QValidator(combo), m_combo(combo) {}
    State validate(QString &input, int &) const override
    {
        // Empty text passes too, otherwise the user could not delete the old symbol before typing
        // another. A longer text such as "//----" passes only when it is an item of the list;
        // Invalid makes the field refuse the keystroke.
        return input.size() <= 1 || m_combo->findText(input, Qt::MatchExactly) >= 0 ? Acceptable
                                                                                    : Invalid;
    }

private:
    QComboBox *m_combo;
};

} // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Ondaline"));
    setAutoFillBackground(true);
    // Set before anything is built: child widgets inherit these colours, and buildMoreCommands
    // reads them back for the « Plus » button.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, QColor(0x44, 0x44, 0x44));
    setPalette(pal);
    setFont(pixelFont(QStringLiteral("Calibri"), 13));

    DossierProgramme = QCoreApplication::applicationDirPath();

    // The order counts. buildToolBars fills bars that buildEditorPage made, and buildMoreCommands
    // hangs its button on PageControl10 and uses the commands, so both come after the page and the
    // commands exist.
    buildHeader();
    buildEditorPage();
    buildStatusPanel();
    buildCommands();
    buildToolBars();
    buildMoreCommands();
    buildZoom();
    setupPictures();
    setupCommandBand();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PEntete);
    // The only widget with a stretch factor: the header and status panel have fixed heights, and
    // the page takes the rest.
    layout->addWidget(PageControl10, 1);
    layout->addWidget(StatusBar1);
    // Runs after the build steps because it looks only at children that exist now; a widget added
    // later gets no filter from it.
    takeFileDropsOverChildren();

    // The designed client area, centred; a smaller screen gets its available area.
    QSize size(kDesignedWidth, kDesignedHeight);
    QRect available(0, 0, kDesignedWidth, kDesignedHeight);
    if (QScreen *screen = this->screen()) {
        available = screen->availableGeometry();
        size = size.boundedTo(available.size());
    }
    resize(size);
    // On an available area of 1920 by 1080 at the origin, the centre is (959, 539) and half the
    // size is (840, 524), so the window lands at (119, 15).
    move(available.center() - QPoint(size.width() / 2, size.height() / 2));

    // Needs every button, the symbol list and the editor to exist, since it connects to each of
    // them directly.
    connectHandlers();
    setupRecovery();
    setupFormatting();
}

TForm1::~TForm1() = default;

void TForm1::buildHeader()
{
    PEntete = new QLabel(this);
    PEntete->setObjectName(QStringLiteral("PEntete"));
    PEntete->setFixedHeight(kHeaderHeight);
    PEntete->setAlignment(Qt::AlignCenter);
    // Text is shown as written: angle brackets in it are not taken for markup.
    PEntete->setTextFormat(Qt::PlainText);
    PEntete->setFont(pixelFont(QStringLiteral("Tahoma"), 11));
    PEntete->setAutoFillBackground(true);
    QPalette pal = PEntete->palette();
    pal.setColor(QPalette::Window, QColor(0xF8, 0xF8, 0xF8));
    pal.setColor(QPalette::WindowText, QColor(0x52, 0x68, 0x76));
    PEntete->setPalette(pal);

    BI0 = flatButton(PEntete, "BI0", "internet-web-browser", QStringLiteral("Site Auteur"),
                     {1, 0, 17, 25});
    SpeedButton1 = flatButton(PEntete, "SpeedButton1", "help-about", QStringLiteral("Site Auteur"),
                              {18, 0, 17, 25});
    // The open button keeps its hint text but does not show it.
    OuvrF2 = flatButton(PEntete, "OuvrF2", "document-open", QString(), {35, 1, 18, 22});
    OuvrF2->setProperty("hint", QStringLiteral("Ouvre un fichier"));
    // flatButton was given an empty hint and so set an empty accessible name; this puts the real
    // one in its place.
    OuvrF2->setAccessibleName(OuvrF2->property("hint").toString());
    SauvF2 = flatButton(PEntete, "SauvF2", "document-save", QStringLiteral("Sauve un fichier RTF"),
                        {49, 2, 22, 21});

    Label20 = new QLabel(QStringLiteral("Ondaline — le traitement de texte"), PEntete);
    Label20->setObjectName(QStringLiteral("Label20"));
    Label20->setGeometry(98, 9, 262, 16);
    Label20->setFont(pixelFont(QStringLiteral("Only When I Do Fonts"), 13, true));
    Label20->setStyleSheet(QStringLiteral("color: #444444; background: transparent;"));

    // A coloured backing for the close button. It is 47 pixels wide in layoutHeader against 45 for
    // BB3, so a strip of its red stays uncovered at the window's edge.
    PanQ = new QWidget(PEntete);
    PanQ->setObjectName(QStringLiteral("PanQ"));
    PanQ->setAutoFillBackground(true);
    QPalette red = PanQ->palette();
    red.setColor(QPalette::Window, QColor(0xFF, 0x80, 0x80));
    PanQ->setPalette(red);
    BB3 = flatButton(PanQ, "BB3", "window-close", QStringLiteral("Fermer"), {0, 0, 45, 28});
    // The zero positions of this button and the next are provisional; layoutHeader sets the real
    // ones from the header's width.
    BAD2 = flatButton(PEntete, "BAD2", "window-maximize", QStringLiteral("Reduire-Agrandir"),
                      {0, 0, 45, 28});
    BA00 = flatButton(PEntete, "BA00", "help-contents", QStringLiteral("Aide"), {0, 0, 45, 28});

    // The filter receives the header's resizes, presses and double clicks, and the presses on its
    // title label.
    PEntete->installEventFilter(this);
    Label20->installEventFilter(this);
    layoutHeader();
}

void TForm1::layoutHeader()
{
    // From the right edge: PanQ with BB3, then BAD2, then BA00.
    const int right = PEntete->width();
    // For a header 1680 wide: PanQ at 1633, BAD2 at 1588 and BA00 at 1543, side by side without
    // gaps. Runs again at each resize of the header.
    PanQ->setGeometry(right - 47, 0, 47, kHeaderHeight);
    BAD2->move(right - 47 - 45, 0);
    BA00->move(right - 47 - 90, 0);
}

void TForm1::buildEditorPage()
{
    PageControl10 = new QTabWidget(this);
    PageControl10->setObjectName(QStringLiteral("PageControl10"));
    PageControl10->setDocumentMode(true);
    // Styled on the tab bar alone: a style sheet on the page would take over
    // the fonts of every control on it.
    PageControl10->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab { height: 23px; padding: 0 12px; }"));

    T2EditeurTxt = new QWidget;
    T2EditeurTxt->setObjectName(QStringLiteral("T2EditeurTxt"));
    PageControl10->addTab(T2EditeurTxt, QStringLiteral("EDITEUR TXT-RTF+"));

    Image1 = new QLabel(T2EditeurTxt);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Stretches the narrow gradient picture over whatever width layoutEditorPage gives the label.
    Image1->setScaledContents(true);
    Image1->setPixmap(bandPicture());

    Splitter1 = new QFrame(T2EditeurTxt);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setStyleSheet(QStringLiteral("background: #C7CBCF;"));

    RE = new RichEdit(T2EditeurTxt);
    RE->setObjectName(QStringLiteral("RE"));
    RE->setFont(pixelFont(QStringLiteral("Calibri"), 13));
    RE->setFrameShape(QFrame::NoFrame);
    // Both scroll bars, each shown only while the text needs it; lines wrap
    // at the editor's width, so the horizontal one seldom appears.
    RE->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RE->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The selection stays visible while the editor does not have the focus.
    QPalette editorPalette = RE->palette();
    // Copies the two highlight colours of the active state to the inactive one, and leaves the
    // other inactive colours alone.
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        editorPalette.setColor(QPalette::Inactive, role,
                               editorPalette.color(QPalette::Active, role));
    RE->setPalette(editorPalette);

    ATB1 = bandToolBar(T2EditeurTxt, "ATB1", {3, 8, 70, 64});
    ATB2 = bandToolBar(T2EditeurTxt, "ATB2", {79, 0, 87, 72});

    FontName = new QComboBox(T2EditeurTxt);
    FontName->setObjectName(QStringLiteral("FontName"));
    FontName->setGeometry(172, 15, 213, 22);
    FontName->setMaxVisibleItems(20);

    FontSize = new QLineEdit(QStringLiteral("10"), T2EditeurTxt);
    FontSize->setObjectName(QStringLiteral("FontSize"));
    FontSize->setGeometry(383, 15, 31, 25);
    FontSize->setFont(pixelFont(QStringLiteral("Segoe UI"), 13));

    UpDown1 = new UpDown(T2EditeurTxt);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setGeometry(414, 15, 16, 25);
    // The position set next matches the "10" that FontSize starts with; the two starting values
    // should be changed together.
    UpDown1->setRange(5, 100);
    UpDown1->setPosition(10);

    ATB4 = bandToolBar(T2EditeurTxt, "ATB4", {436, 10, 261, 27});
    ATB3 = bandToolBar(T2EditeurTxt, "ATB3", {172, 40, 616, 25});

    ComboBox1 = new QComboBox(T2EditeurTxt);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(698, 13, 50, 24);
    ComboBox1->setToolTip(QStringLiteral("Choix du symbole pour 1 ligne"));
    ComboBox1->setEditable(true);
    // A text set or chosen shows from its first character: the field would
    // scroll to its caret at the end, and "//----" would lose its first slash.
    // A typed character keeps the caret after it.
    QLineEdit *symbolField = ComboBox1->lineEdit();
    // Setting a text from code clears the field's modified flag, while typing sets it, which is
    // how the two cases are told apart. Connected before the items are added, so the first symbol
    // shown is handled as well.
    connect(symbolField, &QLineEdit::textChanged, symbolField, [symbolField] {
        if (!symbolField->isModified())
            symbolField->setCursorPosition(0);
    });
    // Without this, pressing Enter on a typed character would add it to the list, and the
    // validator would then find it among the items.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setMaxVisibleItems(20);
    ComboBox1->addItems(symbolItems());
    ComboBox1->setCurrentIndex(0);
    QFont symbolFont = pixelFont(QStringLiteral("Arial"), 13);
    symbolFont.setBold(true);
    ComboBox1->setFont(symbolFont);
    // One character may be typed; the items themselves may be longer.
    ComboBox1->setValidator(new SymbolValidator(ComboBox1));

    SDateRE = flatButton(T2EditeurTxt, "SDateRE", "view-calendar-day",
                         QStringLiteral("Entre la date du jour"), {749, 13, 39, 20});
    // Unlike the other flat buttons, this one can be reached with the Tab key; a mouse click still
    // does not take the focus from the editor.
    SDateRE->setFocusPolicy(Qt::TabFocus);

    ActionToolBar1 = bandToolBar(T2EditeurTxt, "ActionToolBar1", {801, 0, 208, 72});
    ATB5 = bandToolBar(T2EditeurTxt, "ATB5", {1015, 0, 174, 72});

    SDiction =
        flatButton(T2EditeurTxt, "SDiction", "tools-check-spelling", QString(), {1214, 9, 42, 57});
    SDiction->setIconSize(QSize(22, 22));
    Label18 = new QLabel(QStringLiteral("Dictionnaire"), T2EditeurTxt);
    Label18->setObjectName(QStringLiteral("Label18"));
    Label18->setFont(pixelFont(QStringLiteral("Tahoma"), 11));
    Label18->move(1200, 53);
    Label18->adjustSize();
    // The caption overlaps the lower part of SDiction, so clicks on it must pass through to the
    // button beneath.
    Label18->setAttribute(Qt::WA_TransparentForMouseEvents);
    SDiction->setAccessibleName(Label18->text());

    // Commands that the page is too narrow for go to the band's last button.
    m_overflow = new ToolOverflow(T2EditeurTxt, kBandHeight);

    // The band's controls stand in front of its picture and its lines.
    QList<QFrame *> lines;
    // Each line leaves 4 pixels free above and below. Those at 656, 724 and 996 fall within the
    // span of bars or of the symbol list, which is why the lines have to be stacked behind.
    for (int x : {656, 724, 794, 996}) {
        auto *line = new QFrame(T2EditeurTxt);
        line->setGeometry(x, 4, 1, kBandHeight - 8);
        line->setStyleSheet(QStringLiteral("background: silver;"));
        lines << line;
        m_overflow->addCompanion(line);
    }
    for (QObject *child : T2EditeurTxt->children())
        if (auto *widget = qobject_cast<QWidget *>(child))
            widget->raise();
    for (QFrame *line : lines)
        line->lower();
    // Each lower() goes to the very bottom, so the picture is lowered after the lines to end up
    // beneath them; the other way round it would hide them.
    Image1->lower();
    m_overflow->raise();

    // Resizes of the page reach layoutEditorPage through this filter.
    T2EditeurTxt->installEventFilter(this);
}

void TForm1::layoutEditorPage()
{
    const int w = T2EditeurTxt->width();
    const int h = T2EditeurTxt->height();
    Image1->setGeometry(0, 0, w, kBandHeight);
    Splitter1->setGeometry(0, kBandHeight, w, 1);
    // The editor starts below the band and its one-pixel line: a page 700 high gives it y 73 and
    // height 627. The lower bound of zero covers a page shorter than the band.
    RE->setGeometry(0, kBandHeight + 1, w, std::max(0, h - kBandHeight - 1));
}

void TForm1::buildStatusPanel()
{
    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(kStatusHeight);
    StatusBar1->setAlignment(Qt::AlignCenter);
    StatusBar1->setTextFormat(Qt::PlainText);
    StatusBar1->setFont(pixelFont(QStringLiteral("Calibri"), 13));
    StatusBar1->setAutoFillBackground(true);
    QPalette pal = StatusBar1->palette();
    pal.setColor(QPalette::Window, QColor(0x2A, 0x56, 0x9A));
    pal.setColor(QPalette::WindowText, Qt::white);
    StatusBar1->setPalette(pal);

    LLigne = new QLabel(QStringLiteral("LIGNE:"), StatusBar1);
    LLigne->setObjectName(QStringLiteral("LLigne"));
    LLigne->setGeometry(12, 3, 229, 15);

    // Created after the panel's palette is set, so the icon suits the blue. Its x of 0 is
    // provisional: the panel's resize moves it to the right edge.
    BDE1 = flatButton(StatusBar1, "BDE1", "transform-move", QStringLiteral("Déplace la fenetre"),
                      {0, 1, 43, 23});
    BDE1->installEventFilter(this);
    StatusBar1->installEventFilter(this);
}

void TForm1::connectHandlers()
{
    // Ties a button to a member function without arguments and runs it inside guarded. BDE1 is
    // absent from the list because eventFilter consumes its presses, so it would never emit
    // clicked.
    const auto onClick = [this](QToolButton *button, void (TForm1::*handler)()) {
        connect(button, &QToolButton::clicked, this,
                [this, handler] { guarded([&] { (this->*handler)(); }); });
    };
    onClick(BI0, &TForm1::BI0Click);
    onClick(SpeedButton1, &TForm1::SpeedButton1Click);
    onClick(OuvrF2, &TForm1::OuvreFExecute);
    onClick(SauvF2, &TForm1::SauveFSExecute);
    onClick(BB3, &TForm1::BB3Click);
    onClick(BAD2, &TForm1::BAD2Click);
    onClick(BA00, &TForm1::BA00Click);
    onClick(SDiction, &TForm1::SDictionClick);
    onClick(SDateRE, &TForm1::SDateREClick);
    // activated comes from the user's choice alone, even of the item already current, and not from
    // setCurrentIndex, so filling the list does not run the handler.
    connect(ComboBox1, &QComboBox::activated, this,
            [this] { guarded([this] { ComboBox1Click(); }); });
    connect(RE, &RichEdit::clicked, this, [this] { guarded([this] { REClick(); }); });
    connect(RE, &RichEdit::pasteRefused, this, [] {
        ShowMessage(QStringLiteral("Le Presse-papiers ne contient rien qui puisse être collé "
                                   "dans le document."));
    });
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    // Comes first so that a file drag is taken before the child sees it. Other events, and text
    // drags, go on to the cases below.
    if (watched != this && takeDrag(event, true))
        return true;
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == PEntete)
            layoutHeader();
        else if (watched == T2EditeurTxt)
            layoutEditorPage();
        else if (watched == StatusBar1) {
            // Keeps BDE1 at the right edge, with BZoom 4 pixels to its left. BZoom is tested
            // because buildZoom runs after the status panel is built.
            BDE1->move(StatusBar1->width() - BDE1->width(), 1);
            if (BZoom)
                BZoom->move(BDE1->x() - BZoom->width() - 4, 1);
        }
        break;
    case QEvent::MouseButtonPress:
        if (watched == PEntete) {
            guarded([this] { PEnteteMouseDown(); });
            return true;
        }
        // Returning true ends the press here. If it went on, the label could pass it up to
        // PEntete, and the header's own handler would run for the same press.
        if (watched == Label20) {
            guarded([this] { Label20MouseDown(); });
            return true;
        }
        if (watched == BDE1) {
            guarded([this] { BDE1MouseDown(); });
            return true;
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == PEntete) {
            guarded([this] { PEnteteDblClick(); });
            return true;
        }
        break;
    default:
        break;
    }
    // Whatever was not consumed, resizes included, still reaches the watched widget.
    return QWidget::eventFilter(watched, event);
}

// The local files a drag carries, in its order.
static QStringList localFiles(const QMimeData *data)
{
    // Stays empty when there is no data or no URL. Web addresses are passed over, so a drag of two
    // files and a web link gives two paths.
    QStringList paths;
    if (data && data->hasUrls())
        for (const QUrl &url : data->urls())
            if (url.isLocalFile())
                paths << url.toLocalFile();
    return paths;
}

// Shared by eventFilter (filesOnly true) and event (false). True means the event is settled and
// must go no further, whether the drag was accepted or refused; false leaves it to the usual
// handling.
bool TForm1::takeDrag(QEvent *event, bool filesOnly)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    // Qt's drag-enter and drag-move events both derive from QDropEvent, so one cast serves the
    // three types let through above.
    auto *drag = static_cast<QDropEvent *>(event);
    const QStringList paths = localFiles(drag->mimeData());
    // Over a child that takes drops of its own (the editor, an entry field),
    // text stays the child's; only files are the window's.
    if (filesOnly && paths.isEmpty())
        return false;
    if (RE->isLoading()) {
        // One document at a time: nothing is taken while one is read.
        event->ignore();
        // True although the drag is refused: with false, a child such as the editor would get the
        // event and could insert the file's address itself.
        return true;
    }
    if (type != QEvent::Drop) {
        // On the window itself a drag without URLs is left to QWidget. One with only web addresses
        // is accepted, but its drop opens nothing, as the path list is empty.
        if (!drag->mimeData()->hasUrls())
            return false;
        drag->acceptProposedAction();
        return true;
    }
    drag->acceptProposedAction();
    if (!paths.isEmpty())
        guarded([&] { WMDropFiles(paths); });
    return true;
}

void TForm1::takeFileDropsOverChildren()
{
    // Qt hands a drag to the widget under the pointer that takes drops: most
    // of the window is the editor's page, which would insert a file's address
    // as text. Files dropped there open as on the rest of the window.
    for (QWidget *child : findChildren<QWidget *>())
        if (child->acceptDrops())
            child->installEventFilter(this);
}

// Drags over the window's own surface arrive here, not in eventFilter, which skips events watched
// on the window itself.
bool TForm1::event(QEvent *event)
{
    if (takeDrag(event, false))
        return true;
    return QWidget::event(event);
}

// Called directly by createForms, or after the first paint when runProgram starts the program;
// further calls do nothing.
void TForm1::createDialogs()
{
    if (m_dialogsCreated)
        return;
    // Set before the work, so a call that arrives while the dialogs are being made does not make
    // them twice.
    m_dialogsCreated = true;
    setupDocumentDialogs();
    showRecoveryFolderInOpenDialog();
    setupFormattingDialogs();
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window gets a show event each time it is shown again after being hidden, hence the flag.
    // It is raised before FormShow, which may show a message and let other events run in the
    // meantime.
    if (!m_shown) {
        // The command line is read once, when the window first appears.
        m_shown = true;
        guarded([this] { FormShow(); });
    }
}
