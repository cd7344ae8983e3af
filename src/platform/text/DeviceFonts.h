#pragma once

#include <QFont>

class QPaintDevice;

// The font that, drawn by a painter on painterDevice, covers what font covers
// in a document laid out for layoutDevice (a zoomed view, a printer): a
// painter sizes its fonts for its own device, whatever they were made for.
// The font as it is when either device is missing or both have the same
// resolution.
QFont fontOnDevice(const QFont &font, const QPaintDevice *layoutDevice,
                   const QPaintDevice *painterDevice);
