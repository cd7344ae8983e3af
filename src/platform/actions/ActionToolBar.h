#pragma once

#include <QList>
#include <QToolButton>
#include <QWidget>

class Action;
class ImageList;
class QMenu;

// A toolbar button bound to an action. It shows its own caption and picture
// (which may differ from the action's) and mirrors the action's enabled and
// checked state and its hint. A screen reader names it by the hint, or by
// its caption when the action has no hint.
class ActionButton : public QToolButton {
    Q_OBJECT
public:
    ActionButton(Action *action, QWidget *parent);
    Action *action() const { return m_action; }
    // Refreshes the enabled and checked state from the action.
    void sync();
    // Refreshes the check marks and states of a split button's entries.
    void refreshEntries();

private:
    Action *m_action;
};

// An entry of a split button's drop-down list.
struct ToolBarEntry {
    Action *action;
    QString caption;
    int imageIndex;
};

// A bar of action buttons and separators. Items that do not fit in one row
// go on to the next, so nothing is cut off; an item hidden on purpose stays
// hidden.
class ActionToolBar : public QWidget {
    Q_OBJECT
public:
    // The line along the right side: none, etched (lowered outside, raised
    // inside) or lowered on both.
    enum class Edge { None, Etched, Lowered };

    explicit ActionToolBar(QWidget *parent = nullptr);

    void setImages(const ImageList *images) { m_images = images; }
    void setSpacing(int spacing) { m_spacing = spacing; }
    void setRightEdge(Edge edge) { m_rightEdge = edge; }
    Edge rightEdge() const { return m_rightEdge; }
    void setBackground(const QColor &color);

    // A button for the action with the picture at imageIndex; with a caption,
    // the caption is shown beside the picture.
    ActionButton *addAction(Action *action, int imageIndex, const QString &caption = {});
    // A split button: its main part executes the action, its arrow opens the
    // entries, each executing its own action.
    ActionButton *addSplitAction(Action *action, int imageIndex,
                                 const QList<ToolBarEntry> &entries);
    void addSeparator();

    // The actions shown on this bar, entries of drop-downs included.
    QList<Action *> shownActions() const;
    QList<ActionButton *> buttons() const { return m_buttons; }
    // Buttons and separators, in order.
    QList<QWidget *> items() const { return m_items; }

    // Lays the items out again (after a font or size change).
    void relayout();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ActionButton *addButton(Action *action, int imageIndex, const QString &caption);

    const ImageList *m_images = nullptr;
    int m_spacing = 0;
    Edge m_rightEdge = Edge::None;
    QList<QWidget *> m_items;
    QList<ActionButton *> m_buttons;
    QList<Action *> m_entryActions;
};
