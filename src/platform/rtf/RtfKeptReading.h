#pragma once

// How the reader makes kept RTF out of the groups it keeps (RtfKept.cpp).
#include "platform/rtf/RtfKept.h"

#include <QByteArrayView>

namespace rtf {

class CodePage;
struct HeadTables;

// What the source's RTF means: its tables, and the state where a kept group
// starts.
struct KeptSource {
    const HeadTables &tables;
    int documentCodePage;
    int defaultFont;
    const CodePage *start; // the code page in effect at the group's start
    int unicodeSkip;       // \uc there
};

// Adds a group of the source, its braces included, to kept: its text
// decoded and written as the writer writes text, its font and colour numbers
// turned into indexes of kept's own lists. Any bytes are safe.
void appendKept(KeptRtf &kept, QByteArrayView slice, const KeptSource &source);
// Adds a control word without a parameter, e.g. "chatn".
void appendKeptWord(KeptRtf &kept, QByteArrayView word);
// Writes kept's RTF in its one spelling, so that reading a document written
// from it gives the same bytes again.
void finishKept(KeptRtf &kept);

} // namespace rtf
