/*
 * Checks the data layer against a real test database: named parameters, transactions, stored
 * procedures, binary values, kept statements, plan choice, look-ups and connection failures. Tests
 * that need data open a fresh TestDb, whose data module carries the connection and the
 * transaction, and pass it to queries, scopes and procedures; some tests touch only the parser or
 * the dialects. The expected results hold for SQLite and PostgreSQL alike, and where the engines
 * differ the test branches on TestDb::isPg. Errors are expected as DbError, while a procedure's
 * refusal comes back as an ordinary output value.
 */
#include "DataModule.h"
#include "Errors.h"
#include "SqlUtil.h"
#include "TransactionScope.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "resort_db/tests/PgTestServer.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The one HEAD value the test rows share, so queries can select by it and vary only DETAIL.
const QString kHead = QStringLiteral("T0001");

// A procedure that writes one code row; "REFUSE" refuses, "FAIL" writes and then fails.
ProcedureDef testProcedure()
{
    ProcedureDef def;
    def.name = QStringLiteral("PR_TEST_01");
    // The order counts: procedureParameters expects paramNames to list inputs and outputs exactly
    // like this. Entries without a direction are the ones the callers set.
    def.params = {{QStringLiteral("ADETAIL")},
                  {QStringLiteral("ADETAIL_NAME")},
                  {QStringLiteral("AMSG"), ProcParamDir::Out},
                  {QStringLiteral("ASEEN"), ProcParamDir::Out}};
    // Reads its inputs by name and reports through out. A plain return means the call succeeded,
    // even with a refusal in AMSG; only an exception is a failure.
    def.body = [](QSqlDatabase& db, const QHash<QString, QString>& in, QHash<QString, QString>& out) {
        // Set before any branch, so a caller can see how the name arrived: an empty or unset one
        // is reported as the word NULL.
        out[QStringLiteral("ASEEN")] = in.value(QStringLiteral("ADETAIL_NAME")).isEmpty()
                                           ? QStringLiteral("NULL")
                                           : in.value(QStringLiteral("ADETAIL_NAME"));
        // Refuses before anything is written, so the caller has only its own rows to undo.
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
        // Thrown after the insert on purpose, so that there is a row of the procedure's own to
        // take back.
        if (in.value(QStringLiteral("ADETAIL_NAME")) == QLatin1String("FAIL"))
            throw std::runtime_error("실패했습니다");
    };
    return def;
}

// Adds one row under kHead; the tests use it both to fill the table and to provoke a duplicate
// key.
void insertCode(TfrmZZD000& dm, const QString& detail, const QString& name)
{
    insertTestCode(dm, kHead, detail, name);
}
} // namespace

// Each test opens what it needs itself, so none relies on rows or connections left by the one
// before.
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
    void bytesRoundTrip_data();
    void bytesRoundTrip();
    void bytesParameterRules();
    void statementsKeptPerText();
    void sameTextTwiceAtOnce();
    void statementsDroppedWithTheConnection();
    void failedStatementNotKept();
    void planEachRunIsPreparedForEachRunOnTheServer();
    void planEachRunAnswersAsABoundRun_data();
    void planEachRunAnswersAsABoundRun();
    void planOnceIsPlannedForAnyValueFromItsFirstRun();
    void procedureStatementsDroppedWithTheConnection();
    void lookupTextRules();
    void failedReconnectShowsOneBox();
    void connectFailures_data();
    void connectFailures();
    void tooManyUsers_data();
    void tooManyUsers();
    void errorKinds_data();
    void errorKinds();
    void connectAndDisconnectAreIdempotent();
};

// Each row gives the named SQL, the expected text with question marks, and the names in binding
// order, in upper case. For "simple", :A and :bee turn into two marks and the order A, BEE.
void TestDatabase::positionalSql_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("positional");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("simple") << "SELECT * FROM T WHERE A = :A AND b = :bee" << "SELECT * FROM T WHERE A = ? AND b = ?"
                            << QStringList{"A", "BEE"};
    // A name used twice gets two marks and is listed twice, since a positional statement needs a
    // value for each mark.
    QTest::newRow("repeated") << "WHERE X = :P0 OR Y = :p0" << "WHERE X = ? OR Y = ?" << QStringList{"P0", "P0"};
    QTest::newRow("literal") << "WHERE T = ':NOT' AND U = :YES" << "WHERE T = ':NOT' AND U = ?" << QStringList{"YES"};
    // The doubled quote does not end the literal, so :X stays text and only :Y after it becomes a
    // mark.
    QTest::newRow("escaped quote") << "WHERE T = 'it''s :X' AND :Y" << "WHERE T = 'it''s :X' AND ?"
                                   << QStringList{"Y"};
    // The comment ends at the line break, so :C is left alone and :D on the next line is a
    // parameter again.
    QTest::newRow("line comment") << "SELECT 1 -- :C\n, :D" << "SELECT 1 -- :C\n, ?" << QStringList{"D"};
    QTest::newRow("block comment") << "SELECT /* :C */ :D" << "SELECT /* :C */ ?" << QStringList{"D"};
    // Two colons are PostgreSQL's cast and must not be read as a parameter named TEXT.
    QTest::newRow("cast") << "SELECT X::TEXT, :E" << "SELECT X::TEXT, ?" << QStringList{"E"};
    // A colon before digits inside a literal; the order list stays empty.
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

// An empty string is bound as NULL and also stored as NULL, so a comparison with it finds nothing,
// not even the row whose name is empty.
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

    // New SQL on the same query object drops the old parameters, so H has to be set again.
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
    // Names come back in upper case whatever the SQL or the engine wrote, and field accepts either
    // case.
    QCOMPARE(q.fieldNames(), (QStringList{"LOWER_NAME", "AMT"}));
    QCOMPARE(q.field(QStringLiteral("lower_name")), QStringLiteral("x"));
    QCOMPARE(q.field(QStringLiteral("AMT")), QStringLiteral("42"));
    // An unknown column throws instead of reading as empty, so a misspelt name cannot pass for a
    // missing value.
    QVERIFY_THROWS_EXCEPTION(DbError, q.field(QStringLiteral("MISSING")));
    q.next();
    QVERIFY(q.eof());
}

// Needs no database: the query has no data module, and only the bookkeeping of its parameters is
// tested.
void TestDatabase::parameterRules()
{
    SqlQuery q;
    q.setSql(QStringLiteral("SELECT 1 FROM DUAL WHERE :A = :B"));
    // The parameters are checked in the order of the text, so A is reported before B.
    QCOMPARE(q.firstUnsetParam(), QStringLiteral("A"));
    q.setParam(QStringLiteral("a"), QString());   // set to empty still counts as set
    QCOMPARE(q.firstUnsetParam(), QStringLiteral("B"));
    q.setParam(QStringLiteral("B"), QStringLiteral("1"));
    QCOMPARE(q.firstUnsetParam(), QString());
    // C does not occur in the SQL, so setting it is an error and is not silently ignored.
    QVERIFY_THROWS_EXCEPTION(DbError, q.setParam(QStringLiteral("C"), QStringLiteral("x")));
    q.setSql(QStringLiteral("SELECT :A FROM DUAL"));
    QVERIFY(!q.isParamSet(QStringLiteral("A")));   // new SQL, no leftover value
}

// Both the text and the values must come across: b sets nothing itself and still gets the joined
// string.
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
    // The refused second start must leave the first one untouched, including its id, which is
    // checked next.
    QVERIFY_THROWS_EXCEPTION(DbError, db.dm().startTransaction(QStringLiteral("frmB")));
    QCOMPARE(db.dm().transactionId(), QStringLiteral("frmA"));
    db.dm().rollback();
    QVERIFY(!db.dm().inTransaction());
}

// A scope opened while a transaction runs does not own it, so neither its commit nor its end may
// settle the outer work. Both rows disappear with the outer rollback, which shows that the inner
// commit stored nothing.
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
        // Leaves the block without a commit. The scope's destructor runs during unwinding and has
        // to roll back before the handler is reached.
        throw DbError(QStringLiteral("boom"));
    } catch (const DbError&) {
    }
    QVERIFY(!db.dm().inTransaction());
    QCOMPARE(db.count(QStringLiteral("ZX010MS")), 0);
}

// A refusal is not an exception: exec returns normally, the transaction stays open, and the
// message is found under AMSG and through refusal.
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
    // Takes away the row "1" written before the call as well, so the count falls to 0.
    scope.rollback();   // the caller's answer to a refusal
    QCOMPARE(db.count(QStringLiteral("ZX010MS")), 0);
}

// The failed call takes back its own row "2" but keeps the caller's row "1" and the open
// transaction, so the caller can still decide to commit.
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
        // Reached only if exec did not throw; QFAIL records the failure and returns from the test.
        QFAIL("no error");
    } catch (const DbError& e) {
        // The text of the runtime_error thrown in the body must arrive unchanged in the DbError.
        QCOMPARE(e.text(), QStringLiteral("실패했습니다"));
    }
    QVERIFY(db.dm().inTransaction());
    QCOMPARE(db.count(QStringLiteral("ZX010MS")), 1);   // the procedure's own row is gone
    scope.commit();
    // Read after the commit, to see that the surviving row is the caller's and not the
    // procedure's.
    QCOMPARE(db.count(QStringLiteral("ZX010MS"), QStringLiteral("DETAIL = '1'")), 1);
}

void TestDatabase::procedureOutsideTransactionCommitsOnItsOwn()
{
    TestDb db;
    ProcedureRegistry::Override proc(testProcedure());
    StoredProc p(&db.dm());
    // Written in lower case while the definition is in upper case, so the look-up must ignore
    // case.
    p.setProcName(QStringLiteral("pr_test_01"));
    p.setParam(QStringLiteral("ADETAIL"), QStringLiteral("9"));
    p.setParam(QStringLiteral("ADETAIL_NAME"), QStringLiteral("자동"));
    p.exec();
    QVERIFY(!db.dm().inTransaction());
    // A second connection sees only committed rows, so finding the row there proves that the call
    // committed by itself.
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
    // An unknown procedure is refused when it is named, before any parameter is set or anything is
    // run.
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
    // ADETAIL_NAME is left out deliberately. If the value "first" from the earlier call were kept,
    // ASEEN would show it.
    p.setParam(QStringLiteral("ADETAIL"), QStringLiteral("2"));
    p.exec();
    QCOMPARE(p.out(QStringLiteral("ASEEN")), QStringLiteral("NULL"));
}

// A write that commits on its own cannot share a connection with an open transaction without
// settling that too, so it must be refused until the scope has ended.
void TestDatabase::autonomousWriteRefusedInsideTransaction()
{
    TestDb db;
    TransactionScope scope(&db.dm(), QStringLiteral("frm"));
    QVERIFY_THROWS_EXCEPTION(DbError, db.dm().execAutonomous([](QSqlDatabase&) {}));
    scope.rollback();
    // Shows that the function was really run the second time and not merely that no error came.
    bool ran = false;
    db.dm().execAutonomous([&](QSqlDatabase&) { ran = true; });
    QVERIFY(ran);
    QVERIFY(!db.dm().inTransaction());
}

// The second insert uses the same HEAD and DETAIL with another name; it must throw and not
// overwrite or skip.
void TestDatabase::duplicateKeyFailsLoudly()
{
    TestDb db;
    insertCode(db.dm(), QStringLiteral("1"), QStringLiteral("a"));
    QVERIFY_THROWS_EXCEPTION(DbError, insertCode(db.dm(), QStringLiteral("1"), QStringLiteral("b")));
}

void TestDatabase::bytesRoundTrip_data()
{
    QTest::addColumn<QByteArray>("picture");
    // Holds each value from 0 to 255 once, so a conversion that damages any single byte shows up.
    QByteArray every(256, '\0');
    for (int i = 0; i < 256; ++i)
        every[i] = char(i);
    // The length 12 is given explicitly, because a QByteArray built from the bare literal would
    // stop at the first zero byte.
    QTest::newRow("JFIF start with zero bytes") << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01", 12);
    QTest::newRow("every byte value") << every;
    QTest::newRow("zero bytes only") << QByteArray(3, '\0');
    QTest::newRow("not UTF-8") << QByteArray("\xC3\x28\xA0\xA1\xFE\xFF", 6);
    // 256 bytes repeated 400 times make 102400 bytes, again including zeros throughout.
    QTest::newRow("large") << every.repeated(400);
}

// A picture goes in and comes out byte for byte, stored as binary.
void TestDatabase::bytesRoundTrip()
{
    QFETCH(QByteArray, picture);
    TestDb db;
    SqlQuery w(&db.dm());
    w.setSql(QStringLiteral("INSERT INTO BX010MS (MEMBER_NO, MEMBER_PHOTO) VALUES (:MEMBER_NO, :MEMBER_PHOTO)"));
    w.setParam(QStringLiteral("MEMBER_NO"), QStringLiteral("0010010001"));
    w.setParamBytes(QStringLiteral("MEMBER_PHOTO"), picture);
    // Read back before anything is sent, and under a lower-case name, so a difference found later
    // must come from storing or reading.
    QCOMPARE(w.paramBytes(QStringLiteral("member_photo")), picture);
    w.execSql();
    // Asks the engine itself for the stored type: matching bytes alone would not show that they
    // were stored as binary and not as text.
    QCOMPARE(db.scalar(TestDb::isPg() ? QStringLiteral("SELECT pg_typeof(MEMBER_PHOTO)::text FROM BX010MS")
                                      : QStringLiteral("SELECT typeof(MEMBER_PHOTO) FROM BX010MS")),
             TestDb::isPg() ? QStringLiteral("bytea") : QStringLiteral("blob"));
    // Counts bytes for a binary value. In SQLite the length of a text would stop at the first zero
    // byte and come out too small.
    QCOMPARE(db.scalar(QStringLiteral("SELECT LENGTH(MEMBER_PHOTO) FROM BX010MS")).toLongLong(), picture.size());

    SqlQuery r(&db.dm());
    r.setSql(QStringLiteral("SELECT MEMBER_NO, MEMBER_PHOTO FROM BX010MS WHERE MEMBER_NO = :MEMBER_NO"));
    r.setParam(QStringLiteral("MEMBER_NO"), QStringLiteral("0010010001"));
    r.open();
    QCOMPARE(r.fieldBytes(QStringLiteral("member_photo")), picture);
    QCOMPARE(r.fieldBytes(QStringLiteral("MEMBER_NO")), QByteArray("0010010001"));   // a text reads as its UTF-8
    QVERIFY_THROWS_EXCEPTION(DbError, r.fieldBytes(QStringLiteral("MISSING")));
    // The only row has been passed, so the column exists but there is no current row: the answer
    // is empty, not an error.
    r.next();
    QVERIFY(r.fieldBytes(QStringLiteral("MEMBER_PHOTO")).isEmpty());   // past the end

    // the bytes also compare as a bound value
    r.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM BX010MS WHERE MEMBER_PHOTO = :P"));
    // Binding as binary matters here too, since SQLite does not treat a blob and a text with the
    // same bytes as equal.
    r.setParamBytes(QStringLiteral("P"), picture);
    r.open();
    QCOMPARE(r.field(QStringLiteral("N")), QStringLiteral("1"));
}

// An empty byte value is stored as NULL, whether the QByteArray is null or merely empty, and it
// still counts as a parameter that has been set.
void TestDatabase::bytesParameterRules()
{
    TestDb db;
    SqlQuery w(&db.dm());
    w.setSql(QStringLiteral("INSERT INTO BX010MS (MEMBER_NO, MEMBER_PHOTO) VALUES (:MEMBER_NO, :MEMBER_PHOTO)"));
    QVERIFY_THROWS_EXCEPTION(DbError, w.setParamBytes(QStringLiteral("PHOTO"), QByteArray("x")));
    w.setParam(QStringLiteral("MEMBER_NO"), QStringLiteral("A"));
    w.setParamBytes(QStringLiteral("MEMBER_PHOTO"), QByteArray());   // empty is NULL
    QVERIFY(w.firstUnsetParam().isEmpty());
    w.execSql();
    // The query is reused after execSql without new SQL; both parameters are simply given fresh
    // values.
    w.setParam(QStringLiteral("MEMBER_NO"), QStringLiteral("A2"));
    w.setParamBytes(QStringLiteral("MEMBER_PHOTO"), QByteArray(""));   // empty, though not null
    w.execSql();
    QCOMPARE(db.count(QStringLiteral("BX010MS"), QStringLiteral("MEMBER_NO = 'A2' AND MEMBER_PHOTO IS NULL")), 1);
    // text after bytes: the last value set is bound
    w.setParam(QStringLiteral("MEMBER_NO"), QStringLiteral("B"));
    // Bytes first and text second for the same parameter: the later call must replace the earlier
    // value together with its kind.
    w.setParamBytes(QStringLiteral("MEMBER_PHOTO"), QByteArray("\x01", 1));
    w.setParam(QStringLiteral("MEMBER_PHOTO"), QStringLiteral("text"));
    w.execSql();
    QCOMPARE(db.count(QStringLiteral("BX010MS"), QStringLiteral("MEMBER_NO = 'A' AND MEMBER_PHOTO IS NULL")), 1);
    if (!TestDb::isPg())   // a bytea column keeps the text's bytes
        QCOMPARE(db.scalar(QStringLiteral("SELECT typeof(MEMBER_PHOTO) FROM BX010MS WHERE MEMBER_NO = 'B'")),
                 QStringLiteral("text"));

    SqlQuery r(&db.dm());
    r.setSql(QStringLiteral("SELECT MEMBER_PHOTO FROM BX010MS WHERE MEMBER_NO = :N"));
    r.setParam(QStringLiteral("N"), QStringLiteral("A"));
    r.open();
    // Separates a row holding NULL from no row at all, since the two reads that follow would be
    // empty in both cases.
    QVERIFY(!r.eof());
    QVERIFY(r.fieldBytes(QStringLiteral("MEMBER_PHOTO")).isEmpty());   // NULL reads empty
    QVERIFY(r.field(QStringLiteral("MEMBER_PHOTO")).isEmpty());
    // Opening again with another value for N must give the other row and not the result already
    // held.
    r.setParam(QStringLiteral("N"), QStringLiteral("B"));
    r.open();
    QCOMPARE(r.fieldBytes(QStringLiteral("MEMBER_PHOTO")), QByteArray("text"));

    // copyFrom takes bytes along
    SqlQuery a(&db.dm()), b(&db.dm());
    a.setSql(w.sql());
    a.setParam(QStringLiteral("MEMBER_NO"), QStringLiteral("C"));
    // Zero bytes only, with an explicit length; a copy that went through text could lose them.
    a.setParamBytes(QStringLiteral("MEMBER_PHOTO"), QByteArray("\x00\x00\x00", 3));
    b.copyFrom(a);
    b.execSql();
    r.setParam(QStringLiteral("N"), QStringLiteral("C"));
    r.open();
    QCOMPARE(r.fieldBytes(QStringLiteral("MEMBER_PHOTO")), QByteArray("\x00\x00\x00", 3));
}

// Three separate query objects run one text, and the data module prepares it once. The statement
// belongs to the text on the connection, not to the query object.
void TestDatabase::statementsKeptPerText()
{
    TestDb db;
    insertCode(db.dm(), QStringLiteral("1"), QStringLiteral("a"));
    insertCode(db.dm(), QStringLiteral("2"), QStringLiteral("b"));
    const int before = db.dm().keptStatementCount();   // the insert's
    const QString sql = QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = :H AND DETAIL = :D");
    // Details 1 and 2 give the names a and b, and 3 has no row and reads as empty, so neither a
    // bound value nor a row may linger from the run before.
    for (const auto& [detail, name] : {std::pair{"1", "a"}, std::pair{"2", "b"}, std::pair{"3", ""}}) {
        SqlQuery q(&db.dm());
        q.setSql(sql);
        q.setParam(QStringLiteral("H"), kHead);
        q.setParam(QStringLiteral("D"), QString::fromLatin1(detail));
        q.open();
        QCOMPARE(q.field(QStringLiteral("DETAIL_NAME")), QString::fromLatin1(name));   // each open binds anew
    }
    // Three runs of the same text add exactly one kept statement.
    QCOMPARE(db.dm().keptStatementCount(), before + 1);
    // no read cursor stays behind: the table can be changed at once (a
    // server prepares no DDL, so it goes straight to the connection)
    QSqlQuery drop(db.dm().connection());
    // SQLite refuses to drop a table while a read on it is still active, so success shows that the
    // kept statement was reset after its rows were read.
    QVERIFY2(drop.exec(QStringLiteral("DROP TABLE ZX010MS")), qPrintable(drop.lastError().text()));
}

// qryQuery2 is read while qryQuery holds its rows, often with the same text.
void TestDatabase::sameTextTwiceAtOnce()
{
    TestDb db;
    insertCode(db.dm(), QStringLiteral("1"), QStringLiteral("a"));
    insertCode(db.dm(), QStringLiteral("2"), QStringLiteral("b"));
    const QString sql = QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = :H AND DETAIL >= :D ORDER BY DETAIL");
    SqlQuery& outer = db.dm().qryQuery;
    SqlQuery& inner = db.dm().qryQuery2;
    outer.setSql(sql);
    outer.setParam(QStringLiteral("H"), kHead);
    outer.setParam(QStringLiteral("D"), QStringLiteral("1"));
    outer.open();
    QStringList seen;
    for (; !outer.eof(); outer.next()) {
        // Opens the text that outer is still reading. If both used one live statement, binding
        // here would disturb the outer loop.
        inner.setSql(sql);
        inner.setParam(QStringLiteral("H"), kHead);
        inner.setParam(QStringLiteral("D"), outer.field(QStringLiteral("DETAIL")));
        inner.open();
        seen.append(outer.field(QStringLiteral("DETAIL")) + u':' + QString::number(inner.recordCount()));
    }
    // For the outer row 1 the inner query counts details from 1 up, which is 2; for the outer row
    // 2 only one is left. Two entries also show that the outer loop reached its end.
    QCOMPARE(seen, (QStringList{"1:2", "2:1"}));
}

void TestDatabase::statementsDroppedWithTheConnection()
{
    TestDb db;
    insertCode(db.dm(), QStringLiteral("1"), QStringLiteral("a"));
    const QString sql = QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = :H");
    // Makes a new query object on each call, so anything reused between calls can only come from
    // the data module.
    const auto ask = [&] {
        SqlQuery q(&db.dm());
        q.setSql(sql);
        q.setParam(QStringLiteral("H"), kHead);
        q.open();
        return q.field(QStringLiteral("DETAIL_NAME"));
    };
    QCOMPARE(ask(), QStringLiteral("a"));
    QVERIFY(db.dm().keptStatementCount() > 0);
    // Prepared statements belong to a connection, so they have to go when it closes; a handle kept
    // beyond that would be useless on the next one.
    db.dm().DisconnectDB();
    QCOMPARE(db.dm().keptStatementCount(), 0);
    QVERIFY(db.dm().ConnectDB());
    QCOMPARE(ask(), QStringLiteral("a"));   // prepared again on the new connection

    // closed behind the data module's back: the next connect starts afresh
    db.dm().connection().close();
    // ConnectDB must notice that the connection is no longer open and must not trust statements
    // prepared on the old one.
    QVERIFY(db.dm().ConnectDB());
    QCOMPARE(ask(), QStringLiteral("a"));
}

// A statement that failed is dropped, and one that could not be prepared is never added, so the
// kept count follows exactly.
void TestDatabase::failedStatementNotKept()
{
    TestDb db;
    insertCode(db.dm(), QStringLiteral("1"), QStringLiteral("a"));
    const int before = db.dm().keptStatementCount();
    QVERIFY_THROWS_EXCEPTION(DbError, insertCode(db.dm(), QStringLiteral("1"), QStringLiteral("b")));
    // The failed insert had been kept since the first row, so its removal leaves one fewer than
    // before.
    QCOMPARE(db.dm().keptStatementCount(), before - 1);
    insertCode(db.dm(), QStringLiteral("2"), QStringLiteral("b"));   // prepared again
    QCOMPARE(db.count(QStringLiteral("ZX010MS")), 2);
    SqlQuery q(&db.dm());
    q.setSql(QStringLiteral("SELECT NOPE FROM ZX010MS"));
    QVERIFY_THROWS_EXCEPTION(DbError, q.open());
    // The insert of row 2 brought the count back to before, and the SELECT on an unknown column
    // must not raise it.
    QCOMPARE(db.dm().keptStatementCount(), before);
}

// A search that wants its bounds' plan: never kept where a kept statement
// would come to be planned for any value; answers alike either way.
void TestDatabase::planEachRunIsPreparedForEachRunOnTheServer()
{
    TestDb db;
    insertCode(db.dm(), QStringLiteral("1"), QStringLiteral("a"));
    insertCode(db.dm(), QStringLiteral("2"), QStringLiteral("b"));
    const int before = db.dm().keptStatementCount();
    SqlQuery q(&db.dm());
    q.setPlanEachRun(true);
    // PostgreSQL may switch a kept statement to a generic plan after five runs with their own
    // plans, so seven runs go past that point.
    for (int run = 0; run < 7; ++run) {   // past the runs after which a kept one may turn generic
        q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM ZX010MS WHERE HEAD = :H AND DETAIL >= :D"));
        // The wish for a plan on each run belongs to the query object and must survive setSql.
        QVERIFY(q.plansEachRun());
        q.setParam(QStringLiteral("H"), kHead);
        q.setParam(QStringLiteral("D"), QString::number(run % 3));
        q.open();
        // The bound cycles through 0, 1 and 2. Bounds 0 and 1 match both rows, while 2 matches
        // only the second, so the answers must be 2, 2, 1 and so on.
        QCOMPARE(q.field(QStringLiteral("N")), QString::number(run % 3 == 2 ? 1 : 2));
    }
    // PostgreSQL keeps nothing for these runs, while SQLite keeps the text once as usual.
    QCOMPARE(db.dm().keptStatementCount(), TestDb::isPg() ? before : before + 1);
    if (TestDb::isPg()) {
        QSqlQuery generic(db.dm().connection());
        // Asks the server whether any prepared statement of this session has ever run on a generic
        // plan.
        QVERIFY(generic.exec(QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements WHERE generic_plans > 0")));
        QVERIFY(generic.next());
        QCOMPARE(generic.value(0).toInt(), 0);
    }
}

void TestDatabase::planEachRunAnswersAsABoundRun_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("plain") << "x" << "y";
    // Quotes that must be doubled, together with question marks that must not be taken for places
    // to fill in.
    QTest::newRow("quotes and a mark") << "it's" << "?'?";
    // The empty second value stands for NULL, which the SQL turns into the word none.
    QTest::newRow("backslash and NULL") << "a\\b" << "";
    QTest::newRow("Korean") << "가나" << "다";
}

// The values written into the statement answer as bound ones do; a mark in
// a quoted text is no mark.
void TestDatabase::planEachRunAnswersAsABoundRun()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    TestDb db;
    // A is used twice, so one value has to be filled in at two places. The literal '?' between the
    // values is a mark that must stay as text.
    const QString sql = QStringLiteral("SELECT CAST(:A AS TEXT) || '?' || COALESCE(CAST(:B AS TEXT), 'none') AS T, COUNT(*) AS N"
                                       " FROM ZX010MS WHERE HEAD = :A OR HEAD = :B");
    // Runs the same text and values either way and joins both columns into one string, so a single
    // comparison covers them.
    auto answer = [&](bool eachRun) {
        SqlQuery q(&db.dm());
        q.setPlanEachRun(eachRun);
        q.setSql(sql);
        q.setParam(QStringLiteral("A"), a);
        q.setParam(QStringLiteral("B"), b);
        q.open();
        return q.field(QStringLiteral("T")) + u'|' + q.field(QStringLiteral("N"));
    };
    insertCode(db.dm(), QStringLiteral("1"), QStringLiteral("a"));
    QCOMPARE(answer(true), answer(false));
    // Comparing the two ways alone would miss an error they share, so the text is also spelt out:
    // x and y give "x?y|0". The count is 0 because the only row has the head T0001.
    QCOMPARE(answer(true), a + u'?' + (b.isEmpty() ? QStringLiteral("none") : b) + QStringLiteral("|0"));
}

// A look-up planned once: generic from its first run on the server, the same
// answers, and the engine's own choice back afterwards, also after a failed
// run inside a transaction and outside one.
void TestDatabase::planOnceIsPlannedForAnyValueFromItsFirstRun()
{
    TestDb db;
    insertCode(db.dm(), QStringLiteral("1"), QStringLiteral("a"));
    insertCode(db.dm(), QStringLiteral("2"), QStringLiteral("b"));
    // Reads the session setting that steers the choice between generic and custom plans; it must
    // be back to auto whenever a query is done.
    auto mode = [&db] {
        QSqlQuery m(db.dm().connection());
        m.exec(QStringLiteral("SHOW plan_cache_mode"));
        return m.next() ? m.value(0).toString() : QString();
    };
    const QString sql = QStringLiteral("SELECT COUNT(*) AS N FROM ZX010MS WHERE HEAD = :H AND DETAIL >= :D");
    SqlQuery q(&db.dm());
    q.setPlanOnce(true);
    for (int run = 0; run < 3; ++run) {
        q.setSql(sql);
        q.setParam(QStringLiteral("H"), kHead);
        q.setParam(QStringLiteral("D"), QString::number(run));
        q.open();
        QCOMPARE(q.field(QStringLiteral("N")), QString::number(run == 2 ? 1 : 2));
    }
    if (TestDb::isPg()) {
        QSqlQuery generic(db.dm().connection());
        // Finds the statement by its positional text, where DETAIL is compared with $2, the second
        // parameter.
        QVERIFY(generic.exec(QStringLiteral("SELECT generic_plans, custom_plans FROM pg_prepared_statements"
                                            " WHERE statement LIKE '%DETAIL >= $2%'")));
        QVERIFY(generic.next());
        // All three runs used the generic plan and none a custom one, so the choice held from the
        // very first run.
        QCOMPARE(generic.value(0).toInt(), 3);
        QCOMPARE(generic.value(1).toInt(), 0);
        QCOMPARE(mode(), QStringLiteral("auto"));
    }
    SqlQuery bad(&db.dm());
    bad.setPlanOnce(true);
    bad.setSql(QStringLiteral("SELECT NOPE FROM ZX010MS WHERE HEAD = :H"));
    bad.setParam(QStringLiteral("H"), kHead);
    // The unknown column makes the run fail after the plan mode may have been changed; the failure
    // must not leave the changed mode behind for later queries.
    QVERIFY_THROWS_EXCEPTION(DbError, bad.open());
    if (TestDb::isPg())
        QCOMPARE(mode(), QStringLiteral("auto"));
    db.dm().startTransaction(QStringLiteral("frmSave"));
    bad.setSql(QStringLiteral("SELECT NOPE FROM ZX010MS WHERE HEAD = :H"));
    bad.setParam(QStringLiteral("H"), kHead);
    QVERIFY_THROWS_EXCEPTION(DbError, bad.open());
    // A failed statement aborts a PostgreSQL transaction, and the server then accepts nothing but
    // its end. The mode can therefore be asked for only after the rollback.
    db.dm().rollback();
    if (TestDb::isPg())
        QCOMPARE(mode(), QStringLiteral("auto"));
    // and a query without it is the engine's choice meanwhile
    SqlQuery plain(&db.dm());
    // Uses the text already run with setPlanOnce but without that wish, and must still count both
    // rows.
    plain.setSql(sql);
    plain.setParam(QStringLiteral("H"), kHead);
    plain.setParam(QStringLiteral("D"), QStringLiteral("0"));
    plain.open();
    QCOMPARE(plain.field(QStringLiteral("N")), QStringLiteral("2"));
}

// What the stand-in's procedures keep prepared goes with the connection too.
void TestDatabase::procedureStatementsDroppedWithTheConnection()
{
    TestDb db;
    const ProcedureRegistry::Override reader({QStringLiteral("PR_TEST_READ"),
                                              {{QStringLiteral("AMSG"), ProcParamDir::Out}},
                                              [](QSqlDatabase& c, const QHash<QString, QString>&, QHash<QString, QString>&) {
                                                  // The result is thrown away; the call matters only
                                                  // because it leaves a prepared statement behind.
                                                  resort_db::scalarText(c, QStringLiteral("SELECT COUNT(*) FROM ZX010MS"));
                                              },
                                              true});
    StoredProc p(&db.dm());
    p.setProcName(QStringLiteral("PR_TEST_READ"));
    p.exec();
    // A QSqlDatabase is a handle, so this copy still refers to the same connection after it has
    // been closed and opened again.
    QSqlDatabase connection = db.dm().connection();
    QCOMPARE(resort_db::keptStatementCount(connection), 1);
    db.dm().DisconnectDB();
    QCOMPARE(resort_db::keptStatementCount(connection), 0);
    QVERIFY(db.dm().ConnectDB());
    // The procedure object is used again without being named anew, so it must not hold on to
    // anything from the closed connection.
    p.exec();   // prepared again on the new connection
    QCOMPARE(resort_db::keptStatementCount(connection), 1);
}

// A look-up that finds no row, or cannot read its column, answers with an empty text. A wrong set
// of parameters or a statement that cannot be opened throws.
void TestDatabase::lookupTextRules()
{
    TestDb db;
    insertCode(db.dm(), QStringLiteral("1"), QStringLiteral("a"));
    const QString sql = QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = :H AND DETAIL = :D");
    QCOMPARE(lookupText(sql, {{"H", kHead}, {"D", "1"}}, QStringLiteral("DETAIL_NAME")), QStringLiteral("a"));
    QCOMPARE(lookupText(sql, {{"H", kHead}, {"D", "9"}}, QStringLiteral("DETAIL_NAME")), QString());   // no row
    // The shared query has to be closed after each look-up, because the next user of the data
    // module takes the same object.
    QVERIFY(!db.dm().qryQuery.isOpen());
    // a parameter left out would bind NULL: refused
    QVERIFY_THROWS_EXCEPTION(DbError, lookupText(sql, {{"H", kHead}}, QStringLiteral("DETAIL_NAME")));
    // One parameter too many is refused as well, here X, which the SQL does not contain.
    QVERIFY_THROWS_EXCEPTION(DbError, lookupText(sql, {{"H", kHead}, {"D", "1"}, {"X", "1"}}, QStringLiteral("DETAIL_NAME")));
    // an unreadable answer is empty; a failure to open passes on
    QCOMPARE(lookupText(sql, {{"H", kHead}, {"D", "1"}}, QStringLiteral("NO_SUCH_COLUMN")), QString());
    // Makes the reading fail after a successful open. The previous hook is kept so that it can be
    // put back; left in place it would break later look-ups.
    const LookupReadFault old = setLookupReadFault([](const QString&) { throw DbError(QStringLiteral("읽기 실패")); });
    QCOMPARE(lookupText(sql, {{"H", kHead}, {"D", "1"}}, QStringLiteral("DETAIL_NAME")), QString());
    setLookupReadFault(old);
    // The table does not exist, so the failure comes from opening, and qryQuery must be closed
    // even then.
    QVERIFY_THROWS_EXCEPTION(DbError, lookupText(QStringLiteral("SELECT X FROM NO_TABLE"), {}, QStringLiteral("X")));
    QVERIFY(!db.dm().qryQuery.isOpen());
}

// The reconnect of a look-up shows its failure once; the look-up's own
// failure that follows adds no second box, and its caller still sees a DbError.
void TestDatabase::failedReconnectShowsOneBox()
{
    TestDb db;
    TestRuntime rt;
    ScriptScope script;
    // Error boxes are expected here; they are collected by the script and counted at the end.
    script->allow(QStringLiteral("error"));
    // Disconnected first, so the look-up has to reconnect, and so that the file or the server
    // database is free to be removed.
    db.dm().DisconnectDB();
    // the database goes away: its file, or the server's database
    QString name = db.path();
    if (TestDb::isPg()) {
        // On the server the path ends with the database name, so the part after the last slash is
        // what gets dropped.
        name = db.path().section(u'/', -1);
        pgtest::dropDatabase(name);
    } else {
        QVERIFY(QFile::remove(db.path()));
    }
    bool caught = false;
    // guard turns the exception into false and is where a second box could appear. The inner
    // handler only notes that the DbError reached the caller and throws it on.
    QVERIFY(!guard([&] {
        try {
            lookupText(QStringLiteral("SELECT 1 AS X FROM DUAL"), {}, QStringLiteral("X"));
        } catch (const DbError&) {
            caught = true;
            throw;
        }
    }));
    QVERIFY(caught);
    const QStringList shown = script->texts(QStringLiteral("error"));
    QCOMPARE(shown.size(), 1);
    // The single box must name the database that could not be reached, not just say that something
    // failed.
    QVERIFY2(shown[0].contains(name), qPrintable(shown[0]));
}

// Each row pairs a kind of bad path with the start of its reason; the test appends the path
// itself. A missing file, a folder and a file with the wrong content are told apart.
void TestDatabase::connectFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing" << "데이터베이스 파일이 없습니다: ";
    QTest::newRow("folder") << "folder" << "데이터베이스 파일이 아닙니다: ";
    QTest::newRow("empty file") << "empty" << "SQLite 데이터베이스 파일이 아닙니다: ";
    QTest::newRow("text file") << "text" << "SQLite 데이터베이스 파일이 아닙니다: ";
    // The content is 15 characters long, one byte short of SQLite's 16-byte header, which ends
    // with a zero byte.
    QTest::newRow("cut header") << "cut" << "SQLite 데이터베이스 파일이 아닙니다: ";
}

// Refused by name with one box; a file that is there stays as it was (the
// driver would have made an empty database of it).
void TestDatabase::connectFailures()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    TestRuntime rt;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("golf.db"));
    QByteArray content;
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else if (kind != QLatin1String("missing")) {
        // Only the text and cut kinds get content; the empty kind falls through to an empty array
        // and still creates the file.
        content = kind == QLatin1String("text") ? QByteArray("[PROGRAM]\r\nPASS=1234\r\n")
                  : kind == QLatin1String("cut") ? QByteArray("SQLite format 3")
                                                 : QByteArray();
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    ScriptScope script;
    script->allow(QStringLiteral("error"));
    TfrmZZD000 dm;
    dm.setDatabase(path, QStringLiteral("golf"), QStringLiteral("s3cret-pass"));
    QVERIFY(!dm.ConnectDB());
    const QStringList shown = script->texts(QStringLiteral("error"));
    QCOMPARE(shown.size(), 1);
    // Compares the whole message, so the box must hold the fixed heading, the reason for this kind
    // and the full path, and nothing else.
    QCOMPARE(shown[0], QStringLiteral("데이터베이스와 연결할 수 없습니다.\r\r에러내용:\r") + reason + path);
    QVERIFY(!dm.isConnected());
    if (kind == QLatin1String("missing")) {
        // The refused connection must not have created the file, which SQLite does by default when
        // it opens a path that does not exist.
        QVERIFY(!QFileInfo::exists(path));
    } else if (kind != QLatin1String("folder")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), content);
        // A write-ahead log beside the file would show that the engine had opened it before it was
        // refused.
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")));
    }

    // the good file next to it opens
    TestDb good;
    TfrmZZD000 other;
    other.setDatabase(good.path(), good.user(), good.password());
    QVERIFY(other.ConnectDB());
    // Still the one box from the failure: a successful connection must add none.
    QCOMPARE(script->texts(QStringLiteral("error")).size(), 1);
}

void TestDatabase::tooManyUsers_data()
{
    QTest::addColumn<QString>("dbText");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("tooMany");
    QTest::newRow("ORA-00019") << "ORA-00019: maximum number of session licenses exceeded" << "" << true;
    QTest::newRow("ORA-00018") << "ORA-00018: maximum number of sessions exceeded" << "" << true;
    // The text says nothing about the number of clients, so only the code 53300 can identify this
    // row; the next row is the opposite case, with text and no code.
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
    // Both dialects must recognise every row, whichever server the message came from.
    QCOMPARE(SqliteDialect().isTooManyUsers(e), tooMany);
    QCOMPARE(PostgresDialect().isTooManyUsers(e), tooMany);
}

// The flags say whether PostgreSQL should see a lost connection, whether it should see a lock
// timeout, and whether SQLite should see one. No row sets more than one of them.
void TestDatabase::errorKinds_data()
{
    QTest::addColumn<QString>("dbText");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("pgLost");
    QTest::addColumn<bool>("pgTimeout");
    QTest::addColumn<bool>("fileTimeout");
    QTest::newRow("link failure") << "SSL SYSCALL error: EOF detected" << "08006" << true << false << false;
    QTest::newRow("administrator ended it") << "FATAL:  terminating connection due to administrator command" << "57P01" << true << false << false;
    // Without a code the wording alone has to show that the connection is gone.
    QTest::newRow("no result at all") << "no connection to the server\n" << "" << true << false << false;
    QTest::newRow("server crashed") << "server closed the connection unexpectedly" << "" << true << false << false;
    QTest::newRow("lock timeout") << "ERROR:  canceling statement due to lock timeout" << "55P03" << false << true << false;
    QTest::newRow("file busy") << "database is locked" << "5" << false << false << true;
    // SQLite's extended codes carry the basic code in the low byte: 517 is 2 times 256 plus 5, so
    // it is still the busy code 5.
    QTest::newRow("file busy, extended") << "database is locked" << "517" << false << false << true;
    // This row and the next are ordinary statement errors that must fall into none of the groups;
    // taking them for a lost link or a timeout would hide the real cause.
    QTest::newRow("duplicate key") << "ERROR:  duplicate key value violates unique constraint" << "23505" << false << false << false;
    QTest::newRow("aborted transaction") << "ERROR:  current transaction is aborted" << "25P02" << false << false << false;
}

void TestDatabase::errorKinds()
{
    QFETCH(QString, dbText);
    QFETCH(QString, code);
    QFETCH(bool, pgLost);
    QFETCH(bool, pgTimeout);
    QFETCH(bool, fileTimeout);
    const QSqlError e(QString(), dbText, QSqlError::StatementError, code);
    QCOMPARE(PostgresDialect().isConnectionLost(e), pgLost);
    QCOMPARE(PostgresDialect().isLockTimeout(e), pgTimeout);
    QVERIFY(!SqliteDialect().isConnectionLost(e));   // a file does not go away
    QCOMPARE(SqliteDialect().isLockTimeout(e), fileTimeout);
}

// Connecting while connected succeeds and disconnecting twice does no harm, so callers need not
// ask for the state first.
void TestDatabase::connectAndDisconnectAreIdempotent()
{
    TestDb db;
    QVERIFY(db.dm().isConnected());
    QVERIFY(db.dm().ConnectDB());
    db.dm().DisconnectDB();
    db.dm().DisconnectDB();
    QVERIFY(!db.dm().isConnected());
    SqlQuery closed(&db.dm());
    closed.setSql(QStringLiteral("SELECT 1 AS X FROM DUAL"));
    QVERIFY_THROWS_EXCEPTION(DbError, closed.open());   // closed on purpose: only a look-up opens it again
    QVERIFY(!db.dm().isConnected());
    QVERIFY(db.dm().ConnectDB());
    SqlQuery q(&db.dm());
    // On SQLite, functions such as this one are registered per connection, so a reconnect has to
    // add them again. 7 January 2024 was a Sunday, which is the expected name.
    q.setSql(QStringLiteral("SELECT FN_DAY_NAME('20240107') AS D FROM DUAL"));
    q.open();   // the functions come back with the new connection
    QCOMPARE(q.field(QStringLiteral("D")), QStringLiteral("일요일"));
}

// Runs with a QCoreApplication and no windows, so the tests work without a display; error boxes
// are answered by the script.
QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
