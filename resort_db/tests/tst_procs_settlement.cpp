// Settlement marks between desks (who holds a visit, what a release removes,
// two desks at once) and the prepaid card sold with a cash receipt.
#include "ProcCall.h"
#include "TestDb.h"
#include "resort_db/SqlUtil.h"

#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <future>
#include <stdexcept>

using namespace resort_db;

namespace {

using proctest::Params;
using proctest::call;
using proctest::proc;
using proctest::refusalOf;
using proctest::rows;
using proctest::setClock;

// Date of the marks. The prepaid card calls pass the following day instead, which keeps the sale
// date they store apart from the clock's date in U_DATE.
const QString kDate = QStringLiteral("20250304");

// A caller as the marks see it: the pair of employee and address. Tests mix the halves of two
// desks to build a third one.
struct Desk {
    QString emp;
    QString ip;
};
const Desk kDesk1{QStringLiteral("G1001"), QStringLiteral("10.0.0.1")};
const Desk kDesk2{QStringLiteral("G1002"), QStringLiteral("10.0.0.2")};

// Parameters of PR_HAI030_06. Status "1" takes or refreshes the mark and "2" releases it; locker
// and sequence can be passed empty to provoke the missing-key error.
Params markParams(const Desk& desk, const QString& status, const QString& locker = QStringLiteral("101"),
                  const QString& seq = QStringLiteral("1"))
{
    return {{"ASALE_DATE", kDate}, {"ALOCKER_NO", locker}, {"ALOCKER_SEQ", seq},
            {"AU_EMP_NO", desk.emp}, {"AU_IP", desk.ip},  {"AEDITSTATUS", status}};
}

// Tries to take the mark and returns "Y" if the caller now holds it, "N" if another desk does.
// This is a write and not a query: a "Y" has inserted or refreshed a row.
QString holdOf(QSqlDatabase& db, const Desk& desk, const QString& locker = QStringLiteral("101"))
{
    return call(db, "PR_HAI030_06", markParams(desk, "1", locker)).value("AHOLD_YN");
}

Params prepaidParams(const QString& amount, const QString& cardNo)
{
    return {{"ASALE_DATE", "20250305"}, {"ALOCKER_NO", "101"}, {"ALOCKER_SEQ", "1"}, {"ASUNBUL_AMT", amount},
            {"ASUNBUL_CARDNO", cardNo},  {"AU_EMP_NO", "G1001"}, {"AU_IP", "10.0.0.1"}};
}

}  // namespace

// The mark tests all go through PR_HAI030_06 and read the result from HA090MS; the two prepaid
// card tests use PR_HZH180_01 and IA050MS. init gives each test case a new database at a fixed
// time, so an exact row text can be expected.
class TestProcsSettlement : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void markHeldByTheFirstCaller_data();
    void markHeldByTheFirstCaller();
    void repeatedMarkRefreshesTheCallersRow();
    void releaseRemovesOnlyTheCallersMark();
    void marksIgnoreTheClosedDay();
    void markRaises_data();
    void markRaises();
    void twoDesksAtOnceOnTheServer();

    void prepaidCardSold();
    void prepaidCardRefused_data();
    void prepaidCardRefused();

private:
    TestDb* m_t = nullptr;
    QSqlDatabase& db() { return m_t->db(); }
    // Whole table in locker order, one text per mark. The update stamp is included so that a
    // refresh by the wrong desk would show.
    QStringList marks() { return rows(db(), "SELECT LOCKER_NO, LOCKER_SEQ, U_EMP_NO, U_IP, U_DATE FROM HA090MS ORDER BY LOCKER_NO"); }
};

void TestProcsSettlement::init()
{
    m_t = new TestDb;
    QString error;
    QVERIFY2(m_t->withSchema(&error), qPrintable(error));
    setClock(db(), "20250304101500");
}

void TestProcsSettlement::cleanup()
{
    delete m_t;
    m_t = nullptr;
}

// A caller is its employee and its address together: either one differing is another desk.
void TestProcsSettlement::markHeldByTheFirstCaller_data()
{
    QTest::addColumn<QString>("emp");
    QTest::addColumn<QString>("ip");
    QTest::newRow("another desk") << kDesk2.emp << kDesk2.ip;
    QTest::newRow("same clerk at another address") << kDesk1.emp << kDesk2.ip;
    QTest::newRow("another clerk at the same address") << kDesk2.emp << kDesk1.ip;
    // A caller without employee and address is treated as a desk of its own: it is refused on 101,
    // can take 102 and is recognised when it asks again.
    QTest::newRow("no clerk, no address") << QString() << QString();
}

void TestProcsSettlement::markHeldByTheFirstCaller()
{
    QFETCH(QString, emp);
    QFETCH(QString, ip);
    QCOMPARE(holdOf(db(), kDesk1), QString("Y"));
    QCOMPARE(marks(), QStringList{"101|1|G1001|10.0.0.1|20250304101500"});
    // Five minutes later, a refused call that still touched the first desk's row would change its
    // stamp. The row must read the same as before.
    setClock(db(), "20250304102000");
    QCOMPARE(holdOf(db(), Desk{emp, ip}), QString("N"));
    QCOMPARE(marks(), QStringList{"101|1|G1001|10.0.0.1|20250304101500"});
    // the other desk marks a visit nobody holds
    QCOMPARE(holdOf(db(), Desk{emp, ip}, "102"), QString("Y"));
    QCOMPARE(rows(db(), "SELECT COALESCE(U_EMP_NO, '-'), COALESCE(U_IP, '-') FROM HA090MS WHERE LOCKER_NO = '102'"),
             QStringList{QStringLiteral("%1|%2").arg(emp.isEmpty() ? "-" : emp, ip.isEmpty() ? "-" : ip)});
    // ... and holds it again on a repeat
    QCOMPARE(holdOf(db(), Desk{emp, ip}, "102"), QString("Y"));
}

// A repeat by the holder updates its row in place: I_DATE keeps 10:15, U_DATE moves to 10:30, and
// no second row appears.
void TestProcsSettlement::repeatedMarkRefreshesTheCallersRow()
{
    QCOMPARE(holdOf(db(), kDesk1), QString("Y"));
    setClock(db(), "20250304103000");
    QCOMPARE(holdOf(db(), kDesk1), QString("Y"));
    QCOMPARE(rows(db(), "SELECT I_DATE, U_DATE, I_EMP_NO, U_EMP_NO FROM HA090MS"),
             QStringList{"20250304101500|20250304103000|G1001|G1001"});
    // the sequence is part of the visit: the locker's next visit is a mark of its own
    QCOMPARE(call(db(), "PR_HAI030_06", markParams(kDesk2, "1", "101", "2")).value("AHOLD_YN"), QString("Y"));
    QCOMPARE(rows(db(), "SELECT COUNT(*) FROM HA090MS"), QStringList{"2"});
}

void TestProcsSettlement::releaseRemovesOnlyTheCallersMark()
{
    QCOMPARE(holdOf(db(), kDesk1), QString("Y"));
    QCOMPARE(holdOf(db(), kDesk2, "102"), QString("Y"));
    // Two foreign releases, the second with the holder's employee but another address. Both are
    // accepted silently and remove nothing, so a desk cannot learn from the call whether it
    // released a mark.
    call(db(), "PR_HAI030_06", markParams(kDesk2, "2"));
    call(db(), "PR_HAI030_06", markParams(Desk{kDesk1.emp, kDesk2.ip}, "2"));
    QCOMPARE(marks().size(), 2);
    call(db(), "PR_HAI030_06", markParams(kDesk1, "2"));
    QCOMPARE(marks(), QStringList{"102|1|G1002|10.0.0.2|20250304101500"});
    // releasing what is not there is nothing
    call(db(), "PR_HAI030_06", markParams(kDesk1, "2"));
    QCOMPARE(marks().size(), 1);
    // released, the visit can be taken by the other desk
    QCOMPARE(holdOf(db(), kDesk2), QString("Y"));
}

// Marks can be taken and released on a closed day, unlike the prepayment writers, which refuse it.
void TestProcsSettlement::marksIgnoreTheClosedDay()
{
    exec(db(), "INSERT INTO HC010MS (SALE_DATE, CLOSE_YN) VALUES (:D, 'Y')", {{"D", kDate}});
    QCOMPARE(holdOf(db(), kDesk1), QString("Y"));
    call(db(), "PR_HAI030_06", markParams(kDesk1, "2"));
    QVERIFY(marks().isEmpty());
}

void TestProcsSettlement::markRaises_data()
{
    QTest::addColumn<Params>("in");
    QTest::addColumn<QString>("error");
    const QString noKey = QStringLiteral("정산할 내장객(영업일자, 락카번호, 순번)이 지정되지 않았습니다");
    // The date is removed from the parameters here, while the locker and sequence cases pass an
    // empty text. A missing and an empty key value must be refused alike.
    Params p = markParams(kDesk1, "1");
    p.remove("ASALE_DATE");
    QTest::newRow("no date") << p << noKey;
    QTest::newRow("no locker") << markParams(kDesk1, "1", "") << noKey;
    // The key is checked for a release as well, not just for taking a mark.
    QTest::newRow("no sequence") << markParams(kDesk1, "2", "101", "") << noKey;
    QTest::newRow("status 3") << markParams(kDesk1, "3") << QStringLiteral("처리구분이 올바르지 않습니다: 3");
    // The message ends with the colon and a space because the rejected status is empty.
    QTest::newRow("no status") << markParams(kDesk1, "") << QStringLiteral("처리구분이 올바르지 않습니다: ");
}

void TestProcsSettlement::markRaises()
{
    QFETCH(Params, in);
    QFETCH(QString, error);
    QCOMPARE(refusalOf(db(), "PR_HAI030_06", in), error);
    QVERIFY(marks().isEmpty());
}

// Two desks mark one visit at the same moment: the second waits for the
// first one's row and, once that committed, is told another desk holds it;
// after a rollback it holds the mark itself. Never an error.
void TestProcsSettlement::twoDesksAtOnceOnTheServer()
{
    if (!TestDb::isPg())
        QSKIP("on SQLite the save transaction's writer lock serialises the desks: no two marks at once");
    // Both endings of the first desk's transaction: after the commit the second desk gets "N",
    // after the rollback "Y". Each round starts from an empty table.
    for (const bool firstCommits : {true, false}) {
        exec(db(), "DELETE FROM HA090MS");
        // Opens the transaction by hand so that the first desk's row stays uncommitted until the
        // test decides to end it.
        execPlain(db(), "BEGIN");
        QCOMPARE(holdOf(db(), kDesk1), QString("Y"));
        // Read here and copied into the thread, because a Qt database connection may be used only
        // in the thread that created it. The second desk opens a connection of its own from this
        // name.
        const QString dbName = db().databaseName();
        // Hands over the second desk's backend process id before it tries the mark. Every path
        // through the thread up to that point must set a value, or the get() below would wait; a
        // failed open sends an empty text.
        std::promise<QString> secondPid;
        auto second = std::async(std::launch::async, [&, dbName] {
            Params out;
            const QString name = QStringLiteral("second_desk");
            {
                // The inner block destroys this handle before removeDatabase runs. Qt wants no
                // open handle on a connection when it is removed.
                QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
                other.setDatabaseName(dbName);
                if (!other.open()) {
                    secondPid.set_value(QString());
                    return out;
                }
                secondPid.set_value(scalarText(other, "SELECT CAST(pg_backend_pid() AS TEXT) FROM DUAL"));
                try {
                    inTransaction(other, [&] { out = call(other, "PR_HAI030_06", markParams(kDesk2, "1")); });
                } catch (const std::exception& e) {
                    // The error is returned as a value so that the main thread can compare it with
                    // an empty text, where an exception would surface from second.get().
                    out.insert("ERROR", QString::fromUtf8(e.what()));
                }
            }
            QSqlDatabase::removeDatabase(name);
            return out;
        });
        // a failed check must not leave the other desk waiting on this one's row
        bool open = true;
        // Declared after the future, so it is destroyed first. The destructor of a std::async
        // future waits for its thread; without the rollback before it, a failed check would block
        // there while the second desk waits for the row.
        const auto releaseFirst = qScopeGuard([&] {
            if (open)
                QSqlQuery(db()).exec(QStringLiteral("ROLLBACK"));
        });
        const QString otherPid = secondPid.get_future().get();
        QVERIFY(!otherPid.isEmpty());
        // Polls for up to 20 seconds until the server reports the second backend as waiting for a
        // lock. Ending the first transaction earlier could let the second call run after it, and
        // nothing simultaneous would have been tested.
        QTRY_VERIFY_WITH_TIMEOUT(scalarText(db(),
                                            "SELECT COUNT(*) FROM pg_stat_activity WHERE CAST(pid AS TEXT) = :P"
                                            " AND wait_event_type = 'Lock'",
                                            {{"P", otherPid}})
                                     == "1",
                                 20000);
        execPlain(db(), firstCommits ? "COMMIT" : "ROLLBACK");
        // The transaction is over, so the guard must not send another ROLLBACK.
        open = false;
        const Params out = second.get();
        QCOMPARE(out.value("ERROR"), QString());
        QCOMPARE(out.value("AHOLD_YN"), firstCommits ? QString("N") : QString("Y"));
        QCOMPARE(rows(db(), "SELECT U_EMP_NO FROM HA090MS"), QStringList{firstCommits ? kDesk1.emp : kDesk2.emp});
    }
}

// Two cards for the same visit get the numbers 1 and 2 in SEQ_NO. The separator in "50,000" is
// dropped, and init inserts no visit for locker 101.
void TestProcsSettlement::prepaidCardSold()
{
    call(db(), "PR_HZH180_01", prepaidParams("50,000", "1234567890123456"));
    call(db(), "PR_HZH180_01", prepaidParams("30000", "6543210987654321"));
    QCOMPARE(rows(db(), "SELECT SALE_DATE, LOCKER_NO, LOCKER_SEQ, SEQ_NO, SUNBUL_AMT, SUNBUL_CARDNO, I_EMP_NO, U_IP, U_DATE"
                        " FROM IA050MS ORDER BY SEQ_NO"),
             (QStringList{"20250305|101|1|1|50000|1234567890123456|G1001|10.0.0.1|20250304101500",
                          "20250305|101|1|2|30000|6543210987654321|G1001|10.0.0.1|20250304101500"}));
}

// The card number must have exactly 16 characters, tested from both sides with 15 and 17, and the
// amount must be greater than 0.
void TestProcsSettlement::prepaidCardRefused_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("cardNo");
    QTest::newRow("15 characters") << "10000" << "123456789012345";
    QTest::newRow("17 characters") << "10000" << "12345678901234567";
    QTest::newRow("no number") << "10000" << "";
    QTest::newRow("amount 0") << "0" << "1234567890123456";
    QTest::newRow("negative amount") << "-10000" << "1234567890123456";
    QTest::newRow("no amount") << "" << "1234567890123456";
}

// One message answers both a wrong card number and a wrong amount, and a refused sale leaves no
// row.
void TestProcsSettlement::prepaidCardRefused()
{
    QFETCH(QString, amount);
    QFETCH(QString, cardNo);
    QCOMPARE(refusalOf(db(), "PR_HZH180_01", prepaidParams(amount, cardNo)),
             QStringLiteral("선불카드가 올바르게 입력되지 않았습니다. 확인바랍니다.!"));
    QCOMPARE(rows(db(), "SELECT COUNT(*) FROM IA050MS"), QStringList{"0"});
}

QTEST_GUILESS_MAIN(TestProcsSettlement)
#include "tst_procs_settlement.moc"
