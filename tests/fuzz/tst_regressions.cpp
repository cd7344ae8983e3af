// Every input the fuzzers found a fault with, kept under fuzz/regressions/
// (one folder per fuzz target), replayed through the same checks.
#include "../../fuzz/FuzzChecks.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

const QString regressionDir = QStringLiteral(ONDALINE_SOURCE_DIR "/fuzz/regressions");

using Check = QString (*)(const QByteArray &);

const QList<QPair<QString, Check>> targets = {
    {QStringLiteral("rtf_read"), fuzz::checkRtfRead},
    {QStringLiteral("text_read"), fuzz::checkTextRead},
    {QStringLiteral("rtf_roundtrip"), fuzz::checkRtfRoundTrip},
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
    int count = 0;
    for (qsizetype t = 0; t < targets.size(); ++t) {
        const QDir dir(regressionDir + u'/' + targets.at(t).first);
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
            QTest::newRow(qPrintable(targets.at(t).first + u'/' + name))
                << dir.filePath(name) << int(t);
            ++count;
        }
    }
    QVERIFY2(count > 0, "no regression inputs found");
}

void TestFuzzRegressions::replay()
{
    QFETCH(QString, path);
    QFETCH(int, target);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString failure = targets.at(target).second(file.readAll());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_MAIN(TestFuzzRegressions)
#include "tst_regressions.moc"
