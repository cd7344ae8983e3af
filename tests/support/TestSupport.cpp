#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QtTest>

QTimer *answerNextModal(std::function<void(QWidget *)> answer, int timeoutMs)
{
    // Owned by the application, so that one still waiting at the end goes too.
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(10);
    const QDeadlineTimer deadline(timeoutMs);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, deadline, answer] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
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

MessageBoxSeen runAndCloseMessageBox(const std::function<void()> &action, int timeoutMs)
{
    MessageBoxSeen seen;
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
                modal->close();
            }
        },
        timeoutMs);
    action();
    // No box came while the action ran: nothing must answer a later one.
    if (pending) {
        pending->stop();
        pending->deleteLater();
    }
    return seen;
}

void answerModalsInOrder(QList<std::function<void(QWidget *)>> answers, int timeoutMs)
{
    if (answers.isEmpty())
        return;
    const auto first = answers.takeFirst();
    answerNextModal(
        [first, answers, timeoutMs](QWidget *modal) {
            // The next answer waits for the next dialog, once this one is gone.
            QPointer<QWidget> current = modal;
            first(modal);
            auto *wait = new QTimer(QCoreApplication::instance());
            wait->setInterval(10);
            QObject::connect(wait, &QTimer::timeout, wait, [wait, current, answers, timeoutMs] {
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
    while (!widget->isWindow() && !widget->acceptDrops())
        widget = widget->parentWidget();
    return widget->acceptDrops() ? widget : nullptr;
}

bool dragAndDrop(QWidget *window, const QPoint &pos, const QMimeData &data)
{
    QWidget *target = dropTarget(window, pos);
    if (!target)
        return false;
    const QPoint local = target->mapFrom(window, pos);
    QDragEnterEvent enter(local, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(local, enter.dropAction(), &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted())
        return false;
    QDropEvent drop(local, move.dropAction(), &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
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
        const char16_t key = c.toUpper().unicode();
        QTest::sendKeyEvent(QTest::Click, widget, key < 0x100 ? Qt::Key(key) : Qt::Key_unknown,
                            QString(c), Qt::NoModifier);
    }
}
