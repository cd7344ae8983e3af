#pragma once

#include <QPushButton>

// A push button whose caption wraps onto several lines beside its picture,
// when it does not fit on one.
class WrappedButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *event) override;
};
