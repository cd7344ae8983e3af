/*
 * Routes the keyboard focus between a window's home control and its rows of controls. addRow()
 * puts an event filter on the controls; key presses caught there go to handleKey(), which finds
 * the row with rowOf() and the control with rowItem() before it moves the focus or presses a
 * button. The two pane actions enter through goToPane() instead. QApplication::focusChanged then
 * reports where the focus landed, and focusChanged() records it in the row and its group, resets
 * the group's Tab stop and moves the ring. The methods that move the focus therefore just call
 * setFocus() and leave that state alone.
 */
#include "platform/KeyboardPanes.h"

#include "platform/actions/CommandTarget.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

namespace {

constexpr int kRingWidth = 2;

// Fields and lists move their caret or their choice with the arrow keys.
bool keepsLeftRight(const QWidget *widget)
{
    // A list without an entry field has no caret to move, so Left and Right are free to leave it.
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->isEditable();
    return qobject_cast<const QLineEdit *>(widget) ||
           qobject_cast<const QAbstractSpinBox *>(widget);
}

bool isButton(const QWidget *widget)
{
    return qobject_cast<const QAbstractButton *>(widget);
}

// Entry fields and lists show their focus themselves.
bool showsOwnFocus(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget) ||
           qobject_cast<const QAbstractSpinBox *>(widget);
}

bool canTakeFocus(const QWidget *widget)
{
    return widget && widget->isVisible() && widget->isEnabled();
}

// The menu that Down or F4 may open. It is null for anything but a tool button, and for a
// DelayedPopup button, where Down goes on to the next button instead.
QMenu *menuOf(QWidget *widget)
{
    auto *button = qobject_cast<QToolButton *>(widget);
    return button && button->popupMode() != QToolButton::DelayedPopup ? button->menu() : nullptr;
}

} // namespace

// A frame drawn around the control with the focus, just outside it, above
// its neighbours.
class FocusRing : public QWidget {
public:
    explicit FocusRing(QWidget *window) : QWidget(window)
    {
        setObjectName(QStringLiteral("FocusRing"));
        // The ring lies above its neighbours, so clicks on it must pass through to the controls
        // below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

    void setColor(const QColor &color)
    {
        m_color = color;
        update();
    }

    void follow(QWidget *target)
    {
        // The filter sits on one control at a time: the old one is released before the new one is
        // taken. A null target makes place() hide the ring.
        if (m_target)
            m_target->removeEventFilter(this);
        m_target = target;
        if (m_target)
            m_target->installEventFilter(this);
        place();
    }

    // Needs a target inside the ring's parent, since mapTo() takes an ancestor. A 20x10 control at
    // (0, 0) gives (-2, -2) with size 24x14, cut by the window to (0, 0) with size 22x12; the left
    // and top bands then cover the control's own first two pixels, while the right and bottom
    // bands stay outside it.
    void place()
    {
        if (!m_target || !m_target->isVisible()) {
            hide();
            return;
        }
        // At the window's edge the ring comes inside the control.
        const QRect around(m_target->mapTo(parentWidget(), QPoint(0, 0)), m_target->size());
        setGeometry(around.adjusted(-kRingWidth, -kRingWidth, kRingWidth, kRingWidth)
                        .intersected(parentWidget()->rect()));
        // Cuts out the middle, so that paintEvent() can fill the whole rectangle and still leave
        // the control visible.
        setMask(QRegion(rect()) -
                QRegion(rect().adjusted(kRingWidth, kRingWidth, -kRingWidth, -kRingWidth)));
        raise();
        show();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            place();
            break;
        default:
            break;
        }
        // Watches without consuming: the control still gets its own events.
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_color);
    }

private:
    QColor m_color = Qt::black;
    // Turns null by itself when the control is destroyed, which place() treats as nothing to
    // follow.
    QPointer<QWidget> m_target;
};

KeyboardPanes::KeyboardPanes(QWidget *window, QWidget *home)
    : QObject(window), m_window(window), m_home(home), m_ring(new FocusRing(window))
{
    const auto paneAction = [window](const char *name, const QString &text,
                                     const QList<QKeySequence> &keys) {
        auto *action = new QAction(text, window);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        window->addAction(action);
        return action;
    };
    QAction *next = paneAction("FocusNextPane", QStringLiteral("Volet suivant"),
                               {QKeySequence(Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::Key_Tab)});
    QAction *previous = paneAction("FocusPreviousPane", QStringLiteral("Volet précédent"),
                                   {QKeySequence(Qt::SHIFT | Qt::Key_F6),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)});
    connect(next, &QAction::triggered, this, &KeyboardPanes::nextPane);
    connect(previous, &QAction::triggered, this, &KeyboardPanes::previousPane);
    // The signal covers the whole application, other windows included, so focusChanged() has to
    // test the window itself.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { focusChanged(now); });
}

void KeyboardPanes::setRingColor(const QColor &color)
{
    m_ring->setColor(color);
}

// The controls are kept as plain pointers, so they must outlive their row. Empty groups are
// skipped and a row without controls is not stored, which is why last() on a stored row's items
// always finds one.
void KeyboardPanes::addRow(const QList<QList<QWidget *>> &groups)
{
    Row row;
    // Starts from the last control of the row before, so that the Tab chain runs on across rows.
    QWidget *previous = m_rows.isEmpty() ? nullptr : m_rows.last().items.last();
    for (const QList<QWidget *> &items : groups) {
        if (items.isEmpty())
            continue;
        row.groups << Group{items, {}};
        for (QWidget *item : items) {
            row.items << item;
            item->installEventFilter(this);
            markCommandControl(item, showsOwnFocus(item) ? CommandControl::Field
                                                         : CommandControl::Button);
            // An editable list's field gets the keys.
            if (auto *combo = qobject_cast<QComboBox *>(item); combo && combo->lineEdit()) {
                combo->lineEdit()->installEventFilter(this);
                markCommandControl(combo->lineEdit(), CommandControl::Field);
            }
            // Tab goes through the rows in their order (Qt orders only
            // widgets that take the focus; the groups' stops are set below).
            if (item->focusPolicy() == Qt::NoFocus)
                item->setFocusPolicy(Qt::TabFocus);
            if (previous)
                QWidget::setTabOrder(previous, item);
            previous = item;
        }
    }
    if (row.items.isEmpty())
        return;
    m_rows << row;
    // Works on the stored copy, as the local row is no longer the one that the other methods read.
    for (Group &group : m_rows.last().groups)
        updateTabStops(group);
}

// The pointer leads into m_rows: use it at once and do not keep it across addRow(), which may move
// the rows.
KeyboardPanes::Group *KeyboardPanes::groupOf(QWidget *item)
{
    for (Row &row : m_rows)
        for (Group &group : row.groups)
            if (group.items.contains(item))
                return &group;
    return nullptr;
}

// Leaves Qt::TabFocus on one member and Qt::NoFocus on the others. The policy governs Tab, not
// setFocus(), so the arrow keys still reach the others, and focusChanged() then makes the one
// reached the new stop. When no member can take the focus, the whole group drops out of the Tab
// order.
void KeyboardPanes::updateTabStops(Group &group)
{
    if (group.items.size() == 1)
        return; // a stop of its own
    // Tab stops at one button of the group: the last one with the focus.
    QWidget *stop = canTakeFocus(group.current) ? group.current.data() : nullptr;
    for (QWidget *item : group.items)
        if (!stop && canTakeFocus(item))
            stop = item;
    for (QWidget *item : group.items)
        item->setFocusPolicy(item == stop ? Qt::TabFocus : Qt::NoFocus);
}

// Climbs from the widget to the control listed in the row, for instance from an editable list's
// entry field to the list. Null when neither the widget nor a parent is in the row.
QWidget *KeyboardPanes::rowItem(const Row &row, QWidget *widget)
{
    while (widget && !row.items.contains(widget))
        widget = widget->parentWidget();
    return widget;
}

// The search climbs towards the window and stops there. It gives -1 for null and for a widget
// outside the rows, which goToPane() reads as home.
int KeyboardPanes::rowOf(const QWidget *widget) const
{
    for (const QWidget *w = widget; w && w != m_window; w = w->parentWidget())
        for (qsizetype i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].items.contains(const_cast<QWidget *>(w)))
                return int(i);
    return -1;
}

void KeyboardPanes::nextPane()
{
    goToPane(rowOf(QApplication::focusWidget()), 1);
}

void KeyboardPanes::previousPane()
{
    goToPane(rowOf(QApplication::focusWidget()), -1);
}

void KeyboardPanes::goToPane(int row, int step)
{
    // Panes in a ring: home (-1), then each row.
    const int count = int(m_rows.size()) + 1;
    for (int i = 1; i < count; ++i) {
        // Shifts panes by one so that home is 0, and adds count * 2 to keep the remainder from
        // going negative. With two rows, count is 3: going back from home gives (0 - 1 + 6) % 3 -
        // 1 = 1, the last row; going on from row 1 gives (2 + 1 + 6) % 3 - 1 = -1, home.
        const int pane = (row + 1 + step * i + count * 2) % count - 1;
        if (pane < 0)
            break;
        // A row with nothing to focus is passed over and the next one is tried.
        if (enterRow(m_rows[pane]))
            return;
    }
    m_home->setFocus(Qt::ShortcutFocusReason);
}

bool KeyboardPanes::enterRow(Row &row)
{
    // Returns to the control last used in this row, unless it is gone, hidden or disabled; then
    // the first usable one takes the focus.
    if (canTakeFocus(row.last)) {
        row.last->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    for (QWidget *item : row.items)
        if (canTakeFocus(item)) {
            item->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
    return false;
}

void KeyboardPanes::moveFocus(const Row &row, QWidget *from, int step)
{
    const qsizetype count = row.items.size();
    const qsizetype start = row.items.indexOf(from);
    // Wraps around the row and skips hidden or disabled controls. With three controls, a step of
    // -1 from index 0 gives (0 - 1 + 6) % 3 = 2. The loop ends before it comes back to the start,
    // so the focus stays put when no other control can take it.
    for (qsizetype i = 1; i < count; ++i) {
        QWidget *item = row.items[(start + step * i + count * 2) % count];
        if (canTakeFocus(item)) {
            item->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void KeyboardPanes::focusEnd(const Row &row, bool last)
{
    for (qsizetype i = 0; i < row.items.size(); ++i) {
        // Counts inwards from the chosen end: with four controls and last set, the order tried is
        // 3, 2, 1, 0.
        QWidget *item = row.items[last ? row.items.size() - 1 - i : i];
        if (canTakeFocus(item)) {
            item->setFocus(last ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return;
        }
    }
}

// True means the key is used up; false lets the control handle it as usual, as with Space on a
// button.
bool KeyboardPanes::handleKey(QWidget *widget, const QKeyEvent *event)
{
    const int row = rowOf(widget);
    if (row < 0)
        return false;
    QWidget *item = rowItem(m_rows[row], widget);
    // Arrows and Enter of the numeric keypad carry this modifier and must count as plain keys.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    switch (event->key()) {
    case Qt::Key_Escape:
        if (!plain)
            return false;
        m_home->setFocus(Qt::ShortcutFocusReason);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Both are tested because the focus may be in a field inside the listed control.
        if (!plain || keepsLeftRight(item) || keepsLeftRight(widget))
            return false;
        moveFocus(m_rows[row], item, event->key() == Qt::Key_Right ? 1 : -1);
        return true;
    case Qt::Key_Down:
    case Qt::Key_F4:
        // A menu comes before the move to the next button, so Down does not leave a button that
        // has one. menuOf() gives a menu for tool buttons alone, which the cast below relies on.
        if (QMenu *menu = menuOf(item); menu && (plain || modifiers == Qt::AltModifier)) {
            static_cast<QToolButton *>(item)->showMenu();
            return true;
        }
        [[fallthrough]];
    case Qt::Key_Up:
        // A list or an up-down steps its value; buttons stacked in a bar
        // are gone through up and down as well.
        if (!plain || !isButton(item) || event->key() == Qt::Key_F4)
            return false;
        moveFocus(m_rows[row], item, event->key() == Qt::Key_Up ? -1 : 1);
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!plain || !isButton(item))
            return false;
        focusEnd(m_rows[row], event->key() == Qt::Key_End);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!plain || !isButton(item))
            return false;
        // An InstantPopup button has its menu as its action, so Enter opens it; other buttons are
        // clicked.
        if (auto *tool = qobject_cast<QToolButton *>(item);
            tool && tool->popupMode() == QToolButton::InstantPopup && tool->menu())
            tool->showMenu();
        else
            static_cast<QAbstractButton *>(item)->click();
        return true;
    default:
        return false;
    }
}

bool KeyboardPanes::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is installed on widgets alone, so the cast holds.
    auto *item = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::KeyPress:
        return handleKey(item, static_cast<QKeyEvent *>(event));
    case QEvent::EnabledChange:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        // A stop that was hidden or disabled must hand over to another member. The field of an
        // editable list belongs to no group and changes nothing here.
        if (Group *group = groupOf(item))
            updateTabStops(*group);
        break;
    default:
        break;
    }
    return false;
}

void KeyboardPanes::focusChanged(QWidget *now)
{
    const int row = now && now->window() == m_window ? rowOf(now) : -1;
    if (row < 0) {
        // The ring stays while another window (a menu, a dialog) has the
        // focus for a moment.
        if (!now || now->window() == m_window)
            m_ring->follow(nullptr);
        return;
    }
    Row &r = m_rows[row];
    QWidget *item = rowItem(r, now);
    // Remembered for enterRow(), when the user comes back to this row.
    r.last = item;
    if (Group *group = groupOf(item)) {
        group->current = item;
        updateTabStops(*group);
    }
    m_ring->follow(showsOwnFocus(item) ? nullptr : item);
}
