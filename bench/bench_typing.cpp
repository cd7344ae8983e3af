// Times typing at the end of a large RTF document shown in the window: each
// key goes to the editor as the user's key press does, and the time runs
// until the editor has repainted, with the processor time the window's
// thread spent meanwhile, which a busy machine changes less. Usage:
// bench_typing [FILE] [KEYS]; prints the median and the worst key, in
// milliseconds.
#include "app/Startup.h"
#include "app/Unit1.h"

#include "platform/Application.h"
#include "platform/richedit/RichEdit.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

// Says when the widget it watches has been painted.
class PaintWatcher : public QObject {
public:
    explicit PaintWatcher(QWidget *widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Processor time of the calling thread, in milliseconds.
double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    const QString path =
        argc > 1 ? QString::fromLocal8Bit(argv[1])
                 : QStringLiteral(ONDALINE_TEST_DATA_DIR "/rtf/big-debian-reference-fr.rtf");
    const int keys = argc > 2 ? std::max(1, std::atoi(argv[2])) : 60;

    createForms();
    Form1->show();
    QCoreApplication::processEvents();
    Form1->WMDropFiles({path});
    QCoreApplication::processEvents();

    RichEdit *editor = Form1->RE;
    QApplication::setActiveWindow(Form1);
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    QCoreApplication::processEvents();
    QWidget *viewport = editor->viewport();
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : editor;
    PaintWatcher watcher(viewport);

    // Letters and spaces, as a sentence is typed; the time of a key is from
    // its press until the view shows it.
    const char text[] = "une phrase de plus ";
    const int before = editor->document()->characterCount();
    std::vector<double> times;
    std::vector<double> processor;
    for (int i = 0; i < keys; ++i) {
        const char c = text[i % (sizeof text - 1)];
        watcher.painted = false;
        QElapsedTimer timer;
        timer.start();
        const double started = threadMilliseconds();
        const QString typed(QChar::fromLatin1(c));
        const int key = c == ' ' ? Qt::Key_Space : Qt::Key_A + (c - 'a');
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, typed);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
        while (!watcher.painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        times.push_back(timer.nsecsElapsed() / 1e6);
        processor.push_back(threadMilliseconds() - started);
    }

    if (editor->document()->characterCount() != before + keys) {
        std::fprintf(stderr, "typing: the editor took %d of %d keys\n",
                     editor->document()->characterCount() - before, keys);
        return 1;
    }
    std::sort(times.begin(), times.end());
    std::sort(processor.begin(), processor.end());
    std::printf("typing: %d keys at the end of %d characters: median %.2f ms, worst %.2f ms; "
                "processor median %.2f ms, worst %.2f ms\n",
                keys, editor->document()->characterCount(), times[times.size() / 2], times.back(),
                processor[processor.size() / 2], processor.back());
    destroyForms();
    return 0;
}
