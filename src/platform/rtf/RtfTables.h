#pragma once

#include "platform/rtf/RtfControlWords.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextListFormat>

#include <optional>

namespace rtf {

// The tables at the head of an RTF document: fonts, colours, styles, lists.
struct FontEntry {
    QString name;
    int codePage = 0; // 0: the document's code page
};

struct ListLevelEntry {
    int numberFormat = 0; // \levelnfc
    int start = 1;
    QString text;  // \leveltext as read: its length first, level numbers as 0-8
    int font = -1; // \f of the level's text: a bullet's font
};

struct ListEntry {
    QList<ListLevelEntry> levels;
};

// A style is replayed as the control words that define it.
struct StyleWord {
    Kw id;
    int parameter;
    bool hasParameter;
};

struct StyleEntry {
    QList<StyleWord> words;
    int basedOn = -1;
};

struct HeadTables {
    QHash<int, FontEntry> fonts;
    QList<QColor> colors; // an invalid colour stands for automatic
    QHash<int, StyleEntry> paragraphStyles;
    QHash<int, StyleEntry> characterStyles;
    QHash<int, ListEntry> lists;   // by \listid
    QHash<int, int> listOverrides; // \ls to \listid
    // \ls to the numbers its levels start at, where the override sets them.
    QHash<int, QHash<int, int>> listOverrideStarts;
    // Counts the changes to the fonts and lists, on which listFormat depends.
    int listRevision = 0;

    QColor color(int index) const;
    // The Qt list format for a paragraph in list \ls at level \ilvl, when the
    // document defines that list.
    std::optional<QTextListFormat> listFormat(int listOverride, int level) const;
};

} // namespace rtf
