/*
 * Builds the dictionary dialog, connects its controls and handles its opening, clearing and
 * closing. The constructor creates the controls, then the documents they show, and connects the
 * handlers last. Clicks, Enter in the word entry and mouse presses on the result pane all reach
 * their handlers through guarded. The main window opens the dialog modally, and leaving it only
 * hides it, so the same controls and list documents serve each opening.
 */
#include "dictionary/Unit2.h"

#include "app/Unit1.h"
#include "dictionary/CapitalsEntry.h"
#include "dictionary/ListDocuments.h"
#include "dictionary/WordLists.h"
#include "dictionary/WrappedButton.h"
#include "platform/ErrorBox.h"
#include "platform/Icons.h"

#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTextDocument>
#include <QToolButton>

// The constructor does not set this: it has to point to the dialog before SDictionClick runs.
TForm2 *Form2 = nullptr;

namespace {

const QColor kLime(0x00, 0xFF, 0x00);
const QColor kAqua(0x00, 0xFF, 0xFF);
const QColor kNavy(0x00, 0x00, 0x80);
// Pure red reads poorly on white (4:1); this one keeps 5:1.
const QColor kRed(0xE0, 0x00, 0x00);

QFont dictionaryFont(const QString &family, int pixels, bool bold = false)
{
    QFont font(family);
    // The window's fonts are seldom installed here; a narrow face in their
    // place keeps the captions inside the designed sizes.
    font.setFamilies({family, QStringLiteral("Carlito")});
    // Pixels rather than points, because the controls have fixed pixel geometry: a size in points
    // would grow with the screen's logical DPI and overrun them.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Works on a copy of the palette and sets it back, since palette() gives read-only access. Without
// a colour group, setColor changes the role for active, inactive and disabled widgets alike.
void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// A background the window fixes comes with the text colour drawn on it, so
// that a dark desktop palette does not put light text on it.
void setColours(QWidget *widget, QPalette::ColorRole background, const QColor &backgroundColour,
                QPalette::ColorRole text, const QColor &textColour)
{
    QPalette palette = widget->palette();
    palette.setColor(background, backgroundColour);
    palette.setColor(text, textColour);
    widget->setPalette(palette);
}

// Returns the control with its own type, so that it can be created, named and placed in one
// expression. The rectangle is x, y, width and height inside the parent.
template <class Control> Control *named(Control *control, const char *name, QRect place)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(place);
    return control;
}

// Both list controls take this one rectangle. It ends at 9 + 161 = 170 across, left of the buttons
// that start at 175, and at 31 + 573 = 604 down, inside the window's 612.
QPlainTextEdit *listControl(QWidget *parent, const char *name, const QFont &font)
{
    auto *edit = named(new QPlainTextEdit(parent), name, {9, 31, 161, 573});
    edit->setFont(font);
    // Always there, so that both controls lay out their text at one width.
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return edit;
}

QLineEdit *entry(QWidget *parent, const char *name, QRect place, const QString &text)
{
    auto *edit = named(new QLineEdit(text, parent), name, place);
    edit->setFont(dictionaryFont(QStringLiteral("System"), 13, true));
    setColours(edit, QPalette::Base, kLime, QPalette::Text, Qt::black);
    // The validator takes the text already in the edit as its previous text, so a starting text
    // longer than kLongestWord stays whole until the user changes it.
    makeCapitalsEntry(edit, kLongestWord);
    return edit;
}

// A message field: disabled, so the user cannot change it, but drawn in
// black on aqua all the same.
QLineEdit *messageField(QWidget *parent, const char *name, QRect place)
{
    auto *edit = named(new QLineEdit(parent), name, place);
    edit->setEnabled(false);
    edit->setFont(dictionaryFont(QStringLiteral("MS Sans Serif"), 11, true));
    QPalette palette = edit->palette();
    // The field is drawn with the Disabled group; giving the other groups the same colours keeps
    // its look if it is ever enabled.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, kAqua);
        palette.setColor(group, QPalette::Text, Qt::black);
    }
    edit->setPalette(palette);
    return edit;
}

// Button can be any push button class built from a caption and a parent. A null icon gives a
// button with text alone, and iconSize is then ignored.
template <class Button>
Button *pushButton(QWidget *parent, const char *name, QRect place, const QString &caption,
                   const QString &hint, const char *icon, int iconSize)
{
    auto *button = named(new Button(caption, parent), name, place);
    button->setFont(dictionaryFont(QStringLiteral("Tahoma"), 13));
    button->setToolTip(hint);
    // No button is the default: Enter in the word entry runs the check itself.
    button->setAutoDefault(false);
    if (icon) {
        button->setIcon(themeIcon(icon));
        button->setIconSize(QSize(iconSize, iconSize));
    }
    return button;
}

QLabel *label(QWidget *parent, const char *name, QPoint place, const QString &caption,
              const QColor &colour)
{
    auto *text = new QLabel(caption, parent);
    text->setObjectName(QString::fromLatin1(name));
    text->setFont(dictionaryFont(QStringLiteral("MS Sans Serif"), 11, true));
    setColour(text, QPalette::WindowText, colour);
    text->move(place);
    // Has to follow setFont: the size is measured with the label's current font.
    text->adjustSize();
    return text;
}

} // namespace

// CustomizeWindowHint drops the default window decorations and WindowTitleHint asks for the title
// alone, so no close button is requested.
TForm2::TForm2(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Vérifier un mot, jusqu'à 15 lettres avec le Dictionnaire"));
    resize(373, 612);
    setFont(dictionaryFont(QStringLiteral("Tahoma"), 11));
    setColours(this, QPalette::Window, Qt::white, QPalette::WindowText, Qt::black);
    setAutoFillBackground(true);

    buildControls();
    connectHandlers();
}

// Defined here, where ListDocuments is a complete type: the header only declares it, and the
// unique_ptr members need the full class to delete it.
TForm2::~TForm2() = default;

void TForm2::buildControls()
{
    RichEdit11 = listControl(this, "RichEdit11", dictionaryFont(QStringLiteral("Fixedsys"), 12));
    // Starts at the shortest word length the window handles.
    Edit40 = entry(this, "Edit40", {220, 243, 38, 24}, QStringLiteral("2"));
    BitBtn1 = pushButton<QPushButton>(this, "BitBtn1", {175, 176, 194, 25},
                                      QStringLiteral("Voir tous les mots de :"),
                                      QStringLiteral("Au revoir!"), "view-list-text", 21);
    Voir = pushButton<WrappedButton>(this, "Voir", {175, 100, 194, 38},
                                     QStringLiteral("Voir d'autres mots du même nombre de lettres"),
                                     QStringLiteral("Voir les autres mots de x lettres"),
                                     "view-list-details", 16);
    BitBtn2 =
        pushButton<QPushButton>(this, "BitBtn2", {176, 31, 194, 24}, QStringLiteral("Effacer"),
                                QStringLiteral("Au revoir!"), nullptr, 0);
    Verif = pushButton<QPushButton>(this, "Verif", {176, 61, 194, 24},
                                    QStringLiteral("Cliquez pour Vérifier"),
                                    QStringLiteral("Vérifiez un mot"), "tools-check-spelling", 16);
    Edit300 = entry(this, "Edit300", {176, 4, 193, 24}, QStringLiteral("ECRIRE VOTRE MOT ICI"));
    Edit300->setToolTip(QStringLiteral("15 Lettres maximum"));
    Edit300->setAlignment(Qt::AlignCenter);
    RichEdit22 = listControl(this, "RichEdit22", dictionaryFont(QStringLiteral("MS Sans Serif"), 11));
    Edit200 = messageField(this, "Edit200", {145, 4, 25, 21});
    Edit100 = messageField(this, "Edit100", {9, 4, 137, 21});

    Label50 = label(this, "Label50", {176, 207},
                    QStringLiteral("Entrer le nombre de lettres désiré"), kRed);
    Label19 = label(this, "Label19", {264, 248}, QStringLiteral("Lettre(s)"), kNavy);

    SpeedButton1 = named(new QToolButton(this), "SpeedButton1", {176, 281, 193, 25});
    SpeedButton1->setText(QStringLiteral("Quitter"));
    SpeedButton1->setFont(dictionaryFont(QStringLiteral("Tahoma"), 13));
    // Reached by Tab, but a click leaves the focus where it was.
    SpeedButton1->setFocusPolicy(Qt::TabFocus);

    // Tab goes through what the user sees, down the column of controls and
    // then into the list; the result pane behind the list is never reached.
    RichEdit11->setFocusPolicy(Qt::NoFocus);
    // Without this, Tab would be typed into the list, which marks its document modified and keeps
    // the keyboard focus there.
    RichEdit22->setTabChangesFocus(true);
    QWidget *const tabOrder[] = {Edit300, BitBtn2, Verif,        Voir,
                                 BitBtn1, Edit40,  SpeedButton1, RichEdit22};
    // Each call puts the second widget right after the first, so the pairs must be linked from
    // front to back; the eight controls make seven links.
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // A document has one default font and the two controls use different ones, so each control has
    // its own set. The fonts are read back from the controls, which must have them by now. The
    // dialog is the documents' QObject parent and deletes them; ListDocuments only keeps pointers.
    m_listAreaLists = std::make_unique<ListDocuments>(this, RichEdit22->font());
    m_resultPaneLists = std::make_unique<ListDocuments>(this, RichEdit11->font());
    // Text put into a list document would mark it modified and cost a refill at its next use, so
    // text that is not a list gets documents of its own.
    m_listAreaText = ListDocuments::createDocument(this, RichEdit22->font());
    m_resultPaneText = ListDocuments::createDocument(this, RichEdit11->font());
    // QPlainTextEdit needs a document laid out by QPlainTextDocumentLayout, which createDocument
    // installs.
    RichEdit22->setDocument(m_listAreaText);
    RichEdit11->setDocument(m_resultPaneText);
}

void TForm2::connectHandlers()
{
    // The connected lambda copies handler because it outlives this function. QAbstractButton is
    // the common base that lets push buttons and the tool button share it.
    const auto onClick = [this](QAbstractButton *button, void (TForm2::*handler)()) {
        connect(button, &QAbstractButton::clicked, this,
                [this, handler] { guarded([&] { (this->*handler)(); }); });
    };
    onClick(Verif, &TForm2::VerifClick);
    onClick(Voir, &TForm2::VoirClick);
    onClick(BitBtn1, &TForm2::BitBtn1Click);
    onClick(BitBtn2, &TForm2::BitBtn2Click);
    onClick(SpeedButton1, &TForm2::SpeedButton1Click);
    // QLineEdit emits returnPressed only for acceptable input; CapitalsValidator accepts whatever
    // it is given, so Enter works for a word of any length.
    connect(Edit300, &QLineEdit::returnPressed, this,
            [this] { guarded([this] { VerifClick(); }); });
    // A scroll area receives its mouse events on the viewport, so a filter on RichEdit11 itself
    // would miss the presses.
    RichEdit11->viewport()->installEventFilter(this);
}

// Form1 must exist with DossierProgramme set before this is called, as the lists are loaded from
// that folder.
void TForm2::FormCreate()
{
    loadWordLists(Form1->DossierProgramme);
    emptyResultPane();
}

bool TForm2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == RichEdit11->viewport() && event->type() == QEvent::MouseButtonPress)
        guarded([this] { RichEdit11MouseDown(); });
    return QDialog::eventFilter(watched, event);
}

void TForm2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring a minimised window. It is
    // no new opening, so the user's cursor and selection are left alone.
    if (event->spontaneous())
        return;
    // Each opening is for a word: the entry takes the keys, its text
    // selected so that typing replaces it.
    Edit300->selectAll();
    Edit300->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm2::BitBtn2Click()
{
    // Clearing also resets the validator's previous text. With the 20-character prompt still in
    // place the entry accepts at least 20 characters; once empty, the limit is kLongestWord again.
    Edit300->clear();
    emptyResultPane();
    emptyListArea();
}

// Ends the exec() call in SDictionClick, just as Escape does.
void TForm2::SpeedButton1Click()
{
    reject(); // hidden, not destroyed: the texts stay for the next opening
}

// Sends the pointer and the focus away from the result pane when it is pressed. The position is in
// screen coordinates, not the dialog's.
void TForm2::RichEdit11MouseDown()
{
    QCursor::setPos(0, 0);
    BitBtn2->setFocus();
    QCursor::setPos(0, 0);
    QCursor::setPos(0, 0);
}

// Blocks in the dialog's own event loop until it is rejected; the result is ignored, as nothing
// here depends on how the dialog was left.
void TForm1::SDictionClick()
{
    Form2->exec();
}
