// The font list drawn with each face in its own face.
#include "formatting/FontNameList.h"

#include "app/Unit1.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {

// A drawing font of size 0: the system's default size for the face.
void setDefaultSize(QFont &font)
{
    font.setPointSizeF(QApplication::font().pointSizeF());
}

// Sets the surface up for an entry's state, as the window's handler expects
// it: a selected entry in the highlight colours.
void prepareCanvas(QPainter &painter, const QPalette &palette, bool selected)
{
    painter.setBrush(palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    painter.setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
}

class FontNameDelegate : public QStyledItemDelegate {
public:
    FontNameDelegate(TForm1 &form, QObject *parent) : QStyledItemDelegate(parent), m_form(form) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        painter->save();
        prepareCanvas(*painter, option.palette, option.state & QStyle::State_Selected);
        m_form.FontNameDrawItem(*painter, index.row(), option.rect);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        int height = 0;
        m_form.FontNameMeasureItem(index.row(), height);
        return {QStyledItemDelegate::sizeHint(option, index).width(), height};
    }

private:
    TForm1 &m_form;
};

// The closed list shows its chosen entry the way the open list does.
class ClosedBoxPainter : public QObject {
public:
    ClosedBoxPainter(TForm1 &form, QComboBox *combo) : QObject(combo), m_form(form), m_combo(combo)
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_combo || event->type() != QEvent::Paint)
            return false;
        QStylePainter painter(m_combo);
        QStyleOptionComboBox option;
        option.initFrom(m_combo);
        option.editable = false;
        option.frame = true;
        option.subControls = QStyle::SC_All;
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const int index = m_combo->currentIndex();
        if (index >= 0) {
            const QRect field = m_combo->style()->subControlRect(
                QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, m_combo);
            painter.setClipRect(field);
            prepareCanvas(painter, m_combo->palette(), m_combo->hasFocus());
            m_form.FontNameDrawItem(painter, index, field);
        }
        return true;
    }

private:
    TForm1 &m_form;
    QComboBox *m_combo;
};

} // namespace

void installFontNameDrawing(TForm1 &form)
{
    form.FontName->setItemDelegate(new FontNameDelegate(form, form.FontName));
    form.FontName->installEventFilter(new ClosedBoxPainter(form, form.FontName));
}

void TForm1::FontNameDrawItem(QPainter &Canvas, int Index, const QRect &Rect)
{
    Canvas.fillRect(Rect, Canvas.brush());
    const QString text = FontName->itemText(Index);
    QFont font = Canvas.font();
    font.setFamilies({text});
    setDefaultSize(font);
    Canvas.setFont(font);
    Canvas.drawText(Rect.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    text);
}

void TForm1::FontNameMeasureItem(int, int &Height)
{
    // Entries are measured in the list's own face, the one its drawing font
    // holds before any entry is drawn; "ÎWy" reaches from accents to descenders.
    QFont font = FontName->font();
    setDefaultSize(font);
    Height = QFontMetrics(font).size(Qt::TextSingleLine, QStringLiteral("ÎWy")).height();
}
