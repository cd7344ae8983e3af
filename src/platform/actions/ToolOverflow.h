#pragma once

#include <QList>
#include <QPointer>
#include <QToolButton>

class QAbstractButton;
class QMenu;

// The « button at the right end of a band of tools laid out at fixed
// places: while the band is too narrow for them (a small screen, a large
// scale), the tools that do not fit are hidden and this button lists them in
// its menu, where each runs as its button does. While everything fits, the
// button is hidden and the band is as it was.
class ToolOverflow : public QToolButton {
    Q_OBJECT
public:
    // The band is the top bandHeight pixels of area.
    ToolOverflow(QWidget *area, int bandHeight);

    // A tool, in the order of the menu; a split button brings its entries.
    void addTool(QAbstractButton *tool);
    // A control or a decoration hidden, without a menu entry, when it does
    // not fit.
    void addCompanion(QWidget *widget);

    // The tools hidden for want of room, in order.
    QList<QAbstractButton *> hiddenTools() const;

    // Hides what does not fit the area's width and shows the rest.
    void relayout();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillMenu();

    QWidget *m_area;
    int m_bandHeight;
    QList<QPointer<QWidget>> m_widgets;
    QList<QPointer<QAbstractButton>> m_tools;
    QList<QPointer<QWidget>> m_hidden;
    QMenu *m_menu;
};
