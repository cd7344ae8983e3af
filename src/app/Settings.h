#pragma once

#include <QString>

// The author's web site, opened by the header's site button.
inline const QString kAuthorWebSite = QStringLiteral("https://www.ondaline.fr/");
