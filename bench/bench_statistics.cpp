// The statistics of the large French document of the RTF test corpus: the
// words, characters and paragraphs of the whole document and of all of it
// selected, then its pages laid out on the default printed page (A4, 25 mm
// margins, as a PDF writer at the printer's resolution), the document's and
// the whole selection's. Prints each run and
// the median of each, in milliseconds. Usage: bench_statistics [FILE] [RUNS].
#include "RtfBenchSupport.h"

#include "platform/rtf/RtfReader.h"
#include "platform/text/PageSettings.h"
#include "textcommands/Statistics.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double timeRuns(const char *name, int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
        std::printf("%s: run %d: %.1f ms\n", name, run + 1, times.back());
    }
    return median(times);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::optional<RtfBenchInput> input = rtfBenchInput(argc, argv);
    if (!input)
        return 1;
    QTextDocument document;
    if (rtf::read(input->data, document).error != rtf::ReadError::None) {
        std::fprintf(stderr, "%s is not RTF\n", qPrintable(input->path));
        return 1;
    }

    TextStatistics counts;
    const double whole =
        timeRuns("document", input->runs, [&] { counts = documentStatistics(document); });
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    const double selected =
        timeRuns("selection", input->runs, [&] { counts = selectionStatistics(all); });
    const double copied = timeRuns("copy", input->runs, [&] { delete document.clone(); });
    // Laying the document out in pages costs far more: fewer runs.
    QBuffer output;
    QPdfWriter printer(&output);
    printer.setResolution(1200);
    printer.setPageLayout(documentPageLayout());
    int pages = 0;
    const double paged = timeRuns("pages", std::min(input->runs, 3),
                                  [&] { pages = documentPages(document, printer); });
    const double selectionPaged = timeRuns("pages of the whole selection", std::min(input->runs, 3),
                                           [&] { pages = selectionPages(all, printer); });

    std::printf("%s: %d characters in the document, %lld words, %lld characters (%lld without "
                "spaces), %lld paragraphs, %d pages\n",
                qPrintable(input->path), document.characterCount(), counts.words, counts.characters,
                counts.charactersWithoutSpaces, counts.paragraphs, pages);
    std::printf("median: document %.1f ms, whole selection %.1f ms, copy %.1f ms, pages %.1f ms, "
                "pages of the whole selection %.1f ms\n",
                whole, selected, copied, paged, selectionPaged);
    return 0;
}
