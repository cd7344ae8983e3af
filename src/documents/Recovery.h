#pragma once

#include <QByteArrayList>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class QTextDocument;
class QThread;
class RichEdit;

namespace formats {
class DocumentFormat;
class PartWrite;
} // namespace formats

// Keeps a recovery copy of the editor's document in recoveryFolder(), so that
// nothing typed is lost to a crash or to a document discarded without a
// question: a copy is written a little while after the document changes, and
// just before the editor throws a modified document away. Saving the
// document removes its copy.
//
// The document is turned into bytes on the window's thread (a QTextDocument
// cannot be read from another thread while it is edited), a few milliseconds
// at a time between the window's events, so that a long document does not
// hold the window up; a change meanwhile starts the copy again. The file is
// written, and the folder pruned, on a thread of its own. Nothing runs while
// the document does not change. A copy that cannot be written says so once
// on the error output and editing goes on.
class RecoveryCopies : public QObject {
    Q_OBJECT
public:
    // documentName gives the name the copy is called after.
    RecoveryCopies(RichEdit *editor, std::function<QString()> documentName,
                   QObject *parent = nullptr);
    // Waits for the copies under way.
    ~RecoveryCopies() override;

    // Writes a copy now if the document has changes that no copy holds,
    // finishing at once the copy under way.
    void keepNow();
    // Returns once every copy asked for is on disk (or has failed).
    void flush();
    // A copy is being made a part at a time.
    bool isCopying() const { return m_parts != nullptr; }

    // How long the document may stay changed before it is copied: the copy
    // starts after a pause of kQuietMs in the changes, but no later than
    // kLongestMs after the first change it holds. Changes that keep coming
    // would start it again and again: past kLatestMs it is finished in one
    // go, for a copy that never lags more than a few seconds behind.
    static constexpr int kQuietMs = 2000;
    static constexpr int kLongestMs = 3500;
    static constexpr int kLatestMs = 4000;
    // The time a part of a copy may take on the window's thread.
    static constexpr int kPartMs = 4;

private:
    class Writer;

    void watchDocument();
    void documentChanged();
    void modificationChanged(bool modified);
    void forget();
    void startCopy();
    void copySome(QDeadlineTimer deadline);
    void finishCopy(QByteArrayList pieces, const formats::DocumentFormat &format);

    RichEdit *m_editor;
    std::function<QString()> m_documentName;
    QPointer<QTextDocument> m_document;
    QTimer m_timer;
    QTimer m_nextPart;
    std::unique_ptr<formats::PartWrite> m_parts;       // the copy under way
    const formats::DocumentFormat *m_format = nullptr; // and its format
    QElapsedTimer m_changedSince;                      // valid while changes wait for a copy
    bool m_fromFile = false;                           // the document was read from a file
    bool m_replacing = false;
    int m_generation = 0; // which document the copies belong to
    QThread *m_thread;
    Writer *m_writer;
};
