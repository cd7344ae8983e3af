// Paragraph numbering: the numbering button and its six styles.
#include "app/Unit1.h"

#include "platform/actions/Action.h"
#include "platform/actions/CommandTarget.h"
#include "platform/richedit/RichEdit.h"

#include <utility>

namespace {

// The number followed by a period: "1.", "I.", "a.".
constexpr unsigned short kDotStyle = 0x200;
// Twips between the number and the text.
constexpr unsigned short kNumberingTab = 350;

} // namespace

bool TForm1::AppliqueNumerotation(unsigned short numbering, unsigned short style)
{
    ParaFormat format;
    format.dwMask = PFM_NUMBERING | PFM_NUMBERINGSTART | PFM_NUMBERINGSTYLE;
    format.wNumbering = numbering;
    format.wNumberingStart = 1;
    format.wNumberingStyle = style;
    RE->setParaFormat(format);

    ParaFormat tab;
    tab.dwMask = PFM_NUMBERINGTAB;
    tab.wNumberingTab = kNumberingTab;
    return RE->setParaFormat(tab);
}

void TForm1::NumberNoneActnExecute()
{
    AppliqueNumerotation(0, 0);
}

void TForm1::NumberArabicDotActnExecute()
{
    AppliqueNumerotation(2, kDotStyle);
}

void TForm1::NumberUpperRomanActnExecute()
{
    AppliqueNumerotation(6, kDotStyle);
}

void TForm1::NumberUpperActnExecute()
{
    AppliqueNumerotation(4, kDotStyle);
}

void TForm1::NumberLowerDotActnExecute()
{
    AppliqueNumerotation(3, kDotStyle);
}

void TForm1::NumberLowerRomanActnExecute()
{
    AppliqueNumerotation(5, kDotStyle);
}

void TForm1::NombresExecute()
{
    // The update has just run: checked means the caret's paragraph is numbered.
    if (Nombres->isChecked())
        NumberNoneActn->execute();
    else
        NumberArabicDotActn->execute();
}

void TForm1::NombresUpdate()
{
    ParaFormat format;
    format.dwMask = PFM_STARTINDENT;
    RE->getParaFormat(format);
    const int numbering = format.wNumbering;
    const bool dotted = format.wNumberingStyle == kDotStyle;

    // Bullets (kind 1) do not count as numbering.
    Nombres->setChecked(numbering >= 2);
    NumberNoneActn->setChecked(numbering == 0);
    const std::pair<Action *, int> kinds[] = {
        {NumberArabicDotActn, 2},  {NumberUpperActn, 4},      {NumberLowerDotActn, 3},
        {NumberUpperRomanActn, 6}, {NumberLowerRomanActn, 5},
    };
    for (const auto &[action, kind] : kinds)
        action->setChecked(numbering == kind && dotted);

    Nombres->setEnabled(commandTarget(this) == RE);
}
