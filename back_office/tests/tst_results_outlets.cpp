// The member and group results read each visit's outlet bills beside the
// visit; they answer what the statements answered that grouped every bill
// of the period first (kept here as they were), on the demo's days with the
// whole history and with date bounds.
#include "FormSupport.h"
#include "HES010.h"
#include "HES020.h"
#include "HES030.h"
#include "HES040.h"
#include "Runtime.h"
#include "SqlQuery.h"
#include "resort_db/Demo.h"
#include "support/TestDb.h"
#include "support/TestUi.h"
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// A fixed day, so that the demo's history does not move with the day of the run and the date
// bounds below keep falling inside it.
const QDate kToday(2026, 5, 6);

// The visits' amounts as they were read: every outlet bill of the period
// grouped per visit, then joined.
QString formerVisitAmountsSql(const QString& account, const QString& lineCondition)
{
    // Both inner selects are reduced to one row per visit before they are joined; otherwise a
    // visit with several bills would count its fees several times. The left join keeps visits
    // without a bill, and COALESCE gives them 0. The period stands twice, once for the lines and
    // once for the bills. The four texts are put in by one arg() call, so a percent sign inside
    // one of them is not taken for a place marker.
    return QStringLiteral(
               "(SELECT L.SALE_DATE, L.ACCOUNT_NO, L.LOCKER_NO, L.LOCKER_SEQ, L.GREEN_FEE, L.CART_FEE, L.RENT_FEE,"
               "        COALESCE(O.SALE_AMT, 0) AS SALE_AMT"
               "   FROM (SELECT SALE_DATE, %1 AS ACCOUNT_NO, LOCKER_NO, LOCKER_SEQ,"
               "                SUM(CASE WHEN MENU_GUBUN = :CCD_MENU_GUBUN_GREEN_FEE THEN SALE_AMT ELSE 0 END) AS GREEN_FEE,"
               "                SUM(CASE WHEN MENU_GUBUN = :CCD_MENU_GUBUN_CART_FEE THEN SALE_AMT ELSE 0 END) AS CART_FEE,"
               "                SUM(CASE WHEN MENU_GUBUN = :CCD_MENU_GUBUN_RENT_FEE THEN SALE_AMT ELSE 0 END) AS RENT_FEE"
               "           FROM HA020MS"
               "          WHERE %2 AND %3"
               "          GROUP BY SALE_DATE, %1, LOCKER_NO, LOCKER_SEQ) L"
               "   LEFT JOIN (SELECT SALE_DATE, DECI_LOCKER_NO, DECI_LOCKER_SEQ, SUM(SALE_AMT) AS SALE_AMT"
               "                FROM HA030MS"
               "               WHERE %4 AND SALE_YN = 'Y'"
               "                 AND UPJANG_CODE NOT IN (:TCC_GOLF_ETCSALE, :TCC_GOLF_VIRTUALENTR)"
               "                 AND DECI_LOCKER_NO IS NOT NULL"
               "               GROUP BY SALE_DATE, DECI_LOCKER_NO, DECI_LOCKER_SEQ) O"
               "          ON O.SALE_DATE = L.SALE_DATE AND O.DECI_LOCKER_NO = L.LOCKER_NO"
               "         AND O.DECI_LOCKER_SEQ = L.LOCKER_SEQ)")
        .arg(account, results::PeriodSql(QStringLiteral("SALE_DATE")), lineCondition,
             results::PeriodSql(QStringLiteral("SALE_DATE")));
}

// Runs either statement with the same bindings, so a difference in the rows can only come from the
// text. An empty date leaves that side of the period open. An empty param means the statement has
// no number to bind.
QVector<QStringList> read(const QString& sql, const QString& from, const QString& to, const QString& param,
                          const QString& number, QStringList* fields = nullptr)
{
    SqlQuery q;
    q.setSql(sql);
    results::BindFixedCodes(q);
    q.setParam(QStringLiteral("DATE_FROM"), from);
    q.setParam(QStringLiteral("DATE_TO"), to);
    if (!param.isEmpty())
        q.setParam(param, number);
    q.open();
    if (fields)
        *fields = q.fieldNames();
    return q.rows();
}

// The first field of every row; used to pick the numbers to ask for.
QStringList column(const QString& sql)
{
    SqlQuery q;
    q.setSql(sql);
    q.open();
    QStringList out;
    for (const QStringList& r : q.rows())
        out << r.value(0);
    return out;
}

using Make = std::function<TfrmHZS000*()>;

} // namespace

// Lets a test data column carry the factory through addColumn() and QFETCH. The macro has to stand
// at global scope, after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Make)

class TestResultsOutlets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }

    void answersAsTheGroupedBills_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("param");   // the screen's number, none for a list of all
        QTest::addColumn<QString>("numbers");  // the numbers asked, most lines first
        // The three members with the most lines. The number breaks ties, so the choice is the same
        // on every run. It is kept as SQL because the demo is only built inside the test.
        const QString members = QStringLiteral(
            "SELECT MEMBER_NO FROM HA020MS WHERE MEMBER_NO IS NOT NULL"
            " GROUP BY MEMBER_NO ORDER BY COUNT(*) DESC, MEMBER_NO LIMIT 3");
        const QString groups = QStringLiteral(
            "SELECT ACCEPT_MEMBER_NO FROM HA020MS WHERE ACCEPT_MEMBER_NO LIKE '41%'"
            " GROUP BY ACCEPT_MEMBER_NO ORDER BY COUNT(*) DESC, ACCEPT_MEMBER_NO LIMIT 3");
        // The form is not made here but by a factory, as it needs the runtime and the database
        // that the test sets up first. Account and condition must be what the screen itself passes
        // to VisitAmountsSql(), or its text will not be found in the screen's statement.
        QTest::newRow("HES010") << Make([] { return static_cast<TfrmHZS000*>(createForm<TfrmHES010>()); })
                                << "MEMBER_NO" << "MEMBER_NO IS NOT NULL" << QString() << QString();
        QTest::newRow("HES020") << Make([] { return static_cast<TfrmHZS000*>(createForm<TfrmHES020>()); })
                                << "MEMBER_NO" << "MEMBER_NO = :MEMBER_NO" << "MEMBER_NO" << members;
        QTest::newRow("HES030") << Make([] { return static_cast<TfrmHZS000*>(createForm<TfrmHES030>()); })
                                << "ACCEPT_MEMBER_NO"
                                << "ACCEPT_MEMBER_NO IS NOT NULL AND SUBSTR(ACCEPT_MEMBER_NO, 1, 2) = :CCD_EVENT_NO_HEAD"
                                << QString() << QString();
        QTest::newRow("HES040") << Make([] { return static_cast<TfrmHZS000*>(createForm<TfrmHES040>()); })
                                << "ACCEPT_MEMBER_NO" << "ACCEPT_MEMBER_NO = :EVENT_NO" << "EVENT_NO" << groups;
    }

    void answersAsTheGroupedBills()
    {
        QFETCH(Make, make);
        QFETCH(QString, account);
        QFETCH(QString, condition);
        QFETCH(QString, param);
        QFETCH(QString, numbers);
        TestRuntime rt;
        TestDb db;
        resort_db::DemoOptions options;
        options.today = kToday;
        QString error;
        QSqlDatabase conn = db.dm().connection();
        QVERIFY2(resort_db::buildDemo(conn, options, &error), qPrintable(error));
        // Made only after the demo is built, and owned through the common base class.
        std::unique_ptr<TfrmHZS000> f(make());
        // The statement is taken from the live screen, so the test follows later changes to the
        // rest of it.
        const QString sql = f->qryQuery.sql();
        const QString now = results::VisitAmountsSql(account, condition);
        // Without this check a text that no longer matches would leave the replace below without
        // effect, and the statement would be compared with itself.
        QVERIFY2(sql.contains(now), "the screen reads the visits' amounts");
        QString former = sql;
        former.replace(now, formerVisitAmountsSql(account, condition));
        // A list of all has no number to ask for: one pass with an empty string, which goes with
        // the empty param in read().
        const QStringList asked = numbers.isEmpty() ? QStringList{QString()} : column(numbers);
        // An empty list would skip the loop and compare nothing.
        QVERIFY(!asked.isEmpty());
        int rows = 0;
        int outlets = 0;
        for (const QString& number : asked) {
            // Both ends open, only a start, only an end, and a closed month, so each bound is
            // tried with and without the other.
            for (const auto& [from, to] : {std::pair{QString(), QString()}, std::pair{QStringLiteral("20260401"), QString()},
                                           std::pair{QString(), QStringLiteral("20260415")},
                                           std::pair{QStringLiteral("20260301"), QStringLiteral("20260331")}}) {
                const QVector<QStringList> expected = read(former, from, to, param, number);
                QStringList fields;
                const QVector<QStringList> actual = read(sql, from, to, param, number, &fields);
                // Compares the rows in their order, so the sorting has to agree as well as the
                // amounts.
                QCOMPARE(actual, expected);
                rows += int(actual.size());
                // Found by name, since the four screens need not have the column in the same
                // place.
                const qsizetype saleAmt = fields.indexOf(QStringLiteral("SALE_AMT"));
                QVERIFY(saleAmt >= 0);
                // Counts the rows whose outlet amount is not 0, the value a visit without bills
                // gets.
                for (const QStringList& r : actual)
                    outlets += r.value(saleAmt) != QLatin1String("0");
            }
        }
        // Two empty answers would also be equal, so the rows are counted over all numbers and
        // periods.
        QVERIFY2(rows > 0, "the demo's history lists something");
        // If every amount were 0, the replaced part of the statement would not have been put to
        // the test.
        QVERIFY2(outlets > 0, "some visit has outlet bills");
    }
};

QTEST_MAIN(TestResultsOutlets)
#include "tst_results_outlets.moc"
