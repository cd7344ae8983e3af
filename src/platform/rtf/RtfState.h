#pragma once

#include <QList>
#include <QString>
#include <QTextOption>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace rtf {

class CodePage;

// Where the text of a group goes.
enum class Destination {
    Body,
    Skip,
    FontTable,
    ColorTable,
    StyleSheet,
    ListTable,
    List,
    ListLevel,
    LevelText,
    LevelNumbers,
    ListOverride,
    ListFallback, // \listtext, \pntext: numbers written as text for readers without lists
    Pn,
    PnTextBefore,
    PnTextAfter,
    FieldInstruction,
    Picture,
    Shape, // a shape's or drawing object's properties: only its text counts
};

struct CharState {
    bool bold = false;
    bool italic = false;
    qint8 underline = 0; // an UnderlineKind
    bool strike = false;
    bool hidden = false;
    bool caps = false;
    bool smallCaps = false;
    qint8 vertical = 0; // 0 normal, 1 superscript, -1 subscript
    int fontSize = 24;  // half-points
    int font = -1;
    int foreground = 0; // colour table indexes; 0 = automatic
    int background = 0;
    int shading = 0;
    int highlight = 0;
    QString href; // inside a HYPERLINK field's result

    bool operator==(const CharState &) const = default;
};

size_t qHash(const CharState &state, size_t seed = 0);

// The legacy \pn numbering of one paragraph.
struct PnState {
    enum Kind : qint8 { None, Bullet, Decimal, LowerAlpha, UpperAlpha, LowerRoman, UpperRoman };
    Kind kind = None;
    int level = 0; // 0-based; \pnlvlbody and \pnlvlblt are level 0
    bool continuation = false;
    int start = 1;
    int font = -1; // \pnf: the font of a bullet
    QString textBefore;
    QString textAfter;

    bool operator==(const PnState &) const = default;
};

struct ParaState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0; // twips
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0;
    bool lineMultiple = false;
    bool pageBreakBefore = false;
    bool rightToLeft = false;
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    QList<QTextOption::Tab> tabs; // positions in twips
    bool inTable = false;
    int tableLevel = 1; // \itap
    int style = 0;
    int listOverride = -1; // \ls; -1 = none
    int listLevel = 0;
    PnState pn;

    bool operator==(const ParaState &) const = default;
};

// A group kept as RTF (see RtfKept.h).
enum class Keep : qint8 {
    None,
    Info,
    Header,
    Footnote,
    Annotation,
    AnnotationPart,
    AnnotationRange
};

// The state copied on "{" and restored on "}".
struct State {
    Destination destination = Destination::Body;
    CharState chr;
    ParaState para;
    int unicodeSkip = 1; // \uc
    bool star = false;   // "\*" just read: an unknown word skips the group
    const CodePage *codePage = nullptr;
    // Where \ud (inside \upr) and \result (inside \object) take the text back to.
    Destination resume = Destination::Skip;
    bool resumable = false;
    int field = -1;                // index of the field whose instruction or result this is
    int shape = -1;                // index of the shape whose group this is
    bool sideText = false;         // in the text of a shape or text box
    qsizetype groupStart = 0;      // byte offset of the group's "{"
    Keep keep = Keep::None;        // set in a kept group and the groups inside it
    bool destinationGiven = false; // a destination word was read in this group
    const CodePage *keepCodePage = nullptr; // the code page where the kept group starts
};

// The states of the open groups. It grows by blocks that stay where they
// are: a deep document copies each state once, where a growing array moved
// them all at each doubling, and no block is large enough to be mapped and
// unmapped afresh for every document. A popped state stays in its place
// until a later group's state overwrites it.
class StateStack {
public:
    bool empty() const { return m_size == 0; }
    std::size_t size() const { return m_size; }
    State &back() { return at(m_size - 1); }
    void push_back(const State &state)
    {
        // Each state set up by its own initialisers, without zeroing the
        // block first.
        if (m_size == m_blocks.size() * BlockSize)
            m_blocks.push_back(std::make_unique_for_overwrite<Block>());
        at(m_size) = state;
        ++m_size;
    }
    void pop_back() { --m_size; }

private:
    static constexpr std::size_t BlockSize = 32;
    using Block = std::array<State, BlockSize>;
    State &at(std::size_t index) { return (*m_blocks[index / BlockSize])[index % BlockSize]; }

    std::vector<std::unique_ptr<Block>> m_blocks;
    std::size_t m_size = 0;
};

} // namespace rtf
