#pragma once

// What the program does between creating the application object and showing
// the main window: the dictionary's lists are created, then Form1 and Form2
// with their creation handlers. An error in a creation handler is shown in
// the error box and start-up goes on.
void createForms();

// Destroys the two windows (end of the program).
void destroyForms();
