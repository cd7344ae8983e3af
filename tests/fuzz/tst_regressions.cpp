// Every input the fuzzers found a fault with, kept under fuzz/regressions/,
// and the corpus the campaigns keep under fuzz/corpus/ (one folder per fuzz
// target in each), replayed through the same checks.
#include "../../fuzz/FuzzChecks.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

const QString fuzzDir = QStringLiteral(ONDALINE_SOURCE_DIR "/fuzz");

using Check = QString (*)(const QByteArray &);

// The first member names both the target and its folder under each kind; a row refers to its
// target by index in this list. A check returns an empty string when it passes, otherwise what
// went wrong.
const QList<QPair<QString, Check>> targets = {
    {QStringLiteral("rtf_read"), fuzz::checkRtfRead},
    {QStringLiteral("text_read"), fuzz::checkTextRead},
    {QStringLiteral("rtf_roundtrip"), fuzz::checkRtfRoundTrip},
    {QStringLiteral("word_list"), fuzz::checkWordList},
    {QStringLiteral("document_save"), fuzz::checkDocumentSave},
};

} // namespace

class TestFuzzRegressions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void replay_data();
    void replay();
};

void TestFuzzRegressions::replay_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("target");
    QHash<QString, int> counts;
    for (const QString &kind : {u"regressions"_qs, u"corpus"_qs}) {
        for (qsizetype t = 0; t < targets.size(); ++t) {
            const QString folder = kind + u'/' + targets.at(t).first;
            const QDir dir(fuzzDir + u'/' + folder);
            // A missing folder lists no files, so it adds no rows and raises no error here; the
            // counts below catch a kind with none at all.
            for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
                QTest::newRow(qPrintable(folder + u'/' + name)) << dir.filePath(name) << int(t);
                ++counts[kind];
            }
        }
    }
    // The counts add up all targets of a kind: one target without files passes as long as another
    // has some.
    QVERIFY2(counts.value(u"regressions"_qs) > 0, "no regression inputs found");
    QVERIFY2(counts.value(u"corpus"_qs) > 0, "no corpus inputs found");
}

void TestFuzzRegressions::replay()
{
    QFETCH(QString, path);
    QFETCH(int, target);
    QFile file(path);
    // Without this check, a file that cannot be opened would be replayed as empty input and might
    // pass.
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The bytes go in unchanged, as the file is not opened in text mode.
    const QString failure = targets.at(target).second(file.readAll());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_MAIN(TestFuzzRegressions)
#include "tst_regressions.moc"
