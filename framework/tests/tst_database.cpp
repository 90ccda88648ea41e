#include "DataModule.h"
#include "Errors.h"
#include "TransactionScope.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include <QSqlQuery>
#include <QTest>

namespace {
const QString kHead = QStringLiteral("T0001");

// A procedure that writes one code row; "REFUSE" refuses, "FAIL" writes and then fails.
ProcedureDef testProcedure()
{
    ProcedureDef def;
    def.name = QStringLiteral("PR_TEST_01");
    def.params = {{QStringLiteral("ADETAIL")},
                  {QStringLiteral("ADETAIL_NAME")},
                  {QStringLiteral("AMSG"), ProcParamDir::Out},
                  {QStringLiteral("ASEEN"), ProcParamDir::Out}};
    def.body = [](QSqlDatabase& db, const QHash<QString, QString>& in, QHash<QString, QString>& out) {
        out[QStringLiteral("ASEEN")] = in.value(QStringLiteral("ADETAIL_NAME")).isEmpty()
                                           ? QStringLiteral("NULL")
                                           : in.value(QStringLiteral("ADETAIL_NAME"));
        if (in.value(QStringLiteral("ADETAIL_NAME")) == QLatin1String("REFUSE")) {
            out[QStringLiteral("AMSG")] = QStringLiteral("거절합니다");
            return;
        }
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES (?, ?, ?)"));
        q.addBindValue(kHead);
        q.addBindValue(in.value(QStringLiteral("ADETAIL")));
        q.addBindValue(in.value(QStringLiteral("ADETAIL_NAME")));
        if (!q.exec())
            throw std::runtime_error(q.lastError().text().toStdString());
        if (in.value(QStringLiteral("ADETAIL_NAME")) == QLatin1String("FAIL"))
            throw std::runtime_error("실패했습니다");
    };
    return def;
}

void insertCode(TfrmZZD000& dm, const QString& detail, const QString& name)
{
    SqlQuery q(&dm);
    q.setSql(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES (:HEAD, :DETAIL, :NAME)"));
    q.setParam(QStringLiteral("HEAD"), kHead);
    q.setParam(QStringLiteral("DETAIL"), detail);
    q.setParam(QStringLiteral("NAME"), name);
    q.execSql();
}
} // namespace

class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    void positionalSql_data();
    void positionalSql();
    void emptyParameterIsNull();
    void fieldsByNameAnyCase();
    void parameterRules();
    void copyFromTakesSqlAndValues();
    void transactionNeverStartedTwice();
    void innerScopeLeavesOuterTransaction();
    void scopeEndRollsBack();
    void refusalRollsBackTheWholeSave();
    void procedureFailureUndoesOnlyItsOwnWrites();
    void procedureOutsideTransactionCommitsOnItsOwn();
    void procedureParameters();
    void autonomousWriteRefusedInsideTransaction();
    void duplicateKeyFailsLoudly();
    void connectFailures();
    void tooManyUsers_data();
    void tooManyUsers();
    void connectAndDisconnectAreIdempotent();
};

void TestDatabase::positionalSql_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("positional");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("simple") << "SELECT * FROM T WHERE A = :A AND b = :bee" << "SELECT * FROM T WHERE A = ? AND b = ?"
                            << QStringList{"A", "BEE"};
    QTest::newRow("repeated") << "WHERE X = :P0 OR Y = :p0" << "WHERE X = ? OR Y = ?" << QStringList{"P0", "P0"};
    QTest::newRow("literal") << "WHERE T = ':NOT' AND U = :YES" << "WHERE T = ':NOT' AND U = ?" << QStringList{"YES"};
    QTest::newRow("escaped quote") << "WHERE T = 'it''s :X' AND :Y" << "WHERE T = 'it''s :X' AND ?"
                                   << QStringList{"Y"};
    QTest::newRow("line comment") << "SELECT 1 -- :C\n, :D" << "SELECT 1 -- :C\n, ?" << QStringList{"D"};
    QTest::newRow("block comment") << "SELECT /* :C */ :D" << "SELECT /* :C */ ?" << QStringList{"D"};
    QTest::newRow("cast") << "SELECT X::TEXT, :E" << "SELECT X::TEXT, ?" << QStringList{"E"};
    QTest::newRow("time literal") << "SELECT '12:30'" << "SELECT '12:30'" << QStringList{};
}

void TestDatabase::positionalSql()
{
    QFETCH(QString, sql);
    QFETCH(QString, positional);
    QFETCH(QStringList, order);
    QStringList got;
    QCOMPARE(SqlQuery::toPositional(sql, &got), positional);
    QCOMPARE(got, order);
}

void TestDatabase::emptyParameterIsNull()
{
    TestDb db;
    insertCode(db.dm(), QStringLiteral("1"), QString());
    SqlQuery q(&db.dm());
    q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM ZX010MS WHERE HEAD = :H AND DETAIL_NAME = :NAME"));
    q.setParam(QStringLiteral("H"), kHead);
    q.setParam(QStringLiteral("NAME"), QString());
    q.open();
    QCOMPARE(q.field(QStringLiteral("N")), QStringLiteral("0"));   // an empty bound matches nothing

    q.setSql(QStringLiteral("SELECT DETAIL_NAME, COALESCE(DETAIL_NAME, 'open') AS C FROM ZX010MS WHERE HEAD = :H"));
    q.setParam(QStringLiteral("H"), kHead);
    q.open();
    QCOMPARE(q.recordCount(), 1);
    QCOMPARE(q.field(QStringLiteral("DETAIL_NAME")), QString());   // stored NULL, read as empty
    QCOMPARE(q.field(QStringLiteral("C")), QStringLiteral("open"));
}

void TestDatabase::fieldsByNameAnyCase()
{
    TestDb db;
    SqlQuery q(&db.dm());
    q.setSql(QStringLiteral("SELECT 'x' AS lower_name, 42 AS amt FROM DUAL"));
    q.open();
    QCOMPARE(q.fieldNames(), (QStringList{"LOWER_NAME", "AMT"}));
    QCOMPARE(q.field(QStringLiteral("lower_name")), QStringLiteral("x"));
    QCOMPARE(q.field(QStringLiteral("AMT")), QStringLiteral("42"));
    QVERIFY_THROWS_EXCEPTION(DbError, q.field(QStringLiteral("MISSING")));
    q.next();
    QVERIFY(q.eof());
}

void TestDatabase::parameterRules()
{
    SqlQuery q;
    q.setSql(QStringLiteral("SELECT 1 FROM DUAL WHERE :A = :B"));
    QCOMPARE(q.firstUnsetParam(), QStringLiteral("A"));
    q.setParam(QStringLiteral("a"), QString());   // set to empty still counts as set
    QCOMPARE(q.firstUnsetParam(), QStringLiteral("B"));
    q.setParam(QStringLiteral("B"), QStringLiteral("1"));
    QCOMPARE(q.firstUnsetParam(), QString());
    QVERIFY_THROWS_EXCEPTION(DbError, q.setParam(QStringLiteral("C"), QStringLiteral("x")));
    q.setSql(QStringLiteral("SELECT :A FROM DUAL"));
    QVERIFY(!q.isParamSet(QStringLiteral("A")));   // new SQL, no leftover value
}

void TestDatabase::copyFromTakesSqlAndValues()
{
    TestDb db;
    SqlQuery a(&db.dm());
    a.setSql(QStringLiteral("SELECT :X || :Y AS V FROM DUAL"));
    a.setParam(QStringLiteral("X"), QStringLiteral("골"));
    a.setParam(QStringLiteral("Y"), QStringLiteral("프"));
    SqlQuery b(&db.dm());
    b.copyFrom(a);
    b.open();
    QCOMPARE(b.field(QStringLiteral("V")), QStringLiteral("골프"));
}

void TestDatabase::transactionNeverStartedTwice()
{
    TestDb db;
    db.dm().startTransaction(QStringLiteral("frmA"));
    QVERIFY(db.dm().inTransaction());
    QCOMPARE(db.dm().transactionId(), QStringLiteral("frmA"));
    QVERIFY_THROWS_EXCEPTION(DbError, db.dm().startTransaction(QStringLiteral("frmB")));
    QCOMPARE(db.dm().transactionId(), QStringLiteral("frmA"));
    db.dm().rollback();
    QVERIFY(!db.dm().inTransaction());
}

void TestDatabase::innerScopeLeavesOuterTransaction()
{
    TestDb db;
    TransactionScope outer(&db.dm(), QStringLiteral("outer"));
    QVERIFY(outer.owns());
    insertCode(db.dm(), QStringLiteral("1"), QStringLiteral("a"));
    {
        TransactionScope inner(&db.dm(), QStringLiteral("inner"));
        QVERIFY(!inner.owns());
        insertCode(db.dm(), QStringLiteral("2"), QStringLiteral("b"));
        inner.commit();   // not its transaction: nothing happens
    }
    QVERIFY(db.dm().inTransaction());
    QCOMPARE(db.dm().transactionId(), QStringLiteral("outer"));
    outer.rollback();
    QCOMPARE(db.count(QStringLiteral("ZX010MS")), 0);
}

void TestDatabase::scopeEndRollsBack()
{
    TestDb db;
    try {
        TransactionScope scope(&db.dm(), QStringLiteral("save"));
        insertCode(db.dm(), QStringLiteral("1"), QStringLiteral("a"));
        throw DbError(QStringLiteral("boom"));
    } catch (const DbError&) {
    }
    QVERIFY(!db.dm().inTransaction());
    QCOMPARE(db.count(QStringLiteral("ZX010MS")), 0);
}

void TestDatabase::refusalRollsBackTheWholeSave()
{
    TestDb db;
    ProcedureRegistry::Override proc(testProcedure());
    TransactionScope scope(&db.dm(), QStringLiteral("frmSave"));
    insertCode(db.dm(), QStringLiteral("1"), QStringLiteral("before"));
    StoredProc p(&db.dm());
    p.setProcName(QStringLiteral("PR_TEST_01"));
    p.setParam(QStringLiteral("ADETAIL"), QStringLiteral("2"));
    p.setParam(QStringLiteral("ADETAIL_NAME"), QStringLiteral("REFUSE"));
    p.exec();
    QCOMPARE(p.out(QStringLiteral("AMSG")), QStringLiteral("거절합니다"));
    QCOMPARE(p.refusal(), QStringLiteral("거절합니다"));
    scope.rollback();   // the caller's answer to a refusal
    QCOMPARE(db.count(QStringLiteral("ZX010MS")), 0);
}

void TestDatabase::procedureFailureUndoesOnlyItsOwnWrites()
{
    TestDb db;
    ProcedureRegistry::Override proc(testProcedure());
    TransactionScope scope(&db.dm(), QStringLiteral("frmSave"));
    insertCode(db.dm(), QStringLiteral("1"), QStringLiteral("caller"));
    StoredProc p(&db.dm());
    p.setProcName(QStringLiteral("PR_TEST_01"));
    p.setParam(QStringLiteral("ADETAIL"), QStringLiteral("2"));
    p.setParam(QStringLiteral("ADETAIL_NAME"), QStringLiteral("FAIL"));
    try {
        p.exec();
        QFAIL("no error");
    } catch (const DbError& e) {
        QCOMPARE(e.text(), QStringLiteral("실패했습니다"));
    }
    QVERIFY(db.dm().inTransaction());
    QCOMPARE(db.count(QStringLiteral("ZX010MS")), 1);   // the procedure's own row is gone
    scope.commit();
    QCOMPARE(db.count(QStringLiteral("ZX010MS"), QStringLiteral("DETAIL = '1'")), 1);
}

void TestDatabase::procedureOutsideTransactionCommitsOnItsOwn()
{
    TestDb db;
    ProcedureRegistry::Override proc(testProcedure());
    StoredProc p(&db.dm());
    p.setProcName(QStringLiteral("pr_test_01"));
    p.setParam(QStringLiteral("ADETAIL"), QStringLiteral("9"));
    p.setParam(QStringLiteral("ADETAIL_NAME"), QStringLiteral("자동"));
    p.exec();
    QVERIFY(!db.dm().inTransaction());
    auto other = db.openAnotherDesk();
    SqlQuery q(other.get());
    q.setSql(QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE DETAIL = '9'"));
    q.open();
    QCOMPARE(q.field(QStringLiteral("DETAIL_NAME")), QStringLiteral("자동"));
}

void TestDatabase::procedureParameters()
{
    TestDb db;
    ProcedureRegistry::Override proc(testProcedure());
    StoredProc p(&db.dm());
    QVERIFY_THROWS_EXCEPTION(DbError, p.setProcName(QStringLiteral("PR_NOWHERE_01")));
    p.setProcName(QStringLiteral("PR_TEST_01"));
    QCOMPARE(p.paramNames(), (QStringList{"ADETAIL", "ADETAIL_NAME", "AMSG", "ASEEN"}));
    QVERIFY_THROWS_EXCEPTION(DbError, p.setParam(QStringLiteral("AUNKNOWN"), QStringLiteral("x")));
    p.setParam(QStringLiteral("ADETAIL"), QStringLiteral("1"));
    p.setParam(QStringLiteral("ADETAIL_NAME"), QStringLiteral("first"));
    p.exec();
    QCOMPARE(p.out(QStringLiteral("ASEEN")), QStringLiteral("first"));
    // A new call starts from nothing: an unset input arrives as NULL, not the last value.
    p.setProcName(QStringLiteral("PR_TEST_01"));
    p.setParam(QStringLiteral("ADETAIL"), QStringLiteral("2"));
    p.exec();
    QCOMPARE(p.out(QStringLiteral("ASEEN")), QStringLiteral("NULL"));
}

void TestDatabase::autonomousWriteRefusedInsideTransaction()
{
    TestDb db;
    TransactionScope scope(&db.dm(), QStringLiteral("frm"));
    QVERIFY_THROWS_EXCEPTION(DbError, db.dm().execAutonomous([](QSqlDatabase&) {}));
    scope.rollback();
    bool ran = false;
    db.dm().execAutonomous([&](QSqlDatabase&) { ran = true; });
    QVERIFY(ran);
    QVERIFY(!db.dm().inTransaction());
}

void TestDatabase::duplicateKeyFailsLoudly()
{
    TestDb db;
    insertCode(db.dm(), QStringLiteral("1"), QStringLiteral("a"));
    QVERIFY_THROWS_EXCEPTION(DbError, insertCode(db.dm(), QStringLiteral("1"), QStringLiteral("b")));
}

void TestDatabase::connectFailures()
{
    TestRuntime rt;
    ScriptScope script;
    script->allow(QStringLiteral("error"));
    TfrmZZD000 dm;
    dm.setDatabase(QStringLiteral("nowhere.db"), QStringLiteral("golf"), QStringLiteral("s3cret-pass"));
    QVERIFY(!dm.ConnectDB());
    const QStringList shown = script->texts(QStringLiteral("error"));
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].startsWith(QStringLiteral("데이터베이스와 연결할 수 없습니다.\r\r에러내용:\r")));
    QVERIFY(!shown[0].contains(QStringLiteral("s3cret-pass")));
    QVERIFY(!dm.isConnected());
}

void TestDatabase::tooManyUsers_data()
{
    QTest::addColumn<QString>("dbText");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("tooMany");
    QTest::newRow("ORA-00019") << "ORA-00019: maximum number of session licenses exceeded" << "" << true;
    QTest::newRow("ORA-00018") << "ORA-00018: maximum number of sessions exceeded" << "" << true;
    QTest::newRow("pg sqlstate") << "FATAL: sorry" << "53300" << true;
    QTest::newRow("pg text") << "FATAL:  sorry, too many clients already" << "" << true;
    QTest::newRow("other") << "ORA-01017: invalid username/password" << "" << false;
}

void TestDatabase::tooManyUsers()
{
    QFETCH(QString, dbText);
    QFETCH(QString, code);
    QFETCH(bool, tooMany);
    const QSqlError e(QString(), dbText, QSqlError::ConnectionError, code);
    QCOMPARE(SqliteDialect().isTooManyUsers(e), tooMany);
    QCOMPARE(PostgresDialect().isTooManyUsers(e), tooMany);
}

void TestDatabase::connectAndDisconnectAreIdempotent()
{
    TestDb db;
    QVERIFY(db.dm().isConnected());
    QVERIFY(db.dm().ConnectDB());
    db.dm().DisconnectDB();
    db.dm().DisconnectDB();
    QVERIFY(!db.dm().isConnected());
    QVERIFY(db.dm().ConnectDB());
    SqlQuery q(&db.dm());
    q.setSql(QStringLiteral("SELECT FN_DAY_NAME('20240107') AS D FROM DUAL"));
    q.open();   // the functions come back with the new connection
    QCOMPARE(q.field(QStringLiteral("D")), QStringLiteral("일요일"));
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
