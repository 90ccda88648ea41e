// Transactions behave alike on the file and on the server: a failed
// statement fails the transaction until it is rolled back, an atomic call's
// failure is undone to its savepoint, a failed commit leaves nothing, and
// writers queue with a bounded wait.
#include "DataModule.h"
#include "Errors.h"
#include "SaveProtocol.h"
#include "TransactionScope.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <memory>

namespace {
const QString kHead = QStringLiteral("T0002");
const QString kFailedBefore = QStringLiteral("앞선 오류로 트랜잭션이 중단되었습니다.\r");
const QString kBusy =
    QStringLiteral("다른 사용자가 자료를 저장하는 중이라 기다리는 시간이 지났습니다.\r잠시 후 다시 시도하십시오.");
const QString kSaveFailed = QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r");

void insertCode(TfrmZZD000& dm, const QString& detail, const QString& name = QStringLiteral("x"))
{
    insertTestCode(dm, kHead, detail, name);
}

// The committed code rows, as another desk sees them.
QStringList committedCodes(TestDb& db)
{
    auto other = db.openAnotherDesk();
    SqlQuery q(other.get());
    q.setSql(QStringLiteral("SELECT DETAIL FROM ZX010MS WHERE HEAD = :H ORDER BY DETAIL"));
    q.setParam(QStringLiteral("H"), kHead);
    q.open();
    QStringList details;
    for (; !q.eof(); q.next())
        details.append(q.field(QStringLiteral("DETAIL")));
    return details;
}

// A writing procedure that first writes ADETAIL_NAME's side row "9", then
// its own row; counts the calls that reached its body.
// With `refuses`, it answers a refusal after its writes.
ProcedureDef writer(int* bodies, bool refuses = false)
{
    ProcedureDef def;
    def.name = QStringLiteral("PR_TEST_02");
    def.params = {{QStringLiteral("ADETAIL")}, {QStringLiteral("AMSG"), ProcParamDir::Out}};
    def.body = [bodies, refuses](QSqlDatabase& db, const QHash<QString, QString>& in, QHash<QString, QString>& out) {
        ++*bodies;
        for (const QString& detail : {QStringLiteral("9"), in.value(QStringLiteral("ADETAIL"))}) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL) VALUES (?, ?)"));
            q.addBindValue(kHead);
            q.addBindValue(detail);
            if (!q.exec())
                throw std::runtime_error(q.lastError().text().toStdString());
        }
        if (refuses)
            out.insert(QStringLiteral("AMSG"), QStringLiteral("거부"));
    };
    return def;
}

void callWriter(TfrmZZD000& dm, const QString& detail)
{
    StoredProc p(&dm);
    p.setProcName(QStringLiteral("PR_TEST_02"));
    p.setParam(QStringLiteral("ADETAIL"), detail);
    p.exec();
}

// The last statement the server received on a desk's connection.
QString lastStatement(TfrmZZD000& watcher, const QString& pid)
{
    SqlQuery q(&watcher);
    q.setSql(QStringLiteral("SELECT query FROM pg_stat_activity WHERE pid = CAST(:P AS INTEGER)"));
    q.setParam(QStringLiteral("P"), pid);
    q.open();
    return q.field(QStringLiteral("QUERY"));
}

QString backendPid(TfrmZZD000& dm)
{
    SqlQuery q(&dm);
    q.setSql(QStringLiteral("SELECT pg_backend_pid() AS P"));
    q.open();
    return q.field(QStringLiteral("P"));
}

// "highest + 1" of the code rows, as the program draws its numbers.
QString nextNumber(TfrmZZD000& dm)
{
    SqlQuery q(&dm);
    q.setSql(QStringLiteral("SELECT COUNT(*) + 1 AS N FROM ZX010MS WHERE HEAD = :H"));
    q.setParam(QStringLiteral("H"), kHead);
    q.open();
    return q.field(QStringLiteral("N"));
}

struct WaitScope {
    explicit WaitScope(int ms) : saved(DbDialect::busyTimeoutMs) { DbDialect::busyTimeoutMs = ms; }
    ~WaitScope() { DbDialect::busyTimeoutMs = saved; }
    int saved;
};
} // namespace

class TestEngineTransactions : public QObject {
    Q_OBJECT
private slots:
    void failedStatementRefusesTheRest_data();
    void failedStatementRefusesTheRest();
    void atomicCallFailureLetsTheTransactionGoOn_data();
    void atomicCallFailureLetsTheTransactionGoOn();
    void callOfAWholeSaveFailsItsTransaction_data();
    void callOfAWholeSaveFailsItsTransaction();
    void manyAtomicCallsKeepEachOnesOutcome();
    void failedCommitLeavesNothing();
    void saveFailureLeavesNothing_data();
    void saveFailureLeavesNothing();
    void writersQueue();
    void writerWaitIsBounded();
};

void TestEngineTransactions::failedStatementRefusesTheRest_data()
{
    QTest::addColumn<QString>("next");
    for (const char* next : {"query", "statement", "look-up", "procedure", "atomic call", "joined save"})
        QTest::newRow(next) << next;
}

// After a failed statement nothing more of the transaction runs: each next
// statement is refused by the data module (it never reaches the database),
// and the commit rolls back everything, also what was written before.
void TestEngineTransactions::failedStatementRefusesTheRest()
{
    QFETCH(QString, next);
    TestDb db;
    int bodies = 0;
    ProcedureRegistry::Override proc(writer(&bodies));
    std::unique_ptr<TfrmZZD000> watcher;
    QString pid;
    if (TestDb::isPg()) {
        watcher = db.openAnotherDesk();
        pid = backendPid(db.dm());
    }
    TransactionScope scope(&db.dm(), QStringLiteral("frmSave"));
    insertCode(db.dm(), QStringLiteral("1"));
    QString first;
    try {
        insertCode(db.dm(), QStringLiteral("1"));   // a duplicate key, caught as a screen might
        QFAIL("no error");
    } catch (const DbError& e) {
        first = e.text();
    }
    QVERIFY(db.dm().transactionFailed());
    const QString seenBefore = pid.isEmpty() ? QString() : lastStatement(*watcher, pid);

    bool ran = false;
    try {
        if (next == QLatin1String("query")) {
            SqlQuery q(&db.dm());
            q.setSql(QStringLiteral("SELECT DETAIL FROM ZX010MS"));
            q.open();
        } else if (next == QLatin1String("statement")) {
            insertCode(db.dm(), QStringLiteral("2"));
        } else if (next == QLatin1String("look-up")) {
            lookupText(QStringLiteral("SELECT DETAIL FROM ZX010MS WHERE HEAD = :H"), {{"H", kHead}},
                       QStringLiteral("DETAIL"));
        } else if (next == QLatin1String("procedure")) {
            callWriter(db.dm(), QStringLiteral("2"));
        } else if (next == QLatin1String("atomic call")) {
            db.dm().runAtomic([&](QSqlDatabase&) { return ran = true; });
        } else {
            TransactionScope inner(&db.dm(), QStringLiteral("inner"));   // joins; nothing to refuse yet
            QVERIFY(!inner.owns());
            insertCode(db.dm(), QStringLiteral("2"));
        }
        QFAIL("not refused");
    } catch (const DbError& e) {
        QCOMPARE(e.text(), kFailedBefore + first);
    }
    QVERIFY(!ran);
    QCOMPARE(bodies, 0);
    if (!pid.isEmpty()) {
        QCOMPARE(lastStatement(*watcher, pid), seenBefore);
    } else {
        // the file would have taken it: nothing of it is there
        QSqlQuery q(db.dm().connection());
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM ZX010MS WHERE DETAIL IN ('2', '9')")) && q.next());
        QCOMPARE(q.value(0).toInt(), 0);
    }

    try {
        scope.commit();
        QFAIL("committed");
    } catch (const DbError& e) {
        QCOMPARE(e.text(), kFailedBefore + first);
    }
    QVERIFY(!db.dm().inTransaction());
    QVERIFY(!db.dm().transactionFailed());
    QCOMPARE(committedCodes(db), QStringList());   // the row written before the failure too

    // the next transaction is a fresh one
    TransactionScope again(&db.dm(), QStringLiteral("frmSave"));
    insertCode(db.dm(), QStringLiteral("3"));
    again.commit();
    QCOMPARE(committedCodes(db), QStringList{"3"});
}

void TestEngineTransactions::atomicCallFailureLetsTheTransactionGoOn_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("statement thrown") << "thrown";
    QTest::newRow("statement caught, the call goes on") << "caught";
    QTest::newRow("procedure's own statement") << "procedure";
}

// A failure inside an atomic call is undone to its savepoint: the call's
// writes are gone, the caller's stay, and the transaction goes on.
void TestEngineTransactions::atomicCallFailureLetsTheTransactionGoOn()
{
    QFETCH(QString, kind);
    TestDb db;
    int bodies = 0;
    ProcedureRegistry::Override proc(writer(&bodies));
    TransactionScope scope(&db.dm(), QStringLiteral("frmSave"));
    insertCode(db.dm(), QStringLiteral("1"));
    if (kind == QLatin1String("procedure")) {
        QVERIFY_THROWS_EXCEPTION(DbError, callWriter(db.dm(), QStringLiteral("1")));   // "9", then a duplicate
        QCOMPARE(bodies, 1);
    } else {
        const bool caught = kind == QLatin1String("caught");
        try {
            db.dm().runAtomic([&](QSqlDatabase&) {
                insertCode(db.dm(), QStringLiteral("9"));
                try {
                    insertCode(db.dm(), QStringLiteral("1"));
                } catch (const DbError&) {
                    if (!caught)
                        throw;
                }
                return true;
            });
            QFAIL("no error");
        } catch (const DbError& e) {
            QVERIFY2(caught == e.text().startsWith(kFailedBefore), qPrintable(e.text()));
        }
    }
    QVERIFY(db.dm().inTransaction());
    QVERIFY(!db.dm().transactionFailed());
    insertCode(db.dm(), QStringLiteral("2"));
    scope.commit();
    QCOMPARE(committedCodes(db), (QStringList{"1", "2"}));
}

void TestEngineTransactions::callOfAWholeSaveFailsItsTransaction_data()
{
    QTest::addColumn<QString>("outcome");
    QTest::newRow("succeeds") << "ok";
    QTest::newRow("fails after a write") << "fails";
    QTest::newRow("refuses after a write") << "refuses";
}

// A call whose failure ends the save runs without a savepoint: what it wrote
// stays with the transaction, and its failure or refusal fails the
// transaction, whose rollback leaves nothing of the save.
void TestEngineTransactions::callOfAWholeSaveFailsItsTransaction()
{
    QFETCH(QString, outcome);
    TestDb db;
    int bodies = 0;
    ProcedureRegistry::Override proc(writer(&bodies, outcome == QLatin1String("refuses")));
    StoredProc p(&db.dm());
    p.setProcName(QStringLiteral("PR_TEST_02"));
    p.setParam(QStringLiteral("ADETAIL"), outcome == QLatin1String("fails") ? QStringLiteral("1") : QStringLiteral("8"));
    p.setFailsWholeSave(true);
    TransactionScope scope(&db.dm(), QStringLiteral("frmSave"));
    insertCode(db.dm(), QStringLiteral("1"));
    if (outcome == QLatin1String("fails")) {
        QVERIFY_THROWS_EXCEPTION(DbError, p.exec());   // "9", then a duplicate
    } else {
        p.exec();
        QCOMPARE(p.refusal().isEmpty(), outcome == QLatin1String("ok"));
    }
    QVERIFY(db.dm().inTransaction());
    QCOMPARE(db.dm().transactionFailed(), outcome != QLatin1String("ok"));
    if (outcome == QLatin1String("ok")) {
        scope.commit();
        QCOMPARE(committedCodes(db), (QStringList{"1", "8", "9"}));
        return;
    }
    QVERIFY_THROWS_EXCEPTION(DbError, insertCode(db.dm(), QStringLiteral("2")));   // refused before it is sent
    QVERIFY_THROWS_EXCEPTION(DbError, scope.commit());
    QVERIFY(!db.dm().inTransaction());
    QCOMPARE(committedCodes(db), QStringList());
}

// Succeeded calls let go of their savepoints several at a time: whatever
// gathered, a later failure undoes its own call alone, inside a call or
// beside it, and the transaction keeps the rest.
void TestEngineTransactions::manyAtomicCallsKeepEachOnesOutcome()
{
    TestDb db;
    TransactionScope scope(&db.dm(), QStringLiteral("frmSave"));
    auto call = [&](const QString& detail, bool fail) {
        try {
            db.dm().runAtomic([&](QSqlDatabase&) {
                insertCode(db.dm(), detail);
                if (fail)
                    insertCode(db.dm(), detail);   // a duplicate key
                return true;
            });
        } catch (const DbError&) {
            QVERIFY(fail);
        }
    };
    QStringList kept;
    for (int i = 0; i < 30; ++i) {
        const QString detail = QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0'));
        const bool fail = i % 7 == 6;
        call(detail, fail);
        if (!fail)
            kept << detail;
    }
    // a call of calls: its failed inner call goes, the others and its own row stay
    db.dm().runAtomic([&](QSqlDatabase&) {
        insertCode(db.dm(), QStringLiteral("B0"));
        for (int i = 1; i <= 12; ++i)
            call(QStringLiteral("B%1").arg(i, 2, 10, QLatin1Char('0')), i == 10);
        return true;
    });
    kept << QStringLiteral("B0");
    for (int i = 1; i <= 12; ++i)
        if (i != 10)
            kept << QStringLiteral("B%1").arg(i, 2, 10, QLatin1Char('0'));
    // a call of calls that fails at its end takes its inner calls with it
    try {
        db.dm().runAtomic([&](QSqlDatabase&) {
            for (int i = 0; i < 10; ++i)
                call(QStringLiteral("C%1").arg(i), false);
            insertCode(db.dm(), QStringLiteral("A00"));   // a duplicate key
            return true;
        });
        QFAIL("no error");
    } catch (const DbError&) {
    }
    call(QStringLiteral("D"), false);
    kept << QStringLiteral("D");
    QVERIFY(!db.dm().transactionFailed());
    scope.commit();
    kept.sort();
    QCOMPARE(committedCodes(db), kept);
}

// A commit the database refuses (a deferred key check) rolls everything
// back and says why; the next transaction starts clean.
void TestEngineTransactions::failedCommitLeavesNothing()
{
    TestDb db;
    QSqlQuery ddl(db.dm().connection());
    QVERIFY(ddl.exec(QStringLiteral("CREATE TABLE TX_PARENT (ID TEXT PRIMARY KEY)")));
    QVERIFY(ddl.exec(QStringLiteral("CREATE TABLE TX_CHILD (ID TEXT PRIMARY KEY, PARENT_ID TEXT "
                                    "REFERENCES TX_PARENT (ID) DEFERRABLE INITIALLY DEFERRED)")));
    ddl.finish();
    db.dm().startTransaction(QStringLiteral("frmSave"));
    insertCode(db.dm(), QStringLiteral("1"));
    SqlQuery orphan(&db.dm());
    orphan.setSql(QStringLiteral("INSERT INTO TX_CHILD (ID, PARENT_ID) VALUES (:ID, :P)"));
    orphan.setParam(QStringLiteral("ID"), QStringLiteral("c"));
    orphan.setParam(QStringLiteral("P"), QStringLiteral("nobody"));
    orphan.execSql();   // checked at the commit
    try {
        db.dm().commit();
        QFAIL("committed");
    } catch (const DbError& e) {
        QVERIFY(!e.text().isEmpty());
        QVERIFY(!e.text().startsWith(kFailedBefore));   // the database's own words
    }
    QVERIFY(!db.dm().inTransaction());
    QCOMPARE(committedCodes(db), QStringList());
    QCOMPARE(db.count(QStringLiteral("TX_CHILD")), 0);
    db.dm().startTransaction(QStringLiteral("frmSave"));
    insertCode(db.dm(), QStringLiteral("2"));
    db.dm().commit();
    QCOMPARE(committedCodes(db), QStringList{"2"});
}

void TestEngineTransactions::saveFailureLeavesNothing_data()
{
    QTest::addColumn<int>("failAt");
    QTest::addColumn<bool>("caught");          // the failing call's error is caught and the save goes on
    QTest::addColumn<QStringList>("kept");     // committed afterwards
    QTest::addColumn<QString>("boxStart");     // empty: no box
    QTest::newRow("1st call fails") << 1 << false << QStringList{"0"} << kSaveFailed;
    QTest::newRow("2nd call fails") << 2 << false << QStringList{"0"} << kSaveFailed;
    QTest::newRow("3rd call fails") << 3 << false << QStringList{"0"} << kSaveFailed;
    QTest::newRow("1st caught: the rest refused") << 1 << true << QStringList{"0"} << kSaveFailed + kFailedBefore;
    QTest::newRow("2nd caught: an atomic call undone") << 2 << true << QStringList{"0", "1", "3"} << QString();
    QTest::newRow("3rd caught: the commit refused") << 3 << true << QStringList{"0"} << kSaveFailed + kFailedBefore;
}

// A save of three calls (a statement, a procedure, a statement) whose
// n-th fails by a duplicate key.
void TestEngineTransactions::saveFailureLeavesNothing()
{
    QFETCH(int, failAt);
    QFETCH(bool, caught);
    QFETCH(QStringList, kept);
    QFETCH(QString, boxStart);
    TestDb db;
    TestRuntime rt;
    int bodies = 0;
    ProcedureRegistry::Override proc(writer(&bodies));
    insertCode(db.dm(), QStringLiteral("0"));
    ScriptScope script;
    script->allow(QStringLiteral("error"));
    int restored = 0;
    bool ended = false;
    QList<int> reached;
    const auto call = [&](int n, const std::function<void(const QString&)>& write, const QString& detail) {
        reached.append(n);
        try {
            write(failAt == n ? QStringLiteral("0") : detail);
        } catch (const DbError&) {
            if (!(caught && failAt == n))
                throw;
        }
    };
    try {
        runSave(
            QStringLiteral("frmSave"),
            [&] {
                call(1, [&](const QString& d) { insertCode(db.dm(), d); }, QStringLiteral("1"));
                call(2, [&](const QString& d) { callWriter(db.dm(), d); }, QStringLiteral("2"));
                call(3, [&](const QString& d) { insertCode(db.dm(), d); }, QStringLiteral("3"));
            },
            [&] { ++restored; });
    } catch (const SilentAbort&) {
        ended = true;
    }
    const QStringList boxes = script->texts(QStringLiteral("error"));
    if (boxStart.isEmpty()) {
        QVERIFY(!ended);
        QCOMPARE(boxes, QStringList());
        QCOMPARE(restored, 0);
    } else {
        QVERIFY(ended);
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].startsWith(boxStart), qPrintable(boxes[0]));
        QCOMPARE(restored, 1);
    }
    if (caught && failAt == 1) {
        QCOMPARE(reached, (QList<int>{1, 2}));   // the procedure was refused before its body
        QCOMPARE(bodies, 0);
    }
    QVERIFY(!db.dm().inTransaction());
    QVERIFY(!db.dm().transactionFailed());
    QCOMPARE(committedCodes(db), kept);

    // the next save goes through on the same connection
    runSave(QStringLiteral("frmSave"), [&] { insertCode(db.dm(), QStringLiteral("7")); });
    QVERIFY(committedCodes(db).contains(QStringLiteral("7")));
}

// Two desks drawing "highest + 1" in their writing transactions: the second
// waits until the first has committed, then reads its row.
void TestEngineTransactions::writersQueue()
{
    TestDb db;
    db.dm().startTransaction(QStringLiteral("frmA"));
    const QString first = nextNumber(db.dm());
    QCOMPARE(first, QStringLiteral("1"));

    QString second, error;
    std::unique_ptr<QThread> desk(QThread::create([&] {
        try {
            TfrmZZD000 other;
            other.setDatabase(db.path(), db.user(), db.password());
            if (!other.ConnectDB())
                throw DbError(QStringLiteral("no second desk"));
            other.startTransaction(QStringLiteral("frmB"));
            second = nextNumber(other);
            insertCode(other, second);
            other.commit();
        } catch (const std::exception& e) {
            error = exceptionText(e);
        }
    }));
    desk->start();
    if (TestDb::isPg()) {
        // the second desk's begin waits for the writers' lock
        auto watcher = db.openAnotherDesk();
        const auto waiting = [&] {
            SqlQuery q(watcher.get());
            q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM pg_locks L JOIN pg_database D ON D.oid = L.database"
                                    " WHERE L.locktype = 'advisory' AND NOT L.granted AND D.datname = current_database()"));
            q.open();
            return q.field(QStringLiteral("N"));
        };
        QTRY_COMPARE_WITH_TIMEOUT(waiting(), QStringLiteral("1"), 10000);
    }
    insertCode(db.dm(), first);
    db.dm().commit();
    QVERIFY(desk->wait(20000));
    QCOMPARE(error, QString());
    QCOMPARE(second, QStringLiteral("2"));
    QCOMPARE(committedCodes(db), (QStringList{"1", "2"}));
}

// The wait for another desk's writing transaction is bounded: then a clear
// refusal, and nothing left open.
void TestEngineTransactions::writerWaitIsBounded()
{
    TestDb db;
    db.dm().startTransaction(QStringLiteral("frmA"));
    insertCode(db.dm(), QStringLiteral("1"));
    const WaitScope wait(300);
    auto other = db.openAnotherDesk();   // takes the wait when it connects
    QElapsedTimer clock;
    clock.start();
    try {
        other->startTransaction(QStringLiteral("frmB"));
        QFAIL("began beside another writer");
    } catch (const DbError& e) {
        QCOMPARE(e.text(), kBusy);
    }
    QVERIFY2(clock.elapsed() >= 250, qPrintable(QString::number(clock.elapsed())));   // it did wait
    QVERIFY(!other->inTransaction());
    QVERIFY(!other->transactionFailed());
    db.dm().commit();
    other->startTransaction(QStringLiteral("frmB"));
    QCOMPARE(nextNumber(*other), QStringLiteral("2"));
    other->rollback();
}

QTEST_GUILESS_MAIN(TestEngineTransactions)
#include "tst_engine_transactions.moc"
