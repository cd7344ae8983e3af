// Highlighter, subscript and superscript, redo.
#include "app/Unit1.h"

// The bodies come with the character effects.
void TForm1::FontHighlightActnExecute() {}
void TForm1::FontSubscriptActnExecute() {}
void TForm1::FontSubscriptActnUpdate() {}
void TForm1::FontSuperScriptActnExecute() {}
void TForm1::FontSuperScriptActnUpdate() {}
void TForm1::RefaireExecute() {}
