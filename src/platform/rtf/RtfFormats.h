/*
 * Turns RTF character and paragraph state into the Qt formats that show it.
 */
#pragma once

#include "platform/rtf/RtfState.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>

namespace rtf {

struct HeadTables;

QTextCharFormat charFormat(const CharState &state, const HeadTables &tables);
QTextBlockFormat blockFormat(const ParaState &state);

} // namespace rtf
