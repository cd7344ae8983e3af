/*
 * Independent helpers without shared state that trim text, split paths, read whole numbers and
 * word errno values in French.
 */
#include "platform/text/TextUtils.h"

#include "platform/Errors.h"

#include <cerrno>
#include <cstring>
#include <limits>

QString Trim(const QString &text)
{
    // The kept part is [first, last). For text that is all blanks the two meet and the result is
    // empty.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 0x20)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 0x20)
        --last;
    return text.mid(first, last - first);
}

QString ExtractFileName(const QString &path)
{
    // Without a separator lastIndexOf gives -1, so the whole path is returned; a path ending in
    // "/" gives an empty name.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString ExtractFileExt(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot before the last separator belongs to a folder's name. A leading dot in the file name
    // does count: "a/.profile" gives ".profile".
    if (dot < 0 || dot < path.lastIndexOf(u'/'))
        return {};
    return path.mid(dot);
}

QString ExtractFileDir(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return {};
    // The part before the separator would be empty for "/notes", so the root is returned by
    // itself.
    if (slash == 0)
        return QStringLiteral("/");
    return path.left(slash);
}

int StrToInt(const QString &text)
{
    // Declared to return int only so that callers can write "return fail()"; it always throws.
    const auto fail = [&text]() -> int {
        throw ConversionError(
            QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(text));
    };

    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    // The base prefix is looked for after the sign, so "-$1F" is read as -31.
    int base = 10;
    if (i < text.size() && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' &&
               (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // No digit is left: the text was empty, only spaces, or just a sign or prefix.
    if (i >= text.size())
        return fail();

    qint64 value = 0;
    // The digits are gathered as a positive value, and the negative side reaches one further:
    // "-2147483648" is accepted, "2147483648" is not.
    const qint64 limit = negative ? -qint64(std::numeric_limits<int>::min())
                                  : qint64(std::numeric_limits<int>::max());
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return fail();
        value = value * base + digit;
        // Checked at each digit, so that value stays far within 64 bits however long the text is.
        if (value > limit)
            return fail();
    }
    return int(negative ? -value : value);
}

QString systemErrorReason(int errorNumber)
{
    // Codes that mean the same to the user share a message; one without its own wording is
    // reported by its number.
    switch (errorNumber) {
    case ENOENT:
        return QStringLiteral("Le fichier spécifié est introuvable");
    case ENOTDIR:
        return QStringLiteral("Le chemin d'accès spécifié est introuvable");
    case EACCES:
    case EPERM:
        return QStringLiteral("Accès refusé");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Espace insuffisant sur le disque");
    case EROFS:
        return QStringLiteral("Le support est protégé en écriture");
    case EISDIR:
        return QStringLiteral("Le chemin désigne un dossier");
    case ENAMETOOLONG:
        return QStringLiteral("Le nom de fichier est trop long");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Trop de fichiers ouverts");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("Le fichier est utilisé par un autre processus");
    case EIO:
        return QStringLiteral("Erreur d'entrée/sortie");
    default:
        return QStringLiteral("Erreur système %1").arg(errorNumber);
    }
}
