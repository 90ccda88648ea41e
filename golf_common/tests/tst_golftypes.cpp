/*
 * Runs tables of input and expected output through the free functions that work out VAT, take a
 * card input apart and turn an edit state into a procedure parameter. Each _data method fills the
 * rows, and Qt Test calls the method of the same name once per row. The functions need no database
 * or window, so the cases share no state and can run in any order. Only the card split changes an
 * object passed to it, so its tests also look at what was in the card before the call.
 */
#include "GolfTypes.h"

#include <QTest>

class TestGolfTypes : public QObject {
    Q_OBJECT

private slots:
    void vat_data();
    void vat();
    void splitCardInput_data();
    void splitCardInput();
    void emptyCardInputChangesNothing();
    void editStatusParam_data();
    void editStatusParam();
};

// Both columns are the amount divided by 11 and differ only in the remainder: card cuts it off,
// cash rounds away from zero. 50,000 / 11 is 4545.45, so card gives 4545 and cash 4546.
void TestGolfTypes::vat_data()
{
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<qint64>("card");
    QTest::addColumn<qint64>("cash");

    QTest::newRow("0") << qint64(0) << qint64(0) << qint64(0);
    // Below 11 the card VAT is 0, while the cash receipt VAT is already 1.
    QTest::newRow("1") << qint64(1) << qint64(0) << qint64(1);
    QTest::newRow("10") << qint64(10) << qint64(0) << qint64(1);
    QTest::newRow("11") << qint64(11) << qint64(1) << qint64(1);
    QTest::newRow("100") << qint64(100) << qint64(9) << qint64(10);
    QTest::newRow("1,000") << qint64(1000) << qint64(90) << qint64(91);
    // An exact multiple of 11 leaves no remainder, so both give the same 100.
    QTest::newRow("1,100") << qint64(1100) << qint64(100) << qint64(100);
    QTest::newRow("11,000") << qint64(11000) << qint64(1000) << qint64(1000);
    QTest::newRow("33,000") << qint64(33000) << qint64(3000) << qint64(3000);
    QTest::newRow("50,000") << qint64(50000) << qint64(4545) << qint64(4546);
    QTest::newRow("8,000 discount") << qint64(8000) << qint64(727) << qint64(728);
    // a cancellation: the negated amount gives the negated VAT
    QTest::newRow("-100") << qint64(-100) << qint64(-9) << qint64(-10);
    QTest::newRow("-1,100") << qint64(-1100) << qint64(-100) << qint64(-100);
    QTest::newRow("-33,000") << qint64(-33000) << qint64(-3000) << qint64(-3000);
    QTest::newRow("-50,000") << qint64(-50000) << qint64(-4545) << qint64(-4546);
    // past 2^31, where a 32-bit 10 x amount would overflow
    QTest::newRow("3,300,000,000") << qint64(3300000000) << qint64(300000000) << qint64(300000000);
}

void TestGolfTypes::vat()
{
    QFETCH(qint64, amount);
    QFETCH(qint64, card);
    QFETCH(qint64, cash);
    QCOMPARE(CardVat(amount), card);
    QCOMPARE(CashReceiptVat(amount), cash);
}

void TestGolfTypes::splitCardInput_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("keyed");
    QTest::addColumn<QString>("cardNo");
    QTest::addColumn<QString>("validThru");
    QTest::addColumn<QString>("track");

    // The number ends at the first "=", the next four characters are the validity, and the whole
    // input is kept as the track.
    QTest::newRow("swiped") << "12345=2812" << 0 << "12345" << "2812" << "12345=2812";
    QTest::newRow("track with service code")
        << "9410123412341234=28121010000" << 0 << "9410123412341234" << "2812" << "9410123412341234=28121010000";
    QTest::newRow("first = counts") << "123=4567=89" << 0 << "123" << "4567" << "123=4567=89";
    // Fewer than four characters after the "=" are taken as they are; the input is not refused.
    QTest::newRow("short after =") << "123=45" << 0 << "123" << "45" << "123=45";
    // Without "=" the input counts as keyed: flag 1, the whole text as card number, validity and
    // track blank.
    QTest::newRow("typed") << "12345" << 1 << "12345" << "" << "";
}

void TestGolfTypes::splitCardInput()
{
    QFETCH(QString, input);
    QFETCH(int, keyed);
    QFETCH(QString, cardNo);
    QFETCH(QString, validThru);
    QFETCH(QString, track);

    TCardInfo card;
    // what an earlier input left behind must not survive
    card.ValidThru = "9999";
    card.TrackTwo = "old=9999";
    card.CardCompanyCode = "017";
    QVERIFY(SplitCardInput(input, card));
    QCOMPARE(int(card.KeyedFlag), keyed);
    QCOMPARE(card.CardNo, cardNo);
    QCOMPARE(card.ValidThru, validThru);
    QCOMPARE(card.TrackTwo, track);
    QCOMPARE(card.CardCompanyCode, QString("017"));   // the prefix walk's business
}

void TestGolfTypes::emptyCardInputChangesNothing()
{
    TCardInfo card;
    card.CardNo = "12345";
    card.KeyedFlag = 1;
    // Empty input is answered with false before any field is written, so the number and flag set
    // above stay.
    QVERIFY(!SplitCardInput(QString(), card));
    QCOMPARE(card.CardNo, QString("12345"));
    QCOMPARE(int(card.KeyedFlag), 1);
}

void TestGolfTypes::editStatusParam_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("param");
    // State 0 shares the parameter "2" with state 2; states 1 and 3 map to their own digit.
    QTest::newRow("inserting is new") << 0 << "2";
    QTest::newRow("changed") << 1 << "1";
    QTest::newRow("new") << 2 << "2";
    QTest::newRow("deleted") << 3 << "3";
    // Outside 0 to 3 the answer is an empty string, on both sides of the range.
    QTest::newRow("out of range") << 4 << "";
    QTest::newRow("negative") << -1 << "";
}

void TestGolfTypes::editStatusParam()
{
    QFETCH(int, state);
    QFETCH(QString, param);
    QCOMPARE(GolfEditStatusParam(state), param);
}

QTEST_GUILESS_MAIN(TestGolfTypes)
#include "tst_golftypes.moc"
