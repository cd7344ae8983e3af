#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QMimeData;
class QPoint;
class QTimer;
class QWidget;

// Answers the next modal dialog or message box from the event loop: calls
// answer with it once it is shown, or gives up after timeoutMs. Returns at
// once, with the timer that watches (deleted once it has answered).
QTimer *answerNextModal(std::function<void(QWidget *)> answer, int timeoutMs = 5000);

// Runs action and closes with OK the message box it opens, if any; says
// what the box showed.
struct MessageBoxSeen {
    bool shown = false;
    QString title;
    QString text;
    int icon = 0; // QMessageBox::Icon
};
MessageBoxSeen runAndCloseMessageBox(const std::function<void()> &action, int timeoutMs = 5000);

// Answers the modal dialogs that come one after the other, each with its
// own answer, in order.
void answerModalsInOrder(QList<std::function<void(QWidget *)>> answers, int timeoutMs = 5000);

// Types path into a file dialog's name field and accepts it, as a user does.
void chooseFile(QWidget *fileDialog, const QString &path);

// The widget a drag over pos (in window's coordinates) reaches, as Qt finds
// it: the widget under the pointer if it takes drops, else the first of its
// parents that does; none when no widget there takes drops.
QWidget *dropTarget(QWidget *window, const QPoint &pos);

// Drags data over window at pos and drops it, with the events Qt delivers to
// the widget dropTarget finds. Says whether the drop was taken.
bool dragAndDrop(QWidget *window, const QPoint &pos, const QMimeData &data);

// dragAndDrop of the local files at paths, as a file manager drags them.
bool dropFiles(QWidget *window, const QPoint &pos, const QStringList &paths);

// Types text key by key into widget; unlike QTest::keyClicks, it takes
// accented letters and ligatures.
void typeText(QWidget *widget, const QString &text);
