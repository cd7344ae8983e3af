#pragma once

#include <QDialog>
#include <QPageLayout>
#include <QPointer>
#include <QTextCursor>

class QLabel;
class QPagedPaintDevice;
class QTextDocument;

// « Statistiques »: the words, characters, paragraphs and pages of the
// document and of its selection, side by side; the selection's column is
// greyed when nothing is selected. Numbers are written the French way.
class StatisticsDialog : public QDialog {
    Q_OBJECT
public:
    // editorCursor: the editor's cursor, whose document is counted along with
    // what it selects. Pages are those printing on printer gives.
    StatisticsDialog(const QTextCursor &editorCursor, QPagedPaintDevice &printer,
                     QWidget *parent = nullptr);

    // Shows the statistics, modal, until the user closes them.
    static void showStatistics(const QTextCursor &editorCursor, QPagedPaintDevice &printer,
                               QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Lays copies of the document and of the selection out in pages, away
    // from the window.
    void countPages();

    QPointer<QTextDocument> m_document;
    QTextCursor m_selection;
    QPageLayout m_layout;
    int m_resolution = 0;
    QLabel *m_documentPages = nullptr;
    QLabel *m_selectionPages = nullptr;
    bool m_countStarted = false;
};
