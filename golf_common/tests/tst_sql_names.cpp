// The per-row look-ups written into statements (the subquery and the join)
// answer as the functions do:
// every code of the demo under every head, looked up as stored, trimmed,
// padded, unknown and NULL, with duplicate trimmed codes ordered by their
// sort sequence (none first) and an empty name; the deposits of every
// reservation, cancelled ones left out.
#include "GolfQueries.h"
#include "SqlNames.h"
#include "SqlQuery.h"
#include "resort_db/Demo.h"
#include "support/TestDb.h"
#include <QtTest>

namespace {
bool loadDemo(TestDb& db, QString* error)
{
    resort_db::DemoOptions options;
    options.today = QDate(2026, 5, 6);
    QSqlDatabase conn = db.dm().connection();
    return resort_db::buildDemo(conn, options, error);
}
}  // namespace

class TestSqlNames : public QObject {
    Q_OBJECT
private slots:
    void codeNamesAndDepositsAnswerAsTheFunctions();
    void oneVisitReadsAsItsDaysRow();
};

void TestSqlNames::codeNamesAndDepositsAnswerAsTheFunctions()
{
    TestRuntime rt;
    TestDb db;
    QString error;
    QVERIFY2(loadDemo(db, &error), qPrintable(error));
    // the edges: one trimmed code twice (the one without a sort sequence
    // first), a padded code, an empty name
    db.insert("ZX010MS", {{"HEAD", "T9001"}, {"DETAIL", "A1"}, {"DETAIL_NAME", "둘째"}, {"SORT_SEQ", "2"}});
    db.insert("ZX010MS", {{"HEAD", "T9001"}, {"DETAIL", " A1 "}, {"DETAIL_NAME", "첫째"}});
    db.insert("ZX010MS", {{"HEAD", "T9001"}, {"DETAIL", "B2 "}, {"DETAIL_NAME", "비투"}, {"SORT_SEQ", "1"}});
    db.insert("ZX010MS", {{"HEAD", "T9001"}, {"DETAIL", "C3"}, {"DETAIL_NAME", ""}, {"SORT_SEQ", "1"}});
    db.insert("DZ030MS", {{"RSV_NO", "T000000001"}, {"DEPOSIT_SEQ", "1"}, {"DEPOSIT_AMT", "30000"}});
    db.insert("DZ030MS", {{"RSV_NO", "T000000001"}, {"DEPOSIT_SEQ", "2"}, {"DEPOSIT_AMT", "20000"}, {"CANCEL_YN", "Y"}});

    SqlQuery q;
    q.setSql(QStringLiteral(
        "SELECT X.HEAD, X.CODE, FN_GET_CODE_NAME(X.HEAD, X.CODE) AS F, " GOLF_CODE_NAME_SQL("X.HEAD", "X.CODE") " AS S,"
        "       (SELECT J.CODE_NAME FROM (SELECT 1 AS ONE) O" GOLF_CODE_NAME_JOIN("J", "X.HEAD", "X.CODE") ") AS J"
        "  FROM (SELECT HEAD, DETAIL AS CODE FROM ZX010MS"
        "        UNION SELECT HEAD, TRIM(DETAIL) FROM ZX010MS"
        "        UNION SELECT HEAD, ' ' || DETAIL || ' ' FROM ZX010MS"
        "        UNION SELECT HEAD, 'NO-SUCH' FROM ZX010MS"
        "        UNION SELECT HEAD, NULL FROM ZX010MS) X"));
    q.open();
    QVERIFY(q.recordCount() > 100);
    int named = 0;
    QStringList edges;
    for (const QStringList& r : q.rows()) {
        QVERIFY2(r[2] == r[3] && r[2] == r[4], qPrintable(r.join(u'|')));
        named += r[2].isEmpty() ? 0 : 1;
        if (r[0] == u"T9001" && r[1].trimmed() == u"A1")
            edges << r[3];
    }
    QVERIFY(named > 50);
    QVERIFY(!edges.isEmpty());
    for (const QString& e : edges)
        QCOMPARE(e, QStringLiteral("첫째"));

    SqlQuery d;
    d.setSql(QStringLiteral("SELECT X.RSV_NO, FN_DZH030_02(X.RSV_NO), " GOLF_DEPOSIT_SQL("X.RSV_NO")
                            "  FROM (SELECT RSV_NO FROM CA020MS UNION SELECT RSV_NO FROM DZ030MS"
                            "        UNION SELECT 'NO-SUCH' FROM DUAL) X"));
    d.open();
    QVERIFY(d.recordCount() > 10);
    bool sawDeposit = false;
    for (const QStringList& r : d.rows()) {
        QVERIFY2(r[1] == r[2], qPrintable(r.join(u'|')));
        if (r[0] == u"T000000001") {
            QCOMPARE(r[2], QStringLiteral("30000"));
            sawDeposit = true;
        }
    }
    QVERIFY(sawDeposit);
}


// A visit read alone (its names by subquery) is its row of the day's read
// (the names joined), for every visit of the demo.
void TestSqlNames::oneVisitReadsAsItsDaysRow()
{
    TestRuntime rt;
    TestDb db;
    QString error;
    QVERIFY2(loadDemo(db, &error), qPrintable(error));
    SqlQuery days;
    days.setSql(QStringLiteral("SELECT DISTINCT SALE_DATE FROM HA010MS ORDER BY SALE_DATE"));
    days.open();
    int visits = 0;
    for (const QStringList& day : days.rows()) {
        SqlQuery all;
        all.setSql(LockerVisitSql() + QStringLiteral(" ORDER BY H.LOCKER_NO, H.LOCKER_SEQ"));
        all.setParam(QStringLiteral("SALE_DATE"), day.value(0));
        all.open();
        for (const QStringList& row : all.rows()) {
            SqlQuery one;
            one.setSql(LockerVisitSql(VisitRows::One)
                       + QStringLiteral(" AND H.LOCKER_NO = :LOCKER_NO AND H.LOCKER_SEQ = :LOCKER_SEQ"));
            one.setParam(QStringLiteral("SALE_DATE"), day.value(0));
            one.setParam(QStringLiteral("LOCKER_NO"), row.value(0));
            one.setParam(QStringLiteral("LOCKER_SEQ"), row.value(1));
            one.open();
            QCOMPARE(one.rows().size(), 1);
            QCOMPARE(one.rows().first(), row);
            ++visits;
        }
    }
    QVERIFY(visits > 50);
}

QTEST_MAIN(TestSqlNames)
#include "tst_sql_names.moc"
