#pragma once

#include <QString>

namespace rtf {

// The target of a HYPERLINK field instruction ("HYPERLINK "url" \l "mark""
// gives "url#mark"), or an empty string for any other field.
QString hyperlinkTarget(const QString &instruction);

} // namespace rtf
