#include "platform/richedit/RichEdit.h"

#include <QTextDocument>

RichEdit::RichEdit(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(true);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void RichEdit::Clear()
{
    clear();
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
