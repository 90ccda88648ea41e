// A server that drops the connection: the call that meets it says so, a
// save in progress leaves nothing, and the next action connects again.
#include "DataModule.h"
#include "Errors.h"
#include "SaveProtocol.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "resort_db/tests/PgTestServer.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {
const QString kHead = QStringLiteral("T0003");
// Text that a box about a dropped connection must start with. A failed save puts kSaveFailed in
// front of it, so the expected start depends on which call met the drop.
const QString kLost = QStringLiteral("데이터베이스와의 연결이 끊어졌습니다.");
const QString kSaveFailed = QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r");
const QString kNoServer = QStringLiteral("a file has no server that could drop the connection");

// Writes through SqlQuery on the given data module, so a dropped connection reaches the caller as
// a DbError, which the "caught" case relies on.
void insertCode(TfrmZZD000& dm, const QString& detail)
{
    SqlQuery q(&dm);
    q.setSql(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL) VALUES (:HEAD, :DETAIL)"));
    q.setParam(QStringLiteral("HEAD"), kHead);
    q.setParam(QStringLiteral("DETAIL"), detail);
    q.execSql();
}

// The look-up names no data module, yet the tests take its answer as the session of db.dm():
// ending that pid is what must leave db.dm() disconnected.
QString backendPid()
{
    return lookupText(QStringLiteral("SELECT pg_backend_pid() AS P"), {}, QStringLiteral("P"));
}

// Ends a desk's session from the server's side, as an administrator or a
// restart would, and waits until it is gone.
void dropSession(const QString& pid)
{
    // The second argument bounds the server's wait for the session's end to 10000 ms. Without the
    // wait, the next call could still meet a session that is closing.
    QString error;
    if (!pgtest::adminExec(QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(pid.toInt()), &error))
        throw std::runtime_error(("cannot end the session: " + error).toStdString());
}

// A procedure that writes its row with its own statement.
ProcedureDef writer()
{
    ProcedureDef def;
    def.name = QStringLiteral("PR_TEST_03");
    def.params = {{QStringLiteral("ADETAIL")}};
    // The body works on the raw connection, past SqlQuery, so a drop leaves it as a plain
    // runtime_error with the driver's text. The tests still expect the connection-lost words in
    // the box, so that failure has to be recognised on the way out of StoredProc.
    def.body = [](QSqlDatabase& db, const QHash<QString, QString>& in, QHash<QString, QString>&) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL) VALUES (?, ?)"));
        q.addBindValue(kHead);
        q.addBindValue(in.value(QStringLiteral("ADETAIL")));
        if (!q.exec())
            throw std::runtime_error(q.lastError().text().toStdString());
    };
    return def;
}

void callWriter(const QString& detail)
{
    StoredProc p;
    p.setProcName(QStringLiteral("PR_TEST_03"));
    p.setParam(QStringLiteral("ADETAIL"), detail);
    p.exec();
}

// Counts through a second desk's connection: rows that are not committed stay invisible, and
// asking does not make the desk under test connect again.
int committedCodes(TestDb& db)
{
    auto other = db.openAnotherDesk();
    SqlQuery q(other.get());
    q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM ZX010MS WHERE HEAD = :H"));
    q.setParam(QStringLiteral("H"), kHead);
    q.open();
    return q.field(QStringLiteral("N")).toInt();
}

// An empty password is skipped because contains() is true for an empty string, which would report
// every box as showing it.
bool showsPassword(const QStringList& boxes, const QString& password)
{
    for (const QString& box : boxes)
        if (!password.isEmpty() && box.contains(password))
            return true;
    return false;
}
} // namespace

class TestEngineConnection : public QObject {
    Q_OBJECT
private slots:
    void droppedBetweenTwoCalls_data();
    void droppedBetweenTwoCalls();
    void droppedDuringSave_data();
    void droppedDuringSave();
};

// The test's last branch is a plain else, so a new row without a branch of its own would run as a
// save.
void TestEngineConnection::droppedBetweenTwoCalls_data()
{
    QTest::addColumn<QString>("next");
    QTest::newRow("a statement kept prepared") << "kept";
    QTest::newRow("a new statement") << "new";
    QTest::newRow("a procedure") << "procedure";
    QTest::newRow("a save") << "save";
}

// The call after the drop fails with one box that says the connection was
// lost; the data module forgets the dead connection and its statements, and
// the next call connects again by itself.
void TestEngineConnection::droppedBetweenTwoCalls()
{
    if (!TestDb::isPg())
        QSKIP(qPrintable(kNoServer));
    QFETCH(QString, next);
    TestDb db;
    TestRuntime rt;
    ProcedureRegistry::Override proc(writer());
    const QString kept = QStringLiteral("SELECT COUNT(*) AS N FROM ZX010MS WHERE HEAD = :H");
    // Run before the drop so that the statement is prepared on the session about to end. The "0"
    // also fixes the starting count for the checks at the end.
    QCOMPARE(lookupText(kept, {{"H", kHead}}, QStringLiteral("N")), QStringLiteral("0"));
    const QString pid = backendPid();
    // Without this check, the count of 0 after the drop would prove nothing.
    QVERIFY(db.dm().keptStatementCount() > 0);
    dropSession(pid);

    ScriptScope script;
    script->allow(QStringLiteral("error"));
    // guard returns false for a failed action. runSave shows its own box and ends in SilentAbort,
    // which must not add a second one here.
    QVERIFY(!guard([&] {
        if (next == QLatin1String("kept"))
            lookupText(kept, {{"H", kHead}}, QStringLiteral("N"));
        else if (next == QLatin1String("new"))
            lookupText(QStringLiteral("SELECT DETAIL FROM ZX010MS WHERE HEAD = :H"), {{"H", kHead}}, QStringLiteral("DETAIL"));
        else if (next == QLatin1String("procedure"))
            callWriter(QStringLiteral("1"));
        else
            runSave(QStringLiteral("frmSave"), [] { insertCode(*frmZZD000(), QStringLiteral("1")); });
    }));
    const QStringList boxes = script->texts(QStringLiteral("error"));
    QCOMPARE(boxes.size(), 1);
    const QString start = next == QLatin1String("save") ? kSaveFailed + kLost : kLost;
    QVERIFY2(boxes[0].startsWith(start), qPrintable(boxes[0]));
    QVERIFY2(!showsPassword(boxes, db.password()), qPrintable(boxes[0]));
    QVERIFY(!db.dm().isConnected());
    // Prepared statements live in the server's session, so one kept past the drop would be unknown
    // to the next session.
    QCOMPARE(db.dm().keptStatementCount(), 0);
    QVERIFY(!db.dm().inTransaction());

    // the next action connects again, without a word
    insertCode(db.dm(), QStringLiteral("2"));
    QVERIFY(db.dm().isConnected());
    // A different pid proves a new session, not a dead one still reported as connected.
    QVERIFY(backendPid() != pid);
    callWriter(QStringLiteral("3"));
    // The rows are "2" and "3". Detail "1" met the dead connection; had it been retried silently,
    // the count would be 3 in the procedure and save cases.
    QCOMPARE(lookupText(kept, {{"H", kHead}}, QStringLiteral("N")), QStringLiteral("2"));
    QCOMPARE(committedCodes(db), 2);
    QCOMPARE(script->texts(QStringLiteral("error")).size(), 1);
}

void TestEngineConnection::droppedDuringSave_data()
{
    QTest::addColumn<QString>("meets");   // what meets the dropped connection
    QTest::newRow("a statement") << "statement";
    QTest::newRow("a procedure") << "procedure";
    QTest::newRow("the commit") << "commit";
    QTest::newRow("a statement after a caught failure") << "caught";
}

// A save whose connection drops half way: the box says the connection was
// lost, nothing of the save is in the database, and the next save connects
// again and goes through.
void TestEngineConnection::droppedDuringSave()
{
    if (!TestDb::isPg())
        QSKIP(qPrintable(kNoServer));
    QFETCH(QString, meets);
    TestDb db;
    TestRuntime rt;
    ProcedureRegistry::Override proc(writer());
    const QString pid = backendPid();
    ScriptScope script;
    script->allow(QStringLiteral("error"));
    int restored = 0;
    bool ended = false;
    try {
        runSave(
            QStringLiteral("frmSave"),
            [&] {
                // Both writes succeed before the drop, so there is something to lose: a partly
                // kept save would show up as a count above 0.
                insertCode(db.dm(), QStringLiteral("1"));
                callWriter(QStringLiteral("2"));
                if (meets == QLatin1String("commit")) {
                    // Returning normally leaves the commit as the first call to meet the dropped
                    // connection.
                    dropSession(pid);
                    return;
                }
                dropSession(pid);
                if (meets == QLatin1String("statement")) {
                    insertCode(db.dm(), QStringLiteral("3"));
                } else if (meets == QLatin1String("procedure")) {
                    callWriter(QStringLiteral("3"));
                } else {
                    // The error is swallowed so that the save carries on. If the next insert
                    // connected again by itself, as it does outside a save, "4" could be committed
                    // without "1" and "2".
                    try {
                        insertCode(db.dm(), QStringLiteral("3"));
                    } catch (const DbError&) {
                    }
                    insertCode(db.dm(), QStringLiteral("4"));   // refused: nothing goes on after the drop
                }
            },
            [&] { ++restored; });
    } catch (const SilentAbort&) {
        ended = true;
    }
    QVERIFY(ended);
    // The restore callback must run exactly once for a failed save, whichever call met the drop.
    QCOMPARE(restored, 1);
    const QStringList boxes = script->texts(QStringLiteral("error"));
    QCOMPARE(boxes.size(), 1);
    // Only the heading's place is fixed; other words may stand between it and the connection-lost
    // text.
    QVERIFY2(boxes[0].startsWith(kSaveFailed) && boxes[0].contains(kLost), qPrintable(boxes[0]));
    QVERIFY2(!showsPassword(boxes, db.password()), qPrintable(boxes[0]));
    QVERIFY(!db.dm().isConnected());
    QVERIFY(!db.dm().inTransaction());
    QCOMPARE(committedCodes(db), 0);

    runSave(QStringLiteral("frmSave"), [&] {
        insertCode(db.dm(), QStringLiteral("5"));
        callWriter(QStringLiteral("6"));
    });
    QCOMPARE(committedCodes(db), 2);
    // The script gathers boxes over the whole test, so 1 means the second save added none.
    QCOMPARE(script->texts(QStringLiteral("error")).size(), 1);
}

QTEST_GUILESS_MAIN(TestEngineConnection)
#include "tst_engine_connection.moc"
