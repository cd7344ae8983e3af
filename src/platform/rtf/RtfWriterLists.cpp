// Lists: the list table, \ls paragraphs and their fallbacks.
#include "platform/rtf/RtfWriterLists.h"

#include "platform/rtf/RtfWriterText.h"
#include "platform/text/DocumentConventions.h"

#include <QTextList>

namespace rtf {

namespace {

// Where the text starts after the number, in twips: a tab of a quarter inch.
constexpr int DefaultNumberTab = 360;
// One list level of indent, in twips (Qt's 40 pixels).
constexpr int LevelIndent = 600;

// ListStyleUndefined counts as a bullet because a list with a bullet character of its own carries
// that style. Whatever is not listed here is labelled with a number.
bool isBullet(QTextListFormat::Style style)
{
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
           style == QTextListFormat::ListSquare || style == QTextListFormat::ListStyleUndefined;
}

// The list's bullet: the document's own, or the character of Qt's shape.
QString bullet(const QTextListFormat &format)
{
    // Only a list of undefined style can have a bullet of its own; if none is stored, the
    // undefined style falls to the default below and gets the same mark as a disc.
    const QString own = listBulletCharacter(format);
    if (!own.isEmpty())
        return own;
    switch (format.style()) {
    case QTextListFormat::ListCircle:
        return QString(QChar(0x25E6));
    case QTextListFormat::ListSquare:
        return QString(QChar(0x25AA));
    default:
        return QString(QChar(0x2022));
    }
}

// \levelnfc of a Qt list style.
int numberFormat(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListUpperRoman:
        return 1;
    case QTextListFormat::ListLowerRoman:
        return 2;
    case QTextListFormat::ListUpperAlpha:
        return 3;
    case QTextListFormat::ListLowerAlpha:
        return 4;
    case QTextListFormat::ListDecimal:
        return 0;
    // The styles that isBullet() accepts all end here, in step with the bullet text that write()
    // gives their levels.
    default:
        return 23;
    }
}

// Asking for the property first keeps a stored start of 0 apart from an absent one: intProperty()
// would read both as 0.
int startOf(const QTextListFormat &format)
{
    return format.hasProperty(ListNumberStart) ? format.intProperty(ListNumberStart) : 1;
}

int numberTab(const QTextListFormat &format)
{
    // An absent property reads as 0, so absent, zero and negative tabs all become the default.
    // Callers rely on a positive result, which they negate for the hanging indent.
    const int tab = format.intProperty(ListNumberTab);
    return tab > 0 ? tab : DefaultNumberTab;
}

// Takes the largest part that still fits, again and again. The pairs such as "cm" and "iv" stand
// in the table as parts of their own, so no subtraction rule is needed: 1994 gives m, cm, xc, iv.
// Numbers outside 1 to 3999 come back as decimal digits.
QString roman(int number)
{
    static const std::pair<int, const char *> parts[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    if (number <= 0 || number >= 4000)
        return QString::number(number);
    QString text;
    for (const auto &[value, letters] : parts) {
        while (number >= value) {
            text += QLatin1String(letters);
            number -= value;
        }
    }
    return text;
}

// Counts a to z, then aa, ab and so on; zero and negative numbers come back as digits.
QString letters(int number)
{
    if (number <= 0)
        return QString::number(number);
    QString text;
    while (number > 0) {
        // There is no letter for zero, so each round shifts 1..26 to 0..25 first. 28 becomes 27,
        // which gives "b" and leaves 1; that becomes 0 and gives "a", so the result is "ab".
        --number;
        text.prepend(QChar(u'a' + number % 26));
        number /= 26;
    }
    return text;
}

} // namespace

int ListTable::level(const QTextListFormat &format)
{
    // An indent of 0 or less still gives level 0, and deep lists share level 8, the last of the
    // nine that write() defines.
    return qBound(0, format.indent() - 1, 8);
}

QString ListTable::labelInText(const QTextListFormat &format, int item)
{
    return QString(4 * (level(format) + 1), u' ') + itemText(format, item) + u' ';
}

QString ListTable::itemText(const QTextListFormat &format, int item)
{
    const QTextListFormat::Style style = format.style();
    // A bullet is returned bare: the format's prefix and suffix go round numbers only.
    if (isBullet(style))
        return bullet(format);
    // A list that starts at 5 shows 7 for item 2.
    const int number = startOf(format) + item;
    QString text;
    switch (style) {
    case QTextListFormat::ListLowerRoman:
        text = roman(number);
        break;
    case QTextListFormat::ListUpperRoman:
        text = roman(number).toUpper();
        break;
    case QTextListFormat::ListLowerAlpha:
        text = letters(number);
        break;
    case QTextListFormat::ListUpperAlpha:
        text = letters(number).toUpper();
        break;
    default:
        text = QString::number(number);
        break;
    }
    return format.numberPrefix() + text + format.numberSuffix();
}

// The first call for a list registers it and keeps a copy of its format, which write() later uses.
// So write() must come after the last paragraph, and the lists must stay alive meanwhile, as they
// are known by address.
QByteArray ListTable::paragraphWords(const QTextList &list)
{
    // An unknown list reads as 0, which is free to mean that because the numbers start at 1.
    int number = m_numbers.value(&list);
    if (number == 0) {
        m_formats.append(list.format());
        number = int(m_formats.size());
        m_numbers.insert(&list, number);
    }
    const QTextListFormat format = list.format();
    const int lvl = level(format);
    const int tab = numberTab(format);
    QByteArray out;
    appendWord(out, "\\li", (lvl + 1) * LevelIndent);
    // The negative first-line indent hangs the number to the left of the text: at level 1 with the
    // default tab, \li1200\fi-360 puts it at 840 twips.
    appendWord(out, "\\fi", -tab);
    appendWord(out, "\\ls", number);
    appendWord(out, "\\ilvl", lvl);
    return out;
}

QByteArray ListTable::fallback(const QTextList &list, const QByteArray &characterWords)
{
    const QTextListFormat format = list.format();
    QByteArray out = "{\\listtext\\plain ";
    // The label follows directly, so characterWords must end with its own delimiter: \fs24 right
    // before "3." would be read as \fs243.
    out += characterWords;
    // A list not seen before starts at item 0. The count moves on with each call, so call this
    // once for each paragraph.
    appendRtfText(out, itemText(format, m_items[&list]++));
    out += "\\tab}";
    return out;
}

QByteArray ListTable::write() const
{
    if (m_formats.isEmpty())
        return {};
    QByteArray out = "{\\*\\listtable\n";
    for (qsizetype i = 0; i < m_formats.size(); ++i) {
        const QTextListFormat &format = m_formats.at(i);
        const bool bulleted = isBullet(format.style());
        const int tab = numberTab(format);
        // List i gets the id i + 1, the same number that paragraphWords() wrote as \ls; the
        // override table below ties the two together.
        appendWord(out, "{\\list\\listtemplateid", int(i) + 1);
        out += "\\listsimple0";
        // Nine levels alike but for their indent, so that any \ilvl finds
        // the list's own style.
        for (int lvl = 0; lvl < 9; ++lvl) {
            out += "{\\listlevel";
            appendWord(out, "\\levelnfc", numberFormat(format.style()));
            appendWord(out, "\\levelnfcn", numberFormat(format.style()));
            out += "\\leveljc0\\leveljcn0\\levelfollow0";
            appendWord(out, "\\levelstartat", startOf(format));
            out += "{\\leveltext";
            if (bulleted) {
                const QString text = bullet(format);
                // \leveltext opens with its length as two hex digits, so a bullet of one character
                // gives \'01. Two digits hold no more than 255.
                out += "\\'";
                out += QByteArray::number(qMin<qsizetype>(text.size(), 255), 16)
                           .rightJustified(2, '0');
                appendRtfText(out, text);
                out += ";}{\\levelnumbers;}";
            } else {
                const QString prefix = format.numberPrefix();
                const QString suffix = format.numberSuffix();
                // The 1 is the placeholder for the number itself. With "(" and ")" round it the
                // length is 3, and the text becomes \'03(\'00) at level 0.
                const int length = int(qMin<qsizetype>(prefix.size() + 1 + suffix.size(), 255));
                out += "\\'";
                out += QByteArray::number(length, 16).rightJustified(2, '0');
                appendRtfText(out, prefix);
                out += "\\'";
                // The placeholder is the index of the level whose number goes there.
                out += QByteArray::number(lvl, 16).rightJustified(2, '0');
                appendRtfText(out, suffix);
                out += ";}{\\levelnumbers\\'";
                // The placeholder's position in the text, counted from 1 after the length byte: 2
                // behind a prefix of one character.
                out += QByteArray::number(qMin<qsizetype>(prefix.size() + 1, 255), 16)
                           .rightJustified(2, '0');
                out += ";}";
            }
            // The same indents as paragraphWords() writes, so that level and paragraph agree.
            appendWord(out, "\\fi", -tab);
            appendWord(out, "\\li", (lvl + 1) * LevelIndent);
            out += "}";
        }
        appendWord(out, "\\listid", int(i) + 1);
        out += "}\n";
    }
    out += "}\n{\\*\\listoverridetable";
    for (qsizetype i = 0; i < m_formats.size(); ++i) {
        appendWord(out, "{\\listoverride\\listid", int(i) + 1);
        appendWord(out, "\\listoverridecount0\\ls", int(i) + 1);
        out += '}';
    }
    out += "}\n";
    return out;
}

} // namespace rtf
