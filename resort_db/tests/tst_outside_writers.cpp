// The stand-ins of the reservation system, the deposit ledger, the outlets'
// points of sale and the hotel front, and the
// demo rows of the front desk written with them: what the desk's readers
// rely on must hold.

#include "ProcCall.h"
#include "resort_db/ProtectKey.h"
#include "TestDb.h"
#include "resort_db/Demo.h"
#include "resort_db/OutsideWriters.h"
#include "resort_db/SqlUtil.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <tuple>

using namespace resort_db;

namespace {

using proctest::rows;

// Expected numbers further down, such as "H20260506002", and the demo checks spell this date out,
// so changing it here means changing those literals too.
const QString kDate = QStringLiteral("20260506");
// The booking tests set this key on their connection, and the demo build receives the same one
// through its options.
const QString kKey = QStringLiteral("writer-test-key");

// Collects the first column of the result in the query's own order, so a caller that compares
// whole lists needs an ORDER BY or a single-row result. A NULL comes back as an empty string.
QStringList column(QSqlDatabase& db, const QString& sql, const QVariantMap& params = {})
{
    QStringList values;
    QSqlQuery q = exec(db, sql, params);
    while (q.next())
        values << q.value(0).toString();
    return values;
}

// Reads a single value as text, which is why counts below are compared with strings such as "0"
// and not with numbers.
QString one(QSqlDatabase& db, const QString& sql, const QVariantMap& params = {})
{
    return scalarText(db, sql, params);
}

// Builds a booking on course IC for the test date. Time and status are the two things the cases
// vary; the mobile number is given in plain digits because bookings() compares the stored value
// and the read-back with it.
Booking booking(const QString& time, const QString& status = QStringLiteral("RV"))
{
    Booking b;
    b.comeDate = kDate;
    b.courseCode = QStringLiteral("IC");
    b.comeTime = time;
    b.statusCode = status;
    b.guestName = QStringLiteral("홍길동");
    b.mobileNo = QStringLiteral("01012345678");
    return b;
}

}  // namespace

// Each test opens its own TestDb and creates the schema in it, so no test depends on rows or
// numbers left by another. Qt Test runs a function once per row of its _data partner, and the
// database is built anew for each row as well.
class TestOutsideWriters : public QObject {
    Q_OBJECT

private slots:
    void teeSheet();
    void bookings();
    void bookingRefusals_data();
    void bookingRefusals();
    void deposits();
    void outletBill();
    void outletBillWithoutLocker();
    void outletBillVoided();
    void outletBillRefusals_data();
    void outletBillRefusals();
    void hotelStays();
    void hotelStayRefusals_data();
    void hotelStayRefusals();

    void demoFrontDesk();
};

namespace {

// Outlets that post to lockers, the golf shop under the sales system's retail
// code; locker 101 paid once and back again, 102 paid, 103 open.
void outletFixture(QSqlDatabase& db)
{
    // Maps the golf side's outlet and till to the sales system's. 2002 keeps its own codes, while
    // 2006/01 becomes 6006/11, so a mix-up of the two code sets shows in the golf shop's rows.
    for (const auto& [outlet, pos, multi, multiPos] :
         {std::tuple{"2002", "01", "2002", "01"}, std::tuple{"2006", "01", "6006", "11"}})
        exec(db, "INSERT INTO JA020MS (UPJANG_CODE, POS_NO, MULTI_UPJANG_CODE, MULTI_POS_NO) VALUES (:U, :P, :MU, :MP)",
             {{"U", outlet}, {"P", pos}, {"MU", multi}, {"MP", multiPos}});
    // Locker 101 has a paid visit 1 and an open visit 2, so a posting has to pick the open one and
    // not simply the first. 102 has nothing but a paid visit, and 103 one open visit.
    for (const auto& [locker, seq, paid] : {std::tuple{"101", "1", "Y"}, std::tuple{"101", "2", "N"},
                                            std::tuple{"102", "1", "Y"}, std::tuple{"103", "1", "N"}})
        exec(db, "INSERT INTO HA010MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, PAY_YN) VALUES (:D, :L, :S, :P)",
             {{"D", kDate}, {"L", locker}, {"S", seq}, {"P", paid}});
}

// Reads the post-pay lines in bill order. The temporary and the decided locker are both selected
// because a bill without a locker fills them differently: "999" in the first and nothing in the
// second.
const QString kPosted = QStringLiteral(
    "SELECT UPJANG_CODE, POS_NO, BILL_NO, SEQ_NO, SALE_YN, SALE_AMT, SAVE_GUBUN, TEMP_LOCKER_NO, TEMP_LOCKER_SEQ,"
    " DECI_LOCKER_NO, DECI_LOCKER_SEQ FROM HA030MS ORDER BY BILL_NO");

}  // namespace

// The golf shop's bill: its lines and payment under the sales system's codes,
// one post-pay line under the golf codes on the locker's open visit.
void TestOutsideWriters::outletBill()
{
    // Three lines cover a discounted sale, a voided line and a line with the cook flag. As the
    // stored rows show, the sixth value of a line turns SALE_YN to N and the seventh turns
    // COOK_METHOD to Y.
    TestDb t;
    QVERIFY(t.withSchema());
    outletFixture(t.db());
    const QList<OutletLine> lines = {{"2006100001", 60000, 2, 10, 12000},
                                     {"2006100002", 25000, 1, 0, 0, true},
                                     {"2006100002", 25000, 1, 0, 0, false, true}};
    // The total leaves the voided line out: 60000 * 2 - 12000 = 108000, plus 25000 for the third
    // line, makes 133000.
    QCOMPARE(postOutletBill(t.db(), kDate, "2006", "01", "B0001", lines, "101", kDate + "113005"), qint64(133000));
    // NET_AMT is the line amount without 10 % VAT, with the fraction dropped: 108000 / 1.1 =
    // 98181.8 gives 98181, and 25000 / 1.1 = 22727.3 gives 22727. The voided line keeps its
    // amounts and its place in the sequence, and differs in SALE_YN.
    QCOMPARE(rows(t.db(), "SELECT UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, MENU_CODE, UNIT_AMT, SALE_QTY,"
                           " DC_RATE, DC_AMT, SALE_AMT, NET_AMT, COOK_METHOD, U_DATE FROM IA010MS ORDER BY BILL_SEQ"),
             (QStringList{"6006|11|B0001|1|Y|2006100001|60000|2|10|12000|108000|98181|N|20260506113005",
                          "6006|11|B0001|2|N|2006100002|25000|1|0|0|25000|22727|N|20260506113005",
                          "6006|11|B0001|3|Y|2006100002|25000|1|0|0|25000|22727|Y|20260506113005"}));
    // One payment row for the whole bill, also under 6006/11, carrying the total without the
    // voided line.
    QCOMPARE(rows(t.db(), "SELECT UPJANG_CODE, POS_NO, BILL_NO, LINE_SEQ, PAY_CODE, SALE_AMT, PAY_SEQ FROM IA020MS"),
             QStringList{"6006|11|B0001|1|180|133000|-"});
    // The post-pay line goes back to the golf side's 2006/01, unlike the sales rows above. It
    // lands on visit 2 of locker 101, since visit 1 is paid.
    QCOMPARE(rows(t.db(), kPosted), QStringList{"2006|01|B0001|0001|Y|133000|1|101|2|101|2"});
}

// A bill the outlet could not give a locker waits for the desk: "999", no visit.
void TestOutsideWriters::outletBillWithoutLocker()
{
    // The same outlet fixture is loaded, so open visits do exist; the bill must still not be
    // attached to one of them.
    TestDb t;
    QVERIFY(t.withSchema());
    outletFixture(t.db());
    // The null locker is what makes this a bill without a locker. The posting time is left out
    // too, and the last check shows that the sales line gets a time all the same.
    postOutletBill(t.db(), kDate, "2002", "01", "L0001", {{"2002100001", 7000}}, QString());
    QCOMPARE(rows(t.db(), kPosted), QStringList{"2002|01|L0001|0001|Y|7000|1|999|-|-|-"});
    QVERIFY(!one(t.db(), "SELECT U_DATE FROM IA010MS").isEmpty());
}

// A bill voided whole is a voided post-pay line that keeps its amount, and has no payment.
void TestOutsideWriters::outletBillVoided()
{
    // Unlike the voided line of a mixed bill, which the total leaves out, a bill with nothing but
    // voided lines reports its full amount.
    TestDb t;
    QVERIFY(t.withSchema());
    outletFixture(t.db());
    // 9000 * 2 = 18000, returned although the one line is voided.
    QCOMPARE(postOutletBill(t.db(), kDate, "2002", "01", "L0002", {{"2002100002", 9000, 2, 0, 0, true}}, "103"),
             qint64(18000));
    // SALE_YN is N on the post-pay line, but the amount and the open visit of locker 103 are still
    // recorded.
    QCOMPARE(rows(t.db(), kPosted), QStringList{"2002|01|L0002|0001|N|18000|1|103|1|103|1"});
    QCOMPARE(rows(t.db(), "SELECT SALE_YN, SALE_AMT FROM IA010MS"), QStringList{"N|18000"});
    QCOMPARE(one(t.db(), "SELECT COUNT(*) FROM IA020MS"), QString("0"));
}

// Each row spoils one condition and leaves the others good, so the refusal can be put down to that
// condition.
void TestOutsideWriters::outletBillRefusals_data()
{
    QTest::addColumn<QString>("outlet");
    QTest::addColumn<QString>("locker");
    QTest::addColumn<bool>("noLines");
    QTest::addColumn<QString>("bill");
    // The test adds a translation row for 2001, so this refusal cannot come from a missing one;
    // the outlet itself is what is turned down.
    QTest::newRow("the golf desk itself") << "2001" << "103" << false << "L0002";
    QTest::newRow("outlet without translation") << "2003" << "103" << false << "L0002";
    // Locker 102 has a visit row, but it is paid, so there is no open visit to charge.
    QTest::newRow("locker whose last visit is paid") << "2002" << "102" << false << "L0002";
    // Locker 104 has no row in the fixture at all, which is a different case from a paid visit.
    QTest::newRow("locker without a visit") << "2002" << "104" << false << "L0002";
    QTest::newRow("bill without lines") << "2002" << "103" << true << "L0002";
    // Locker 101 has an open visit, so the repeated bill number L0001 is the one thing wrong here.
    QTest::newRow("bill posted before") << "2002" << "101" << false << "L0001";
}

// Posts one good bill first and then the refused one, so the final counts tell a clean refusal
// from one that left rows behind or removed the good bill.
void TestOutsideWriters::outletBillRefusals()
{
    QFETCH(QString, outlet);
    QFETCH(QString, locker);
    QFETCH(bool, noLines);
    QFETCH(QString, bill);
    TestDb t;
    QVERIFY(t.withSchema());
    outletFixture(t.db());
    // Gives the golf desk a valid translation, so that its row in the data table tests the outlet
    // and not the look-up.
    exec(t.db(), "INSERT INTO JA020MS (UPJANG_CODE, POS_NO, MULTI_UPJANG_CODE, MULTI_POS_NO) VALUES ('2001', '01', '2001', '01')");
    // This is the bill that "bill posted before" repeats. It puts exactly one row into each of the
    // three tables counted below.
    postOutletBill(t.db(), kDate, "2002", "01", "L0001", {{"2002100001", 7000}}, "103");
    const QList<OutletLine> lines = noLines ? QList<OutletLine>{} : QList<OutletLine>{{"2002100001", 7000}};
    QVERIFY_THROWS_EXCEPTION(SqlError, postOutletBill(t.db(), kDate, outlet, "01", bill, lines, locker));
    // The count must still be 1 in sales lines, payments and post-pay lines alike. A refusal that
    // came after the first insert without undoing it would show up as 2.
    for (const char* tableName : {"IA010MS", "IA020MS", "HA030MS"})
        QCOMPARE(one(t.db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(tableName)), QString("1"));
}

// Checks the numbering of stays, the room and status columns, and which stays get a golf transfer
// row. The four stays are variations on the first, so the differences between them are the cases.
void TestOutsideWriters::hotelStays()
{
    TestDb t;
    QVERIFY(t.withSchema());
    // Check-in looks the building up here; without a row that has rooms it is refused, as
    // hotelStayRefusals() shows.
    exec(t.db(), "INSERT INTO DZ021MS (UPJANG_CODE, DONG_GUBUN, EXIST_ROOM) VALUES ('1001', 'A', 'Y')");
    HotelStay in;
    in.upjangCode = "1001";
    in.building = "A";
    in.room = "0701";
    in.guestName = "정투숙";
    in.checkinDate = kDate;
    in.checkoutDate = "20260508";
    in.golfTransfer = true;
    // With no number given, one is made from H, the check-in date and a three-digit counter
    // starting at 001.
    QCOMPARE(checkInHotelGuest(t.db(), in), "H" + kDate + "001");
    // This stay sends its charges to the first one, so it names the first stay's number and guest.
    // The first stay has to be checked in before it, for that number to exist.
    HotelStay master = in;
    master.room = "0702";
    master.toUpjangCode = "1001";
    master.toRsvNo = "H20260506001";
    master.toManageNo = "01";
    QCOMPARE(checkInHotelGuest(t.db(), master), QString("H20260506002"));
    // Without golfTransfer the stay gets a number and a DA010MS row, but must be absent from
    // DA050DT.
    HotelStay plain = in;
    plain.room = "0703";
    plain.golfTransfer = false;
    QCOMPARE(checkInHotelGuest(t.db(), plain), QString("H20260506003"));
    // A given reservation number is kept as it is. The stay uses room 0701, which the first guest
    // occupies, and is accepted because it is not in house.
    HotelStay out = in;   // gone this morning; the room is free again
    out.rsvNo = "H20260504001";
    out.checkinDate = "20260504";
    out.checkoutDate = "20260506";
    out.inHouse = false;
    out.golfTransfer = false;
    QCOMPARE(checkInHotelGuest(t.db(), out), QString("H20260504001"));

    // ROOM_NO is the building followed by the room, so A and 0701 become A0701. The departed stay
    // has OUT_YN Y, the other three N.
    QCOMPARE(rows(t.db(), "SELECT RSV_NO, MANAGE_NO, ROOM_NO, OUT_YN, GUEST_NAME, CHECKIN_DATE, CHECKOUT_DATE"
                           " FROM DA010MS ORDER BY RSV_NO"),
             (QStringList{"H20260504001|01|A0701|Y|정투숙|20260504|20260506",
                          "H20260506001|01|A0701|N|정투숙|20260506|20260508",
                          "H20260506002|01|A0702|N|정투숙|20260506|20260508",
                          "H20260506003|01|A0703|N|정투숙|20260506|20260508"}));
    // Two transfer rows for four stays. The first stay named no target and therefore points to
    // itself; the second points to the first.
    QCOMPARE(rows(t.db(), "SELECT RSV_NO, MENU_CODE, TO_UPJANG_CODE, TO_RSV_NO, TO_MANAGE_NO FROM DA050DT ORDER BY RSV_NO"),
             (QStringList{"H20260506001|2001|1001|H20260506001|01", "H20260506002|2001|1001|H20260506001|01"}));
}

// Building A has rooms and building L is registered without them, while Z is not registered, so
// the last three rows fail for three different reasons.
void TestOutsideWriters::hotelStayRefusals_data()
{
    QTest::addColumn<QString>("building");
    QTest::addColumn<QString>("room");
    QTest::newRow("room in house") << "A" << "0701";
    QTest::newRow("building without rooms") << "L" << "0101";
    QTest::newRow("no such building") << "Z" << "0101";
    QTest::newRow("no room") << "A" << "";
}

// Checks one guest into A0701 with a golf transfer and then tries a second stay that must be
// refused without leaving a row in either table.
void TestOutsideWriters::hotelStayRefusals()
{
    QFETCH(QString, building);
    QFETCH(QString, room);
    TestDb t;
    QVERIFY(t.withSchema());
    exec(t.db(), "INSERT INTO DZ021MS (UPJANG_CODE, DONG_GUBUN, EXIST_ROOM) VALUES ('1001', 'A', 'Y'), ('1001', 'L', 'N')");
    HotelStay stay;
    stay.upjangCode = "1001";
    stay.building = "A";
    stay.room = "0701";
    stay.checkinDate = kDate;
    stay.golfTransfer = true;
    checkInHotelGuest(t.db(), stay);
    // A number of its own keeps the second stay from clashing with the first, so the building or
    // the room is what causes the refusal.
    stay.rsvNo = "H20260506009";
    stay.building = building;
    stay.room = room;
    QVERIFY_THROWS_EXCEPTION(SqlError, checkInHotelGuest(t.db(), stay));
    QCOMPARE(one(t.db(), "SELECT COUNT(*) FROM DA010MS"), QString("1"));
    // The second stay asks for a transfer too, since golfTransfer is still set, so a transfer row
    // written before the refusal would raise this count.
    QCOMPARE(one(t.db(), "SELECT COUNT(*) FROM DA050DT"), QString("1"));
}

void TestOutsideWriters::teeSheet()
{
    // Covers the number of slots, the step between them, the part of the day each slot gets, and
    // the two refusals.
    TestDb t;
    QVERIFY(t.withSchema());
    const int written = prepareTeeSheet(t.db(), kDate);
    // One slot per time on each of the two courses, OC and IC.
    QCOMPARE(written, 2 * int(teeSheetTimes().size()));
    QCOMPARE(teeSheetTimes().first(), QString("0600"));
    // The step is seven minutes, which the other tests depend on: 0703 is nine steps after 0600,
    // and 0701 falls between two slots.
    QCOMPARE(teeSheetTimes().at(1), QString("0607"));
    QVERIFY(teeSheetTimes().last() <= QString("1600"));
    QCOMPARE(column(t.db(), "SELECT DISTINCT STATUS_CODE FROM CX032MS"), QStringList{"OP"});
    // 1054 and 1101 are neighbours on the seven-minute grid, so these two checks pin the change
    // from part 1 to part 2 to the exact slot.
    QCOMPARE(one(t.db(), "SELECT BU_CODE FROM CX032MS WHERE COURSE_CODE = 'OC' AND TEE_TIME = '1054'"), QString("1"));
    QCOMPARE(one(t.db(), "SELECT BU_CODE FROM CX032MS WHERE COURSE_CODE = 'OC' AND TEE_TIME = '1101'"), QString("2"));
    QCOMPARE(one(t.db(), "SELECT BU_CODE FROM CX032MS WHERE COURSE_CODE = 'IC' AND TEE_TIME = '1506'"), QString("3"));
    QVERIFY_THROWS_EXCEPTION(SqlError, prepareTeeSheet(t.db(), kDate));   // once per date
    // Month 13 is not a date. A different value from the test date is needed here, because that
    // one would already be refused as a repeat.
    QVERIFY_THROWS_EXCEPTION(SqlError, prepareTeeSheet(t.db(), "20261301"));
}

void TestOutsideWriters::bookings()
{
    TestDb t;
    QVERIFY(t.withSchema());
    // The key has to be set before a booking is written, because the mobile number is protected on
    // the way in and FN_ZA010MS_04 reads it back on the same connection.
    resort_db::useProtectKey(t.db(), kKey);
    // The sheet comes first: a booking on a time that is not on it is refused.
    prepareTeeSheet(t.db(), kDate);

    const QString first = bookReservation(t.db(), booking("0703"));
    const QString second = bookReservation(t.db(), booking("0710", "NS"));
    const QString cancelled = bookReservation(t.db(), booking("0703", "RC"));   // the booked slot may carry a cancelled one
    // Numbers count up per come date with R and three digits, and a cancelled booking uses one up
    // like the others.
    QCOMPARE(first, kDate + "R001");
    QCOMPARE(second, kDate + "R002");
    QCOMPARE(cancelled, kDate + "R003");
    // The cancelled booking came last on 0703 and must not overwrite the state of the live one
    // there.
    QCOMPARE(one(t.db(), "SELECT STATUS_CODE FROM CX032MS WHERE COURSE_CODE = 'IC' AND TEE_TIME = '0703'"), QString("RV"));
    QCOMPARE(one(t.db(), "SELECT STATUS_CODE FROM CX032MS WHERE COURSE_CODE = 'IC' AND TEE_TIME = '0710'"), QString("NS"));
    QCOMPARE(one(t.db(), "SELECT STATUS_CODE FROM CA020MS WHERE RSV_NO = :R", {{"R", cancelled}}), QString("RC"));
    // the mobile number is stored protected and reads back through the database function
    const QString stored = one(t.db(), "SELECT MOBILE_NO FROM CA020MS WHERE RSV_NO = :R", {{"R", first}});
    // The prefix shows that the protected form was stored; the plain number starts with 0.
    QVERIFY2(stored.startsWith("E1:"), qPrintable(stored));
    QCOMPARE(one(t.db(), "SELECT FN_ZA010MS_04(MOBILE_NO) FROM CA020MS WHERE RSV_NO = :R", {{"R", first}}),
             QString("01012345678"));
    QCOMPARE(one(t.db(), "SELECT VIP_YN FROM CA020MS WHERE RSV_NO = :R", {{"R", first}}), QString("N"));
}

// 0703 is taken by the booking the test makes first. 0701 is not on the seven-minute grid. 0717 is
// on it and free, so the WI status alone causes that refusal.
void TestOutsideWriters::bookingRefusals_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("status");
    QTest::newRow("slot already booked") << "0703" << "RV";
    QTest::newRow("no such tee time") << "0701" << "RV";
    QTest::newRow("cancelled on no tee time") << "0701" << "RC";
    QTest::newRow("walk-in is not a booking") << "0717" << "WI";
}

// Makes one good booking and then the refused one; the count of 1 at the end shows that the
// refused booking left no row and the good one stayed.
void TestOutsideWriters::bookingRefusals()
{
    QFETCH(QString, time);
    QFETCH(QString, status);
    TestDb t;
    QVERIFY(t.withSchema());
    resort_db::useProtectKey(t.db(), kKey);
    prepareTeeSheet(t.db(), kDate);
    bookReservation(t.db(), booking("0703"));
    QVERIFY_THROWS_EXCEPTION(SqlError, bookReservation(t.db(), booking(time, status)));
    QCOMPARE(one(t.db(), "SELECT COUNT(*) FROM CA020MS"), QString("1"));
}

// Deposits are numbered per reservation: R1 gets 1 and 2, and R2 starts at 1 again.
void TestOutsideWriters::deposits()
{
    TestDb t;
    QVERIFY(t.withSchema());
    QCOMPARE(takeDeposit(t.db(), "R1", 100000, kDate), 1);
    // The flag makes this deposit not count: the balance read below is 100000 and not 130000,
    // though the row still takes number 2.
    QCOMPARE(takeDeposit(t.db(), "R1", 30000, kDate, true), 2);
    QCOMPARE(takeDeposit(t.db(), "R2", 5000, kDate), 1);
    QCOMPARE(one(t.db(), "SELECT FN_DZH030_02('R1') FROM DUAL"), QString("100000"));
}

// Builds the whole demo for a fixed day and checks it with queries of the kind a reader would
// make. The exact counts follow from the demo's rows, so a change to those rows usually means
// changing numbers here too.
void TestOutsideWriters::demoFrontDesk()
{
    // Declared before the database so that it is destroyed after it; the directory can be removed
    // only once the file in it has been closed.
    QTemporaryDir dir;
    TestDb t(dir.filePath("demo.db"));
    QVERIFY(t.withSchema());
    DemoOptions opt;
    // A fixed day keeps the result the same whenever the test runs, and the dates in the queries
    // below are counted from it.
    opt.today = QDate(2026, 5, 6);
    opt.protectKey = kKey;
    QString error;
    QVERIFY2(buildDemo(t.db(), opt, &error), qPrintable(error));
    QSqlDatabase& db = t.db();

    // tee sheets from three days back to a week ahead (the weeks before the past week have their own)
    QCOMPARE(column(db, "SELECT DISTINCT USE_DATE FROM CX032MS WHERE USE_DATE >= '20260503' ORDER BY USE_DATE").size(), 11);
    // The lower bound lies four days before the first expected sheet, so this also shows that no
    // sheet exists from 29 April to 2 May.
    QCOMPARE(one(db, "SELECT MIN(USE_DATE) || '-' || MAX(USE_DATE) FROM CX032MS WHERE USE_DATE >= '20260429'"),
             QString("20260503-20260513"));

    // every booking sits on a tee time of the sheet; a live one holds it in its own state
    QCOMPARE(one(db, "SELECT COUNT(*) FROM CA020MS R LEFT JOIN CX032MS S ON S.USE_DATE = R.COME_DATE"
                     " AND S.COURSE_CODE = R.COURSE_CODE AND S.TEE_TIME = R.COME_TIME WHERE S.USE_DATE IS NULL"),
             QString("0"));
    // Cancelled bookings are left out because their slot may be held by another booking or by
    // none.
    QCOMPARE(one(db, "SELECT COUNT(*) FROM CA020MS R JOIN CX032MS S ON S.USE_DATE = R.COME_DATE"
                     " AND S.COURSE_CODE = R.COURSE_CODE AND S.TEE_TIME = R.COME_TIME"
                     " WHERE R.STATUS_CODE <> 'RC' AND S.STATUS_CODE <> R.STATUS_CODE"),
             QString("0"));
    // Today must show each of the three booking states at least once; the status is passed as the
    // failure message to tell which one is absent.
    for (const char* status : {"RV", "NS", "RC"})
        QVERIFY2(one(db, "SELECT COUNT(*) FROM CA020MS WHERE COME_DATE = '20260506' AND STATUS_CODE = :S", {{"S", status}})
                     .toInt() > 0,
                 status);
    QCOMPARE(one(db, "SELECT COUNT(*) FROM CA022MS WHERE UPJANG_CODE = '2001'"), QString("4"));
    QCOMPARE(column(db, "SELECT FN_DZH030_02(RSV_NO) FROM CA020MS WHERE FN_DZH030_02(RSV_NO) > 0 ORDER BY RSV_NO"),
             (QStringList{"100000", "200000"}));

    // visits: each has its green-fee line; the unpaid ones hold their lockers, one open visit per locker
    // today 26 (three of them the interrupted pay-locker group), 7 on each of the two days played before, 20 yesterday
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HA010MS WHERE SALE_DATE = '20260506'"), QString("26"));
    // The days add up from the comment above: 7 + 7 + 20 + 26 = 60.
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HA010MS WHERE SALE_DATE >= '20260503'"), QString("60"));
    // Looks for visits without a green-fee line, matching on the full visit key of date, locker
    // and sequence, because a locker is used again on other days.
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HA010MS V WHERE NOT EXISTS (SELECT 1 FROM HA020MS L"
                     " WHERE L.SALE_DATE = V.SALE_DATE AND L.LOCKER_NO = V.LOCKER_NO"
                     " AND L.LOCKER_SEQ = V.LOCKER_SEQ AND L.MENU_GUBUN = '21')"),
             QString("0"));
    // Read together with the next check: 17 unpaid visits with a locker in state I, out of 17
    // unpaid visits in total, leaves none without its locker.
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HA010MS V JOIN HA200MS L ON L.LOCKER_NO = V.LOCKER_NO"
                     " WHERE V.PAY_YN = 'N' AND L.LOCKER_STAT = 'I'"),
             QString("17"));
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HA010MS WHERE PAY_YN = 'N'"), QString("17"));
    QCOMPARE(one(db, "SELECT COUNT(*) FROM (SELECT LOCKER_NO FROM HA010MS WHERE PAY_YN = 'N'"
                     " GROUP BY LOCKER_NO HAVING COUNT(*) > 1) X"),
             QString("0"));
    // a paid visit's locker stays "I" (the board counts it vacant again)
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HA200MS WHERE LOCKER_STAT = 'I'"), QString("25"));
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HA200MS L WHERE LOCKER_STAT = 'I' AND NOT EXISTS (SELECT 1 FROM HA010MS V"
                     " WHERE V.LOCKER_NO = L.LOCKER_NO)"),
             QString("0"));
    // The inner join drops a visit that has no booking or differs from it in date, course or time,
    // so equality with the plain count means that none does.
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HA010MS V JOIN CA020MS R ON R.RSV_NO = V.RSV_NO"
                     " WHERE R.COME_DATE = V.SALE_DATE AND R.COURSE_CODE = V.COME_COURSE AND R.COME_TIME = V.COME_TIME"),
             one(db, "SELECT COUNT(*) FROM HA010MS"));
    // the group's visitors carry the event, which is confirmed for the day, and charge its account
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HA010MS V JOIN FA010MS E ON E.EVENT_NO = V.EVENT_NO"
                     " JOIN BB010MS B ON B.MEMBER_NO = E.EVENT_NO"
                     " WHERE E.CONFIRM_DATE IS NOT NULL AND E.CANCEL_DATE IS NULL"
                     "   AND V.SALE_DATE BETWEEN E.DATE_FROM AND E.DATE_TO"),
             one(db, "SELECT COUNT(*) FROM HA010MS WHERE EVENT_NO IS NOT NULL"));
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HA010MS WHERE EVENT_NO IS NOT NULL AND SALE_DATE = '20260506'"), QString("4"));
    // The account charged is the event if the visit has one, otherwise the member. The '-' makes
    // two NULLs compare as equal, so a visitor with neither must have a line with no account.
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HA020MS L JOIN HA010MS V ON V.SALE_DATE = L.SALE_DATE"
                     " AND V.LOCKER_NO = L.LOCKER_NO AND V.LOCKER_SEQ = L.LOCKER_SEQ"
                     " WHERE COALESCE(L.ACCEPT_MEMBER_NO, '-') <> COALESCE(V.EVENT_NO, V.MEMBER_NO, '-')"),
             QString("0"));
    // the members' team has its game information confirmed, nobody assigned yet
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HA011MS WHERE CADY_NO IS NULL"), QString("2"));
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HA012MS WHERE CART_NO IS NULL"), QString("1"));

    // lockers: women, men, both
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HA200MS"), QString("373"));
    // 373 lockers within 001 to 420 means the numbering has gaps. The zero padding lets MIN and
    // MAX on text give the numeric order.
    QCOMPARE(one(db, "SELECT MIN(LOCKER_NO) || '-' || MAX(LOCKER_NO) FROM HA200MS"), QString("001-420"));

    // closing: the past week closed but the day before yesterday, today open
    QCOMPARE(column(db, "SELECT SALE_DATE FROM HC010MS WHERE CLOSE_YN = 'Y' AND SALE_DATE >= '20260429' ORDER BY SALE_DATE")
                 .size(),
             6);
    // The skipped day has a row that says N, whereas today has no row at all, as the next check
    // shows. Both count as open, so a reader has to cope with either form.
    QCOMPARE(one(db, "SELECT CLOSE_YN FROM HC010MS WHERE SALE_DATE = '20260504'"), QString("N"));
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HC010MS WHERE SALE_DATE >= '20260506'"), QString("0"));

    // holes and caddies
    QCOMPARE(column(db, "SELECT COURSE_GUBUN || ':' || COUNT(*) || ':' || SUM(PAR) FROM HF010MS"
                        " GROUP BY COURSE_GUBUN ORDER BY COURSE_GUBUN"),
             (QStringList{"IC:9:36", "OC:9:36"}));
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HE010MS WHERE JAEJIK_GUBUN = 'C' AND TOISA_DATE IS NULL"), QString("20"));
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HE010MS WHERE JAEJIK_GUBUN = 'H' AND TOISA_DATE IS NOT NULL"), QString("2"));
    // Equal to the 20 caddies without a leaving date counted above.
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HE020MS A JOIN HE010MS C ON C.CADY_NO = A.CADY_NO"
                     " WHERE A.WORK_DATE = '20260506' AND C.JAEJIK_GUBUN = 'C'"),
             QString("20"));
    // Reading 13 characters back shows that the demo stored the value with the key it was given
    // and that the connection can still undo it.
    QVERIFY(one(db, "SELECT FN_ZA010MS_04(ID_NO) FROM HE010MS WHERE CADY_NO = '00001'").size() == 13);
}

// The test class is declared in this source file, so the moc output has to be included after it
// for the class to link.
QTEST_MAIN(TestOutsideWriters)
#include "tst_outside_writers.moc"
