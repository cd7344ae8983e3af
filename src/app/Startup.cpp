#include "app/Startup.h"

#include "app/Unit1.h"
#include "dictionary/Unit2.h"
#include "dictionary/WordLists.h"

#include "platform/Application.h"
#include "platform/ErrorBox.h"
#include "platform/TerminationSignals.h"

#include <QEvent>
#include <QTimer>

namespace {

// The word lists, then the two windows with their creation handlers.
void createWindows()
{
    installApplicationResources();
    createWordLists();

    // Each global is set before its creation handler runs: Form2's reads Form1.
    Form1 = new TForm1;
    guarded([] { Form1->FormCreate(); });

    Form2 = new TForm2(Form1);
    guarded([] { Form2->FormCreate(); });
}

// Makes the main window's dialogs once it has painted for the first time.
class DialogsAfterFirstPaint : public QObject {
public:
    explicit DialogsAfterFirstPaint(TForm1 *form) : QObject(form)
    {
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            // After the paint is shown on screen.
            QTimer::singleShot(0, watched, [form = static_cast<TForm1 *>(watched)] {
                guarded([form] { form->createDialogs(); });
            });
            deleteLater();
            watched->removeEventFilter(this);
        }
        return false;
    }
};

} // namespace

void createForms()
{
    createWindows();
    Form1->createDialogs();
}

void destroyForms()
{
    delete Form2;
    Form2 = nullptr;
    delete Form1;
    Form1 = nullptr;
}

static QStringList &arguments()
{
    static QStringList list;
    return list;
}

void setProgramArguments(const QStringList &list)
{
    arguments() = list;
}

const QStringList &programArguments()
{
    return arguments();
}

int runProgram(const QStringList &arguments)
{
    // Whatever dialog is open, a termination signal keeps the recovery copy
    // and ends every event loop, the dialog's own included. One that comes
    // before the program's own event loop runs (the window's first showing
    // reads the document named on the command line and may show a message)
    // keeps it from starting: that loop would forget the end asked.
    bool endAsked = false;
    QObject signalsContext;
    onTerminationSignals(&signalsContext, [&] {
        endAsked = true;
        if (Form1)
            Form1->BB3Click();
    });
    setProgramArguments(arguments);
    // The window shows first; its dialogs follow.
    createWindows();
    new DialogsAfterFirstPaint(Form1);
    Form1->show();
    if (!endAsked)
        QApplication::exec();
    destroyForms();
    return 0;
}
