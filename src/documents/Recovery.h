#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class QTextDocument;
class QThread;
class RichEdit;

// Keeps a recovery copy of the editor's document in recoveryFolder(), so that
// nothing typed is lost to a crash or to a document discarded without a
// question: a copy is written a little while after the document changes, and
// just before the editor throws a modified document away. Saving the
// document removes its copy.
//
// The document is turned into bytes on the window's thread (a QTextDocument
// cannot be read from another thread while it is edited); the file is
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

    // Writes a copy now if the document has changes that no copy holds.
    void keepNow();
    // Returns once every copy asked for is on disk (or has failed).
    void flush();

    // How long the document may stay changed before it is copied: the copy
    // waits for a pause of quietMs in the changes, but no longer than
    // longestMs after the first change it holds.
    static constexpr int kQuietMs = 2000;
    static constexpr int kLongestMs = 4000;

private:
    class Writer;

    void watchDocument();
    void documentChanged();
    void modificationChanged(bool modified);
    void forget();

    RichEdit *m_editor;
    std::function<QString()> m_documentName;
    QPointer<QTextDocument> m_document;
    QTimer m_timer;
    QElapsedTimer m_changedSince; // valid while changes wait for a copy
    bool m_fromFile = false;      // the document was read from a file
    bool m_replacing = false;
    int m_generation = 0; // which document the copies belong to
    QThread *m_thread;
    Writer *m_writer;
};
