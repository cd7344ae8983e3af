#include "platform/actions/Action.h"

#include "platform/ErrorBox.h"

#include <QSignalBlocker>

QString hintToolTip(const QString &shortHint, const QKeySequence &shortcut)
{
    if (shortcut.isEmpty())
        return shortHint;
    return shortHint + QStringLiteral(" (") + shortcut.toString(QKeySequence::NativeText) + u')';
}

Action::Action(const QString &name, QObject *parent) : QAction(parent)
{
    setObjectName(name);
    // Any action can show a check mark; only AutoCheck ones invert it themselves.
    setCheckable(true);
    connect(this, &QAction::triggered, this, &Action::onTriggered);
}

void Action::setHint(const QString &hint)
{
    m_hint = hint;
    setStatusTip(longHint());
}

QString Action::shortHint() const
{
    const qsizetype bar = m_hint.indexOf(u'|');
    return bar < 0 ? m_hint : m_hint.left(bar);
}

QString Action::longHint() const
{
    const qsizetype bar = m_hint.indexOf(u'|');
    return bar < 0 ? QString() : m_hint.mid(bar + 1);
}

QString Action::hintToolTip() const
{
    return ::hintToolTip(shortHint(), shortcut());
}

void Action::setAutoCheck(bool autoCheck)
{
    m_autoCheck = autoCheck;
}

void Action::update()
{
    if (m_update)
        guarded(m_update);
    Q_EMIT stateRefreshed();
}

bool Action::execute()
{
    update();
    if (!isEnabled())
        return false;
    if (m_autoCheck && m_groupIndex == 0)
        setChecked(!isChecked());
    if (m_execute)
        guarded(m_execute);
    Q_EMIT stateRefreshed();
    return true;
}

void Action::onTriggered()
{
    // QAction has already inverted the state; put it back so that the update
    // handler sees it as it was, and invert in our order.
    {
        const QSignalBlocker blocker(this);
        setChecked(!isChecked());
    }
    execute();
}
