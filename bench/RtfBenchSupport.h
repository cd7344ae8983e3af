#pragma once

// What the RTF benchmarks share: their command line, their input, their median.
// Usage of each: bench_rtf_... [FILE] [RUNS]; the default file is the large
// document of the RTF test corpus (tests/data/rtf), the default count 7.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

struct RtfBenchInput {
    QString path;
    int runs = 7;
    QByteArray data;
};

// The file and run count of the command line, the file read; nothing when it
// cannot be read (the reason is printed).
inline std::optional<RtfBenchInput> rtfBenchInput(int argc, char **argv)
{
    RtfBenchInput input;
    input.path =
        argc > 1 ? QString::fromLocal8Bit(argv[1])
                 : QStringLiteral(ONDALINE_TEST_DATA_DIR "/rtf/big-debian-reference-fr.rtf");
    input.runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    QFile file(input.path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(input.path));
        return std::nullopt;
    }
    input.data = file.readAll();
    return input;
}

inline double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
