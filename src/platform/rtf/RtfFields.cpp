/*
 * Pulls the link target or the visible text out of a field instruction, each function trimming its
 * input, matching its keyword in any case and giving an empty string when the keyword is not
 * there.
 */
#include "platform/rtf/RtfFields.h"

namespace rtf {

QString hyperlinkTarget(const QString &instruction)
{
    const QString text = instruction.trimmed();
    if (!text.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive))
        return {};
    QString target;
    QString anchor;
    // Nine is the length of HYPERLINK, so scanning starts right after the keyword.
    qsizetype i = 9;
    bool expectAnchor = false;
    bool skipNext = false;
    while (i < text.size()) {
        while (i < text.size() && text.at(i).isSpace())
            ++i;
        if (i >= text.size())
            break;
        QString argument;
        if (text.at(i) == u'"') {
            // A backslash escapes a backslash or a quote: "C:\\Documents\\a.doc".
            for (++i; i < text.size() && text.at(i) != u'"'; ++i) {
                if (text.at(i) == u'\\' && i + 1 < text.size() &&
                    (text.at(i + 1) == u'\\' || text.at(i + 1) == u'"'))
                    ++i;
                argument += text.at(i);
            }
            ++i;
        } else {
            const qsizetype start = i;
            while (i < text.size() && !text.at(i).isSpace())
                ++i;
            argument = text.mid(start, i - start);
            if (argument.size() == 2 && argument.at(0) == u'\\') {
                const QChar option = argument.at(1).toLower();
                // The value after \l is the anchor and the one after \o or \t is dropped; any
                // other two-character switch clears both flags and so takes no value.
                expectAnchor = option == u'l';
                skipNext = option == u'o' || option == u't';
                continue;
            }
        }
        if (skipNext) {
            skipNext = false;
        } else if (expectAnchor) {
            anchor = argument;
            expectAnchor = false;
        } else if (target.isEmpty()) {
            target = argument;
        }
    }
    // An anchor without a target gives just "#mark", a link inside the document.
    if (!anchor.isEmpty())
        target += u'#' + anchor;
    return target;
}

QString macroButtonText(const QString &instruction)
{
    const QString text = instruction.trimmed();
    const QLatin1String keyword("MACROBUTTON");
    // A longer word that merely begins with MACROBUTTON is not this field.
    if (!text.startsWith(keyword, Qt::CaseInsensitive) ||
        (text.size() > keyword.size() && !text.at(keyword.size()).isSpace()))
        return {};
    qsizetype i = keyword.size();
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    while (i < text.size() && !text.at(i).isSpace()) // the macro's name
        ++i;
    return text.mid(i).trimmed();
}

} // namespace rtf
