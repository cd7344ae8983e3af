// Font size steps, the font dialog and the colour commands.
#include "app/Unit1.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/richedit/RichEdit.h"
#include "platform/text/TextUtils.h"

#include <QComboBox>
#include <QLineEdit>

void TForm1::FontNameChange()
{
    RE->setSelFaceName(FontName->currentText());
}

void TForm1::FontSizeChange()
{
    // A text that is no whole number ends here, in the error box.
    RE->setSelSize(StrToInt(FontSize->text()));
}

// The size steps leave FontSize alone: it does not follow the selection.
void TForm1::FontGrowSizeActnExecute()
{
    RE->setSelSize(RE->selSize() + 1);
}

void TForm1::FontShrinkSizeActnExecute()
{
    RE->setSelSize(RE->selSize() - 1);
}

void TForm1::PoliceExecute()
{
    createDialogs();
    FontDialog1->Font = RE->selFont();
    if (FontDialog1->Execute())
        RE->setSelFont(FontDialog1->Font);
    RE->setFocus();
}

void TForm1::FontColorActnExecute()
{
    createDialogs();
    if (!ColorDialog1->Execute())
        return;
    RE->setSelColor(ColorDialog1->Color());
    RE->setFocus();
}

void TForm1::ColorFondExecute()
{
    createDialogs();
    if (!ColorDialog1->Execute())
        return;
    RE->setPageColor(ColorDialog1->Color());
}
