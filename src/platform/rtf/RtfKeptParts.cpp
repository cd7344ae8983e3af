// The groups and words that the editor does not show: kept as RTF while the
// document is read (see RtfKept.h).
#include "platform/rtf/RtfInterpreter.h"

#include "platform/rtf/RtfKeptReading.h"

namespace rtf {

namespace {

// Bounds for damaged documents: real ones hold a few settings and a few
// annotation groups before each annotation.
constexpr qsizetype MaxSettings = 64;
constexpr qsizetype MaxAnnotationParts = 1 << 16;
constexpr qsizetype MaxSectionSize = 1 << 20;
// The \deflang of the documents the writer writes.
constexpr int WrittenLanguage = 1036;

KeptObjectKind objectKind(Keep keep)
{
    switch (keep) {
    case Keep::Annotation:
        return KeptObjectKind::Annotation;
    case Keep::AnnotationRange:
        return KeptObjectKind::AnnotationRange;
    default:
        return KeptObjectKind::Footnote;
    }
}

} // namespace

void Interpreter::startKeeping(Keep keep)
{
    State &state = m_state;
    const bool body = state.destination == Destination::Body;
    state.destination = Destination::Skip;
    // A group of the body's own, not the document's group, and no group past
    // the depth whose state is kept whole. A destination after text of its
    // group is damage: kept whole, that text would be read twice. So is one
    // after another destination of its group, which gave it its meaning (a
    // field's result read outside the field is skipped): kept whole, it
    // would not read back the same.
    if (!body || state.keep != Keep::None || m_stack.size() < 2 || !m_flat.empty() ||
        m_bodyTextEnd > state.groupStart + 1 || state.destinationGiven)
        return;
    state.keep = keep;
    state.keepCodePage = state.codePage;
}

void Interpreter::keepGroup(const State &closed)
{
    const QByteArrayView data = m_tokenizer.data();
    const qsizetype start = qBound<qsizetype>(0, closed.groupStart, data.size());
    const qsizetype end = qBound(start, m_tokenizer.position(), data.size());
    const QByteArrayView slice = data.sliced(start, end - start);
    const KeptSource source{m_tables, m_documentCodePage, m_defaultFont,
                            closed.keepCodePage ? closed.keepCodePage : m_state.codePage,
                            m_state.unicodeSkip};
    switch (closed.keep) {
    case Keep::Info:
        if (m_kept.info.isEmpty())
            appendKept(m_kept.info, slice, source);
        break;
    case Keep::Header:
        if (KeptRtf *next = m_builder.nextSection()) {
            if (next->rtf.size() < MaxSectionSize)
                appendKept(*next, slice, source);
        } else {
            appendKept(m_kept.headers, slice, source);
        }
        break;
    case Keep::AnnotationPart:
        if (m_annotationParts.rtf.size() < MaxAnnotationParts)
            appendKept(m_annotationParts, slice, source);
        break;
    case Keep::Footnote:
    case Keep::Annotation:
    case Keep::AnnotationRange: {
        KeptRtf kept;
        if (closed.keep == Keep::Annotation)
            kept = std::exchange(m_annotationParts, KeptRtf());
        appendKept(kept, slice, source);
        rtf::finishKept(kept);
        if (m_state.destination == Destination::Body)
            m_builder.appendObject(objectKind(closed.keep), kept, m_state);
        break;
    }
    case Keep::None:
        return;
    }
    // What was kept is content of the enclosing group, as text is: a
    // destination after it in that group is not kept whole with it.
    if (m_state.destination == Destination::Body)
        m_bodyTextEnd = m_tokenizer.position();
}

void Interpreter::keepAnnotationMark()
{
    if (m_annotationParts.rtf.size() < MaxAnnotationParts)
        appendKeptWord(m_annotationParts, "chatn");
}

void Interpreter::keepSetting(const Token &token, bool section)
{
    if (m_state.destination != Destination::Body || !m_flat.empty() || token.word == "sectd")
        return;
    // Settings stand at the top of the document. A group inside it that
    // gives some is content, such as a footer kept whole with the words it
    // starts with: counted as settings too, they would be written twice and
    // read back in another order.
    if (m_stack.size() != 1)
        return;
    if (m_firstSectionEnded) {
        // The words of a later section, until its first paragraph.
        KeptRtf *next = m_builder.nextSection();
        if (section && next && next->rtf.size() < MaxSectionSize) {
            next->rtf += '\\' + token.word.toByteArray();
            if (token.hasParameter)
                next->rtf += QByteArray::number(token.parameter);
        }
        return;
    }
    // French is what the writer declares anyway.
    if (token.word == "deflang" && token.parameter == WrittenLanguage)
        return;
    QList<std::pair<QByteArray, QByteArray>> &settings = section ? m_sectionSettings : m_settings;
    QByteArray written = '\\' + token.word.toByteArray();
    if (token.hasParameter)
        written += QByteArray::number(token.parameter);
    // A word given twice keeps its place and its last value.
    for (auto &[name, word] : settings) {
        if (name == token.word) {
            word = written;
            return;
        }
    }
    if (settings.size() < MaxSettings)
        settings.append({token.word.toByteArray(), written});
}

KeptDocument Interpreter::takeKept()
{
    for (const auto &[name, word] : std::as_const(m_settings)) {
        m_kept.settings += word;
        if (name == "deflang")
            m_kept.hasLanguage = true;
    }
    for (const auto &[name, word] : std::as_const(m_sectionSettings))
        m_kept.sectionWords += word;
    rtf::finishKept(m_kept.info);
    rtf::finishKept(m_kept.headers);
    return m_kept;
}

} // namespace rtf
