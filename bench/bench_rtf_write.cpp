// Writing a document as RTF; the document is read once beforehand.
#include "RtfBenchSupport.h"

#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const std::optional<RtfBenchInput> input = rtfBenchInput(argc, argv);
    if (!input)
        return 1;
    const QString &path = input->path;
    const int runs = input->runs;
    QTextDocument document;
    if (rtf::read(input->data, document).error != rtf::ReadError::None) {
        std::fprintf(stderr, "%s is not RTF\n", qPrintable(path));
        return 1;
    }

    std::vector<double> times;
    // Kept outside the loop because the written bytes are freed at the end of each run; the
    // summary shows the size from the last one.
    qsizetype size = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        // The variable shares its name with the namespace, yet the call still finds the namespace:
        // a name before :: is looked up among namespaces and types only. The bytes are freed after
        // the time is taken, so freeing them is not counted.
        const QByteArray rtf = rtf::write(document);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        size = rtf.size();
        times.push_back(seconds);
        std::printf("run %d: %.3f s\n", run + 1, seconds);
    }
    std::printf("%s: %d characters written as %lld bytes, median %.3f s over %d runs\n",
                qPrintable(path), document.characterCount(), qlonglong(size), median(times), runs);
    return 0;
}
