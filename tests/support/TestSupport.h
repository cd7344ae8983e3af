#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QColor;
class QImage;
class QMimeData;
class QRect;
class QPoint;
class QTimer;
class QWidget;

// Answers the next modal dialog or message box from the event loop: calls
// answer with it once it is shown, or gives up after timeoutMs. Returns at
// once, with the timer that watches (deleted once it has answered).
QTimer *answerNextModal(std::function<void(QWidget *)> answer, int timeoutMs = 5000);

// The same for the next popup (a menu, an open list): answer gets it once it
// is shown.
QTimer *answerNextPopup(std::function<void(QWidget *)> answer, int timeoutMs = 5000);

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

// Lets the event loop run and go idle, as between a user's inputs: the
// commands shown on the bars refresh their states then.
void waitIdle(int ms = 30);

// Presses key where the keyboard goes: the open popup, else the widget with
// the focus, else the active window; then lets the event loop run.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The name a screen reader announces for widget.
QString spokenName(QWidget *widget);

// Goes along the command band with the arrow keys (Tab out of an entry
// field, which keeps its arrows) until the control named name has the focus;
// false when it is not found within the band.
bool arrowTo(const QString &name);

// The contrast ratio of two colours by the web's accessibility guidelines:
// 1 for the same colour, 21 for black on white.
double contrastBetween(const QColor &a, const QColor &b);

// The colour most pixels of rect (in device-independent pixels) have in image.
QColor mostCommonColour(const QImage &image, const QRect &rect);
