// What recovery copies cost the window.
//
//   bench_recovery [FILE] [RUNS]
//
// 1. With FILE open (the large document of the RTF test corpus by default), a
//    character is typed and the window left alone until its copy is written;
//    the longest time the window's thread was kept from its events meanwhile
//    is the stall a copy causes (median of RUNS runs), beside the time the
//    snapshot itself took on that thread.
// 2. In a document of about 1 MB of text, characters are typed one every 30 ms
//    for 10 s, twice with and twice without recovery copies; the time from each
//    key's due moment to the end of its handling is its latency (median, 99th
//    centile and worst).
#include "RtfBenchSupport.h"

#include "documents/Recovery.h"
#include "platform/Application.h"
#include "platform/richedit/RichEdit.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

void typeKey(RichEdit &editor, char16_t key)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(QChar(key)));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(QChar(key)));
    QCoreApplication::sendEvent(&editor, &press);
    QCoreApplication::sendEvent(&editor, &release);
}

// Runs the event loop for ms milliseconds; gives the longest time between two
// turns of a 1 ms timer.
double longestGap(int ms)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    beat.start(1);
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return double(longest) / 1e6;
}

void copyStall(const RtfBenchInput &input)
{
    RichEdit editor;
    editor.resize(1200, 800);
    editor.show();
    editor.LoadFromFile(input.path);
    RecoveryCopies copies(&editor, [] { return QStringLiteral("bench.rtf"); });
    QCoreApplication::processEvents();

    std::vector<double> stalls;
    std::vector<double> snapshots;
    for (int run = 0; run < input.runs; ++run) {
        editor.moveCursor(QTextCursor::End);
        typeKey(editor, u'x');
        // The copy waits for a quiet moment, then is written aside.
        const double stall = longestGap(RecoveryCopies::kQuietMs + 1500);
        copies.flush();
        // The snapshot alone, timed directly.
        typeKey(editor, u'y');
        QElapsedTimer timer;
        timer.start();
        copies.keepNow();
        const double snapshot = double(timer.nsecsElapsed()) / 1e6;
        copies.flush();
        stalls.push_back(stall);
        snapshots.push_back(snapshot);
        std::printf("run %d: longest stall %.1f ms, snapshot %.1f ms\n", run + 1, stall, snapshot);
    }
    std::printf("%s, %d characters: longest stall while a copy is made, median %.1f ms; "
                "snapshot on the window's thread, median %.1f ms (%d runs)\n",
                qPrintable(input.path), editor.document()->characterCount(), median(stalls),
                median(snapshots), input.runs);
}

// Adds the latency of each key typed to latencies.
void typeInOneMegabyte(bool withCopies, std::vector<double> &latencies)
{
    RichEdit editor;
    editor.resize(1200, 800);
    editor.show();
    // About 1 MB of text: paragraphs of a sentence, every fifth word bold.
    const QString sentence = QStringLiteral(
        "Le vieux phare veille sur la baie où les barques rentrent à la tombée du jour. ");
    QTextCursor cursor(editor.document());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    while (editor.document()->characterCount() < 1'000'000) {
        for (int i = 0; i < 8; ++i) {
            cursor.insertText(sentence.left(40));
            cursor.insertText(QStringLiteral("baie"), bold);
            cursor.insertText(sentence.mid(44), QTextCharFormat());
        }
        cursor.insertBlock();
    }
    editor.document()->setModified(false);
    std::unique_ptr<RecoveryCopies> copies;
    if (withCopies)
        copies = std::make_unique<RecoveryCopies>(&editor, [] { return QStringLiteral("bench"); });
    editor.setFocus();
    editor.moveCursor(QTextCursor::Start);
    QCoreApplication::processEvents();

    QElapsedTimer clock;
    clock.start();
    const int keys = 10'000 / 30;
    for (int i = 0; i < keys; ++i) {
        const qint64 due = qint64(i) * 30'000'000;
        while (clock.nsecsElapsed() < due)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        typeKey(editor, u'a' + char16_t(i % 26));
        latencies.push_back(double(clock.nsecsElapsed() - due) / 1e6);
    }
    if (copies)
        copies->flush();
}

} // namespace

int main(int argc, char **argv)
{
    Application app(argc, argv);
    QTemporaryDir state;
    qputenv("XDG_STATE_HOME", state.path().toUtf8());
    const std::optional<RtfBenchInput> input = rtfBenchInput(argc, argv);
    if (!input)
        return 1;

    copyStall(*input);
    // Taken in turns, so that a change in the machine's load falls on both.
    std::vector<double> without;
    std::vector<double> with;
    for (int round = 0; round < 2; ++round) {
        typeInOneMegabyte(false, without);
        typeInOneMegabyte(true, with);
    }
    for (const bool withCopies : {false, true}) {
        std::vector<double> &latencies = withCopies ? with : without;
        std::sort(latencies.begin(), latencies.end());
        std::printf("typing in 1 MB of text %s recovery copies: key latency median %.2f ms, "
                    "99th centile %.2f ms, worst %.1f ms (%zu keys)\n",
                    withCopies ? "with" : "without", median(latencies),
                    latencies[latencies.size() * 99 / 100], latencies.back(), latencies.size());
    }
    return 0;
}
