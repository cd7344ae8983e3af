#include "platform/richedit/RichEdit.h"

#include "platform/Errors.h"
#include "platform/documentfile/DocumentFile.h"
#include "platform/formats/DocumentContent.h"
#include "platform/richedit/KeptMarks.h"

#include <QEventLoop>
#include <QScopeGuard>
#include <QTextDocument>
#include <QThread>

#include <exception>
#include <functional>
#include <memory>

namespace {

// What reading a file gives: its content and the document it describes,
// parsed aside.
struct ReadOutcome {
    DocumentContent content;
    std::unique_ptr<QTextDocument> parsed;
};

// Runs work on a thread of its own while this one keeps repainting the
// windows; the user's input waits until the work is done. An exception the
// work raises is raised here.
void runAside(const std::function<void()> &work)
{
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    // Queued to this thread, so it cannot come before the loop runs.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
    if (failure)
        std::rethrow_exception(failure);
}

ReadOutcome readAside(const QString &path, bool plainText, const QFont &defaultFont,
                      const RichEdit::Preparation &prepare)
{
    ReadOutcome outcome;
    QThread *home = QThread::currentThread();
    runAside([&] {
        outcome.content = readDocumentContent(path, plainText);
        if (outcome.content.error != DocumentReadError::None)
            return;
        // Made on the reading thread, with the lists and tables it owns,
        // then handed to this one.
        auto parsed = std::make_unique<QTextDocument>();
        parsed->setDefaultFont(defaultFont);
        const bool read = fillDocument(outcome.content, *parsed);
        if (read && prepare)
            prepare(*parsed);
        parsed->moveToThread(home);
        if (read)
            outcome.parsed = std::move(parsed);
    });
    return outcome;
}

} // namespace

void RichEdit::LoadFromFile(const QString &path, const Preparation &prepare)
{
    m_loading = true;
    ReadOutcome outcome = [&] {
        const auto done = qScopeGuard([this] { m_loading = false; });
        return readAside(path, m_plainText, document()->defaultFont(), prepare);
    }();

    const DocumentContent &content = outcome.content;
    switch (content.error) {
    case DocumentReadError::CannotOpen:
        throw FileOpenError(fileOpenErrorMessage(path, content.systemError));
    case DocumentReadError::NotText:
        throw StreamError(streamLoadErrorMessage());
    case DocumentReadError::None:
        break;
    }
    // A refusal of the format's reader leaves the editor as it was.
    if (!outcome.parsed)
        throw StreamError(streamLoadErrorMessage());

    // The document read takes the place of the one shown: no copy, and the
    // editor lays it out in steps from the top.
    Q_EMIT aboutToReplaceContent();
    QTextDocument *previous = document();
    const bool ownPrevious = previous->parent() == this;
    outcome.parsed->setParent(this);
    setDocument(outcome.parsed.release());
    KeptMarks::install(*document(), *m_keptMarks);
    followLayout();
    if (ownPrevious)
        delete previous;
    m_encoding = content.encoding;
    m_lineEnding = content.lineEnding;
    m_fileDigest = content.digest;
    m_fileFormat = content.format;
    setTextCursor(QTextCursor(document()));
    Q_EMIT contentReplaced(true);
}
