/*
 * Rescales a font by the ratio of two devices' vertical resolutions.
 */
#include "platform/text/DeviceFonts.h"

#include <QPaintDevice>

QFont fontOnDevice(const QFont &font, const QPaintDevice *layoutDevice,
                   const QPaintDevice *painterDevice)
{
    if (!layoutDevice || !painterDevice)
        return font;
    const int layoutDpi = layoutDevice->logicalDpiY();
    const int painterDpi = painterDevice->logicalDpiY();
    if (layoutDpi == painterDpi || layoutDpi <= 0 || painterDpi <= 0)
        return font;
    // Laid out at 144 dpi and painted at 96, a 10-point font becomes 15 points.
    const qreal scale = qreal(layoutDpi) / painterDpi;
    QFont scaled = font;
    // A font sized in pixels has a point size of -1.
    if (font.pointSizeF() > 0)
        scaled.setPointSizeF(font.pointSizeF() * scale);
    else if (font.pixelSize() > 0)
        scaled.setPixelSize(qMax(1, qRound(font.pixelSize() * scale)));
    return scaled;
}
