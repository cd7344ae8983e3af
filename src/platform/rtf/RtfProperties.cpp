// Character and paragraph properties, and the styles that stand for them.
#include "platform/rtf/RtfInterpreter.h"

#include "platform/rtf/RtfCodePages.h"

namespace rtf {

namespace {

// Sizes beyond these are damage, not documents.
constexpr int MaxFontSize = 3276;    // half-points
constexpr int MaxLength = 31680 * 4; // twips: four times the widest paper
constexpr int MaxTabs = 64;

int length(int twips)
{
    return qBound(-MaxLength, twips, MaxLength);
}

bool isStyleWord(Kw id)
{
    return id != Kw::S && id != Kw::Cs && id != Kw::Sbasedon && id != Kw::Ls;
}

} // namespace

int Interpreter::codePageOfFont(int font) const
{
    const auto it = m_tables.fonts.constFind(font);
    if (it != m_tables.fonts.cend() && it->codePage != 0)
        return it->codePage;
    return m_documentCodePage;
}

void Interpreter::updateCodePage()
{
    m_state.codePage = &CodePage::get(codePageOfFont(m_state.chr.font));
}

void Interpreter::applyStyle(const QHash<int, StyleEntry> &styles, int id)
{
    const auto it = styles.constFind(id);
    if (it == styles.cend() || m_styleReplayDepth >= 8)
        return;
    ++m_styleReplayDepth;
    if (it->basedOn >= 0 && it->basedOn != id)
        applyStyle(styles, it->basedOn);
    for (const StyleWord &word : it->words)
        applyProperty(word.id, word.parameter, word.hasParameter);
    --m_styleReplayDepth;
}

bool Interpreter::applyProperty(Kw id, int parameter, bool hasParameter)
{
    CharState &chr = m_state.chr;
    ParaState &para = m_state.para;
    switch (id) {
    case Kw::Plain: {
        const QString href = chr.href;
        chr = CharState();
        chr.font = m_defaultFont;
        chr.href = href;
        updateCodePage();
        break;
    }
    case Kw::B:
        chr.bold = parameter;
        break;
    case Kw::I:
        chr.italic = parameter;
        break;
    case Kw::Ul:
        chr.underline = parameter;
        break;
    case Kw::Ulnone:
        chr.underline = false;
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
        applyStyle(m_tables.characterStyles, parameter);
        break;
    case Kw::Pard:
        para = ParaState();
        break;
    case Kw::S:
        para.style = parameter;
        applyStyle(m_tables.paragraphStyles, parameter);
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
        para.listOverride = qMax(0, parameter);
        break;
    case Kw::Ilvl:
        para.listLevel = qBound(0, parameter, 8);
        break;
    default:
        return false;
    }
    if (m_state.destination == Destination::StyleSheet && m_styleOpen && isStyleWord(id) &&
        m_style.words.size() < 256)
        m_style.words.append(StyleWord{id, parameter, hasParameter});
    return true;
}

} // namespace rtf
