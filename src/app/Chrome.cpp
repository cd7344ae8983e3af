// The frameless window's own chrome: moving by the header, maximising and
// restoring, closing, and the help and site links.
#include "app/Settings.h"
#include "app/Unit1.h"

#include "platform/ErrorBox.h"
#include "platform/Launcher.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWindow>

void TForm1::PEnteteMouseDown()
{
    // Any button starts the move: the window manager follows the mouse until
    // it is released.
    if (QWindow *window = windowHandle())
        window->startSystemMove();
}

void TForm1::Label20MouseDown()
{
    PEnteteMouseDown();
}

void TForm1::BDE1MouseDown()
{
    PEnteteMouseDown();
}

void TForm1::BAD2Click()
{
    const Qt::WindowStates state = windowState();
    if (state & Qt::WindowMinimized)
        return;
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen))
        setWindowState(state & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    else
        setWindowState(state | Qt::WindowMaximized);
}

void TForm1::PEnteteDblClick()
{
    BAD2Click();
}

void TForm1::BB3Click()
{
    // Ends the program after the current event, without asking about the
    // document: its recovery copy keeps what was not saved.
    keepRecoveryCopy();
    QCoreApplication::exit(0);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    keepRecoveryCopy();
    QWidget::closeEvent(event);
}

void TForm1::openHelpPage(const QString &fileName)
{
    const QString path = DossierProgramme + fileName;
    if (!openInBrowser(QUrl::fromLocalFile(path)))
        ShowMessage(QStringLiteral("Impossible de lancer InternetExplorer."));
}

void TForm1::BA00Click()
{
    openHelpPage(QStringLiteral("/Scribone.html"));
}

void TForm1::SpeedButton1Click()
{
    openHelpPage(QStringLiteral("/Scribone.html"));
}

void TForm1::BI0Click()
{
    // A site that cannot be opened is not reported.
    openInBrowser(QUrl(kAuthorWebSite));
}
