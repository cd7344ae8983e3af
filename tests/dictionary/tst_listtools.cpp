// The build's word-list tools, run as the build runs them, on small
// fixtures: the lexicon's expansion into its forms, and the 14 lists made
// from several word lists.

#include "dictionary/Fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A lexicon in the layout of Debian's French hunspell dictionaries: long
// flags, elisions as prefixes, NEEDAFFIX stems that a zero suffix makes
// words, units whose multiples a prefix makes.
const QByteArray kAffixes = R"(SET UTF-8
FLAG long
NEEDAFFIX ()
KEEPCASE ||
NOSUGGEST --
FORBIDDENWORD {}

PFX L' Y 1
PFX L' 0 l' [aeiouœ]

PFX Um Y 3
PFX Um 0 0/S.
PFX Um 0 kilo/S.()
PFX Um 0 d'hecto/S.()

SFX S. Y 2
SFX S. 0 0/L' [^sxz]
SFX S. 0 s/L' [^sxz]

SFX X. Y 2
SFX X. 0 0 .
SFX X. 0 x u

SFX a0 Y 4
SFX a0 er er/L' er
SFX a0 er ons [^g]er
SFX a0 er eons ger
SFX a0 er able/S.() er
)";

const QByteArray kDictionary = R"(11
cœur/S.() po:nom
œuvre/S.()L' po:nom
vœu/X.() po:nom
voix/S. po:nom
manœuvrer/a0() po:v1
manger/a0() po:v1
mètre/Um() po:nom
Rouen/S.() po:npr
km/|| po:nom
qu/-- po:mg
ça/{} po:prodem
)";

// Every form of the fixture, and nothing else: no elided "l'œuvre" or
// "d'hectomètre", no "voixs" or "mangons" against the conditions, no bare
// stem that needs an affix, no name (Rouen), no word that keeps its case
// (km), that the lexicon does not offer (qu) or that it forbids (ça).
const QStringList kForms = {
    QStringLiteral("cœur"),         QStringLiteral("cœurs"),     QStringLiteral("kilomètre"),
    QStringLiteral("kilomètres"),   QStringLiteral("mangable"),  QStringLiteral("mangables"),
    QStringLiteral("mangeons"),     QStringLiteral("manger"),    QStringLiteral("manœuvrable"),
    QStringLiteral("manœuvrables"), QStringLiteral("manœuvrer"), QStringLiteral("manœuvrons"),
    QStringLiteral("mètre"),        QStringLiteral("mètres"),    QStringLiteral("voix"),
    QStringLiteral("vœu"),          QStringLiteral("vœux"),      QStringLiteral("œuvre"),
    QStringLiteral("œuvres"),
};

QString toolPath(const char *name)
{
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral("../tools/") + QLatin1String(name));
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

struct Run {
    int exitCode = -1;
    QString errors;
};

Run runTool(const char *name, const QStringList &arguments)
{
    QProcess tool;
    tool.start(toolPath(name), arguments);
    if (!tool.waitForFinished(60000))
        return {-1, tool.errorString()};
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromLocal8Bit(tool.readAllStandardError())};
}

} // namespace

class ListToolsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void lexiconExpandsIntoItsForms();
    void lexiconThatCannotBeRead_data();
    void lexiconThatCannotBeRead();
    void listsHoldTheWordsOfEveryList();

private:
    QTemporaryDir m_folder;
};

void ListToolsTest::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QVERIFY(writeFile(m_folder.filePath(QStringLiteral("fr.aff")), kAffixes));
    QVERIFY(writeFile(m_folder.filePath(QStringLiteral("fr.dic")), kDictionary));
}

void ListToolsTest::lexiconExpandsIntoItsForms()
{
    const QString output = m_folder.filePath(QStringLiteral("forms.txt"));
    const Run run =
        runTool("expand_lexicon", {m_folder.filePath(QStringLiteral("fr.dic")),
                                   m_folder.filePath(QStringLiteral("fr.aff")), output});
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    const QString forms = QString::fromUtf8(readFile(output));
    QVERIFY(forms.endsWith(u'\n'));
    QCOMPARE(forms.chopped(1).split(u'\n'), kForms);
}

void ListToolsTest::lexiconThatCannotBeRead_data()
{
    QTest::addColumn<QString>("dictionary");
    QTest::addColumn<QByteArray>("affixes");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing dictionary")
        << QStringLiteral("absent.dic") << kAffixes << QStringLiteral("cannot read");
    QTest::newRow("other encoding")
        << QStringLiteral("fr.dic") << QByteArray("SET ISO8859-1\n" + kAffixes.mid(10))
        << QStringLiteral("only UTF-8 dictionaries are read, not ISO8859-1");
}

// The build stops with the reason rather than make lists without the
// lexicon's words.
void ListToolsTest::lexiconThatCannotBeRead()
{
    QFETCH(QString, dictionary);
    QFETCH(QByteArray, affixes);
    QFETCH(QString, reason);

    const QString affixPath = m_folder.filePath(QStringLiteral("other.aff"));
    QVERIFY(writeFile(affixPath, affixes));
    const QString output = m_folder.filePath(QStringLiteral("not-written.txt"));
    const Run run = runTool("expand_lexicon", {m_folder.filePath(dictionary), affixPath, output});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.contains(reason), qPrintable(run.errors));
    QVERIFY(!QFile::exists(output));
}

// Every word of every source that fits is kept once, in capitals and in
// Windows-1252 (Œ is 0x8C); one letter, sixteen letters and letters outside
// the code page are left out.
void ListToolsTest::listsHoldTheWordsOfEveryList()
{
    QVERIFY(writeFile(m_folder.filePath(QStringLiteral("words.txt")),
                      "coeur\noeuvre\n\xC3\xA9t\xC3\xA9\nx\nanticonformistes\n"
                      "\xC5\x81\xC3\xB3\x64\xC5\xBA\nc\xC5\x93ur\n"));
    QVERIFY(writeFile(m_folder.filePath(QStringLiteral("lexicon.txt")),
                      "c\xC5\x93ur\n\xC5\x93uvre\n\xC3\xA9t\xC3\xA9\nn\xC3\xA6vus\n"));
    const QString lists = m_folder.filePath(QStringLiteral("lists"));
    QVERIFY(QDir().mkpath(lists));
    const Run run =
        runTool("make_wordlists", {m_folder.filePath(QStringLiteral("words.txt")),
                                   m_folder.filePath(QStringLiteral("lexicon.txt")), lists});
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));

    std::array<QByteArray, 14> expected;
    expected[1] = "\xC9T\xC9\r\n";
    expected[2] = "C\x8CUR\r\n";
    expected[3] = "COEUR\r\nN\xC6VUS\r\n\x8CUVRE\r\n";
    expected[4] = "OEUVRE\r\n";
    for (std::size_t slot = 0; slot < expected.size(); ++slot) {
        const QString name = QString::fromLatin1(fixture::kNames[slot]);
        QCOMPARE(readFile(QDir(lists).filePath(name)), expected[slot]);
    }
}

QTEST_MAIN(ListToolsTest)
#include "tst_listtools.moc"
