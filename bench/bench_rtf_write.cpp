// Writing a document as RTF; the document is read once beforehand.
// Usage: bench_rtf_write [FILE] [RUNS]; the default file is the large
// document of the shared corpus.
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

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
    QTextDocument document;
    if (rtf::read(file.readAll(), document).error != rtf::ReadError::None) {
        std::fprintf(stderr, "%s is not RTF\n", qPrintable(path));
        return 1;
    }

    std::vector<double> times;
    qsizetype size = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const QByteArray rtf = rtf::write(document);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        size = rtf.size();
        times.push_back(seconds);
        std::printf("run %d: %.3f s\n", run + 1, seconds);
    }
    std::sort(times.begin(), times.end());
    std::printf("%s: %d characters written as %lld bytes, median %.3f s over %d runs\n",
                qPrintable(path), document.characterCount(), qlonglong(size),
                times[times.size() / 2], runs);
    return 0;
}
