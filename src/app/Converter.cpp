#include "app/Converter.h"

#include "platform/text/DocumentFile.h"
#include "platform/text/TextUtils.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextStream>

#include <cerrno>
#include <cstring>
#include <optional>

namespace {

constexpr char convertOption[] = "--convert-to";
const QString outdirOption = QStringLiteral("--outdir");

enum ExitCode { Converted = 0, SomeFailed = 1, BadCommandLine = 2 };

QString fileCreateErrorMessage(const QString &path, int systemError)
{
    return QStringLiteral("Impossible de créer le fichier \"%1\". %2")
        .arg(path, systemErrorReason(systemError));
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

// Writes text as UTF-8 through a temporary file, so that a failure leaves
// whatever was at the target. Returns the error message, empty on success.
QString writeText(const QString &path, const QString &text)
{
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return fileCreateErrorMessage(path, errno ? errno : EACCES);
    file.write(text.toUtf8());
    errno = 0;
    if (!file.commit())
        return QStringLiteral("Erreur à l'enregistrement du flux \"%1\". %2")
            .arg(path, systemErrorReason(errno ? errno : EIO));
    return {};
}

// The message for a file that cannot be converted, empty on success.
QString convertToText(const QString &path, const QString &target)
{
    QTextDocument document;
    DocumentContent content;
    switch (readDocumentFile(path, false, document, &content)) {
    case DocumentReadError::CannotOpen:
        return fileOpenErrorMessage(path, content.systemError);
    case DocumentReadError::NotText:
        return streamLoadErrorMessage();
    case DocumentReadError::None:
        break;
    }
    return writeText(target, documentPlainText(document));
}

} // namespace

bool isConverterCommand(int argc, char **argv)
{
    return argc >= 2 && std::strcmp(argv[1], convertOption) == 0;
}

int runConverter(int argc, char **argv)
{
    // No window is ever shown: no display is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::optional<QGuiApplication> application;
    if (!QCoreApplication::instance())
        application.emplace(argc, argv);

    // File names as the system gives them, never through a lossy code page.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QFile::decodeName(argv[i]));
    QTextStream errors(stderr);
    errors.setEncoding(QStringConverter::Utf8);
    return convertDocuments(arguments, errors);
}

int convertDocuments(const QStringList &arguments, QTextStream &errors)
{
    const auto refuse = [&errors](const QString &message) {
        errors << message << '\n';
        errors.flush();
        return BadCommandLine;
    };

    if (arguments.size() < 2 || arguments.at(0) != QLatin1String(convertOption))
        return refuse(QStringLiteral("Usage : ondaline --convert-to txt [--outdir DOSSIER] "
                                     "FICHIER..."));
    const QString format = arguments.at(1);
    if (format != QLatin1String("txt"))
        return refuse(
            QStringLiteral("Format de conversion inconnu : \"%1\". Format possible : txt.")
                .arg(format));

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
        const QString target = QDir(outdir).filePath(outputName(file, format));
        const QString failure = convertToText(file, target);
        if (!failure.isEmpty()) {
            errors << file << " : " << failure << '\n';
            exitCode = SomeFailed;
        }
    }
    errors.flush();
    return exitCode;
}
