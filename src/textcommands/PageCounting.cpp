#include "textcommands/PageCounting.h"

#include "textcommands/Statistics.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QList>
#include <QPdfWriter>
#include <QTextDocument>
#include <QThread>

namespace {

// The counts under way, known to the window's thread only.
QList<QThread *> &runningCounts()
{
    static QList<QThread *> running;
    return running;
}

// Run as the application ends: a count cannot be stopped halfway, and
// its thread must be over before what it uses goes.
void waitForCounts()
{
    const QList<QThread *> running = std::exchange(runningCounts(), {});
    for (QThread *thread : running) {
        thread->wait();
        delete thread;
    }
}

} // namespace

void countPagesAway(std::unique_ptr<QTextDocument> document, const QPageLayout &layout,
                    int resolution, QObject *receiver, std::function<void(int)> done)
{
    static const bool waitsAtTheEnd = [] {
        qAddPostRoutine(waitForCounts);
        return true;
    }();
    Q_UNUSED(waitsAtTheEnd);

    auto pages = std::make_shared<int>(0);
    QTextDocument *text = document.release();
    QThread *thread = QThread::create([text, layout, resolution, pages] {
        const std::unique_ptr<QTextDocument> owned(text);
        // Measured for the printer's pages; nothing is drawn, so nothing
        // is written.
        QBuffer nowhere;
        QPdfWriter device(&nowhere);
        device.setResolution(resolution);
        device.setPageLayout(layout);
        *pages = documentPages(*owned, device);
    });
    text->moveToThread(thread);
    runningCounts().append(thread);
    QObject::connect(thread, &QThread::finished, receiver,
                     [pages, done = std::move(done)] { done(*pages); });
    QObject::connect(thread, &QThread::finished, thread, [thread] {
        runningCounts().removeOne(thread);
        thread->deleteLater();
    });
    thread->start(QThread::LowPriority);
}
