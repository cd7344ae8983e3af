// The two saves and printing.
#include "app/Unit1.h"

void TForm1::SauveFSExecute()
{
    // Filled by the RTF save.
}

void TForm1::SauveFExecute()
{
    // Filled by the plain-text save.
}

void TForm1::ImprimerExecute()
{
    // Filled by printing.
}
