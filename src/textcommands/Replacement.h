#pragma once

// Finding and replacing in a document: the work of « Rechercher et
// remplacer », free of its dialog. Positions are the document's.
#include "platform/dialogs/TextMatching.h"

class QTextCursor;
class QTextDocument;

// The first occurrence lying within [from, to), read paragraph by paragraph
// from from: a near occurrence costs no reading of the whole document.
TextMatch findInDocument(const QTextDocument &document, qsizetype from, qsizetype to,
                         const FindOptions &options);

// Every occurrence lying within [from, to), in order, from one reading of
// the document's text.
QList<TextMatch> occurrencesInDocument(const QTextDocument &document, qsizetype from, qsizetype to,
                                       const FindOptions &options);

// Whether the length characters at position are an occurrence, as a search
// would find them there (a whole word among its neighbours, for one).
bool isOccurrence(const QTextDocument &document, qsizetype position, qsizetype length,
                  const FindOptions &options);

// Puts replacement in place of each occurrence (in order, none overlapping)
// in the format of the occurrence's first character, from the last one
// back, so that the positions still to come stay valid. The caller groups
// them into one undo step.
void replaceOccurrences(QTextCursor &cursor, const QList<TextMatch> &occurrences,
                        const QString &replacement);
