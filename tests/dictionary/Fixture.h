#pragma once

#include "app/Startup.h"
#include "app/Unit1.h"
#include "dictionary/Unit2.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>

#include <array>

// Small word lists for the dictionary's tests, one a length, most in
// Windows-1252 with CR LF line ends, the 7-letter list in UTF-8 with LF.
namespace fixture {

inline const std::array<QByteArray, 14> kFiles = {
    QByteArray("AU\r\nDE\r\nLE\r\n"),
    QByteArray("AIR\r\nMER\r\n\xC9T\xC9\r\n"),
    QByteArray("CHAT\r\nLOUP\r\n"),
    QByteArray("ARBRE\r\nCHIEN\r\nPOMME\r\n"),
    QByteArray("JARDIN\r\nMAISON\r\n"),
    QByteArray("FEN\xC3\x8ATRE\nTORTUES\n"),
    QByteArray("MONTAGNE\r\n"),
    QByteArray("CHOCOLATS\r\n"),
    QByteArray("ORDINATEUR\r\n"),
    QByteArray("AUJOURD'HUI\r\n"),
    QByteArray("BIBLIOTH\xC8QUE\r\n"),
    QByteArray("CONSTITUTIONS\r\n"),
    QByteArray("IND\xC9PENDAMMENT\r\n"),
    QByteArray("M\xC9"
               "DITERRAN\xC9"
               "ENNE\r\n"),
};

inline const std::array<const char *, 14> kNames = {
    "entr.dll", "duos.dll", "tang.dll", "vers.dll", "bord.dll", "axes.dll", "este.dll",
    "usar.dll", "rond.dll", "intr.dll", "dues.dll", "care.dll", "gaze.dll", "ordr.dll",
};

// What the list area shows for the list of words of `length` letters.
inline QString listText(int length)
{
    static const std::array<QString, 14> texts = {
        QStringLiteral("AU\nDE\nLE"),     QStringLiteral("AIR\nMER\nÉTÉ"),
        QStringLiteral("CHAT\nLOUP"),     QStringLiteral("ARBRE\nCHIEN\nPOMME"),
        QStringLiteral("JARDIN\nMAISON"), QStringLiteral("FENÊTRE\nTORTUES"),
        QStringLiteral("MONTAGNE"),       QStringLiteral("CHOCOLATS"),
        QStringLiteral("ORDINATEUR"),     QStringLiteral("AUJOURD'HUI"),
        QStringLiteral("BIBLIOTHÈQUE"),   QStringLiteral("CONSTITUTIONS"),
        QStringLiteral("INDÉPENDAMMENT"), QStringLiteral("MÉDITERRANÉENNE"),
    };
    return texts[length - 2];
}

// Writes the 14 lists into folder, leaving out the file named `missing`.
inline bool write(const QString &folder, const QString &missing = QString())
{
    for (std::size_t slot = 0; slot < kFiles.size(); ++slot) {
        const QString name = QString::fromLatin1(kNames[slot]);
        QFile file(QDir(folder).filePath(name));
        if (name == missing) {
            file.remove();
            continue;
        }
        if (!file.open(QIODevice::WriteOnly) || file.write(kFiles[slot]) != kFiles[slot].size())
            return false;
    }
    return true;
}

// The main window as the program starts it, reading its word lists from
// folder (written there first), shown and active.
inline void startMainWindow(const QString &folder)
{
    QVERIFY(write(folder));
    createForms();
    Form1->DossierProgramme = folder;
    Form2->FormCreate();
    Form1->show();
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

} // namespace fixture
