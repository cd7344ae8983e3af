#pragma once

#include <QIcon>
#include <QMap>
#include <QSize>

// A numbered list of pictures, each one an icon of the desktop's theme.
class ImageList {
public:
    ImageList(QSize size, QMap<int, const char *> names);

    QSize size() const { return m_size; }
    // The picture at index; an empty icon for an index without one.
    QIcon icon(int index) const;
    bool contains(int index) const { return m_names.contains(index); }

private:
    QSize m_size;
    QMap<int, const char *> m_names;
};

// The command pictures (16 x 16) and the large paste picture of ATB1.
const ImageList &commandImages();
const ImageList &largeImages();
