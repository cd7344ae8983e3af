#pragma once

#include "platform/model/DocumentModel.h"
#include "platform/rtf/RtfDocumentModel.h"
#include "platform/rtf/RtfModel.h"
#include "platform/rtf/RtfState.h"

#include <QHash>
#include <QStringView>
#include <QTextCharFormat>
#include <QVariant>

#include <optional>

class QTextDocument;

namespace rtf {

struct HeadTables;

// Gathers the body as paragraphs and tables while the interpreter reads, then
// builds the QTextDocument in one pass (see RtfDocumentEmitter.cpp).
class DocumentBuilder {
public:
    // Tables nest no deeper than this; deeper cells join the deepest table.
    // Qt lays a nested table out twice for each time it lays out the cell
    // around it: each level doubles the time a document takes to show. With
    // three hundred lines eight levels deep, a 6 KB file held the window for
    // four seconds.
    static constexpr int MaxTableDepth = 5;
    // Past this many tables, table cells are read as plain paragraphs.
    static constexpr int MaxTables = 20000;

    explicit DocumentBuilder(const HeadTables &tables) : m_tables(tables) {}

    // For finishText only: the text's characters keep no format, which the
    // text does not show and which costs much of the reading.
    void setTextOnly() { m_textOnly = true; }

    void appendText(QStringView text, const State &state);
    void appendFallback(QStringView text, const State &state);
    void appendImage(const QVariant &resource, qreal width, qreal height, const QByteArray &jpeg,
                     const State &state);
    // A footnote or an annotation at this place of the text.
    void appendObject(KeptObjectKind kind, const KeptRtf &kept, const State &state);
    void endParagraph(const State &state);
    void pageBreak(const State &state);
    // Ends the section: the next one's settings, headers and footers, read
    // into nextSection() until its first paragraph starts, stand first in
    // that paragraph.
    void endSection(const State &state);
    KeptRtf *nextSection() { return m_sectionPending ? &m_nextSection : nullptr; }

    // The text of a text box or shape: paragraphs of their own, after the
    // paragraph the box stands in (before it when that one has no text yet).
    void beginSideText();
    void endSideText(const State &state);

    void beginRowDefinition();
    // The row definition being read: its cells so far, the row's own words.
    RowDefinition &rowDefinition() { return m_definition; }
    void addCell(const CellDefinition &cell);
    void endCell(const State &state, int depth);
    void endRow(const State &state, int depth);

    // Ends what is still open (in the state of the document's end) and
    // replaces the document's content with what was gathered.
    void finish(QTextDocument &document, const State &state);
    // What kept objects are made into the model's with.
    void setReadingContext(const ReadingContext &context) { m_context = context; }
    // Ends what is still open, then gives the text that document would give
    // with its list labels (documentTextWithListLabels), without building
    // it; nothing when the body holds what only the document reproduces
    // (see RtfTextEmitter.cpp).
    std::optional<QString> finishText(const State &state);

    static int tableDepth(const ParaState &para);

private:
    struct OpenTable {
        Table *table;
        Row row;
        Cell cell;
    };

    void close(const State &state);
    const QTextCharFormat &format(const CharState &chr);
    void startParagraph(const State &state);
    std::vector<Block> &container();
    void ensureDepth(int depth);
    void openTable();
    void closeTable();
    void flushParagraph(const State &state);
    bool isLooseRow(const State &state) const;
    void adoptLooseParagraphs();
    void markLooseStart();
    void resolveList(Paragraph &paragraph, const ParaState &para);
    void placeSideBlocks();

    const HeadTables &m_tables;
    std::vector<Block> m_body;
    std::vector<OpenTable> m_open;
    Paragraph m_paragraph;
    std::vector<Run> m_fallback;
    int m_tableCount = 0;
    bool m_started = false;
    bool m_pageBreak = false;
    bool m_sectionPending = false;
    KeptRtf m_nextSection;
    // The paragraph a text box stands in, while the box's text is read.
    struct Anchor {
        Paragraph paragraph;
        std::vector<Run> fallback;
        bool started;
        bool pageBreak;
    };
    std::optional<Anchor> m_anchor;
    std::vector<Block> m_sideBlocks;
    RowDefinition m_definition;
    bool m_rowDefined = false;
    // Rows whose paragraphs lack \intbl: the body's blocks from m_looseStart
    // on belong to the next cell, and the table of the last row ended at the
    // top level, if it still stands just before them, takes them in.
    size_t m_looseStart = 0;
    const Table *m_looseTable = nullptr;
    const Table *m_partialRowTable = nullptr; // closed before its row ended

    bool m_textOnly = false;
    QTextCharFormat m_plainFormat;
    CharState m_lastCharState;
    QTextCharFormat m_lastFormat;
    bool m_hasLastFormat = false;
    QHash<CharState, QTextCharFormat> m_formatCache;
    ParaState m_lastParaState;
    QTextBlockFormat m_lastBlockFormat;
    bool m_hasLastBlockFormat = false;
    QTextBlockFormat m_lastListBlockFormat;
    bool m_hasLastListBlockFormat = false;

    // Legacy \pn lists: consecutive numbered paragraphs form one list.
    int m_legacyList = 0;
    bool m_previousWasLegacy = false;
    PnState m_previousPn;

    QHash<qint64, QTextListFormat> m_listFormats;
    // The list format of the last paragraph of a \ls list, for the tables
    // as they were then.
    std::optional<QTextListFormat> m_lastList;
    bool m_lastListValid = false;
    int m_lastListRevision = 0;
    int m_lastListOverride = 0;
    int m_lastListLevel = 0;

    std::vector<Image> m_images;
    ReadingContext m_context;
    std::vector<QVariant> m_resources;
};

} // namespace rtf
