#pragma once

#include "platform/model/DocumentModel.h"
#include "platform/rtf/RtfModel.h"
#include "platform/rtf/RtfWriterHead.h"
#include "platform/rtf/RtfWriterLists.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTextCharFormat>
#include <QTextFrame>

class QTextBlock;
class QTextDocument;
class QTextTable;
class QTextTableCellFormat;

namespace rtf {

// Writes the body of a document while it gathers the fonts, colours and
// lists that the head then declares.
class BodyWriter {
public:
    explicit BodyWriter(const QTextDocument &document);
    // A writer of a rich text of the document that writer writes (a header,
    // a note), into that writer's tables.
    BodyWriter(const QTextDocument &document, BodyWriter &writer);

    QByteArray body();
    QByteArray head() const;

    // The body a part at a time: start(), then writeNext() until done(),
    // then takeBody(). A part is a paragraph or a table row of the top
    // level; the document must not change until the body is taken.
    void start();
    void writeNext();
    bool done() const { return !m_table && m_next.atEnd(); }
    QByteArray takeBody() { return std::move(m_out); }

private:
    // How a paragraph ends: \par, or the end of a table cell at some depth.
    enum class Ending { Paragraph, Cell };

    // RtfWriter.cpp: paragraphs and their text
    void writeFrame(QTextFrame::iterator it, int depth, bool cell);
    void writeBlock(const QTextBlock &block, int depth, Ending ending);
    void writeRuns(const QTextBlock &block);
    void writeCharacterFormat(int index);
    QList<QTextCharFormat> sectionBreaks(const QTextBlock &block) const;
    const QByteArray &characterWords(int index);

    // RtfModelWriting.cpp: what the document model holds beside the body
    void writeObject(const QTextCharFormat &format);
    void writeSection(const model::Section &section, bool first);
    // afterWord: the text follows a control word, which a space must end.
    QByteArray subDocumentBody(const model::SubDocument &text, bool afterWord);
    QByteArray infoGroup();
    QByteArray settingsWords() const;

    // RtfWriterTables.cpp: tables
    void writeTable(const QTextTable &table, int depth);
    void writeRow(const QTextTable &table, int row, int depth, const QList<int> &edges);
    // The width of the page between its margins, in twips.
    int textWidth() const;
    static QList<int> columnEdges(const QTextTable &table, int available);
    QByteArray rowDefinition(const QTextTable &table, int row, const QList<int> &edges);
    void writeBorder(QByteArray &out, const QTextTable &table, const QTextTableCellFormat &cell,
                     int side);

    const QTextDocument &m_document;
    const model::Parts m_parts;
    QByteArray m_info; // the \info group, in this document's tables
    QByteArray m_out;
    FontTable m_ownFonts;
    ColorTable m_ownColors;
    ListTable m_ownLists;
    // The tables written: this writer's own, or those of the writer of the
    // document a rich text belongs to.
    FontTable &m_fonts;
    ColorTable &m_colors;
    ListTable &m_lists;
    bool m_subDocument = false;
    int m_defaultHalfPoints = 24;
    QHash<int, QByteArray> m_characterWords; // by the document's format index
    QHash<int, QByteArray> m_paragraphWords;
    int m_currentFormat = -1;    // format index of the text last written
    QList<int> m_sectionFormats; // indexes of the formats of section breaks
    bool m_sectionEnded = false; // the last paragraph ended with \sect

    // Where the body written in parts goes on: the next item of the top
    // level, or the next row of the table being written.
    QTextFrame::iterator m_next;
    const QTextTable *m_table = nullptr;
    int m_row = 0;
    QList<int> m_edges; // of m_table's columns
    // The width in twips that a table written now may take: the page's
    // text, or the cell that holds the table.
    int m_available = 0;
};

} // namespace rtf
