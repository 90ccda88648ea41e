// Green-fee pricing: the tariff look-up, the kinds it derives, its refusals,
// the tax split, and the fee-change record.
#include "ProcCall.h"
#include "TestDb.h"
#include "resort_db/Demo.h"
#include "resort_db/PricingCore.h"
#include "resort_db/SqlUtil.h"

#include <QSqlQuery>
#include <QTest>

#include <stdexcept>

using namespace resort_db;

namespace {

using proctest::Params;
using proctest::call;
using proctest::proc;
using proctest::refusalOf;

// The three dates stand for the three day kinds: weekday 0, weekend 1 and holiday 2. The holiday
// falls on a Monday, so its kind can come from nothing but the calendar.
const QString kWednesday = QStringLiteral("20250305");
const QString kSaturday = QStringLiteral("20250308");
const QString kHoliday = QStringLiteral("20250505");   // a Monday

// Adds one code to a code table: head names the table, detail is the code, name is what the price
// look-up returns beside it.
void code(QSqlDatabase& db, const QString& head, const QString& detail, const QString& name)
{
    exec(db, QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES (:H, :D, :N)"),
         {{QStringLiteral("H"), head}, {QStringLiteral("D"), detail}, {QStringLiteral("N"), name}});
}

// Adds a fee row. An empty kind, date or guest type has to arrive in the table as NULL, which the
// look-up reads as "matches whatever is asked". The row number matters as well, since it decides
// between rows that fit equally well.
void tariff(QSqlDatabase& db, int seq, const QString& charge, const QString& rate, const QString& business,
            const QString& round, qint64 fee, const QString& guestType = QString(),
            const QString& from = QString(), const QString& to = QString())
{
    // The levies are the same on all rows: 12000 + 3600 + 3600 + 3000 = 22200. The cases here
    // differ by green fee, so the fee tells which row was picked.
    exec(db,
         QStringLiteral("INSERT INTO HZ010MS (TARIFF_SEQ, CHARGE_GUBUN, RATE_GUBUN, BUSINESS_GUBUN, ROUND_GUBUN,"
                        " DATE_FROM, DATE_TO, GUEST_TYPE, GREEN_FEE, EXCISE_AMT, EDU_AMT, VILLAGE_AMT, SPORTS_AMT,"
                        " TOUR_AMT, ASSOC_AMT) VALUES (:S, :C, :R, :B, :W, :F, :T, :G, :FEE, 12000, 3600, 3600,"
                        " 3000, 0, 0)"),
         {{QStringLiteral("S"), QString::number(seq)},
          {QStringLiteral("C"), charge},
          {QStringLiteral("R"), rate},
          {QStringLiteral("B"), business},
          {QStringLiteral("W"), round},
          {QStringLiteral("F"), from},
          {QStringLiteral("T"), to},
          {QStringLiteral("G"), guestType},
          {QStringLiteral("FEE"), QString::number(fee)}});
}

// Codes, settings, a calendar with one holiday, one tee slot, two members and a small tariff.
void seed(QSqlDatabase& db)
{
    // 77 is left out of the charge kinds on purpose of refuses_data(), which uses it as an unknown
    // code.
    for (auto [d, n] : {std::pair{"00", "정회원"}, {"10", "비회원"}, {"20", "단체"}, {"88", "조조할인"}})
        code(db, QStringLiteral("B0003"), QString::fromUtf8(d), QString::fromUtf8(n));
    code(db, QStringLiteral("B0021"), QStringLiteral("00"), QStringLiteral("해당없음"));
    code(db, QStringLiteral("B0021"), QStringLiteral("01"), QStringLiteral("경로할인"));
    code(db, QStringLiteral("H0002"), QStringLiteral("A2"), QStringLiteral("18홀"));
    code(db, QStringLiteral("H0002"), QStringLiteral("A1"), QStringLiteral("9홀"));
    for (auto [d, n] : {std::pair{"100", "회원"}, {"200", "비회원"}, {"310", "회원동반"}})
        code(db, QStringLiteral("Z0006"), QString::fromUtf8(d), QString::fromUtf8(n));
    // The business kind is the day kind followed by the part of the day, which gives nine codes
    // from 01 to 23; Saturday morning, for example, is 11.
    for (const char* k : {"0", "1", "2"})
        for (const char* p : {"1", "2", "3"})
            code(db, QStringLiteral("C0021"), QString::fromLatin1(k) + QString::fromLatin1(p),
                 QStringLiteral("구분") + QString::fromLatin1(k) + QString::fromLatin1(p));
    for (const char* p : {"1", "2", "3"})
        code(db, QStringLiteral("C0102"), QString::fromLatin1(p), QString::fromLatin1(p) + QStringLiteral("부"));
    // The kinds used when neither the caller nor a member supplies one; the first row of
    // prices_data() leaves them empty to reach these.
    for (auto [k, v] : {std::pair{"DEFAULT_CHARGE_GUBUN", "10"}, {"DEFAULT_RATE_GUBUN", "00"},
                        {"DEFAULT_ROUND_GUBUN", "A2"}})
        exec(db, QStringLiteral("INSERT INTO ZX090MS (SETTING_KEY, SETTING_VALUE) VALUES (:K, :V)"),
             {{QStringLiteral("K"), QString::fromLatin1(k)}, {QStringLiteral("V"), QString::fromLatin1(v)}});
    // Saturday is entered as not a holiday, so that its weekend kind has to come from the day of
    // the week.
    for (const QString& d : {kWednesday, kSaturday})
        exec(db, QStringLiteral("INSERT INTO ZX020MS (CALN_DATE, HOLIDAY_YN) VALUES (:D, 'N')"),
             {{QStringLiteral("D"), d}});
    exec(db, QStringLiteral("INSERT INTO ZX020MS (CALN_DATE, HOLIDAY_YN, HOLIDAY_NAME) VALUES (:D, 'Y', '어린이날')"),
         {{QStringLiteral("D"), kHoliday}});
    // a slot of the third part in the morning: the sheet's part wins over the clock
    exec(db, QStringLiteral("INSERT INTO CX032MS (USE_DATE, COURSE_CODE, TEE_TIME, STATUS_CODE, BU_CODE)"
                            " VALUES (:D, 'IC', '0700', 'OP', '3')"),
         {{QStringLiteral("D"), kWednesday}});
    // Both kinds of this member are 00, unlike the default charge kind 10, so the prices show
    // whether the member was looked up.
    exec(db, QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME, GOLF_CODE, GOLF_RATE_CODE)"
                            " VALUES ('0010010001', '김민준', '00', '00')"));
    // Differs from the member above in having a cancel date, which makes the look-up treat it as
    // unknown.
    exec(db, QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME, GOLF_CODE, GOLF_RATE_CODE, CANCEL_DATE)"
                            " VALUES ('0010020001', '박지우', '00', '00', '20240101')"));

    // The rows of kind 10 run from general to specific: row 2 fits whenever nothing better does,
    // rows 3 to 6 name a weekend or holiday part, row 7 a discount, row 8 a round kind, and row 9
    // both of these. Row 2 is entered before the others, so picking the lowest number alone would
    // give wrong prices.
    tariff(db, 1, "00", "", "", "", 30000);
    tariff(db, 2, "10", "", "", "", 180000);
    tariff(db, 3, "10", "", "11", "", 220000);
    tariff(db, 4, "10", "", "12", "", 220000);
    tariff(db, 5, "10", "", "21", "", 230000);
    tariff(db, 6, "10", "", "22", "", 230000);
    tariff(db, 7, "10", "01", "", "", 150000);
    tariff(db, 8, "10", "", "", "A1", 100000);
    tariff(db, 9, "10", "01", "", "A1", 80000);
    // Rows 10 and 11 cover kind 20 in March and from April on. Before 1 March 2025 there is no row
    // for it, which a refusal case uses.
    tariff(db, 10, "20", "", "", "", 130000, "", "20250301", "20250331");
    tariff(db, 11, "20", "", "", "", 140000, "", "20250401");
    // The one row with a guest type of its own; its kind 88 would otherwise give 200.
    tariff(db, 12, "88", "", "", "", 120000, "310");
}

// Builds the input of PR_HZI010_01. An empty member, charge, rate or round means "not given" and
// is filled in by the procedure, while date, course and time decide the day kind and the part.
Params priceIn(const QString& date, const QString& member, const QString& charge, const QString& rate,
               const QString& round, const QString& course, const QString& time)
{
    return {{"ASALE_DATE", date},  {"AMEMBER_NO", member}, {"ACHARGE_GUBUN", charge}, {"ARATE_GUBUN", rate},
            {"AROUND_GUBUN", round}, {"ACOME_COURSE", course}, {"ACOME_TIME", time}};
}

// A complete fee change from kind 00, 18 holes, to kind 10 with discount 01, 9 holes. The names
// must stay as they are, AROUND-style spelling GUGUN included, because the test drops the leading
// A and reads the table column of that name. The remark holds a bare line feed to test its
// conversion, and the employee who changed the fee differs from the one who saved it.
Params changeIn()
{
    return {{"ASALE_DATE", kWednesday},
            {"ACOME_COURSE", "IC"},
            {"ACOME_TIME", "0700"},
            {"ALOCKER_NO", "101"},
            {"ALOCKER_SEQ", "1"},
            {"ACOME_NAME", "김민준"},
            {"AMEMBER_NO", "0010010001"},
            {"AGUEST_TYPE", "100"},
            {"ABEFORE_BUSINESS_GUBUN", "03"},
            {"ABEFORE_CHARGE_GUBUN", "00"},
            {"ABEFORE_RATE_GUBUN", "00"},
            {"ABEFORE_ROUND_GUGUN", "A2"},
            {"ABEFORE_DETAIL_GUBUN", "3"},
            {"AAFTER_BUSINESS_GUBUN", "03"},
            {"AAFTER_CHARGE_GUBUN", "10"},
            {"AAFTER_RATE_GUBUN", "01"},
            {"AAFTER_ROUND_GUGUN", "A1"},
            {"AAFTER_DETAIL_GUBUN", "3"},
            {"ACHANGE_EMP_NO", "G1001"},
            {"ACHANGE_EMP_NAME", "김하늘"},
            {"ACHANGE_REMARK", "동반자 요청\n9홀로 변경"},
            {"AU_EMP_NO", "G1002"},
            {"AU_IP", "10.0.0.7"}};
}

}  // namespace

// The tests that go through call() check the procedures as a client sees them; those that use the
// pricing namespace check the functions directly. Each opens a database of its own, filled by
// seed() or by the demo, or with no rows beyond the schema.
class TestPricing : public QObject {
    Q_OBJECT
private slots:
    void prices_data();
    void prices();
    void refuses_data();
    void refuses();
    void refusalKeepsWhatWasKnown();
    void dayKindAndPart();
    void taxSplitAddsUp_data();
    void taxSplitAddsUp();
    void tariffKeyCollides();
    void demoTariffPricesEveryKind();
    void demoPricesAsLookedUpOneByOne();
    void feeChangeIsRecorded();
    void feeChangeRefusals_data();
    void feeChangeRefusals();
};

// The values after the input follow the order of the columns: charge, rate, business, detail,
// guest type, fee. The fee is enough to see which row of seed() won.
void TestPricing::prices_data()
{
    QTest::addColumn<Params>("in");
    QTest::addColumn<QString>("charge");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("business");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("guestType");
    QTest::addColumn<QString>("fee");

    // no membership: the settings' defaults; the slot's part beats the morning clock
    QTest::newRow("weekday, defaults, part of the sheet")
        << priceIn(kWednesday, "", "", "", "", "IC", "0700") << "10" << "00" << "03" << "3" << "200" << "180000";
    // Course OC has no slot in the seed, so the clock decides: 1330 is part 2, which with weekday
    // 0 gives 02. No fee row names 02, so the general row 2 applies.
    QTest::newRow("weekday afternoon without a slot")
        << priceIn(kWednesday, "", "10", "00", "A2", "OC", "1330") << "10" << "00" << "02" << "2" << "200"
        << "180000";
    // Row 2 fits too, but row 3 names business kind 11 and is therefore more specific.
    QTest::newRow("saturday morning: weekend row")
        << priceIn(kSaturday, "", "10", "00", "A2", "IC", "0800") << "10" << "00" << "11" << "1" << "200"
        << "220000";
    // The calendar outranks the weekday: this Monday has kind 2, and with part 2 that makes 22 and
    // row 6.
    QTest::newRow("holiday on a monday: holiday row")
        << priceIn(kHoliday, "", "10", "00", "A2", "OC", "1400") << "10" << "00" << "22" << "2" << "200"
        << "230000";
    QTest::newRow("holiday morning")
        << priceIn(kHoliday, "", "10", "00", "A2", "IC", "0700") << "10" << "00" << "21" << "1" << "200"
        << "230000";
    // Nothing but the member is given, so charge and rate come from the member's row. The charge
    // kind starts with 0, which makes the guest type 100.
    QTest::newRow("member: the member's kinds")
        << priceIn(kWednesday, "0010010001", "", "", "", "OC", "0900") << "00" << "00" << "01" << "1" << "100"
        << "30000";
    // Given kinds go before the member's. The guest type follows the charge kind used, so the
    // member is priced as type 200 here.
    QTest::newRow("member priced as non-member by choice")
        << priceIn(kWednesday, "0010010001", "10", "00", "A2", "OC", "0900") << "10" << "00" << "01" << "1"
        << "200" << "180000";
    // A number starting with 41 is an event account. It has no row in the seed's member table and
    // would be refused as unknown if it were looked up; it gets guest type 310 instead.
    QTest::newRow("event account: no member look-up")
        << priceIn(kWednesday, "4125030501", "20", "00", "A2", "OC", "0900") << "20" << "00" << "01" << "1"
        << "310" << "130000";
    QTest::newRow("discount row")
        << priceIn(kWednesday, "", "10", "01", "A2", "OC", "0900") << "10" << "01" << "01" << "1" << "200"
        << "150000";
    // Row 3 names the business kind and row 7 the discount, so each fits on one named kind. The
    // tie goes to the lower number, row 3 with 220000, and not to the lower fee of 150000.
    QTest::newRow("two rows as specific: the lower row number")
        << priceIn(kSaturday, "", "10", "01", "A2", "OC", "0900") << "10" << "01" << "11" << "1" << "200"
        << "220000";
    // Rows 7 and 8 name one of the two kinds and row 9 names both, so row 9 wins in spite of its
    // higher number.
    QTest::newRow("discount and round beat one of them")
        << priceIn(kWednesday, "", "10", "01", "A1", "OC", "0900") << "10" << "01" << "01" << "1" << "200"
        << "80000";
    // Row 10 ended on 31 March. This date has no calendar row, and the day still counts as a
    // weekday.
    QTest::newRow("validity: the April row")
        << priceIn("20250402", "", "20", "00", "A2", "OC", "0900") << "20" << "00" << "01" << "1" << "200"
        << "140000";
    // The guest type of fee row 12 goes before the one derived from the charge kind, which would
    // be 200.
    QTest::newRow("guest type of the row")
        << priceIn(kWednesday, "", "88", "00", "A2", "OC", "0600") << "88" << "00" << "01" << "1" << "310"
        << "120000";
}

// Runs one row through the procedure and compares each derived kind before the fee, so that a
// wrong price shows first which kind led to it.
void TestPricing::prices()
{
    QFETCH(Params, in);
    QFETCH(QString, charge);
    QFETCH(QString, rate);
    QFETCH(QString, business);
    QFETCH(QString, detail);
    QFETCH(QString, guestType);
    QFETCH(QString, fee);
    TestDb t;
    QVERIFY(t.withSchema());
    seed(t.db());
    const Params out = call(t.db(), "PR_HZI010_01", in);
    // A null string equals an empty one in this comparison, so it holds whether the procedure
    // returns no message or an empty one.
    QCOMPARE(out.value("AMSG"), QString());
    QCOMPARE(out.value("ARETURN_CHARGE_GUBUN"), charge);
    QCOMPARE(out.value("ARETURN_RATE_GUBUN"), rate);
    QCOMPARE(out.value("ABUSINESS_GUBUN"), business);
    QCOMPARE(out.value("ADETAIL_GUBUN"), detail);
    QCOMPARE(out.value("AGUEST_TYPE"), guestType);
    QCOMPARE(out.value("AGREEN_FEE"), fee);
    // every value output carries its name
    for (const char* name : {"ARETURN_CHARGE_GUBUN_NAME", "ARETURN_RATE_GUBUN_NAME", "AGUEST_TYPE_NAME",
                             "ABUSINESS_GUBUN_NAME", "ADETAIL_GUBUN_NAME"})
        QVERIFY2(!out.value(QString::fromLatin1(name)).isEmpty(), name);
    // seed() names the parts as the code followed by this suffix, so the name must belong to the
    // same part as the code.
    QCOMPARE(out.value("ADETAIL_GUBUN_NAME"), detail + QStringLiteral("부"));
}

// Each row has one bad input; the message expected for it is compared in full, including the kinds
// it names.
void TestPricing::refuses_data()
{
    QTest::addColumn<Params>("in");
    QTest::addColumn<QString>("msg");
    // These kinds do have a price in the seed. The empty message tells refuses() to delete the fee
    // rows first and to fill in the text it expects.
    QTest::newRow("no fee row for the kinds")
        << priceIn(kWednesday, "", "10", "00", "A2", "OC", "0900") << QString();   // replaced below
    // 15 February 2025 is a Saturday and 1300 is in part 2, so the message names business kind 12.
    // Row 10 starts on 1 March, so kind 20 has no fee yet.
    QTest::newRow("no fee row: group kind outside its dates")
        << priceIn("20250215", "", "20", "00", "A2", "OC", "1300")
        << QStringLiteral("요금정보가 등록되어 있지 않습니다(요금구분 20, 할인구분 00, 영업구분 12, 라운드구분 A2)");
    // 30 February has the right number of digits, so a check of the length alone would let it
    // through.
    QTest::newRow("invalid date") << priceIn("20250230", "", "10", "00", "A2", "OC", "0900")
                                  << QStringLiteral("영업일자가 올바르지 않습니다");
    QTest::newRow("unknown member") << priceIn(kWednesday, "0099990001", "", "", "", "OC", "0900")
                                    << QStringLiteral("회원정보가 없습니다");
    // A member with a cancel date gets the same message as one that does not exist.
    QTest::newRow("cancelled member") << priceIn(kWednesday, "0010020001", "", "", "", "OC", "0900")
                                      << QStringLiteral("회원정보가 없습니다");
    QTest::newRow("unknown charge kind") << priceIn(kWednesday, "", "77", "00", "A2", "OC", "0900")
                                         << QStringLiteral("요금구분이 올바르지 않습니다");
    QTest::newRow("unknown discount kind") << priceIn(kWednesday, "", "10", "99", "A2", "OC", "0900")
                                           << QStringLiteral("할인구분이 올바르지 않습니다");
    QTest::newRow("unknown round kind") << priceIn(kWednesday, "", "10", "00", "B9", "OC", "0900")
                                        << QStringLiteral("라운드구분이 올바르지 않습니다");
}

// A refusal is an ordinary answer of this procedure: it comes back in AMSG with no fee, and is not
// thrown.
void TestPricing::refuses()
{
    QFETCH(Params, in);
    QFETCH(QString, msg);
    TestDb t;
    QVERIFY(t.withSchema());
    seed(t.db());
    // An empty message marks the one case that needs the seed changed before the call.
    if (msg.isEmpty()) {
        // take the fee rows of the non-member kind away: the refusal names the kinds it looked for
        exec(t.db(), QStringLiteral("DELETE FROM HZ010MS WHERE CHARGE_GUBUN = '10'"));
        msg = QStringLiteral("요금정보가 등록되어 있지 않습니다(요금구분 10, 할인구분 00, 영업구분 01, 라운드구분 A2)");
    }
    const Params out = call(t.db(), "PR_HZI010_01", in);
    QCOMPARE(out.value("AMSG"), msg);
    // The fee must be empty and not 0, which a client could take for a free round.
    QCOMPARE(out.value("AGREEN_FEE"), QString());
}

// The kinds are settled in the order charge, rate, round, day and part, fee row, guest type, and a
// refusal ends the chain. What was settled before it stays in the answer, so a screen can show it.
void TestPricing::refusalKeepsWhatWasKnown()
{
    TestDb t;
    QVERIFY(t.withSchema());
    seed(t.db());
    // a discount kind refused: the charge kind is known, nothing after it
    const Params out = call(t.db(), "PR_HZI010_01", priceIn(kWednesday, "", "10", "99", "A2", "OC", "0900"));
    QCOMPARE(out.value("ARETURN_CHARGE_GUBUN"), QStringLiteral("10"));
    QCOMPARE(out.value("ARETURN_CHARGE_GUBUN_NAME"), QStringLiteral("비회원"));
    // The refused code itself is returned, so the answer tells what was looked for.
    QCOMPARE(out.value("ARETURN_RATE_GUBUN"), QStringLiteral("99"));
    // Business kind and guest type come later in the chain and must be empty, not filled with a
    // default.
    QCOMPARE(out.value("ABUSINESS_GUBUN"), QString());
    QCOMPARE(out.value("AGUEST_TYPE"), QString());
}

// Calls the two functions that the business kind is made of, without a fee row getting in between.
void TestPricing::dayKindAndPart()
{
    TestDb t;
    QVERIFY(t.withSchema());
    seed(t.db());
    QCOMPARE(pricing::dayKind(t.db(), kWednesday), QStringLiteral("0"));
    QCOMPARE(pricing::dayKind(t.db(), kSaturday), QStringLiteral("1"));
    QCOMPARE(pricing::dayKind(t.db(), QStringLiteral("20250309")), QStringLiteral("1"));   // Sunday, no calendar row
    QCOMPARE(pricing::dayKind(t.db(), kHoliday), QStringLiteral("2"));
    // Here the tee sheet has a slot with part 3, though the clock would say 1.
    QCOMPARE(pricing::dayPart(t.db(), kWednesday, "IC", "0700"), QStringLiteral("3"));
    // No slot exists at 1159 or 1200, so the clock decides; the two times pin the change from part
    // 1 to part 2 to noon.
    QCOMPARE(pricing::dayPart(t.db(), kWednesday, "IC", "1159"), QStringLiteral("1"));
    QCOMPARE(pricing::dayPart(t.db(), kWednesday, "IC", "1200"), QStringLiteral("2"));
}

// VAT is what is left once the net amount has been cut to a whole number. For the green fee,
// 180000 - 22200 = 157800, and 157800 / 1.1 = 143454.5 gives a net of 143454 and a VAT of 14346.
// Taking 157800 / 11 directly and cutting that would give 14345.
void TestPricing::taxSplitAddsUp_data()
{
    QTest::addColumn<qint64>("sale");
    QTest::addColumn<qint64>("levies");
    QTest::addColumn<qint64>("vat");
    QTest::newRow("green fee") << qint64(180000) << qint64(22200) << qint64(14346);
    // 30000 - 22200 leaves 7800; the net is 7090 and the VAT 710.
    QTest::newRow("member fee") << qint64(30000) << qint64(22200) << qint64(710);
    QTest::newRow("cart, no levies") << qint64(100000) << qint64(0) << qint64(9091);
    // A cancelled line must undo the sale to the unit, so the net is cut towards zero. Rounding
    // down would give -143455 and a VAT of -14345, leaving 1 over.
    QTest::newRow("cancelled line") << qint64(-180000) << qint64(-22200) << qint64(-14346);
    QTest::newRow("1,100") << qint64(1100) << qint64(0) << qint64(100);
    QTest::newRow("zero") << qint64(0) << qint64(0) << qint64(0);
}

// The second check is the rule that callers depend on: net, VAT and levies add up to the amount
// paid, with no rounding remainder.
void TestPricing::taxSplitAddsUp()
{
    QFETCH(qint64, sale);
    QFETCH(qint64, levies);
    QFETCH(qint64, vat);
    const pricing::TaxSplit s = pricing::taxSplit(sale, levies);
    QCOMPARE(s.vat, vat);
    QCOMPARE(s.net + s.vat + levies, sale);
}

// Adds a fee row with the same kinds as row 3 of seed() but another number and fee. The empty
// kinds are stored as NULL, which an ordinary unique key in SQL commonly lets repeat, so the
// schema's key has to treat two of them as equal.
void TestPricing::tariffKeyCollides()
{
    TestDb t;
    QVERIFY(t.withSchema());
    seed(t.db());
    // the same kinds with "any" in the same places: would make the price depend on row order
    bool failed = false;
    // Only a duplicate-key error counts. Another SqlError, or no error at all, leaves the flag
    // false and fails the test.
    try {
        tariff(t.db(), 99, "10", "", "11", "", 1000);
    } catch (const SqlError& e) {
        failed = e.isDuplicateKey();
    }
    QVERIFY(failed);
}

namespace {

// The pricing as it read its codes and days one statement at a time: the
// reference the one-statement look-ups must agree with.
QString one(QSqlDatabase& db, const QString& sql, TextParams p) { return scalarText(db, sql, p); }

// Resolves the kinds in the same order as the procedure and stops at the first refusal, keeping
// what is already in the result. It reads day kind and part through the same pricing functions as
// the real code, so it does not check those two. An unknown member is not refused here, and the
// comparison passes in none.
pricing::PriceResult priceOneByOne(QSqlDatabase& db, const pricing::PriceRequest& req)
{
    // An empty code has an empty name and costs no query; a code without a row gives an empty name
    // as well.
    auto name = [&](const char* head, const QString& c) {
        return c.isEmpty() ? QString()
                           : one(db, QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = :H AND DETAIL = :D"),
                                 {{QStringLiteral("H"), QString::fromLatin1(head)}, {QStringLiteral("D"), c}});
    };
    // Selects a constant and not the name, because a code may exist without a name. The comparison
    // adds charge kind 77 for just that case.
    auto known = [&](const char* head, const QString& c) {
        return !c.isEmpty()
            && !one(db, QStringLiteral("SELECT 'Y' FROM ZX010MS WHERE HEAD = :H AND DETAIL = :D"),
                    {{QStringLiteral("H"), QString::fromLatin1(head)}, {QStringLiteral("D"), c}})
                    .isEmpty();
    };
    auto setting = [&](const char* key) {
        return one(db, QStringLiteral("SELECT SETTING_VALUE FROM ZX090MS WHERE SETTING_KEY = :K"),
                   {{QStringLiteral("K"), QString::fromLatin1(key)}});
    };
    pricing::PriceResult r;
    QString memberCharge, memberRate;
    // Kept for later: it skips the member look-up here and decides the guest type at the end.
    const bool eventAccount = req.memberNo.startsWith(QLatin1String("41"));
    if (!req.memberNo.isEmpty() && !eventAccount) {
        memberCharge = one(db, QStringLiteral("SELECT GOLF_CODE FROM BB010MS WHERE MEMBER_NO = :M AND CANCEL_DATE IS NULL"),
                           {{QStringLiteral("M"), req.memberNo}});
        memberRate = one(db, QStringLiteral("SELECT GOLF_RATE_CODE FROM BB010MS WHERE MEMBER_NO = :M AND CANCEL_DATE IS NULL"),
                         {{QStringLiteral("M"), req.memberNo}});
    }
    // The order of preference is the caller's value, then the member's, then the setting, and the
    // setting is read only if the first two are empty.
    auto pick = [&](const QString& given, const QString& member, const char* key) {
        return !given.isEmpty() ? given : !member.isEmpty() ? member : setting(key);
    };
    r.chargeGubun = pick(req.chargeGubun, memberCharge, "DEFAULT_CHARGE_GUBUN");
    // The comma in the return sets the message first and then returns the result, with the kinds
    // found so far still in it.
    if (!known("B0003", r.chargeGubun))
        return r.msg = QStringLiteral("요금구분이 올바르지 않습니다"), r;
    r.chargeGubunName = name("B0003", r.chargeGubun);
    r.rateGubun = pick(req.rateGubun, memberRate, "DEFAULT_RATE_GUBUN");
    if (!known("B0021", r.rateGubun))
        return r.msg = QStringLiteral("할인구분이 올바르지 않습니다"), r;
    r.rateGubunName = name("B0021", r.rateGubun);
    // A member has no round kind, so this goes from the caller's value to the setting, and to A2
    // if there is no setting.
    r.roundGubun = !req.roundGubun.isEmpty() ? req.roundGubun : setting("DEFAULT_ROUND_GUBUN");
    if (r.roundGubun.isEmpty())
        r.roundGubun = QStringLiteral("A2");
    if (!known("H0002", r.roundGubun))
        return r.msg = QStringLiteral("라운드구분이 올바르지 않습니다"), r;
    // Worked out even when the caller gives a detail kind, because the business kind below is
    // built from this part and not from the given one.
    const QString part = pricing::dayPart(db, req.saleDate, req.comeCourse, req.comeTime);
    r.detailGubun = req.detailGubun.isEmpty() ? part : req.detailGubun;
    r.detailGubunName = name("C0102", r.detailGubun);
    // Two one-digit strings are put together, not added: day kind 1 and part 2 give 12.
    r.businessGubun = req.businessGubun.isEmpty() ? pricing::dayKind(db, req.saleDate) + part : req.businessGubun;
    r.businessGubunName = name("C0021", r.businessGubun);
    // A kind in a fee row must be NULL or match. The sort counts the kinds the row names, from 0
    // to 3, and takes the highest count, then the lowest row number. A row with both discount and
    // round thus beats one with the discount alone, whatever their numbers.
    QSqlQuery t = exec(
        db,
        QStringLiteral("SELECT TARIFF_SEQ, GUEST_TYPE, GREEN_FEE, EXCISE_AMT, EDU_AMT, VILLAGE_AMT, SPORTS_AMT,"
                       " TOUR_AMT, ASSOC_AMT FROM HZ010MS WHERE CHARGE_GUBUN = :CHARGE"
                       " AND (DATE_FROM IS NULL OR DATE_FROM <= :SALE_DATE) AND (DATE_TO IS NULL OR DATE_TO >= :SALE_DATE)"
                       " AND (RATE_GUBUN IS NULL OR RATE_GUBUN = :RATE)"
                       " AND (BUSINESS_GUBUN IS NULL OR BUSINESS_GUBUN = :BUSINESS)"
                       " AND (ROUND_GUBUN IS NULL OR ROUND_GUBUN = :ROUND)"
                       " ORDER BY (CASE WHEN RATE_GUBUN IS NULL THEN 0 ELSE 1 END"
                       " + CASE WHEN BUSINESS_GUBUN IS NULL THEN 0 ELSE 1 END"
                       " + CASE WHEN ROUND_GUBUN IS NULL THEN 0 ELSE 1 END) DESC, TARIFF_SEQ LIMIT 1"),
        {{QStringLiteral("CHARGE"), r.chargeGubun},
         {QStringLiteral("SALE_DATE"), req.saleDate},
         {QStringLiteral("RATE"), r.rateGubun},
         {QStringLiteral("BUSINESS"), r.businessGubun},
         {QStringLiteral("ROUND"), r.roundGubun}});
    // The charge kind is known but no row fits it on this date; the message lists the four kinds
    // that were searched for.
    if (!t.next())
        return r.msg = QStringLiteral("요금정보가 등록되어 있지 않습니다(요금구분 %1, 할인구분 %2, 영업구분 %3, 라운드구분 %4)")
                           .arg(r.chargeGubun, r.rateGubun, r.businessGubun, r.roundGubun),
               r;
    r.tariffSeq = t.value(0).toLongLong();
    const QString rowGuestType = t.value(1).toString();
    r.greenFee = t.value(2).toLongLong();
    // The values are filled in by position, so the order of the levy columns in the SELECT above
    // must match the order of the fields.
    r.levies = {t.value(3).toLongLong(), t.value(4).toLongLong(), t.value(5).toLongLong(),
                t.value(6).toLongLong(), t.value(7).toLongLong(), t.value(8).toLongLong()};
    // The caller's guest type goes first, then the fee row's, then 310 for an event account. After
    // that the charge kind decides: 100 if it starts with 0, otherwise 200.
    r.guestType = !req.guestType.isEmpty() ? req.guestType
        : !rowGuestType.isEmpty()          ? rowGuestType
        : eventAccount                     ? QStringLiteral("310")
        : r.chargeGubun.startsWith(u'0')   ? QStringLiteral("100")
                                           : QStringLiteral("200");
    r.guestTypeName = name("Z0006", r.guestType);
    return r;
}

// Turns a result into one line, so that a single comparison covers it and a failure prints both
// sides in full. The row number is included because two fee rows can have the same price, and the
// message so that refusals are compared too. The levies are compared by their total.
QString describe(const pricing::PriceResult& r)
{
    return QStringList{r.chargeGubun, r.chargeGubunName, r.rateGubun, r.rateGubunName, r.guestType, r.guestTypeName,
                       r.businessGubun, r.businessGubunName, r.detailGubun, r.detailGubunName, r.roundGubun,
                       QString::number(r.greenFee), QString::number(r.levies.total()), QString::number(r.tariffSeq),
                       r.msg}
        .join(u'|');
}
}  // namespace

// The demo resort of a holiday, and its charge, discount and round kinds.
struct DemoKinds {
    // The codes by kind, in the order in which loadDemo() fills them and the callers unpack them.
    QStringList charges, rates, rounds;
};

// Fills the given database, which the caller keeps for its own queries.
DemoKinds loadDemo(TestDb& t)
{
    DemoOptions opt;
    // The demo is built for the holiday itself, and the loops below price that day, a weekday and
    // a Saturday of the same week.
    opt.today = QDate(2025, 5, 5);
    opt.protectKey = QStringLiteral("k");
    QString error;
    // Throws where a test function would use QVERIFY, because that macro returns without a value
    // and this function has to return one.
    if (!t.withSchema() || !buildDemo(t.db(), opt, &error))
        throw std::runtime_error("demo: " + error.toStdString());
    // The query is limited to these three heads, so the last branch in the loop below can take
    // what is neither of the first two as a round kind.
    QSqlQuery kinds = exec(t.db(), QStringLiteral("SELECT HEAD, DETAIL FROM ZX010MS WHERE HEAD IN ('B0003', 'B0021', 'H0002')"));
    DemoKinds k;
    while (kinds.next())
        (kinds.value(0) == "B0003" ? k.charges : kinds.value(0) == "B0021" ? k.rates : k.rounds)
            << kinds.value(1).toString();
    return k;
}

// Prices each combination of the demo's charge, discount and round kinds without a member at six
// moments: three dates, two times. A kind added to the demo without a fee row to fit it fails here
// with the refusal's own message.
void TestPricing::demoTariffPricesEveryKind()
{
    TestDb t;
    const auto [charges, rates, rounds] = loadDemo(t);
    // Makes sure the kinds were loaded; with an empty list the loops below would check nothing and
    // still pass.
    QVERIFY(charges.contains("88") && charges.contains("95") && charges.contains("04"));
    // a weekday, a Saturday, a holiday; morning and afternoon
    for (const QString& date : {QStringLiteral("20250507"), QStringLiteral("20250510"), QStringLiteral("20250505")})
        for (const QString& time : {QStringLiteral("0630"), QStringLiteral("1400")})
            for (const QString& c : charges)
                for (const QString& r : rates)
                    for (const QString& w : rounds) {
                        const Params out = call(t.db(), "PR_HZI010_01", priceIn(date, "", c, r, w, "OC", time));
                        QVERIFY2(out.value("AMSG").isEmpty(), qPrintable(out.value("AMSG")));
                        // 22200 is the levy total used in the tax cases above; a fee over that
                        // amount leaves something for net and VAT.
                        QVERIFY(out.value("AGREEN_FEE").toLongLong() > 22200);
                    }
}

// Every kind of the demo, with and without a member, given kinds and unknown
// codes: the one-statement look-ups answer as the one-by-one ones did.
void TestPricing::demoPricesAsLookedUpOneByOne()
{
    TestDb t;
    // Taken as a modifiable copy, since codes are added to the lists below.
    auto [charges, rates, rounds] = loadDemo(t);
    // Kind 77 passes as known, has no name and finds no fee row, so it reaches the refusal at the
    // end of the chain.
    code(t.db(), QStringLiteral("B0003"), QStringLiteral("77"), QString());   // a kind without a name or a tariff
    charges << QStringLiteral("77");
    // none given (the settings' or the member's), and unknown ones
    for (QStringList* kinds : {&charges, &rates, &rounds})
        *kinds << QString() << QStringLiteral("ZZ");
    // A member without a cancel date, since the reference does not refuse an unknown one and the
    // two would then differ.
    const QString member = scalarText(t.db(), QStringLiteral("SELECT MIN(MEMBER_NO) FROM BB010MS WHERE CANCEL_DATE IS NULL"));
    QVERIFY(!member.isEmpty());
    // Counts both outcomes, so that the test cannot pass on refusals or on prices alone.
    int priced = 0, refused = 0;
    for (const QString& date : {QStringLiteral("20250507"), QStringLiteral("20250510"), QStringLiteral("20250505")})
        for (const QString& time : {QStringLiteral("0630"), QStringLiteral("1400")})
            for (const QString& m : {QString(), member, QStringLiteral("41000001")})
                for (const QString& c : charges)
                    for (const QString& r : rates)
                        for (const QString& w : rounds) {
                            // Built anew for each combination, so the guest type, business and
                            // detail kinds set for some of them do not carry over to the next.
                            pricing::PriceRequest req;
                            req.saleDate = date;
                            req.memberNo = m;
                            req.chargeGubun = c;
                            req.rateGubun = r;
                            req.roundGubun = w;
                            req.comeCourse = QStringLiteral("OC");
                            req.comeTime = time;
                            if (c == QLatin1String("10") && r.isEmpty()) {
                                // kinds the check-in save already knows
                                req.guestType = QStringLiteral("310");
                                // The same business kind is given on the weekday and the holiday
                                // too, so these requests show that a given kind goes before the
                                // one derived from the date.
                                req.businessGubun = QStringLiteral("12");
                                req.detailGubun = QStringLiteral("3");
                            }
                            const pricing::PriceResult got = pricing::priceVisitor(t.db(), req);
                            // The lines are compared whether the request was priced or refused, so
                            // a refusal must stop at the same step with the same message.
                            QCOMPARE(describe(got), describe(priceOneByOne(t.db(), req)));
                            ++(got.ok() ? priced : refused);
                        }
    // Together with the next check, this guards against a demo or a list of codes in which nearly
    // all combinations end the same way.
    QVERIFY(priced > 100);
    QVERIFY(refused > 100);
}

// Saves two changes for the same visit and reads them back in sequence order. The schema is enough
// here: no codes, members or visits are entered, so the record is kept without looking those up.
void TestPricing::feeChangeIsRecorded()
{
    TestDb t;
    QVERIFY(t.withSchema());
    call(t.db(), "PR_HAI010_06", changeIn());
    Params second = changeIn();
    second["AAFTER_CHARGE_GUBUN"] = "00";
    second["ACHANGE_REMARK"] = "";
    call(t.db(), "PR_HAI010_06", second);
    QSqlQuery q = exec(t.db(), QStringLiteral("SELECT * FROM HA080MS ORDER BY CHANGE_SEQ"));
    QVERIFY(q.next());
    const Params in = changeIn();
    // Checks the first row by name: ABEFORE_CHARGE_GUBUN without its first letter is the column
    // BEFORE_CHARGE_GUBUN. An input added to changeIn() is therefore checked without further work,
    // provided its column follows this rule.
    for (auto it = in.begin(); it != in.end(); ++it) {
        // These are left out because they are not stored one to one: the remark is converted, and
        // the AU_ values are checked on their own below.
        if (it.key().startsWith("AU_") || it.key() == "ACHANGE_REMARK")
            continue;
        QCOMPARE(q.value(it.key().mid(1)).toString(), it.value());
    }
    QCOMPARE(q.value("CHANGE_SEQ").toLongLong(), 1);
    // The bare line feed of the input is stored as carriage return and line feed.
    QCOMPARE(q.value("CHANGE_REMARK").toString(), QStringLiteral("동반자 요청\r\n9홀로 변경"));
    // The saving employee, G1002, is recorded here, and not G1001 who made the change.
    QCOMPARE(q.value("I_EMP_NO").toString(), QStringLiteral("G1002"));
    QCOMPARE(q.value("U_IP").toString(), QStringLiteral("10.0.0.7"));
    // Fourteen characters, as in a date and time written without separators, 20260506113005 for
    // example.
    QCOMPARE(q.value("U_DATE").toString().size(), 14);
    QVERIFY(q.next());
    QCOMPARE(q.value("CHANGE_SEQ").toLongLong(), 2);   // numbered per visit
    QCOMPARE(q.value("AFTER_CHARGE_GUBUN").toString(), QStringLiteral("00"));
    QVERIFY(q.value("CHANGE_REMARK").isNull());        // empty is NULL
    // Two calls, two rows; a change must not add further ones.
    QVERIFY(!q.next());
}

// Each row names one input of a complete change to be emptied, and the message that must come of
// it.
void TestPricing::feeChangeRefusals_data()
{
    QTest::addColumn<QString>("emptied");
    QTest::addColumn<QString>("msg");
    QTest::newRow("no charge kind after") << "AAFTER_CHARGE_GUBUN"
                                          << QStringLiteral("변경할 요금구분이 없습니다. 요금을 다시 선택하십시오.");
    QTest::newRow("no employee") << "ACHANGE_EMP_NO" << QStringLiteral("변경자ID을(를) 먼저 입력하십시오.");
    // Date and locker are still given here: a visit needs all three parts, so the missing sequence
    // number is enough for the refusal.
    QTest::newRow("no visit") << "ALOCKER_SEQ" << QStringLiteral("내장정보(영업일자, 락카번호, 락카순번)가 없습니다");
}

// Unlike the price look-up, which answers in AMSG, this procedure refuses by throwing, and the
// text of the exception is the message for the user.
void TestPricing::feeChangeRefusals()
{
    QFETCH(QString, emptied);
    QFETCH(QString, msg);
    TestDb t;
    QVERIFY(t.withSchema());
    Params in = changeIn();
    // Empties the value but keeps the name in the input, so the procedure is still called with its
    // full set of parameters.
    in[emptied] = QString();
    QString error;
    try {
        call(t.db(), "PR_HAI010_06", in);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    // If nothing is thrown, the error stays empty and this comparison fails, so no separate check
    // for the exception is needed.
    QCOMPARE(error, msg);
    QCOMPARE(scalarText(t.db(), QStringLiteral("SELECT COUNT(*) FROM HA080MS")), QStringLiteral("0"));
}

// Runs without a GUI application object, so these tests need no display.
QTEST_GUILESS_MAIN(TestPricing)
#include "tst_pricing.moc"
