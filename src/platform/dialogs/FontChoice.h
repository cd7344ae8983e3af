#pragma once

#include "platform/richedit/RichEditFormats.h"

#include <QFont>

// What the font dialog opens on for a selection's attributes: the face that
// draws them (the face itself, or the installed face standing in for it, as
// Carlito for Calibri), in the style that face offers for their weight and
// slant, at their size, with their underline and strike-out.
QFont fontToShow(const FontAttributes &attributes);

// The attributes once the dialog is confirmed: what the user changed from
// opened to chosen is taken from chosen, and everything left alone stays as
// loaded, so that a dialog confirmed unchanged changes nothing.
FontAttributes fontChosen(const FontAttributes &loaded, const QFont &opened, const QFont &chosen);
