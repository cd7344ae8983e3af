/*
 * Builds a document's text block by block, putting each list paragraph's label ahead of what
 * blockPlainText returns for it.
 */
#include "platform/documentfile/DocumentText.h"

#include "platform/documentfile/DocumentFile.h"
#include "platform/rtf/RtfWriterLists.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

QString listLabel(const QTextBlock &block)
{
    const QTextList *list = block.textList();
    if (!list)
        return {};
    return rtf::ListTable::itemText(list->format(), list->itemNumber(block));
}

QString documentTextWithListLabels(const QTextDocument &document)
{
    QString text;
    text.reserve(document.characterCount());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The separator goes in before the label, so that the label begins its line; the first
        // block gets no separator.
        if (block != document.begin())
            text += u'\n';
        if (const QTextList *list = block.textList())
            text += rtf::ListTable::labelInText(list->format(), list->itemNumber(block));
        text += blockPlainText(block);
    }
    return text;
}
