// The command band from the keyboard, for a screen reader and at any width:
// its order, the names of its controls, and the button of the commands the
// page is too narrow for.
#include "app/Unit1.h"

#include "platform/KeyboardPanes.h"
#include "platform/UpDown.h"
#include "platform/actions/ActionToolBar.h"
#include "platform/actions/ToolOverflow.h"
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
        buttonsOf(ATB1), buttonsOf(ATB2), {FontName},   {FontSize},      {UpDown1},
        buttonsOf(ATB4), {ComboBox1},     {SDateRE},    buttonsOf(ATB3), buttonsOf(ActionToolBar1),
        buttonsOf(ATB5), {SDiction},      {m_overflow},
    };
    auto *panes = new KeyboardPanes(this, RE);
    panes->setRingColor(kFocusRing);
    panes->addRow(band);
    panes->addRow({{BI0, SpeedButton1, OuvrF2, SauvF2, BA00, BAD2, BB3}});

    for (const QList<QWidget *> &group : band) {
        for (QWidget *widget : group) {
            if (widget == m_overflow)
                continue;
            if (auto *tool = qobject_cast<QAbstractButton *>(widget))
                m_overflow->addTool(tool);
            else
                m_overflow->addCompanion(widget);
        }
    }
    for (ActionToolBar *bar : {ATB1, ATB2, ATB4, ATB3, ActionToolBar1, ATB5})
        for (QWidget *item : bar->items())
            if (!qobject_cast<ActionButton *>(item))
                m_overflow->addCompanion(item);
    m_overflow->addCompanion(Label18);
    m_overflow->relayout();
}
