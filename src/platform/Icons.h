#pragma once

#include <QIcon>

// An icon of the freedesktop theme by its standard name (Breeze when the
// desktop's theme lacks it).
QIcon themeIcon(const char *name);

// icon as it reads on background: a picture drawn in one colour that would
// hardly stand out from it (dark pictures of a light theme on a dark place,
// light ones of a dark theme on a light place) is drawn in black or white
// instead, whichever stands out more. Pictures of several colours, and
// those that read well, are left as they are.
QIcon readableIcon(const QIcon &icon, const QColor &background);
