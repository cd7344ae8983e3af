#pragma once

#include "platform/richedit/RichEditFormats.h"

#include <QColorDialog>
#include <QFontDialog>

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

// The colour dialog component: opens on the colour last confirmed (black at
// first) and keeps it when cancelled.
class ColorDialog : public QColorDialog {
    Q_OBJECT
public:
    explicit ColorDialog(QWidget *parent = nullptr);
    QColor Color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    // Shows the dialog modally; false when cancelled.
    bool Execute();

private:
    QColor m_color = Qt::black;
};

// The font dialog component. Qt's dialog knows no colour: the one loaded with
// the font goes back with it unchanged.
class FontDialog : public QFontDialog {
    Q_OBJECT
public:
    explicit FontDialog(QWidget *parent = nullptr);
    FontAttributes Font;
    // Shows the dialog modally on Font; on OK, Font takes the chosen font.
    bool Execute();
};
