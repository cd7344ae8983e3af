// Times opening a large RTF document into the shown window by the drop road,
// until the window has painted it, and measures the longest stretch in which
// the window could not repaint. Usage: bench_open [FILE] [RUNS]; prints each
// run and the medians, in milliseconds.
#include "RtfBenchSupport.h"

#include "app/Startup.h"
#include "app/Unit1.h"

#include "platform/Application.h"
#include "platform/richedit/RichEdit.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    const std::optional<RtfBenchInput> input = rtfBenchInput(argc, argv);
    if (!input)
        return 1;
    createForms();
    Form1->show();
    QCoreApplication::processEvents();

    // A tick every 5 ms; the longest gap between two is the longest time
    // the event loop, and with it the painting, stood still.
    QElapsedTimer sinceTick;
    qint64 longestStall = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longestStall = std::max(longestStall, sinceTick.restart()); });

    std::vector<double> totals;
    std::vector<double> stalls;
    for (int run = 0; run < input->runs; ++run) {
        Form1->NouveauExecute();
        QCoreApplication::processEvents();
        longestStall = 0;
        sinceTick.start();
        ticker.start();
        QElapsedTimer timer;
        timer.start();
        Form1->WMDropFiles({input->path});
        Form1->RE->viewport()->repaint();
        totals.push_back(timer.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();
        ticker.stop();
        longestStall = std::max(longestStall, sinceTick.elapsed());
        stalls.push_back(double(longestStall));
        std::printf("open: run %d: %.1f ms, longest stall %.0f ms\n", run + 1, totals.back(),
                    stalls.back());
    }
    std::printf("open: median %.1f ms, longest stall median %.0f ms (%d characters)\n",
                median(totals), median(stalls), Form1->RE->document()->characterCount());
    destroyForms();
    return 0;
}
