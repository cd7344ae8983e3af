// Times « Rechercher et remplacer » on the large French document of the RTF
// test corpus. First on the document alone, read into a QTextDocument:
// finding every occurrence of a search, replacing them all as one edit block
// (the search included), and finding the next occurrence from the middle of
// the document. Then in the shown window through the dialog: « Tout
// remplacer » until the window has painted the result, the longest stall of
// the event loop in the two seconds after it (the layout is done again in
// steps meanwhile), and the Ctrl+Z that takes it back until painted.
// Usage: bench_replace [FILE] [RUNS]; prints each run and the medians, in
// milliseconds.
#include "RtfBenchSupport.h"

#include "app/Startup.h"
#include "app/Unit1.h"
#include "textcommands/ReplaceDialog.h"
#include "textcommands/Replacement.h"

#include "platform/Application.h"
#include "platform/actions/Action.h"
#include "platform/richedit/RichEdit.h"
#include "platform/rtf/RtfReader.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

struct Search {
    const char *name;
    FindOptions options;
    QString replacement;
};

FindOptions sought(const QString &text, bool wholeWord, bool ignoreAccents)
{
    FindOptions options;
    options.text = text;
    options.wholeWord = wholeWord;
    options.ignoreAccents = ignoreAccents;
    return options;
}

double timed(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

void report(const char *what, const char *name, const std::vector<double> &times)
{
    std::printf("%s « %s »: median %.1f ms (runs:", what, name, median(times));
    for (double time : times)
        std::printf(" %.1f", time);
    std::printf(")\n");
}

// The document alone: no editor, no layout.
void timeDocument(const QByteArray &rtf, const QList<Search> &searches, int runs)
{
    QTextDocument document;
    rtf::read(rtf, document);
    const int end = document.characterCount() - 1;
    std::printf("document: %d characters\n", document.characterCount());
    for (const Search &search : searches) {
        std::vector<double> finding, replacing, next;
        qsizetype count = 0;
        for (int run = 0; run < runs; ++run) {
            finding.push_back(timed(
                [&] { count = occurrencesInDocument(document, 0, end, search.options).size(); }));
            replacing.push_back(timed([&] {
                const QList<TextMatch> found =
                    occurrencesInDocument(document, 0, end, search.options);
                QTextCursor cursor(&document);
                cursor.beginEditBlock();
                replaceOccurrences(cursor, found, search.replacement);
                cursor.endEditBlock();
            }));
            document.undo();
            if (document.characterCount() - 1 != end)
                std::printf("the undo did not restore the document\n");
            next.push_back(timed([&] { findInDocument(document, end / 2, end, search.options); }));
        }
        std::printf("« %s »: %lld occurrences\n", search.name, qlonglong(count));
        report("every occurrence found", search.name, finding);
        report("all replaced, one edit block", search.name, replacing);
        report("next occurrence from the middle", search.name, next);
    }
    // Nothing to find: a find-next reads the whole document, then again from
    // the top.
    std::vector<double> absent;
    for (int run = 0; run < runs; ++run)
        absent.push_back(timed([&] {
            findInDocument(document, end / 2, end, sought(QStringLiteral("zzzq"), false, true));
            findInDocument(document, 0, end, sought(QStringLiteral("zzzq"), false, true));
        }));
    report("next occurrence, none in the document", "zzzq", absent);
}

// The shown window, through the dialog.
void timeWindow(const QString &path, const QList<Search> &searches, int runs)
{
    Form1->WMDropFiles({path});
    QCoreApplication::processEvents();
    Form1->Remplacer->trigger();
    auto *dialog = Form1->findChild<ReplaceDialog *>();
    auto *replaceAll = dialog->findChild<QPushButton *>(QStringLiteral("ReplaceAll"));
    auto *status = dialog->findChild<QLabel *>(QStringLiteral("Status"));

    // A tick every 5 ms; the longest gap between two is the longest time the
    // event loop, and with it the painting, stood still.
    QElapsedTimer sinceTick;
    qint64 longestStall = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longestStall = std::max(longestStall, sinceTick.restart()); });

    for (const Search &search : searches) {
        dialog->findChild<QLineEdit *>(QStringLiteral("FindText"))->setText(search.options.text);
        dialog->findChild<QLineEdit *>(QStringLiteral("ReplaceText"))->setText(search.replacement);
        dialog->findChild<QCheckBox *>(QStringLiteral("WholeWord"))
            ->setChecked(search.options.wholeWord);
        dialog->findChild<QCheckBox *>(QStringLiteral("IgnoreAccents"))
            ->setChecked(search.options.ignoreAccents);
        std::vector<double> painted, stalls, undone;
        QString said;
        for (int run = 0; run < runs; ++run) {
            QCoreApplication::processEvents();
            painted.push_back(timed([&] {
                replaceAll->click();
                Form1->RE->viewport()->repaint();
            }));
            said = status->text();
            longestStall = 0;
            sinceTick.start();
            ticker.start();
            QElapsedTimer after;
            after.start();
            while (after.elapsed() < 2000)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            ticker.stop();
            stalls.push_back(double(longestStall));
            undone.push_back(timed([&] {
                Form1->RE->undo();
                Form1->RE->viewport()->repaint();
            }));
            QCoreApplication::processEvents();
        }
        std::printf("window « %s »: %s\n", search.name, qPrintable(said));
        report("window, « Tout remplacer » until painted", search.name, painted);
        report("window, longest stall in the 2 s after", search.name, stalls);
        report("window, Ctrl+Z until painted", search.name, undone);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    const std::optional<RtfBenchInput> input = rtfBenchInput(argc, argv);
    if (!input)
        return 1;
    const QList<Search> searches{
        {"de, mot entier", sought(QStringLiteral("de"), true, false), QStringLiteral("du")},
        {"de", sought(QStringLiteral("de"), false, false), QStringLiteral("DE")},
        {"ete, accents ignorés", sought(QStringLiteral("ete"), false, true),
         QStringLiteral("hiver")},
    };
    timeDocument(input->data, searches, input->runs);
    createForms();
    Form1->show();
    QCoreApplication::processEvents();
    timeWindow(input->path, searches, std::min(input->runs, 3));
    destroyForms();
    return 0;
}
