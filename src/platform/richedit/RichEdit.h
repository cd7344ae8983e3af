#pragma once

#include "platform/documentfile/DocumentFile.h"
#include "platform/richedit/PictureFile.h"
#include "platform/richedit/RichEditFormats.h"
#include "platform/text/Encoding.h"

#include <QPointer>
#include <QTextCharFormat>
#include <QTextEdit>

#include <functional>
#include <memory>

class KeptMarks;
class QAbstractTextDocumentLayout;
namespace formats {
class DocumentFormat;
}
class QImage;
class QMenu;
class QPrinter;
class QTextBlock;

// The document editor: a rich text control over a QTextDocument, with the
// file mode and the operations the program's commands use.
//
// Positions are character indexes in the document, from 0. "Lines" are
// paragraphs (blocks), never the display lines of a wrapped paragraph. The
// whole text joins the paragraphs with LF.
class RichEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit RichEdit(QWidget *parent = nullptr);
    ~RichEdit() override;

    // File mode: false reads and writes RTF, true plain text.
    bool PlainText() const { return m_plainText; }
    void setPlainTextMode(bool plain) { m_plainText = plain; }

    // Empties the document; a new document is written as UTF-8.
    void Clear();

    // Reads the whole file in the current mode, replacing the content. RTF
    // mode parses RTF and takes other content as plain text; plain-text mode
    // takes everything as plain text. Raises FileOpenError when the file
    // cannot be read and StreamError when it holds neither RTF nor text; the
    // content is then left as it was. The file is read on a thread of its
    // own: the window keeps repainting meanwhile, and the user's input waits.
    // prepare, when given, works on the document read, on that thread, before
    // it is shown; what it changes is part of the reading, not an edit.
    using Preparation = std::function<void(QTextDocument &)>;
    void LoadFromFile(const QString &path, const Preparation &prepare = {});
    // True while LoadFromFile reads; nothing else may be read then.
    bool isLoading() const { return m_loading; }

    // Writes the whole content to path in the current mode: RTF, or the plain
    // text in the encoding and with the line ends of the file last read
    // (UTF-8 when that encoding cannot hold the text). The file on disk is
    // replaced whole or not at all; raises FileCreateError or StreamError.
    // Once written, the document counts as unmodified.
    void SaveToFile(const QString &path);
    // The same in format, whatever the mode.
    void SaveToFile(const QString &path, const formats::DocumentFormat &format);

    // Prints the whole content as one job with the given title, on the page
    // layout of the printer (paper, orientation, margins), honouring the page
    // range or the selection chosen for it. Raises PrintError, saying why,
    // when the printer or its PDF file takes nothing.
    void Print(QPrinter &printer, const QString &title);

    // What the last successful read found, for writing the file back.
    TextEncoding encoding() const { return m_encoding; }
    LineEnding lineEnding() const { return m_lineEnding; }
    // The fileDigest of the bytes last read from a file or written to one;
    // empty while the document has not met a file.
    QByteArray fileDigest() const { return m_fileDigest; }
    // The format of the file last read or written; a new document's is the
    // rich-text mode's.
    const formats::DocumentFormat &fileFormat() const { return *m_fileFormat; }

    // Breaks the paragraph at the caret, the text after it starting a page.
    void insertPageBreak();
    // A table of rows × columns at the caret, as one undo step, the caret in
    // its first cell (RichEditTables.cpp).
    void insertTable(int rows, int columns);

    // Pictures (RichEditPictures.cpp). Puts picture in place of the selection,
    // as one undo step, at its own size or narrowed to the width the text has
    // there on the screen and on the page, its proportions kept.
    void insertPicture(const NewPicture &picture);
    // A cursor that selects the picture at point (viewport coordinates), or
    // else the one next to the caret; a null cursor when there is none.
    QTextCursor pictureAt(const QPoint &point) const;
    QTextCursor pictureAtCaret() const;
    // Where the picture that cursor selects is shown, in viewport coordinates.
    QRect pictureRect(const QTextCursor &picture) const;
    // The size the picture that cursor selects is shown at, in document units.
    static QSizeF pictureSize(const QTextCursor &picture);
    // Shows the picture that cursor selects at size, as one undo step.
    void setPictureSize(QTextCursor picture, const QSizeF &size);
    // The width the text of the caret's line may take, in document units.
    qreal textWidthAtCaret() const;

    // Font of new text where no other format applies.
    QString defaultFaceName() const;
    int defaultSize() const;
    void setDefaultAttributes(const QString &faceName, int pointSize);

    // The whole text; setting it replaces everything by that text in the
    // default format, and does nothing when the text is the same.
    QString wholeText() const;
    void setWholeText(const QString &text);

    // The line list. The count leaves out an empty last line, so an empty
    // document has no line.
    int lineCount() const;
    QString line(int index) const; // without its break; empty out of range
    // Puts text in place of line index's characters; its paragraph break and
    // paragraph format stay, and the text takes the format of the line's first
    // character. Not an undo step (the undo history is dropped).
    void setLine(int index, const QString &text);
    // Puts text and a paragraph break at the start of line index (index equal
    // to the number of paragraphs adds a last line); the caret ends just
    // after the inserted break.
    void insertLine(int index, const QString &text);

    // The selection. Setting the start collapses the selection there;
    // setting the length extends it from the start.
    int SelStart() const;
    void setSelStart(int position);
    int SelLength() const;
    void setSelLength(int length);
    void SelectAll() { selectAll(); }
    QString SelText() const;
    // Replaces the selection by text in the format of the selection's first
    // character, leaving the caret after it. Not an undo step.
    void setSelText(const QString &text);

    // Position of the first occurrence of text lying within length characters
    // from start (a negative length reaches to the end), or -1.
    enum class FindOption { MatchCase = 0x1, WholeWord = 0x2 };
    Q_DECLARE_FLAGS(FindOptions, FindOption)
    int FindText(const QString &text, int start, int length, FindOptions options = {}) const;

    // Character attributes of the selection: read from its first character
    // (the insertion point when it is empty), written to all of it (or to the
    // insertion point, for the text typed next).
    int selSize() const; // whole points, truncated
    void setSelSize(int points);
    QString selFaceName() const; // at most 31 characters
    void setSelFaceName(const QString &name);
    QColor selColor() const; // invalid for the automatic colour
    void setSelColor(const QColor &color);
    FontAttributes selFont() const;
    void setSelFont(const FontAttributes &font);

    // First-line indent in whole points: read from the first paragraph the
    // selection touches, written to each of them; their other lines keep
    // their offset to the first line.
    int paragraphFirstIndent() const;
    void setParagraphFirstIndent(int points);
    // Gives every paragraph of a document not yet shown the first-line indent
    // of its first paragraph plus step points, in the same way; nothing is
    // recorded for undo and the document stays unmodified. A paragraph that
    // keeps the indent given here is saved with the one it had before.
    static void indentFromFirstParagraph(QTextDocument &document, int step);

    // The editor's background; not part of the document.
    QColor pageColor() const;
    void setPageColor(const QColor &color);

    // Rich edit messages.
    // EM_EXLINEFROMCHAR: the line of a character; a negative position stands
    // for the selection's start.
    int lineFromChar(int position) const;
    // EM_LINEINDEX: the first character of a line (-1 stands for the caret's
    // line), or -1 when there is no such line.
    int lineIndex(int line) const;
    bool getCharFormat(CharFormat &format) const; // EM_GETCHARFORMAT, selection
    bool setCharFormat(const CharFormat &format); // EM_SETCHARFORMAT, selection
    bool getParaFormat(ParaFormat &format) const; // EM_GETPARAFORMAT
    bool setParaFormat(const ParaFormat &format); // EM_SETPARAFORMAT
    // EM_REDO is QTextEdit::redo(); a repaint is QWidget::repaint().

    // The view's magnification in percent, from kMinZoom to kMaxZoom. It
    // changes how large the text is drawn and where lines wrap in the
    // window, never the document nor what prints.
    static constexpr int kMinZoom = 50;
    static constexpr int kMaxZoom = 400;
    int zoom() const { return m_zoom; }
    void setZoom(int percent);
    // Up or down the usual steps (… 90, 100, 110, 125 …), steps times.
    void stepZoom(int steps);

Q_SIGNALS:
    // A click with the left button, once the caret or the selection is set.
    void clicked();
    // Clear and a successful LoadFromFile: the content is about to be thrown
    // away, then it has been replaced (by the file read, or by nothing).
    void aboutToReplaceContent();
    void contentReplaced(bool fromFile);
    // A paste found nothing on the clipboard it can read.
    void pasteRefused();
    // After each change of magnification, by the program or by Ctrl+wheel.
    void zoomChanged(int percent);
    // The context menu is about to show at point (viewport coordinates): the
    // standard menu of the editor, to which items may be added.
    void contextMenuAboutToShow(QMenu *menu, const QPoint &point);
    // A double click on a picture, which picture selects.
    void pictureDoubleClicked(const QTextCursor &picture);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // In a table, the menu offers the table's rows, columns and cells too
    // (RichEditTables.cpp).
    void contextMenuEvent(QContextMenuEvent *event) override;
    // Adds the bullets that lists take from their documents, which Qt does
    // not draw.
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    // Cut, copy, paste and drags inside the editor carry footnotes and
    // annotations with the text (RichEditClipboard.cpp).
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void insertParagraphBreak();
    // Tab and Maj+Tab in a table go from cell to cell; false elsewhere.
    bool moveBetweenCells(const QKeyEvent *event);
    void addTableCommands(QMenu *menu);
    using CharChange = std::function<void(QTextCharFormat &)>;
    QTextCharFormat selectionFormat() const;
    QList<QTextCharFormat> selectionFormats() const;
    void changeSelectionFormat(const CharChange &change);
    QList<QTextBlock> selectedBlocks() const;
    void setFirstIndentTwips(const QList<QTextBlock> &blocks, int twips);
    void applyNumbering(const QList<QTextBlock> &blocks, const ParaFormat &format);
    void withoutUndo(const std::function<void()> &edit);
    // Gives the pictures of a document about to be pasted their images among
    // this document's resources, under names of their own (RichEditPictures.cpp).
    void adoptPictures(QTextDocument &pasted);
    // The document's last paragraph after a table (RichEditEnd.cpp).
    void followLayout();
    QTextBlock lastParagraphAfterTable() const;
    void placeLastParagraph();
    void makeRoomForLastParagraph();
    void applyZoom();
    // For a change of device: every paragraph laid out again (RichEditZoom.cpp).
    void layOutAgain();

    bool m_plainText = false;
    bool m_loading = false;
    KeptMarks *m_keptMarks = nullptr; // draws the footnotes and annotations kept in the text
    QPointer<QAbstractTextDocumentLayout> m_followedLayout;
    TextEncoding m_encoding = TextEncoding::Utf8;
    LineEnding m_lineEnding = LineEnding::Lf;
    QByteArray m_fileDigest;
    int m_zoom = 100;
    // What the document is laid out for when zoomed: its resolution is the
    // screen's times the magnification.
    std::unique_ptr<QImage> m_zoomDevice;
    int m_wheelAngle = 0; // the part of a wheel step not yet turned into a zoom step
    const formats::DocumentFormat *m_fileFormat;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(RichEdit::FindOptions)
