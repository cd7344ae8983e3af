#pragma once

#include "platform/richedit/RichEditFormats.h"

#include <QAbstractPrintDialog>
#include <QColorDialog>
#include <QFontDialog>

#include <memory>

class QDialog;
class QPrintDialog;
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

// The printer that printing uses, set up once for the page of
// documentPageLayout(); the page and printer setups change it.
QPrinter &documentPrinter();

// Hides the completion lists of the dialog's fields when it closes: a list
// left open would stay over the window and take the next click.
void closeCompletionsWithDialog(QDialog *dialog);

// Qt's print dialog on printer as it is set up now (its printer or its PDF
// file, its settings), listing the printers installed now. Beside them it
// offers Qt's own print to a PDF file, on which it opens when no printer is
// installed; pdfFile is the file it proposes while the printer names none.
QPrintDialog *newPrintDialog(QPrinter &printer, QAbstractPrintDialog::PrintDialogOptions options,
                             const QString &pdfFile, QWidget *parent);

// A new print dialog in place of dialog, which it deletes: the same parent,
// name and options, on the printer as it is set up now.
QPrintDialog *renewPrintDialog(QPrintDialog *dialog, const QString &pdfFile);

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
