#pragma once

#include "platform/rtf/RtfControlWords.h"
#include "platform/rtf/RtfState.h"

#include <QTextListFormat>

#include <optional>

namespace rtf {

struct HeadTables;

// The Qt list style for an RTF number format (\levelnfc), or none for a format
// without Qt equivalent.
std::optional<QTextListFormat::Style> listStyleForNumberFormat(int numberFormat);

// Fills prefix and suffix of a numbered list format from an RTF level text.
void applyLevelText(QTextListFormat &format, const QString &levelText);

// Applies a word of a \pn group; false for a word that is not about numbering.
bool applyPnWord(PnState &pn, Kw id, int parameter);

// The Qt bullet that draws a bullet character best (disc, circle or square),
// the character being in the font of that name.
QTextListFormat::Style bulletStyle(QChar bullet, const QString &font);

// The characters of a bullet as the font of that name draws them, from
// Symbol's and Wingdings' own codes to Unicode; empty when a character is
// not known there (Qt's nearest bullet then stands for it).
QString bulletCharacter(const QString &bullet, const QString &font);

// The Qt list format of a legacy numbered paragraph.
QTextListFormat legacyListFormat(const PnState &pn, const HeadTables &tables);

} // namespace rtf
