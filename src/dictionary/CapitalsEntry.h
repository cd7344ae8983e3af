#pragma once

#include <QValidator>

class QLineEdit;

// Makes a single-line edit behave as a capitals-only entry: whatever is
// typed, pasted or set turns into capitals (é becomes É), and typing or
// pasting stops at maxTyped characters. A longer text set by the program is
// kept whole, and can be shortened but not lengthened by the user.
void makeCapitalsEntry(QLineEdit *edit, int maxTyped);

// The validator behind it.
class CapitalsValidator : public QValidator {
    Q_OBJECT
public:
    CapitalsValidator(QLineEdit *edit, int maxTyped);

    State validate(QString &input, int &pos) const override;

private:
    QLineEdit *m_edit;
    int m_maxTyped;
    QString m_previous; // the text before the edit being validated
};
