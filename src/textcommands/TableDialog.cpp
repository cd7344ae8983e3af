/*
 * Asks for two counts, columns and rows, and hands them back through two getters. countBox()
 * builds both spin boxes alike, and the constructor labels them and wires OK and Cancel to accept
 * and reject. No table is made here.
 */
#include "textcommands/TableDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QSpinBox *countBox(const QString &name, int maximum, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    // The range starts at 1, so whatever is typed, neither count can come back as zero.
    box->setRange(1, maximum);
    box->setValue(2);
    box->setAccessibleName(name);
    // Wide enough for the window's title bar to show the dialog's title
    // whole, in its larger font, beside its buttons.
    box->setMinimumWidth(
        2 * box->fontMetrics().horizontalAdvance(QStringLiteral("Insérer un tableau")));
    return box;
}

} // namespace

TableDialog::TableDialog(QWidget *parent)
    : QDialog(parent), m_columns(countBox(QStringLiteral("Colonnes"), MaxColumns, this)),
      m_rows(countBox(QStringLiteral("Lignes"), MaxRows, this))
{
    setObjectName(QStringLiteral("TableDialog"));
    setWindowTitle(QStringLiteral("Insérer un tableau"));

    auto *form = new QFormLayout;
    auto *columnsLabel = new QLabel(QStringLiteral("&Colonnes :"), this);
    // The buddy gives the label's & letter its effect: Alt+C moves the focus to the columns box,
    // as Alt+L does for the rows.
    columnsLabel->setBuddy(m_columns);
    form->addRow(columnsLabel, m_columns);
    auto *rowsLabel = new QLabel(QStringLiteral("&Lignes :"), this);
    rowsLabel->setBuddy(m_rows);
    form->addRow(rowsLabel, m_rows);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Keeps the dialog at the size its layout asks for; the user can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // What the user types takes the place of the number shown.
    m_columns->setFocus();
    m_columns->selectAll();
}

int TableDialog::columns() const
{
    return m_columns->value();
}

int TableDialog::rows() const
{
    return m_rows->value();
}
