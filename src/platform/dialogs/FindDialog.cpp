/*
 * Builds the search window from the finder's last search and hands each new search back to that
 * finder. The constructor fills the fields from lastSearch(), lays them out and wires the buttons;
 * a click on "Suivant" runs findNext(), which reads the fields into a FindOptions and searches the
 * target. The finder stores those options, so a dialog made later on the same finder opens with
 * them, while cancelling stores nothing.
 */
#include "platform/dialogs/FindDialog.h"

#include "platform/ErrorBox.h"
#include "platform/dialogs/TextFinder.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The finder and the target are held without being owned, so both must still exist whenever a
// search runs.
FindDialog::FindDialog(TextFinder &finder, QWidget *target, QWidget *parent)
    : QDialog(parent), m_finder(finder), m_target(target)
{
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(QStringLiteral("Rechercher"));

    m_text = new QLineEdit(finder.lastSearch().text, this);
    m_text->setObjectName(QStringLiteral("FindText"));
    // The text last sought is offered selected: typing seeks another one,
    // Enter the same again.
    m_text->selectAll();
    m_text->setFocus();
    auto *label = new QLabel(QStringLiteral("&Rechercher :"), this);
    label->setBuddy(m_text);

    m_wholeWord = new QCheckBox(QStringLiteral("Mot &entier seulement"), this);
    m_wholeWord->setObjectName(QStringLiteral("WholeWord"));
    m_wholeWord->setChecked(finder.lastSearch().wholeWord);
    m_matchCase = new QCheckBox(QStringLiteral("Respecter la &casse"), this);
    m_matchCase->setObjectName(QStringLiteral("MatchCase"));
    m_matchCase->setChecked(finder.lastSearch().matchCase);

    auto *direction = new QGroupBox(QStringLiteral("Direction"), this);
    // Sharing the group box as parent makes the two buttons exclude each other, so findNext()
    // reads the direction from m_down alone.
    m_up = new QRadioButton(QStringLiteral("Vers le &haut"), direction);
    m_up->setObjectName(QStringLiteral("Up"));
    m_down = new QRadioButton(QStringLiteral("Vers le &bas"), direction);
    m_down->setObjectName(QStringLiteral("Down"));
    (finder.lastSearch().downward ? m_down : m_up)->setChecked(true);
    auto *directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(m_up);
    directionLayout->addWidget(m_down);

    m_next = new QPushButton(QStringLiteral("&Suivant"), this);
    m_next->setObjectName(QStringLiteral("FindNext"));
    // Enter in the text field then clicks this button, as long as it is enabled.
    m_next->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Annuler"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_text, 0, 1, 1, 2);
    layout->addWidget(m_next, 0, 3);
    auto *options = new QVBoxLayout;
    options->addWidget(m_wholeWord);
    options->addWidget(m_matchCase);
    layout->addLayout(options, 1, 0, 1, 2);
    layout->addWidget(direction, 1, 2);
    layout->addWidget(cancel, 1, 3, Qt::AlignTop);
    // A small dialog of fixed size, like the system's own.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const auto updateNext = [this] { m_next->setEnabled(!m_text->text().isEmpty()); };
    connect(m_text, &QLineEdit::textChanged, this, updateNext);
    // The field was filled before the connection was made, so its text is checked once here;
    // otherwise the button would start enabled on an empty field.
    updateNext();
    connect(m_next, &QPushButton::clicked, this, [this] { guarded([this] { findNext(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FindDialog::findNext()
{
    FindOptions options;
    options.text = m_text->text();
    options.wholeWord = m_wholeWord->isChecked();
    options.matchCase = m_matchCase->isChecked();
    options.downward = m_down->isChecked();
    // A success shows only as the new selection, from which the next click goes on. False also
    // covers a null target or a widget that is no edit control, with the same message.
    if (!m_finder.find(m_target, options))
        ShowMessage(QStringLiteral("Impossible de trouver \"%1\".").arg(options.text));
}
