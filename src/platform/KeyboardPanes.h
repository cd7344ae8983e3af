#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>

class FocusRing;
class QKeyEvent;
class QWidget;

// Keyboard access to the rows of commands of a window. F6 or Ctrl+Tab goes
// from the home control (the document) to the first row, from row to row and
// back home; Shift+F6 or Ctrl+Shift+Tab goes the other way; Escape goes home.
// In a row the arrow keys go from control to control (an entry field keeps
// them for its text or its list), Home and End to the row's ends; Space and
// Enter press the button with the focus, Down opens a button's menu. Tab
// stops once in each group of a row. A ring shows the button with the focus.
class KeyboardPanes : public QObject {
    Q_OBJECT
public:
    KeyboardPanes(QWidget *window, QWidget *home);

    // A row of groups of controls, in the order the keys go through them.
    void addRow(const QList<QList<QWidget *>> &groups);
    void setRingColor(const QColor &color);

    void nextPane();
    void previousPane();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Group {
        QList<QWidget *> items;
        QPointer<QWidget> current;
    };
    struct Row {
        QList<Group> groups;
        QList<QWidget *> items;
        QPointer<QWidget> last;
    };

    int rowOf(const QWidget *widget) const;
    static QWidget *rowItem(const Row &row, QWidget *widget);
    void goToPane(int row, int step);
    bool enterRow(Row &row);
    void moveFocus(const Row &row, QWidget *from, int step);
    void focusEnd(const Row &row, bool last);
    bool handleKey(QWidget *item, const QKeyEvent *event);
    void focusChanged(QWidget *now);
    void updateTabStops(Group &group);
    Group *groupOf(QWidget *item);

    QWidget *m_window;
    QWidget *m_home;
    QList<Row> m_rows;
    FocusRing *m_ring;
};
