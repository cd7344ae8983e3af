/*
 * Supplies theme icons and wraps icons so that one-colour pictures stay visible on a given
 * background. The wrapping engine renders the source icon, measures its main colour against the
 * background and, where the contrast is too low, repaints it black or white. Results are cached
 * per size and state, and both painting and pixmap requests go through that cache.
 */
#include "platform/Icons.h"

#include "platform/Contrast.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {

// Outlines and pictures want a contrast of 3 against their place.
constexpr double kPictureContrast = 3.0;

// The colour of a picture drawn in one colour (its antialiased edges aside),
// or an invalid colour for a picture of several.
QColor singleColour(const QImage &image)
{
    QHash<QRgb, int> counts;
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) < 200)
                continue;
            ++opaque;
            // Alpha is forced to full so that pixels differing only in opacity count as one
            // colour.
            ++counts[pixel | 0xFF000000];
        }
    if (opaque == 0)
        return {};
    QRgb common = counts.cbegin().key();
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(common))
            common = it.key();
    int near = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (qAbs(qRed(it.key()) - qRed(common)) <= 48 &&
            qAbs(qGreen(it.key()) - qGreen(common)) <= 48 &&
            qAbs(qBlue(it.key()) - qBlue(common)) <= 48)
            near += it.value();
    // At least nine tenths of the counted pixels must lie within 48 of the commonest colour in
    // each channel: 92 of 100 pass (920 >= 900), 85 do not.
    return near * 10 >= opaque * 9 ? QColor::fromRgb(common) : QColor();
}

class ReadableIconEngine : public QIconEngine {
public:
    ReadableIconEngine(const QIcon &icon, const QColor &background)
        : m_icon(icon), m_background(background)
    {}

    // The copy starts with an empty cache and fills its own.
    QIconEngine *clone() const override { return new ReadableIconEngine(m_icon, m_background); }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_icon.actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return m_icon.availableSizes(mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        const QPixmap normal = readable(size, state);
        // Active and Selected look like Normal; only Disabled is derived, from the already
        // readable picture, by the application's style.
        if (mode != QIcon::Disabled)
            return normal;
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(QIcon::Disabled, normal, &option);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        // Rendered in device pixels, then marked with the ratio: a 16-pixel rectangle at ratio 2
        // asks for 32 pixels.
        QPixmap shown = pixmap(rect.size() * ratio, mode, state);
        shown.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, shown);
    }

private:
    QPixmap readable(const QSize &size, QIcon::State state)
    {
        // Width fills the high 32 bits, height sits above the lowest bit, and that bit tells On
        // from Off. The background is fixed per engine, so it needs no place in the key.
        const quint64 key = (quint64(size.width()) << 32) | (quint64(size.height()) << 1) |
                            quint64(state == QIcon::On);
        const auto cached = m_cache.constFind(key);
        if (cached != m_cache.cend())
            return *cached;
        // The ratio of 1.0 keeps Qt from scaling a size already given in device pixels.
        QPixmap shown = m_icon.pixmap(size, 1.0, QIcon::Normal, state);
        const QColor colour = singleColour(shown.toImage());
        if (colour.isValid() && contrastRatio(colour, m_background) < kPictureContrast) {
            const QColor ink =
                contrastRatio(Qt::black, m_background) >= contrastRatio(Qt::white, m_background)
                    ? QColor(Qt::black)
                    : QColor(Qt::white);
            QPainter painter(&shown);
            // SourceIn replaces the colour but keeps the picture's alpha, so its shape and soft
            // edges survive.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(shown.rect(), ink);
        }
        m_cache.insert(key, shown);
        return shown;
    }

    QIcon m_icon;
    QColor m_background;
    QHash<quint64, QPixmap> m_cache;
};

} // namespace

QIcon themeIcon(const char *name)
{
    return QIcon::fromTheme(QString::fromLatin1(name));
}

QIcon readableIcon(const QIcon &icon, const QColor &background)
{
    if (icon.isNull())
        return icon;
    // The QIcon takes ownership of the engine.
    return QIcon(new ReadableIconEngine(icon, background));
}
