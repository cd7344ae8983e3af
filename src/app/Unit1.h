#pragma once

#include <QLabel>
#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QFrame;
class QLineEdit;
class QTabWidget;
class QToolBar;
class QToolButton;
class RichEdit;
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
    QToolBar *ATB1;
    QToolBar *ATB2;
    QComboBox *FontName;
    QLineEdit *FontSize;
    UpDown *UpDown1;
    QToolBar *ATB4;
    QToolBar *ATB3;
    QComboBox *ComboBox1;
    QToolButton *SDateRE;
    QToolBar *ActionToolBar1;
    QToolBar *ATB5;
    QToolButton *SDiction;
    QLabel *Label18;

    // Status panel.
    QLabel *StatusBar1;
    QLabel *LLigne;
    QToolButton *BDE1;

    // Start-up.
    void FormCreate();
    void FormShow();

    // Documents.
    void NouveauDocument();
    void AfficheTitre();
    void NouveauExecute();
    void OuvreFExecute();
    void SauveFSExecute();
    void WMDropFiles(const QStringList &paths);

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

    // Dictionary.
    void SDictionClick();

protected:
    // Routes dropped files to WMDropFiles; every other event takes the
    // ordinary path.
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildHeader();
    void buildEditorPage();
    void buildStatusPanel();
    void layoutHeader();
    void layoutEditorPage();
    void connectHandlers();
    void openHelpPage(const QString &fileName);

    bool m_shown = false;
};

extern TForm1 *Form1;
