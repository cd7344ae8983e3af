#pragma once

#include "platform/text/Encoding.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

class QTextDocument;

// Whole-file writing of a document, shared by the editor and the converter.
enum class DocumentWriteError {
    None,
    CannotCreate, // the file cannot be created; see systemError
    CannotWrite,  // it was created but the content could not be written
};

struct DocumentWriteResult {
    DocumentWriteError error = DocumentWriteError::None;
    int systemError = 0; // errno, for CannotCreate
};

// The document's plain text as a file holds it: in encoding with its
// byte-order mark, lines ended as lineEnding says. Text that encoding
// cannot hold is written as UTF-8 instead, and *used says which was used.
QByteArray plainTextFile(const QTextDocument &document, TextEncoding encoding,
                         LineEnding lineEnding, TextEncoding *used = nullptr);
// The same for text whose lines are joined by LF.
QByteArray plainTextBytes(QString text, TextEncoding encoding, LineEnding lineEnding,
                          TextEncoding *used = nullptr);

// Writes bytes to path through a temporary file in the same folder renamed
// over it: the file on disk is either the old one or the new one, never half
// written, and an existing file keeps its permissions. A writable file in a
// folder that takes no new file is written in place (see writesInPlace).
DocumentWriteResult writeFileSafely(const QString &path, const QByteArray &bytes);

// The same, the content written by write on the temporary file; false from
// write is a failed write (CannotWrite).
DocumentWriteResult writeFileSafely(const QString &path,
                                    const std::function<bool(QIODevice &)> &write);

// Whether a save to path has to write over the file where it is: the file
// can be written but its folder cannot take the temporary file. Such a save
// can leave the file half written; keep its content first.
bool writesInPlace(const QString &path);

// The messages of the class library for a failed write.
// A refused access names what refuses: the file or its folder.
QString fileCreateErrorMessage(const QString &path, int systemError);
QString streamSaveErrorMessage();
