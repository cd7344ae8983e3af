#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Folder of the project's shared material (the RTF corpus).
QString sharedDir();

// Answers the next modal dialog or message box from the event loop: calls
// answer with it once it is shown, or records a failure when none comes
// within timeoutMs. Returns at once.
void answerNextModal(std::function<void(QWidget *)> answer, int timeoutMs = 5000);

// The text of the next message box, closed with OK; empty when none came.
// Runs action and waits for the box it opens.
struct MessageBoxSeen {
    bool shown = false;
    QString title;
    QString text;
    int icon = 0; // QMessageBox::Icon
};
MessageBoxSeen runAndCloseMessageBox(const std::function<void()> &action, int timeoutMs = 5000);
