#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class ListDocuments;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextDocument;
class QToolButton;

// The dictionary window: checks whether a word of 2 to 15 letters is in the
// word lists, and shows all the words of a length. Created hidden at start-up,
// shown modally from the main window, hidden again by "Quitter" or Escape.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);
    ~TForm2() override;

    QString MotCherche; // the word of the last check

    // In creation order: each stands above the ones before it, so RichEdit22
    // covers RichEdit11.
    QPlainTextEdit *RichEdit11; // result pane, hidden behind the list area
    QLineEdit *Edit40;          // number of letters for BitBtn1
    QPushButton *BitBtn1;       // "Voir tous les mots de :"
    QPushButton *Voir;          // "Voir d'autres mots du même nombre de lettres"
    QPushButton *BitBtn2;       // "Effacer"
    QPushButton *Verif;         // "Cliquez pour Vérifier"
    QLineEdit *Edit300;         // word entry
    QPlainTextEdit *RichEdit22; // the list area
    QLineEdit *Edit200;         // letter count
    QLineEdit *Edit100;         // message of the check
    QLabel *Label50;
    QLabel *Label19;
    QToolButton *SpeedButton1; // "Quitter"

    // Loads the word lists from the main window's folder.
    void FormCreate();

    void VerifClick();
    void VoirClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void SpeedButton1Click();
    void RichEdit11MouseDown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void connectHandlers();

    // The list controls' contents (see ListDocuments).
    void showListDocument(QTextDocument *document);
    void emptyListArea();
    void emptyResultPane();
    void copyListAreaToResultPane();

    std::unique_ptr<ListDocuments> m_listAreaLists;   // RichEdit22's lists
    std::unique_ptr<ListDocuments> m_resultPaneLists; // RichEdit11's copies of them
    QTextDocument *m_listAreaText;                    // RichEdit22's text when it shows no list
    QTextDocument *m_resultPaneText;                  // RichEdit11's text when it shows no list
};

extern TForm2 *Form2;
