// Hostile documents: each is read whole and shows what it can, without a
// crash, a hang or memory beyond its size. Times are printed, not asserted.
#include "../../fuzz/FuzzChecks.h"

#include <QElapsedTimer>
#include <QTest>

#include <sys/resource.h>

namespace {

QString text(const QTextDocument &document)
{
    // Raw text keeps no-break spaces as they are, where toPlainText would turn them into plain
    // spaces.
    return document.toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

// On Linux ru_maxrss counts kilobytes and is the high-water mark of the whole process, so it never
// falls from one row to the next.
long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

class TestHostileInput : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rtf_data();
    void rtf();
    void longPlainText();
};

void TestHostileInput::rtf_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    QTest::newRow("100000 nested groups")
        << "{\\rtf1 a" + QByteArray(100000, '{') + "\\b b" + QByteArray(100000, '}') + "c}"
        << u"abc"_qs;
    QTest::newRow("100000 groups never closed")
        << "{\\rtf1 a" + QByteArray(100000, '{') + "b" << u"ab"_qs;
    // The picture's data run to the end of the file: a placeholder shows it.
    QTest::newRow("bin longer than the file")
        << QByteArray("{\\rtf1 a{\\pict\\pngblip\\bin999999999 xyz}b}") << u"a\uFFFC"_qs;
    // The b must survive: a negative length takes no bytes as binary data.
    QTest::newRow("bin with a negative length") << QByteArray("{\\rtf1 a\\bin-5 b}") << u"ab"_qs;
    QTest::newRow("50 MB of one character")
        << "{\\rtf1 " + QByteArray(50 * 1024 * 1024, 'x') + "}" << QString(50 * 1024 * 1024, u'x');
    // A bad escape leaves no text, so neither "zz" nor "4g" shows.
    QTest::newRow("invalid hex") << QByteArray("{\\rtf1 a\\'zzb\\'4gc\\'}") << u"abc"_qs;
    QTest::newRow("unicode outside unicode")
        << QByteArray("{\\rtf1 \\u99999999?a\\u-99999?b\\u1114112?c\\u-2147483648?d}")
        << u"abcd"_qs;
    // Negative values wrap by 65536: -10179 is 0xD83D, a high half, and -8704 is 0xDE00, a low
    // half. Each stands alone and becomes U+FFFD. Of the two 0xD800 that follow, the first is
    // alone too; the second pairs with 56832 (0xDE00) into U+10200.
    QTest::newRow("lone surrogates")
        << QByteArray("{\\rtf1 \\u-10179?a\\u-8704?b\\u55296?\\u55296?\\u56832?}")
        << u"\uFFFDa\uFFFDb\uFFFD\U00010200"_qs;
    QTest::newRow("cut in a control word")
        << QByteArray("{\\rtf1 Hello\\par wo\\pa") << u"Hello\nwo"_qs;
    // Twenty digits overflow even a 64-bit integer.
    QTest::newRow("cut in a parameter")
        << QByteArray("{\\rtf1 Hello\\fs-99999999999999999999") << u"Hello"_qs;
    QTest::newRow("cut in a unicode skip") << QByteArray("{\\rtf1\\uc5 a\\u233") << u"aé"_qs;
    // Kept groups: their RTF is kept whole, deep or cut short, and written
    // back balanced.
    QTest::newRow("100000 nested groups in a footnote")
        << "{\\rtf1 a{\\footnote " + QByteArray(100000, '{') + "x" + QByteArray(100000, '}') + "}b}"
        << u"a\uFFFCb"_qs;
    QTest::newRow("footnote never closed")
        << "{\\rtf1 a{\\footnote " + QByteArray(100000, '{') + "x" << u"a\uFFFC"_qs;
    // The binary length swallows the closing braces, so the header and the document both end with
    // the file. A header leaves no placeholder in the text.
    QTest::newRow("header cut in a binary")
        << QByteArray("{\\rtf1 a{\\header\\bin99999 }}}") << u"a"_qs;
    QTest::newRow("100000 footnotes")
        << "{\\rtf1 " + QByteArray("a{\\footnote\\f9\\cf9 n}").repeated(100000) + "}"
        << QString(u"a\uFFFC"_qs).repeated(100000);
    QTest::newRow("annotation parts without an annotation")
        << "{\\rtf1 a" + QByteArray("{\\*\\atnid x}\\chatn ").repeated(100000) + "b}" << u"ab"_qs;
}

void TestHostileInput::rtf()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);

    QElapsedTimer timer;
    timer.start();
    QTextDocument document;
    // Damaged or cut input is no error to the reader: each row must come back with
    // ReadError::None.
    QCOMPARE(rtf::read(rtf, document).error, rtf::ReadError::None);
    const qint64 elapsed = timer.elapsed();
    const QString read = text(document);
    // For long texts the lengths are compared first, so that a mismatch there reports two numbers
    // and returns before the full strings are compared.
    if (read.size() > 200)
        QCOMPARE(read.size(), expected.size());
    QCOMPARE(read, expected);
    // The round trip holds on them too.
    QCOMPARE(fuzz::checkRtfRoundTrip(rtf), QString());
    // The time covers the read alone, while the peak also includes the round trip and the data of
    // the rows.
    qInfo("%s: read in %lld ms, peak memory %ld MB", QTest::currentDataTag(), elapsed,
          peakKilobytes() / 1024);
}

void TestHostileInput::longPlainText()
{
    QByteArray data(50 * 1024 * 1024, 'x');
    // Lines of 79 letters and a newline, 80 bytes each: 52428800 bytes make exactly 655360 lines,
    // the last one ended.
    for (qsizetype i = 79; i < data.size(); i += 80)
        data[i] = '\n';
    QElapsedTimer timer;
    timer.start();
    // A check returns its failure as text, empty when it passes.
    QCOMPARE(fuzz::checkTextRead(data), QString());
    qInfo("50 MB of plain text read and written back in %lld ms, peak memory %ld MB",
          timer.elapsed(), peakKilobytes() / 1024);
}

QTEST_MAIN(TestHostileInput)
#include "tst_hostile.moc"
