// The font list, the size box and its up-down: how they are drawn and wired.
#include "app/Unit1.h"

void TForm1::setupFormatting()
{
    // Filled with the font and colour commands.
}
