#pragma once

#include <QDialog>
#include <QSizeF>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;

// « Taille de l'image »: the width and height of a picture, in centimetres or
// in percent of the size it has now, its proportions kept unless the user
// says otherwise.
class PictureSizeDialog : public QDialog {
    Q_OBJECT
public:
    // size: the picture's size now, in document units (pixels at 96 dpi).
    explicit PictureSizeDialog(const QSizeF &size, QWidget *parent = nullptr);

    // The size chosen, in document units.
    QSizeF chosenSize() const;

private:
    enum Unit { Centimetres, Percent };
    Unit unit() const;
    // The value the fields show for length (document units) along the side
    // whose size is now whole, and back.
    double shown(qreal length, qreal whole) const;
    qreal length(double value, qreal whole) const;
    void showSize(const QSizeF &size);
    void widthChanged();
    void heightChanged();

    QSizeF m_size;   // now
    QSizeF m_chosen; // as the fields say, exactly
    QDoubleSpinBox *m_width;
    QDoubleSpinBox *m_height;
    QComboBox *m_unit;
    QCheckBox *m_keep;
    Unit m_fieldsUnit = Centimetres; // what the fields show now
    bool m_lastChangedHeight = false;
};
