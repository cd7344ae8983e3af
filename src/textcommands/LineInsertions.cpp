// The symbol line and the date stamp, inserted above the caret's line.
#include "app/Unit1.h"
#include "textcommands/LineRules.h"

#include "platform/richedit/RichEdit.h"

#include <QComboBox>
#include <QDate>

void TForm1::ComboBox1Click()
{
    // The finished line is kept in LigneSymboles, so AjoutLigneExecute can insert it again and
    // again without going back to the list.
    LigneSymboles = symbolLine(ComboBox1->currentText());
}

void TForm1::AjoutLigneExecute()
{
    if (RE->wholeText().isEmpty())
        return;
    RE->insertLine(RE->lineFromChar(RE->SelStart()), LigneSymboles);
    RE->viewport()->update();
}

void TForm1::SDateREClick()
{
    const int line = RE->lineFromChar(RE->SelStart());
    // An empty document gets no stamp, just as it gets no symbol line.
    if (RE->document()->isEmpty())
        return;
    RE->insertLine(line, dateStamp(QDate::currentDate(), dateLocale()));
}
