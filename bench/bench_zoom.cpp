// A change of magnification in the editor showing the large French document
// of the RTF test corpus, scrolled to its middle: from the command to the
// view repainted at the new magnification, through 125, 200, 400, 50 and
// back to 100 %. Prints each change and the median of each magnification,
// in milliseconds. Usage: bench_zoom [FILE] [RUNS].
#include "RtfBenchSupport.h"

#include "platform/richedit/RichEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>

#include <cstdio>
#include <map>

namespace {

// The event loop left to run, as between a user's inputs.
void wait(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::optional<RtfBenchInput> input = rtfBenchInput(argc, argv);
    if (!input)
        return 1;

    RichEdit editor;
    editor.resize(1200, 800);
    editor.show();
    wait(100);
    editor.LoadFromFile(input->path);
    // The whole document laid out, as after a while on screen.
    wait(200);
    const int where = argc > 3 ? std::atoi(argv[3]) : 50;
    editor.verticalScrollBar()->setValue(editor.verticalScrollBar()->maximum() * where / 100);
    QCoreApplication::processEvents();

    const int levels[] = {125, 200, 400, 50, 100};
    std::map<int, std::vector<double>> times;
    for (int run = 0; run < input->runs; ++run) {
        for (const int level : levels) {
            QElapsedTimer timer;
            timer.start();
            editor.setZoom(level);
            editor.viewport()->repaint();
            const double elapsed = timer.nsecsElapsed() / 1e6;
            times[level].push_back(elapsed);
            std::printf("zoom %d %%: run %d: %.1f ms\n", level, run + 1, elapsed);
            // The layout of the rest goes on between inputs, as on screen.
            wait(100);
        }
    }
    for (const int level : levels)
        std::printf("zoom %d %%: median %.1f ms\n", level, median(times[level]));
    return 0;
}
