#pragma once

#include <QIcon>

// An icon of the freedesktop theme by its standard name (Breeze when the
// desktop's theme lacks it).
QIcon themeIcon(const char *name);
