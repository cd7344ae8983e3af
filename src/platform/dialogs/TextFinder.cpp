/*
 * Runs a search in whichever edit control it is given and selects the result. TextFinder::find()
 * records the options, then leaves rich and plain text editors to QTextDocument's own search and
 * gives a line edit's text to findInText(). The search goes from the caret or selection to one end
 * of the text and does not wrap round.
 */
#include "platform/dialogs/TextFinder.h"
#include "platform/dialogs/TextMatching.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Seeking « chat », « chats » is refused for the « s » at pos + length; either edge of the text
// counts as a word boundary.
bool isWholeWordAt(const QString &text, qsizetype pos, qsizetype length)
{
    const bool startOk = pos == 0 || !isWordChar(text.at(pos - 1));
    const bool endOk = pos + length >= text.size() || !isWordChar(text.at(pos + length));
    return startOk && endOk;
}

QTextDocument::FindFlags documentFlags(const FindOptions &options)
{
    QTextDocument::FindFlags flags;
    if (options.wholeWord)
        flags |= QTextDocument::FindWholeWords;
    if (options.matchCase)
        flags |= QTextDocument::FindCaseSensitively;
    if (!options.downward)
        flags |= QTextDocument::FindBackward;
    return flags;
}

// QTextDocument searches from the far side of a selection, so repeating moves past the occurrence
// just selected.
template <class Editor> bool findInEditor(Editor *editor, const FindOptions &options)
{
    const QTextCursor found =
        editor->document()->find(options.text, editor->textCursor(), documentFlags(options));
    if (found.isNull())
        return false;
    editor->setTextCursor(found);
    return true;
}

} // namespace

qsizetype findInText(const QString &text, qsizetype start, const FindOptions &options)
{
    if (options.text.isEmpty())
        return -1;
    if (options.ignoreAccents) {
        if (options.downward)
            return findMatch(text, start, text.size(), options).position;
        // Upward: the last occurrence starting at or before start.
        qsizetype last = -1;
        for (const TextMatch &match : findAllMatches(text, 0, text.size(), options))
            if (match.position <= start)
                last = match.position;
        return last;
    }
    const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    qsizetype pos = start;
    while (true) {
        // lastIndexOf() counts a negative position from the end, so going up past index 0 must
        // stop here or the search would start over from the end.
        pos = options.downward ? text.indexOf(options.text, pos, cs)
                               : (pos < 0 ? -1 : text.lastIndexOf(options.text, pos, cs));
        if (pos < 0)
            return -1;
        if (!options.wholeWord || isWholeWordAt(text, pos, options.text.size()))
            return pos;
        // Moves one character past a refused occurrence: the whole word « an » in « banane an » is
        // refused at 1 and 3, then accepted at 7.
        pos += options.downward ? 1 : -1;
    }
}

bool TextFinder::find(QWidget *target, const FindOptions &options)
{
    // Recorded before any check, so a failed search can be repeated too.
    m_last = options;
    if (options.text.isEmpty() || !target)
        return false;
    if (auto *edit = qobject_cast<QTextEdit *>(target))
        return findInEditor(edit, options);
    if (auto *edit = qobject_cast<QPlainTextEdit *>(target))
        return findInEditor(edit, options);
    if (auto *edit = qobject_cast<QLineEdit *>(target)) {
        // Starts outside the selection so as not to find it again: in « chat chat » with 5 to 9
        // selected, upward starts at 4 and finds 0.
        const qsizetype caret =
            edit->hasSelectedText()
                ? (options.downward ? edit->selectionEnd() : edit->selectionStart() - 1)
                : (options.downward ? edit->cursorPosition() : edit->cursorPosition() - 1);
        const qsizetype pos = findInText(edit->text(), caret, options);
        if (pos < 0)
            return false;
        edit->setSelection(int(pos), int(options.text.size()));
        return true;
    }
    return false;
}

bool TextFinder::findNext(QWidget *target)
{
    if (!hasSearch())
        return false;
    return find(target, FindOptions(m_last));
}
