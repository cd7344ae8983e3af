#include "textcommands/StagedRewrite.h"
#include "textcommands/DocumentEdits.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace {

// About as much text as the layout redoes in a few milliseconds: the size of
// each step, and of a document rewritten in one go.
constexpr qsizetype StepCharacters = 32 * 1024;

// Keeps the paragraph at the top of the view where it is on the screen while
// paragraphs above it change height.
class ViewKeeper {
public:
    explicit ViewKeeper(QTextEdit *editor)
        : m_editor(editor), m_top(editor->cursorForPosition(QPoint(0, 0)).block()),
          m_y(topOfBlock()), m_scroll(editor->verticalScrollBar()->value())
    {}
    ~ViewKeeper()
    {
        m_editor->verticalScrollBar()->setValue(m_scroll + qRound(topOfBlock() - m_y));
    }

    ViewKeeper(const ViewKeeper &) = delete;
    ViewKeeper &operator=(const ViewKeeper &) = delete;

private:
    qreal topOfBlock() const
    {
        return m_top.isValid()
                   ? m_editor->document()->documentLayout()->blockBoundingRect(m_top).top()
                   : 0;
    }

    QTextEdit *m_editor;
    QTextBlock m_top;
    qreal m_y;
    int m_scroll;
};

class StagedRewrite : public QObject {
public:
    explicit StagedRewrite(QTextEdit *editor) : QObject(editor), m_editor(editor)
    {
        setObjectName(QStringLiteral("stagedRewrite"));
        m_timer.setSingleShot(true);
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, &StagedRewrite::step);
    }

    static StagedRewrite *of(QTextEdit *editor)
    {
        QObject *found = editor->findChild<QObject *>(QStringLiteral("stagedRewrite"),
                                                      Qt::FindDirectChildrenOnly);
        return found ? static_cast<StagedRewrite *>(found) : new StagedRewrite(editor);
    }

    void start(QList<ParagraphChange> changes);
    void finish();
    bool waiting() const { return !m_waiting.isEmpty(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void step();
    // The changes of the paragraphs first to last of m_waiting, in one edit
    // block: the command's first, or joined to it.
    void apply(qsizetype first, qsizetype last);
    void applyOne(QTextCursor &cursor, const ParagraphChange &change);
    void stop();

    QTextEdit *m_editor;
    QPointer<QTextDocument> m_document;
    // What is left, in the order it is done: the paragraphs below the view
    // downwards, then those above it upwards. m_turn is where the direction
    // turns, so that each step covers adjacent paragraphs only.
    QList<ParagraphChange> m_waiting;
    qsizetype m_turn = 0;
    bool m_started = false; // the command's first edit block is made
    QTimer m_timer;
};

void StagedRewrite::start(QList<ParagraphChange> changes)
{
    finish();
    if (changes.isEmpty())
        return;
    m_document = m_editor->document();
    const QWidget *viewport = m_editor->viewport();
    const int firstInView = m_editor->cursorForPosition(QPoint(0, 0)).blockNumber();
    const int lastInView =
        m_editor->cursorForPosition(QPoint(viewport->width() - 1, viewport->height() - 1))
            .blockNumber();
    // Ascending already: the paragraphs in view, then those below, then those
    // above from the nearest.
    const auto inView = std::partition_point(changes.begin(), changes.end(),
                                             [&](const auto &c) { return c.block < firstInView; });
    const auto below = std::partition_point(inView, changes.end(),
                                            [&](const auto &c) { return c.block <= lastInView; });
    QList<ParagraphChange> ordered;
    ordered.reserve(changes.size());
    std::move(inView, changes.end(), std::back_inserter(ordered));
    const qsizetype turn = ordered.size();
    std::move(std::make_reverse_iterator(inView), changes.rend(), std::back_inserter(ordered));
    m_waiting = std::move(ordered);
    m_turn = turn;

    // A short document is rewritten in one go; a long one starts with the
    // paragraphs in view, or with a first step when none of them changes.
    qsizetype now = below - inView;
    if (m_document->characterCount() <= StepCharacters)
        now = m_waiting.size();
    m_started = false;
    QCoreApplication::instance()->installEventFilter(this);
    if (now == 0) {
        step();
        return;
    }
    apply(0, now - 1);
    m_waiting.remove(0, now);
    m_turn = std::max<qsizetype>(0, m_turn - now);
    if (m_waiting.isEmpty())
        stop();
    else
        m_timer.start();
}

void StagedRewrite::step()
{
    if (m_waiting.isEmpty() || m_document != m_editor->document()) {
        stop();
        return;
    }
    // Adjacent paragraphs up to the budget, without crossing the turn.
    const qsizetype end = m_turn > 0 ? m_turn : m_waiting.size();
    qsizetype last = 0;
    qsizetype size = m_waiting.front().original.size();
    while (last + 1 < end && size < StepCharacters)
        size += m_waiting[++last].original.size();
    apply(0, last);
    m_waiting.remove(0, last + 1);
    m_turn = std::max<qsizetype>(0, m_turn - (last + 1));
    if (m_waiting.isEmpty())
        stop();
    else
        m_timer.start();
}

void StagedRewrite::finish()
{
    if (!m_waiting.isEmpty() && m_document && m_document == m_editor->document())
        apply(0, m_waiting.size() - 1);
    stop();
}

void StagedRewrite::stop()
{
    m_waiting.clear();
    m_turn = 0;
    m_timer.stop();
    QCoreApplication::instance()->removeEventFilter(this);
}

bool StagedRewrite::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::Drop:
    case QEvent::Close:
        finish();
        break;
    default:
        break;
    }
    return false;
}

void StagedRewrite::apply(qsizetype first, qsizetype last)
{
    const ViewKeeper view(m_editor);
    QTextCursor cursor(m_document);
    if (m_started)
        cursor.joinPreviousEditBlock();
    else
        cursor.beginEditBlock();
    m_started = true;
    for (qsizetype i = first; i <= last; ++i)
        applyOne(cursor, m_waiting[i]);
    cursor.endEditBlock();
}

void StagedRewrite::applyOne(QTextCursor &cursor, const ParagraphChange &change)
{
    const QTextBlock block = m_document->findBlockByNumber(change.block);
    // A paragraph that is no longer what the command saw is left alone.
    if (!block.isValid() || withLineEnds(block.text()) != change.original)
        return;
    for (auto it = change.removals.crbegin(); it != change.removals.crend(); ++it) {
        cursor.setPosition(block.position() + int(it->position));
        cursor.setPosition(block.position() + int(it->position + it->length),
                           QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    // The rewrites keep every position but drag the caret along when they
    // cover it: it is put back, and the view not moved for it.
    const QTextCursor caret = m_editor->textCursor();
    const int anchor = caret.anchor();
    const int position = caret.position();
    rewriteParagraph(cursor, block, change.before, change.after);
    const QTextCursor moved = m_editor->textCursor();
    if (moved.anchor() == anchor && moved.position() == position)
        return;
    QTextCursor restored = moved;
    restored.setPosition(anchor);
    restored.setPosition(position, QTextCursor::KeepAnchor);
    QScrollBar *vertical = m_editor->verticalScrollBar();
    QScrollBar *horizontal = m_editor->horizontalScrollBar();
    const int top = vertical->value();
    const int left = horizontal->value();
    m_editor->setTextCursor(restored);
    vertical->setValue(top);
    horizontal->setValue(left);
}

} // namespace

void applyParagraphChanges(QTextEdit *editor, QList<ParagraphChange> changes)
{
    StagedRewrite::of(editor)->start(std::move(changes));
}

void finishParagraphChanges(QTextEdit *editor)
{
    StagedRewrite::of(editor)->finish();
}

bool paragraphChangesWaiting(QTextEdit *editor)
{
    return StagedRewrite::of(editor)->waiting();
}
