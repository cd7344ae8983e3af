#include "documents/Recovery.h"
#include "documents/RecoveryFiles.h"

#include "platform/formats/FormatRegistry.h"
#include "platform/richedit/RichEdit.h"

#include <QDateTime>
#include <QFile>
#include <QTextDocument>
#include <QThread>

#include <algorithm>
#include <cstdio>

// Lives on the recovery thread; its jobs run there in the order given.
class RecoveryCopies::Writer : public QObject {
public:
    void write(int generation, const QString &folder, const QString &fileName,
               const QByteArrayList &pieces)
    {
        const QString own = generation == m_generation ? m_copy : QString();
        const RecoveryWrite result = writeRecoveryCopy(folder, fileName, pieces.join(), own);
        if (generation != m_generation)
            m_copy.clear();
        m_generation = generation;
        if (!result.error.isEmpty()) {
            // The copy before, if any, stays the document's. A failure is told
            // once, not once per copy while it lasts.
            if (result.error != m_lastError)
                std::fprintf(stderr, "ondaline : copie de récupération impossible : %s\n",
                             qUtf8Printable(result.error));
            m_lastError = result.error;
            return;
        }
        m_copy = result.path;
        m_lastError.clear();
        pruneRecoveryCopies(folder, QDateTime::currentDateTime());
    }

    void remove(int generation)
    {
        if (generation == m_generation && !m_copy.isEmpty())
            QFile::remove(m_copy);
        m_copy.clear();
    }

private:
    int m_generation = -1;
    QString m_copy; // the copy of document m_generation, if any
    QString m_lastError;
};

RecoveryCopies::RecoveryCopies(RichEdit *editor, std::function<QString()> documentName,
                               QObject *parent)
    : QObject(parent), m_editor(editor), m_documentName(std::move(documentName)),
      m_thread(new QThread), m_writer(new Writer)
{
    m_thread->setObjectName(QStringLiteral("recovery"));
    m_writer->moveToThread(m_thread);
    m_thread->start(QThread::LowPriority);

    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RecoveryCopies::startCopy);
    // The next part once the window's waiting events are handled.
    m_nextPart.setSingleShot(true);
    m_nextPart.setInterval(0);
    connect(&m_nextPart, &QTimer::timeout, this, [this] {
        const bool late = m_changedSince.elapsed() >= kLatestMs;
        copySome(late ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(kPartMs));
    });
    connect(editor, &RichEdit::aboutToReplaceContent, this, [this] {
        keepNow();
        m_replacing = true;
    });
    connect(editor, &RichEdit::contentReplaced, this, [this](bool fromFile) {
        m_replacing = false;
        m_fromFile = fromFile;
        ++m_generation;
        forget();
        watchDocument();
    });
    watchDocument();
}

RecoveryCopies::~RecoveryCopies()
{
    flush();
    m_thread->quit();
    m_thread->wait();
    delete m_writer;
    delete m_thread;
}

void RecoveryCopies::watchDocument()
{
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = m_editor->document();
    connect(m_document, &QTextDocument::contentsChanged, this, &RecoveryCopies::documentChanged);
    connect(m_document, &QTextDocument::modificationChanged, this,
            &RecoveryCopies::modificationChanged);
}

void RecoveryCopies::documentChanged()
{
    // The parts written so far no longer match the document.
    m_parts.reset();
    m_nextPart.stop();
    if (m_replacing || !m_document->isModified())
        return;
    if (!m_changedSince.isValid())
        m_changedSince.start();
    // Restarted on each change: no timer runs while nothing changes.
    const qint64 left = kLongestMs - m_changedSince.elapsed();
    m_timer.start(int(std::clamp<qint64>(left, 0, kQuietMs)));
}

void RecoveryCopies::modificationChanged(bool modified)
{
    if (m_replacing || modified)
        return;
    // Saved, or brought back to what was read: no copy is needed any more.
    forget();
    QMetaObject::invokeMethod(
        m_writer, [writer = m_writer, generation = m_generation] { writer->remove(generation); },
        Qt::QueuedConnection);
}

void RecoveryCopies::forget()
{
    m_timer.stop();
    m_nextPart.stop();
    m_parts.reset();
    m_changedSince.invalidate();
}

void RecoveryCopies::keepNow()
{
    if (!m_parts)
        startCopy();
    if (m_parts)
        copySome(QDeadlineTimer(QDeadlineTimer::Forever));
}

void RecoveryCopies::startCopy()
{
    m_timer.stop();
    if (!m_changedSince.isValid() || m_replacing || !m_document || !m_document->isModified())
        return;
    // A document read from a text file in plain-text mode is copied as text;
    // anything else keeps its formatting.
    const formats::DocumentFormat &format =
        formats::registry().forMode(m_fromFile && m_editor->PlainText());
    m_parts = format.writeInParts(*m_document);
    if (!m_parts) {
        // Written in one go, in UTF-8 for text.
        if (std::optional<QByteArray> bytes = format.write(*m_document, {}))
            finishCopy({std::move(*bytes)}, format);
        return;
    }
    m_format = &format;
    m_nextPart.start();
}

void RecoveryCopies::copySome(QDeadlineTimer deadline)
{
    if (!m_document) {
        forget();
        return;
    }
    if (!m_parts->writeUntil(deadline)) {
        m_nextPart.start();
        return;
    }
    finishCopy(m_parts->takeFile(), *m_format);
}

void RecoveryCopies::finishCopy(QByteArrayList pieces, const formats::DocumentFormat &format)
{
    forget();
    const QString fileName =
        recoveryFileName(QDateTime::currentDateTime(), m_documentName(), format);
    QMetaObject::invokeMethod(
        m_writer,
        [writer = m_writer, generation = m_generation, folder = recoveryFolder(), fileName,
         pieces = std::move(pieces)] { writer->write(generation, folder, fileName, pieces); },
        Qt::QueuedConnection);
}

void RecoveryCopies::flush()
{
    QMetaObject::invokeMethod(
        m_writer, [] {}, Qt::BlockingQueuedConnection);
}
