// Reading an RTF document into a QTextDocument.
// Usage: bench_rtf_read [FILE] [RUNS]; the default file is the large
// document of the shared corpus.
#include "platform/rtf/RtfReader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString path =
        argc > 1 ? QString::fromLocal8Bit(argv[1])
                 : QStringLiteral(ONDALINE_SHARED_DIR "/rtf-corpus/big-debian-reference-fr.rtf");
    const int runs = argc > 2 ? qMax(1, atoi(argv[2])) : 7;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        return 1;
    }
    const QByteArray data = file.readAll();

    std::vector<double> times;
    int characters = 0;
    for (int run = 0; run < runs; ++run) {
        QTextDocument document;
        QElapsedTimer timer;
        timer.start();
        const rtf::ReadResult result = rtf::read(data, document);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        if (result.error != rtf::ReadError::None) {
            std::fprintf(stderr, "read failed at byte %lld\n", qlonglong(result.position));
            return 1;
        }
        characters = document.characterCount();
        times.push_back(seconds);
        std::printf("run %d: %.3f s\n", run + 1, seconds);
    }
    std::sort(times.begin(), times.end());
    std::printf("%s: %lld bytes, %d characters, median %.3f s over %d runs\n", qPrintable(path),
                qlonglong(data.size()), characters, times[times.size() / 2], runs);
    return 0;
}
