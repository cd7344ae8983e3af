#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace rtf {

// The font table: each family gets its number the first time it is used.
// Font 0 is the document's default font (\deff0).
class FontTable {
public:
    explicit FontTable(const QString &defaultFamily);

    int index(const QString &family);
    QByteArray write() const;

private:
    QStringList m_families;
    QHash<QString, int> m_indexes;
};

// The colour table: entry 0 is "automatic", the others in order of first use.
class ColorTable {
public:
    int index(const QColor &color);
    QByteArray write() const;

private:
    QList<QRgb> m_colors;
    QHash<QRgb, int> m_indexes;
};

} // namespace rtf
