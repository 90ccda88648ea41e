// The state of a locker: what one compare-and-set answers, and what it
// leaves in the row, alone and with a second desk on the same database.
#include "GolfLockers.h"

#include "Errors.h"
#include "Runtime.h"
#include "TransactionScope.h"
#include "support/TestDb.h"

#include <QTest>

namespace {

// The U_ columns start with values no tested change would write, so a later look at them tells a
// row that was written from one that was left alone.
void addLocker(TestDb& db, const QString& no, const QString& stat)
{
    db.insert("HA200MS", {{"LOCKER_NO", no}, {"LOCKER_STAT", stat}, {"DIVIDE_CODE", "A"}, {"DISPLAY_SEQ", no},
                          {"U_EMP_NO", "OLD"}, {"U_IP", "0.0.0.0"}, {"U_DATE", "20260101000000"}});
}

// The column name is joined into the SQL text because a name cannot be bound as a parameter;
// callers pass fixed names only. The locker number is bound.
QString column(TestDb& db, const QString& no, const QString& name)
{
    return db.scalar("SELECT " + name + " FROM HA200MS WHERE LOCKER_NO = :NO", {{"NO", no}});
}

} // namespace

// Qt Test runs each slot that has a _data partner once per row of it. Every test builds its own
// TestRuntime and TestDb and adds its own lockers, so none depends on what another left behind.
// The runtime is declared first and therefore outlives the database object.
class TestLockers : public QObject {
    Q_OBJECT

private slots:
    void getLockerStat_data();
    void getLockerStat();
    void setLockerStat_data();
    void setLockerStat();
    void severalLockersAllOrNone_data();
    void severalLockersAllOrNone();
    void emptyStatesSendNothing();
    void databaseErrorReachesTheCaller();
    void secondDeskLosesAlthoughTheStateReadsAsItsOwn();
    void changeCommitsOnItsOwnOutsideATransaction();
    void changeInsideATransactionGoesWithIt();
};

void TestLockers::getLockerStat_data()
{
    QTest::addColumn<QString>("locker");
    QTest::addColumn<QString>("state");
    QTest::newRow("vacant") << "101" << "V";
    QTest::newRow("in use") << "102" << "I";
    QTest::newRow("marked") << "103" << "M";
    QTest::newRow("out of order") << "104" << "O";
    // An unknown number and an empty one both read as an empty state, not as an error.
    QTest::newRow("no such locker") << "999" << "";
    QTest::newRow("no number") << "" << "";
}

void TestLockers::getLockerStat()
{
    QFETCH(QString, locker);
    QFETCH(QString, state);
    TestRuntime rt;
    TestDb db;
    addLocker(db, "101", "V");
    addLocker(db, "102", "I");
    addLocker(db, "103", "M");
    addLocker(db, "104", "O");
    QCOMPARE(GetLockerStat(locker), state);
}

void TestLockers::setLockerStat_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("locker");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("newStat");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("changed");
    // Always read from locker 101, even in the row that asks for 999. An automatic change signs as
    // SYS, one by the clerk as T0001, and a refused one leaves OLD.
    QTest::addColumn<QString>("empNo");   // U_EMP_NO afterwards

    QTest::newRow("V to M, automatic") << "V" << "101" << "V" << "M" << true << true << "SYS";
    QTest::newRow("I to M, automatic") << "I" << "101" << "I" << "M" << true << true << "SYS";
    QTest::newRow("M to I, automatic") << "M" << "101" << "M" << "I" << true << true << "SYS";
    QTest::newRow("V to O by the clerk") << "V" << "101" << "V" << "O" << false << true << "T0001";
    QTest::newRow("O to V by the clerk") << "O" << "101" << "O" << "V" << false << true << "T0001";
    // The row holds M while the caller expects V: the compare fails, and although M is also the
    // wanted state, the answer is false and the row is not signed again.
    QTest::newRow("another state than expected") << "M" << "101" << "V" << "M" << true << false << "OLD";
    QTest::newRow("out of order is not vacant") << "O" << "101" << "V" << "M" << true << false << "OLD";
    QTest::newRow("no such locker") << "V" << "999" << "V" << "M" << true << false << "OLD";
}

void TestLockers::setLockerStat()
{
    QFETCH(QString, start);
    QFETCH(QString, locker);
    QFETCH(QString, expected);
    QFETCH(QString, newStat);
    QFETCH(bool, automatic);
    QFETCH(bool, changed);
    QFETCH(QString, empNo);
    TestRuntime rt;
    TestDb db;
    addLocker(db, "101", start);
    addLocker(db, "102", "V");

    QCOMPARE(SetLockerStat(locker, expected, newStat, automatic), changed);
    // The row is checked as well as the answer, so a false that had still written something would
    // fail here.
    QCOMPARE(column(db, "101", "LOCKER_STAT"), changed ? newStat : start);
    QCOMPARE(column(db, "101", "U_EMP_NO"), empNo);
    QCOMPARE(column(db, "101", "U_IP"), changed ? gLocalIP : QString("0.0.0.0"));
    const QString when = column(db, "101", "U_DATE");
    if (changed) {
        QCOMPARE(when.size(), 14);   // the database clock, yyyymmddhhmmss
        // Both sides are fixed-width digits with the year first, so comparing them as text orders
        // them by time.
        QVERIFY(when > QLatin1String("20260101000000"));
    } else {
        QCOMPARE(when, QString("20260101000000"));
    }
    // only the one row
    QCOMPARE(column(db, "102", "LOCKER_STAT"), QString("V"));
    QCOMPARE(column(db, "102", "U_EMP_NO"), QString("OLD"));
}

void TestLockers::severalLockersAllOrNone_data()
{
    QTest::addColumn<QStringList>("starts");   // of 101, 102, 103
    QTest::addColumn<QStringList>("lockers");
    QTest::addColumn<bool>("changed");
    QTest::newRow("all marked") << QStringList{"M", "M", "M"} << QStringList{"101", "102", "103"} << true;
    // Listed out of order and without 102, which must stay M although it would have qualified.
    QTest::newRow("one of two") << QStringList{"M", "M", "M"} << QStringList{"103", "101"} << true;
    // 101 and 103 are M and could change, but 102 is already I, so all three must keep their start
    // state.
    QTest::newRow("one taken meanwhile") << QStringList{"M", "I", "M"} << QStringList{"101", "102", "103"} << false;
    QTest::newRow("no such locker") << QStringList{"M", "M", "M"} << QStringList{"101", "999"} << false;
    // An empty list answers false, not an empty success.
    QTest::newRow("none") << QStringList{"M", "M", "M"} << QStringList{} << false;
}

// The check-in's claim of its marks in one statement answers as the claims
// one by one would together: all changed, or none when any one would fail.
void TestLockers::severalLockersAllOrNone()
{
    QFETCH(QStringList, starts);
    QFETCH(QStringList, lockers);
    QFETCH(bool, changed);
    TestRuntime rt;
    TestDb db;
    const QStringList all{"101", "102", "103"};
    for (int i = 0; i < all.size(); ++i)
        addLocker(db, all[i], starts[i]);
    QCOMPARE(SetLockerStats(lockers, "M", "I", true), changed);
    for (int i = 0; i < all.size(); ++i) {
        // A row may differ from its start only if the whole claim succeeded and the row was in the
        // list.
        const bool mine = changed && lockers.contains(all[i]);
        QCOMPARE(column(db, all[i], "LOCKER_STAT"), mine ? QString("I") : starts[i]);
        QCOMPARE(column(db, all[i], "U_EMP_NO"), mine ? QString("SYS") : QString("OLD"));
    }
    // After a success the claimed rows are I, so claiming them again from M would fail and compare
    // nothing.
    if (changed)
        return;
    // one by one: the first that fails is the one the desk names
    bool each = !lockers.isEmpty();
    // The && stops the calls at the first failure. With starts M, I, M: 101 changes, 102 is
    // refused, 103 is never tried. An empty list starts out false, as the loop would otherwise
    // leave true.
    for (const QString& l : lockers)
        each = each && SetLockerStat(l, "M", "I", true);
    QVERIFY(!each);
}

void TestLockers::emptyStatesSendNothing()
{
    TestRuntime rt;
    TestDb db;
    addLocker(db, "101", "V");
    // with the connection closed, anything sent would fail
    db.dm().DisconnectDB();
    // A plain false instead of a DbError shows that the empty state was answered before the
    // database was reached.
    QCOMPARE(SetLockerStat("101", "", "M", true), false);
    QCOMPARE(SetLockerStat("101", "V", "", true), false);
    QCOMPARE(GetLockerStat(""), QString());
    // the routines do not open the connection themselves
    QVERIFY_THROWS_EXCEPTION(DbError, GetLockerStat("101"));
    QVERIFY_THROWS_EXCEPTION(DbError, SetLockerStat("101", "V", "M", true));
    // Reconnecting shows the errors came from the closed connection alone, and that the locker is
    // still V.
    QVERIFY(db.dm().ConnectDB());
    QCOMPARE(GetLockerStat("101"), QString("V"));
}

void TestLockers::databaseErrorReachesTheCaller()
{
    TestRuntime rt;
    TestDb db;
    addLocker(db, "101", "V");
    // the table knows four states
    QVERIFY_THROWS_EXCEPTION(DbError, SetLockerStat("101", "V", "X", true));
    QCOMPARE(column(db, "101", "LOCKER_STAT"), QString("V"));
    QCOMPARE(column(db, "101", "U_EMP_NO"), QString("OLD"));
    QVERIFY(SetLockerStat("101", "V", "M", true));   // the scratch query works on
}

void TestLockers::secondDeskLosesAlthoughTheStateReadsAsItsOwn()
{
    TestRuntime rt;
    TestDb db;
    addLocker(db, "101", "V");
    // both desks have read "V"; the other one writes first
    QCOMPARE(GetLockerStat("101"), QString("V"));
    auto other = db.openAnotherDesk();
    SqlQuery& q = other->qryTemp;
    q.setSql("UPDATE HA200MS SET LOCKER_STAT = 'M', U_EMP_NO = 'SYS', U_IP = '10.9.9.9'"
             " WHERE LOCKER_NO = '101' AND LOCKER_STAT = 'V'");
    // One row changed proves that the other desk did win; without it the refusal below would show
    // nothing.
    QCOMPARE(q.execSql(), 1);

    // The row is now M, so the compare with V finds nothing to change. The answer has to come from
    // the update itself, as the state alone cannot tell who wrote it.
    QCOMPARE(SetLockerStat("101", "V", "M", true), false);
    // what a read-back would see: "M", as if this desk had won
    QCOMPARE(GetLockerStat("101"), QString("M"));
    // The other desk's address is still in the row, so the losing call did not sign over it.
    QCOMPARE(column(db, "101", "U_IP"), QString("10.9.9.9"));
}

void TestLockers::changeCommitsOnItsOwnOutsideATransaction()
{
    TestRuntime rt;
    TestDb db;
    addLocker(db, "101", "V");
    QVERIFY(!db.dm().inTransaction());
    QVERIFY(SetLockerStat("101", "V", "M", true));
    // No transaction may stay open behind the call, or the other desk could not see the change.
    QVERIFY(!db.dm().inTransaction());
    // another desk sees it at once
    auto other = db.openAnotherDesk();
    SqlQuery& q = other->qryTemp;
    q.setSql("SELECT LOCKER_STAT FROM HA200MS WHERE LOCKER_NO = :NO");
    q.setParam("NO", "101");
    q.open();
    QCOMPARE(q.field("LOCKER_STAT"), QString("M"));
    q.close();
}

void TestLockers::changeInsideATransactionGoesWithIt()
{
    TestRuntime rt;
    TestDb db;
    addLocker(db, "101", "M");
    addLocker(db, "102", "M");
    {
        TransactionScope save(&db.dm(), "TEST");
        QVERIFY(SetLockerStat("101", "M", "I", true));
        // Read inside the same transaction, so the change shows before any commit.
        QCOMPARE(GetLockerStat("101"), QString("I"));
    }   // not committed: rolled back
    // Must come after the block: the rollback happens when the scope object is destroyed.
    QCOMPARE(GetLockerStat("101"), QString("M"));
    {
        TransactionScope save(&db.dm(), "TEST");
        QVERIFY(SetLockerStat("102", "M", "I", true));
        // With the commit the end of the block no longer undoes the change; this is the only
        // difference from the first block.
        save.commit();
    }
    QCOMPARE(GetLockerStat("102"), QString("I"));
    QCOMPARE(column(db, "102", "U_EMP_NO"), QString("SYS"));
}

// Supplies main(). The class is declared in a .cpp, so the moc output has to be included after it.
QTEST_MAIN(TestLockers)
#include "tst_lockers.moc"
