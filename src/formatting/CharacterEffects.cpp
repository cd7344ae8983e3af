// Highlighter, subscript and superscript, redo.
#include "app/Unit1.h"

#include "platform/actions/Action.h"
#include "platform/richedit/RichEdit.h"

namespace {

// Whether the selection carries a position effect throughout.
bool selectionHas(const RichEdit &editor, quint32 effect)
{
    CharFormat format;
    format.dwMask = CFM_SUBSCRIPT;
    editor.getCharFormat(format);
    return format.dwEffects & effect;
}

// One mask for both effects, so that each replaces the other.
void setPositionEffect(RichEdit &editor, quint32 effect)
{
    CharFormat format;
    format.dwMask = CFM_SUBSCRIPT;
    format.dwEffects = effect;
    editor.setCharFormat(format);
}

} // namespace

void TForm1::FontHighlightActnExecute()
{
    // The window's flag decides, not the text's own background.
    CharFormat format;
    format.dwMask = CFM_BACKCOLOR;
    if (SurlignageActif == 0) {
        format.crBackColor = QColor(255, 255, 0);
        SurlignageActif = 1;
    } else {
        format.dwEffects = CFE_AUTOBACKCOLOR;
        SurlignageActif = 0;
    }
    RE->setCharFormat(format);
}

void TForm1::FontSubscriptActnUpdate()
{
    FontSubscriptActn->setChecked(selectionHas(*RE, CFE_SUBSCRIPT));
}

void TForm1::FontSubscriptActnExecute()
{
    setPositionEffect(*RE, FontSubscriptActn->isChecked() ? CFE_SUBSCRIPT : 0);
}

void TForm1::FontSuperScriptActnUpdate()
{
    FontSuperScriptActn->setChecked(selectionHas(*RE, CFE_SUPERSCRIPT));
}

void TForm1::FontSuperScriptActnExecute()
{
    setPositionEffect(*RE, FontSuperScriptActn->isChecked() ? CFE_SUPERSCRIPT : 0);
}

void TForm1::RefaireExecute()
{
    RE->redo();
}
