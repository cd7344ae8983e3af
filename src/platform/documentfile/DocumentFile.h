#pragma once

#include <QByteArray>
#include <QString>

class QTextBlock;
class QTextDocument;

// Whole-file reading, shared by the formats, the editor and the converter.

// A fingerprint of a file's bytes: two files with the same one hold the
// same bytes.
QByteArray fileDigest(QByteArrayView bytes);

// The whole file at path into data; 0, or the errno of the failing call.
// POSIX calls rather than QFile, so that the reason shown is the system's own.
int readWholeFile(const QString &path, QByteArray &data);

// The messages of the class library for a failed read.
QString fileOpenErrorMessage(const QString &path, int systemError);
QString streamLoadErrorMessage();

// The document's text as a plain-text file holds it: one line per paragraph,
// forced line breaks as line breaks, pictures left out; LF between lines.
QString documentPlainText(const QTextDocument &document);

// One paragraph of it, its forced line breaks as LF.
QString blockPlainText(const QTextBlock &block);
