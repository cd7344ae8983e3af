#pragma once

class QPagedPaintDevice;
class QTextDocument;

// Prints the whole document on the device, a printer or a PDF writer, as the
// editor prints it: laid out for the device on the page's paint area (the
// device's page layout gives paper and margins), every page in order. False
// when nothing could be painted on the device. firstPage and lastPage, from
// 1, narrow it to a range of pages (0: from the first, to the last).
bool printDocument(const QTextDocument &document, QPagedPaintDevice &device, int firstPage = 0,
                   int lastPage = 0);
