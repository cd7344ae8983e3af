#pragma once

#include "platform/richedit/RichEdit.h"

#include <QString>

// An RTF document's first-line indent, taken from its first paragraph, plus
// step points, given to every paragraph as part of reading it: on the
// reading thread, with nothing to undo.
RichEdit::Preparation rtfTreatment(int step);

// Reads path into the editor in the given mode, prepared as given; on
// failure the editor keeps its content and its mode, and the error goes on
// to the error box.
void readInMode(RichEdit *editor, const QString &path, bool plainText,
                const RichEdit::Preparation &prepare);
