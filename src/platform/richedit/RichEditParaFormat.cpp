/*
 * Reads and changes the indent and numbering of the paragraphs the selection touches, and inserts
 * page breaks. selectedBlocks decides which paragraphs those are, and the getters and setters for
 * the selection start from its list. An indent here is that of the first line, moved through the
 * left margin, and numbering lives in the QTextList that paragraphs share. setParaFormat checks
 * the whole request before it edits, then applies the indent and the numbering as one undo step.
 * indentFromFirstParagraph stands apart: it indents a whole document given to it, outside the undo
 * history.
 */
#include "platform/richedit/RichEdit.h"

#include "platform/model/DocumentModel.h"
#include "platform/richedit/ListNumbering.h"
#include "platform/text/DocumentConventions.h"

#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>

namespace {

// The text indent counts from the left margin and may be negative: a margin of 40 with an indent
// of -20 starts the first line at 20.
int firstIndentTwips(const QTextBlock &block)
{
    const QTextBlockFormat format = block.blockFormat();
    return documentUnitsToTwips(format.leftMargin() + format.textIndent());
}

// A paragraph's numbering as the paragraph format reports it.
ParaFormat numberingOf(const QTextBlock &block)
{
    // A paragraph outside any list keeps the zeros of a new record. dwMask stays 0 too, for
    // getParaFormat to fill.
    ParaFormat format;
    format.dxStartIndent = firstIndentTwips(block);
    if (const QTextList *list = block.textList()) {
        const QTextListFormat listFormat = list->format();
        format.wNumbering = quint16(numberingForListStyle(listFormat.style()));
        format.wNumberingStyle = quint16(numberingStyleOf(listFormat));
        format.wNumberingStart = quint16(numberingStartOf(listFormat));
        format.wNumberingTab = quint16(numberingTabOf(listFormat));
    }
    return format;
}

// Members not named in dwMask keep what the list already had. The result of applyNumberingStyle
// can be ignored because setParaFormat has tried the style beforehand.
void updateListFormat(QTextListFormat &list, const ParaFormat &format)
{
    if (format.dwMask & PFM_NUMBERINGSTYLE)
        applyNumberingStyle(list, format.wNumberingStyle);
    if (format.dwMask & PFM_NUMBERINGSTART)
        list.setProperty(ListNumberStart, int(format.wNumberingStart));
    if (format.dwMask & PFM_NUMBERINGTAB)
        list.setProperty(ListNumberTab, int(format.wNumberingTab));
}

} // namespace

// Gives the paragraphs in document order, at least one even without a selection, so callers take
// first() unchecked. With paragraphs at 0 and 10, a selection from 3 to 10 gives the first alone,
// and one from 3 to 11 gives both.
QList<QTextBlock> RichEdit::selectedBlocks() const
{
    const QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    const QTextBlock first = document()->findBlock(start);
    QTextBlock last = document()->findBlock(end);
    // A selection that ends where a paragraph starts does not touch it.
    if (end > start && last != first && end == last.position())
        last = last.previous();
    QList<QTextBlock> blocks;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        blocks.append(block);
        if (block == last)
            break;
    }
    return blocks;
}

// Speaks for the first selected paragraph, in whole points of 20 twips: 370 twips give 18.
int RichEdit::paragraphFirstIndent() const
{
    return firstIndentTwips(selectedBlocks().first()) / 20;
}

void RichEdit::setParagraphFirstIndent(int points)
{
    // This cursor changes nothing itself; its edit block joins the changes made through other
    // cursors on the document into one undo step.
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    setFirstIndentTwips(selectedBlocks(), points * 20);
    cursor.endEditBlock();
}

void RichEdit::indentFromFirstParagraph(QTextDocument &document, int step)
{
    const bool undo = document.isUndoRedoEnabled();
    const bool modified = document.isModified();
    // Turning undo off also empties the undo history, so this suits a document that has no edits
    // to take back yet. The modified mark is put back at the end, since the merges set it.
    document.setUndoRedoEnabled(false);
    // Whole points again: 370 twips and a step of 5 give (18 + 5) * 20 = 460 twips. This is taken
    // before the loop, which changes the first paragraph too.
    const qreal firstLine =
        twipsToDocumentUnits((firstIndentTwips(document.begin()) / 20 + step) * 20);
    // One merge for each run of paragraphs outside tables whose margins are
    // alike: a long document has few runs. A paragraph in a table cell is
    // merged alone, so that no selection crosses a cell and grows to the
    // whole table.
    const bool tables = !document.rootFrame()->childFrames().isEmpty();
    // Without child frames the lookup of the frame is skipped for each paragraph.
    const auto outsideTables = [&document, tables](const QTextBlock &block) {
        return !tables || document.frameAt(block.position()) == document.rootFrame();
    };
    QTextCursor cursor(&document);
    QTextBlock block = document.begin();
    while (block.isValid()) {
        const qreal textIndent = block.blockFormat().textIndent();
        const qreal leftMargin = block.blockFormat().leftMargin();
        QTextBlock last = block;
        if (outsideTables(block)) {
            // Both values must match across a run: the new margin is worked out from the text
            // indent, and one file margin is stored for the whole run.
            for (QTextBlock next = block.next();
                 next.isValid() && next.blockFormat().textIndent() == textIndent &&
                 next.blockFormat().leftMargin() == leftMargin && outsideTables(next);
                 next = next.next())
                last = next;
        }
        cursor.setPosition(block.position());
        // Reaching the start of the last paragraph is enough, as a block format applies to each
        // paragraph the selection touches.
        cursor.setPosition(last.position(), QTextCursor::KeepAnchor);
        // The margin of the file is kept for saving: the indent is the
        // editor's, not the document's.
        QTextBlockFormat format;
        // First lines all land on the same indent: for a first line at 40, a text indent of -20
        // needs a margin of 60.
        format.setLeftMargin(firstLine - textIndent);
        format.setProperty(FileLeftMargin, leftMargin);
        format.setProperty(OpenedLeftMargin, firstLine - textIndent);
        cursor.mergeBlockFormat(format);
        block = last.next();
    }
    document.setUndoRedoEnabled(undo);
    document.setModified(modified);
}

void RichEdit::setFirstIndentTwips(const QList<QTextBlock> &blocks, int twips)
{
    // Qt indents the other lines by the left margin and the first one by the
    // text indent beyond it: moving the margin moves both lines together.
    for (const QTextBlock &block : blocks) {
        QTextBlockFormat format;
        // The text indent is left alone, so a hanging or indented first line keeps its shape. The
        // merge keeps the paragraph's other properties.
        format.setLeftMargin(twipsToDocumentUnits(twips) - block.blockFormat().textIndent());
        QTextCursor(block).mergeBlockFormat(format);
    }
}

bool RichEdit::getParaFormat(ParaFormat &format) const
{
    if (format.cbSize != ParaFormat::fullSize)
        return false;
    const QList<QTextBlock> blocks = selectedBlocks();
    const ParaFormat first = numberingOf(blocks.first());
    quint32 alike = PFM_STARTINDENT | PFM_NUMBERING | PFM_NUMBERINGSTYLE | PFM_NUMBERINGSTART |
                    PFM_NUMBERINGTAB;
    for (const QTextBlock &block : blocks) {
        const ParaFormat each = numberingOf(block);
        if (each.dxStartIndent != first.dxStartIndent)
            alike &= ~PFM_STARTINDENT;
        if (each.wNumbering != first.wNumbering)
            alike &= ~PFM_NUMBERING;
        if (each.wNumberingStyle != first.wNumberingStyle)
            alike &= ~PFM_NUMBERINGSTYLE;
        if (each.wNumberingStart != first.wNumberingStart)
            alike &= ~PFM_NUMBERINGSTART;
        if (each.wNumberingTab != first.wNumberingTab)
            alike &= ~PFM_NUMBERINGTAB;
    }
    // Members that differ still hold the first paragraph's values, with their bit in dwMask
    // cleared. A single paragraph reports all five bits.
    format = first;
    format.dwMask = alike;
    return true;
}

bool RichEdit::setParaFormat(const ParaFormat &format)
{
    if (format.cbSize != ParaFormat::fullSize)
        return false;
    if ((format.dwMask & PFM_NUMBERING) && format.wNumbering > 6)
        return false;
    if (format.dwMask & PFM_NUMBERINGSTYLE) {
        // The style is tried on a throwaway format, so an unknown one is refused before the
        // document changes.
        QTextListFormat probe;
        if (!applyNumberingStyle(probe, format.wNumberingStyle))
            return false;
    }
    const QList<QTextBlock> blocks = selectedBlocks();
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    if (format.dwMask & PFM_STARTINDENT)
        setFirstIndentTwips(blocks, format.dxStartIndent);
    applyNumbering(blocks, format);
    cursor.endEditBlock();
    return true;
}

void RichEdit::applyNumbering(const QList<QTextBlock> &blocks, const ParaFormat &format)
{
    if (format.dwMask & PFM_NUMBERING) {
        if (format.wNumbering == 0) {
            // Out of their list, with their own indent as it was.
            for (const QTextBlock &block : blocks) {
                if (!block.textList())
                    continue;
                QTextBlockFormat blockFormat = block.blockFormat();
                // An object index of -1 belongs to no list. The other numbering members of the
                // request are not looked at in this case.
                blockFormat.setObjectIndex(-1);
                QTextCursor(block).setBlockFormat(blockFormat);
            }
            return;
        }
        // A new list over the paragraphs, counting from its own start.
        QTextListFormat list;
        // Starting from the first paragraph's list carries over what the request leaves out:
        // bullets with a tab of 360 turned into numbers keep the 360.
        if (const QTextList *current = blocks.first().textList())
            list = current->format();
        else
            applyNumberingStyle(list, 0);
        list.setStyle(listStyleForNumbering(format.wNumbering));
        updateListFormat(list, format);
        QTextCursor cursor(document());
        cursor.setPosition(blocks.first().position());
        cursor.setPosition(blocks.last().position(), QTextCursor::KeepAnchor);
        cursor.createList(list);
        return;
    }
    if (!(format.dwMask & (PFM_NUMBERINGSTYLE | PFM_NUMBERINGSTART | PFM_NUMBERINGTAB)))
        return;
    // A list's format is shared by its paragraphs, so the change also reaches those outside the
    // selection. The set writes each list once, and paragraphs without a list are passed over.
    QSet<QTextList *> lists;
    for (const QTextBlock &block : blocks) {
        if (QTextList *list = block.textList())
            lists.insert(list);
    }
    for (QTextList *list : std::as_const(lists)) {
        QTextListFormat listFormat = list->format();
        updateListFormat(listFormat, format);
        list->setFormat(listFormat);
    }
}

void RichEdit::insertPageBreak()
{
    if (isReadOnly())
        return;
    // The selection goes first, so the formats below are read where the break will stand. The edit
    // block lets one undo bring back the text and remove the break.
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // The paragraph after the break goes on in the same format, on a new page.
    QTextBlockFormat format = cursor.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCharFormat characters = cursor.charFormat();
    // The format at the cursor may be that of an object; text typed in the new paragraph must not
    // inherit it.
    if (model::carriesObject(characters))
        characters = model::withoutObject(characters);
    cursor.insertBlock(format, characters);
    cursor.endEditBlock();
    // textCursor() returned a copy, so the caret moves to the new page only when that copy is set.
    setTextCursor(cursor);
    ensureCursorVisible();
}
