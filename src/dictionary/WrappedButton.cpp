/*
 * Paints the button in layers: the style draws the bare bevel, then the icon goes at the left and
 * the caption is wrapped in the room that remains.
 */
#include "dictionary/WrappedButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

void WrappedButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Taken before the option is emptied, as it is drawn separately at the end.
    const QString caption = option.text;
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    if (!icon().isNull()) {
        const QSize size = iconSize();
        const QRect iconArea(area.left() + 2, area.center().y() - size.height() / 2, size.width(),
                             size.height());
        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        painter.drawPixmap(iconArea, icon().pixmap(size, devicePixelRatio(), mode));
        // With area starting at 0, a 16-pixel icon covers 2 to 17 and the caption's area starts at
        // 21.
        area.setLeft(iconArea.right() + 4);
    }
    style()->drawItemText(&painter, area, Qt::AlignCenter | Qt::TextWordWrap, palette(),
                          isEnabled(), caption, QPalette::ButtonText);
}
