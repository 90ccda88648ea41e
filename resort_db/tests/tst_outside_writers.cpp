// The stand-ins of the reservation system and the deposit ledger, and the
// demo rows of the front desk written with them: what the desk's readers
// rely on must hold.

#include "TestDb.h"
#include "resort_db/Demo.h"
#include "resort_db/OutsideWriters.h"
#include "resort_db/SqlUtil.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace resort_db;

namespace {

const QString kDate = QStringLiteral("20260506");
const QString kKey = QStringLiteral("writer-test-key");

QStringList column(QSqlDatabase& db, const QString& sql, const QVariantMap& params = {})
{
    QStringList values;
    QSqlQuery q = exec(db, sql, params);
    while (q.next())
        values << q.value(0).toString();
    return values;
}

QString one(QSqlDatabase& db, const QString& sql, const QVariantMap& params = {})
{
    return scalarText(db, sql, params);
}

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

class TestOutsideWriters : public QObject {
    Q_OBJECT

private slots:
    void teeSheet();
    void bookings();
    void bookingRefusals_data();
    void bookingRefusals();
    void deposits();

    void demoFrontDesk();
};

void TestOutsideWriters::teeSheet()
{
    TestDb t;
    QVERIFY(t.withSchema());
    const int written = prepareTeeSheet(t.db(), kDate);
    QCOMPARE(written, 2 * int(teeSheetTimes().size()));
    QCOMPARE(teeSheetTimes().first(), QString("0600"));
    QCOMPARE(teeSheetTimes().at(1), QString("0607"));
    QVERIFY(teeSheetTimes().last() <= QString("1600"));
    QCOMPARE(column(t.db(), "SELECT DISTINCT STATUS_CODE FROM CX032MS"), QStringList{"OP"});
    QCOMPARE(one(t.db(), "SELECT BU_CODE FROM CX032MS WHERE COURSE_CODE = 'OC' AND TEE_TIME = '1054'"), QString("1"));
    QCOMPARE(one(t.db(), "SELECT BU_CODE FROM CX032MS WHERE COURSE_CODE = 'OC' AND TEE_TIME = '1101'"), QString("2"));
    QCOMPARE(one(t.db(), "SELECT BU_CODE FROM CX032MS WHERE COURSE_CODE = 'IC' AND TEE_TIME = '1506'"), QString("3"));
    QVERIFY_THROWS_EXCEPTION(SqlError, prepareTeeSheet(t.db(), kDate));   // once per date
    QVERIFY_THROWS_EXCEPTION(SqlError, prepareTeeSheet(t.db(), "20261301"));
}

void TestOutsideWriters::bookings()
{
    TestDb t;
    QVERIFY(t.withSchema());
    exec(t.db(), "INSERT INTO ZX090MS (SETTING_KEY, SETTING_VALUE) VALUES ('PROTECT_KEY', :K)", {{"K", kKey}});
    prepareTeeSheet(t.db(), kDate);

    const QString first = bookReservation(t.db(), booking("0703"));
    const QString second = bookReservation(t.db(), booking("0710", "NS"));
    const QString cancelled = bookReservation(t.db(), booking("0703", "RC"));   // the booked slot may carry a cancelled one
    QCOMPARE(first, kDate + "R001");
    QCOMPARE(second, kDate + "R002");
    QCOMPARE(cancelled, kDate + "R003");
    QCOMPARE(one(t.db(), "SELECT STATUS_CODE FROM CX032MS WHERE COURSE_CODE = 'IC' AND TEE_TIME = '0703'"), QString("RV"));
    QCOMPARE(one(t.db(), "SELECT STATUS_CODE FROM CX032MS WHERE COURSE_CODE = 'IC' AND TEE_TIME = '0710'"), QString("NS"));
    QCOMPARE(one(t.db(), "SELECT STATUS_CODE FROM CA020MS WHERE RSV_NO = :R", {{"R", cancelled}}), QString("RC"));
    // the mobile number is stored protected and reads back through the database function
    const QString stored = one(t.db(), "SELECT MOBILE_NO FROM CA020MS WHERE RSV_NO = :R", {{"R", first}});
    QVERIFY2(stored.startsWith("E1:"), qPrintable(stored));
    QCOMPARE(one(t.db(), "SELECT FN_ZA010MS_04(MOBILE_NO) FROM CA020MS WHERE RSV_NO = :R", {{"R", first}}),
             QString("01012345678"));
    QCOMPARE(one(t.db(), "SELECT VIP_YN FROM CA020MS WHERE RSV_NO = :R", {{"R", first}}), QString("N"));
}

void TestOutsideWriters::bookingRefusals_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("status");
    QTest::newRow("slot already booked") << "0703" << "RV";
    QTest::newRow("no such tee time") << "0701" << "RV";
    QTest::newRow("cancelled on no tee time") << "0701" << "RC";
    QTest::newRow("walk-in is not a booking") << "0717" << "WI";
}

void TestOutsideWriters::bookingRefusals()
{
    QFETCH(QString, time);
    QFETCH(QString, status);
    TestDb t;
    QVERIFY(t.withSchema());
    exec(t.db(), "INSERT INTO ZX090MS (SETTING_KEY, SETTING_VALUE) VALUES ('PROTECT_KEY', :K)", {{"K", kKey}});
    prepareTeeSheet(t.db(), kDate);
    bookReservation(t.db(), booking("0703"));
    QVERIFY_THROWS_EXCEPTION(SqlError, bookReservation(t.db(), booking(time, status)));
    QCOMPARE(one(t.db(), "SELECT COUNT(*) FROM CA020MS"), QString("1"));
}

void TestOutsideWriters::deposits()
{
    TestDb t;
    QVERIFY(t.withSchema());
    QCOMPARE(takeDeposit(t.db(), "R1", 100000, kDate), 1);
    QCOMPARE(takeDeposit(t.db(), "R1", 30000, kDate, true), 2);
    QCOMPARE(takeDeposit(t.db(), "R2", 5000, kDate), 1);
    QCOMPARE(one(t.db(), "SELECT FN_DZH030_02('R1') FROM DUAL"), QString("100000"));
}

void TestOutsideWriters::demoFrontDesk()
{
    QTemporaryDir dir;
    TestDb t(dir.filePath("demo.db"));
    QVERIFY(t.withSchema());
    DemoOptions opt;
    opt.today = QDate(2026, 5, 6);
    opt.protectKey = kKey;
    QString error;
    QVERIFY2(buildDemo(t.db(), opt, &error), qPrintable(error));
    QSqlDatabase& db = t.db();

    // tee sheets from three days back to a week ahead
    QCOMPARE(column(db, "SELECT DISTINCT USE_DATE FROM CX032MS ORDER BY USE_DATE").size(), 11);
    QCOMPARE(one(db, "SELECT MIN(USE_DATE) || '-' || MAX(USE_DATE) FROM CX032MS"), QString("20260503-20260513"));

    // every booking sits on a tee time of the sheet; a live one holds it in its own state
    QCOMPARE(one(db, "SELECT COUNT(*) FROM CA020MS R LEFT JOIN CX032MS S ON S.USE_DATE = R.COME_DATE"
                     " AND S.COURSE_CODE = R.COURSE_CODE AND S.TEE_TIME = R.COME_TIME WHERE S.USE_DATE IS NULL"),
             QString("0"));
    QCOMPARE(one(db, "SELECT COUNT(*) FROM CA020MS R JOIN CX032MS S ON S.USE_DATE = R.COME_DATE"
                     " AND S.COURSE_CODE = R.COURSE_CODE AND S.TEE_TIME = R.COME_TIME"
                     " WHERE R.STATUS_CODE <> 'RC' AND S.STATUS_CODE <> R.STATUS_CODE"),
             QString("0"));
    for (const char* status : {"RV", "NS", "RC"})
        QVERIFY2(one(db, "SELECT COUNT(*) FROM CA020MS WHERE COME_DATE = '20260506' AND STATUS_CODE = :S", {{"S", status}})
                     .toInt() > 0,
                 status);
    QCOMPARE(one(db, "SELECT COUNT(*) FROM CA022MS WHERE UPJANG_CODE = '2001'"), QString("4"));
    QCOMPARE(one(db, "SELECT MAX(FN_DZH030_02(RSV_NO)) FROM CA020MS"), QString("100000"));

    // visits: each has its green-fee line and holds its locker; none settled
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HA010MS"), QString("7"));
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HA010MS V WHERE NOT EXISTS (SELECT 1 FROM HA020MS L"
                     " WHERE L.SALE_DATE = V.SALE_DATE AND L.LOCKER_NO = V.LOCKER_NO"
                     " AND L.LOCKER_SEQ = V.LOCKER_SEQ AND L.MENU_GUBUN = '21')"),
             QString("0"));
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HA010MS V JOIN HA200MS L ON L.LOCKER_NO = V.LOCKER_NO"
                     " WHERE V.PAY_YN = 'N' AND L.LOCKER_STAT = 'I'"),
             QString("7"));
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HA200MS WHERE LOCKER_STAT = 'I'"), QString("7"));
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HA010MS V JOIN CA020MS R ON R.RSV_NO = V.RSV_NO"
                     " WHERE R.COME_DATE = V.SALE_DATE AND R.COURSE_CODE = V.COME_COURSE AND R.COME_TIME = V.COME_TIME"),
             QString("7"));
    // the group's visitors carry the event, which is confirmed for the day, and charge its account
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HA010MS V JOIN FA010MS E ON E.EVENT_NO = V.EVENT_NO"
                     " JOIN BB010MS B ON B.MEMBER_NO = E.EVENT_NO"
                     " WHERE E.CONFIRM_DATE IS NOT NULL AND E.CANCEL_DATE IS NULL"
                     "   AND V.SALE_DATE BETWEEN E.DATE_FROM AND E.DATE_TO"),
             QString("4"));
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HA020MS L JOIN HA010MS V ON V.SALE_DATE = L.SALE_DATE"
                     " AND V.LOCKER_NO = L.LOCKER_NO AND V.LOCKER_SEQ = L.LOCKER_SEQ"
                     " WHERE COALESCE(L.ACCEPT_MEMBER_NO, '-') <> COALESCE(V.EVENT_NO, V.MEMBER_NO, '-')"),
             QString("0"));
    // the members' team has its game information confirmed, nobody assigned yet
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HA011MS WHERE CADY_NO IS NULL"), QString("2"));
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HA012MS WHERE CART_NO IS NULL"), QString("1"));

    // lockers: women, men, both
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HA200MS"), QString("373"));
    QCOMPARE(one(db, "SELECT MIN(LOCKER_NO) || '-' || MAX(LOCKER_NO) FROM HA200MS"), QString("001-420"));

    // closing: the past week closed but the day before yesterday, today open
    QCOMPARE(column(db, "SELECT SALE_DATE FROM HC010MS WHERE CLOSE_YN = 'Y' ORDER BY SALE_DATE").size(), 6);
    QCOMPARE(one(db, "SELECT CLOSE_YN FROM HC010MS WHERE SALE_DATE = '20260504'"), QString("N"));
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HC010MS WHERE SALE_DATE >= '20260506'"), QString("0"));

    // holes and caddies
    QCOMPARE(column(db, "SELECT COURSE_GUBUN || ':' || COUNT(*) || ':' || SUM(PAR) FROM HF010MS"
                        " GROUP BY COURSE_GUBUN ORDER BY COURSE_GUBUN"),
             (QStringList{"IC:9:36", "OC:9:36"}));
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HE010MS WHERE JAEJIK_GUBUN = 'C' AND TOISA_DATE IS NULL"), QString("20"));
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HE010MS WHERE JAEJIK_GUBUN = 'H' AND TOISA_DATE IS NOT NULL"), QString("2"));
    QCOMPARE(one(db, "SELECT COUNT(*) FROM HE020MS A JOIN HE010MS C ON C.CADY_NO = A.CADY_NO"
                     " WHERE A.WORK_DATE = '20260506' AND C.JAEJIK_GUBUN = 'C'"),
             QString("20"));
    QVERIFY(one(db, "SELECT FN_ZA010MS_04(ID_NO) FROM HE010MS WHERE CADY_NO = '00001'").size() == 13);
}

QTEST_MAIN(TestOutsideWriters)
#include "tst_outside_writers.moc"
