#pragma once

#include <QByteArrayView>

namespace rtf {

enum class Kw {
    // document
    Rtf,
    Ansi,
    Mac,
    Pc,
    Pca,
    Ansicpg,
    Deff,
    Uc,
    U,
    Upr,
    Ud,
    // tables at the head of the document
    Fonttbl,
    Fcharset,
    Cpg,
    Colortbl,
    Red,
    Green,
    Blue,
    Stylesheet,
    S,
    Cs,
    Ds,
    Ts,
    Sbasedon,
    // lists
    Listtable,
    List,
    Listlevel,
    Leveltext,
    Levelnumbers,
    Listid,
    Levelnfc,
    Levelnfcn,
    Levelstartat,
    Listoverridetable,
    Listoverride,
    Lfolevel,
    Ls,
    Ilvl,
    Listtext,
    Pn,
    Pntext,
    Pntxta,
    Pntxtb,
    Pnlvl,
    Pnlvlblt,
    Pnlvlbody,
    Pnlvlcont,
    Pndec,
    Pnlcltr,
    Pnucltr,
    Pnlcrm,
    Pnucrm,
    Pnstart,
    Pnf,
    // characters
    Plain,
    B,
    I,
    Ul,
    Ulnone,
    Strike,
    Sub,
    Super,
    Nosupersub,
    Up,
    Dn,
    Fs,
    F,
    Cf,
    Cb,
    Highlight,
    Chcbpat,
    Caps,
    Scaps,
    V,
    // paragraphs
    Pard,
    Ql,
    Qc,
    Qr,
    Qj,
    Li,
    Ri,
    Fi,
    Sb,
    Sa,
    Sl,
    Slmult,
    Tx,
    Tqr,
    Tqc,
    Tqdec,
    Pagebb,
    Rtlpar,
    Ltrpar,
    Par,
    Sect,
    Page,
    Line,
    Tab,
    // tables
    Trowd,
    Cellx,
    Intbl,
    Itap,
    Cell,
    Row,
    Nestcell,
    Nestrow,
    Nesttableprops,
    Clvmgf,
    Clvmrg,
    Clmgf,
    Clmrg,
    Clbrdr,    // the default: the cell's side
    Trbrdr,    // the default: the row's side
    Brdrstyle, // the default: the QTextFrameFormat border style
    Brdrth,    // a solid border of twice the width
    Brdrw,
    Brdrcf,
    Brdrother, // borders of paragraphs, characters and pages, not of cells
    Clcbpat,
    Clcfpat,
    Clshdng,
    Trq, // the default: the row's alignment
    Trleft,
    Trftswidth, // how \trwWidth counts: 2 in fiftieths of a percent
    Trwwidth,
    // pictures and objects
    Pict,
    Shppict,
    Nonshppict,
    Shp,
    Shpinst,
    Shptxt,
    Shprslt,
    Do,
    Pngblip,
    Jpegblip,
    Wmetafile,
    Emfblip,
    Macpict,
    Pmmetafile,
    Dibitmap,
    Wbitmap,
    Picw,
    Pich,
    Picwgoal,
    Pichgoal,
    Picscalex,
    Picscaley,
    Object,
    Result,
    // fields
    Field,
    Fldinst,
    Fldrslt,
    // destinations whose content stays out of the body
    Skip,
    // kept as RTF and written back: groups, and words of the document
    KeepInfo,
    KeepHeader,
    KeepFootnote,
    KeepAnnotation,
    KeepAnnotationPart,
    KeepAnnotationRange,
    Chatn,
    DocumentSetting,
    SectionSetting,
    // characters written as control words
    Symbol,
};

struct ControlWord {
    enum Kind {
        Flag,        // no parameter
        Toggle,      // on without parameter, off with 0; on is the default when above 1
        Value,       // parameter, or the default without one
        Destination, // starts a destination for its group
        Symbol,      // a character; the default holds its code
    };

    const char *name;
    Kind kind;
    Kw id;
    int defaultValue;
};

// The control word with this name, or nullptr for a word the reader does not
// know (ignored, or its group skipped after \*).
const ControlWord *findControlWord(QByteArrayView name);

} // namespace rtf
