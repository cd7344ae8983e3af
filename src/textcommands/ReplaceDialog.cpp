/*
 * Finds and replaces text in an editor from a window that stays open beside it. The search covers
 * the whole document or a remembered selection, held as two cursors that move with the edits. Each
 * command first refreshes the choices, then takes range() and hands it to the search functions;
 * replace() ends in findNext(), so repeated presses walk through the text. m_selecting marks
 * selections made by the dialog itself, so that they do not become the remembered one. The status
 * line is cleared by changes to text or choices, so results are reported last.
 */
#include "textcommands/ReplaceDialog.h"

#include "platform/ErrorBox.h"
#include "platform/richedit/LayoutPause.h"
#include "textcommands/Replacement.h"
#include "textcommands/StagedRewrite.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <optional>

namespace {

// Replacements spread over more text than the editor lays out in a few
// milliseconds are made with the layout paused; it is done again from the
// top afterwards, in steps, instead of all at once before the window can
// repaint.
constexpr int LaidOutAtOnce = 32 * 1024;

const QString NothingFound = QStringLiteral("Aucune occurrence trouvée.");
const QString WrappedInDocument = QStringLiteral("Fin du document atteinte : reprise au début.");
const QString WrappedInSelection =
    QStringLiteral("Fin de la sélection atteinte : reprise à son début.");

QPushButton *button(const QString &caption, const char *name, QWidget *parent)
{
    auto *made = new QPushButton(caption, parent);
    made->setObjectName(QLatin1String(name));
    // Otherwise a button with the focus would take over Enter, which is meant for the default
    // button, FindNext.
    made->setAutoDefault(false);
    return made;
}

QCheckBox *option(const QString &caption, const char *name, QWidget *parent)
{
    auto *made = new QCheckBox(caption, parent);
    made->setObjectName(QLatin1String(name));
    return made;
}

} // namespace

ReplaceDialog::ReplaceDialog(QTextEdit *editor, QWidget *parent) : QDialog(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("ReplaceDialog"));
    setWindowTitle(QStringLiteral("Rechercher et remplacer"));
    setModal(false);

    m_findText = new QLineEdit(this);
    m_findText->setObjectName(QStringLiteral("FindText"));
    auto *findLabel = new QLabel(QStringLiteral("&Rechercher :"), this);
    findLabel->setBuddy(m_findText);
    m_replaceText = new QLineEdit(this);
    m_replaceText->setObjectName(QStringLiteral("ReplaceText"));
    auto *replaceLabel = new QLabel(QStringLiteral("Remplacer &par :"), this);
    replaceLabel->setBuddy(m_replaceText);

    m_matchCase = option(QStringLiteral("Respecter la &casse"), "MatchCase", this);
    m_wholeWord = option(QStringLiteral("&Mot entier"), "WholeWord", this);
    m_ignoreAccents = option(QStringLiteral("Ignorer les &accents"), "IgnoreAccents", this);

    auto *where = new QGroupBox(QStringLiteral("Portée"), this);
    m_inSelection = new QRadioButton(QStringLiteral("Dans la sé&lection"), where);
    m_inSelection->setObjectName(QStringLiteral("InSelection"));
    m_inDocument = new QRadioButton(QStringLiteral("Dans tout le &document"), where);
    m_inDocument->setObjectName(QStringLiteral("InDocument"));
    m_inDocument->setChecked(true);
    auto *whereLayout = new QVBoxLayout(where);
    whereLayout->addWidget(m_inSelection);
    whereLayout->addWidget(m_inDocument);

    m_findNext = button(QStringLiteral("&Suivant"), "FindNext", this);
    m_findNext->setDefault(true);
    m_replace = button(QStringLiteral("R&emplacer"), "Replace", this);
    m_replaceAll = button(QStringLiteral("&Tout remplacer"), "ReplaceAll", this);
    QPushButton *close = button(QStringLiteral("Fermer"), "Close", this);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Status"));
    // Wide enough for what it says, so that the dialog keeps its size.
    m_status->setMinimumWidth(fontMetrics().horizontalAdvance(WrappedInSelection));

    auto *options = new QVBoxLayout;
    options->addWidget(m_matchCase);
    options->addWidget(m_wholeWord);
    options->addWidget(m_ignoreAccents);
    options->addStretch();
    auto *buttons = new QVBoxLayout;
    for (QPushButton *each : {m_findNext, m_replace, m_replaceAll, close})
        buttons->addWidget(each);
    buttons->addStretch();

    auto *layout = new QGridLayout(this);
    layout->addWidget(findLabel, 0, 0);
    layout->addWidget(m_findText, 0, 1, 1, 2);
    layout->addWidget(replaceLabel, 1, 0);
    layout->addWidget(m_replaceText, 1, 1, 1, 2);
    layout->addLayout(options, 2, 0, 1, 2);
    layout->addWidget(where, 2, 2);
    layout->addWidget(m_status, 3, 0, 1, 3);
    layout->addLayout(buttons, 0, 3, 4, 1);
    // Ties the window to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_findNext, &QPushButton::clicked, this, [this] { guarded([this] { findNext(); }); });
    connect(m_replace, &QPushButton::clicked, this, [this] { guarded([this] { replace(); }); });
    connect(m_replaceAll, &QPushButton::clicked, this,
            [this] { guarded([this] { replaceAll(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // What the status says was done with the text, the choices and the
    // document shown: it goes once they change.
    const auto forget = [this] { say(QString()); };
    connect(m_editor, &QTextEdit::textChanged, this, forget);
    connect(m_findText, &QLineEdit::textChanged, this, forget);
    connect(m_findText, &QLineEdit::textChanged, this, &ReplaceDialog::updateChoices);
    for (QAbstractButton *choice : std::initializer_list<QAbstractButton *>{
             m_matchCase, m_wholeWord, m_ignoreAccents, m_inSelection, m_inDocument})
        connect(choice, &QAbstractButton::toggled, this, forget);
    // A selection made by the user while the dialog is open becomes the new range to look in;
    // those made by select() or during a replacement are passed over.
    connect(m_editor, &QTextEdit::selectionChanged, this, [this] {
        if (!m_selecting)
            takeSelection();
    });
    updateChoices();
}

// A selection within one line is taken as the text to find, in the whole document; one that spans
// lines is taken as the place to look in, and the text sought before stays. In both cases
// takeSelection comes first, so that the range exists before the buttons are set.
void ReplaceDialog::showForSelection()
{
    const QTextCursor caret = m_editor->textCursor();
    if (caret.hasSelection()) {
        takeSelection();
        // selectedText gives line ends as Unicode separators, not as "\n", hence the two tests
        // below.
        const QString selected = caret.selectedText();
        if (selected.contains(QChar::ParagraphSeparator) ||
            selected.contains(QChar::LineSeparator)) {
            m_inSelection->setChecked(true);
        } else {
            m_findText->setText(selected);
            m_inDocument->setChecked(true);
        }
    } else {
        // Opened without a selection, the dialog drops the earlier range, and updateChoices falls
        // back to the whole document.
        m_selectionStart = m_selectionEnd = QTextCursor();
    }
    updateChoices();
    say(QString());
    m_findText->selectAll();
    m_findText->setFocus();
    show();
    raise();
    activateWindow();
}

FindOptions ReplaceDialog::options() const
{
    FindOptions options;
    options.text = m_findText->text();
    options.matchCase = m_matchCase->isChecked();
    options.wholeWord = m_wholeWord->isChecked();
    options.ignoreAccents = m_ignoreAccents->isChecked();
    return options;
}

bool ReplaceDialog::hasSelectionRange() const
{
    // A document read since holds none of it.
    return !m_selectionStart.isNull() && m_selectionStart.document() == m_editor->document() &&
           m_selectionEnd.position() > m_selectionStart.position();
}

// The button alone is not enough: edits may have emptied the range since it was checked, and then
// the whole document counts.
bool ReplaceDialog::inSelection() const
{
    return m_inSelection->isChecked() && hasSelectionRange();
}

std::pair<int, int> ReplaceDialog::range() const
{
    if (inSelection())
        return {m_selectionStart.position(), m_selectionEnd.position()};
    // characterCount includes the closing paragraph separator, which is no text: a document
    // holding "abc" counts 4 and gives the range 0 to 3.
    return {0, m_editor->document()->characterCount() - 1};
}

void ReplaceDialog::takeSelection()
{
    const QTextCursor caret = m_editor->textCursor();
    // A mere move of the caret keeps the range remembered so far.
    if (!caret.hasSelection())
        return;
    m_selectionStart = QTextCursor(caret.document());
    m_selectionStart.setPosition(caret.selectionStart());
    // Text inserted right at the start then stays inside the range, while the end cursor, left at
    // the default, moves behind text inserted at its place. If the range 5 to 8 is emptied and
    // five letters are written there, it reads 5 to 10.
    m_selectionStart.setKeepPositionOnInsert(true);
    m_selectionEnd = QTextCursor(caret.document());
    m_selectionEnd.setPosition(caret.selectionEnd());
    updateChoices();
}

void ReplaceDialog::updateChoices()
{
    const bool selection = hasSelectionRange();
    m_inSelection->setEnabled(selection);
    // The two buttons exclude each other, so this also unchecks the selection button, which would
    // otherwise stay checked while disabled.
    if (!selection)
        m_inDocument->setChecked(true);
    const bool sought = !m_findText->text().isEmpty();
    for (QPushButton *each : {m_findNext, m_replace, m_replaceAll})
        each->setEnabled(sought);
}

void ReplaceDialog::select(int start, int end)
{
    // setTextCursor emits selectionChanged; without the flag each match found would shrink the
    // range to itself. The rollback restores the earlier value, so a call from replace() leaves
    // the flag set there.
    const QScopedValueRollback<bool> ours(m_selecting, true);
    QTextCursor cursor(m_editor->document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    m_editor->setTextCursor(cursor);
}

void ReplaceDialog::findNext()
{
    finishParagraphChanges(m_editor);
    // Comes before range(), since edits made since the last command may have emptied the
    // remembered selection.
    updateChoices();
    const auto [from, to] = range();
    const QTextCursor caret = m_editor->textCursor();
    // Starting at the selection's end steps over the match found last, which is still selected.
    int start = caret.selectionEnd();
    // The selection to look in, still selected as the user made it, is
    // searched from its start.
    if (start < from || start > to ||
        (inSelection() && caret.selectionStart() == from && caret.selectionEnd() == to))
        start = from;
    const QTextDocument &document = *m_editor->document();
    TextMatch match = findInDocument(document, start, to, options());
    bool wrapped = false;
    // Wraps round only where something was skipped. The second search covers the whole range
    // rather than stopping at start, so a match lying across the caret is found too: from 40 in a
    // text of 100, it looks in 40 to 100, then 0 to 100.
    if (!match.found() && start > from) {
        match = findInDocument(document, from, to, options());
        wrapped = match.found();
    }
    if (!match.found()) {
        say(NothingFound);
        return;
    }
    select(int(match.position), int(match.end()));
    if (!wrapped)
        say(QString());
    else if (inSelection())
        say(WrappedInSelection);
    else
        say(WrappedInDocument);
}

// Replaces the selected text if it is an occurrence within the range, then goes on to the next.
// With anything else selected it just searches, so the first press usually shows a match and the
// second replaces it.
void ReplaceDialog::replace()
{
    finishParagraphChanges(m_editor);
    updateChoices();
    const auto [from, to] = range();
    const QTextCursor caret = m_editor->textCursor();
    const int start = caret.selectionStart();
    const int end = caret.selectionEnd();
    if (caret.hasSelection() && start >= from && end <= to &&
        isOccurrence(*m_editor->document(), start, end - start, options())) {
        const QScopedValueRollback<bool> ours(m_selecting, true);
        QTextCursor cursor(m_editor->document());
        cursor.beginEditBlock();
        replaceOccurrences(cursor, {TextMatch{start, end - start}}, m_replaceText->text());
        cursor.endEditBlock();
        // Puts the caret behind the new text, so the search goes on after it: a match at 10
        // replaced by five letters leaves the caret at 15. Replacing "a" by "aa" thus does not
        // stop at once at the letters just written.
        select(start + int(m_replaceText->text().size()),
               start + int(m_replaceText->text().size()));
    }
    // Takes the range afresh, as the replacement may have changed its length.
    findNext();
}

void ReplaceDialog::replaceAll()
{
    finishParagraphChanges(m_editor);
    updateChoices();
    const auto [from, to] = range();
    QTextDocument *document = m_editor->document();
    // The matches are collected before the first change, so text written by a replacement is not
    // searched again.
    const QList<TextMatch> found = occurrencesInDocument(*document, from, to, options());
    if (found.isEmpty()) {
        say(NothingFound);
        return;
    }
    {
        const QScopedValueRollback<bool> ours(m_selecting, true);
        // Declared outside the condition so that the pause lasts until the end of this block, past
        // endEditBlock, and is over before the selection is set below.
        std::optional<LayoutPause> pause;
        // Measures from the first match to the end of the last, not the number of matches: two of
        // them at 100 and 40000 span more than 32768 characters and pause the layout.
        if (found.back().end() - found.front().position > LaidOutAtOnce)
            pause.emplace(m_editor);
        QTextCursor cursor(document);
        // One edit block makes all the replacements a single undo step.
        cursor.beginEditBlock();
        replaceOccurrences(cursor, found, m_replaceText->text());
        cursor.endEditBlock();
    }
    // The selection looked in stays selected, as it now reads.
    if (inSelection())
        select(m_selectionStart.position(), m_selectionEnd.position());
    const QLocale french(QLocale::French, QLocale::France);
    // Said after the edits, because the editor's textChanged signal clears the status.
    say(found.size() == 1 ? QStringLiteral("1 remplacement.")
                          : QStringLiteral("%1 remplacements.").arg(french.toString(found.size())));
}

void ReplaceDialog::say(const QString &status)
{
    m_status->setText(status);
}
