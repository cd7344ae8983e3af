// What recovery copies cost the window.
//
//   bench_recovery [FILE] [RUNS]
//
// 1. With FILE open (the large document of the RTF test corpus by default), a
//    character is typed and the window left alone until its copy is written;
//    the longest time the window's thread was kept from its events meanwhile
//    is the stall a copy causes (median of RUNS runs), beside the same wait
//    without recovery copies (what the typing itself costs) and the time a
//    copy takes when it is finished at once, as before a document is
//    discarded.
// 2. In FILE, a character is typed every 100 ms for 7 s: the time from the
//    first one to a copy on disk, which changes that keep coming must not put
//    off for ever, and the longest stall, with and without copies (medians).
// 3. In a document of about 1 MB of text, characters are typed one every 30 ms
//    for 10 s, twice with and twice without recovery copies; the time from each
//    key's due moment to the end of its handling is its latency (median, 99th
//    centile and worst).
#include "RtfBenchSupport.h"

#include "documents/Recovery.h"
#include "documents/RecoveryFiles.h"
#include "platform/Application.h"
#include "platform/richedit/RichEdit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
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

// The thread's own processor time: unlike the clock, it does not count the
// time other programs took the processor, which on a loaded machine are
// longer than what is measured.
qint64 threadNsecs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The longest time between two turns of the event loop, in ms: by the clock,
// and in the thread's processor time.
struct Stall {
    double clock = 0;
    double processor = 0;
};

// Runs the event loop for ms milliseconds, calling onBeat with the time
// elapsed at each turn of a 1 ms timer; gives the longest time between two
// turns.
Stall longestGap(int ms, const std::function<void(qint64)> &onBeat = {})
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 lastProcessor = threadNsecs();
    qint64 longest = 0;
    qint64 longestProcessor = 0;
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const qint64 processor = threadNsecs();
        longest = std::max(longest, now - last);
        longestProcessor = std::max(longestProcessor, processor - lastProcessor);
        last = now;
        lastProcessor = processor;
        if (onBeat)
            onBeat(clock.elapsed());
    });
    beat.start(1);
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return {double(longest) / 1e6, double(longestProcessor) / 1e6};
}

// Whether a copy was written since when.
bool copiedSince(const QDateTime &when)
{
    const QFileInfoList copies = QDir(recoveryFolder()).entryInfoList(QDir::Files);
    return std::any_of(copies.begin(), copies.end(),
                       [&](const QFileInfo &copy) { return copy.lastModified() >= when; });
}

struct OpenDocument {
    explicit OpenDocument(const QString &path, bool withCopies)
    {
        editor.resize(1200, 800);
        editor.show();
        editor.LoadFromFile(path);
        if (withCopies)
            copies = std::make_unique<RecoveryCopies>(&editor,
                                                      [] { return QStringLiteral("bench.rtf"); });
        editor.setFocus();
        QCoreApplication::processEvents();
    }

    RichEdit editor;
    std::unique_ptr<RecoveryCopies> copies;
};

// Medians of the stalls, by the clock and in processor time.
Stall medians(const std::vector<Stall> &stalls)
{
    std::vector<double> clock;
    std::vector<double> processor;
    for (const Stall &stall : stalls) {
        clock.push_back(stall.clock);
        processor.push_back(stall.processor);
    }
    return {median(clock), median(processor)};
}

void copyStall(const RtfBenchInput &input)
{
    std::vector<Stall> stalls[2];
    std::vector<double> atOnce;
    OpenDocument without(input.path, false);
    OpenDocument with(input.path, true);
    for (int run = 0; run < input.runs; ++run) {
        for (OpenDocument *document : {&without, &with}) {
            document->editor.moveCursor(QTextCursor::End);
            const QDateTime start = QDateTime::currentDateTime();
            typeKey(document->editor, u'x');
            // The copy waits for a quiet moment, then is written aside.
            const Stall stall = longestGap(RecoveryCopies::kQuietMs + 1500);
            if (document->copies) {
                document->copies->flush();
                if (!copiedSince(start))
                    std::printf("run %d: no copy written\n", run + 1);
            }
            stalls[document->copies != nullptr].push_back(stall);
        }
        // A copy finished at once, timed directly.
        typeKey(with.editor, u'y');
        QElapsedTimer timer;
        timer.start();
        with.copies->keepNow();
        atOnce.push_back(double(timer.nsecsElapsed()) / 1e6);
        with.copies->flush();
        std::printf("run %d: longest stall %.1f ms (processor %.1f ms) with copies, %.1f ms "
                    "(%.1f ms) without; a copy at once %.1f ms\n",
                    run + 1, stalls[1].back().clock, stalls[1].back().processor,
                    stalls[0].back().clock, stalls[0].back().processor, atOnce.back());
    }
    const Stall with_ = medians(stalls[1]);
    const Stall without_ = medians(stalls[0]);
    std::printf("%s, %d characters: longest stall while a copy is made, median %.1f ms, in "
                "processor time %.1f ms (without copies %.1f ms, %.1f ms); a copy finished at "
                "once, median %.1f ms (%d runs)\n",
                qPrintable(input.path), with.editor.document()->characterCount(), with_.clock,
                with_.processor, without_.clock, without_.processor, median(atOnce), input.runs);
}

void typingWithoutPause(const RtfBenchInput &input)
{
    std::vector<Stall> stalls[2];
    std::vector<double> copiedAfter;
    for (int run = 0; run < input.runs; ++run) {
        for (const bool withCopies : {false, true}) {
            OpenDocument document(input.path, withCopies);
            document.editor.moveCursor(QTextCursor::End);
            const QDateTime start = QDateTime::currentDateTime();
            qint64 keys = 0;
            qint64 copied = -1;
            qint64 nextLook = 0;
            const Stall stall = longestGap(7000, [&](qint64 elapsed) {
                if (elapsed >= keys * 100) {
                    typeKey(document.editor, u'a' + char16_t(keys % 26));
                    ++keys;
                }
                if (withCopies && copied < 0 && elapsed >= nextLook) {
                    nextLook = elapsed + 20;
                    if (copiedSince(start))
                        copied = elapsed;
                }
            });
            stalls[withCopies].push_back(stall);
            if (withCopies) {
                copiedAfter.push_back(double(copied));
                std::printf("run %d: typing without a pause, longest stall %.1f ms (processor "
                            "%.1f ms) with copies, %.1f ms (%.1f ms) without; first copy after "
                            "%lld ms\n",
                            run + 1, stalls[1].back().clock, stalls[1].back().processor,
                            stalls[0].back().clock, stalls[0].back().processor, copied);
            }
        }
    }
    const Stall with_ = medians(stalls[1]);
    const Stall without_ = medians(stalls[0]);
    std::printf("typing without a pause in %s: first copy after %.0f ms, longest stall %.1f ms, "
                "in processor time %.1f ms (without copies %.1f ms, %.1f ms), medians of %d "
                "runs\n",
                qPrintable(input.path), median(copiedAfter), with_.clock, with_.processor,
                without_.clock, without_.processor, input.runs);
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
    typingWithoutPause(*input);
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
