#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TextFinder;

// The find dialog: the text, whole word, match case, the direction
// (downward by default) and "Suivant", which finds the next occurrence in
// the edit control the search was started from. It stays open until closed.
class FindDialog : public QDialog {
    Q_OBJECT
public:
    FindDialog(TextFinder &finder, QWidget *target, QWidget *parent = nullptr);

    QLineEdit *findText() const { return m_text; }
    QPushButton *findNextButton() const { return m_next; }

private:
    void findNext();

    TextFinder &m_finder;
    QWidget *m_target;
    QLineEdit *m_text;
    QCheckBox *m_wholeWord;
    QCheckBox *m_matchCase;
    QRadioButton *m_up;
    QRadioButton *m_down;
    QPushButton *m_next;
};
