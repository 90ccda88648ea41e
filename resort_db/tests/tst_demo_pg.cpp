// The demo written on a PostgreSQL database of its own: refused on one that
// holds anything (nothing written), written after emptying it when told to.
#include "TestDb.h"
#include "resort_db/Demo.h"
#include "resort_db/SqlUtil.h"

#include <QtTest>

#include <memory>

using namespace resort_db;

namespace {

// A fixed date keeps the expected counts and the date literal in the queries below constant;
// moving it means reworking them too.
const QDate kToday(2026, 5, 6);

DemoOptions options()
{
    DemoOptions opt;
    opt.today = kToday;
    opt.protectKey = QStringLiteral("demo-pg-test-key");
    return opt;
}

// Names come back in a repeatable order that the callers rely on, since they compare whole lists
// with ==. A failed catalogue read ends the process through qFatal, because an empty list returned
// here would pass for an empty database.
QStringList objects(QSqlDatabase& db)
{
    QStringList names;
    QString error;
    if (!existingObjects(db, &names, &error))
        qFatal("catalogue: %s", qPrintable(error));
    return names;
}

QString one(QSqlDatabase& db, const QString& sql)
{
    return scalarText(db, sql);
}

}  // namespace

// Each test opens its own TestDb and expects to find it empty, so no test may count on what
// another one wrote.
class TestDemoPg : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void writesOnEmptyDatabase();
    void refusesWhatIsThere_data();
    void refusesWhatIsThere();
    void replaceEmptiesTheSchemaFirst();
};

void TestDemoPg::initTestCase()
{
    // A skip inside initTestCase makes Qt Test skip all the tests of the class, so none of them
    // repeats the check.
    if (!TestDb::isPg())
        QSKIP("dropping and making the schema again is PostgreSQL's (GOLF_TEST_DB=pg); an SQLite file is made anew");
}

void TestDemoPg::writesOnEmptyDatabase()
{
    TestDb t;
    QVERIFY2(t.isOpen(), qPrintable(t.error()));
    // EmptyOnly can give Written only from this state, so a leftover object is caught here and not
    // as a puzzling result below.
    QVERIFY(objects(t.db()).isEmpty());
    QString error;
    QCOMPARE(writeDemoDatabase(t.db(), options(), DemoTarget::EmptyOnly, &error), DemoWrite::Written);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(one(t.db(), "SELECT EMP_NAME FROM ZA010MS WHERE EMP_NO = 'G1001'"), demo::kEmpName);
    QVERIFY(objects(t.db()).contains("ZA010MS"));
    QVERIFY(objects(t.db()).contains("FN_DAY_NAME"));
    // the days' money came along: the settled teams' payments make their totals (today's interrupted
    // pay-locker group has settlement rows and no payment); today a team of three and one visit are
    // prepaid, yesterday a team of three; each prepayment paid in full
    QCOMPARE(one(t.db(), "SELECT CAST(SUM(PAY_AMT) AS TEXT) FROM HA050MS"),
             one(t.db(), "SELECT CAST(SUM(S.PAY_TOT_AMT) AS TEXT) FROM HA070MS S WHERE EXISTS (SELECT 1 FROM HA070MS O"
                         " JOIN HA050MS P ON P.SALE_DATE = O.SALE_DATE AND P.LOCKER_NO = O.LOCKER_NO"
                         " AND P.LOCKER_SEQ = O.LOCKER_SEQ WHERE O.SALE_DATE = S.SALE_DATE AND O.PAY_NO = S.PAY_NO)"));
    // A payment matches a settlement row on date, locker and sequence, and one matching row marks
    // its whole SALE_DATE and PAY_NO group as paid. A group of three rows with a payment on one
    // locker is therefore not counted; only a group with no match at all is.
    QCOMPARE(one(t.db(), "SELECT COUNT(DISTINCT PAY_NO) FROM HA070MS S WHERE NOT EXISTS (SELECT 1 FROM HA070MS O"
                         " JOIN HA050MS P ON P.SALE_DATE = O.SALE_DATE AND P.LOCKER_NO = O.LOCKER_NO"
                         " AND P.LOCKER_SEQ = O.LOCKER_SEQ WHERE O.SALE_DATE = S.SALE_DATE AND O.PAY_NO = S.PAY_NO)"),
             QString("1"));
    // SALE_DATE is year, month, day as text, so >= sorts by date. From 20260503 to today,
    // 20260506, makes 4 days.
    QCOMPARE(one(t.db(), "SELECT COUNT(DISTINCT SALE_DATE) FROM HA070MS WHERE SALE_DATE >= '20260503'"), QString("4"));
    // Three and one for today plus three for yesterday: 3 + 1 + 3 = 7.
    QCOMPARE(one(t.db(), "SELECT COUNT(*) FROM HA010MS WHERE PREPAY_TIME IS NOT NULL"), QString("7"));
    QCOMPARE(one(t.db(), "SELECT CAST(SUM(PAY_AMT) AS TEXT) FROM HA040MS"),
             one(t.db(), "SELECT CAST(SUM(PREPAY_TOT_AMT) AS TEXT) FROM HA060MS"));
}

void TestDemoPg::refusesWhatIsThere_data()
{
    // "named" is the one object the setup leaves behind, expected both in the catalogue list and
    // in the refusal message.
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("named");
    QTest::newRow("a table with a row") << QStringList{"CREATE TABLE KEEP_ME (K TEXT)", "INSERT INTO KEEP_ME VALUES ('x')"}
                                        << "KEEP_ME";
    QTest::newRow("a view only") << QStringList{"CREATE VIEW KEEP_VIEW AS SELECT 1 AS ONE"} << "KEEP_VIEW";
    QTest::newRow("a function only")
        << QStringList{"CREATE FUNCTION KEEP_FN() RETURNS INTEGER LANGUAGE SQL AS 'SELECT 1'"} << "KEEP_FN";
    QTest::newRow("a sequence only") << QStringList{"CREATE SEQUENCE KEEP_SEQ"} << "KEEP_SEQ";
    // a table the demo would make itself: no half-made demo on top of it
    QTest::newRow("one of the demo's tables") << QStringList{"CREATE TABLE ZA010MS (EMP_NO TEXT)"} << "ZA010MS";
}

void TestDemoPg::refusesWhatIsThere()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, named);
    TestDb t;
    QVERIFY2(t.isOpen(), qPrintable(t.error()));
    for (const QString& sql : setup)
        execPlain(t.db(), sql);
    const QStringList before = objects(t.db());
    // PostgreSQL folds the unquoted KEEP_ME to lower case, so this also holds existingObjects to
    // giving names in upper case.
    QCOMPARE(before, QStringList{named});

    QString error;
    QCOMPARE(writeDemoDatabase(t.db(), options(), DemoTarget::EmptyOnly, &error), DemoWrite::NotEmpty);
    QVERIFY2(error.contains(named), qPrintable(error));
    // The Korean text says "is not empty"; rewording the message means changing it here too.
    QVERIFY2(error.contains(QStringLiteral("비어 있지 않습니다")), qPrintable(error));
    QCOMPARE(objects(t.db()), before);   // nothing written
    // The list of names can't show a lost row, so the one setup that inserts data has it read
    // back.
    if (named == QLatin1String("KEEP_ME"))
        QCOMPARE(one(t.db(), "SELECT K FROM KEEP_ME"), QString("x"));
}

void TestDemoPg::replaceEmptiesTheSchemaFirst()
{
    TestDb t;
    QVERIFY2(t.isOpen(), qPrintable(t.error()));
    QString error;
    // a demo already there (the usual second run) and something else besides
    QCOMPARE(writeDemoDatabase(t.db(), options(), DemoTarget::EmptyOnly, &error), DemoWrite::Written);
    execPlain(t.db(), "CREATE TABLE KEEP_ME (K TEXT)");
    execPlain(t.db(), "INSERT INTO ZA010MS (EMP_NO, EMP_NAME) VALUES ('X9999', 'stray')");
    // Taken with KEEP_ME present, which is why it is removed from the expected list below. The
    // stray X9999 row sits inside a demo table and leaves no trace here, so it gets its own query.
    const QStringList demoObjects = objects(t.db());

    QCOMPARE(writeDemoDatabase(t.db(), options(), DemoTarget::Replace, &error), DemoWrite::Written);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList expected = demoObjects;
    expected.removeAll("KEEP_ME");
    QCOMPARE(objects(t.db()), expected);
    QCOMPARE(one(t.db(), "SELECT COUNT(*) FROM ZA010MS WHERE EMP_NO = 'X9999'"), QString("0"));
    QCOMPARE(one(t.db(), "SELECT COUNT(*) FROM ZA010MS WHERE EMP_NO = 'G1001'"), QString("1"));
    // the schema is back as a new database has it
    QCOMPARE(one(t.db(), "SELECT CAST(pg_get_userbyid(nspowner) AS TEXT) FROM pg_namespace WHERE nspname = 'public'"),
             QString("pg_database_owner"));
    // The first 'public' is PostgreSQL's name for all roles, the second is the schema. A plain
    // CREATE SCHEMA leaves the creator as owner and grants others nothing, so the owner and this
    // right must both be restored.
    QCOMPARE(one(t.db(), "SELECT CASE WHEN has_schema_privilege('public', 'public', 'USAGE') THEN 'Y' ELSE 'N' END"),
             QString("Y"));
}

QTEST_GUILESS_MAIN(TestDemoPg)
#include "tst_demo_pg.moc"
