// The two saves and printing.
#include "app/Unit1.h"

void TForm1::SauveFSExecute()
{
    // Filled by the RTF save.
}
