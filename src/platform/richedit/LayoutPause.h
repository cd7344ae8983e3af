#pragma once

class QTextEdit;

// For work that changes text all through the document (a command, loading a
// file). While it runs, the editor lays nothing out; afterwards it lays the
// document out again from the top in steps, as after loading, instead of
// laying out every changed paragraph at once before the window can repaint.
class LayoutPause {
public:
    enum class View { Kept, FromTop };

    explicit LayoutPause(QTextEdit *editor, View view = View::Kept);
    ~LayoutPause();

    LayoutPause(const LayoutPause &) = delete;
    LayoutPause &operator=(const LayoutPause &) = delete;

private:
    QTextEdit *m_editor;
    View m_view;
    int m_scroll = 0;
    int m_firstVisible = 0;
    double m_pageWidth;
    double m_pageHeight;
};
