// The tee sheet reads the day's bookings with their names apart and joins
// them to the slots: it answers what the statement that joined the names to
// every slot answered (kept here as it was), on every booked day of the
// demo, both courses, the protected phones decoded.
#include "HAI010Sql.h"
#include "SqlNames.h"
#include "SqlQuery.h"
#include "support/demo_day.h"
#include <QtTest>

namespace {

// Only T is limited by WHERE, so a slot without a counted booking stays as one row with the R
// columns null. The CASE tests on R.RSV_NO keep the names and the phone null and the deposit 0
// there, whatever the joined code names give. Two bookings at one time make two rows, put in a
// fixed order by RSV_NO, which a row by row comparison needs.
const char kFormerTeeSheetSql[] =
    "SELECT T.TEE_TIME,"
    "       R.GUEST_NAME AS RSV_NAME,"
    "       R.MEMBER_NO,"
    "       CASE WHEN R.RSV_NO IS NULL THEN NULL"
    "            ELSE CN1.CODE_NAME END AS CHARGE_GUBUN_NAME,"
    "       CASE WHEN R.RSV_NO IS NULL THEN NULL ELSE CN2.CODE_NAME END AS VIP_YN_NAME,"
    "       CASE WHEN V.VISIT_CNT > 0 THEN 'Y' ELSE ' ' END AS VISIT_YN,"
    "       R.RSV_NO,"
    "       CASE WHEN R.RSV_NO IS NULL THEN 0 ELSE " GOLF_DEPOSIT_SQL("R.RSV_NO") " END AS RSV_AMT,"
    "       T.COURSE_CODE,"
    "       R.CHARGE_GUBUN, R.RATE_GUBUN, R.VIP_YN, R.GUEST_TYPE, R.PERSON_CNT, R.RSV_GUBUN,"
    "       R.ACCEPT_NAME, R.ACCEPT_TEL_NO, R.REMARKS,"
    "       R.GUEST_NAME,"
    "       CASE WHEN R.RSV_NO IS NULL THEN NULL ELSE FN_ZA010MS_04(R.MOBILE_NO) END AS GUEST_TEL_NO,"
    "       A.SALEINLOT_CNT"
    "  FROM CX032MS T"
    "  LEFT JOIN CA020MS R ON R.COME_DATE = T.USE_DATE AND R.COURSE_CODE = T.COURSE_CODE"
    "        AND R.COME_TIME = T.TEE_TIME"
    "        AND R.STATUS_CODE IN (SELECT DETAIL FROM ZX010MS WHERE HEAD = :CCH_RSV_STATUS_CODE AND ITEM7 = 'Y')"
    "  LEFT JOIN (SELECT COME_COURSE, COME_TIME, COUNT(LOCKER_NO) AS VISIT_CNT"
    "               FROM HA010MS WHERE SALE_DATE = :COME_DATE"
    "              GROUP BY COME_COURSE, COME_TIME) V"
    "        ON V.COME_COURSE = T.COURSE_CODE AND V.COME_TIME = T.TEE_TIME"
    "  LEFT JOIN AA010MS A ON A.MEMBER_NO = SUBSTR(R.MEMBER_NO, 1, 8)"
    GOLF_CODE_NAME_JOIN("CN1", ":CCH_CHARGE_GUBUN", "R.CHARGE_GUBUN")
    GOLF_CODE_NAME_JOIN("CN2", ":CCH_VIP_YN", "R.VIP_YN")
    " WHERE T.USE_DATE = :COME_DATE AND T.COURSE_CODE = :COURSE_CODE"
    "   AND T.STATUS_CODE IN (SELECT DETAIL FROM ZX010MS WHERE HEAD = :CCH_TIME_STATUS_CODE AND ITEM4 = 'Y')"
    " ORDER BY T.TEE_TIME, R.RSV_NO";

// Runs either statement with the same binding, so both have to take the parameters bindTeeSheet
// sets. The column names are copied only when the caller passes a list for them.
QVector<QStringList> sheet(const char* sql, const QString& date, const QString& course, QStringList* fields = nullptr)
{
    SqlQuery q;
    q.setSql(QString::fromLatin1(sql));
    hai010sql::bindTeeSheet(q, date, course);
    q.open();
    if (fields)
        *fields = q.fieldNames();
    return q.rows();
}

// Takes the days from the bookings whatever their status, so a day whose bookings are all left out
// by the status condition is compared too.
QStringList bookedDays()
{
    SqlQuery q;
    q.setSql(QStringLiteral("SELECT DISTINCT COME_DATE FROM CA020MS ORDER BY COME_DATE"));
    q.open();
    QStringList days;
    for (const QStringList& r : q.rows())
        days << r.value(0);
    return days;
}

} // namespace

class TestTeeSheetSql : public QObject {
    Q_OBJECT
private slots:
    // Equal answers alone prove little, as two empty sheets are equal too. The counters therefore
    // show that the compared rows held bookings, decoded phones and charge names.
    void answersAsTheNamesJoinedToEverySlot()
    {
        // Declared first so that it outlives the queries below, which read the data it builds.
        hai030::DemoDay demo(QTime(9, 0));
        QString error;
        QVERIFY2(demo.build(QStringLiteral("tee-sheet-test-key"), &error), qPrintable(error));
        const QStringList days = bookedDays();
        // Without a booked day the loops would compare nothing.
        QVERIFY(!days.isEmpty());
        int booked = 0, phones = 0, named = 0;
        for (const QString& day : days) {
            for (const QString& course : {QStringLiteral("IC"), QStringLiteral("OC")}) {
                QStringList fields;
                const QVector<QStringList> expected = sheet(kFormerTeeSheetSql, day, course);
                const QVector<QStringList> actual = sheet(hai010sql::kTeeSheetSql, day, course, &fields);
                // Compares the values by position and the rows in order. A difference leaves the
                // method at once, so later days and courses are not tried.
                QCOMPARE(actual, expected);
                const qsizetype rsv = fields.indexOf(QStringLiteral("RSV_NO"));
                const qsizetype tel = fields.indexOf(QStringLiteral("GUEST_TEL_NO"));
                const qsizetype name = fields.indexOf(QStringLiteral("CHARGE_GUBUN_NAME"));
                // indexOf gives -1 for a missing column, and value(-1) would read as an empty
                // text, hiding the cause behind a zero counter.
                QVERIFY(rsv >= 0 && tel >= 0 && name >= 0);
                for (const QStringList& r : actual) {
                    // Each test adds 0 or 1.
                    booked += !r.value(rsv).isEmpty();
                    // A phone still beginning with "E1:" does not count as decoded: "E1:abc" adds
                    // 0, "010" adds 1.
                    phones += !r.value(tel).isEmpty() && !r.value(tel).startsWith(QLatin1String("E1:"));
                    named += !r.value(name).isEmpty();
                }
            }
        }
        QVERIFY2(booked > 0, "the demo books tee times");
        QVERIFY2(phones > 0, "some booking's phone is decoded");
        QVERIFY2(named > 0, "some booking's charge kind is named");
    }
};

// The Q_OBJECT class lives in a .cpp, so its moc output has to be included below.
QTEST_MAIN(TestTeeSheetSql)
#include "tst_tee_sheet_sql.moc"
