/*
 * Hands an address to xdg-open as a detached process, unless a launcher function has been set;
 * that function then takes the call and its result is returned.
 */
#include "platform/Launcher.h"

#include <QProcess>

static BrowserLauncher &currentLauncher()
{
    static BrowserLauncher launcher;
    return launcher;
}

bool openInBrowser(const QUrl &url)
{
    if (currentLauncher())
        return currentLauncher()(url);
    const QString target = url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded);
    return QProcess::startDetached(QStringLiteral("xdg-open"), {target});
}

void setBrowserLauncher(BrowserLauncher launcher)
{
    currentLauncher() = std::move(launcher);
}
