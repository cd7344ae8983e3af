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
        if (block != document.begin())
            text += u'\n';
        if (const QTextList *list = block.textList()) {
            text += QString(4 * (rtf::ListTable::level(list->format()) + 1), u' ');
            text += listLabel(block);
            text += u' ';
        }
        text += blockPlainText(block);
    }
    return text;
}
