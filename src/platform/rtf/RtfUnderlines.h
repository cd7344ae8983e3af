#pragma once

#include <QByteArrayView>
#include <QTextCharFormat>

namespace rtf {

// The underline kinds of RTF, by the word that starts them. Qt draws fewer
// kinds: a format gets Qt's nearest style, and keeps the exact kind beside it
// so that \ulth is written back as \ulth.
enum class UnderlineKind : qint8 {
    None,
    Single,     // \ul
    Dotted,     // \uld
    Dash,       // \uldash
    DashDot,    // \uldashd
    DashDotDot, // \uldashdd
    Double,     // \uldb
    HeavyWave,  // \ulhwave
    LongDash,   // \ulldash
    Thick,      // \ulth
    ThickDotted,
    ThickDash,
    ThickDashDot,
    ThickDashDotDot,
    ThickLongDash,
    DoubleWave, // \ululdbwave
    Words,      // \ulw: words only, not the spaces between them
    Wave,       // \ulwave
};

// The exact kind of a format's underline, as its RTF word without the
// backslash (QString), when Qt shows it with a style of another word.
constexpr int UnderlineKindProperty = QTextFormat::UserProperty + 0x180;

// Gives format the underline of an RTF kind.
void setUnderline(QTextCharFormat &format, UnderlineKind kind);

// The control word for a format's underline ("\ul", "\ulth"...), empty when
// it has none.
QByteArrayView underlineWord(const QTextCharFormat &format);

} // namespace rtf
