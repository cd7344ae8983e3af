#pragma once

#include <QList>
#include <QObject>

class Action;
class ActionToolBar;
class QWidget;

// Holds the main window's actions. Their shortcuts work while the window is
// active, shown on a toolbar or not; while the application is idle, every
// action shown on a toolbar is refreshed.
class ActionManager : public QObject {
    Q_OBJECT
public:
    explicit ActionManager(QWidget *window);

    Action *add(Action *action);
    Action *find(const QString &name) const;
    const QList<Action *> &actions() const { return m_actions; }

    void addToolBar(ActionToolBar *bar) { m_bars << bar; }
    // The idle refresh: every action shown on a toolbar runs its update.
    void refreshShown();

private:
    QWidget *m_window;
    QList<Action *> m_actions;
    QList<ActionToolBar *> m_bars;
    bool m_refreshing = false;
};
