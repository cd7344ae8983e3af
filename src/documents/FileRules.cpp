#include "documents/FileRules.h"

#include "platform/text/TextUtils.h"

namespace {

// Each filter shows its description; the patterns follow for the dialog,
// which hides them.
struct Filter {
    const char *description;
    const char *patterns;
};

constexpr Filter kFilters[] = {
    {"Fichiers Textes divers (*.*)", "*"},
    {"Fichiers Texte (*.RTF)", "*.RTF *.rtf"},
    {"Fichiers Texte (*.TXT)", "*.TXT *.txt"},
    {"Fichiers Texte (*.BAT,*.CFG,*.INI)", "*.BAT *.CFG *.INI *.bat *.cfg *.ini"},
    {"Fichiers CSS (*.CSS)", "*.CSS *.css"},
    {"Fichiers C (*.CPP,*.H,*.C,*.HPP,*.BPR,*.BPK)",
     "*.CPP *.H *.C *.HPP *.BPR *.BPK *.cpp *.h *.c *.hpp *.bpr *.bpk"},
    {"Fichiers Pascal (*.PAS,*.DPR,*.DSK,*.BDSPROJ)",
     "*.PAS *.DPR *.DSK *.BDSPROJ *.pas *.dpr *.dsk *.bdsproj"},
    {"Fichiers PHP (*.PHP)", "*.PHP *.php"},
    {"Fichiers HTML (*.HTML,*.HTM)", "*.HTML *.HTM *.html *.htm"},
    {"Fichiers Sql (*.SQL)", "*.SQL *.sql"},
    {"Fichiers XML (*.XML)", "*.XML *.xml"},
    {"Fichiers Basic (*.BAS)", "*.BAS *.bas"},
    {"Fichiers Java (*.JS)", "*.JS *.js"},
    {"Fichier Python (*.PY)", "*.PY *.py"},
    {"Fichiers Perl (*.PL,*.PM,*.CGI)", "*.PL *.PM *.CGI *.pl *.pm *.cgi"},
    {"Fichiers C#(*.CS)", "*.CS *.cs"},
    {"Fichiers KOK(*.KOK)", "*.KOK *.kok"},
};

QString filterText(const Filter &filter)
{
    return QString::fromUtf8(filter.description) + QStringLiteral(" (") +
           QString::fromLatin1(filter.patterns) + u')';
}

} // namespace

bool isRtfDocument(const QString &path)
{
    return ExtractFileExt(path) == QStringLiteral(".rtf");
}

QStringList openDialogFilters()
{
    QStringList filters;
    for (const Filter &filter : kFilters)
        filters << filterText(filter);
    return filters;
}

QStringList saveDialogFilters()
{
    // The same list without the RTF entry.
    QStringList filters = openDialogFilters();
    filters.removeAt(1);
    return filters;
}
