#pragma once

class TForm1;

// Makes FontName owner-drawn: its entries, and the closed box, are drawn and
// measured by the window's FontNameDrawItem and FontNameMeasureItem.
void installFontNameDrawing(TForm1 &form);
