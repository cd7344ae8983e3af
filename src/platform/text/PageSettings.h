#pragma once

#include <QPageLayout>

// The page of documents that say nothing of their own: A4, or US Letter where
// the system measures in US units, with 25 mm margins on all four sides,
// until the page setup changes it. Printing lays such documents out on it,
// and the RTF writer writes it into them, so that other programs do too.
QPageLayout documentPageLayout();
void setDocumentPageLayout(const QPageLayout &layout);
