// How long the dictionary takes: start-up with the 14 word lists, and a word
// check from the click to the result drawn, on the largest list (10 letters).
// Uses the lists generated beside the executable.
//
// Run: QT_QPA_PLATFORM=offscreen build/release/bin/bench_dictionary [runs]

#include "app/Startup.h"
#include "app/Unit1.h"
#include "dictionary/Unit2.h"
#include "dictionary/WordLists.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Times in milliseconds. The first run is kept apart because it can pay costs the later ones no
// longer have.
struct Figures {
    double median;
    double low;
    double high;
    double first;
};

// Only work is inside the clock; prepare puts the state back before each run at no cost to the
// figures. runs must be at least 1, since the results are read from a list that must not be empty.
Figures measure(int runs, const std::function<void()> &prepare, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QElapsedTimer clock;
        clock.start();
        work();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    // Read before the sort, after which front() is the fastest run.
    const double first = times.front();
    std::sort(times.begin(), times.end());
    // With 15 runs this is index 7, the eighth fastest; with an even count such as 4, index 2, the
    // upper of the two middle values.
    return {times[times.size() / 2], times.front(), times.back(), first};
}

void report(const char *what, const Figures &figures, int runs)
{
    std::printf("%-52s median %7.2f ms  (min %.2f, max %.2f, first %.2f; %d runs)\n", what,
                figures.median, figures.low, figures.high, figures.first, runs);
}

// Clicks "Cliquez pour Vérifier" for word and draws the window.
void checkAndDraw(const QString &word)
{
    Form2->Edit300->setText(word);
    Form2->Verif->click();
    // repaint() draws before it returns, where update() would leave the drawing to the event loop,
    // outside the caller's clock.
    Form2->repaint();
}

// Resident memory of this process in kB, or 0 where the status file cannot be opened or has no
// such line.
long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // From "VmRSS:   20480 kB", mid(6) drops the label, and the first field of the trimmed
        // rest gives 20480.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

} // namespace

// The order of the measurements matters: the start-up runs leave behind the forms that the later
// checks use.
int main(int argc, char *argv[])
{
    // Set before the application object is built, which is when Qt chooses its platform; a value
    // already given is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // An argument that is not a number reads as 0 and so gives 3 runs.
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 15;
    const QString folder = QCoreApplication::applicationDirPath();
    const QString tenLetters = QStringLiteral("ORDINATEUR");
    const QString nineLetters = QStringLiteral("CHOCOLATS");

    report("reading the 14 lists (loadWordLists)",
           measure(
               runs, [] {}, [&] { loadWordLists(folder); }),
           runs);

    // Start-up as the program does it, up to the main window shown; the first
    // run is the cold one.
    report("start-up: createForms + Form1 shown",
           measure(
               runs, [] { destroyForms(); },
               [] {
                   createForms();
                   Form1->show();
                   QCoreApplication::processEvents();
               }),
           runs);

    // A hidden widget ignores repaint(), so the window has to be visible for the drawing to be
    // timed.
    Form2->show();
    QCoreApplication::processEvents();

    // The first check of a length fills that list's document.
    report("first check of the 10-letter list (fresh window)",
           measure(
               runs,
               [] {
                   // A new window for each run, put back in the global that checkAndDraw() goes
                   // through.
                   delete Form2;
                   Form2 = new TForm2(Form1);
                   Form2->show();
                   QCoreApplication::processEvents();
               },
               [&] { checkAndDraw(tenLetters); }),
           runs);

    // With nothing to prepare, this untimed check makes sure that even the first run follows a
    // 10-letter one.
    checkAndDraw(tenLetters);
    report("check, found, 10 letters, after a 10-letter check",
           measure(
               runs, [] {}, [&] { checkAndDraw(tenLetters); }),
           runs);
    // The untimed 9-letter check makes each timed run change length again.
    report("check, found, 10 letters, after a 9-letter check",
           measure(
               runs, [&] { checkAndDraw(nineLetters); }, [&] { checkAndDraw(tenLetters); }),
           runs);
    report("check, absent, 10 letters, after a 9-letter check",
           measure(
               runs, [&] { checkAndDraw(nineLetters); },
               [] { checkAndDraw(QStringLiteral("ORDINATEUX")); }),
           runs);
    report("Voir, 10 letters, after a 9-letter check",
           measure(
               runs, [&] { checkAndDraw(nineLetters); },
               [&] {
                   Form2->Edit300->setText(tenLetters);
                   Form2->Voir->click();
                   Form2->repaint();
               }),
           runs);

    // What the check avoids: filling a list control from the list's text.
    QPlainTextEdit naive;
    naive.resize(161, 573);
    naive.show();
    const QString &list = ListesMots[wordListSlot(10)].text();
    // The same cap goes to both calls, so the printed count is the real one: 15 runs asked for
    // give 5 here.
    report("reference: setPlainText of the 10-letter list",
           measure(
               std::min(runs, 5), [] {},
               [&] {
                   naive.setPlainText(list);
                   naive.repaint();
               }),
           std::min(runs, 5));

    const long before = residentKilobytes();
    for (int length = kShortestWord; length <= kLongestWord; ++length)
        checkAndDraw(QString(length, u'Z'));
    std::printf("memory for the 14 list documents: %ld MB\n",
                (residentKilobytes() - before) / 1024);

    // The forms are widgets, so they go while app still exists.
    destroyForms();
    return 0;
}
