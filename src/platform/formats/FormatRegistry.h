#pragma once

#include "platform/formats/DocumentFormat.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace formats {

// The formats the program knows, in the order `--convert-to` lists them.
class FormatRegistry {
public:
    // Formats in their order. The first readable and writable plain-text
    // format is the editor's plain-text mode's, the first readable and
    // writable one that is not plain text its rich-text mode's.
    explicit FormatRegistry(std::vector<std::unique_ptr<DocumentFormat>> formats);
    ~FormatRegistry();
    FormatRegistry(const FormatRegistry &) = delete;
    FormatRegistry &operator=(const FormatRegistry &) = delete;

    QList<const DocumentFormat *> all() const;
    QList<const DocumentFormat *> writable() const;

    // The format named name (exactly), or none.
    const DocumentFormat *byName(const QString &name) const;
    // The format whose extension the path's is ("notes.rtf": RTF), or none.
    // The extension is what follows the last dot of the file name; compared
    // exactly unless told otherwise: "LETTRE.RTF" names no format.
    const DocumentFormat *byPath(const QString &path,
                                 Qt::CaseSensitivity cs = Qt::CaseSensitive) const;

    // The readable format of the bytes read from path: the one that is sure
    // of them, else among those that find them possible the one the path's
    // extension names (in any case), else the first of those; none when no
    // format reads them.
    const DocumentFormat *detect(QByteArrayView bytes, const QString &path) const;

    // The formats of the editor's two modes (see RichEdit::PlainText).
    const DocumentFormat &plainText() const;
    const DocumentFormat &richText() const;
    const DocumentFormat &forMode(bool plainText) const
    {
        return plainText ? this->plainText() : richText();
    }

    // The dialogs' filter lists, each entry "Description (patterns)": every
    // file first, then the formats' own, the plain-text format's last since
    // it takes any file the others do not recognise. The open dialog lists
    // what can be read, the save dialog of text files what can be written
    // there, « Enregistrer sous… » the formats offered there.
    QStringList openDialogFilters() const;
    QStringList saveDialogFilters() const;
    QStringList saveAsFilters() const;
    // The format of one of saveAsFilters(), or none.
    const DocumentFormat *bySaveAsFilter(const QString &filter) const;

private:
    QList<const DocumentFormat *> dialogOrder() const;

    std::vector<std::unique_ptr<DocumentFormat>> m_formats;
    const DocumentFormat *m_plainText = nullptr;
    const DocumentFormat *m_richText = nullptr;
};

// The program's formats: plain text, RTF, HTML and PDF.
const FormatRegistry &registry();

} // namespace formats
