#pragma once

#include <memory>

class QPrinter;
class QWidget;

// The common dialogs the commands show. The program uses Qt's; tests may
// install a scripted set.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Page setup for the printer; false when cancelled.
    virtual bool pageSetup(QPrinter &printer, QWidget *parent) = 0;
    // Choice of the printer and its settings; false when cancelled.
    virtual bool printerSetup(QPrinter &printer, QWidget *parent) = 0;
};

// The dialogs in use.
Dialogs &dialogs();
// Replaces them (tests); null restores Qt's.
void setDialogs(std::unique_ptr<Dialogs> replacement);

// The printer that printing uses, set up once for A4 paper with 25 mm
// margins; the page and printer setups change it.
QPrinter &documentPrinter();
