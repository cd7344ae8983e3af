#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// How the bytes of a plain-text file hold its characters. A byte-order mark
// decides; without one, bytes that are valid UTF-8 are UTF-8 and anything
// else is Windows-1252.
enum class TextEncoding {
    Utf8,        // no mark; also what a new document is written in
    Utf8Bom,     // EF BB BF
    Utf16LE,     // FF FE
    Utf16BE,     // FE FF
    Windows1252, // no mark, not valid UTF-8
};

// The line-end convention of a text, kept so that a file is written back
// the way it came.
enum class LineEnding { Lf, CrLf, Cr };

// The encoding of the bytes, by their mark or, without one, by their
// content.
TextEncoding detectEncoding(QByteArrayView data);

// Length of the byte-order mark that encoding writes (0 without one).
qsizetype byteOrderMarkLength(TextEncoding encoding);

// The characters of data in encoding, its byte-order mark left out. Bytes
// that are not valid in the encoding become U+FFFD.
QString decodeText(QByteArrayView data, TextEncoding encoding);

// text in encoding, its byte-order mark first. Sets *lossless to false when
// a character has no place in the encoding (only Windows-1252 lacks some;
// they are written as "?").
QByteArray encodeText(QStringView text, TextEncoding encoding, bool *lossless = nullptr);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(QByteArrayView data);

// Windows-1252 through its own table: 0x80-0x9F are not the C1 controls
// that Latin-1 would give (0x80 is €, 0x92 is ’, 0x9C is œ). The five bytes
// the code page leaves undefined keep their C1 control, so they round-trip.
QString fromWindows1252(QByteArrayView data);
QByteArray toWindows1252(QStringView text, bool *lossless = nullptr);

// The convention of the first line break of text; Lf when it has none.
LineEnding detectLineEnding(QStringView text);
LineEnding detectLineEnding(QByteArrayView data);

// text with every CR LF and every lone CR turned into LF.
QString normalizeLineBreaks(QString text);
