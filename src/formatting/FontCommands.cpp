// Font size steps, the font dialog and the colour commands.
#include "app/Unit1.h"

// The bodies come with the font and colour commands.
void TForm1::FontGrowSizeActnExecute() {}
void TForm1::FontShrinkSizeActnExecute() {}
void TForm1::PoliceExecute() {}
void TForm1::FontColorActnExecute() {}
void TForm1::ColorFondExecute() {}
