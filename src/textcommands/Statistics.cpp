/*
 * Counts words, characters and paragraphs by giving each code point a kind and running a small
 * state machine over one paragraph at a time. A whole document goes in block by block; a selection
 * goes in as the selected part of each block, or cell by cell when table cells are chosen. One
 * Counter adds up the totals over all these calls, and no word runs from one call into the next.
 * Pages are not counted here but by the printing code.
 */
#include "textcommands/Statistics.h"

#include "platform/text/DocumentPrint.h"

#include <QStringView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// What a character is to the counts.
enum class Kind {
    Unseen,     // not shown: an object's mark, a format character
    Accent,     // a combining mark, part of the letter before it
    Break,      // a line break
    Space,      // any other space
    GroupSpace, // a no-break space, which may group a number's digits
    Letter,
    Digit,
    Apostrophe,
    Sign, // punctuation, a symbol
};

Kind kindOf(char32_t c)
{
    // ASCII is settled by comparisons alone, without the Unicode tables. The tab has to be tested
    // before the control characters, as it is below 0x20 too.
    if (c < 0x80) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
            return Kind::Letter;
        if (c >= u'0' && c <= u'9')
            return Kind::Digit;
        if (c == u' ' || c == u'\t')
            return Kind::Space;
        if (c == u'\'')
            return Kind::Apostrophe;
        if (c < 0x20 || c == 0x7F)
            return Kind::Unseen;
        return Kind::Sign;
    }
    // These go before the categories, which would sort them wrongly: U+2019 is punctuation there,
    // U+02BC a letter, the no-break spaces plain spaces, and U+FFFC a symbol.
    switch (c) {
    case 0x2019: // ’
    case 0x02BC: // ʼ
        return Kind::Apostrophe;
    case 0x00A0: // no-break space
    case 0x202F: // narrow no-break space
    case 0x2007: // figure space
    case 0x2009: // thin space
        return Kind::GroupSpace;
    case QChar::ObjectReplacementCharacter:
        return Kind::Unseen;
    default:
        break;
    }
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return Kind::Accent;
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
        return Kind::Unseen;
    case QChar::Separator_Space:
        return Kind::Space;
    // QTextBlock::text gives U+2028 for a line break inside a paragraph; it ends a word but is not
    // counted as a character.
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return Kind::Break;
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
        return Kind::Letter;
    // Fractions and Roman numeral characters are taken as digits too, so one standing alone makes
    // a word.
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return Kind::Digit;
    default:
        return Kind::Sign;
    }
}

// The words whose apostrophe stands for an elided vowel: « l'été » is two
// words, « aujourd'hui » one.
bool isElidedWord(QStringView letters)
{
    static constexpr std::array<QStringView, 14> elided{
        u"c", u"ç", u"d",  u"j",     u"l",      u"m",      u"n",
        u"s", u"t", u"qu", u"jusqu", u"lorsqu", u"puisqu", u"quoiqu",
    };
    // The longest entries, such as « lorsqu », have six letters, so a longer run needs no
    // comparing. A new entry longer than that needs this limit raised.
    if (letters.size() > 6)
        return false;
    return std::any_of(elided.begin(), elided.end(), [letters](QStringView word) {
        return letters.compare(word, Qt::CaseInsensitive) == 0;
    });
}

class Counter {
public:
    // Counts a paragraph, or the part of it that is selected.
    void addParagraph(QStringView text);
    const TextStatistics &result() const { return m_result; }

private:
    TextStatistics m_result;
};

// Words are counted where they end. « l'été 1 000 », with a no-break space in the number, gives 3
// words: one at the apostrophe, one at the ordinary space, one at the end of the text. It has 9
// characters seen and 2 spaces, so 11 in all.
void Counter::addParagraph(QStringView text)
{
    qint64 seen = 0; // characters other than spaces
    qint64 spaces = 0;
    qint64 words = 0;
    bool wordHasContent = false; // the word being read holds a letter or a digit
    qsizetype lettersStart = 0;  // where the letters just read begin
    Kind previous = Kind::Space; // the last character counted
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size;) {
        const qsizetype at = i;
        char32_t c = text[i++].unicode();
        // A surrogate pair is read as one character. A lone surrogate goes on as it is and ends up
        // Unseen.
        if (QChar::isHighSurrogate(c) && i < size && QChar::isLowSurrogate(text[i].unicode()))
            c = QChar::surrogateToUcs4(char16_t(c), text[i++].unicode());
        const Kind kind = kindOf(c);
        switch (kind) {
        case Kind::Unseen:
        case Kind::Accent:
            // previous is left alone, so a combining accent or a soft hyphen does not interrupt a
            // run of letters or a number.
            continue;
        case Kind::GroupSpace:
            ++spaces;
            // « 1 000 »: one number.
            if (previous == Kind::Digit && i < size && QChar::isDigit(text[i].unicode())) {
                // The word stays open: its flag is not cleared, and the digits that follow belong
                // to the same number.
                previous = kind;
                continue;
            }
            // The exchange gives 1 if the word had content and clears the flag at once, so a run
            // of several spaces ends the word only once.
            words += std::exchange(wordHasContent, false);
            break;
        case Kind::Space:
            ++spaces;
            words += std::exchange(wordHasContent, false);
            break;
        case Kind::Break:
            words += std::exchange(wordHasContent, false);
            break;
        // A run of letters starts again after any counted character that is not a letter, so that
        // an apostrophe is judged by the letters just before it.
        case Kind::Letter:
            ++seen;
            wordHasContent = true;
            if (previous != Kind::Letter)
                lettersStart = at;
            break;
        case Kind::Digit:
            ++seen;
            wordHasContent = true;
            break;
        case Kind::Apostrophe:
            // In « d'abord » the run is « d », which is elided: the word ends here. In «
            // aujourd'hui » it is « aujourd », so the word goes on. Without a letter after the
            // apostrophe, nothing is split.
            ++seen;
            if (previous == Kind::Letter && i < size && QChar::isLetter(text[i].unicode()) &&
                isElidedWord(text.sliced(lettersStart, at - lettersStart)))
                words += std::exchange(wordHasContent, false);
            break;
        // A sign neither opens nor ends a word, which keeps « 3,5 » whole and leaves a lone dash
        // uncounted.
        case Kind::Sign:
            ++seen;
            break;
        }
        previous = kind;
    }
    // The end of the text closes the last word, as no space follows it.
    words += wordHasContent;
    m_result.words += words;
    m_result.characters += seen + spaces;
    m_result.charactersWithoutSpaces += seen;
    m_result.paragraphs += seen > 0;
}

// The text from start to end, paragraph by paragraph.
void addRange(Counter &counter, const QTextDocument &document, int start, int end)
{
    // end is exclusive. With « Bonjour » at 0 and « Paris » at 8, the range 3 to 10 gives « jour »
    // and « Pa ».
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        const QString text = block.text();
        const qsizetype from = std::max(start - block.position(), 0);
        const qsizetype to = std::min<qsizetype>(end - block.position(), text.size());
        if (to > from)
            counter.addParagraph(QStringView(text).sliced(from, to - from));
    }
}

} // namespace

TextStatistics documentStatistics(const QTextDocument &document)
{
    Counter counter;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        counter.addParagraph(block.text());
    return counter.result();
}

TextStatistics selectionStatistics(const QTextCursor &selection)
{
    const QTextDocument *document = selection.document();
    if (!document || !selection.hasSelection())
        return {};
    Counter counter;
    QTextTable *table = selection.currentTable();
    // A plain range would run through the table row by row. For the middle column of three over
    // two rows, it would take in four cells instead of two.
    if (selection.hasComplexSelection() && table) {
        int firstRow = 0, rows = 0, firstColumn = 0, columns = 0;
        selection.selectedTableCells(&firstRow, &rows, &firstColumn, &columns);
        for (int row = firstRow; row < firstRow + rows; ++row) {
            for (int column = firstColumn; column < firstColumn + columns; ++column) {
                // cellAt gives the same cell for every place it spans, and its row() and column()
                // are those of its top left corner. A cell spanning rows 1 and 2 has row() 1; if
                // the selection starts at row 2, the test on firstRow still lets it be counted.
                const QTextTableCell cell = table->cellAt(row, column);
                // A merged cell is counted once, where the selection first
                // meets it.
                if ((cell.row() == row || row == firstRow) &&
                    (cell.column() == column || column == firstColumn))
                    addRange(counter, *document, cell.firstPosition(), cell.lastPosition());
            }
        }
    } else {
        addRange(counter, *document, selection.selectionStart(), selection.selectionEnd());
    }
    return counter.result();
}

int documentPages(const QTextDocument &document, QPagedPaintDevice &device)
{
    return printedPageCount(document, device);
}

int selectionPages(const QTextCursor &selection, QPagedPaintDevice &device)
{
    if (!selection.hasSelection())
        return 0;
    // The document made from the selection lasts until the end of this statement, so it is there
    // for the whole count.
    return printedPageCount(*printedSelection(selection), device);
}
