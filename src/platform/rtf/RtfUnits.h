#pragma once

#include "platform/text/DocumentConventions.h"

namespace rtf {

// Lengths in the document are pixels at 96 dots per inch: 15 twips each.
constexpr qreal twipsToPixels(int twips)
{
    return twips / 15.0;
}

// The first number of a list (\levelstartat, \pnstart), kept on its
// QTextListFormat where the editor and the writer look for it: Qt's lists
// always count from 1.
constexpr int ListStartProperty = ListNumberStart;

} // namespace rtf
