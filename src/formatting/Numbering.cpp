// Paragraph numbering: the numbering button and its six styles.
#include "app/Unit1.h"

// The bodies come with paragraph numbering.
void TForm1::NombresExecute() {}
void TForm1::NombresUpdate() {}
void TForm1::NumberNoneActnExecute() {}
void TForm1::NumberArabicDotActnExecute() {}
void TForm1::NumberUpperActnExecute() {}
void TForm1::NumberLowerDotActnExecute() {}
void TForm1::NumberUpperRomanActnExecute() {}
void TForm1::NumberLowerRomanActnExecute() {}
