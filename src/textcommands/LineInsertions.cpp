// The symbol line and the date stamp.
#include "app/Unit1.h"

// The body comes with the line insertions.
void TForm1::AjoutLigneExecute() {}
