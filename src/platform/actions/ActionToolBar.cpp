#include "platform/actions/ActionToolBar.h"

#include "platform/Icons.h"
#include "platform/actions/Action.h"
#include "platform/actions/ImageList.h"

#include <QMenu>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

namespace {

// A thin divider line between groups of buttons.
class Separator : public QWidget {
public:
    explicit Separator(QWidget *parent) : QWidget(parent) { setFixedWidth(6); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const int x = width() / 2;
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(x - 1, 3, x - 1, height() - 4);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(x, 3, x, height() - 4);
    }
};

// What a screen reader calls a button: its action's hint, else the caption
// it shows, else its action's caption.
QString spokenName(const Action *action, const QString &caption)
{
    for (const QString &name : {action->shortHint(), caption, action->text()}) {
        QString spoken = name.simplified();
        spoken.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        if (!spoken.isEmpty())
            return spoken;
    }
    return {};
}

// A button's size: what it asks for, or its fixed size when it has one.
QSize itemSize(const QWidget *item)
{
    QSize size = item->sizeHint().expandedTo(item->minimumSize());
    if (item->minimumWidth() == item->maximumWidth())
        size.setWidth(item->minimumWidth());
    return size;
}

} // namespace

ActionButton::ActionButton(Action *action, QWidget *parent) : QToolButton(parent), m_action(action)
{
    setObjectName(action->objectName() + QStringLiteral("Button"));
    setAutoRaise(true);
    // Reached from the keyboard by the window's own keys, never by a click:
    // a click leaves the focus where the user types.
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(spokenName(action, QString()));
    setAccessibleDescription(action->longHint());
    connect(this, &QToolButton::clicked, this, [this] {
        m_action->trigger();
        sync();
    });
    connect(action, &QAction::changed, this, &ActionButton::sync);
    connect(action, &Action::stateRefreshed, this, &ActionButton::sync);
    sync();
}

void ActionButton::sync()
{
    setEnabled(m_action->isEnabled());
    // Only a command with a state is a switch; the others are plain buttons,
    // for the eye and for a screen reader alike.
    setCheckable(m_action->autoCheck() || m_action->isChecked());
    if (isCheckable() && isChecked() != m_action->isChecked()) {
        const QSignalBlocker blocker(this);
        setChecked(m_action->isChecked());
    }
    const QString tip = m_action->hintToolTip();
    if (toolTip() != tip)
        setToolTip(tip);
}

void ActionButton::refreshEntries()
{
    // Entries show a check mark when their action is checked.
    if (!menu())
        return;
    for (QAction *item : menu()->actions()) {
        auto *target = item->data().value<Action *>();
        if (!target)
            continue;
        target->update();
        item->setCheckable(target->isChecked());
        item->setChecked(target->isChecked());
        item->setEnabled(target->isEnabled());
    }
}

ActionToolBar::ActionToolBar(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(false);
}

void ActionToolBar::setBackground(const QColor &color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
}

ActionButton *ActionToolBar::addButton(Action *action, int imageIndex, const QString &caption)
{
    auto *button = new ActionButton(action, this);
    if (m_images) {
        button->setIcon(
            readableIcon(m_images->icon(imageIndex), palette().color(QPalette::Window)));
        button->setIconSize(m_images->size());
    }
    if (!caption.isEmpty()) {
        button->setText(caption);
        button->setAccessibleName(spokenName(action, caption));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    } else {
        // Picture-only buttons stay compact so that a bar's items fit its box.
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setFixedWidth(button->iconSize().width() + 6);
    }
    m_items << button;
    m_buttons << button;
    relayout();
    return button;
}

ActionButton *ActionToolBar::addAction(Action *action, int imageIndex, const QString &caption)
{
    return addButton(action, imageIndex, caption);
}

ActionButton *ActionToolBar::addSplitAction(Action *action, int imageIndex,
                                            const QList<ToolBarEntry> &entries)
{
    ActionButton *button = addButton(action, imageIndex, QString());
    button->setMinimumWidth(0);
    button->setMaximumWidth(QWIDGETSIZE_MAX);
    auto *menu = new QMenu(button);
    menu->setObjectName(action->objectName() + QStringLiteral("Menu"));
    for (const ToolBarEntry &entry : entries) {
        const QIcon icon = m_images ? m_images->icon(entry.imageIndex) : QIcon();
        QAction *item = menu->addAction(readableIcon(icon, menu->palette().color(QPalette::Window)),
                                        entry.caption);
        item->setObjectName(entry.action->objectName() + QStringLiteral("Entry"));
        item->setData(QVariant::fromValue(entry.action));
        Action *target = entry.action;
        connect(item, &QAction::triggered, target, [target] { target->trigger(); });
        m_entryActions << target;
    }
    button->setMenu(menu);
    connect(menu, &QMenu::aboutToShow, button, &ActionButton::refreshEntries);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    relayout();
    return button;
}

void ActionToolBar::addSeparator()
{
    m_items << new Separator(this);
    relayout();
}

QList<Action *> ActionToolBar::shownActions() const
{
    QList<Action *> actions;
    for (ActionButton *button : m_buttons)
        actions << button->action();
    return actions + m_entryActions;
}

void ActionToolBar::relayout()
{
    int rowHeight = 0;
    for (ActionButton *button : m_buttons)
        rowHeight = std::max(rowHeight, itemSize(button).height());
    rowHeight = std::min(rowHeight, std::max(height(), 1));

    // Rows from the top; a single row is centred in the bar's height.
    QList<QRect> rects;
    int x = 0;
    int y = 0;
    for (QWidget *item : m_items) {
        const bool separator = !qobject_cast<ActionButton *>(item);
        const int w = separator ? item->minimumWidth() : std::min(itemSize(item).width(), width());
        if (x > 0 && x + w > width()) {
            x = 0;
            y += rowHeight;
        }
        rects << QRect(x, y, w, rowHeight);
        x += w + (separator ? 0 : m_spacing);
    }
    const int offset = y == 0 ? std::max(0, (height() - rowHeight) / 2) : 0;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        m_items[i]->setGeometry(rects[i].translated(0, offset));
        if (!m_items[i]->testAttribute(Qt::WA_WState_ExplicitShowHide))
            m_items[i]->show();
    }
}

void ActionToolBar::resizeEvent(QResizeEvent *)
{
    relayout();
}

void ActionToolBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (m_rightEdge == Edge::None)
        return;
    // Two lines on the right side; the inner one is dark when etched, pale
    // when lowered.
    painter.setPen(
        palette().color(m_rightEdge == Edge::Etched ? QPalette::Mid : QPalette::Midlight));
    painter.drawLine(width() - 2, 0, width() - 2, height() - 1);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
}
