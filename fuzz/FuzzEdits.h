/*
 * Turns bytes into edits through one read position that only moves forward: apply takes a byte to
 * choose each edit, and the helpers for text, formats, lists and tables draw its details from the
 * bytes after it. All of them read through pick, so an input that ends in the middle of an edit is
 * completed with zeros. Lists and tables get the text cursor by reference and leave it behind what
 * they inserted, ready for the next edit.
 */
#pragma once

// A document built from a fuzz input read as a list of edits: runs of text
// with character formats, paragraphs with their formats, lists and tables,
// as a user makes them in the editor.
#include "platform/text/DocumentConventions.h"

#include <QByteArrayView>
#include <QColor>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

namespace fuzz {

// Good for one apply: the read position is not set back, so a second call would find the input
// used up and only set a paragraph format.
class EditScript {
public:
    // Keeps a view, not a copy: the bytes must stay alive until apply has returned.
    explicit EditScript(QByteArrayView input) : m_input(input) {}

    void apply(QTextDocument &document)
    {
        QTextCursor cursor(&document);
        cursor.setBlockFormat(blockFormat());
        while (!atEnd()) {
            // Values 4 to 7 fall to the default, so half of the byte values insert text. Each pass
            // uses up at least this byte, which is what ends the loop.
            switch (pick(8)) {
            case 0:
                cursor.insertBlock(blockFormat(), charFormat());
                break;
            case 1:
                list(cursor);
                break;
            case 2:
                table(cursor, 1);
                break;
            case 3:
                cursor.mergeCharFormat(charFormat());
                break;
            default:
                cursor.insertText(text(), charFormat());
                break;
            }
        }
    }

private:
    bool atEnd() const { return m_next >= m_input.size(); }

    // The next input byte as a choice among n; 0 once the input is used up.
    int pick(int n)
    {
        if (atEnd())
            return 0;
        // The cast keeps bytes from 0x80 up positive where char is signed: 0xFF among 8 gives 255
        // % 8 = 7, not -1, which would index before an array.
        return int(quint8(m_input[m_next++])) % n;
    }

    int pickWide(int n) { return (pick(256) * 256 + pick(256)) % n; }

    QString text()
    {
        // Several pieces touch RTF syntax: braces and backslash need escaping, and digits could be
        // taken for the parameter of a control word right before them.
        static const QStringList pieces = {
            u"Bonjour"_qs, u" "_qs,      u"été"_qs,    u"œuvre"_qs, u"€"_qs,  u"’"_qs,
            u"…"_qs,       u"{"_qs,      u"}"_qs,      u"\\"_qs,    u"\t"_qs, u"\u2028"_qs,
            u"\u00A0"_qs,  u"Привет"_qs, u"日本語"_qs, u"😀"_qs,     u"ÿ"_qs,  u"x;y"_qs,
            u"\u00AD"_qs,  u"\u2011"_qs, u"12"_qs,     u"?"_qs,     u"'"_qs,  u"\""_qs};
        QString text;
        for (int i = 0, count = 1 + pick(6); i < count; ++i) {
            // One choice more than the 24 pieces: 24 stands for a character made from two further
            // bytes. One that fails the test below is dropped, so the text may come out empty.
            const int choice = pick(int(pieces.size()) + 1);
            if (choice < pieces.size()) {
                text += pieces.at(choice);
                continue;
            }
            // Any printable character of the basic plane, as a paste brings,
            // but U+FFFC: the document's mark of an object, which the RTF
            // files hold as the object itself and never as a character.
            const QChar c(char16_t(pickWide(0x10000)));
            if (c.isPrint() && !c.isSurrogate() && !c.isNonCharacter() &&
                c != QChar::ObjectReplacementCharacter)
                text += c;
        }
        return text;
    }

    QColor color() { return QColor(pick(256), pick(256), pick(256)); }

    QTextCharFormat charFormat()
    {
        static const QStringList families = {u"Arial"_qs, u"Times New Roman"_qs, u"Courier New"_qs,
                                             u"Carlito"_qs};
        static const QTextCharFormat::UnderlineStyle underlines[] = {
            QTextCharFormat::SingleUnderline, QTextCharFormat::DashUnderline,
            QTextCharFormat::DotLine,         QTextCharFormat::DashDotLine,
            QTextCharFormat::DashDotDotLine,  QTextCharFormat::WaveUnderline};
        QTextCharFormat format;
        // Each bit set adds a property and draws the bytes it needs; a clear bit leaves the
        // property unset. 5, for example, gives a family and bold.
        const int flags = pick(256);
        if (flags & 1)
            format.setFontFamilies({families.at(pick(int(families.size())))});
        if (flags & 2)
            format.setFontPointSize(4 + pick(60) / 2.0);
        if (flags & 4)
            format.setFontWeight(QFont::Bold);
        if (flags & 8)
            format.setFontItalic(true);
        if (flags & 16)
            format.setUnderlineStyle(underlines[pick(6)]);
        if (flags & 32)
            format.setFontStrikeOut(true);
        if (flags & 64)
            format.setForeground(color());
        // These five share one bit, so no format has two of them at once.
        if (flags & 128) {
            switch (pick(5)) {
            case 0:
                format.setBackground(color());
                break;
            case 1:
                format.setFontCapitalization(QFont::AllUppercase);
                break;
            case 2:
                format.setFontCapitalization(QFont::SmallCaps);
                break;
            case 3:
                format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
                break;
            default:
                format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
                break;
            }
        }
        return format;
    }

    QTextBlockFormat blockFormat()
    {
        static const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                                   Qt::AlignJustify};
        QTextBlockFormat format;
        const int flags = pick(256);
        format.setAlignment(alignments[flags & 3]);
        // Lengths in whole twips, as RTF holds them.
        if (flags & 4)
            format.setLeftMargin(pickWide(2000) / 15.0);
        if (flags & 8)
            format.setRightMargin(pickWide(2000) / 15.0);
        // From -500 to 499 twips; a negative indent starts the first line left of the others.
        if (flags & 16)
            format.setTextIndent((pickWide(1000) - 500) / 15.0);
        if (flags & 32) {
            format.setTopMargin(pickWide(600) / 15.0);
            format.setBottomMargin(pickWide(600) / 15.0);
        }
        if (flags & 64) {
            switch (pick(3)) {
            case 0:
                format.setLineHeight(100 + 5 * pick(30), QTextBlockFormat::ProportionalHeight);
                break;
            case 1:
                // The added 1 keeps the height above zero when the choice is 0.
                format.setLineHeight(1 + pickWide(600) / 15.0, QTextBlockFormat::MinimumHeight);
                break;
            default:
                format.setLineHeight(1 + pickWide(600) / 15.0, QTextBlockFormat::FixedHeight);
                break;
            }
        }
        if (flags & 128) {
            static const QTextOption::TabType types[] = {
                QTextOption::LeftTab, QTextOption::RightTab, QTextOption::CenterTab};
            QList<QTextOption::Tab> tabs;
            for (int i = 0, n = 1 + pick(3); i < n; ++i)
                tabs << QTextOption::Tab((i + 1) * 720 / 15.0, types[pick(3)]);
            format.setTabPositions(tabs);
        }
        return format;
    }

    void list(QTextCursor &cursor)
    {
        static const QTextListFormat::Style styles[] = {
            QTextListFormat::ListDisc,       QTextListFormat::ListCircle,
            QTextListFormat::ListSquare,     QTextListFormat::ListDecimal,
            QTextListFormat::ListLowerAlpha, QTextListFormat::ListUpperAlpha,
            QTextListFormat::ListLowerRoman, QTextListFormat::ListUpperRoman};
        static const QStringList prefixes = {QString(), u"("_qs, u"n°"_qs};
        static const QStringList suffixes = {u"."_qs, u")"_qs, QString()};
        QTextListFormat format;
        format.setStyle(styles[pick(8)]);
        format.setIndent(1 + pick(3));
        // Qt numbers these styles downwards from ListDisc = -1 to ListUpperRoman = -8, so "at most
        // ListDecimal" (-4) means decimal, letters or roman. Bullets skip both picks and use two
        // bytes fewer.
        if (format.style() <= QTextListFormat::ListDecimal) { // numbered
            format.setNumberPrefix(prefixes.at(pick(3)));
            format.setNumberSuffix(suffixes.at(pick(3)));
        }
        format.setProperty(ListNumberStart, 1 + pick(20));
        cursor.insertBlock(blockFormat(), charFormat());
        // Makes the paragraph just inserted the first item; without that insertion the paragraph
        // before would join the list.
        cursor.createList(format);
        cursor.insertText(text(), charFormat());
        for (int i = 0, n = pick(4); i < n; ++i) {
            // Without a format given, the new paragraph takes over the current one's, list
            // membership included, and so becomes the next item.
            cursor.insertBlock();
            cursor.insertText(text(), charFormat());
        }
        // A format built afresh belongs to no list, so this paragraph ends it.
        cursor.insertBlock(blockFormat(), charFormat());
    }

    void table(QTextCursor &cursor, int depth)
    {
        const int rows = 1 + pick(4);
        const int columns = 1 + pick(4);
        QTextTableFormat format;
        if (pick(2)) {
            QList<QTextLength> widths;
            for (int c = 0; c < columns; ++c)
                widths << QTextLength(QTextLength::FixedLength, (300 + pickWide(3000)) / 15.0);
            format.setColumnWidthConstraints(widths);
        }
        QTextTable *table = cursor.insertTable(rows, columns, format);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                QTextCursor cell = table->cellAt(r, c).firstCursorPosition();
                cell.insertText(text(), charFormat());
                if (pick(4) == 0) {
                    cell.insertBlock(blockFormat());
                    cell.insertText(text(), charFormat());
                }
                // Once the input is used up, pick gives 0 and this choice is always yes, so the
                // depth limit is what ends the recursion, at three tables one inside the other.
                if (depth < 3 && pick(8) == 0) {
                    cell.insertBlock();
                    // The local variable hides the method of the same name, hence this->. The call
                    // moves cell past the inner table, so the text after it still lands in the
                    // outer cell.
                    this->table(cell, depth + 1);
                    cell.insertText(text(), charFormat());
                }
            }
        }
        // insertTable put the cursor in the first cell; one past the table's last position is the
        // paragraph after it, where the next edit belongs.
        cursor.setPosition(table->lastPosition() + 1);
    }

    QByteArrayView m_input;
    qsizetype m_next = 0;
};

} // namespace fuzz
