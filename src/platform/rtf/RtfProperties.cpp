// Character and paragraph properties, and the styles that stand for them.
#include "platform/rtf/RtfInterpreter.h"

#include "platform/rtf/RtfCodePages.h"
#include "platform/rtf/RtfUnderlines.h"

#include <QSet>

namespace rtf {

namespace {

// Sizes beyond these are damage, not documents.
constexpr int MaxFontSize = 3276;    // half-points
constexpr int MaxLength = 31680 * 4; // twips: four times the widest paper
constexpr int MaxTabs = 64;

// Keeps the sign, since indents and line spacing may be negative; the limit is 126720 twips either
// way.
int length(int twips)
{
    return qBound(-MaxLength, twips, MaxLength);
}

// \s and \cs are left out of a recorded style, so replaying recorded words does not start another
// style from within applyStyle. \ls is left out too, so a style does not change the paragraph's
// list override.
bool isStyleWord(Kw id)
{
    return id != Kw::S && id != Kw::Cs && id != Kw::Sbasedon && id != Kw::Ls;
}

} // namespace

// A font that is not in the table, or has code page 0, uses the document's code page.
int Interpreter::codePageOfFont(int font) const
{
    const auto it = m_tables.fonts.constFind(font);
    if (it != m_tables.fonts.cend() && it->codePage != 0)
        return it->codePage;
    return m_documentCodePage;
}

// The state holds a pointer to the code page, not the font's number, so this must run after each
// change of chr.font or the following bytes are decoded by the old font's page.
void Interpreter::updateCodePage()
{
    m_state.codePage = &CodePage::get(codePageOfFont(m_state.chr.font));
}

// The reference points into the cache and holds until the next insertion there. An unknown style
// gives an empty list, which is cached as well, so a definition that comes after the first use is
// not seen while that entry remains.
const QList<StyleWord> &Interpreter::expandedStyle(bool character, int id)
{
    QHash<int, QList<StyleWord>> &cache =
        character ? m_expandedCharacterStyles : m_expandedParagraphStyles;
    const auto cached = cache.constFind(id);
    if (cached != cache.cend())
        return *cached;

    // The chain of styles this one is based on, the first applied first.
    const QHash<int, StyleEntry> &styles =
        character ? m_tables.characterStyles : m_tables.paragraphStyles;
    QList<const StyleEntry *> chain;
    // Stops at eight styles, at a missing base or at a style already in the chain, so styles based
    // on each other cannot loop. If 3 is based on 2 and 2 on 1, the chain becomes 1, 2, 3.
    for (int current = id; chain.size() < 8;) {
        const auto it = styles.constFind(current);
        if (it == styles.cend() || chain.contains(&*it))
            break;
        chain.prepend(&*it);
        current = it->basedOn;
    }
    // Only the last setting of each property counts, so a style costs the
    // same to apply however long its chain is; tab stops add up.
    QList<StyleWord> all;
    for (const StyleEntry *entry : std::as_const(chain))
        all += entry->words;
    QList<StyleWord> words;
    QSet<int> seen;
    // Going backwards meets the last setting first, and prepending restores the order: \b1 \fs24
    // \b0 becomes \fs24 \b0. The tab type words are kept along with \tx because each one applies
    // to the stop after it.
    for (qsizetype i = all.size() - 1; i >= 0; --i) {
        const StyleWord &word = all.at(i);
        const bool cumulative =
            word.id == Kw::Tx || word.id == Kw::Tqr || word.id == Kw::Tqc || word.id == Kw::Tqdec;
        if (cumulative || !seen.contains(int(word.id))) {
            seen.insert(int(word.id));
            words.prepend(word);
        }
    }
    return *cache.insert(id, words);
}

void Interpreter::applyStyle(bool character, int id)
{
    // Each word passes through applyProperty, so a style's values get the same limits as direct
    // formatting, and properties the style does not mention stay as they are.
    for (const StyleWord &word : expandedStyle(character, id))
        applyProperty(word.id, word.parameter, word.hasParameter);
}

// Returns false for a word that is not a property here, leaving the state untouched.
bool Interpreter::applyProperty(Kw id, int parameter, bool hasParameter)
{
    CharState &chr = m_state.chr;
    ParaState &para = m_state.para;
    switch (id) {
    case Kw::Plain: {
        // The link belongs to the field around the text, not to its formatting, so it survives the
        // reset.
        const QString href = chr.href;
        chr = CharState();
        chr.font = m_defaultFont;
        chr.href = href;
        updateCodePage();
        break;
    }
    case Kw::B:
        // The on/off properties do not look at hasParameter, so for a bare \b the caller has to
        // pass a nonzero parameter; \b0 turns it off.
        chr.bold = parameter;
        break;
    case Kw::I:
        chr.italic = parameter;
        break;
    case Kw::Ul:
        // Limits the number to the range of UnderlineKind before it is narrowed to qint8.
        chr.underline = qint8(qBound(0, parameter, int(UnderlineKind::Wave)));
        break;
    case Kw::Ulnone:
        chr.underline = 0;
        break;
    case Kw::Strike:
        chr.strike = parameter;
        break;
    case Kw::Sub:
        chr.vertical = -1;
        break;
    case Kw::Super:
        chr.vertical = 1;
        break;
    case Kw::Nosupersub:
        chr.vertical = 0;
        break;
    case Kw::Up:
        // The distance itself is dropped: raised text is shown as superscript, and 0 returns it to
        // normal.
        chr.vertical = parameter > 0 ? 1 : 0;
        break;
    case Kw::Dn:
        chr.vertical = parameter > 0 ? -1 : 0;
        break;
    case Kw::Fs:
        chr.fontSize = qBound(1, parameter, MaxFontSize);
        break;
    case Kw::F:
        chr.font = parameter;
        updateCodePage();
        break;
    case Kw::Cf:
        chr.foreground = parameter;
        break;
    case Kw::Cb:
        chr.background = parameter;
        break;
    case Kw::Highlight:
        chr.highlight = parameter;
        break;
    case Kw::Chcbpat:
        chr.shading = parameter;
        break;
    case Kw::Caps:
        chr.caps = parameter;
        break;
    case Kw::Scaps:
        chr.smallCaps = parameter;
        break;
    case Kw::V:
        chr.hidden = parameter;
        break;
    case Kw::Cs:
        applyStyle(true, parameter);
        break;
    case Kw::Pard:
        // Resets the paragraph alone; character formatting waits for \plain.
        para = ParaState();
        break;
    case Kw::S:
        para.style = parameter;
        applyStyle(false, parameter);
        break;
    case Kw::Ql:
        para.alignment = Qt::AlignLeft;
        break;
    case Kw::Qc:
        para.alignment = Qt::AlignHCenter;
        break;
    case Kw::Qr:
        para.alignment = Qt::AlignRight;
        break;
    case Kw::Qj:
        para.alignment = Qt::AlignJustify;
        break;
    case Kw::Li:
        para.leftIndent = length(parameter);
        break;
    case Kw::Ri:
        para.rightIndent = length(parameter);
        break;
    case Kw::Fi:
        para.firstIndent = length(parameter);
        break;
    case Kw::Sb:
        para.spaceBefore = qBound(0, parameter, MaxLength);
        break;
    case Kw::Sa:
        para.spaceAfter = qBound(0, parameter, MaxLength);
        break;
    case Kw::Sl:
        para.lineSpacing = length(parameter);
        break;
    case Kw::Slmult:
        para.lineMultiple = parameter != 0;
        break;
    case Kw::Tqr:
        para.nextTabType = QTextOption::RightTab;
        break;
    case Kw::Tqc:
        para.nextTabType = QTextOption::CenterTab;
        break;
    case Kw::Tqdec:
        para.nextTabType = QTextOption::DelimiterTab;
        break;
    case Kw::Tx:
        // Stops beyond the limit are dropped, but the tab type is still reset below.
        // \tqr\tx1440\tx2880 gives a right tab at 1440 and a left tab at 2880.
        if (para.tabs.size() < MaxTabs) {
            QTextOption::Tab tab(qBound(0, parameter, MaxLength), para.nextTabType);
            if (para.nextTabType == QTextOption::DelimiterTab)
                tab.delimiter = QLatin1Char('.');
            para.tabs.append(tab);
        }
        para.nextTabType = QTextOption::LeftTab;
        break;
    case Kw::Pagebb:
        para.pageBreakBefore = parameter;
        break;
    case Kw::Rtlpar:
        para.rightToLeft = true;
        break;
    case Kw::Ltrpar:
        para.rightToLeft = false;
        break;
    case Kw::Intbl:
        para.inTable = true;
        break;
    case Kw::Itap:
        para.tableLevel = qBound(0, parameter, 1 << 16);
        break;
    case Kw::Ls:
        // -1 means "no list" in ParaState, so a negative number is raised to 0 to keep the two
        // apart.
        para.listOverride = qMax(0, parameter);
        break;
    case Kw::Ilvl:
        para.listLevel = qBound(0, parameter, 8);
        break;
    default:
        return false;
    }
    // While a style is being defined, its words are recorded as well as applied. The parameter is
    // stored as read and limited when the style is replayed; words past 256 are applied but not
    // recorded.
    if (m_state.destination == Destination::StyleSheet && m_styleOpen && isStyleWord(id) &&
        m_style.words.size() < 256)
        m_style.words.append(StyleWord{id, parameter, hasParameter});
    return true;
}

} // namespace rtf
