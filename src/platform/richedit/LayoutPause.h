#pragma once

class QTextEdit;

// For work that changes text all through the document. While it runs, the
// editor lays nothing out; afterwards it lays the document out again from the
// top in steps, as after loading, instead of laying out every changed
// paragraph at once before the window can repaint. The view keeps its place.
class LayoutPause {
public:
    explicit LayoutPause(QTextEdit *editor);
    ~LayoutPause();

    LayoutPause(const LayoutPause &) = delete;
    LayoutPause &operator=(const LayoutPause &) = delete;

private:
    QTextEdit *m_editor;
    int m_scroll;
    int m_firstVisible;
    double m_pageWidth;
    double m_pageHeight;
};
