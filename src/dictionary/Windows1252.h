#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// Windows-1252, the code page of the word-list files. The five bytes that the
// code page leaves undefined map to the control characters of the same value,
// so every byte string decodes and encodes back unchanged.
QString fromWindows1252(QByteArrayView bytes);

// The text in Windows-1252; nothing when a character has no place there.
std::optional<QByteArray> toWindows1252(QStringView text);
