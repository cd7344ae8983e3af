/*
 * Turns picture numbers into theme icons. An ImageList holds a nominal size and a map from number
 * to icon name, and looks the icon up through themeIcon() when it is asked for. Two shared lists
 * are built on first use and handed out by const reference, so callers can keep a pointer to them
 * for the life of the program.
 */
#include "platform/actions/ImageList.h"

#include "platform/Icons.h"

// The map keeps the name pointers, not copies of the text, so the names must outlive the list; the
// string literals used below do. The size is only stored for callers to read, and icon() does not
// apply it.
ImageList::ImageList(QSize size, QMap<int, const char *> names)
    : m_size(size), m_names(std::move(names))
{}

// Uses constFind() so that an unknown number yields a null QIcon and adds nothing to the map.
QIcon ImageList::icon(int index) const
{
    const auto it = m_names.constFind(index);
    return it == m_names.cend() ? QIcon() : themeIcon(it.value());
}

const ImageList &commandImages()
{
    // The numbers are keys, not positions, and have gaps: 14 gives the ordered list icon, while 15
    // has no entry and gives an empty icon. Renumbering an entry would change the picture of
    // whatever button asks for that number. Several numbers may share one name, as 14 and 90 do.
    static const ImageList list(QSize(16, 16), {
                                                   {0, "edit-cut"},
                                                   {1, "edit-copy"},
                                                   {2, "edit-delete"},
                                                   {3, "format-text-bold"},
                                                   {4, "format-text-italic"},
                                                   {5, "format-text-underline"},
                                                   {6, "format-text-strikethrough"},
                                                   {7, "preferences-desktop-font"},
                                                   {8, "format-text-subscript"},
                                                   {9, "format-text-superscript"},
                                                   {10, "format-justify-left"},
                                                   {11, "format-justify-center"},
                                                   {12, "format-justify-right"},
                                                   {13, "format-list-unordered"},
                                                   {14, "format-list-ordered"},
                                                   {18, "edit-undo"},
                                                   {19, "edit-redo"},
                                                   {20, "document-new"},
                                                   {21, "document-open"},
                                                   {22, "document-save-as"},
                                                   {23, "edit-find"},
                                                   {25, "document-properties"},
                                                   {28, "document-print"},
                                                   {29, "printer"},
                                                   {35, "color-fill"},
                                                   {39, "insert-horizontal-rule"},
                                                   {46, "format-text-color"},
                                                   {47, "draw-highlight"},
                                                   {49, "format-text-capitalize"},
                                                   {50, "format-font-size-more"},
                                                   {51, "format-font-size-less"},
                                                   {66, "document-save"},
                                                   {70, "edit-select-all"},
                                                   {89, "format-border-set-none"},
                                                   {90, "format-list-ordered"},
                                                   {91, "format-text-uppercase"},
                                                   {92, "format-text-uppercase"},
                                                   {93, "format-text-lowercase"},
                                                   {94, "format-text-lowercase"},
                                                   {95, "format-text-capitalize"},
                                                   {96, "format-text-lowercase"},
                                                   {97, "format-text-direction-ltr"},
                                                   {98, "format-text-capitalize"},
                                                   {99, "format-list-unordered"},
                                                   {100, "format-text-uppercase"},
                                               });
    return list;
}

const ImageList &largeImages()
{
    // Numbers count within their own list: 0 is the paste picture here but the cut picture in
    // commandImages(), so an index must be used with the list it was meant for.
    static const ImageList list(QSize(55, 57), {{0, "edit-paste"}});
    return list;
}
