#include "app/Converter.h"
#include "platform/documentfile/DocumentFile.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>
#include <QUrl>

// ondaline --convert-to txt|rtf|html|pdf [--outdir DIR] FILE..., --help, --version
class TestConverter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void recognisesTheCommand_data();
    void recognisesTheCommand();
    void convertsToUtf8Text_data();
    void convertsToUtf8Text();
    void convertsRtfThroughTheReader();
    void convertsToRtf();
    void convertsToHtml();
    void convertsToPdf();
    void unwritableTargetIsReported();
    void helpAndVersion_data();
    void helpAndVersion();
    void textOfADocument();
    void failedFilesAreReportedAndTheRestConverted();
    void refusedCommandLines_data();
    void refusedCommandLines();
    void runsFromTheProgramsArguments();

private:
    QString write(const QString &name, const QByteArray &bytes);
    QByteArray output(const QString &name) const;
    int convert(const QStringList &arguments);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_outdir;
    QString m_errors;
    QString m_output;
};

void TestConverter::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_outdir = m_dir->filePath(u"sortie/texte"_qs); // made when missing
    m_errors.clear();
    m_output.clear();
}

QString TestConverter::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test file %s", qPrintable(path));
    return path;
}

QByteArray TestConverter::output(const QString &name) const
{
    QFile file(QDir(m_outdir).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int TestConverter::convert(const QStringList &arguments)
{
    QTextStream output(&m_output);
    QTextStream errors(&m_errors);
    return convertDocuments(arguments, output, errors);
}

void TestConverter::recognisesTheCommand_data()
{
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<bool>("converter");

    QTest::newRow("conversion") << QByteArrayList{"ondaline", "--convert-to", "txt", "a.rtf"}
                                << true;
    QTest::newRow("option alone") << QByteArrayList{"ondaline", "--convert-to"} << true;
    QTest::newRow("a document to open") << QByteArrayList{"ondaline", "lettre.rtf"} << false;
    QTest::newRow("help") << QByteArrayList{"ondaline", "--help"} << true;
    QTest::newRow("version") << QByteArrayList{"ondaline", "--version"} << true;
    QTest::newRow("option further on")
        << QByteArrayList{"ondaline", "a.rtf", "--convert-to", "txt"} << false;
    QTest::newRow("no argument") << QByteArrayList{"ondaline"} << false;
}

void TestConverter::recognisesTheCommand()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(bool, converter);

    std::vector<char *> argv;
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    QCOMPARE(isConverterCommand(int(argv.size()), argv.data()), converter);
}

void TestConverter::convertsToUtf8Text_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("outputName");
    QTest::addColumn<QString>("text");

    QTest::newRow("windows-1252 with CR LF") << u"lettre.txt"_qs
                                             << QByteArray("\x9C"
                                                           "uvre \x80\r\nfin\r\n")
                                             << u"lettre.txt"_qs << u"œuvre €\nfin\n"_qs;
    QTest::newRow("utf-16, dots in the name")
        << u"notes.v2.log"_qs << QByteArray("\xFF\xFE\xE9\x00\x0A\x00\x74\x00", 8)
        << u"notes.v2.txt"_qs << u"é\nt"_qs;
    QTest::newRow("no extension") << u"LISEZMOI"_qs << QByteArray("lisez-moi") << u"LISEZMOI.txt"_qs
                                  << u"lisez-moi"_qs;
    QTest::newRow("name that is all extension")
        << u".profile"_qs << QByteArray("x=1\n") << u".profile.txt"_qs << u"x=1\n"_qs;
    QTest::newRow("empty file") << u"vide.rtf"_qs << QByteArray() << u"vide.txt"_qs << QString();
}

void TestConverter::convertsToUtf8Text()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, outputName);
    QFETCH(QString, text);

    const QString path = write(name, bytes);
    QCOMPARE(convert({u"--convert-to"_qs, u"txt"_qs, u"--outdir"_qs, m_outdir, path}), 0);
    QCOMPARE(m_errors, QString());
    QVERIFY(QFile::exists(QDir(m_outdir).filePath(outputName)));
    QCOMPARE(QString::fromUtf8(output(outputName)), text);
}

void TestConverter::convertsRtfThroughTheReader()
{
    const QByteArray rtf("{\\rtf1\\ansi Bonjour\\par le monde\\par}");
    const QString path = write(u"doc.rtf"_qs, rtf);
    QTextDocument expected;
    QCOMPARE(rtf::read(rtf, expected).error, rtf::ReadError::None);

    // --outdir may also follow the files.
    QCOMPARE(convert({u"--convert-to"_qs, u"txt"_qs, path, u"--outdir"_qs, m_outdir}), 0);
    QCOMPARE(QString::fromUtf8(output(u"doc.txt"_qs)), expected.toPlainText());
}

void TestConverter::convertsToRtf()
{
    // Plain text in, RTF out: the text and its characters stay.
    const QString path = write(u"notes.txt"_qs, "premi\xC3\xA8re ligne\nЖ seconde\n");
    QCOMPARE(convert({u"--convert-to"_qs, u"rtf"_qs, u"--outdir"_qs, m_outdir, path}), 0);
    QCOMPARE(m_errors, QString());
    const QByteArray rtf = output(u"notes.rtf"_qs);
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
    QTextDocument back;
    QCOMPARE(rtf::read(rtf, back).error, rtf::ReadError::None);
    QCOMPARE(back.toPlainText(), u"première ligne\nЖ seconde\n"_qs);
}

void TestConverter::convertsToHtml()
{
    QTextDocument document;
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    document.addResource(QTextDocument::ImageResource, QUrl(u"photo"_qs), image);
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(u"gras été"_qs, bold);
    QTextImageFormat picture;
    picture.setName(u"photo"_qs);
    cursor.insertImage(picture);
    const QString path = write(u"page.rtf"_qs, rtf::write(document));

    QCOMPARE(convert({u"--convert-to"_qs, u"html"_qs, u"--outdir"_qs, m_outdir, path}), 0);
    const QString html = QString::fromUtf8(output(u"page.html"_qs));
    QVERIFY2(html.contains(QRegularExpression(u"font-weight: ?(700|bold);\">gras été<"_qs)),
             qPrintable(html));
    // The picture travels inside the page.
    static const QRegularExpression data(u"<img src=\"data:image/png;base64,([^\"]+)\""_qs);
    const QRegularExpressionMatch match = data.match(html);
    QVERIFY2(match.hasMatch(), qPrintable(html));
    const QImage embedded = QImage::fromData(QByteArray::fromBase64(match.captured(1).toLatin1()));
    QCOMPARE(embedded.size(), QSize(3, 2));
    QCOMPARE(embedded.pixelColor(1, 1), QColor(Qt::green));
}

void TestConverter::convertsToPdf()
{
    QString text;
    for (int i = 0; i < 120; ++i)
        text += u"Ligne numéro %1\n"_qs.arg(i);
    const QString path = write(u"long.txt"_qs, text.toUtf8());
    QCOMPARE(convert({u"--convert-to"_qs, u"pdf"_qs, u"--outdir"_qs, m_outdir, path}), 0);
    QCOMPARE(m_errors, QString());
    const QByteArray pdf = output(u"long.pdf"_qs);
    QVERIFY(pdf.startsWith("%PDF-"));
    // 120 lines do not hold on one A4 page.
    static const QRegularExpression pages(u"/Type\\s*/Page[^s]"_qs);
    QVERIFY2(QString::fromLatin1(pdf).count(pages) >= 2, pdf.left(400));
}

void TestConverter::unwritableTargetIsReported()
{
    const QString path = write(u"doc.txt"_qs, "texte");
    QVERIFY(QDir().mkpath(QDir(m_outdir).filePath(u"doc.pdf"_qs))); // a folder in the way
    QCOMPARE(convert({u"--convert-to"_qs, u"pdf"_qs, u"--outdir"_qs, m_outdir, path}), 1);
    const QString target = QDir(m_outdir).filePath(u"doc.pdf"_qs);
    QCOMPARE(m_errors, u"%1 : Impossible de créer le fichier \"%2\". Le chemin désigne un "
                       u"dossier\n"_qs.arg(path, target));
    QVERIFY(QFileInfo(target).isDir());
}

void TestConverter::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("start");

    QTest::newRow("help") << QStringList{u"--help"_qs}
                          << u"Usage : ondaline --convert-to txt|rtf|html|pdf"_qs;
    QTest::newRow("help after the option")
        << QStringList{u"--convert-to"_qs, u"--help"_qs} << u"Usage : "_qs;
    QTest::newRow("version") << QStringList{u"--version"_qs} << u"Ondaline "_qs;
}

void TestConverter::helpAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, start);
    QCOMPARE(convert(arguments), 0);
    QVERIFY2(m_output.startsWith(start), qPrintable(m_output));
    QVERIFY(m_output.endsWith(u'\n'));
    QCOMPARE(m_errors, QString());
}

void TestConverter::textOfADocument()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(u"ligne\u2028forcée\u00A0insécable"_qs);
    cursor.insertBlock();
    QTextImageFormat picture;
    picture.setName(u"image"_qs);
    cursor.insertImage(picture);
    cursor.insertText(u"après l'image"_qs);
    cursor.insertBlock();
    cursor.insertBlock();
    cursor.insertText(u"fin"_qs);
    // Paragraphs and forced breaks are lines; pictures leave nothing.
    QCOMPARE(documentPlainText(document), u"ligne\nforcée\u00A0insécable\naprès l'image\n\nfin"_qs);
}

void TestConverter::failedFilesAreReportedAndTheRestConverted()
{
    const QString good = write(u"bon.txt"_qs, "bon");
    const QString missing = m_dir->filePath(u"absent.rtf"_qs);
    const QString binary = write(u"image.png"_qs, QByteArray("\x89PNG\r\n\x1A\n\x00\x00", 10));
    QVERIFY(QDir().mkpath(m_outdir));
    const QString kept = QDir(m_outdir).filePath(u"image.txt"_qs);
    {
        QFile previous(kept);
        QVERIFY(previous.open(QIODevice::WriteOnly));
        previous.write("ancien");
    }

    QCOMPARE(
        convert({u"--convert-to"_qs, u"txt"_qs, u"--outdir"_qs, m_outdir, missing, good, binary}),
        1);
    QCOMPARE(output(u"bon.txt"_qs), QByteArray("bon"));
    QVERIFY(!QFile::exists(QDir(m_outdir).filePath(u"absent.txt"_qs)));
    QCOMPARE(output(u"image.txt"_qs), QByteArray("ancien")); // left as it was

    const QStringList lines = m_errors.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), u"%1 : Impossible d'ouvrir le fichier \"%1\". Le fichier spécifié est "
                          u"introuvable"_qs.arg(missing));
    QCOMPARE(lines.at(1), u"%1 : Erreur au chargement du flux"_qs.arg(binary));
}

void TestConverter::refusedCommandLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown format")
        << QStringList{u"--convert-to"_qs, u"doc"_qs, u"a.rtf"_qs}
        << u"Format de conversion inconnu : \"doc\". Formats possibles : txt, rtf, html, pdf."_qs;
    QTest::newRow("no format") << QStringList{u"--convert-to"_qs}
                               << u"Usage : ondaline --convert-to txt|rtf|html|pdf "
                                  u"[--outdir DOSSIER] FICHIER..."_qs;
    QTest::newRow("no file") << QStringList{u"--convert-to"_qs, u"txt"_qs}
                             << u"Aucun fichier à convertir."_qs;
    QTest::newRow("outdir without folder")
        << QStringList{u"--convert-to"_qs, u"txt"_qs, u"a.rtf"_qs, u"--outdir"_qs}
        << u"L'option --outdir demande un dossier."_qs;
    QTest::newRow("unknown option")
        << QStringList{u"--convert-to"_qs, u"txt"_qs, u"--headless"_qs, u"a.rtf"_qs}
        << u"Option inconnue : \"--headless\"."_qs;
}

void TestConverter::refusedCommandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    QCOMPARE(convert(arguments), 2);
    QCOMPARE(m_errors, message + u'\n');
}

void TestConverter::runsFromTheProgramsArguments()
{
    const QString path = write(u"été.txt"_qs, "contenu");
    const QString missing = m_dir->filePath(u"absent.txt"_qs);
    QByteArrayList arguments{"ondaline", "--convert-to", "txt"};
    arguments << QFile::encodeName(path) << QFile::encodeName(missing);

    // Without --outdir, the current folder.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    std::vector<char *> argv;
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    const int exitCode = runConverter(int(argv.size()), argv.data());
    QDir::setCurrent(previous);

    QCOMPARE(exitCode, 1);
    QFile converted(m_dir->filePath(u"été.txt"_qs));
    QVERIFY(converted.open(QIODevice::ReadOnly));
    QCOMPARE(converted.readAll(), QByteArray("contenu")); // converted in place of itself
}

QTEST_MAIN(TestConverter)
#include "tst_converter.moc"
