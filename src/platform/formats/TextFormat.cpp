// Plain text: any file whose bytes decode to text without a NUL character,
// in the encoding its byte-order mark or its bytes give.
#include "platform/documentfile/DocumentFile.h"
#include "platform/documentfile/DocumentSave.h"
#include "platform/documentfile/DocumentText.h"
#include "platform/formats/DocumentContent.h"
#include "platform/formats/StandardFormats.h"

#include <QTextDocument>

#include <cstring>

namespace formats {

namespace {

// Whether the text of bytes, in encoding, holds a NUL character: a zero
// byte in the 8-bit encodings, a zero code unit in UTF-16. Decoding makes
// no NUL of anything else.
bool holdsNul(QByteArrayView bytes, TextEncoding encoding)
{
    const qsizetype mark = byteOrderMarkLength(encoding);
    const QByteArrayView text = bytes.sliced(qMin(mark, bytes.size()));
    if (encoding != TextEncoding::Utf16LE && encoding != TextEncoding::Utf16BE)
        return !text.isEmpty() && std::memchr(text.data(), 0, size_t(text.size())) != nullptr;
    for (qsizetype i = 0; i + 1 < text.size(); i += 2) {
        if (text[i] == 0 && text[i + 1] == 0)
            return true;
    }
    return false;
}

class TextFormat : public DocumentFormat {
public:
    QString name() const override { return QStringLiteral("txt"); }
    QStringList extensions() const override { return {QStringLiteral("txt")}; }
    QString conversionDescription() const override
    {
        return QStringLiteral("texte brut en UTF-8, numéros et puces des listes compris");
    }

    QStringList openFilters() const override
    {
        // Text files of every kind: source code, settings, pages read as
        // their text.
        static const QStringList filters = {
            dialogFilter("Fichiers Texte (*.TXT)", "*.TXT *.txt"),
            dialogFilter("Fichiers Texte (*.BAT,*.CFG,*.INI)",
                         "*.BAT *.CFG *.INI *.bat *.cfg *.ini"),
            dialogFilter("Fichiers CSS (*.CSS)", "*.CSS *.css"),
            dialogFilter("Fichiers C (*.CPP,*.H,*.C,*.HPP,*.BPR,*.BPK)",
                         "*.CPP *.H *.C *.HPP *.BPR *.BPK *.cpp *.h *.c *.hpp *.bpr *.bpk"),
            dialogFilter("Fichiers Pascal (*.PAS,*.DPR,*.DSK,*.BDSPROJ)",
                         "*.PAS *.DPR *.DSK *.BDSPROJ *.pas *.dpr *.dsk *.bdsproj"),
            dialogFilter("Fichiers PHP (*.PHP)", "*.PHP *.php"),
            dialogFilter("Fichiers HTML (*.HTML,*.HTM)", "*.HTML *.HTM *.html *.htm"),
            dialogFilter("Fichiers Sql (*.SQL)", "*.SQL *.sql"),
            dialogFilter("Fichiers XML (*.XML)", "*.XML *.xml"),
            dialogFilter("Fichiers Basic (*.BAS)", "*.BAS *.bas"),
            dialogFilter("Fichiers Java (*.JS)", "*.JS *.js"),
            dialogFilter("Fichier Python (*.PY)", "*.PY *.py"),
            dialogFilter("Fichiers Perl (*.PL,*.PM,*.CGI)", "*.PL *.PM *.CGI *.pl *.pm *.cgi"),
            dialogFilter("Fichiers C#(*.CS)", "*.CS *.cs"),
            dialogFilter("Fichiers KOK(*.KOK)", "*.KOK *.kok"),
        };
        return filters;
    }
    QStringList saveFilters() const override { return openFilters(); }
    QString saveAsFilter() const override { return QStringLiteral("Texte brut (*.txt)"); }

    bool isPlainText() const override { return true; }
    bool needsFonts() const override { return false; }
    bool canRead() const override { return true; }
    bool canWrite() const override { return true; }

    // Any text could as well be some other format written in text.
    Match detect(QByteArrayView bytes) const override
    {
        return holdsNul(bytes, detectEncoding(bytes)) ? Match::No : Match::Possible;
    }

    bool decode(QByteArray bytes, DocumentContent &content) const override
    {
        QString text = decodeText(bytes, content.encoding);
        // A NUL never stands in text: the bytes are some binary format. UTF-16
        // text has zero bytes but no NUL character once decoded.
        if (text.contains(QChar(u'\0')))
            return false;
        content.lineEnding = detectLineEnding(QStringView(text));
        content.text = normalizeLineBreaks(std::move(text));
        return true;
    }

    bool read(const DocumentContent &content, QTextDocument &document) const override
    {
        document.setPlainText(content.text);
        return true;
    }

    std::optional<QByteArray> write(const QTextDocument &document,
                                    const WriteOptions &options) const override
    {
        return plainTextBytes(options.listLabels ? documentTextWithListLabels(document)
                                                 : documentPlainText(document),
                              options.encoding, options.lineEnding);
    }

    // The text of a list needs no document where the content's format gives
    // it directly.
    Conversion convert(const DocumentContent &content, const WriteOptions &options) const override
    {
        if (!options.listLabels)
            return DocumentFormat::convert(content, options);
        std::optional<QString> text = contentTextWithListLabels(content);
        if (!text)
            return {Conversion::Read, {}};
        return {Conversion::None,
                plainTextBytes(std::move(*text), options.encoding, options.lineEnding)};
    }

    QStringList losses(const QTextDocument &document) const override
    {
        return heldFeatures(document,
                            {Feature::Formatting, Feature::Pictures, Feature::Tables,
                             Feature::Lists, Feature::Notes, Feature::Comments,
                             Feature::HeadersFooters, Feature::PageSetup, Feature::Properties});
    }
};

} // namespace

std::unique_ptr<DocumentFormat> makeTextFormat()
{
    return std::make_unique<TextFormat>();
}

} // namespace formats
