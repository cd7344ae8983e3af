/*
 * Moves the tools that do not fit a band into a drop-down menu. Tools and companions are
 * registered first; relayout(), run by hand or when the area is resized, compares their right
 * edges with the width and hides or shows them. The menu is filled from the hidden tools each time
 * it opens, and its entries click the hidden buttons.
 */
#include "platform/actions/ToolOverflow.h"

#include "platform/actions/ActionToolBar.h"

#include <QEvent>
#include <QMenu>

namespace {

constexpr int kButtonWidth = 24;

// The right edge of widget in area, just past its last pixel.
int rightIn(const QWidget *widget, const QWidget *area)
{
    return widget->mapTo(area, QPoint(widget->width(), 0)).x();
}

QString spokenName(const QAbstractButton *tool)
{
    return tool->accessibleName().isEmpty() ? tool->text() : tool->accessibleName();
}

} // namespace

ToolOverflow::ToolOverflow(QWidget *area, int bandHeight)
    : QToolButton(area), m_area(area), m_bandHeight(bandHeight), m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("BandOverflow"));
    setText(QStringLiteral("»"));
    setToolTip(QStringLiteral("Autres commandes"));
    setAccessibleName(QStringLiteral("Autres commandes"));
    setAutoRaise(true);
    // Opening the menu by mouse must not take the focus from the control the commands act on.
    setFocusPolicy(Qt::NoFocus);
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_menu->setObjectName(QStringLiteral("BandOverflowMenu"));
    setMenu(m_menu);
    connect(m_menu, &QMenu::aboutToShow, this, &ToolOverflow::fillMenu);
    area->installEventFilter(this);
    hide();
}

void ToolOverflow::addTool(QAbstractButton *tool)
{
    // Kept in both lists: m_tools feeds the menu, m_widgets the fitting. The layout changes only
    // at the next relayout().
    m_tools << tool;
    m_widgets << tool;
}

void ToolOverflow::addCompanion(QWidget *widget)
{
    m_widgets << widget;
}

QList<QAbstractButton *> ToolOverflow::hiddenTools() const
{
    QList<QAbstractButton *> hidden;
    for (const QPointer<QAbstractButton> &tool : m_tools)
        if (tool && m_hidden.contains(tool.data()))
            hidden << tool;
    return hidden;
}

void ToolOverflow::relayout()
{
    const int width = m_area->width();
    bool overflows = false;
    for (const QPointer<QWidget> &widget : m_widgets)
        overflows = overflows || (widget && rightIn(widget, m_area) > width);
    // Once something overflows, this button needs room too. With a width of 200, right edges at
    // 190 and 210 give a limit of 176, so both are hidden.
    const int limit = overflows ? width - kButtonWidth : width;

    for (const QPointer<QWidget> &widget : m_widgets) {
        if (!widget)
            continue;
        const bool fits = rightIn(widget, m_area) <= limit;
        if (!fits && !m_hidden.contains(widget)) {
            m_hidden << widget;
            widget->hide();
        } else if (fits && m_hidden.removeAll(widget)) {
            // Only widgets hidden by this method are shown again; one hidden elsewhere stays so.
            widget->show();
        }
    }
    setGeometry(width - kButtonWidth, 0, kButtonWidth, m_bandHeight);
    setVisible(overflows);
    raise();
}

bool ToolOverflow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area && event->type() == QEvent::Resize)
        relayout();
    return QToolButton::eventFilter(watched, event);
}

void ToolOverflow::fillMenu()
{
    // The submenus of split buttons are made anew each time.
    qDeleteAll(m_menu->findChildren<QMenu *>(Qt::FindDirectChildrenOnly));
    m_menu->clear();
    for (QAbstractButton *tool : hiddenTools()) {
        auto *actionButton = qobject_cast<ActionButton *>(tool);
        QMenu *entries = actionButton ? actionButton->menu() : nullptr;
        // clear() alone would leave the old submenus behind as children of the menu.
        if (entries) {
            // A split button: its own command, then its entries.
            actionButton->refreshEntries();
            QMenu *sub = m_menu->addMenu(tool->icon(), spokenName(tool));
            sub->addAction(tool->icon(), spokenName(tool), tool, &QAbstractButton::click)
                ->setEnabled(tool->isEnabled());
            sub->addSeparator();
            // The submenu shares the button's own QAction objects, so deleting the submenu later
            // leaves them intact.
            sub->addActions(entries->actions());
            continue;
        }
        // A caption keeps its access key; a picture is named by its hint.
        const QString text = tool->text().isEmpty() ? spokenName(tool) : tool->text();
        QAction *item = m_menu->addAction(tool->icon(), text, tool, &QAbstractButton::click);
        item->setEnabled(tool->isEnabled());
        if (tool->isCheckable()) {
            item->setCheckable(true);
            item->setChecked(tool->isChecked());
        }
    }
}
