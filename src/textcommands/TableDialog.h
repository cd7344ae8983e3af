#pragma once

#include <QDialog>

class QSpinBox;

// « Insérer un tableau »: how many columns and rows the new table has, two
// by two unless the user says otherwise.
class TableDialog : public QDialog {
    Q_OBJECT
public:
    explicit TableDialog(QWidget *parent = nullptr);

    int columns() const;
    int rows() const;

    // The most columns and rows a table made here has.
    static constexpr int MaxColumns = 63;
    static constexpr int MaxRows = 500;

private:
    QSpinBox *m_columns;
    QSpinBox *m_rows;
};
