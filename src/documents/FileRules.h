#pragma once

#include <QString>

// A file is a formatted document when its extension, exactly as written
// ("lettre.rtf", not "LETTRE.RTF"), names a format that the editor reads in
// its rich-text mode: the roads read it in that mode, whatever mode the
// editor was in, and indent it.
bool isFormattedDocument(const QString &path);
