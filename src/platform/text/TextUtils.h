#pragma once

#include <QString>

// Removes every character up to U+0020 (spaces and control characters) at
// both ends.
QString Trim(const QString &text);

// Path parts, "/" being the only separator.
// The part behind the last separator: "a/b/notes.rtf" gives "notes.rtf".
QString ExtractFileName(const QString &path);
// From the last "." behind the last separator, the dot included; empty when
// the name has none ("a/dir.v2/notes" has none).
QString ExtractFileExt(const QString &path);
// The part before the last separator, without it; the root keeps it ("/").
QString ExtractFileDir(const QString &path);

// The text as a whole number (decimal, or hexadecimal behind "$" or "0x",
// leading spaces and a sign allowed); raises ConversionError
// "'%s' n'est pas une valeur entière correcte" otherwise.
int StrToInt(const QString &text);

// The system's reason for a failed file operation, in French, from an errno
// value.
QString systemErrorReason(int errorNumber);
