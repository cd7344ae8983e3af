// The view's magnification.
//
// The document is laid out for a device of the screen's resolution times the
// magnification: Qt sizes its fonts, pictures, indents and borders for that
// device, and the view draws the lines as laid out. The text grows and wraps
// at the window's width, as on a screen of finer pixels. Printing and the
// page count lay out copies of the document for their own devices and never
// see it.
#include "platform/richedit/RichEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QWheelEvent>

#include <algorithm>
#include <iterator>

namespace {

// The magnifications the keys and the wheel go through.
constexpr int kZoomSteps[] = {50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400};

// A wheel's notch.
constexpr int kWheelStep = 120;

} // namespace

RichEdit::~RichEdit()
{
    // The layout outlives the device it would otherwise point to.
    if (m_zoomDevice && document()->documentLayout()->paintDevice() == m_zoomDevice.get())
        document()->documentLayout()->setPaintDevice(nullptr);
}

void RichEdit::applyZoom()
{
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    if (m_zoom == 100) {
        if (layout->paintDevice() == m_zoomDevice.get())
            layout->setPaintDevice(nullptr);
        m_zoomDevice.reset();
        return;
    }
    // Qt sizes text for the screen's resolution when no device is given.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal dpi = (screen ? screen->logicalDotsPerInchY() : 96.0) * m_zoom / 100.0;
    const int dotsPerMetre = qRound(dpi / 0.0254);
    auto device = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
    device->setDotsPerMeterX(dotsPerMetre);
    device->setDotsPerMeterY(dotsPerMetre);
    layout->setPaintDevice(device.get());
    m_zoomDevice = std::move(device);
}

void RichEdit::layOutAgain()
{
    // Laid out again from the top in steps, as after loading: no more than
    // the view needs before the window repaints. A document whose page has
    // no size is not laid out.
    QTextDocument *text = document();
    const QSizeF page = text->pageSize();
    text->setPageSize(QSizeF(0, 0));
    text->setPageSize(page);
}

void RichEdit::setZoom(int percent)
{
    percent = std::clamp(percent, kMinZoom, kMaxZoom);
    if (percent == m_zoom)
        return;
    // The view keeps the text at its top there, and the caret in sight when
    // it was.
    const bool caretShown = viewport()->rect().intersects(cursorRect());
    const int firstShown = cursorForPosition(QPoint(0, 0)).position();

    m_zoom = percent;
    applyZoom();
    layOutAgain();
    QTextDocument *text = document();

    QAbstractTextDocumentLayout *layout = text->documentLayout();
    const QTextBlock block = text->findBlock(firstShown);
    qreal top = 0;
    if (block.isValid()) {
        top = layout->blockBoundingRect(block).top();
        const QTextLine line = block.layout()->lineForTextPosition(firstShown - block.position());
        if (line.isValid())
            top += line.y();
    }
    layout->hitTest(QPointF(0, top + viewport()->height()), Qt::FuzzyHit);
    // The last paragraph under a table goes back under it before the view
    // follows a caret there.
    placeLastParagraph();
    QScrollBar *bar = verticalScrollBar();
    const int scroll = qRound(top);
    if (scroll > bar->maximum())
        bar->setMaximum(scroll);
    bar->setValue(scroll);
    if (caretShown)
        ensureCursorVisible();
    viewport()->update();
    Q_EMIT zoomChanged(m_zoom);
}

void RichEdit::stepZoom(int steps)
{
    int zoom = m_zoom;
    for (; steps > 0; --steps) {
        const auto *next = std::upper_bound(std::begin(kZoomSteps), std::end(kZoomSteps), zoom);
        if (next == std::end(kZoomSteps))
            break;
        zoom = *next;
    }
    for (; steps < 0; ++steps) {
        const auto *next = std::lower_bound(std::begin(kZoomSteps), std::end(kZoomSteps), zoom);
        if (next == std::begin(kZoomSteps))
            break;
        zoom = *std::prev(next);
    }
    setZoom(zoom);
}

void RichEdit::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        m_wheelAngle = 0;
        QTextEdit::wheelEvent(event);
        return;
    }
    // Ctrl with the wheel magnifies, a step a notch; a touchpad's small
    // turns add up to notches.
    m_wheelAngle += event->angleDelta().y();
    const int steps = m_wheelAngle / kWheelStep;
    m_wheelAngle -= steps * kWheelStep;
    if (steps != 0)
        stepZoom(steps);
    event->accept();
}
