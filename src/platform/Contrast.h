#pragma once

#include <QColor>

// Relative luminance of a colour, from 0 (black) to 1 (white), as the web's
// accessibility guidelines define it.
double relativeLuminance(const QColor &color);

// The contrast ratio of two colours, from 1 (the same) to 21 (black on
// white). Text wants at least 4.5, pictures and outlines at least 3.
double contrastRatio(const QColor &a, const QColor &b);
