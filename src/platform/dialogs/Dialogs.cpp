#include "platform/dialogs/Dialogs.h"

#include <QFontInfo>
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

ColorDialog::ColorDialog(QWidget *parent) : QColorDialog(parent)
{
    // Qt's own dialog, so that it is French and modal like the others.
    setOption(QColorDialog::DontUseNativeDialog);
}

bool ColorDialog::Execute()
{
    setCurrentColor(m_color);
    if (exec() != QDialog::Accepted)
        return false;
    m_color = selectedColor();
    return true;
}

FontDialog::FontDialog(QWidget *parent) : QFontDialog(parent)
{
    setOption(QFontDialog::DontUseNativeDialog);
}

bool FontDialog::Execute()
{
    setCurrentFont(Font.toFont());
    if (exec() != QDialog::Accepted)
        return false;
    const QFont font = selectedFont();
    FontAttributes chosen = FontAttributes::fromFont(font, Font.color);
    // The face decides whether the pitch is fixed; a variable pitch the
    // selection had stays said.
    if (QFontInfo(font).fixedPitch())
        chosen.pitch = FontAttributes::Pitch::Fixed;
    else if (Font.pitch == FontAttributes::Pitch::Variable)
        chosen.pitch = FontAttributes::Pitch::Variable;
    else
        chosen.pitch = FontAttributes::Pitch::Default;
    // A face missing here (Calibri) is listed under its stand-in (Carlito):
    // left as it was, it keeps its own name.
    if (chosen.name == QFontInfo(Font.toFont()).family())
        chosen.name = Font.name;
    Font = chosen;
    return true;
}
