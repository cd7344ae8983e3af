#pragma once

#include <QString>

namespace rtf {

// The target of a HYPERLINK field instruction ("HYPERLINK "url" \l "mark""
// gives "url#mark"), or an empty string for any other field.
QString hyperlinkTarget(const QString &instruction);

// The text a MACROBUTTON field shows ("MACROBUTTON NoMacro [Name]" gives
// "[Name]"), or an empty string for any other field.
QString macroButtonText(const QString &instruction);

} // namespace rtf
