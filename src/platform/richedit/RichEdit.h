#pragma once

#include <QTextEdit>

// The document editor: a rich text control over a QTextDocument, with the
// file mode and the operations the program's commands use.
class RichEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit RichEdit(QWidget *parent = nullptr);

    // File mode: false reads and writes RTF, true plain text.
    bool PlainText() const { return m_plainText; }
    void setPlainTextMode(bool plain) { m_plainText = plain; }

    // Empties the document.
    void Clear();

    // Font of new text where no other format applies.
    QString defaultFaceName() const;
    int defaultSize() const;
    void setDefaultAttributes(const QString &faceName, int pointSize);

private:
    bool m_plainText = false;
};
