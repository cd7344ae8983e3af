#pragma once

#include <QWidget>

class QToolButton;

// A pair of arrow buttons stepping a position between Min and Max, without
// wrapping around. A screen reader sees a spin box with its value, and two
// buttons named after what they do.
class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget *parent = nullptr);

    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Position() const { return m_position; }
    int Increment() const { return m_increment; }
    void setRange(int min, int max);
    void setPosition(int position);
    void setIncrement(int increment) { m_increment = increment; }
    // What a screen reader calls the arrows ("Augmenter", "Diminuer").
    void setArrowNames(const QString &up, const QString &down);

    // One step up or down, as the arrow buttons and the arrow keys do.
    void stepUp();
    void stepDown();

Q_SIGNALS:
    // The user stepped the position.
    void stepped(int position);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void step(int delta);

    QToolButton *m_up;
    QToolButton *m_down;
    int m_min = 0;
    int m_max = 100;
    int m_position = 0;
    int m_increment = 1;
};
