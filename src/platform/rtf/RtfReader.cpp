#include "platform/rtf/RtfReader.h"

#include <QTextDocument>

namespace rtf {

bool isRtf(const QByteArray &data)
{
    QByteArrayView view(data);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    while (!view.isEmpty() && quint8(view.front()) <= 0x20)
        view = view.sliced(1);
    return view.startsWith("{\\rtf");
}

ReadResult read(const QByteArray &data, QTextDocument &document)
{
    // Placeholder until the real reader lands: keeps the raw text.
    if (!isRtf(data))
        return {ReadError::NotRtf, 0};
    document.setPlainText(QString::fromLatin1(data));
    return {};
}

} // namespace rtf
