/*
 * Loads a document into the editor in a chosen mode and supplies the indenting step applied during
 * the load.
 */
#include "documents/DocumentReading.h"

#include "platform/BusyCursor.h"

RichEdit::Preparation rtfTreatment(int step)
{
    return [step](QTextDocument &document) { RichEdit::indentFromFirstParagraph(document, step); };
}

void readInMode(RichEdit *editor, const QString &path, bool plainText,
                const RichEdit::Preparation &prepare)
{
    const bool before = editor->PlainText();
    // Set before the load, so a failure has to put the former mode back.
    editor->setPlainTextMode(plainText);
    const BusyCursor busy;
    try {
        editor->LoadFromFile(path, prepare);
    } catch (...) {
        editor->setPlainTextMode(before);
        throw;
    }
}
