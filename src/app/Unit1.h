#pragma once

#include <QLabel>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class Action;
class ActionManager;
class ActionToolBar;
class QComboBox;
class QFileDialog;
class QFileSystemWatcher;
class QPrintDialog;
class RecoveryBar;
class RecoveryCopies;
namespace formats {
class DocumentFormat;
}
class ReplaceDialog;
class QFrame;
class QLineEdit;
class QTabWidget;
class QTextCursor;
class QToolButton;
class RichEdit;
class TextFinder;
class ToolOverflow;
class UpDown;

// The main window: a frameless window with its own header, the editor tab
// with the command band, and the status panel.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Document state.
    QString DossierProgramme; // folder of the executable, without a trailing "/"
    QString NomDocument;      // name shown in the title line
    QString CheminFichier;    // path of the last save as plain text
    QString LigneSymboles;    // symbol line chosen in ComboBox1
    unsigned char SurlignageActif = 0;

    // Header.
    QLabel *PEntete;
    QToolButton *BI0;
    QToolButton *SpeedButton1;
    QToolButton *OuvrF2;
    QToolButton *SauvF2;
    QLabel *Label20;
    QWidget *PanQ;
    QToolButton *BB3;
    QToolButton *BAD2;
    QToolButton *BA00;

    // The editor tab and its command band.
    QTabWidget *PageControl10;
    QWidget *T2EditeurTxt;
    QLabel *Image1;
    QFrame *Splitter1;
    RichEdit *RE;
    ActionToolBar *ATB1;
    QToolButton *TBColleRE;
    ActionToolBar *ATB2;
    QComboBox *FontName;
    QLineEdit *FontSize;
    UpDown *UpDown1;
    ActionToolBar *ATB4;
    ActionToolBar *ATB3;
    QComboBox *ComboBox1;
    QToolButton *SDateRE;
    ActionToolBar *ActionToolBar1;
    ActionToolBar *ATB5;
    QToolButton *SDiction;
    QLabel *Label18;

    // Status panel.
    QLabel *StatusBar1;
    QLabel *LLigne;
    QToolButton *BDE1;

    // The command set.
    ActionManager *ActMan;
    Action *Nouveau;
    Action *OuvreF;
    Action *SauveF;
    Action *SauveFS;
    Action *Imprimer;
    Action *ChangeCaseActn;
    Action *ChangeCaseMotsActn;
    Action *ChangeCaseToggleActn;
    Action *ChangeCaseSentenceActn;
    Action *ChangeCaseCapitalizeActn;
    Action *ChangeCaseUpperActn;
    Action *ChangeCaseLowerActn;
    Action *AjoutLigne;
    Action *FontShrinkSizeActn2;
    Action *Action1;
    Action *Police;
    Action *FontColorActn;
    Action *ColorFond;
    Action *FontHighlightActn;
    Action *FontSubscriptActn;
    Action *FontSuperScriptActn;
    Action *Refaire;
    Action *Nombres;
    Action *NumberNoneActn;
    Action *NumberArabicDotActn;
    Action *NumberUpperActn;
    Action *NumberLowerDotActn;
    Action *NumberUpperRomanActn;
    Action *NumberLowerRomanActn;
    Action *EditCut2;
    Action *EditCopy2;
    Action *EditPaste2;
    Action *EditSelectAll2;
    Action *EditUndo2;
    Action *EditDelete2;
    Action *RichEditBold1;
    Action *RichEditItalic1;
    Action *RichEditUnderline1;
    Action *RichEditStrikeOut1;
    Action *RichEditAlignLeft1;
    Action *RichEditAlignCenter1;
    Action *RichEditAlignRight1;
    Action *RichEditBullets1;
    Action *SearchFind1;
    Action *SearchFindNext1;
    Action *FilePageSetup1;
    Action *FilePrintSetup1;
    // Commands beside the designed ones, offered by the « Plus » menu of the
    // editor tab and by their keys.
    Action *Enregistrer;
    Action *EnregistrerSous;
    Action *SautDePage;
    Action *InsererTableau;
    Action *Statistiques;
    Action *DocumentsRecents;
    Action *ZoomAvant;
    Action *ZoomArriere;
    Action *ZoomNormal;
    Action *Remplacer;
    Action *InsererImage;
    QToolButton *BPlus = nullptr;
    // The view's magnification, on the status panel; its menu changes it.
    QToolButton *BZoom = nullptr;

    // Start-up.
    void FormCreate();
    void FormShow();
    // Makes the dialogs of the commands, once: nothing of them shows on the
    // window, so the program makes them after its first paint, and each
    // command that uses one makes them first if they are not there yet.
    void createDialogs();

    // Documents.
    QFileDialog *OpenTextFileDialog1 = nullptr;
    QFileDialog *SaveTextFileDialog1 = nullptr;
    QPrintDialog *PrintDialog1 = nullptr;
    void setupDocumentDialogs();
    void NouveauDocument();
    void AfficheTitre();
    void NouveauExecute();
    void OuvreFExecute();
    void SauveFExecute();
    void SauveFSExecute();
    void ImprimerExecute();
    void EnregistrerExecute();
    void EnregistrerSousExecute();
    void SautDePageExecute();
    void InsererTableauExecute();
    void StatistiquesExecute();
    void DocumentsRecentsExecute();
    void ZoomAvantExecute();
    void ZoomArriereExecute();
    void ZoomNormalExecute();
    void RemplacerExecute();
    // Opens the file at path as the open command opens the file chosen.
    void openDocument(const QString &path);
    // The same for an entry of the recent documents; a file gone since is
    // said to be gone and taken out of the list.
    void openRecentDocument(const QString &path);
    void WMDropFiles(const QStringList &paths);
    // Writes the document's recovery copy now if it has unsaved changes that
    // no copy holds yet: called before the program ends.
    void keepRecoveryCopy();
    // The file the document was read from or last saved to; empty for a new
    // document.
    QString documentFile() const;

    // Window chrome.
    void PEnteteMouseDown();
    void Label20MouseDown();
    void BDE1MouseDown();
    void PEnteteDblClick();
    void BAD2Click();
    void BB3Click();
    void BA00Click();
    void SpeedButton1Click();
    void BI0Click();

    // Text commands.
    void ChangeCaseActnExecute();
    void ChangeCaseMotsActnExecute();
    void ChangeCaseToggleActnExecute();
    void ChangeCaseSentenceActnExecute();
    void ChangeCaseCapitalizeActnExecute();
    void ChangeCaseUpperActnExecute();
    void ChangeCaseLowerActnExecute();
    void AjoutLigneExecute();
    // Pictures: « Insérer une image… » and « Taille de l'image… ».
    QFileDialog *InsererImageDialog = nullptr;
    void InsererImageExecute();
    void setupPictures();
    void resizePicture(const QTextCursor &picture);
    void ComboBox1Click();
    void SDateREClick();
    void REClick();

    // Formatting.
    class ColorDialog *ColorDialog1 = nullptr;
    class FontDialog *FontDialog1 = nullptr;
    void setupFormatting();
    void setupFormattingDialogs();
    void FontNameDrawItem(class QPainter &Canvas, int Index, const QRect &Rect);
    void FontNameMeasureItem(int Index, int &Height);
    void FontNameChange();
    void FontSizeChange();
    void UpDown1Click(int Position);
    bool AppliqueNumerotation(unsigned short numbering, unsigned short style);
    void FontGrowSizeActnExecute();
    void FontShrinkSizeActnExecute();
    void PoliceExecute();
    void FontColorActnExecute();
    void ColorFondExecute();
    void FontHighlightActnExecute();
    void FontSubscriptActnExecute();
    void FontSubscriptActnUpdate();
    void FontSuperScriptActnExecute();
    void FontSuperScriptActnUpdate();
    void RefaireExecute();
    void NombresExecute();
    void NombresUpdate();
    void NumberNoneActnExecute();
    void NumberArabicDotActnExecute();
    void NumberUpperActnExecute();
    void NumberLowerDotActnExecute();
    void NumberUpperRomanActnExecute();
    void NumberLowerRomanActnExecute();

    // Dictionary.
    void SDictionClick();

protected:
    // Routes dropped files to WMDropFiles; every other event takes the
    // ordinary path.
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildHeader();
    void buildEditorPage();
    void buildStatusPanel();
    void layoutHeader();
    void layoutEditorPage();
    void connectHandlers();
    void buildCommands();
    void buildToolBars();
    // The « Plus » menu and the usual keys of the designed commands.
    void buildMoreCommands();
    void buildZoom();
    void showZoom(int percent);
    // Saves to path in format; the editor's mode stays as it was.
    QString saveAs(const QString &path, const formats::DocumentFormat &format);
    // The band from the keyboard, for a screen reader and at any width.
    void setupCommandBand();
    void setupRecovery();
    void showRecoveryFolderInOpenDialog();
    void announceRecoveryCopies();
    void openRecoveryCopy(const QString &path);
    // Keeps the file at path among the recovery copies when a save is about
    // to replace it: another file than the document's own, the document's own
    // when another program changed it, and a file the save writes in place.
    // Returns the copy; *changedElsewhere tells the second case.
    QString keepFileToReplace(const QString &path, bool *changedElsewhere);
    // Saves to path in format, or without one in the editor's mode; returns
    // what the status text adds to the file's name.
    QString saveDocumentTo(const QString &path, const formats::DocumentFormat *format = nullptr);
    // The document's file from now on, named in the status text with note.
    void showDocumentFile(const QString &path, const QString &note = QString());
    // The document's file from now on, watched for changes; none when empty.
    void watchDocumentFile(const QString &path);
    // Whether the file at path holds other bytes than the editor last read
    // from its file or wrote to it.
    bool changedSinceReadOrWritten(const QString &path) const;
    void documentFileChanged(const QString &path);
    void openHelpPage(const QString &fileName);
    // Takes a drag of files for the window: opens them when they are
    // dropped. With filesOnly, a drag without local files is left alone.
    bool takeDrag(QEvent *event, bool filesOnly);
    void takeFileDropsOverChildren();

    ToolOverflow *m_overflow = nullptr;
    bool m_shown = false;
    bool m_dialogsCreated = false;
    std::unique_ptr<TextFinder> m_finder;
    ReplaceDialog *m_replaceDialog = nullptr;
    RecoveryCopies *m_recovery = nullptr;
    RecoveryBar *m_recoveryBar = nullptr;
    QString m_documentFile;
    QFileSystemWatcher *m_fileWatcher = nullptr;
};

extern TForm1 *Form1;
