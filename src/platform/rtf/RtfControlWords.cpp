/*
 * Finds what an RTF control word means from its name. The words stand in a constant array, and the
 * first call to findControlWord builds a hash index over it that later calls only read. Several
 * names may lead to one id, either as plain synonyms, like pncard and pndec, or told apart by
 * their default, like clbrdrt and clbrdrl, which carry different sides. The pointer returned leads
 * into the array itself, so it stays valid for the whole run. A new word needs one line in the
 * array and nothing in the index, as long as the array fills no more than half of the slots.
 */
#include "platform/rtf/RtfControlWords.h"

#include "platform/rtf/RtfDocumentModel.h"
#include "platform/rtf/RtfUnderlines.h"

#include <array>
#include <iterator>
#include <string_view>

namespace rtf {

namespace {

using K = ControlWord::Kind;

// {word, kind, id, default}: the one place that says what a word is.
constexpr ControlWord controlWords[] = {
    {"rtf", K::Value, Kw::Rtf, 1},
    {"ansi", K::Flag, Kw::Ansi, 0},
    {"mac", K::Flag, Kw::Mac, 0},
    {"pc", K::Flag, Kw::Pc, 0},
    {"pca", K::Flag, Kw::Pca, 0},
    {"ansicpg", K::Value, Kw::Ansicpg, 1252},
    {"deff", K::Value, Kw::Deff, 0},
    {"uc", K::Value, Kw::Uc, 1},
    {"u", K::Value, Kw::U, 0},
    {"upr", K::Destination, Kw::Upr, 0},
    {"ud", K::Destination, Kw::Ud, 0},

    {"fonttbl", K::Destination, Kw::Fonttbl, 0},
    {"fcharset", K::Value, Kw::Fcharset, 0},
    {"cpg", K::Value, Kw::Cpg, 0},
    {"colortbl", K::Destination, Kw::Colortbl, 0},
    {"red", K::Value, Kw::Red, 0},
    {"green", K::Value, Kw::Green, 0},
    {"blue", K::Value, Kw::Blue, 0},
    {"stylesheet", K::Destination, Kw::Stylesheet, 0},
    {"s", K::Value, Kw::S, 0},
    {"cs", K::Value, Kw::Cs, 0},
    {"ds", K::Value, Kw::Ds, 0},
    {"ts", K::Value, Kw::Ts, 0},
    {"sbasedon", K::Value, Kw::Sbasedon, 222},

    {"listtable", K::Destination, Kw::Listtable, 0},
    {"list", K::Destination, Kw::List, 0},
    {"listlevel", K::Destination, Kw::Listlevel, 0},
    {"leveltext", K::Destination, Kw::Leveltext, 0},
    {"levelnumbers", K::Destination, Kw::Levelnumbers, 0},
    {"listid", K::Value, Kw::Listid, 0},
    {"levelnfc", K::Value, Kw::Levelnfc, 0},
    {"levelnfcn", K::Value, Kw::Levelnfcn, 0},
    {"levelstartat", K::Value, Kw::Levelstartat, 1},
    {"listoverridetable", K::Destination, Kw::Listoverridetable, 0},
    {"listoverride", K::Destination, Kw::Listoverride, 0},
    {"lfolevel", K::Destination, Kw::Lfolevel, 0},
    {"ls", K::Value, Kw::Ls, 0},
    {"ilvl", K::Value, Kw::Ilvl, 0},
    {"listtext", K::Destination, Kw::Listtext, 0},
    {"pn", K::Destination, Kw::Pn, 0},
    {"pntext", K::Destination, Kw::Pntext, 0},
    {"pntxta", K::Destination, Kw::Pntxta, 0},
    {"pntxtb", K::Destination, Kw::Pntxtb, 0},
    {"pnlvl", K::Value, Kw::Pnlvl, 1},
    {"pnlvlblt", K::Flag, Kw::Pnlvlblt, 0},
    {"pnlvlbody", K::Flag, Kw::Pnlvlbody, 0},
    {"pnlvlcont", K::Flag, Kw::Pnlvlcont, 0},
    {"pndec", K::Flag, Kw::Pndec, 0},
    {"pncard", K::Flag, Kw::Pndec, 0},
    {"pnord", K::Flag, Kw::Pndec, 0},
    {"pnordt", K::Flag, Kw::Pndec, 0},
    {"pnlcltr", K::Flag, Kw::Pnlcltr, 0},
    {"pnucltr", K::Flag, Kw::Pnucltr, 0},
    {"pnlcrm", K::Flag, Kw::Pnlcrm, 0},
    {"pnucrm", K::Flag, Kw::Pnucrm, 0},
    {"pnstart", K::Value, Kw::Pnstart, 1},
    {"pnf", K::Value, Kw::Pnf, 0},

    {"plain", K::Flag, Kw::Plain, 0},
    {"b", K::Toggle, Kw::B, 0},
    {"i", K::Toggle, Kw::I, 0},
    // Underlines: the default is the kind (see RtfUnderlines.h).
    {"ul", K::Toggle, Kw::Ul, int(UnderlineKind::Single)},
    {"uld", K::Toggle, Kw::Ul, int(UnderlineKind::Dotted)},
    {"uldash", K::Toggle, Kw::Ul, int(UnderlineKind::Dash)},
    {"uldashd", K::Toggle, Kw::Ul, int(UnderlineKind::DashDot)},
    {"uldashdd", K::Toggle, Kw::Ul, int(UnderlineKind::DashDotDot)},
    {"uldb", K::Toggle, Kw::Ul, int(UnderlineKind::Double)},
    {"ulhwave", K::Toggle, Kw::Ul, int(UnderlineKind::HeavyWave)},
    {"ulldash", K::Toggle, Kw::Ul, int(UnderlineKind::LongDash)},
    {"ulth", K::Toggle, Kw::Ul, int(UnderlineKind::Thick)},
    {"ulthd", K::Toggle, Kw::Ul, int(UnderlineKind::ThickDotted)},
    {"ulthdash", K::Toggle, Kw::Ul, int(UnderlineKind::ThickDash)},
    {"ulthdashd", K::Toggle, Kw::Ul, int(UnderlineKind::ThickDashDot)},
    {"ulthdashdd", K::Toggle, Kw::Ul, int(UnderlineKind::ThickDashDotDot)},
    {"ulthldash", K::Toggle, Kw::Ul, int(UnderlineKind::ThickLongDash)},
    {"ululdbwave", K::Toggle, Kw::Ul, int(UnderlineKind::DoubleWave)},
    {"ulw", K::Toggle, Kw::Ul, int(UnderlineKind::Words)},
    {"ulwave", K::Toggle, Kw::Ul, int(UnderlineKind::Wave)},
    {"ulnone", K::Flag, Kw::Ulnone, 0},
    {"strike", K::Toggle, Kw::Strike, 0},
    {"striked", K::Toggle, Kw::Strike, 0},
    {"sub", K::Flag, Kw::Sub, 0},
    {"super", K::Flag, Kw::Super, 0},
    {"nosupersub", K::Flag, Kw::Nosupersub, 0},
    {"up", K::Value, Kw::Up, 6},
    {"dn", K::Value, Kw::Dn, 6},
    {"fs", K::Value, Kw::Fs, 24},
    {"f", K::Value, Kw::F, 0},
    {"cf", K::Value, Kw::Cf, 0},
    {"cb", K::Value, Kw::Cb, 0},
    {"highlight", K::Value, Kw::Highlight, 0},
    {"chcbpat", K::Value, Kw::Chcbpat, 0},
    {"caps", K::Toggle, Kw::Caps, 0},
    {"scaps", K::Toggle, Kw::Scaps, 0},
    {"v", K::Toggle, Kw::V, 0},

    {"pard", K::Flag, Kw::Pard, 0},
    {"ql", K::Flag, Kw::Ql, 0},
    {"qc", K::Flag, Kw::Qc, 0},
    {"qr", K::Flag, Kw::Qr, 0},
    {"qj", K::Flag, Kw::Qj, 0},
    {"qd", K::Flag, Kw::Qj, 0},
    {"li", K::Value, Kw::Li, 0},
    {"lin", K::Value, Kw::Li, 0},
    {"ri", K::Value, Kw::Ri, 0},
    {"rin", K::Value, Kw::Ri, 0},
    {"fi", K::Value, Kw::Fi, 0},
    {"sb", K::Value, Kw::Sb, 0},
    {"sa", K::Value, Kw::Sa, 0},
    {"sl", K::Value, Kw::Sl, 0},
    {"slmult", K::Value, Kw::Slmult, 0},
    {"tx", K::Value, Kw::Tx, 0},
    {"tb", K::Value, Kw::Tx, 0},
    {"tqr", K::Flag, Kw::Tqr, 0},
    {"tqc", K::Flag, Kw::Tqc, 0},
    {"tqdec", K::Flag, Kw::Tqdec, 0},
    {"pagebb", K::Toggle, Kw::Pagebb, 0},
    {"rtlpar", K::Flag, Kw::Rtlpar, 0},
    {"ltrpar", K::Flag, Kw::Ltrpar, 0},
    {"par", K::Flag, Kw::Par, 0},
    {"sect", K::Flag, Kw::Sect, 0},
    {"page", K::Flag, Kw::Page, 0},
    {"line", K::Flag, Kw::Line, 0},
    {"tab", K::Flag, Kw::Tab, 0},

    {"trowd", K::Flag, Kw::Trowd, 0},
    {"cellx", K::Value, Kw::Cellx, 0},
    {"intbl", K::Flag, Kw::Intbl, 0},
    {"itap", K::Value, Kw::Itap, 1},
    {"cell", K::Flag, Kw::Cell, 0},
    {"row", K::Flag, Kw::Row, 0},
    {"nestcell", K::Flag, Kw::Nestcell, 0},
    {"nestrow", K::Flag, Kw::Nestrow, 0},
    {"nesttableprops", K::Destination, Kw::Nesttableprops, 0},
    {"clvmgf", K::Flag, Kw::Clvmgf, 0},
    {"clvmrg", K::Flag, Kw::Clvmrg, 0},
    {"clmgf", K::Flag, Kw::Clmgf, 0},
    {"clmrg", K::Flag, Kw::Clmrg, 0},
    {"clbrdrt", K::Flag, Kw::Clbrdr, TopSide},
    {"clbrdrl", K::Flag, Kw::Clbrdr, LeftSide},
    {"clbrdrb", K::Flag, Kw::Clbrdr, BottomSide},
    {"clbrdrr", K::Flag, Kw::Clbrdr, RightSide},
    {"trbrdrt", K::Flag, Kw::Trbrdr, TopSide},
    {"trbrdrl", K::Flag, Kw::Trbrdr, LeftSide},
    {"trbrdrb", K::Flag, Kw::Trbrdr, BottomSide},
    {"trbrdrr", K::Flag, Kw::Trbrdr, RightSide},
    {"trbrdrh", K::Flag, Kw::Trbrdr, InsideHorizontal},
    {"trbrdrv", K::Flag, Kw::Trbrdr, InsideVertical},
    {"brdrnone", K::Flag, Kw::Brdrstyle, QTextFrameFormat::BorderStyle_None},
    {"brdrnil", K::Flag, Kw::Brdrstyle, QTextFrameFormat::BorderStyle_None},
    {"brdrs", K::Flag, Kw::Brdrstyle, QTextFrameFormat::BorderStyle_Solid},
    {"brdrhair", K::Flag, Kw::Brdrstyle, QTextFrameFormat::BorderStyle_Solid},
    {"brdrsh", K::Flag, Kw::Brdrstyle, QTextFrameFormat::BorderStyle_Solid},
    {"brdrth", K::Flag, Kw::Brdrth, 0},
    {"brdrdb", K::Flag, Kw::Brdrstyle, QTextFrameFormat::BorderStyle_Double},
    {"brdrtriple", K::Flag, Kw::Brdrstyle, QTextFrameFormat::BorderStyle_Double},
    {"brdrdot", K::Flag, Kw::Brdrstyle, QTextFrameFormat::BorderStyle_Dotted},
    {"brdrdash", K::Flag, Kw::Brdrstyle, QTextFrameFormat::BorderStyle_Dashed},
    {"brdrdashsm", K::Flag, Kw::Brdrstyle, QTextFrameFormat::BorderStyle_Dashed},
    {"brdrdashd", K::Flag, Kw::Brdrstyle, QTextFrameFormat::BorderStyle_DotDash},
    {"brdrdashdd", K::Flag, Kw::Brdrstyle, QTextFrameFormat::BorderStyle_DotDotDash},
    {"brdrengrave", K::Flag, Kw::Brdrstyle, QTextFrameFormat::BorderStyle_Groove},
    {"brdremboss", K::Flag, Kw::Brdrstyle, QTextFrameFormat::BorderStyle_Ridge},
    {"brdrinset", K::Flag, Kw::Brdrstyle, QTextFrameFormat::BorderStyle_Inset},
    {"brdroutset", K::Flag, Kw::Brdrstyle, QTextFrameFormat::BorderStyle_Outset},
    {"brdrw", K::Value, Kw::Brdrw, 0},
    {"brdrcf", K::Value, Kw::Brdrcf, 0},
    {"brdrt", K::Flag, Kw::Brdrother, 0},
    {"brdrb", K::Flag, Kw::Brdrother, 0},
    {"brdrl", K::Flag, Kw::Brdrother, 0},
    {"brdrr", K::Flag, Kw::Brdrother, 0},
    {"brdrbtw", K::Flag, Kw::Brdrother, 0},
    {"brdrbar", K::Flag, Kw::Brdrother, 0},
    {"box", K::Flag, Kw::Brdrother, 0},
    {"chbrdr", K::Flag, Kw::Brdrother, 0},
    {"pgbrdrt", K::Flag, Kw::Brdrother, 0},
    {"pgbrdrb", K::Flag, Kw::Brdrother, 0},
    {"pgbrdrl", K::Flag, Kw::Brdrother, 0},
    {"pgbrdrr", K::Flag, Kw::Brdrother, 0},
    {"clcbpat", K::Value, Kw::Clcbpat, 0},
    {"clcfpat", K::Value, Kw::Clcfpat, 0},
    {"clshdng", K::Value, Kw::Clshdng, 0},
    {"trql", K::Flag, Kw::Trq, Qt::AlignLeft},
    {"trqc", K::Flag, Kw::Trq, Qt::AlignHCenter},
    {"trqr", K::Flag, Kw::Trq, Qt::AlignRight},
    {"trleft", K::Value, Kw::Trleft, 0},
    {"trftsWidth", K::Value, Kw::Trftswidth, 0},
    {"trwWidth", K::Value, Kw::Trwwidth, 0},

    {"pict", K::Destination, Kw::Pict, 0},
    {"shppict", K::Destination, Kw::Shppict, 0},
    {"nonshppict", K::Destination, Kw::Nonshppict, 0},
    {"shp", K::Destination, Kw::Shp, 0},
    {"shpgrp", K::Destination, Kw::Shp, 0},
    {"shpinst", K::Destination, Kw::Shpinst, 0},
    {"shptxt", K::Destination, Kw::Shptxt, 0},
    {"shprslt", K::Destination, Kw::Shprslt, 0},
    {"do", K::Destination, Kw::Do, 0},
    {"dptxbxtext", K::Destination, Kw::Shptxt, 0},
    {"sp", K::Destination, Kw::Skip, 0}, // a shape's property
    {"pngblip", K::Flag, Kw::Pngblip, 0},
    {"jpegblip", K::Flag, Kw::Jpegblip, 0},
    {"wmetafile", K::Value, Kw::Wmetafile, 1},
    {"emfblip", K::Flag, Kw::Emfblip, 0},
    {"macpict", K::Flag, Kw::Macpict, 0},
    {"pmmetafile", K::Value, Kw::Pmmetafile, 0},
    {"dibitmap", K::Value, Kw::Dibitmap, 0},
    {"wbitmap", K::Value, Kw::Wbitmap, 0},
    {"picw", K::Value, Kw::Picw, 0},
    {"pich", K::Value, Kw::Pich, 0},
    {"picwgoal", K::Value, Kw::Picwgoal, 0},
    {"pichgoal", K::Value, Kw::Pichgoal, 0},
    {"picscalex", K::Value, Kw::Picscalex, 100},
    {"picscaley", K::Value, Kw::Picscaley, 100},
    {"object", K::Destination, Kw::Object, 0},
    {"result", K::Destination, Kw::Result, 0},

    {"field", K::Destination, Kw::Field, 0},
    {"fldinst", K::Destination, Kw::Fldinst, 0},
    {"fldrslt", K::Destination, Kw::Fldrslt, 0},

    // Text the editor does not show, kept and written back.
    {"info", K::Destination, Kw::KeepInfo, 0},
    {"header", K::Destination, Kw::KeepHeader, 0},
    {"headerl", K::Destination, Kw::KeepHeader, 0},
    {"headerr", K::Destination, Kw::KeepHeader, 0},
    {"headerf", K::Destination, Kw::KeepHeader, 0},
    {"footer", K::Destination, Kw::KeepHeader, 0},
    {"footerl", K::Destination, Kw::KeepHeader, 0},
    {"footerr", K::Destination, Kw::KeepHeader, 0},
    {"footerf", K::Destination, Kw::KeepHeader, 0},
    {"footnote", K::Destination, Kw::KeepFootnote, 0},
    {"annotation", K::Destination, Kw::KeepAnnotation, 0},
    {"atnid", K::Destination, Kw::KeepAnnotationPart, 0},
    {"atnauthor", K::Destination, Kw::KeepAnnotationPart, 0},
    {"atnicn", K::Destination, Kw::KeepAnnotationPart, 0},
    {"atntime", K::Destination, Kw::KeepAnnotationPart, 0},
    {"chatn", K::Flag, Kw::Chatn, 0},

    // Text that belongs elsewhere than the body, or to no visible place.
    {"ftnsep", K::Destination, Kw::Skip, 0},
    {"ftnsepc", K::Destination, Kw::Skip, 0},
    {"ftncn", K::Destination, Kw::Skip, 0},
    {"aftnsep", K::Destination, Kw::Skip, 0},
    {"aftnsepc", K::Destination, Kw::Skip, 0},
    {"aftncn", K::Destination, Kw::Skip, 0},
    {"atndate", K::Destination, Kw::Skip, 0},
    {"atnref", K::Destination, Kw::Skip, 0},
    {"atrfstart", K::Destination, Kw::KeepAnnotationRange, 0},
    {"atrfend", K::Destination, Kw::KeepAnnotationRange, 0},
    {"xe", K::Destination, Kw::Skip, 0},
    {"tc", K::Destination, Kw::Skip, 0},
    {"tcn", K::Destination, Kw::Skip, 0},
    {"txe", K::Destination, Kw::Skip, 0},
    {"rxe", K::Destination, Kw::Skip, 0},
    {"template", K::Destination, Kw::Skip, 0},
    {"private", K::Destination, Kw::Skip, 0},
    {"objdata", K::Destination, Kw::Skip, 0},
    {"objclass", K::Destination, Kw::Skip, 0},
    {"objname", K::Destination, Kw::Skip, 0},
    {"listname", K::Destination, Kw::Skip, 0},
    {"revtbl", K::Destination, Kw::Skip, 0},
    {"filetbl", K::Destination, Kw::Skip, 0},
    {"falt", K::Destination, Kw::Skip, 0},
    {"fontemb", K::Destination, Kw::Skip, 0},
    {"fontfile", K::Destination, Kw::Skip, 0},
    {"bkmkstart", K::Destination, Kw::Skip, 0},
    {"bkmkend", K::Destination, Kw::Skip, 0},
    {"comment", K::Destination, Kw::Skip, 0},
    {"pnseclvl", K::Destination, Kw::Skip, 0},
    {"nonesttables", K::Destination, Kw::Skip, 0},
    {"chftn", K::Flag, Kw::Skip, 0},

    // Page and section settings, kept and written back.
    {"paperw", K::Value, Kw::DocumentSetting, 0},
    {"paperh", K::Value, Kw::DocumentSetting, 0},
    {"margl", K::Value, Kw::DocumentSetting, 0},
    {"margr", K::Value, Kw::DocumentSetting, 0},
    {"margt", K::Value, Kw::DocumentSetting, 0},
    {"margb", K::Value, Kw::DocumentSetting, 0},
    {"gutter", K::Value, Kw::DocumentSetting, 0},
    {"landscape", K::Value, Kw::DocumentSetting, 0},
    {"facingp", K::Value, Kw::DocumentSetting, 0},
    {"margmirror", K::Value, Kw::DocumentSetting, 0},
    {"gutterprl", K::Value, Kw::DocumentSetting, 0},
    {"deftab", K::Value, Kw::DocumentSetting, 0},
    {"deflang", K::Value, Kw::DocumentSetting, 0},
    {"deflangfe", K::Value, Kw::DocumentSetting, 0},
    {"widowctrl", K::Value, Kw::DocumentSetting, 0},
    {"ftnbj", K::Value, Kw::DocumentSetting, 0},
    {"ftntj", K::Value, Kw::DocumentSetting, 0},
    {"ftnstart", K::Value, Kw::DocumentSetting, 0},
    {"ftnrstpg", K::Value, Kw::DocumentSetting, 0},
    {"ftnrestart", K::Value, Kw::DocumentSetting, 0},
    {"ftnrstcont", K::Value, Kw::DocumentSetting, 0},
    {"ftnnar", K::Value, Kw::DocumentSetting, 0},
    {"ftnnalc", K::Value, Kw::DocumentSetting, 0},
    {"ftnnauc", K::Value, Kw::DocumentSetting, 0},
    {"ftnnrlc", K::Value, Kw::DocumentSetting, 0},
    {"ftnnruc", K::Value, Kw::DocumentSetting, 0},
    {"endnotes", K::Value, Kw::DocumentSetting, 0},
    {"enddoc", K::Value, Kw::DocumentSetting, 0},
    {"aenddoc", K::Value, Kw::DocumentSetting, 0},
    {"aendnotes", K::Value, Kw::DocumentSetting, 0},
    {"aftnstart", K::Value, Kw::DocumentSetting, 0},
    {"aftnnar", K::Value, Kw::DocumentSetting, 0},
    {"aftnnalc", K::Value, Kw::DocumentSetting, 0},
    {"aftnnauc", K::Value, Kw::DocumentSetting, 0},
    {"aftnnrlc", K::Value, Kw::DocumentSetting, 0},
    {"aftnnruc", K::Value, Kw::DocumentSetting, 0},
    {"fet", K::Value, Kw::DocumentSetting, 0},
    {"pgnstart", K::Value, Kw::DocumentSetting, 0},
    {"sectd", K::Value, Kw::SectionSetting, 0},
    {"pgwsxn", K::Value, Kw::SectionSetting, 0},
    {"pghsxn", K::Value, Kw::SectionSetting, 0},
    {"marglsxn", K::Value, Kw::SectionSetting, 0},
    {"margrsxn", K::Value, Kw::SectionSetting, 0},
    {"margtsxn", K::Value, Kw::SectionSetting, 0},
    {"margbsxn", K::Value, Kw::SectionSetting, 0},
    {"guttersxn", K::Value, Kw::SectionSetting, 0},
    {"lndscpsxn", K::Value, Kw::SectionSetting, 0},
    {"titlepg", K::Value, Kw::SectionSetting, 0},
    {"headery", K::Value, Kw::SectionSetting, 0},
    {"footery", K::Value, Kw::SectionSetting, 0},
    {"pgnstarts", K::Value, Kw::SectionSetting, 0},
    {"pgnrestart", K::Value, Kw::SectionSetting, 0},
    {"pgncont", K::Value, Kw::SectionSetting, 0},
    {"pgndec", K::Value, Kw::SectionSetting, 0},
    {"pgnucrm", K::Value, Kw::SectionSetting, 0},
    {"pgnlcrm", K::Value, Kw::SectionSetting, 0},
    {"pgnucltr", K::Value, Kw::SectionSetting, 0},
    {"pgnlcltr", K::Value, Kw::SectionSetting, 0},
    {"sbknone", K::Value, Kw::SectionSetting, 0},
    {"sbkcol", K::Value, Kw::SectionSetting, 0},
    {"sbkpage", K::Value, Kw::SectionSetting, 0},
    {"sbkeven", K::Value, Kw::SectionSetting, 0},
    {"sbkodd", K::Value, Kw::SectionSetting, 0},
    {"cols", K::Value, Kw::SectionSetting, 0},
    {"colsx", K::Value, Kw::SectionSetting, 0},
    {"linemod", K::Value, Kw::SectionSetting, 0},
    {"linex", K::Value, Kw::SectionSetting, 0},
    {"linestarts", K::Value, Kw::SectionSetting, 0},
    {"linerestart", K::Value, Kw::SectionSetting, 0},
    {"lineppage", K::Value, Kw::SectionSetting, 0},
    {"linecont", K::Value, Kw::SectionSetting, 0},
    {"endnhere", K::Value, Kw::SectionSetting, 0},
    {"vertalt", K::Value, Kw::SectionSetting, 0},
    {"vertalc", K::Value, Kw::SectionSetting, 0},
    {"vertalj", K::Value, Kw::SectionSetting, 0},
    {"vertalb", K::Value, Kw::SectionSetting, 0},

    {"emdash", K::Symbol, Kw::Symbol, 0x2014},
    {"endash", K::Symbol, Kw::Symbol, 0x2013},
    {"emspace", K::Symbol, Kw::Symbol, 0x2003},
    {"enspace", K::Symbol, Kw::Symbol, 0x2002},
    {"qmspace", K::Symbol, Kw::Symbol, 0x2005},
    {"bullet", K::Symbol, Kw::Symbol, 0x2022},
    {"lquote", K::Symbol, Kw::Symbol, 0x2018},
    {"rquote", K::Symbol, Kw::Symbol, 0x2019},
    {"ldblquote", K::Symbol, Kw::Symbol, 0x201C},
    {"rdblquote", K::Symbol, Kw::Symbol, 0x201D},
    {"zwj", K::Symbol, Kw::Symbol, 0x200D},
    {"zwnj", K::Symbol, Kw::Symbol, 0x200C},
    {"zwbo", K::Symbol, Kw::Symbol, 0x200B},
    {"ltrmark", K::Symbol, Kw::Symbol, 0x200E},
    {"rtlmark", K::Symbol, Kw::Symbol, 0x200F},
};

} // namespace

namespace {

// The words by name, in open addressing with an FNV-1a hash: cheaper than
// std::hash for names of a few letters, and looked up for every control word
// of a document. Half empty at most, so a probe ends soon at a free slot.
class ControlWordTable {
public:
    // Puts the words in their slots, once. Nothing is added or removed afterwards, and find relies
    // on that: a free slot met on the way proves that the name is absent. Clearing a slot later
    // would cut off the names that had been pushed past it.
    ControlWordTable()
    {
        // At most 512 words for 1024 slots; one more stops the build, and Size then has to double.
        // The limit does more than keep probes short: the loops here and in find have no other end
        // than a match or a free slot, so a full table would make the search for an unknown word
        // run forever.
        static_assert(std::size(controlWords) <= Size / 2);
        // By reference, because the address of the entry is what the slot keeps. A copy made for
        // the loop would be gone after its turn. The order of the array matters only for a name
        // that stands in it twice.
        for (const ControlWord &word : controlWords) {
            // The view copies no characters; it looks at those of the constant array, which
            // outlive the table. Comparing views takes their length into account, so "ul" does not
            // match "uld".
            const std::string_view name(word.name);
            size_t i = hash(name);
            // Steps over slots taken by other names and stops at a free one or at the same name.
            // The mask wraps the step around the end: from slot 1023, (1023 + 1) & 1023 is 0, so a
            // crowded end of the table goes on at its beginning.
            while (m_slots[i].word && m_slots[i].name != name)
                i = (i + 1) & Mask;
            // If the loop stopped at the same name, nothing is written, so a second line for a
            // word, even with another kind or default, has no effect and raises no error. To
            // change a word, change its first line.
            if (!m_slots[i].word) // the first entry of a name is the one
                m_slots[i] = {name, &word};
        }
    }

    // Follows the path the constructor took for the same name: same starting slot, same step.
    // Gives nullptr for a name that is not in the array. The match is exact, case included:
    // "trftsWidth" is found, "trftswidth" is not. It changes nothing in the table, so calls may
    // overlap.
    const ControlWord *find(std::string_view name) const
    {
        // The loop has no condition of its own because at least half of the slots are free, so it
        // reaches one sooner or later. An unknown name costs a walk to the next free slot, a known
        // one a walk to its own, often the first slot looked at.
        for (size_t i = hash(name);; i = (i + 1) & Mask) {
            const Slot &slot = m_slots[i];
            // One return serves both outcomes: the word of a free slot is null, which is the
            // answer for a name not found, and the word of a matching slot is the entry. An empty
            // name ends here with null too, since no entry has one.
            if (!slot.word || slot.name == name)
                return slot.word;
        }
    }

private:
    // Must stay a power of two, or the mask below would leave some slots out of reach. With 1000
    // slots the mask would be 999, whose binary form has two zero bits, and the slots whose
    // numbers need those bits would never be used.
    static constexpr size_t Size = 1024;
    // 1023 is ten one bits, so "& Mask" gives the remainder of a division by 1024 without
    // dividing: 1030 & 1023 is 6.
    static constexpr size_t Mask = Size - 1;

    // The name is kept beside the pointer so that a probe can compare it without going through the
    // entry. Both parts point into the constant array and own nothing.
    struct Slot {
        std::string_view name;
        // Null is the mark of a free slot. The tests look at this pointer and not at an empty
        // name, so it has to be null before the constructor begins to fill the table.
        const ControlWord *word = nullptr;
    };

    // Gives the slot where the search for a name begins, from 0 to 1023. The constructor and find
    // must share this function: if they disagreed, words would be stored in one place and looked
    // for in another. Two names may get the same slot; the probing sorts them out.
    static size_t hash(std::string_view name)
    {
        // The starting value of 32-bit FNV-1a. The type has to be unsigned and 32 bits wide, as
        // the products below overflow all the time and are meant to wrap modulo 2 to the power 32.
        // An empty name leaves this value as it is and begins at slot 453.
        quint32 h = 2166136261u;
        // The bytes are mixed in one after the other, so the order of the letters counts: "sl"
        // begins at slot 426 and "ls" at slot 1000, although they have the same letters.
        for (const char c : name) {
            // Where char is signed, a byte from 0x80 up would be widened with ones: 0xE9 would
            // become 0xFFFFFFE9 and flip the upper bits as well. The cast keeps the value between
            // 0 and 255 and so the hash the same on every platform. The xor comes before the
            // multiplication; the other order is FNV-1, with other results.
            h ^= quint8(c);
            // The 32-bit FNV prime. It is odd, so the wrapped product still differs for different
            // values of h: this step by itself brings no two names together. Names meet only
            // through the xor with later bytes or when the result is cut to ten bits.
            h *= 16777619u;
        }
        // Keeps the ten lowest bits. For "b", 2166136261 xor 0x62 is 0x811C9DA7, the wrapped
        // product is 0xE70C2DE5, and its lowest ten bits are 0x1E5, which is slot 485.
        return h & Mask;
    }

    // The braces give each slot its initial null word before the constructor's body runs; its
    // probe loop reads slots that have not been written yet. The slots lie inside the object,
    // about 24 KB where pointers have 64 bits, so a table belongs in static storage rather than on
    // the stack.
    std::array<Slot, Size> m_slots{};
};

} // namespace

// The name comes without its backslash and without its number, as in the array: "fs" for \fs24.
// Null means that the word is unknown, and what to do then is up to the caller. The entry is
// shared and constant; the caller must not delete it, and can keep the pointer for as long as it
// likes.
const ControlWord *findControlWord(QByteArrayView name)
{
    // Built by the first call, not at program start. C++ makes sure that this happens once: if
    // several threads come here first together, one builds the table and the others wait. As it is
    // constant afterwards, the lookups need no lock.
    static const ControlWordTable table;
    // The length goes along because a QByteArrayView need not end with a zero byte; it may be a
    // piece of a longer text. The bytes have to last only for this call, since the result points
    // into the array and never at the name given.
    return table.find(std::string_view(name.data(), size_t(name.size())));
}

} // namespace rtf
