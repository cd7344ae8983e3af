#include "app/Converter.h"

#include "platform/documentfile/DocumentFile.h"
#include "platform/documentfile/DocumentSave.h"
#include "platform/formats/DocumentContent.h"
#include "platform/formats/FormatRegistry.h"
#include "platform/text/TextUtils.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr char convertOption[] = "--convert-to";
constexpr char helpOption[] = "--help";
constexpr char versionOption[] = "--version";
const QString outdirOption = QStringLiteral("--outdir");

enum ExitCode { Converted = 0, SomeFailed = 1, BadCommandLine = 2 };

// The formats a document can be converted to, in their order.
QStringList formatNames()
{
    QStringList names;
    for (const formats::DocumentFormat *format : formats::registry().writable())
        names << format->name();
    return names;
}

QString usage()
{
    return QStringLiteral("Usage : ondaline --convert-to %1 [--outdir DOSSIER] FICHIER...")
        .arg(formatNames().join(u'|'));
}

QString helpText()
{
    QString formatLines;
    for (const formats::DocumentFormat *format : formats::registry().writable())
        formatLines += QStringLiteral("  %1%2\n")
                           .arg(format->name().leftJustified(6), format->conversionDescription());
    return usage() +
           QStringLiteral("\n"
                          "       ondaline [DOCUMENT]\n"
                          "\n"
                          "Convertit des documents sans ouvrir de fenêtre. Chaque FICHIER est lu "
                          "comme un document RTF,\n"
                          "ou comme du texte brut quand son contenu n'est pas du RTF, puis écrit "
                          "sous le nom\n"
                          "DOSSIER/NOM.FORMAT (NOM : le nom du fichier sans son extension).\n"
                          "\n"
                          "Formats :\n") +
           formatLines +
           QStringLiteral(
               "\n"
               "Options :\n"
               "  --outdir DOSSIER  dossier des fichiers écrits (par défaut le dossier "
               "courant, créé s'il manque)\n"
               "  --help            affiche cette aide\n"
               "  --version         affiche la version du programme\n"
               "\n"
               "Un fichier qui ne peut être converti est signalé par une ligne sur la "
               "sortie d'erreur ;\n"
               "le code de sortie est alors 1 (2 pour une ligne de commande incorrecte).\n");
}

// NAME.txt for FILE: the name without its extension, or the whole name when
// nothing else is left (".profile").
QString outputName(const QString &path, const QString &format)
{
    const QString name = ExtractFileName(path);
    QString base = name.left(name.size() - ExtractFileExt(name).size());
    if (base.isEmpty())
        base = name;
    return base + u'.' + format;
}

QString writeFailure(const QString &path, const DocumentWriteResult &result)
{
    switch (result.error) {
    case DocumentWriteError::CannotCreate:
        return fileCreateErrorMessage(path, result.systemError);
    case DocumentWriteError::CannotWrite:
        return streamSaveErrorMessage();
    case DocumentWriteError::None:
        break;
    }
    return {};
}

// The message for a file that cannot be converted, empty on success.
QString convert(const QString &path, const QString &target, const formats::DocumentFormat &format)
{
    const DocumentContent content = readDocumentContent(path, false);
    switch (content.error) {
    case DocumentReadError::CannotOpen:
        return fileOpenErrorMessage(path, content.systemError);
    case DocumentReadError::NotText:
        return streamLoadErrorMessage();
    case DocumentReadError::None:
        break;
    }
    // Text in UTF-8 with the labels of its lists; a title, where the format
    // has one, from the document, else from its file's name.
    formats::WriteOptions options;
    options.title = ExtractFileName(path);
    options.listLabels = true;
    const formats::Conversion converted = format.convert(content, options);
    switch (converted.error) {
    case formats::Conversion::Read:
        return streamLoadErrorMessage();
    case formats::Conversion::Write:
        return streamSaveErrorMessage();
    case formats::Conversion::None:
        break;
    }
    return writeFailure(target, writeFileSafely(target, converted.bytes));
}

} // namespace

bool isConverterCommand(int argc, char **argv)
{
    if (argc < 2)
        return false;
    return std::strcmp(argv[1], convertOption) == 0 || std::strcmp(argv[1], helpOption) == 0 ||
           std::strcmp(argv[1], versionOption) == 0;
}

namespace {

// Grows the heap at once by what a large document needs and asks the system
// to back it with large pages: a conversion writes to tens of megabytes
// once, and faulting them in page by page took a third of its time. Only
// address space is taken; pages come as they are written. Where the system
// declines, nothing changes.
void useLargePagesForTheHeap()
{
    constexpr std::size_t grow = 96u << 20;
    constexpr std::uintptr_t large = 2u << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(sbrk(0));
    mallopt(M_TOP_PAD, int(grow));
    // A block larger than what the heap has left makes it grow; freed, the
    // block goes back to the top of the heap, which stays. Volatile, so that
    // the compiler keeps the pair.
    void *volatile block = std::malloc(4u << 20);
    std::free(block);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t from = (start + large - 1) & ~(large - 1);
    if (end > from)
        madvise(reinterpret_cast<void *>(from), end - from, MADV_HUGEPAGE);
}

} // namespace

int runConverter(int argc, char **argv)
{
    // A conversion allocates a lot and lives briefly: freed memory stays in
    // the process for the next allocations instead of going back to the
    // system, and large blocks come from the heap, so that their pages are
    // not mapped and faulted in anew each time a large buffer grows.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    useLargePagesForTheHeap();
    // No window is ever shown: no display is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A format written without fonts (text) needs no platform: a plain
    // application starts in a fraction of the time.
    const formats::DocumentFormat *target =
        argc > 2 && std::strcmp(argv[1], convertOption) == 0
            ? formats::registry().byName(QString::fromLocal8Bit(argv[2]))
            : nullptr;
    std::unique_ptr<QCoreApplication> application;
    if (!QCoreApplication::instance()) {
        if (target && !target->needsFonts())
            application = std::make_unique<QCoreApplication>(argc, argv);
        else
            application = std::make_unique<QGuiApplication>(argc, argv);
    }

    // File names as the system gives them, never through a lossy code page.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QFile::decodeName(argv[i]));
    QTextStream output(stdout);
    output.setEncoding(QStringConverter::Utf8);
    QTextStream errors(stderr);
    errors.setEncoding(QStringConverter::Utf8);
    return convertDocuments(arguments, output, errors);
}

int convertDocuments(const QStringList &arguments, QTextStream &output, QTextStream &errors)
{
    const auto refuse = [&errors](const QString &message) {
        errors << message << '\n';
        errors.flush();
        return BadCommandLine;
    };

    if (arguments.contains(QLatin1String(helpOption))) {
        output << helpText();
        output.flush();
        return Converted;
    }
    if (arguments.value(0) == QLatin1String(versionOption)) {
        output << "Ondaline 0.1.0\n";
        output.flush();
        return Converted;
    }
    if (arguments.size() < 2 || arguments.at(0) != QLatin1String(convertOption))
        return refuse(usage());
    const QString name = arguments.at(1);
    const formats::DocumentFormat *format = formats::registry().byName(name);
    if (!format || !format->canWrite())
        return refuse(QStringLiteral("Format de conversion inconnu : \"%1\". Formats possibles : "
                                     "%2.")
                          .arg(name, formatNames().join(QStringLiteral(", "))));

    QString outdir = QStringLiteral(".");
    QStringList files;
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == outdirOption) {
            if (++i == arguments.size())
                return refuse(QStringLiteral("L'option --outdir demande un dossier."));
            outdir = arguments.at(i);
        } else if (argument.startsWith(QLatin1String("--"))) {
            return refuse(QStringLiteral("Option inconnue : \"%1\".").arg(argument));
        } else {
            files.append(argument);
        }
    }
    if (files.isEmpty())
        return refuse(QStringLiteral("Aucun fichier à convertir."));
    if (!QDir().mkpath(outdir))
        return refuse(QStringLiteral("Impossible de créer le dossier \"%1\".").arg(outdir));

    int exitCode = Converted;
    for (const QString &file : std::as_const(files)) {
        const QString target = QDir(outdir).filePath(outputName(file, format->name()));
        const QString failure = convert(file, target, *format);
        if (!failure.isEmpty()) {
            errors << file << " : " << failure << '\n';
            exitCode = SomeFailed;
        }
    }
    errors.flush();
    return exitCode;
}
