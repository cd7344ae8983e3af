/*
 * Looks the typed word up in the list for its length and shows the outcome: a match is selected in
 * the list area and copied to the result pane, while a miss fills that pane with the whole list.
 * VerifClick does the check, and the other two handlers build on it. Both panes switch between
 * ready-made list documents and a document of their own, so they return to their own before it is
 * emptied or written.
 */
#include "dictionary/WordCheck.h"

#include "dictionary/ListDocuments.h"
#include "dictionary/Unit2.h"
#include "dictionary/WordLists.h"
#include "platform/text/TextUtils.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

int wordLength(const QString &word)
{
    int count = 0;
    // A surrogate pair counts once, through its first half.
    for (const QChar c : word)
        count += c.isLowSurrogate() ? 0 : 1;
    return count;
}

qsizetype findWord(const QString &text, const QString &word, qsizetype from)
{
    // An empty word would otherwise match at from itself.
    if (word.isEmpty() || word.contains(u'\n'))
        return -1;
    return text.indexOf(word, from, Qt::CaseSensitive);
}

QString runOfSpaces(int count)
{
    return QString(qBound(0, count, kLongestWord), u' ');
}

void TForm2::VerifClick()
{
    MotCherche = Edit300->text();
    const int length = wordLength(MotCherche);
    const int slot = wordListSlot(length);
    // Any length outside 2 to 15 ends here, an empty entry included.
    if (slot < 0) {
        emptyListArea();
        Edit100->setText(QStringLiteral("Une seule lettre!!!"));
        Edit200->setText(QStringLiteral("0"));
        emptyResultPane();
        return;
    }

    // The list area gets a fresh copy of the list; whatever was typed into it
    // is gone.
    showListDocument(m_listAreaLists->document(slot));
    emptyResultPane();

    const QTextCursor selection = RichEdit22->textCursor();
    const qsizetype from = selection.hasSelection() ? selection.selectionEnd() : 0;
    // The list area holds the list's text exactly (ListDocuments), so the
    // search runs in that text rather than through the control.
    const qsizetype hit = findWord(ListesMots[slot].text(), MotCherche, from);

    Edit200->setText(QString::number(length));
    if (hit < 0) {
        Edit100->setText(QStringLiteral("Ce Mot n'existe pas!!!"));
        copyListAreaToResultPane();
        return;
    }
    RichEdit22->setFocus();
    QTextCursor found = RichEdit22->textCursor();
    found.setPosition(int(hit));
    // Positions in the document count UTF-16 units, as hit does, so the end comes from size() and
    // not from length.
    found.setPosition(int(hit + MotCherche.size()), QTextCursor::KeepAnchor);
    RichEdit22->setTextCursor(found);
    Edit100->setText(QStringLiteral("Ce Mot existe bien!!!"));
    // The pane shows its own document since emptyResultPane, so no list document receives this
    // line.
    RichEdit11->appendPlainText(MotCherche);
}

void TForm2::VoirClick()
{
    VerifClick();
    // After a match the pane holds only the word; this puts the list in its place.
    copyListAreaToResultPane();
}

void TForm2::BitBtn1Click()
{
    const int count = StrToInt(Edit40->text());
    // A count of 5 gives five spaces, hence slot 3; as long as that list has no such run, the miss
    // shows all of it.
    Edit300->setText(runOfSpaces(count));
    VerifClick();
}

void TForm2::showListDocument(QTextDocument *document)
{
    if (RichEdit22->document() != document)
        RichEdit22->setDocument(document);
    RichEdit22->setTextCursor(QTextCursor(document));
    RichEdit22->verticalScrollBar()->setValue(0);
    RichEdit22->horizontalScrollBar()->setValue(0);
}

void TForm2::emptyListArea()
{
    // Only the area's own document is cleared, so without the switch a list would stay on screen.
    if (RichEdit22->document() != m_listAreaText)
        RichEdit22->setDocument(m_listAreaText);
    m_listAreaText->clear();
}

void TForm2::emptyResultPane()
{
    if (RichEdit11->document() != m_resultPaneText)
        RichEdit11->setDocument(m_resultPaneText);
    m_resultPaneText->clear();
}

void TForm2::copyListAreaToResultPane()
{
    QTextDocument *shown = RichEdit22->document();
    const int slot = m_listAreaLists->slotOf(shown);
    // An untouched list is shown through the pane's own document for that slot; an edited one has
    // to be copied as text.
    if (slot >= 0 && !shown->isModified()) {
        RichEdit11->setDocument(m_resultPaneLists->document(slot));
        return;
    }
    emptyResultPane();
    m_resultPaneText->setPlainText(shown->toPlainText());
}
