#pragma once

#include <QString>

// The title line shown in the header: one space for every 60 pixels of the
// window's width, then the document's name without surrounding blanks.
QString titleLine(int windowWidth, const QString &documentName);
