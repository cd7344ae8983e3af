// Every document of the RTF test corpus loads, and its text agrees with the
// text another reader extracts from it.
#include "TextAgreement.h"
#include "platform/rtf/RtfReader.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>

namespace {

// The macro must expand to a string literal, since it is joined to "/rtf" at compile time.
// Documents are looked up in "files" below this directory and the reference texts in
// "reference-lo".
const QString corpusDir = QStringLiteral(ONDALINE_TEST_DATA_DIR "/rtf");

// Files where the reference is wrong, and why; they are loaded and checked
// for content but not compared.
const QHash<QString, QString> referenceExceptions = {
    {QStringLiteral("012-testRTFInvalidUnicode"),
     QStringLiteral("the reference writes '?' for unpaired surrogates, we write U+FFFD")},
    {QStringLiteral("082-surrogate_pairs"),
     QStringLiteral("the reference writes '?' for unpaired surrogates, we write U+FFFD")},
    {QStringLiteral("026-table_nested_malformed_itap"),
     QStringLiteral("the reference drops the whole table because of its skipped nesting level; "
                    "the text of its four cells is there")},
    {QStringLiteral("016-testRTFHyperlinkAndStyles"),
     QStringLiteral("the reference writes U+FFFD for \\'94 in a font of character set 1 (the "
                    "system's set); the document's code page 1252 makes it a closing quote")},
    {QStringLiteral("028-footnote"),
     QStringLiteral("the reference writes each footnote's number into the word before it "
                    "(\"annotated.1\"); here the footnote is one object in the text, which a "
                    "text export leaves out")},
    {QStringLiteral("088-7081-genealogy.abw.exp.raw"),
     QStringLiteral("the reference writes each footnote's number into the word before it "
                    "(\"Magdalena1\"); here the footnote is one object in the text, which a "
                    "text export leaves out")},
    {QStringLiteral("061-ted_mixed_faces"),
     QStringLiteral("the reference moves the Symbol font's letters to the private use area "
                    "(U+F053...); the document's characters are plain letters")},
};

// Returns a null string when the file cannot be opened, which the caller takes to mean that there
// is nothing to compare with.
QString readReference(const QString &name)
{
    QFile file(corpusDir + QStringLiteral("/reference-lo/") + name + QStringLiteral(".txt"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

// Qt Test runs the slots in the order they are declared, on one object. The sums gathered by the
// rows of loadsAndAgrees() are therefore complete when meanAgreement() reads them, and that slot
// has to stay last.
class TestRtfCorpus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadsAndAgrees_data();
    void loadsAndAgrees();
    void meanAgreement();

private:
    // Sum and count cover the compared documents only: files that are not RTF, have no reference
    // or are listed as exceptions return before reaching them.
    double m_total = 0;
    int m_compared = 0;
};

void TestRtfCorpus::loadsAndAgrees_data()
{
    QTest::addColumn<QString>("path");
    const QDir dir(corpusDir + QStringLiteral("/files"));
    const QStringList files = dir.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
    // Without this check an empty or misplaced directory would give no rows, and no document would
    // be tested.
    QVERIFY2(files.size() >= 60, "the RTF test documents are missing");
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << dir.filePath(file);
}

void TestRtfCorpus::loadsAndAgrees()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    // Only the last suffix is removed, so "088-7081-genealogy.abw.exp.raw.rtf" keeps its inner
    // dots and matches both its key in the exceptions and the name of its reference.
    const QString name = QFileInfo(path).completeBaseName();

    QTextDocument document;
    const rtf::ReadResult result = rtf::read(data, document);
    const QString text = document.toPlainText();
    // Such a file must be refused with this very error; any other result fails the row.
    if (!rtf::isRtf(data)) {
        // Not RTF: the program reads such a file as plain text.
        QCOMPARE(result.error, rtf::ReadError::NotRtf);
        return;
    }
    QCOMPARE(result.error, rtf::ReadError::None);

    const QString reference = readReference(name);
    if (reference.isNull())
        return; // the other reader could not read this one
    const QStringList expected = normalisedWords(reference);
    const QStringList actual = normalisedWords(text);
    const double agreement = similarity(expected, actual);
    qInfo("%s: %.3f (%lld words, reference %lld)", qPrintable(name), agreement,
          qlonglong(actual.size()), qlonglong(expected.size()));
    // The agreement has been logged by now, but it counts neither towards the limit for one file
    // nor towards the mean.
    if (referenceExceptions.contains(name)) {
        qInfo("  not compared: %s", qPrintable(referenceExceptions.value(name)));
        return;
    }
    // Added before the check below, which returns from the function on failure, so a document
    // under the limit still lowers the mean.
    m_total += agreement;
    ++m_compared;
    // With 100 words on each side, 98 shared ones give 2 * 98 / 200 = 0.98 and pass, while 96 give
    // 0.96 and fail.
    QVERIFY2(agreement >= 0.97,
             qPrintable(QStringLiteral("%1 agrees at %2 only").arg(name).arg(agreement)));
}

void TestRtfCorpus::meanAgreement()
{
    // Guards the division below. It also fails when this slot is run by itself, because no row has
    // then added anything.
    QVERIFY(m_compared > 0);
    const double mean = m_total / m_compared;
    qInfo("%d files compared, mean agreement %.4f", m_compared, mean);
    // Stricter than the limit for one file: if 20 of 60 documents stood at 0.97 and the others at
    // 1, each would pass, but the mean of 0.99 would not.
    QVERIFY(mean >= 0.995);
}

QTEST_MAIN(TestRtfCorpus)
#include "tst_corpus.moc"
