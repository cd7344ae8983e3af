// The command set: every action of the main window, built from one table.
#include "app/Unit1.h"

#include "platform/actions/Action.h"
#include "platform/actions/ActionManager.h"
#include "platform/actions/ImageList.h"
#include "platform/actions/StandardActions.h"
#include "platform/dialogs/TextFinder.h"
#include "platform/richedit/RichEdit.h"

#include <optional>

namespace {

using Handler = void (TForm1::*)();

// One row of kCommands. The rows are filled by position, so the order of the fields is the order
// of the values in the table: a field put in the middle shifts the values after it in every row. A
// row works in one of two ways: either execute is set and standard is empty, or standard is set
// and both handlers are null.
struct Command {
    // The window's own pointer to the action, which buildCommands fills in. Two rows naming the
    // same member would both reach the manager, but the member would keep the later action.
    Action *TForm1::*member;
    // Spelled like the member in every row. The two are matched by hand, so renaming one means
    // renaming the other.
    const char *name;
    const char *category;
    // An "&" marks the letter after it as the access key: "Co&uper" answers to U. It may be empty,
    // as for RichEditBold1.
    const char *caption;
    const char *hint; // short part, "|", long part
    // Index into commandImages(), or -1 for a command without a picture. Rows may share one:
    // SearchFind1 and SearchFindNext1 both use 23.
    int image;
    // Key names in Qt's portable form, in Latin-1. "Ctrl++" is Ctrl with the plus key. No shortcut
    // is written "", not a null pointer, because buildCommands reads the first character without a
    // check.
    const char *shortcut;
    // True for commands that show an on or off state, such as bold or an alignment. It is
    // independent of update: Nombres has an update handler and is false here.
    bool autoCheck;
    // Must be set when standard is empty, since it is called without a null check. The handler
    // decides what the command does, not the name: FontShrinkSizeActn2 runs
    // FontGrowSizeActnExecute, and its hint speaks of enlarging.
    Handler execute;
    // Optional: null means that no update handler is installed. It is read for the program's own
    // commands and not for the standard ones.
    Handler update;
    // Written {} in the program's own rows, which leaves it empty. What counts is whether a value
    // is there, not which one, so an enumerator equal to zero would still select a standard
    // command.
    std::optional<StandardCommand> standard;
};

// clang-format off
const Command kCommands[] = {
    // The program's own commands.
    {&TForm1::Nouveau, "Nouveau", "", "Nouveau", "Nouveau", 20, "", false, &TForm1::NouveauExecute, nullptr, {}},
    {&TForm1::OuvreF, "OuvreF", "Fichier", "OuvreF", "Ouvre un fichier", 21, "", false, &TForm1::OuvreFExecute, nullptr, {}},
    {&TForm1::SauveF, "SauveF", "Fichier", "SauveF", "Sauve un fichier", 22, "", false, &TForm1::SauveFExecute, nullptr, {}},
    {&TForm1::SauveFS, "SauveFS", "Fichier", "SauveFS", "Sauve un fichier RTF", 66, "", false, &TForm1::SauveFSExecute, nullptr, {}},
    {&TForm1::Imprimer, "Imprimer", "", "Imprimer", "", 28, "", false, &TForm1::ImprimerExecute, nullptr, {}},
    {&TForm1::ChangeCaseActn, "ChangeCaseActn", "ChangeCase", "ChangeCase", "", 49, "", false, &TForm1::ChangeCaseActnExecute, nullptr, {}},
    {&TForm1::ChangeCaseMotsActn, "ChangeCaseMotsActn", "ChangeCase", "Une seule phrase par ligne", "Change la Casse", -1, "", false, &TForm1::ChangeCaseMotsActnExecute, nullptr, {}},
    {&TForm1::ChangeCaseToggleActn, "ChangeCaseToggleActn", "ChangeCase", "&Majuscule à chaque Ligne", "", -1, "", false, &TForm1::ChangeCaseToggleActnExecute, nullptr, {}},
    {&TForm1::ChangeCaseSentenceActn, "ChangeCaseSentenceActn", "ChangeCase", "Majuscule début de &Phrase sauf début de ligne", "", -1, "", false, &TForm1::ChangeCaseSentenceActnExecute, nullptr, {}},
    {&TForm1::ChangeCaseCapitalizeActn, "ChangeCaseCapitalizeActn", "ChangeCase", "Première Lettre De Chaque Mots En Majus&cule", "", -1, "", false, &TForm1::ChangeCaseCapitalizeActnExecute, nullptr, {}},
    {&TForm1::ChangeCaseUpperActn, "ChangeCaseUpperActn", "ChangeCase", "TOUT EN MAJUSC&ULES", "", -1, "", false, &TForm1::ChangeCaseUpperActnExecute, nullptr, {}},
    {&TForm1::ChangeCaseLowerActn, "ChangeCaseLowerActn", "ChangeCase", "tout en &minuscules", "", -1, "", false, &TForm1::ChangeCaseLowerActnExecute, nullptr, {}},
    {&TForm1::AjoutLigne, "AjoutLigne", "", "", "Ajoute 1 ligne choisie\n de symboles ci-contre>", 39, "", false, &TForm1::AjoutLigneExecute, nullptr, {}},
    {&TForm1::FontShrinkSizeActn2, "FontShrinkSizeActn2", "ChangeCase", "ChangeCaseActn", "Augmente la taille du texte", 50, "", false, &TForm1::FontGrowSizeActnExecute, nullptr, {}},
    {&TForm1::Action1, "Action1", "ChangeCase", "FontShrinkSizeActn", "Diminue la taille du texte", 51, "", false, &TForm1::FontShrinkSizeActnExecute, nullptr, {}},
    {&TForm1::Police, "Police", "", "Police", "Choix de polices", 7, "", false, &TForm1::PoliceExecute, nullptr, {}},
    {&TForm1::FontColorActn, "FontColorActn", "Format", "Colore le texte choisi", "Colore le texte choisi", 46, "", false, &TForm1::FontColorActnExecute, nullptr, {}},
    {&TForm1::ColorFond, "ColorFond", "", "ColorFond", "Colore le fond de la page", 35, "", false, &TForm1::ColorFondExecute, nullptr, {}},
    {&TForm1::FontHighlightActn, "FontHighlightActn", "Format", "Stabylot", "Surligne le texte (stabilo)", 47, "", false, &TForm1::FontHighlightActnExecute, nullptr, {}},
    {&TForm1::FontSubscriptActn, "FontSubscriptActn", "Format", "FontSubscriptActn", "", 8, "", true, &TForm1::FontSubscriptActnExecute, &TForm1::FontSubscriptActnUpdate, {}},
    {&TForm1::FontSuperScriptActn, "FontSuperScriptActn", "Format", "FontSuperScriptActn", "", 9, "", true, &TForm1::FontSuperScriptActnExecute, &TForm1::FontSuperScriptActnUpdate, {}},
    {&TForm1::Refaire, "Refaire", "", "Refaire", "Refaire|Refaire la dernière action", 19, "", false, &TForm1::RefaireExecute, nullptr, {}},
    {&TForm1::Nombres, "Nombres", "RadioGroup", "Nombres", "Bullets|Inserts numbering on the current line", 14, "", false, &TForm1::NombresExecute, &TForm1::NombresUpdate, {}},
    {&TForm1::NumberNoneActn, "NumberNoneActn", "RadioGroup", "Stop nombre", "", 89, "", false, &TForm1::NumberNoneActnExecute, nullptr, {}},
    {&TForm1::NumberArabicDotActn, "NumberArabicDotActn", "RadioGroup", "Nombre Arabique", "", 90, "", false, &TForm1::NumberArabicDotActnExecute, nullptr, {}},
    {&TForm1::NumberUpperActn, "NumberUpperActn", "RadioGroup", "Caractère Majuscule", "", 91, "", false, &TForm1::NumberUpperActnExecute, nullptr, {}},
    {&TForm1::NumberLowerDotActn, "NumberLowerDotActn", "RadioGroup", "Caractère Minuscule", "", 92, "", false, &TForm1::NumberLowerDotActnExecute, nullptr, {}},
    {&TForm1::NumberUpperRomanActn, "NumberUpperRomanActn", "RadioGroup", "Nombre Romain Maj.", "", 93, "", false, &TForm1::NumberUpperRomanActnExecute, nullptr, {}},
    {&TForm1::NumberLowerRomanActn, "NumberLowerRomanActn", "RadioGroup", "Nombre Romain Min.", "", 94, "", false, &TForm1::NumberLowerRomanActnExecute, nullptr, {}},

    // Ready-made commands.
    {&TForm1::EditCut2, "EditCut2", "Edition", "Co&uper", "Couper|Coupe la sélection et la place dans le Presse-papiers", 0, "Ctrl+X", false, nullptr, nullptr, StandardCommand::EditCut},
    {&TForm1::EditCopy2, "EditCopy2", "Edition", "C&opier", "Copier|Copie la sélection et la place dans le Presse-papiers", 1, "Ctrl+C", false, nullptr, nullptr, StandardCommand::EditCopy},
    {&TForm1::EditPaste2, "EditPaste2", "Edition", "Co&ller", "Coller|Insère le contenu du Presse-papiers", 1, "Ctrl+V", false, nullptr, nullptr, StandardCommand::EditPaste},
    {&TForm1::EditSelectAll2, "EditSelectAll2", "Edition", "", "Tout sélectionner|Sélectionne l'intégralité du document", 70, "Ctrl+A", false, nullptr, nullptr, StandardCommand::EditSelectAll},
    {&TForm1::EditUndo2, "EditUndo2", "Edition", "&Annuler", "Annuler|Annuler la dernière action", 18, "Ctrl+Z", false, nullptr, nullptr, StandardCommand::EditUndo},
    {&TForm1::EditDelete2, "EditDelete2", "Edition", "&Supprimer", "Supprimer|Efface la sélection", 2, "Del", false, nullptr, nullptr, StandardCommand::EditDelete},
    {&TForm1::RichEditBold1, "RichEditBold1", "Format", "", "Gras", 3, "Ctrl+B", true, nullptr, nullptr, StandardCommand::RichEditBold},
    {&TForm1::RichEditItalic1, "RichEditItalic1", "Format", "", "Italique", 4, "Ctrl+I", true, nullptr, nullptr, StandardCommand::RichEditItalic},
    {&TForm1::RichEditUnderline1, "RichEditUnderline1", "Format", "", "Souligné", 5, "Ctrl+U", true, nullptr, nullptr, StandardCommand::RichEditUnderline},
    {&TForm1::RichEditStrikeOut1, "RichEditStrikeOut1", "Format", "&Barré", "Barré", 6, "", true, nullptr, nullptr, StandardCommand::RichEditStrikeOut},
    {&TForm1::RichEditAlignLeft1, "RichEditAlignLeft1", "Format", "", "Aligner à gauche|Aligne le texte sur l'indentation de gauche", 10, "", true, nullptr, nullptr, StandardCommand::RichEditAlignLeft},
    {&TForm1::RichEditAlignCenter1, "RichEditAlignCenter1", "Format", "", "Centrer|Centrer le texte entre les marges", 11, "", true, nullptr, nullptr, StandardCommand::RichEditAlignCenter},
    {&TForm1::RichEditAlignRight1, "RichEditAlignRight1", "Format", "", "Aligner à droite|Aligne le texte sur l'indentation de droite", 12, "", true, nullptr, nullptr, StandardCommand::RichEditAlignRight},
    {&TForm1::RichEditBullets1, "RichEditBullets1", "Format", "&Puces", "Puces|Insère une puce sur la ligne en cours", 13, "", true, nullptr, nullptr, StandardCommand::RichEditBullets},
    {&TForm1::SearchFind1, "SearchFind1", "Chercher", "C&hercher...", "Chercher|Cherche le texte spécifié", 23, "Ctrl+F", false, nullptr, nullptr, StandardCommand::SearchFind},
    {&TForm1::SearchFindNext1, "SearchFindNext1", "Chercher", "&Occurrence suivante", "Occurrence suivante|Répète la dernière recherche", 23, "F3", false, nullptr, nullptr, StandardCommand::SearchFindNext},
    {&TForm1::FilePageSetup1, "FilePageSetup1", "Fichier", "Con&figurer la page...", "", 25, "", false, nullptr, nullptr, StandardCommand::FilePageSetup},
    {&TForm1::FilePrintSetup1, "FilePrintSetup1", "Fichier", "Co&nfigurer l'impression...", "Configurer l'impression", 29, "", false, nullptr, nullptr, StandardCommand::FilePrintSetup},
    // Beside the designed commands: the « Plus » menu and their keys.
    {&TForm1::Enregistrer, "Enregistrer", "Fichier", "&Enregistrer", "Enregistrer|Enregistre le document dans son fichier, dans son format", 22, "Ctrl+S", false, &TForm1::EnregistrerExecute, nullptr, {}},
    {&TForm1::EnregistrerSous, "EnregistrerSous", "Fichier", "Enregistrer &sous…", "Enregistrer sous|Enregistre le document sous un autre nom ou dans un autre format", 66, "Ctrl+Shift+S", false, &TForm1::EnregistrerSousExecute, nullptr, {}},
    {&TForm1::SautDePage, "SautDePage", "Insertion", "Saut de pa&ge", "Saut de page|Commence une nouvelle page au curseur", -1, "Ctrl+Return", false, &TForm1::SautDePageExecute, nullptr, {}},
    {&TForm1::InsererTableau, "InsererTableau", "Insertion", "Insérer un &tableau…", "Insérer un tableau|Insère au curseur un tableau du nombre de colonnes et de lignes choisi", -1, "", false, &TForm1::InsererTableauExecute, nullptr, {}},
    {&TForm1::DocumentsRecents, "DocumentsRecents", "Fichier", "Documents &récents", "Documents récents|Rouvre l'un des derniers documents ouverts ou enregistrés", 21, "", false, &TForm1::DocumentsRecentsExecute, nullptr, {}},
    {&TForm1::ZoomAvant, "ZoomAvant", "Affichage", "Zoom &avant", "Zoom avant|Agrandit l'affichage du document (Ctrl+molette)", -1, "Ctrl++", false, &TForm1::ZoomAvantExecute, nullptr, {}},
    {&TForm1::ZoomArriere, "ZoomArriere", "Affichage", "Zoom a&rrière", "Zoom arrière|Réduit l'affichage du document (Ctrl+molette)", -1, "Ctrl+-", false, &TForm1::ZoomArriereExecute, nullptr, {}},
    {&TForm1::ZoomNormal, "ZoomNormal", "Affichage", "Taille &normale (100 %)", "Taille normale|Affiche le document à 100 %", -1, "Ctrl+0", false, &TForm1::ZoomNormalExecute, nullptr, {}},
    {&TForm1::InsererImage, "InsererImage", "Insertion", "Insérer une &image…", "Insérer une image|Insère au curseur une image d'un fichier (PNG, JPEG, GIF, BMP ou SVG)", -1, "", false, &TForm1::InsererImageExecute, nullptr, {}},
    {&TForm1::Statistiques, "Statistiques", "Outils", "S&tatistiques…", "Statistiques|Compte les mots, les caractères, les paragraphes et les pages", -1, "", false, &TForm1::StatistiquesExecute, nullptr, {}},
    {&TForm1::Remplacer, "Remplacer", "Chercher", "Rem&placer…", "Remplacer|Cherche un texte et le remplace par un autre, une occurrence à la fois ou toutes", -1, "Ctrl+H", false, &TForm1::RemplacerExecute, nullptr, {}},
};
// clang-format on

} // namespace

// Turns the table into live actions: each row becomes an Action with its texts, picture and keys,
// is given its behaviour, and goes through the manager into its member of the window. The editor
// must exist before this runs, and code using members such as EditCut2 as these actions must come
// after it. A second run would make a second manager and replace m_finder, destroying the finder
// whose address the first run's commands were given.
void TForm1::buildCommands()
{
    // Needed before the loop, which registers each action with it.
    ActMan = new ActionManager(this);
    // The window owns the finder and the targets carry its bare address, so it has to live as long
    // as the commands that use it.
    m_finder = std::make_unique<TextFinder>();
    // One set of targets serves every standard command, so SearchFind1 and SearchFindNext1 are
    // given the same finder. The value of RE is taken here: an editor created later would not
    // reach these commands.
    const StandardTargets targets{RE, m_finder.get(), this};

    // Actions are registered in table order, so moving a row changes the order in which the
    // manager receives them.
    for (const Command &command : kCommands) {
        // The table's texts are UTF-8. Reading them as Latin-1 would garble accented captions such
        // as "Première Lettre".
        auto *action = new Action(QString::fromUtf8(command.name));
        action->setCategory(QString::fromUtf8(command.category));
        action->setText(QString::fromUtf8(command.caption));
        action->setHint(QString::fromUtf8(command.hint));
        action->setImageIndex(command.image);
        // Rows with -1 come through here too, so icon() has to accept an index that has no
        // picture.
        action->setIcon(commandImages().icon(command.image));
        // An empty string starts with its terminating zero, so the test fails and no shortcut is
        // set. For "Del" it sees 'D' and goes on. The portable format keeps names such as "Ctrl"
        // and "Del" readable whatever the language of the interface.
        if (*command.shortcut)
            action->setShortcut(
                QKeySequence(QString::fromLatin1(command.shortcut), QKeySequence::PortableText));
        action->setAutoCheck(command.autoCheck);
        if (command.standard) {
            // This branch reads neither execute nor update: a handler written beside a standard
            // command would never run.
            bindStandardCommand(action, *command.standard, targets);
        } else {
            // The lambda holds a copy of the member pointer and the window's address, so the
            // window must outlive the action's use. For the row Nouveau, executing the action
            // calls this->NouveauExecute(). A null handler would pass unnoticed here and fail when
            // the command is used.
            action->setExecuteHandler([this, handler = command.execute] { (this->*handler)(); });
            if (command.update)
                action->setUpdateHandler([this, handler = command.update] { (this->*handler)(); });
        }
        // Comes last, so that the action is complete when it is registered. The member gets what
        // add() returns: for the first row this reads Nouveau = ActMan->add(action). A new command
        // therefore needs an Action pointer in TForm1 as well as its row.
        this->*command.member = ActMan->add(action);
    }
}
