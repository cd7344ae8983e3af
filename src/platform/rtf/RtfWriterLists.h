#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTextListFormat>

class QTextList;

namespace rtf {

// Lists as Word writes them: one \list per Qt list in the list table, one
// \listoverride per list, and the paragraphs pointing at it through \ls.
// Readers that do not know the list table get the numbers as text
// ({\listtext}).
class ListTable {
public:
    // The words that put a paragraph of list in its list, after \pard.
    QByteArray paragraphWords(const QTextList &list);
    // The fallback of the next paragraph of list: its number as text
    // (formatted by characterWords), for readers without list tables. No
    // \pn group beside it: readers that know both take the \pn numbering
    // over the list table and join unrelated lists into one. Paragraphs come
    // in document order, so the writer counts them rather than ask the list.
    QByteArray fallback(const QTextList &list, const QByteArray &characterWords);
    // \listtable and \listoverridetable; empty when no list was written.
    QByteArray write() const;

    // The number of item (counted from 0) of a list with this format, as
    // the list shows it: "3.", "c)", "iv.", "•".
    static QString itemText(const QTextListFormat &format, int item);

    // The list level of a list format: its indent less one, 0 to 8.
    static int level(const QTextListFormat &format);

    // What a text export writes before the text of a list's item: four
    // spaces a level, the item's number as the list shows it, a space.
    static QString labelInText(const QTextListFormat &format, int item);

private:
    QHash<const QTextList *, int> m_numbers; // \ls
    QHash<const QTextList *, int> m_items;   // paragraphs written so far
    QList<QTextListFormat> m_formats;        // by \ls - 1
};

} // namespace rtf
