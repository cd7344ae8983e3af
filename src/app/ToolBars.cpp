// The toolbars of the command band and their items.
#include "app/Unit1.h"

#include "platform/Contrast.h"
#include "platform/actions/Action.h"
#include "platform/actions/ActionManager.h"
#include "platform/actions/ActionToolBar.h"
#include "platform/actions/ImageList.h"

#include <QApplication>
#include <QToolButton>

namespace {

// Where the designed face is missing, Carlito keeps captions as narrow as
// they were designed.
QFont barFont(const char *family)
{
    QFont font;
    font.setFamilies({QString::fromLatin1(family), QStringLiteral("Carlito")});
    font.setPixelSize(11);
    return font;
}

// The light grey the bars were designed on.
const QColor kDesignedBarColour(0xF0, 0xF0, 0xF0);

// The captions are small: black on the bar reaches the contrast small text
// wants at its best.
constexpr double kCaptionContrast = 7.0;

// The bars are light, with black captions and dark pictures. A light desktop
// gives them its colours; a dark one would leave them black on dark grey, so
// they keep the light colours they were designed with.
QPalette lightBarPalette(const QWidget *bar)
{
    const QColor menuBar = QApplication::palette("QMenuBar").color(QPalette::Window);
    if (contrastRatio(menuBar, Qt::black) >= kCaptionContrast) {
        QPalette pal = bar->palette();
        pal.setColor(QPalette::Window, menuBar);
        return pal;
    }
    return QPalette(kDesignedBarColour);
}

// The look the five action toolbars share: the menu bar's colour, black
// captions, greyed disabled items.
void styleActionBar(ActionToolBar *bar, const char *fontFamily, int spacing,
                    ActionToolBar::Edge rightEdge)
{
    bar->setImages(&commandImages());
    bar->setFont(barFont(fontFamily));
    bar->setSpacing(spacing);
    bar->setRightEdge(rightEdge);
    QPalette pal = lightBarPalette(bar);
    pal.setColor(QPalette::ButtonText, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x6D, 0x6D, 0x6D));
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x6D, 0x6D, 0x6D));
    pal.setColor(QPalette::Highlight, Qt::white);
    pal.setColor(QPalette::HighlightedText, Qt::black);
    bar->setPalette(pal);
}

} // namespace

void TForm1::buildToolBars()
{
    // ATB1: the large paste button on white.
    ATB1->setPalette(lightBarPalette(ATB1));
    ATB1->setBackground(Qt::white);
    ATB1->setImages(&largeImages());
    TBColleRE = ATB1->addAction(EditPaste2, 0);
    TBColleRE->setObjectName(QStringLiteral("TBColleRE"));
    TBColleRE->setIconSize(QSize(48, 48));
    TBColleRE->setFixedSize(62, 63);
    ATB1->relayout();

    styleActionBar(ATB2, "Segoe UI", 14, ActionToolBar::Edge::Lowered);
    ATB2->addAction(EditCut2, 0, QStringLiteral("&Couper"));
    ATB2->addAction(EditCopy2, 1, QStringLiteral("C&opier"));
    ATB2->addAction(EditDelete2, 2, QStringLiteral("&Supprimer"));

    styleActionBar(ATB3, "Tahoma", 1, ActionToolBar::Edge::None);
    for (Action *action : {RichEditBold1, RichEditItalic1, RichEditUnderline1, RichEditStrikeOut1,
                           FontSubscriptActn, FontSuperScriptActn})
        ATB3->addAction(action, action->imageIndex());
    ATB3->addSeparator();
    for (Action *action : {Police, ColorFond, FontHighlightActn, FontColorActn})
        ATB3->addAction(action, action->imageIndex());
    ATB3->addSeparator();
    for (Action *action : {RichEditAlignLeft1, RichEditAlignCenter1, RichEditAlignRight1})
        ATB3->addAction(action, action->imageIndex());
    ATB3->addSeparator();
    ATB3->addAction(RichEditBullets1, 13);
    ATB3->addSplitAction(Nombres, 14,
                         {{NumberNoneActn, QStringLiteral("&Stop nombre"), 89},
                          {NumberArabicDotActn, QStringLiteral("&Nombre Arabique"), 90},
                          {NumberUpperRomanActn, QStringLiteral("N&ombre Romain Maj."), 91},
                          {NumberUpperActn, QStringLiteral("&Caractère Majuscule"), 92},
                          {NumberLowerDotActn, QStringLiteral("C&aractère Minuscule"), 93},
                          {NumberLowerRomanActn, QStringLiteral("No&mbre Romain Min."), 94}});
    ATB3->addSeparator();
    for (Action *action : {EditSelectAll2, EditUndo2, Refaire})
        ATB3->addAction(action, action->imageIndex());
    ATB3->addSeparator();

    styleActionBar(ATB4, "Tahoma", 1, ActionToolBar::Edge::None);
    ATB4->addSeparator();
    ATB4->addAction(FontShrinkSizeActn2, 50);
    ATB4->addAction(Action1, 51);
    ATB4->addSplitAction(ChangeCaseActn, 49,
                         {{ChangeCaseCapitalizeActn,
                           QStringLiteral("Première Lettre De Chaque Mots En Majus&cule"), 95},
                          {ChangeCaseLowerActn, QStringLiteral("tout en &minuscules"), 96},
                          {ChangeCaseMotsActn, QStringLiteral("U&ne seule phrase par ligne"), 97},
                          {ChangeCaseSentenceActn,
                           QStringLiteral("Majuscule début de &Phrase sauf début de ligne"), 98},
                          {ChangeCaseToggleActn, QStringLiteral("M&ajuscule à chaque Ligne"), 99},
                          {ChangeCaseUpperActn, QStringLiteral("TOUT EN MAJUSC&ULES"), 100}});
    ATB4->addSeparator();
    ATB4->addAction(OuvreF, 21, QStringLiteral("&OuvreF"));
    ATB4->addAction(Nouveau, 20);
    ATB4->addAction(SauveFS, 66);
    ATB4->addAction(SauveF, 22);
    ATB4->addSeparator();
    ATB4->addAction(AjoutLigne, 39);

    styleActionBar(ActionToolBar1, "Segoe UI", 14, ActionToolBar::Edge::Etched);
    ActionToolBar1->addAction(SearchFind1, 23, QStringLiteral("C&hercher..."));
    ActionToolBar1->addAction(SearchFindNext1, 23, QStringLiteral("&Occurrence suivante"));

    styleActionBar(ATB5, "Segoe UI", 14, ActionToolBar::Edge::Etched);
    ATB5->addAction(FilePageSetup1, 25, QStringLiteral("Con&figurer la page..."));
    ATB5->addAction(FilePrintSetup1, 29, QStringLiteral("Co&nfigurer l'impression..."));
    ATB5->addAction(Imprimer, 28, QStringLiteral("&Imprimer"));

    for (ActionToolBar *bar : {ATB1, ATB2, ATB3, ATB4, ActionToolBar1, ATB5})
        ActMan->addToolBar(bar);

    // What a screen reader says for the pictures whose commands have no hint
    // and no French caption.
    const std::pair<Action *, const char *> spokenNames[] = {
        {FontSubscriptActn, "Indice"},
        {FontSuperScriptActn, "Exposant"},
        {ChangeCaseActn, "Changer la casse"},
    };
    for (const auto &[action, name] : spokenNames)
        for (ActionToolBar *bar : {ATB3, ATB4})
            for (ActionButton *button : bar->buttons())
                if (button->action() == action)
                    button->setAccessibleName(QString::fromUtf8(name));
}
