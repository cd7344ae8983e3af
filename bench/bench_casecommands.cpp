// Times the case commands on a 1 MB French text with formatting, shown in
// the window and laid out, each until the window has painted the result: the
// two whole-document commands with the view at the start and at the end, and
// upper case of the whole text and of its last word. Prints each run and the
// median, in milliseconds: until the view shows the result, until the whole
// document is done, and the longest the window waited in between. An argument runs only the
// commands whose name holds it.
#include "app/Startup.h"
#include "app/Unit1.h"

#include "platform/Application.h"
#include "platform/richedit/RichEdit.h"
#include "textcommands/StagedRewrite.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// About 1 MB of sentences, a bold word now and then, numbered paragraphs.
void loadDocument(QTextEdit *editor)
{
    const QStringList words{QStringLiteral("le"),          QStringLiteral("chat"),
                            QStringLiteral("été"),         QStringLiteral("à"),
                            QStringLiteral("maison"),      QStringLiteral("écrit"),
                            QStringLiteral("ô"),           QStringLiteral("jardin"),
                            QStringLiteral("aujourd'hui"), QStringLiteral("ça")};
    editor->clear();
    QTextDocument *document = editor->document();
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextListFormat list;
    list.setStyle(QTextListFormat::ListDecimal);
    int n = 0;
    for (int paragraph = 0; document->characterCount() < 1'000'000; ++paragraph) {
        if (paragraph > 0)
            cursor.insertBlock();
        if (paragraph % 10 == 0)
            cursor.createList(list);
        for (int sentence = 0; sentence < 6; ++sentence)
            for (int w = 0; w < 12; ++w, ++n) {
                const QString &word = words[(n * 7 + sentence) % words.size()];
                cursor.insertText(word, n % 50 == 0 ? bold : plain);
                cursor.insertText(w == 11 ? QStringLiteral(". ") : QStringLiteral(" "), plain);
            }
    }
    cursor.endEditBlock();
    document->setUndoRedoEnabled(true);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    createForms();
    Form1->show();
    QCoreApplication::processEvents();
    const int runs = 7;

    // Where the user is: the caret at the start, the whole text selected, or
    // the last word selected with the view at the end of the document.
    enum class Place { Start, WholeText, LastWord };
    const struct {
        const char *name;
        void (TForm1::*command)();
        Place place;
    } commands[] = {
        {"capital after a full stop", &TForm1::ChangeCaseSentenceActnExecute, Place::Start},
        {"capital at the start of each word", &TForm1::ChangeCaseCapitalizeActnExecute,
         Place::Start},
        {"capital after a full stop, view at the end", &TForm1::ChangeCaseSentenceActnExecute,
         Place::LastWord},
        {"capital at the start of each word, view at the end",
         &TForm1::ChangeCaseCapitalizeActnExecute, Place::LastWord},
        {"upper case of the whole text selected", &TForm1::ChangeCaseUpperActnExecute,
         Place::WholeText},
        {"upper case of the last word", &TForm1::ChangeCaseUpperActnExecute, Place::LastWord},
    };
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    for (const auto &command : commands) {
        if (!QString::fromLatin1(command.name).contains(only))
            continue;
        std::vector<double> times;      // until the view shows the result
        std::vector<double> wholeTimes; // until the whole document is done
        std::vector<double> steps;      // the longest wait of the window afterwards
        for (int run = 0; run < runs; ++run) {
            loadDocument(Form1->RE);
            if (command.place == Place::WholeText) {
                Form1->RE->selectAll();
            } else if (command.place == Place::LastWord) {
                QTextCursor word(Form1->RE->document());
                word.movePosition(QTextCursor::End);
                word.movePosition(QTextCursor::PreviousWord, QTextCursor::KeepAnchor, 2);
                Form1->RE->setTextCursor(word);
            }
            QCoreApplication::processEvents();
            QElapsedTimer timer;
            timer.start();
            (Form1->*command.command)();
            Form1->RE->viewport()->repaint();
            times.push_back(timer.nsecsElapsed() / 1e6);
            // The paragraphs out of view are rewritten afterwards, in steps
            // between which the window answers.
            double longestStep = 0;
            while (paragraphChangesWaiting(Form1->RE)) {
                QElapsedTimer step;
                step.start();
                QCoreApplication::processEvents();
                longestStep = std::max(longestStep, step.nsecsElapsed() / 1e6);
            }
            wholeTimes.push_back(timer.nsecsElapsed() / 1e6);
            steps.push_back(longestStep);
            std::printf("%s: run %d: %.1f ms painted, %.1f ms done, longest step %.1f ms\n",
                        command.name, run + 1, times.back(), wholeTimes.back(), longestStep);
        }
        std::printf("%s: median %.1f ms painted, %.1f ms done, longest step %.1f ms (%d "
                    "characters)\n",
                    command.name, median(times), median(wholeTimes), median(steps),
                    Form1->RE->document()->characterCount());
    }
    destroyForms();
    return 0;
}
