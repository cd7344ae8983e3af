#pragma once

#include <QDialog>

class QPagedPaintDevice;
class QTextCursor;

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
};
