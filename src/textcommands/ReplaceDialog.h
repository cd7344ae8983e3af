#pragma once

#include "platform/dialogs/TextFinder.h"

#include <QDialog>
#include <QTextCursor>

#include <utility>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

// « Rechercher et remplacer »: the text sought and its replacement, the ways
// of comparing, and where to look: the whole document, or the selection the
// user made last. It stays open beside the editor; what each button did is
// said in the dialog itself.
class ReplaceDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReplaceDialog(QTextEdit *editor, QWidget *parent = nullptr);

    // Shows the dialog, or brings it to the front, for the editor's
    // selection as it is now: a selection over several lines is where to
    // look, a shorter one is the text sought.
    void showForSelection();

private:
    FindOptions options() const;
    // Where to look: the selection when chosen, else the whole document.
    std::pair<int, int> range() const;
    bool inSelection() const;
    bool hasSelectionRange() const;
    // Takes the editor's selection, when there is one, as the selection to
    // look in.
    void takeSelection();
    void updateChoices();
    // Selects in the editor, as the dialog's own doing.
    void select(int start, int end);
    void findNext();
    void replace();
    void replaceAll();
    void say(const QString &status);

    QTextEdit *m_editor;
    // The selection to look in. The start stays before text typed at it, the
    // end after, so that a replacement at either end stays within.
    QTextCursor m_selectionStart;
    QTextCursor m_selectionEnd;
    // Set while the dialog changes the editor's selection itself.
    bool m_selecting = false;

    QLineEdit *m_findText;
    QLineEdit *m_replaceText;
    QCheckBox *m_matchCase;
    QCheckBox *m_wholeWord;
    QCheckBox *m_ignoreAccents;
    QRadioButton *m_inSelection;
    QRadioButton *m_inDocument;
    QPushButton *m_findNext;
    QPushButton *m_replace;
    QPushButton *m_replaceAll;
    QLabel *m_status;
};
