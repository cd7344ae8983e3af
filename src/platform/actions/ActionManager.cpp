/*
 * Keeps a window's actions and refreshes those on its toolbars whenever the event loop is about to
 * wait. The constructor ties the dispatcher's aboutToBlock signal to refreshShown(), which asks
 * each registered bar for its actions and runs their update().
 */
#include "platform/actions/ActionManager.h"

#include "platform/actions/Action.h"
#include "platform/actions/ActionToolBar.h"

#include <QAbstractEventDispatcher>
#include <QWidget>

ActionManager::ActionManager(QWidget *window) : QObject(window), m_window(window)
{
    setObjectName(QStringLiteral("ActMan"));
    if (auto *dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &ActionManager::refreshShown);
}

Action *ActionManager::add(Action *action)
{
    // The manager takes ownership here; adding the action to the window is what makes its shortcut
    // work without a button.
    action->setParent(this);
    action->setShortcutContext(Qt::WindowShortcut);
    m_window->addAction(action);
    m_actions << action;
    return action;
}

Action *ActionManager::find(const QString &name) const
{
    for (Action *action : m_actions)
        if (action->objectName() == name)
            return action;
    return nullptr;
}

void ActionManager::refreshShown()
{
    // An update handler may open nothing, but guard against re-entry from a
    // nested event loop all the same.
    if (m_refreshing || !m_window->isVisible())
        return;
    m_refreshing = true;
    // An action shown in several places is updated once per pass.
    QList<Action *> seen;
    for (ActionToolBar *bar : m_bars)
        for (Action *action : bar->shownActions())
            if (!seen.contains(action)) {
                seen << action;
                action->update();
            }
    m_refreshing = false;
}
