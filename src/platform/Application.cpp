/*
 * Sets up the application object, its translation and its icon theme, and turns exceptions
 * escaping event delivery into error boxes.
 */
#include "platform/Application.h"

#include "platform/ErrorBox.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTranslator>

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    // No display name: it would be appended to every window's title, and the
    // windows show their own captions as they are.
    setApplicationName(QStringLiteral("ondaline"));
    // Runs after the QApplication base is built, because the function returns early while no
    // instance exists.
    installApplicationResources();
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // The exception stops here instead of unwinding through Qt's event loop; false reports the
        // event as not handled.
        reportException(std::current_exception());
        return false;
    }
}

void installApplicationResources()
{
    static bool installed = false;
    // The flag is set only past this test, so a call made too early does not use up the one
    // installation.
    if (installed || !QCoreApplication::instance())
        return;
    installed = true;

    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_fr"), dir))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;

    // Some platforms (offscreen among them) look for icon themes nowhere.
    QStringList iconPaths = QIcon::themeSearchPaths();
    // Added after the existing paths, which therefore keep their precedence.
    for (const QString &dir :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                   QStandardPaths::LocateDirectory))
        if (!iconPaths.contains(dir))
            iconPaths << dir;
    QIcon::setThemeSearchPaths(iconPaths);

    // hicolor is the bare fallback theme, so it counts as no theme chosen.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == u"hicolor")
        QIcon::setThemeName(QStringLiteral("breeze"));
    QIcon::setFallbackThemeName(QStringLiteral("breeze"));
}
