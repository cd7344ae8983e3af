#include "platform/dialogs/Dialogs.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {

class QtDialogs : public Dialogs {
public:
    bool pageSetup(QPrinter &printer, QWidget *parent) override
    {
        QPageSetupDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }

    bool printerSetup(QPrinter &printer, QWidget *parent) override
    {
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(QStringLiteral("Configuration de l'impression"));
        dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
        return dialog.exec() == QDialog::Accepted;
    }
};

std::unique_ptr<Dialogs> &current()
{
    static std::unique_ptr<Dialogs> dialogs = std::make_unique<QtDialogs>();
    return dialogs;
}

} // namespace

Dialogs &dialogs()
{
    return *current();
}

void setDialogs(std::unique_ptr<Dialogs> replacement)
{
    current() = replacement ? std::move(replacement) : std::make_unique<QtDialogs>();
}

QPrinter &documentPrinter()
{
    static QPrinter *printer = [] {
        auto *p = new QPrinter(QPrinter::HighResolution);
        // A4, 25 mm margins on all four sides, and no minimum margin.
        p->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(25, 25, 25, 25), QPageLayout::Millimeter,
                                     QMarginsF(0, 0, 0, 0)));
        return p;
    }();
    return *printer;
}
