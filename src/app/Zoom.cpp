// The view's magnification: its keys, Ctrl with the wheel over the text, the
// percentage on the status panel with its menu, and the « Plus » menu. The
// last magnification is kept for the next run.
#include "app/Unit1.h"

#include "platform/ErrorBox.h"
#include "platform/Preferences.h"
#include "platform/actions/Action.h"
#include "platform/richedit/RichEdit.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {

const QString kZoomPreference = QStringLiteral("affichage/zoom");

// Magnifications offered by name in the menu.
constexpr int kOfferedZooms[] = {50, 75, 100, 125, 150, 200, 300, 400};

} // namespace

void TForm1::buildZoom()
{
    for (Action *action : {ZoomAvant, ZoomArriere, ZoomNormal})
        action->setIcon(QIcon());
    // Ctrl+= too: the key that has + on it, without Maj.
    ZoomAvant->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});

    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("MenuZoom"));
    menu->setTitle(QStringLiteral("&Zoom"));
    menu->menuAction()->setObjectName(QStringLiteral("Zoom"));
    menu->addAction(ZoomAvant);
    menu->addAction(ZoomArriere);
    menu->addAction(ZoomNormal);
    menu->addSeparator();
    for (const int percent : kOfferedZooms) {
        QAction *level = menu->addAction(QStringLiteral("%1\u00a0%").arg(percent));
        level->setObjectName(QStringLiteral("Zoom%1").arg(percent));
        connect(level, &QAction::triggered, this,
                [this, percent] { guarded([&] { RE->setZoom(percent); }); });
    }
    BPlus->menu()->addSeparator();
    BPlus->menu()->addMenu(menu);

    BZoom = new QToolButton(StatusBar1);
    BZoom->setObjectName(QStringLiteral("BZoom"));
    BZoom->setToolTip(QStringLiteral("Zoom (Ctrl+molette)"));
    BZoom->setAccessibleName(QStringLiteral("Zoom"));
    BZoom->setAutoRaise(true);
    BZoom->setPopupMode(QToolButton::InstantPopup);
    BZoom->setToolButtonStyle(Qt::ToolButtonTextOnly);
    BZoom->setMenu(menu);
    // On the panel's blue, in its white.
    BZoom->setPalette(StatusBar1->palette());
    BZoom->setFont(StatusBar1->font());
    BZoom->setFixedHeight(StatusBar1->height() - 2);

    connect(RE, &RichEdit::zoomChanged, this, [this](int percent) {
        showZoom(percent);
        setPreference(kZoomPreference, percent);
    });
    RE->setZoom(preference(kZoomPreference, 100).toInt());
    showZoom(RE->zoom());
}

void TForm1::showZoom(int percent)
{
    BZoom->setText(QStringLiteral("%1\u00a0%").arg(percent));
    BZoom->adjustSize();
    BZoom->move(BDE1->x() - BZoom->width() - 4, 1);
    ZoomAvant->setEnabled(percent < RichEdit::kMaxZoom);
    ZoomArriere->setEnabled(percent > RichEdit::kMinZoom);
}

void TForm1::ZoomAvantExecute()
{
    RE->stepZoom(1);
}

void TForm1::ZoomArriereExecute()
{
    RE->stepZoom(-1);
}

void TForm1::ZoomNormalExecute()
{
    RE->setZoom(100);
}
