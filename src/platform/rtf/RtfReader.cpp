/*
 * Checks for an RTF header and runs an Interpreter from that point on, either to fill a document
 * or to get just the text.
 */
#include "platform/rtf/RtfReader.h"

#include "platform/rtf/RtfInterpreter.h"

#include <QTextDocument>

namespace rtf {

bool isRtf(const QByteArray &data)
{
    QByteArrayView view(data);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    // Skips control characters as well as spaces, since everything up to 0x20 counts as blank.
    while (!view.isEmpty() && quint8(view.front()) <= 0x20)
        view = view.sliced(1);
    return view.startsWith("{\\rtf");
}

ReadResult read(const QByteArray &data, QTextDocument &document)
{
    if (!isRtf(data))
        return {ReadError::NotRtf, 0};
    QByteArrayView view(data);
    // isRtf has found the header, so indexOf cannot give -1 here.
    view = view.sliced(view.indexOf("{\\rtf"));

    // Building without undo keeps the document's own undo stack out of the
    // way and saves most of the time.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    Interpreter interpreter(view);
    interpreter.run(document);
    // Restores the caller's setting, so a document that had undo switched off keeps it off.
    document.setUndoRedoEnabled(undo);
    return {};
}

std::optional<QString> readTextWithListLabels(const QByteArray &data)
{
    if (!isRtf(data))
        return std::nullopt;
    QByteArrayView view(data);
    view = view.sliced(view.indexOf("{\\rtf"));
    Interpreter interpreter(view);
    return interpreter.runText();
}

} // namespace rtf
