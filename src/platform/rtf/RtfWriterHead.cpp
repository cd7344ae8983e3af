// The font and colour tables at the head of a written document.
#include "platform/rtf/RtfWriterHead.h"

#include "platform/rtf/RtfWriterText.h"

namespace rtf {

FontTable::FontTable(const QString &defaultFamily)
{
    index(defaultFamily);
}

int FontTable::index(const QString &family)
{
    // A ";" ends a name in the table: a family cannot hold one.
    QString name = family.trimmed();
    name.remove(u';');
    if (name.isEmpty())
        return 0;
    const auto it = m_indexes.constFind(name);
    if (it != m_indexes.cend())
        return *it;
    const int index = int(m_families.size());
    m_families.append(name);
    m_indexes.insert(name, index);
    return index;
}

QByteArray FontTable::write() const
{
    // Every name is written in Windows-1252 or \u, so every font says so
    // (\fcharset0), whatever script it serves.
    QByteArray out = "{\\fonttbl";
    for (qsizetype i = 0; i < m_families.size(); ++i) {
        appendWord(out, "{\\f", int(i));
        out += "\\fnil\\fcharset0 ";
        appendRtfText(out, m_families.at(i));
        out += ";}";
    }
    out += "}\n";
    return out;
}

int ColorTable::index(const QColor &color)
{
    const QRgb rgb = color.rgb() | 0xFF000000u;
    const auto it = m_indexes.constFind(rgb);
    if (it != m_indexes.cend())
        return *it;
    m_colors.append(rgb);
    const int index = int(m_colors.size()); // 0 is automatic
    m_indexes.insert(rgb, index);
    return index;
}

QByteArray ColorTable::write() const
{
    QByteArray out = "{\\colortbl;";
    for (const QRgb rgb : m_colors) {
        appendWord(out, "\\red", qRed(rgb));
        appendWord(out, "\\green", qGreen(rgb));
        appendWord(out, "\\blue", qBlue(rgb));
        out += ';';
    }
    out += "}\n";
    return out;
}

} // namespace rtf
