// The caret's line and column in the status panel, after a click in the editor.
#include "app/Unit1.h"
#include "textcommands/LineRules.h"

#include "platform/richedit/RichEdit.h"

void TForm1::REClick()
{
    const int start = RE->SelStart();
    const int line = RE->lineFromChar(start);
    const int column = start - RE->lineIndex(line);
    LLigne->setText(caretPositionText(line + 1, column + 1));
}
