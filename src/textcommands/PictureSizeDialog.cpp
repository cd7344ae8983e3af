/*
 * Lets the user type a picture's size in centimetres or percent while the exact result is kept
 * apart from the rounded fields. A typed value passes through length() into m_chosen, and m_chosen
 * passes through shown() back to the fields. Both conversions go by m_fieldsUnit, so it has to
 * match what the fields show. Whenever the code itself writes to a field, that field's signals are
 * blocked, or rounded values would flow back into m_chosen.
 */
#include "textcommands/PictureSizeDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSignalBlocker>

namespace {

// Document units are 1/96 inch and an inch is 2.54 cm, so a centimetre is about 37.8 units.
constexpr qreal UnitsPerCentimetre = 96 / 2.54;

QDoubleSpinBox *sizeField(QWidget *parent, const char *name)
{
    auto *field = new QDoubleSpinBox(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setDecimals(2);
    field->setLocale(QLocale(QLocale::French, QLocale::France));
    field->setAccelerated(true);
    return field;
}

} // namespace

PictureSizeDialog::PictureSizeDialog(const QSizeF &size, QWidget *parent)
    : QDialog(parent), m_size(size), m_chosen(size), m_width(sizeField(this, "Largeur")),
      m_height(sizeField(this, "Hauteur")), m_unit(new QComboBox(this)),
      m_keep(new QCheckBox(QStringLiteral("&Conserver les proportions"), this))
{
    setObjectName(QStringLiteral("TailleImageDialog"));
    setWindowTitle(QStringLiteral("Taille de l'image"));
    m_unit->setObjectName(QStringLiteral("Unite"));
    m_unit->addItems({QStringLiteral("cm"), QStringLiteral("% de la taille actuelle")});
    m_keep->setObjectName(QStringLiteral("ConserverProportions"));
    m_keep->setChecked(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Largeur :"), m_width);
    form->addRow(QStringLiteral("&Hauteur :"), m_height);
    form->addRow(QStringLiteral("&Unité :"), m_unit);
    form->addRow(m_keep);
    form->addRow(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_width, &QDoubleSpinBox::valueChanged, this, &PictureSizeDialog::widthChanged);
    connect(m_height, &QDoubleSpinBox::valueChanged, this, &PictureSizeDialog::heightChanged);
    // Ticking the box again recomputes the side that was not typed last, so the user's latest
    // entry is the one that stands.
    connect(m_keep, &QCheckBox::toggled, this, [this](bool keep) {
        if (keep)
            m_lastChangedHeight ? heightChanged() : widthChanged();
    });
    // The size chosen so far, shown in the other unit.
    connect(m_unit, &QComboBox::currentIndexChanged, this, [this] {
        // Has to be set before showSize, which converts and picks its ranges by it.
        m_fieldsUnit = unit();
        showSize(m_chosen);
    });
    // m_chosen is not touched here, so accepting without typing returns the original size
    // unrounded.
    showSize(m_size);
    m_width->selectAll();
}

PictureSizeDialog::Unit PictureSizeDialog::unit() const
{
    return m_unit->currentIndex() == 1 ? Percent : Centimetres;
}

// With whole at 384, a length of 192 shows as 50 in percent or 5.08 in centimetres; length() turns
// either back into 192.
double PictureSizeDialog::shown(qreal length, qreal whole) const
{
    return m_fieldsUnit == Percent ? length * 100 / whole : length / UnitsPerCentimetre;
}

qreal PictureSizeDialog::length(double value, qreal whole) const
{
    return m_fieldsUnit == Percent ? value * whole / 100 : value * UnitsPerCentimetre;
}

void PictureSizeDialog::showSize(const QSizeF &size)
{
    const QSignalBlocker blockWidth(m_width);
    const QSignalBlocker blockHeight(m_height);
    const bool percent = m_fieldsUnit == Percent;
    // From a tenth of a millimetre to a few metres: beyond, a picture's size
    // is damage.
    for (QDoubleSpinBox *field : {m_width, m_height}) {
        field->setSuffix(percent ? QStringLiteral(" %") : QStringLiteral(" cm"));
        // The range comes before the value: 700 % set while the field still ended at 500 cm would
        // be cut to 500.
        field->setRange(percent ? 1 : 0.01, percent ? 1000 : 500);
    }
    m_width->setValue(shown(size.width(), m_size.width()));
    m_height->setValue(shown(size.height(), m_size.height()));
}

QSizeF PictureSizeDialog::chosenSize() const
{
    return m_chosen;
}

// With the proportions kept, the other side follows the one typed exactly,
// not as rounded in its field.
void PictureSizeDialog::widthChanged()
{
    m_lastChangedHeight = false;
    m_chosen.setWidth(length(m_width->value(), m_size.width()));
    // An empty size has no proportions to keep, and the division below would be by zero.
    if (!m_keep->isChecked() || m_size.isEmpty())
        return;
    // The ratio comes from the original size, not the last choice, so repeated typing adds up no
    // error: for 400 by 300, a width of 200 gives a height of 150.
    m_chosen.setHeight(m_chosen.width() * m_size.height() / m_size.width());
    // Without the block heightChanged would run, derive the width again from the rounded height
    // and mark the height as typed last.
    const QSignalBlocker block(m_height);
    m_height->setValue(shown(m_chosen.height(), m_size.height()));
}

void PictureSizeDialog::heightChanged()
{
    m_lastChangedHeight = true;
    m_chosen.setHeight(length(m_height->value(), m_size.height()));
    if (!m_keep->isChecked() || m_size.isEmpty())
        return;
    m_chosen.setWidth(m_chosen.height() * m_size.width() / m_size.height());
    const QSignalBlocker block(m_width);
    m_width->setValue(shown(m_chosen.width(), m_size.width()));
}
