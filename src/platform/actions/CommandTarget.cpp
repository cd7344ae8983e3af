/*
 * Works out which control a command should act on. One application-wide tracker, created by the
 * first markCommandControl() call, listens to focus changes and remembers the last focused control
 * that was not marked. Both commandTarget() functions swap a focused Button for that remembered
 * control and otherwise return the focus as it is.
 */
#include "platform/actions/CommandTarget.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace {

class TargetTracker : public QObject {
public:
    TargetTracker() : QObject(QCoreApplication::instance())
    {
        m_last = QApplication::focusWidget();
        // A null now, as when the application loses the focus, leaves the remembered control in
        // place.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (now && !m_controls.contains(now))
                m_last = now;
        });
    }

    void mark(QWidget *widget, CommandControl kind)
    {
        // Connected on the first marking only. The entry must go with its widget, or a new widget
        // at the same address would pass for a marked one.
        if (!m_controls.contains(widget))
            connect(widget, &QObject::destroyed, this,
                    [this, widget] { m_controls.remove(widget); });
        m_controls.insert(widget, kind);
    }

    QWidget *target(QWidget *focus) const
    {
        // A control remembered from another window is not used; the button itself is returned
        // then.
        const auto kind = m_controls.constFind(focus);
        if (kind != m_controls.cend() && *kind == CommandControl::Button && m_last &&
            m_last->window() == focus->window())
            return m_last;
        return focus;
    }

private:
    QHash<QWidget *, CommandControl> m_controls;
    QPointer<QWidget> m_last;
};

TargetTracker *tracker(bool create)
{
    static QPointer<TargetTracker> instance;
    if (!instance && create && QCoreApplication::instance())
        instance = new TargetTracker;
    return instance;
}

} // namespace

QWidget *commandTarget()
{
    const TargetTracker *t = tracker(false);
    QWidget *focus = QApplication::focusWidget();
    return t ? t->target(focus) : focus;
}

QWidget *commandTarget(const QWidget *window)
{
    const TargetTracker *t = tracker(false);
    QWidget *focus = window->focusWidget();
    return t ? t->target(focus) : focus;
}

void markCommandControl(QWidget *widget, CommandControl kind)
{
    if (TargetTracker *t = tracker(true))
        t->mark(widget, kind);
}
