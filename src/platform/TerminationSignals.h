#pragma once

#include <functional>

class QObject;

// Turns SIGTERM and SIGHUP (the session ending, the system shutting down)
// into a call of handler on the window's thread, from the event loop, for as
// long as context lives. The signal handler itself only writes a byte to a
// socket: whatever must be done before the program ends is done by handler.
void onTerminationSignals(QObject *context, std::function<void()> handler);
