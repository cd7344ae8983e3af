#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QtGlobal>

// The records and values of the rich edit messages that the program sends
// itself. Only the members it uses are carried.

// Character format (EM_GETCHARFORMAT / EM_SETCHARFORMAT on the selection).
struct CharFormat {
    static constexpr quint32 fullSize = 116;

    quint32 cbSize = fullSize;
    quint32 dwMask = 0;    // the members and effects to apply, or found alike
    quint32 dwEffects = 0; // CFE_ values
    QColor crBackColor;    // with CFM_BACKCOLOR, unless CFE_AUTOBACKCOLOR
};

inline constexpr quint32 CFM_BACKCOLOR = 0x04000000;
inline constexpr quint32 CFE_AUTOBACKCOLOR = 0x04000000;
// One mask for both position effects: setting one clears the other.
inline constexpr quint32 CFM_SUBSCRIPT = 0x00030000;
inline constexpr quint32 CFM_SUPERSCRIPT = CFM_SUBSCRIPT;
inline constexpr quint32 CFE_SUBSCRIPT = 0x00010000;
inline constexpr quint32 CFE_SUPERSCRIPT = 0x00020000;

// Paragraph format (EM_GETPARAFORMAT / EM_SETPARAFORMAT on the paragraphs
// that the selection touches).
struct ParaFormat {
    static constexpr quint32 fullSize = 188;

    quint32 cbSize = fullSize;
    quint32 dwMask = 0;
    quint16 wNumbering = 0;   // 0 none, 1 bullet, 2 arabic, 3 a b c, 4 A B C, 5 i ii, 6 I II
    qint32 dxStartIndent = 0; // first-line indent in twips
    quint16 wNumberingStart = 0;
    quint16 wNumberingStyle = 0; // 0x000 "1)", 0x100 "(1)", 0x200 "1.", 0x300 "1"
    quint16 wNumberingTab = 0;   // twips between the number and the text
};

inline constexpr quint32 PFM_STARTINDENT = 0x00000001;
inline constexpr quint32 PFM_NUMBERING = 0x00000020;
inline constexpr quint32 PFM_NUMBERINGSTYLE = 0x00002000;
inline constexpr quint32 PFM_NUMBERINGTAB = 0x00004000;
inline constexpr quint32 PFM_NUMBERINGSTART = 0x00008000;

// A whole font as the font dialog shows it, copied to or from the selection.
// Text is Unicode throughout, so no character set goes with it.
struct FontAttributes {
    enum class Pitch { Default, Fixed, Variable };

    QColor color; // invalid: the automatic colour (window-text colour)
    QString name;
    int size = 0; // whole points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    Pitch pitch = Pitch::Default;

    // For the font dialog, which knows no colour.
    QFont toFont() const;
    static FontAttributes fromFont(const QFont &font, const QColor &color = {});

    friend bool operator==(const FontAttributes &, const FontAttributes &) = default;
};
