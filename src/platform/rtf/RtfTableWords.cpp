// Row definitions: cell edges, merges, borders, shading, row alignment.
#include "platform/rtf/RtfInterpreter.h"

namespace rtf {

namespace {

constexpr int MaxBorderWidth = 1500;    // twips: far past any real border
constexpr int MaxRowOffset = 31680 * 4; // twips: four times the widest paper
constexpr int FullShading = 10000;      // \clshdng in hundredths of a percent

// The cell's colour: \clshdng of the pattern colour over the background.
QColor shadingColor(const QColor &pattern, const QColor &background, int shading)
{
    const QColor back = background.isValid() ? background : QColor(Qt::white);
    // Without shading the background goes back as it came, still invalid if the cell has none, so
    // that CellLook::isPlain can tell. White stands in for it only in a mix.
    if (shading <= 0)
        return background;
    const QColor front = pattern.isValid() ? pattern : QColor(Qt::black);
    const qreal share = qMin(shading, FullShading) / qreal(FullShading);
    // Black at a shading of 2500 over white has a share of 0.25, so each channel is 0 * 0.25 + 255
    // * 0.75, rounded to 191.
    auto mix = [share](int f, int b) { return qRound(f * share + b * (1 - share)); };
    return QColor(mix(front.red(), back.red()), mix(front.green(), back.green()),
                  mix(front.blue(), back.blue()));
}

} // namespace

// Takes one table word and returns false for a word that is not its own. Words about a cell gather
// in m_cellReading until \cellx hands the finished definition to the builder; row words write
// straight into the builder's row definition. Border words come after the word that picks a side,
// so they work through cell.border, in the second switch.
bool Interpreter::tableWord(Kw id, int parameter)
{
    CellReading &cell = m_cellReading;
    switch (id) {
    case Kw::Trowd:
        m_builder.beginRowDefinition();
        cell = CellReading();
        return true;
    case Kw::Clvmrg:
        cell.definition.mergedWithAbove = true;
        return true;
    case Kw::Clmrg:
        cell.definition.mergedWithLeft = true;
        return true;
    // The first cell of a merge needs no mark: the cells after it carry the flags that join them
    // to it.
    case Kw::Clvmgf:
    case Kw::Clmgf:
        return true;
    case Kw::Cellx:
        cell.definition.rightEdge = parameter;
        // The colours are worked out only here, because the pattern, background and shading words
        // may come in any order before \cellx.
        cell.definition.background = shadingColor(m_tables.color(cell.pattern),
                                                  m_tables.color(cell.background), cell.shading);
        m_builder.addCell(cell.definition);
        cell = CellReading();
        return true;
    case Kw::Clcbpat:
        cell.background = parameter;
        return true;
    case Kw::Clcfpat:
        cell.pattern = parameter;
        return true;
    case Kw::Clshdng:
        cell.shading = parameter;
        return true;
    case Kw::Clbrdr:
        // The parameter is the index of the side. A cell has four, a row six with its inside
        // lines, and the bound keeps a damaged value within the array.
        cell.border = &cell.definition.borders[size_t(qBound(0, parameter, 3))];
        *cell.border = Border{{}, 0, {}, true};
        // The doubling belongs to one border and must not reach the width of the next.
        cell.thick = false;
        return true;
    case Kw::Trbrdr:
        cell.border = &m_builder.rowDefinition().borders[size_t(qBound(0, parameter, 5))];
        *cell.border = Border{{}, 0, {}, true};
        cell.thick = false;
        return true;
    case Kw::Brdrother:
        // Words of a paragraph's border follow: they are not the cell's.
        cell.border = nullptr;
        return true;
    case Kw::Trq:
        m_builder.rowDefinition().alignment = Qt::Alignment(parameter);
        return true;
    case Kw::Trleft:
        m_builder.rowDefinition().left = qBound(-MaxRowOffset, parameter, MaxRowOffset);
        return true;
    case Kw::Trftswidth:
        m_builder.rowDefinition().widthUnit = parameter;
        return true;
    case Kw::Trwwidth:
        m_builder.rowDefinition().width = parameter;
        return true;
    default:
        break;
    }
    Border *border = cell.border;
    // With no side picked, border words are still taken, without effect; any other word is left to
    // the caller.
    if (!border)
        return id == Kw::Brdrstyle || id == Kw::Brdrth || id == Kw::Brdrw || id == Kw::Brdrcf;
    switch (id) {
    case Kw::Brdrstyle:
        border->style = QTextFrameFormat::BorderStyle(parameter);
        return true;
    case Kw::Brdrth:
        // A thick border is a single one of twice the width.
        border->style = QTextFrameFormat::BorderStyle_Solid;
        // This doubles a width read before, and the flag doubles one read after: a width of 15
        // becomes 30 in either order.
        border->width = qMin(border->width * 2, MaxBorderWidth);
        cell.thick = true;
        return true;
    case Kw::Brdrw:
        border->width = qBound(0, parameter * (cell.thick ? 2 : 1), MaxBorderWidth);
        return true;
    case Kw::Brdrcf:
        border->color = m_tables.color(parameter);
        return true;
    default:
        return false;
    }
}

} // namespace rtf
