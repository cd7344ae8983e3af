#include "platform/richedit/RichEdit.h"

#include "platform/Contrast.h"
#include "platform/formats/FormatRegistry.h"
#include "platform/model/DocumentModel.h"
#include "platform/richedit/KeptMarks.h"
#include "platform/richedit/RichEditText.h"
#include "platform/text/ListBullets.h"
#include "platform/text/PageBreakMarks.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <limits>

RichEdit::RichEdit(QWidget *parent)
    : QTextEdit(parent), m_keptMarks(new KeptMarks(this)),
      m_fileFormat(&formats::registry().richText())
{
    setAcceptRichText(true);
    setLineWrapMode(QTextEdit::WidgetWidth);
    KeptMarks::install(*document(), *m_keptMarks);
    followLayout();
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &RichEdit::makeRoomForLastParagraph);
    // Text typed just after a footnote or an annotation takes the format of
    // the text there, without the object's RTF.
    connect(this, &QTextEdit::currentCharFormatChanged, this,
            [this](const QTextCharFormat &format) {
                // With a selection the format would apply to the selected text.
                if (model::carriesObject(format) && !textCursor().hasSelection())
                    setCurrentCharFormat(model::withoutObject(format));
            });
}

void RichEdit::Clear()
{
    Q_EMIT aboutToReplaceContent();
    clear();
    // What the last document kept of its file goes with it.
    model::setParts(*document(), {});
    KeptMarks::install(*document(), *m_keptMarks);
    // A new document starts in the default format, not in the last one used.
    setCurrentCharFormat(QTextCharFormat());
    m_encoding = TextEncoding::Utf8;
    m_lineEnding = LineEnding::Lf;
    m_fileDigest.clear();
    m_fileFormat = &formats::registry().richText();
    document()->setModified(false);
    Q_EMIT contentReplaced(false);
}

QString RichEdit::defaultFaceName() const
{
    return document()->defaultFont().family();
}

int RichEdit::defaultSize() const
{
    return document()->defaultFont().pointSize();
}

void RichEdit::setDefaultAttributes(const QString &faceName, int pointSize)
{
    QFont font = document()->defaultFont();
    font.setFamily(faceName);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    document()->setDefaultFont(font);

    // The insertion point of an empty document takes the new font as well.
    if (document()->isEmpty()) {
        QTextCharFormat format;
        format.setFontFamilies({faceName});
        if (pointSize > 0)
            format.setFontPointSize(pointSize);
        mergeCurrentCharFormat(format);
    }
}

QString RichEdit::wholeText() const
{
    QString text;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block != document()->begin())
            text += u'\n';
        text += block.text();
    }
    return text;
}

void RichEdit::setWholeText(const QString &text)
{
    const QString normalized = normalizeLineBreaks(text);
    if (normalized == wholeText())
        return;
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.setBlockFormat(QTextBlockFormat());
    cursor.setBlockCharFormat(QTextCharFormat());
    cursor.insertText(normalized, QTextCharFormat());
    cursor.endEditBlock();
    setTextCursor(cursor);
}

int RichEdit::lineCount() const
{
    const QTextBlock last = document()->lastBlock();
    return document()->blockCount() - (last.length() <= 1 ? 1 : 0);
}

QString RichEdit::line(int index) const
{
    if (index < 0 || index >= lineCount())
        return {};
    return document()->findBlockByNumber(index).text();
}

void RichEdit::setLine(int index, const QString &text)
{
    if (index < 0 || index >= lineCount())
        return;
    const QTextBlock block = document()->findBlockByNumber(index);
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    const QTextCharFormat format = firstCharFormat(block);
    withoutUndo([&] { cursor.insertText(normalizeLineBreaks(text), format); });
}

void RichEdit::insertLine(int index, const QString &text)
{
    if (index < 0 || index > document()->blockCount())
        return;
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    if (index == document()->blockCount()) {
        cursor.movePosition(QTextCursor::End);
        cursor.insertBlock();
        cursor.insertText(normalizeLineBreaks(text));
    } else {
        const QTextBlock block = document()->findBlockByNumber(index);
        cursor.setPosition(block.position());
        const QTextCharFormat format = firstCharFormat(block);
        cursor.insertText(normalizeLineBreaks(text), format);
        cursor.insertBlock(block.blockFormat(), format);
    }
    cursor.endEditBlock();
    setTextCursor(cursor);
}

int RichEdit::SelStart() const
{
    return textCursor().selectionStart();
}

void RichEdit::setSelStart(int position)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(clampPosition(*document(), position));
    setTextCursor(cursor);
}

int RichEdit::SelLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void RichEdit::setSelLength(int length)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    cursor.setPosition(start);
    cursor.setPosition(clampPosition(*document(), start + qMax(length, 0)),
                       QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QString RichEdit::SelText() const
{
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

void RichEdit::setSelText(const QString &text)
{
    QTextCursor cursor = textCursor();
    const QTextCharFormat format =
        textFormat(cursor.hasSelection() ? charFormatAt(*document(), cursor.selectionStart())
                                         : cursor.charFormat());
    withoutUndo([&] { cursor.insertText(normalizeLineBreaks(text), format); });
    setTextCursor(cursor);
}

int RichEdit::FindText(const QString &text, int start, int length, FindOptions options) const
{
    if (text.isEmpty())
        return -1;
    start = qMax(start, 0);
    const qint64 end = length < 0 ? std::numeric_limits<qint64>::max() : qint64(start) + length;
    QTextDocument::FindFlags flags;
    if (options & FindOption::MatchCase)
        flags |= QTextDocument::FindCaseSensitively;
    if (options & FindOption::WholeWord)
        flags |= QTextDocument::FindWholeWords;
    const QTextCursor hit = document()->find(text, start, flags);
    if (hit.isNull() || hit.selectionEnd() > end)
        return -1;
    return hit.selectionStart();
}

QColor RichEdit::pageColor() const
{
    return palette().color(QPalette::Base);
}

void RichEdit::setPageColor(const QColor &color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Base, color);
    // Text without a colour of its own stays readable on the page chosen,
    // whatever colour the desktop gives text.
    const QColor text = colors.color(QPalette::Text);
    if (contrastRatio(text, color) < 4.5)
        colors.setColor(QPalette::Text,
                        contrastRatio(Qt::black, color) >= contrastRatio(Qt::white, color)
                            ? QColor(Qt::black)
                            : QColor(Qt::white));
    setPalette(colors);
}

int RichEdit::lineFromChar(int position) const
{
    if (position < 0)
        position = textCursor().selectionStart();
    return document()->findBlock(clampPosition(*document(), position)).blockNumber();
}

int RichEdit::lineIndex(int line) const
{
    const QTextBlock block =
        line == -1 ? textCursor().block() : document()->findBlockByNumber(line);
    return block.isValid() ? block.position() : -1;
}

void RichEdit::withoutUndo(const std::function<void()> &edit)
{
    // Qt keeps no history past an unrecorded edit: turning recording off
    // drops it, so that undo never replays steps at stale positions.
    QTextDocument *doc = document();
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    edit();
    doc->setUndoRedoEnabled(undo);
}

void RichEdit::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::InsertParagraphSeparator && !isReadOnly()) {
        insertParagraphBreak();
        event->accept();
        return;
    }
    if (!isReadOnly() && moveBetweenCells(event)) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void RichEdit::insertParagraphBreak()
{
    // Qt's own Enter, in an empty paragraph whose format is not the
    // default, gives it the default format and breaks nothing: in an
    // indented document, or after a list was ended, a key press was lost.
    // Here Enter always breaks the paragraph, and the new one goes on in the
    // same format, except that an empty list item leaves its list.
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    QTextList *list = cursor.currentList();
    if (list && !cursor.hasSelection() && cursor.block().length() == 1) {
        // Out of the list with its own indent, as the numbering commands
        // take paragraphs out of theirs.
        QTextBlockFormat format = cursor.blockFormat();
        format.setObjectIndex(-1);
        cursor.setBlockFormat(format);
    } else {
        QTextBlockFormat format = cursor.blockFormat();
        QTextCharFormat characters = cursor.charFormat();
        if (model::carriesObject(characters))
            characters = model::withoutObject(characters);
        // After a heading comes body text.
        if (format.hasProperty(QTextFormat::HeadingLevel)) {
            format.clearProperty(QTextFormat::HeadingLevel);
            characters = QTextCharFormat();
        }
        format.clearProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
        cursor.insertBlock(format, characters);
    }
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

void RichEdit::paintEvent(QPaintEvent *event)
{
    // A document may have been set from outside.
    followLayout();
    placeLastParagraph();
    QTextEdit::paintEvent(event);
    // The document's origin, as QTextEdit places it.
    const int x = isRightToLeft()
                      ? horizontalScrollBar()->maximum() - horizontalScrollBar()->value()
                      : horizontalScrollBar()->value();
    const QPoint offset(x, verticalScrollBar()->value());
    QPainter painter(viewport());
    painter.translate(-offset);
    const QRectF area(event->rect().translated(offset));
    paintListBullets(painter, *document(), area, palette().color(QPalette::Text));
    paintPageBreaks(painter, *document(), area, palette().color(QPalette::Text));
}

void RichEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
}
