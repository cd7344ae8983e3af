#pragma once

#include <QStringList>

// What the program does between creating the application object and showing
// the main window: the dictionary's lists are created, then Form1 and Form2
// with their creation handlers. An error in a creation handler is shown in
// the error box and start-up goes on.
void createForms();

// Destroys the two windows (end of the program).
void destroyForms();

// The program, once its application object is made: the windows created, the
// main window shown with arguments as the command line, the event loop run
// until the program ends (SIGTERM and SIGHUP end it as its close button
// does), the windows destroyed. Returns the exit code.
int runProgram(const QStringList &arguments);

// The program's own arguments (without the program's name), read by the main
// window when it first shows: the first one names a document to open. None
// unless the entry point gives them.
void setProgramArguments(const QStringList &arguments);
const QStringList &programArguments();
