// The command band from the keyboard and for a screen reader: its order and
// the names of its controls.
#include "app/Unit1.h"

#include "platform/KeyboardPanes.h"
#include "platform/UpDown.h"
#include "platform/actions/ActionToolBar.h"
#include "platform/richedit/RichEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The window's blue, on the band's light surfaces.
const QColor kFocusRing(0x2A, 0x56, 0x9A);

QList<QWidget *> buttonsOf(const ActionToolBar *bar)
{
    QList<QWidget *> buttons;
    for (ActionButton *button : bar->buttons())
        buttons << button;
    return buttons;
}

} // namespace

void TForm1::setupCommandBand()
{
    FontName->setAccessibleName(QStringLiteral("Police"));
    FontSize->setAccessibleName(QStringLiteral("Taille de police"));
    UpDown1->setAccessibleName(QStringLiteral("Taille de police"));
    UpDown1->setArrowNames(QStringLiteral("Augmenter la taille de police"),
                           QStringLiteral("Diminuer la taille de police"));
    ComboBox1->setAccessibleName(ComboBox1->toolTip());

    // The band as it reads: the top row, the bottom row, then the right part.
    const QList<QList<QWidget *>> band = {
        buttonsOf(ATB1), buttonsOf(ATB2),           {FontName},      {FontSize},
        {UpDown1},       buttonsOf(ATB4),           {ComboBox1},     {SDateRE},
        buttonsOf(ATB3), buttonsOf(ActionToolBar1), buttonsOf(ATB5), {SDiction},
    };
    auto *panes = new KeyboardPanes(this, RE);
    panes->setRingColor(kFocusRing);
    panes->addRow(band);
    panes->addRow({{BI0, SpeedButton1, OuvrF2, SauvF2, BA00, BAD2, BB3}});
}
