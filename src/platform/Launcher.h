#pragma once

#include <QUrl>

#include <functional>

// Opens an address or a local file in the desktop's browser. The launch goes
// through an argument list, never a shell command line. Returns false when
// the browser could not be started.
bool openInBrowser(const QUrl &url);

// Replaces the launcher (tests); an empty function restores the desktop's.
using BrowserLauncher = std::function<bool(const QUrl &)>;
void setBrowserLauncher(BrowserLauncher launcher);
