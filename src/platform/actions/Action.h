#pragma once

#include <QAction>

#include <functional>

// A command of the main window. Executing it runs, in order: its update
// handler, then for an AutoCheck action of no group the inversion of its
// Checked state, then its execute handler. A disabled action does not
// execute. trigger() (a button, a menu entry, a shortcut) goes the same way.
class Action : public QAction {
    Q_OBJECT
public:
    explicit Action(const QString &name, QObject *parent = nullptr);

    QString category() const { return m_category; }
    void setCategory(const QString &category) { m_category = category; }

    // The hint: short part (the tooltip), then "|" and the long part.
    QString hint() const { return m_hint; }
    void setHint(const QString &hint);
    QString shortHint() const;
    QString longHint() const;
    // What a toolbar button shows on hovering: the short hint, then the
    // shortcut in parentheses when there is one.
    QString hintToolTip() const;

    int imageIndex() const { return m_imageIndex; }
    void setImageIndex(int index) { m_imageIndex = index; }

    bool autoCheck() const { return m_autoCheck; }
    void setAutoCheck(bool autoCheck);
    int groupIndex() const { return m_groupIndex; }
    void setGroupIndex(int index) { m_groupIndex = index; }

    using Handler = std::function<void()>;
    void setUpdateHandler(Handler handler) { m_update = std::move(handler); }
    void setExecuteHandler(Handler handler) { m_execute = std::move(handler); }
    bool hasUpdateHandler() const { return bool(m_update); }

    // Runs the update handler: enables, disables or checks the action.
    void update();
    // Executes as described above; false when the action was disabled.
    bool execute();

Q_SIGNALS:
    // The action ran or was refreshed: whatever shows it syncs its state.
    void stateRefreshed();

private:
    void onTriggered();

    QString m_category;
    QString m_hint;
    int m_imageIndex = -1;
    bool m_autoCheck = false;
    int m_groupIndex = 0;
    Handler m_update;
    Handler m_execute;
};

// The tooltip of a hint and a shortcut: "Couper (Ctrl+X)", "Refaire".
QString hintToolTip(const QString &shortHint, const QKeySequence &shortcut);
