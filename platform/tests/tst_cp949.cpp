/*
 * Checks the CP949 conversion in both directions against bytes written out as literals, so that an
 * error made the same way in both directions can't cancel itself out. Qt Test fills a table from a
 * slot ending in _data, then runs the slot of the same name once per row. The last tests tie the
 * measured byte length of a text to the cutting of it.
 */
#include "Cp949.h"

#include <QTest>

class TestCp949 : public QObject
{
    Q_OBJECT
private slots:
    void encode_data();
    void encode();
    void decode_data();
    void decode();
    void roundTripAllHangulSyllables();
    void byteLength_data();
    void byteLength();
    void truncate_data();
    void truncate();
};

void TestCp949::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");

    QTest::newRow("empty") << QString() << QByteArray() << true;
    QTest::newRow("ascii") << u"PROGRAM_COUNT=10"_qs << QByteArray("PROGRAM_COUNT=10") << true;
    QTest::newRow("hangul") << u"골프 관리"_qs << QByteArray::fromHex("b0f1c7c120b0fcb8ae") << true;
    // Outside KS X 1001: only the UHC extension has it.
    QTest::newRow("uhc extension") << u"똠"_qs << QByteArray::fromHex("8c63") << true;
    QTest::newRow("hanja") << u"中"_qs << QByteArray::fromHex("f1e9") << true;
    // The literal is split because a hex escape takes in all hex digits that follow: \xa11 would
    // be one escape, not 0xA1 and then "1".
    QTest::newRow("mixed") << u"A가1"_qs << QByteArray("A\xb0\xa1" "1") << true;
    QTest::newRow("unmappable thai") << u"가ก나"_qs << QByteArray("\xb0\xa1?\xb3\xaa") << false;
    // In UTF-16 the emoji is two code units, yet the pair gives a single question mark.
    QTest::newRow("unmappable emoji is one ?") << u"a\U0001F600b"_qs << QByteArray("a?b") << false;
}

void TestCp949::encode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    // Starting from the opposite of the expected flag makes the test fail if the function never
    // writes it.
    bool gotOk = !ok;
    QCOMPARE(cp949::fromUnicode(text, &gotOk), bytes);
    QCOMPARE(gotOk, ok);
    QCOMPARE(cp949::fromUnicode(text), bytes); // ok may be left out
}

void TestCp949::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");

    QTest::newRow("empty") << QByteArray() << QString() << true;
    QTest::newRow("ascii") << QByteArray("abc 123") << u"abc 123"_qs << true;
    QTest::newRow("hangul") << QByteArray::fromHex("b0f1c7c120b0fcb8ae") << u"골프 관리"_qs << true;
    QTest::newRow("uhc extension") << QByteArray::fromHex("8c63") << u"똠"_qs << true;
    // A fixed-width field that ends in the middle of a character.
    QTest::newRow("cut after hangul") << QByteArray::fromHex("b0f1c7") << u"골"_qs << false;
    // A lone lead byte at the very end is dropped without a U+FFFD, but still turns ok to false.
    QTest::newRow("cut after ascii") << QByteArray("AB\xb0") << u"AB"_qs << false;
    QTest::newRow("only a lead byte") << QByteArray("\xc7") << QString() << false;
    QTest::newRow("invalid byte in the middle") << QByteArray("A\xff\xb0\xa1") << u"A\uFFFD가"_qs << false;
    // A blank can't be a second byte, so the lead byte alone becomes U+FFFD and the blank is
    // decoded as itself.
    QTest::newRow("lead byte before a blank") << QByteArray("\xb0 A") << u"\uFFFD A"_qs << false;
    QTest::newRow("invalid then cut") << QByteArray("\x80" "a\xb0") << u"\uFFFDa"_qs << false;
}

void TestCp949::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    bool gotOk = !ok;
    QCOMPARE(cp949::toUnicode(bytes, &gotOk), text);
    QCOMPARE(gotOk, ok);
}

void TestCp949::roundTripAllHangulSyllables()
{
    // Every modern syllable must survive, not only the 2350 of KS X 1001.
    QString all;
    for (char16_t c = 0xAC00; c <= 0xD7A3; ++c)
        all.append(QChar(c));
    bool ok = false;
    const QByteArray bytes = cp949::fromUnicode(all, &ok);
    QVERIFY(ok);
    // The range holds 11172 syllables, so 22344 bytes are expected; a one-byte "?" would make the
    // total too small.
    QCOMPARE(bytes.size(), all.size() * 2);
    QCOMPARE(cp949::toUnicode(bytes, &ok), all);
    QVERIFY(ok);
}

void TestCp949::byteLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bytes");

    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("ascii") << u"abc"_qs << 3;
    QTest::newRow("hangul") << u"홍길동"_qs << 6;
    QTest::newRow("mixed") << u"A동 101호"_qs << 9;
    QTest::newRow("unmappable") << u"\U0001F600"_qs << 1;
}

void TestCp949::byteLength()
{
    QFETCH(QString, text);
    QFETCH(int, bytes);
    QCOMPARE(cp949::byteLength(text), bytes);
}

void TestCp949::truncate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("fits") << u"홍길동"_qs << 6 << u"홍길동"_qs;
    QTest::newRow("cut at a character edge") << u"홍길동"_qs << 4 << u"홍길"_qs;
    QTest::newRow("never half a character") << u"홍길동"_qs << 5 << u"홍길"_qs;
    QTest::newRow("ascii before hangul") << u"A홍"_qs << 2 << u"A"_qs;
    // "A동 101" takes 1+2+1+3 = 7 bytes and the last syllable would bring it to 9, so one byte of
    // the limit stays unused.
    QTest::newRow("mixed") << u"A동 101호"_qs << 8 << u"A동 101"_qs;
    QTest::newRow("zero") << u"abc"_qs << 0 << QString();
    QTest::newRow("negative") << u"abc"_qs << -1 << QString();
    // The emoji counts as the one byte of its "?", so it fits into 2 with the "a", and both its
    // code units are kept.
    QTest::newRow("emoji kept whole") << u"a\U0001F600b"_qs << 2 << u"a\U0001F600"_qs;
}

void TestCp949::truncate()
{
    QFETCH(QString, text);
    QFETCH(int, maxBytes);
    QFETCH(QString, expected);
    const QString got = cp949::truncateToBytes(text, maxBytes);
    QCOMPARE(got, expected);
    // A negative limit gives an empty text of length 0, which is above -1; hence the limit is
    // raised to 0 first.
    QVERIFY(cp949::byteLength(got) <= qMax(0, maxBytes));
}

QTEST_GUILESS_MAIN(TestCp949)
#include "tst_cp949.moc"
