#pragma once

#include <QApplication>

// The application object: the one place where an exception escaping an event
// handler is caught and shown, so that the program goes on.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Loads Qt's own French translation (standard dialogs, context menus, key
// names) once for the running application, and uses the freedesktop icon
// theme with Breeze as its fallback.
void installApplicationResources();
