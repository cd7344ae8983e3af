/*
 * Plays the user in widget tests: answers dialogs, drags files, presses keys, and measures what is
 * shown or spoken. A dialog run with exec() blocks its caller, so the answering functions only set
 * up a polling timer and return; the dialog's own event loop then fires it. They must therefore be
 * called before the code that opens the dialog. Drag and key events are instead delivered straight
 * to the widget, before the function returns.
 */
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QEventLoop>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <cmath>

// Polls every 10 ms, as shown() is a plain query that gives no signal. When the time runs out the
// timer goes away silently and answer is never called, so a test has to check for itself that it
// was.
static QTimer *answerNext(QWidget *(*shown)(), std::function<void(QWidget *)> answer, int timeoutMs)
{
    // Owned by the application, so that one still waiting at the end goes too.
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(10);
    const QDeadlineTimer deadline(timeoutMs);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, deadline, shown, answer] {
        if (QWidget *modal = shown()) {
            // Stopped before answering: answer may open a dialog with an event loop of its own, in
            // which a running timer would fire again and answer twice.
            timer->stop();
            timer->deleteLater();
            answer(modal);
        } else if (deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
    return timer;
}

QTimer *answerNextModal(std::function<void(QWidget *)> answer, int timeoutMs)
{
    return answerNext(&QApplication::activeModalWidget, std::move(answer), timeoutMs);
}

QTimer *answerNextPopup(std::function<void(QWidget *)> answer, int timeoutMs)
{
    return answerNext(&QApplication::activePopupWidget, std::move(answer), timeoutMs);
}

MessageBoxSeen runAndCloseMessageBox(const std::function<void()> &action, int timeoutMs)
{
    MessageBoxSeen seen;
    // The answer writes into seen, a local variable, so the timer must not outlive this call; it
    // is stopped below for that reason too. QPointer turns null once the timer has been deleted.
    QPointer<QTimer> pending = answerNextModal(
        [&seen](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                seen.shown = true;
                seen.title = box->windowTitle();
                seen.text = box->text();
                seen.icon = box->icon();
                box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click()
                                             : box->accept();
            } else {
                // A modal widget of another kind is closed so that action can return, and
                // seen.shown stays false.
                modal->close();
            }
        },
        timeoutMs);
    action();
    // No box came while the action ran: nothing must answer a later one.
    if (pending) {
        // The timer may have answered and still await its deletion. Stopping it and asking for
        // deletion once more is then harmless.
        pending->stop();
        pending->deleteLater();
    }
    return seen;
}

void answerModalsInOrder(QList<std::function<void(QWidget *)>> answers, int timeoutMs)
{
    if (answers.isEmpty())
        return;
    // The list is this call's own copy. The rest of it goes into the callback, which calls this
    // function again with one answer fewer until none is left. Each dialog gets the full timeout;
    // if one never comes, the chain ends there.
    const auto first = answers.takeFirst();
    answerNextModal(
        [first, answers, timeoutMs](QWidget *modal) {
            // The next answer waits for the next dialog, once this one is gone.
            QPointer<QWidget> current = modal;
            first(modal);
            auto *wait = new QTimer(QCoreApplication::instance());
            wait->setInterval(10);
            QObject::connect(wait, &QTimer::timeout, wait, [wait, current, answers, timeoutMs] {
                // Without this wait the dialog just answered could still be the active modal one
                // and receive the next answer as well. Deleted and hidden both count as gone.
                if (current && current->isVisible())
                    return;
                wait->stop();
                wait->deleteLater();
                answerModalsInOrder(answers, timeoutMs);
            });
            wait->start();
        },
        timeoutMs);
}

void chooseFile(QWidget *fileDialog, const QString &path)
{
    auto *dialog = qobject_cast<QDialog *>(fileDialog);
    auto *name = fileDialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    // On failure this leaves chooseFile alone: the test is marked as failed, but its next lines
    // still run, with the dialog still open.
    QVERIFY2(dialog && name, "not a file dialog");
    // Files still selected in the list from an earlier use would win over
    // the typed name.
    for (auto *view : fileDialog->findChildren<QAbstractItemView *>())
        if (view->selectionModel())
            view->selectionModel()->clear();
    name->setText(path);
    dialog->accept();
}

QWidget *dropTarget(QWidget *window, const QPoint &pos)
{
    QWidget *widget = window->childAt(pos);
    if (!widget)
        widget = window;
    // The climb ends at the window at the latest, so a drop never passes from a dialog to the
    // window behind it.
    while (!widget->isWindow() && !widget->acceptDrops())
        widget = widget->parentWidget();
    return widget->acceptDrops() ? widget : nullptr;
}

bool dragAndDrop(QWidget *window, const QPoint &pos, const QMimeData &data)
{
    QWidget *target = dropTarget(window, pos);
    if (!target)
        return false;
    // Qt gives drag events in the coordinates of the widget that receives them, not in those of
    // the window.
    const QPoint local = target->mapFrom(window, pos);
    QDragEnterEvent enter(local, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    // Each event offers the action the one before it settled on, and a refusal at any stage ends
    // the drag, so the drop is sent only after both enter and move were accepted.
    QDragMoveEvent move(local, enter.dropAction(), &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted())
        return false;
    QDropEvent drop(local, move.dropAction(), &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
    // Lets work that the drop handler queued run before the caller looks at the outcome.
    QCoreApplication::processEvents();
    return drop.isAccepted();
}

bool dropFiles(QWidget *window, const QPoint &pos, const QStringList &paths)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    // File managers offer the addresses as text too.
    QStringList lines;
    for (const QUrl &url : urls)
        lines << url.toString();
    data.setText(lines.join(QStringLiteral("\r\n")));
    return dragAndDrop(window, pos, data);
}

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // Qt's key codes equal the capital's code in Latin-1: é becomes É, 0xC9, which is
        // Key_Eacute. The capital of œ is U+0152, beyond that range, so an unknown key is sent.
        // The text of the event carries the character in both cases.
        const char16_t key = c.toUpper().unicode();
        QTest::sendKeyEvent(QTest::Click, widget, key < 0x100 ? Qt::Key(key) : Qt::Key_unknown,
                            QString(c), Qt::NoModifier);
    }
}

void waitIdle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    QTest::keyClick(target, key, modifiers);
    waitIdle(1);
}

QString spokenName(QWidget *widget)
{
    QAccessibleInterface *accessible =
        widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

bool arrowTo(const QString &name)
{
    // The name is compared before a key is pressed, so a control that already has the focus is
    // found without moving. The bound stops the search when the arrows go round without meeting
    // the name.
    for (int i = 0; i < 100; ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (spokenName(focus) == name)
            return true;
        const auto *combo = qobject_cast<QComboBox *>(focus);
        const bool keepsArrows = qobject_cast<QLineEdit *>(focus) || (combo && combo->isEditable());
        pressKey(keepsArrows ? Qt::Key_Tab : Qt::Key_Right);
    }
    return false;
}

// Relative luminance: each channel is turned back from its sRGB encoding into linear light, then
// weighted. The weights add up to 1, so white gives 1 and black 0.
static double luminance(const QColor &colour)
{
    const auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double contrastBetween(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Lighter over darker, so the order of the arguments does not matter. White and black give
    // 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor mostCommonColour(const QImage &image, const QRect &rect)
{
    // At a ratio of 2, a rect at 10 that is 5 wide covers 10 image pixels from 20 on. Parts
    // outside the image are cut off.
    const qreal ratio = image.devicePixelRatio();
    const QRect pixels =
        QRect(QPoint(int(rect.left() * ratio), int(rect.top() * ratio)), rect.size() * ratio)
            .intersected(image.rect());
    QHash<QRgb, int> counts;
    QRgb best = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Colours are counted as they come, and best changes when a count passes the leader's,
            // so a tie keeps the colour that got there first. With no pixel to count the result is
            // black.
            if (++counts[pixel] > counts.value(best))
                best = pixel;
        }
    return QColor::fromRgb(best);
}
