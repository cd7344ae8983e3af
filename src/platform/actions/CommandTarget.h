#pragma once

class QWidget;

// The control the commands act on: the one with the keyboard focus, or,
// while the focus is on a command button (a toolbar button reached from the
// keyboard), the control the keyboard came from. Cut, bold or find act on
// the document while the keyboard is on their buttons.
QWidget *commandTarget();
// The same within window, whether it is active or not.
QWidget *commandTarget(const QWidget *window);

enum class CommandControl {
    // Giving it the focus keeps the target.
    Button,
    // A field among the commands (a size, a font name): the target while it
    // has the focus, passed over when the keyboard goes on to a button.
    Field,
};
void markCommandControl(QWidget *widget, CommandControl kind);
