#pragma once

#include <QPageLayout>

#include <functional>
#include <memory>

class QObject;
class QTextDocument;

// Lays a document out in pages in a thread of its own, so that counting the
// pages of a long document leaves the window free. document is taken over;
// done gets the pages it fills printed on pages of layout at resolution
// (dots per inch), in receiver's thread, unless receiver is gone by then.
// The program waits for counts still running when it ends.
void countPagesAway(std::unique_ptr<QTextDocument> document, const QPageLayout &layout,
                    int resolution, QObject *receiver, std::function<void(int)> done);
