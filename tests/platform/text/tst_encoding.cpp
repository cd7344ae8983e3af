/*
 * Checks both directions between a file's bytes and its text, and the line endings found in that
 * text. Encoding is told from a leading mark first; without one, bytes that form valid UTF-8 are
 * UTF-8 and the rest are Windows-1252. The data rows give raw bytes beside the expected text, so
 * detection and decoding are compared one after the other. Written rows are also read back through
 * detection when nothing was lost.
 */
#include "platform/text/Encoding.h"

#include <QTest>

Q_DECLARE_METATYPE(TextEncoding)
Q_DECLARE_METATYPE(LineEnding)

class TestEncoding : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsTextByItsMark_data();
    void readsTextByItsMark();
    void windows1252RoundTripsEveryByte();
    void writesTextWithItsMark_data();
    void writesTextWithItsMark();
    void lineEndings_data();
    void lineEndings();
};

void TestEncoding::readsTextByItsMark_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty file") << QByteArray() << TextEncoding::Utf8 << QString();
    QTest::newRow("ascii") << QByteArray("Bonjour") << TextEncoding::Utf8 << u"Bonjour"_qs;
    QTest::newRow("utf-8 without mark")
        << QByteArray("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC") << TextEncoding::Utf8 << u"été €"_qs;
    QTest::newRow("utf-8, four bytes")
        << QByteArray("\xF0\x9F\x98\x80") << TextEncoding::Utf8 << QString::fromUcs4(U"\U0001F600");
    QTest::newRow("utf-8 mark") << QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9")
                                << TextEncoding::Utf8Bom << u"été"_qs;
    QTest::newRow("utf-8 mark alone")
        << QByteArray("\xEF\xBB\xBF") << TextEncoding::Utf8Bom << QString();
    // The literal is split because a hex escape takes every hex digit after it: the letter a would
    // join \xBF. Only the first mark is removed.
    QTest::newRow("utf-8 mark, a second one is text") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                                                    "a")
                                                      << TextEncoding::Utf8Bom << u"\uFEFFa"_qs;
    // The mark settles the encoding even over invalid bytes: FF becomes U+FFFD instead of turning
    // the file into Windows-1252.
    QTest::newRow("utf-8 mark over bad bytes") << QByteArray("\xEF\xBB\xBF"
                                                             "a\xFF")
                                               << TextEncoding::Utf8Bom << u"a\uFFFD"_qs;
    // The length is given because the bytes hold a zero, where a plain C string would end. E9 00
    // is U+00E9 and AC 20 is U+20AC, low byte first.
    QTest::newRow("utf-16 le mark")
        << QByteArray("\xFF\xFE\xE9\x00\xAC\x20", 6) << TextEncoding::Utf16LE << u"é€"_qs;
    QTest::newRow("utf-16 be mark")
        << QByteArray("\xFE\xFF\x00\xE9\x20\xAC", 6) << TextEncoding::Utf16BE << u"é€"_qs;
    // 3D D8 and 00 DE are the units D83D and DE00, which together make U+1F600.
    QTest::newRow("utf-16 le surrogate pair")
        << QByteArray("\xFF\xFE\x3D\xD8\x00\xDE", 6) << TextEncoding::Utf16LE
        << QString::fromUcs4(U"\U0001F600");
    QTest::newRow("latin letters not in utf-8")
        << QByteArray("caf\xE9 na\xEFve") << TextEncoding::Windows1252 << u"café naïve"_qs;
    QTest::newRow("windows-1252 own characters")
        << QByteArray("\x80 \x85 \x8A \x8C \x92 \x93\x94 \x96 \x97 \x99 \x9C \x9F")
        << TextEncoding::Windows1252 << u"€ … Š Œ ’ “” – — ™ œ Ÿ"_qs;
    // These five bytes become the control characters of the same number, so they survive a round
    // trip.
    QTest::newRow("bytes windows-1252 leaves undefined")
        << QByteArray("\x81\x8D\x8F\x90\x9D") << TextEncoding::Windows1252
        << u"\u0081\u008D\u008F\u0090\u009D"_qs;
    // C0 AF would be a two-byte form of the slash, which UTF-8 allows only as 2F.
    QTest::newRow("overlong utf-8 is not utf-8")
        << QByteArray("\xC0\xAF") << TextEncoding::Windows1252 << u"À¯"_qs;
    QTest::newRow("encoded surrogate is not utf-8")
        << QByteArray("\xED\xA0\x80") << TextEncoding::Windows1252 << u"í\u00A0€"_qs;
    QTest::newRow("beyond U+10FFFF is not utf-8")
        << QByteArray("\xF4\x90\x80\x80") << TextEncoding::Windows1252 << u"ô\u0090€€"_qs;
    // E2 82 starts the three bytes of the euro sign (E2 82 AC); without the last, each byte is
    // read as its own character.
    QTest::newRow("cut utf-8 sequence at the end")
        << QByteArray("a\xE2\x82") << TextEncoding::Windows1252 << u"aâ‚"_qs;
    // One bad byte decides for the whole file: the valid pair C3 A9 further on is read as two
    // characters too.
    QTest::newRow("stray continuation byte")
        << QByteArray("\xA9t\xC3\xA9") << TextEncoding::Windows1252 << u"©tÃ©"_qs;
    // A document would take these two for frame edges.
    QTest::newRow("utf-8 noncharacters of the frames")
        << QByteArray("a\xEF\xB7\x90"
                      "b\xEF\xB7\x91")
        << TextEncoding::Utf8 << u"a\uFFFDb\uFFFD"_qs;
    QTest::newRow("utf-16 noncharacter of the frames")
        << QByteArray("\xFF\xFE\xD0\xFD\x87\x00", 6) << TextEncoding::Utf16LE << u"\uFFFD\u0087"_qs;
}

void TestEncoding::readsTextByItsMark()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TextEncoding, encoding);
    QFETCH(QString, text);

    QCOMPARE(detectEncoding(bytes), encoding);
    QCOMPARE(decodeText(bytes, encoding), text);
}

void TestEncoding::windows1252RoundTripsEveryByte()
{
    QByteArray every(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        every[i] = char(i);
    const QString text = fromWindows1252(every);
    QCOMPARE(text.size(), 256);
    // Starts false, so the final check passes only if the call sets it.
    bool lossless = false;
    QCOMPARE(toWindows1252(text, &lossless), every);
    QVERIFY(lossless);
}

void TestEncoding::writesTextWithItsMark_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("lossless");

    QTest::newRow("utf-8") << u"été"_qs << TextEncoding::Utf8 << QByteArray("\xC3\xA9t\xC3\xA9")
                           << true;
    QTest::newRow("utf-8 mark") << u"é"_qs << TextEncoding::Utf8Bom
                                << QByteArray("\xEF\xBB\xBF\xC3\xA9") << true;
    QTest::newRow("utf-16 le") << u"é€"_qs << TextEncoding::Utf16LE
                               << QByteArray("\xFF\xFE\xE9\x00\xAC\x20", 6) << true;
    QTest::newRow("utf-16 be") << u"é€"_qs << TextEncoding::Utf16BE
                               << QByteArray("\xFE\xFF\x00\xE9\x20\xAC", 6) << true;
    QTest::newRow("windows-1252") << u"œuvre à 5 €"_qs << TextEncoding::Windows1252
                                  << QByteArray("\x9Cuvre \xE0 5 \x80") << true;
    // The missing character becomes a question mark and the flag reports the loss.
    QTest::newRow("windows-1252 lacks a character")
        << u"ĉu"_qs << TextEncoding::Windows1252 << QByteArray("?u") << false;
    QTest::newRow("empty utf-16 still has its mark")
        << QString() << TextEncoding::Utf16LE << QByteArray("\xFF\xFE") << true;
}

void TestEncoding::writesTextWithItsMark()
{
    QFETCH(QString, text);
    QFETCH(TextEncoding, encoding);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, lossless);

    // Starts as the opposite of the expected value, so a call that leaves it untouched fails.
    bool written = !lossless;
    QCOMPARE(encodeText(text, encoding, &written), bytes);
    QCOMPARE(written, lossless);
    // A lossy row cannot give its text back. The encoding is detected afresh here, so a new
    // Windows-1252 row must not have bytes that read as valid non-ASCII UTF-8.
    if (lossless)
        QCOMPARE(decodeText(bytes, detectEncoding(bytes)), text);
}

void TestEncoding::lineEndings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<LineEnding>("ending");
    QTest::addColumn<QString>("normalized");

    // Text without a line break counts as Lf.
    QTest::newRow("none") << u"ab"_qs << LineEnding::Lf << u"ab"_qs;
    QTest::newRow("lf") << u"a\nb\n"_qs << LineEnding::Lf << u"a\nb\n"_qs;
    QTest::newRow("cr lf") << u"a\r\nb\r\n"_qs << LineEnding::CrLf << u"a\nb\n"_qs;
    QTest::newRow("cr") << u"a\rb\r"_qs << LineEnding::Cr << u"a\nb\n"_qs;
    QTest::newRow("mixed, the first counts")
        << u"a\r\nb\nc\rd"_qs << LineEnding::CrLf << u"a\nb\nc\nd"_qs;
    QTest::newRow("cr at the very end") << u"a\r"_qs << LineEnding::Cr << u"a\n"_qs;
    // The first CR is followed by another CR, so it is a break alone; the CR LF after it is one
    // more, giving two.
    QTest::newRow("cr cr lf") << u"a\r\r\nb"_qs << LineEnding::Cr << u"a\n\nb"_qs;
}

void TestEncoding::lineEndings()
{
    QFETCH(QString, text);
    QFETCH(LineEnding, ending);
    QFETCH(QString, normalized);

    QCOMPARE(detectLineEnding(QStringView(text)), ending);
    // The overload for raw bytes must agree with the one for text.
    QCOMPARE(detectLineEnding(QByteArrayView(text.toUtf8())), ending);
    QCOMPARE(normalizeLineBreaks(text), normalized);
}

QTEST_APPLESS_MAIN(TestEncoding)
#include "tst_encoding.moc"
