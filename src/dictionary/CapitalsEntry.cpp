#include "dictionary/CapitalsEntry.h"

#include <QLineEdit>

CapitalsValidator::CapitalsValidator(QLineEdit *edit, int maxTyped)
    : QValidator(edit), m_edit(edit), m_maxTyped(maxTyped), m_previous(edit->text())
{
    connect(edit, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_previous = text; });
}

// Runs for text set by the program as well as for what the user types.
QValidator::State CapitalsValidator::validate(QString &input, int &pos) const
{
    input = input.toUpper();
    // Text set by the program leaves the entry unmodified and is kept whole.
    // What the user just typed or pasted stands before the cursor: keep only
    // as much of it as fits.
    if (!m_edit->isModified())
        return Acceptable;
    const qsizetype limit = qMax<qsizetype>(m_maxTyped, m_previous.size());
    const qsizetype excess = input.size() - limit;
    if (excess > 0) {
        const qsizetype from = qMax<qsizetype>(0, pos - excess);
        input.remove(from, excess);
        pos = int(from);
    }
    return Acceptable;
}

void makeCapitalsEntry(QLineEdit *edit, int maxTyped)
{
    edit->setValidator(new CapitalsValidator(edit, maxTyped));
}
