// Reading an RTF document into a QTextDocument.
#include "RtfBenchSupport.h"

#include "platform/rtf/RtfReader.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <vector>

// Every run parses the same bytes, already in memory, so reading the file stays out of the times.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const std::optional<RtfBenchInput> input = rtfBenchInput(argc, argv);
    if (!input)
        return 1;
    const QString &path = input->path;
    const int runs = input->runs;
    const QByteArray &data = input->data;

    std::vector<double> times;
    int characters = 0;
    for (int run = 0; run < runs; ++run) {
        // A fresh document for each run keeps one reading from starting on the text left by
        // another; it is made before the timer starts, so making it is not counted.
        QTextDocument document;
        QElapsedTimer timer;
        timer.start();
        const rtf::ReadResult result = rtf::read(data, document);
        // Taken straight after the read, so the error check and the printing below are not
        // measured.
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        if (result.error != rtf::ReadError::None) {
            std::fprintf(stderr, "read failed at byte %lld\n", qlonglong(result.position));
            return 1;
        }
        characters = document.characterCount();
        times.push_back(seconds);
        std::printf("run %d: %.3f s\n", run + 1, seconds);
    }
    std::printf("%s: %lld bytes, %d characters, median %.3f s over %d runs\n", qPrintable(path),
                qlonglong(data.size()), characters, median(times), runs);
    return 0;
}
