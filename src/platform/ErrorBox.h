#pragma once

#include <QString>

#include <exception>
#include <utility>

// The application's title, shown on every message box.
inline constexpr char16_t kApplicationTitle[] = u"Ondaline";

// The error box: error icon, the application's title, the message with a
// full stop added when it has none, and OK.
void showErrorBox(const QString &message);

// A plain message box with OK.
void ShowMessage(const QString &message);

// Shows an exception that escaped a handler in the error box. Errors of
// unknown kind are shown with an empty message.
void reportException(std::exception_ptr error);

// Runs a handler; an exception that escapes it ends the handler and is shown
// in the error box, and the program goes on.
template <class Handler> void guarded(Handler &&handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        reportException(std::current_exception());
    }
}

// Message text with a full stop added when it ends without one.
QString withFullStop(const QString &message);
