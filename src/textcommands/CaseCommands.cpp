// The six case changes and the case drop-down.
#include "app/Unit1.h"

// The bodies come with the case rules.
void TForm1::ChangeCaseActnExecute() {}
void TForm1::ChangeCaseMotsActnExecute() {}
void TForm1::ChangeCaseToggleActnExecute() {}
void TForm1::ChangeCaseSentenceActnExecute() {}
void TForm1::ChangeCaseCapitalizeActnExecute() {}
void TForm1::ChangeCaseUpperActnExecute() {}
void TForm1::ChangeCaseLowerActnExecute() {}
