// Closing a business day: the preparation before each search, the closing's
// refusals in their order, the reopening and who may confirm it, and the
// accounting close that ends the day for good.
#include "ProcCall.h"
#include "TestDb.h"
#include "resort_db/Demo.h"
#include "resort_db/OutsideWriters.h"
#include "resort_db/SqlUtil.h"

#include <QScopeGuard>
#include <QTest>

#include <memory>

using namespace resort_db;

namespace {

using proctest::Params;
using proctest::call;
using proctest::refusalOf;
using proctest::rows;
using proctest::setClock;

// Default business date of the helpers. Dates are eight-digit text, and init() sets the clock to
// the evening of this same date, so a closing is stamped with the day it closes.
const QString kDate = QStringLiteral("20250304");
const QString kClosed = QStringLiteral("선택하신 영업일자는 마감이 완료되었습니다");
// Compared in full, final period included. It means the date already has outlet "2001" lines in
// IA010MS, whereas kClosed depends on the CLOSE_YN flag in HC010MS.
const QString kAccounting = QStringLiteral("이미 마감되었습니다. 확인하시기 바랍니다.");
const QString kUnpaid = QStringLiteral("미정산팀이 존재하여 마감할수 없습니다");
const QString kMarked = QStringLiteral("정산중인 락카가 존재합니다. 확인하시기 바랍니다.");
const QString kBadDate = QStringLiteral("영업일자가 올바르지 않습니다");
const QString kNotClosed = QStringLiteral("마감되지 않은 영업일자입니다");
const QString kBadEmp = QStringLiteral("취소자ID을(를) 정확히 입력하십시오.");

// The employee and terminal given here come back as the audit stamp in the expected HC010MS rows,
// so changing them means changing those strings too.
Params dayParams(const QString& date = kDate)
{
    return {{"ASALE_DATE", date}, {"AU_EMP_NO", "G1001"}, {"AU_IP", "10.0.0.1"}};
}

// Two people take part in a reopening: ACLOSE_EMP_NO is the one who answers for it and is
// validated, while AU_EMP_NO is the user at the desk and ends up in the update stamp.
Params reopenParams(const QString& emp = QStringLiteral("G1002"), const QString& date = kDate)
{
    return {{"ASALE_DATE", date},      {"ACLOSE_EMP_NO", emp},  {"ACLOSE_EMP_NAME", "이솔"},
            {"AU_EMP_NO", "G1001"},    {"AU_IP", "10.0.0.1"}};
}

// An empty result means the day was closed; otherwise it is the refusal text. There is no
// savepoint here as in answerOf(), so an exception from the call goes straight to the caller.
QString closeDay(QSqlDatabase& db, const QString& date = kDate)
{
    return call(db, "PR_HBI010_01", dayParams(date)).value("AERR_MSG");
}

// The sequence is fixed at 1, so a locker can be added once per date. PAY_YN decides the closing:
// "N" blocks it, "Y" lets it through.
void addVisit(QSqlDatabase& db, const QString& locker, const QString& payYn, const QString& date = kDate)
{
    exec(db,
         "INSERT INTO HA010MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, COME_COURSE, COME_TIME, PAY_YN)"
         " VALUES (:D, :L, 1, 'IC', '0714', :P)",
         {{"D", date}, {"L", locker}, {"P", payYn}});
}

// With a quantity of 1, the unit, sale and net amounts are the same figure, so the one :A value
// fills all three.
void addLine(QSqlDatabase& db, const QString& locker, int lineSeq, qint64 amount, const QString& menu = "2001210100")
{
    exec(db,
         "INSERT INTO HA020MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, LINE_SEQ, MENU_GUBUN, MENU_CODE, UNIT_AMT, SALE_QTY,"
         " SALE_AMT, NET_AMT) VALUES (:D, :L, 1, :S, '21', :M, :A, 1, :A, :A)",
         {{"D", kDate}, {"L", locker}, {"S", lineSeq}, {"M", menu}, {"A", amount}});
}

// A table name cannot be bound as a parameter, so it is put into the text with arg(); the callers
// pass only fixed table names. The audit columns stay unset, which lets payCodes() show "-" until
// a procedure rewrites the row.
void addPayment(QSqlDatabase& db, const QString& table, int paySeq, const QString& code, const QString& remarks,
                const QString& date = kDate)
{
    exec(db,
         QStringLiteral("INSERT INTO %1 (SALE_DATE, LOCKER_NO, LOCKER_SEQ, PAY_SEQ, PAY_CODE, PAY_AMT, REMARKS)"
                        " VALUES (:D, '101', 1, :S, :C, 1000, :R)")
             .arg(table),
         {{"D", date}, {"S", paySeq}, {"C", code}, {"R", remarks}});
}

// The outlet code is what matters: a "2001" line makes the date count as closed by accounting, a
// "2002" line does not. The rest of the bill is fixed, so each test adds at most one line per
// outlet.
void addOutletLine(QSqlDatabase& db, const QString& outlet)
{
    exec(db,
         "INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_AMT) VALUES (:D, :U, '01', 'B1', 1, 500)",
         {{"D", kDate}, {"U", outlet}});
}

// What a writing procedure answers: its refusal output or the text it raised
// ("" when it ran). The call is atomic, as the program's procedure class makes it.
QString answerOf(QSqlDatabase& db, const QString& name, const Params& in)
{
    execPlain(db, "SAVEPOINT CALL_ONE");
    try {
        const Params out = call(db, name, in);
        // Released before the outputs are read: a call that refuses through an output keeps
        // whatever it wrote, so dayWrites() would show a refusal that came too late. Only an
        // exception rolls the call back.
        execPlain(db, "RELEASE SAVEPOINT CALL_ONE");
        // The code "0000" counts as success. Any other code is joined to its text, so the walk-in
        // on a closed day answers "1004:" followed by the closed-day message.
        if (!out.value("AMSGCODE").isEmpty() && out.value("AMSGCODE") != "0000")
            return out.value("AMSGCODE") + ":" + out.value("AMSG");
        // Procedures name their refusal output differently. The first non-empty one in this order
        // is the answer.
        for (const char* refusal : {"AMSG", "AERR_MSG", "AERROR_MSG"})
            if (!out.value(refusal).isEmpty())
                return out.value(refusal);
        return QString();
    } catch (const std::exception& e) {
        // ROLLBACK TO undoes the writes but leaves the savepoint open, so it has to be released as
        // well. Otherwise each failing call would leave another CALL_ONE on the stack inside the
        // caller's transaction.
        execPlain(db, "ROLLBACK TO SAVEPOINT CALL_ONE");
        execPlain(db, "RELEASE SAVEPOINT CALL_ONE");
        return QString::fromUtf8(e.what());
    }
}

// Every table the desk's procedures write, but the closing flag itself.
// What the calls of `day` wrote: each table's row count (a delete) and its
// rows stamped on or after the day (every write stamps its audit columns
// with the clock; the demo's rows are older), not the whole demo each time.
QStringList dayWrites(QSqlDatabase& db, const QString& day)
{
    QStringList all;
    for (const char* table : {"CA020MS", "CA022MS", "CA023MS", "CX032MS", "DA060MS", "HA010MS", "HA011MS", "HA012MS",
                              "HA013MS", "HA020MS", "HA030MS", "HA040MS", "HA050MS", "HA060MS", "HA070MS", "HA080MS", "HA090MS",
                              "HA101MS", "IA020MS", "IA030MS", "IA035MS", "IA040MS", "IA050MS"}) {
        const QString name = QString::fromLatin1(table);
        // The count line ends in "#" and the number, the row lines start with the name and "|". A
        // deleted row leaves no stamp to find, so only the count gives it away.
        all << name + "#" + rows(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(name)).join(u',');
        // Stamps are fixed-width text, so comparing them as strings follows time: "20250305183000"
        // is not less than "20250305". A row whose stamps are both null matches neither condition
        // and shows up only in the count. The ordering keeps two snapshots comparable as lists.
        for (const QString& row : rows(db,
                                       QStringLiteral("SELECT * FROM %1 WHERE U_DATE >= :DAY OR I_DATE >= :DAY"
                                                      " ORDER BY 1, 2, 3, 4")
                                           .arg(name),
                                       {{"DAY", day}}))
            all << name + "|" + row;
    }
    return all;
}

}  // namespace

// Qt Test calls init() and cleanup() around each data row, so every row of the ordinary tests gets
// a fresh schema with three employees. closedDayRoundTrip() instead shares one demo database and
// isolates its rows with a transaction.
class TestProcsClosing : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void preparationNormalisesEasyCheck_data();
    void preparationNormalisesEasyCheck();
    void preparationRefusesAnInvalidDate();

    void closeRefuses_data();
    void closeRefuses();
    void closeWritesTheDay_data();
    void closeWritesTheDay();

    void reopenRefuses_data();
    void reopenRefuses();
    void reopenStoresThePersonInCharge();

    void accountingCloseCopiesTheGolfLines();
    void accountingCloseRefused_data();
    void accountingCloseRefused();

    void closedDayRoundTrip_data();
    void closedDayRoundTrip();

private:
    std::unique_ptr<TestDb> m_demo;   // built once, each row undone
    // Owned here: created in init() and deleted in cleanup(). It stays null during
    // closedDayRoundTrip(), so db(), closing() and payCodes() must not be called there; that test
    // uses a local db of its own.
    TestDb* m_t = nullptr;
    QSqlDatabase& db() { return m_t->db(); }
    // The whole table in schema order: date, flag, closing employee and time, cancelling employee,
    // name and time, then the insert stamp and the update stamp (employee, terminal, time each).
    // Adding a column to HC010MS changes every string compared with this.
    QStringList closing() { return rows(db(), "SELECT * FROM HC010MS ORDER BY SALE_DATE"); }
    // Reads both payment tables whichever one a row filled, so a change in the wrong table shows
    // too. U_EMP_NO tells a rewritten row from one left alone.
    QStringList payCodes()
    {
        return rows(db(), "SELECT 'HA040MS', SALE_DATE, PAY_SEQ, PAY_CODE, U_EMP_NO FROM HA040MS"
                          " UNION ALL SELECT 'HA050MS', SALE_DATE, PAY_SEQ, PAY_CODE, U_EMP_NO FROM HA050MS"
                          " ORDER BY 1, 2, 3");
    }
};

void TestProcsClosing::init()
{
    // the round trip works on the demo's database alone: no empty one to copy per row
    if (qstrcmp(QTest::currentTestFunction(), "closedDayRoundTrip") == 0)
        return;
    m_t = new TestDb;
    QString error;
    QVERIFY2(m_t->withSchema(&error), qPrintable(error));
    // Set before any procedure runs, because this time is what they store; it returns as
    // 20250304223000 in the expected closing rows.
    setClock(db(), "20250304223000");
    exec(db(), "INSERT INTO ZA010MS (EMP_NO, EMP_NAME) VALUES ('G1001', '김하늘'), ('G1002', '이솔')");
    // Retired before the clock's date, so the employee exists but may not confirm a reopening.
    exec(db(), "INSERT INTO ZA010MS (EMP_NO, EMP_NAME, RETIRE_DATE) VALUES ('G9001', '퇴직자', '20241231')");
}

void TestProcsClosing::cleanup()
{
    // After a round trip row the pointer is still null, and deleting null does nothing.
    delete m_t;
    m_t = nullptr;
}

// EasyCheck is paid as card "120" with the remark; the day's reports count it as "125".
void TestProcsClosing::preparationNormalisesEasyCheck_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("closedDay");
    QTest::newRow("prepayments") << "HA040MS" << false;
    QTest::newRow("settlements") << "HA050MS" << false;
    // The preparation belongs to the search, not to the closing, so a day already marked closed is
    // still normalised.
    QTest::newRow("settlements of a closed day") << "HA050MS" << true;
}

void TestProcsClosing::preparationNormalisesEasyCheck()
{
    QFETCH(QString, table);
    QFETCH(bool, closedDay);
    addPayment(db(), table, 1, "120", "이지체크");
    // The blanks around the remark are ignored in the match, so this row becomes "125" like the
    // first one.
    addPayment(db(), table, 2, "120", " 이지체크 ");
    addPayment(db(), table, 3, "120", "");          // a terminal card
    addPayment(db(), table, 4, "110", "이지체크");  // only card rows are EasyCheck
    addPayment(db(), table, 5, "120", "이지체크 1"); // another remark
    addPayment(db(), table, 1, "120", "이지체크", "20250305");   // another day
    if (closedDay)
        exec(db(), "INSERT INTO HC010MS (SALE_DATE, CLOSE_YN) VALUES (:D, 'Y')", {{"D", kDate}});
    // The preparation runs before each search, so a second run must find nothing more to do and
    // leave the same rows.
    for (int run = 0; run < 2; ++run) {
        QCOMPARE(call(db(), "PR_HBI010_03", dayParams()).value("AERR_MSG"), QString());
        // Only rows 1 and 2 carry G1001: the others were not even rewritten with their old code.
        // The extra parentheses keep the macro from splitting the braced list at its commas.
        QCOMPARE(payCodes(), (QStringList{table + "|20250304|1|125|G1001", table + "|20250304|2|125|G1001",
                                          table + "|20250304|3|120|-",     table + "|20250304|4|110|-",
                                          table + "|20250304|5|120|-",     table + "|20250305|1|120|-"}));
    }
}

void TestProcsClosing::preparationRefusesAnInvalidDate()
{
    addPayment(db(), "HA050MS", 1, "120", "이지체크");
    // One date for each way to be wrong: missing, seven digits, eight digits that are no calendar
    // day, and eight characters with dashes. A check of the length alone would let the last two
    // through.
    for (const QString& date : {QString(), QStringLiteral("2025030"), QStringLiteral("20250230"), QStringLiteral("2025-3-4")})
        QCOMPARE(call(db(), "PR_HBI010_03", dayParams(date)).value("AERR_MSG"), kBadDate);
    QCOMPARE(payCodes(), QStringList{"HA050MS|20250304|1|120|-"});
}

// Each row sets up the first refusal and every later one, so the order shows.
void TestProcsClosing::closeRefuses_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("closeYn");
    QTest::addColumn<QString>("outlet");
    QTest::addColumn<bool>("unpaid");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QString>("refusal");
    // The date passed is 30 February while all the set-up belongs to kDate, so this refusal comes
    // from the date check alone.
    QTest::newRow("invalid date") << "20250230" << "Y" << "2001" << true << true << kBadDate;
    QTest::newRow("no date") << "" << "" << "" << false << false << kBadDate;
    QTest::newRow("closed") << kDate << "Y" << "2001" << true << true << kClosed;
    // The flag "N" gets past the closed check, and the unsettled visit and the mark are present
    // too, so the accounting check must come before both.
    QTest::newRow("accounting close") << kDate << "N" << "2001" << true << true << kAccounting;
    QTest::newRow("accounting close, day never closed") << kDate << "" << "2001" << false << false << kAccounting;
    // Same set-up as the accounting row except for the outlet: "2002" lines do not count, so the
    // next check in line answers.
    QTest::newRow("unsettled visit") << kDate << "N" << "2002" << true << true << kUnpaid;
    QTest::newRow("settlement mark") << kDate << "" << "" << false << true << kMarked;
}

void TestProcsClosing::closeRefuses()
{
    QFETCH(QString, date);
    QFETCH(QString, closeYn);
    QFETCH(QString, outlet);
    QFETCH(bool, unpaid);
    QFETCH(bool, marked);
    QFETCH(QString, refusal);
    // An empty cell means no HC010MS row at all, which is a different state from a stored "N" left
    // by a reopening.
    if (!closeYn.isEmpty())
        exec(db(), "INSERT INTO HC010MS (SALE_DATE, CLOSE_YN) VALUES (:D, :Y)", {{"D", kDate}, {"Y", closeYn}});
    if (!outlet.isEmpty())
        addOutletLine(db(), outlet);
    addVisit(db(), "101", "Y");
    if (unpaid)
        addVisit(db(), "102", "N");
    // The mark sits on locker 101, whose visit is paid. It can therefore block a day on which the
    // unsettled-visit check finds nothing.
    if (marked)
        exec(db(), "INSERT INTO HA090MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ) VALUES (:D, '101', 1)", {{"D", kDate}});
    const QStringList before = closing();
    // An empty date cell is passed as a null string, so the row covers a date that was not given.
    QCOMPARE(closeDay(db(), date.isEmpty() ? QString() : date), refusal);
    QCOMPARE(closing(), before);
}

void TestProcsClosing::closeWritesTheDay_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("otherOutlet");
    QTest::newRow("first closing, empty day") << "" << "";
    QTest::newRow("closed again after a reopening") << "N" << "";
    QTest::newRow("other outlets' lines of the date") << "" << "2002";
}

void TestProcsClosing::closeWritesTheDay()
{
    QFETCH(QString, stored);
    QFETCH(QString, otherOutlet);
    // A day closed at 21:00 and reopened at 22:00 by another employee, both before the clock's
    // 22:30, so old and new values can be told apart in the result.
    if (!stored.isEmpty())
        exec(db(),
             "INSERT INTO HC010MS (SALE_DATE, CLOSE_YN, CLOSE_EMP_NO, CLOSE_DATE, CANCEL_EMP_NO, CANCEL_EMP_NAME,"
             " CANCEL_DATE, I_EMP_NO, I_DATE) VALUES (:D, :Y, 'G1002', '20250304210000', 'G1002', '이솔',"
             " '20250304220000', 'G1002', '20250304210000')",
             {{"D", kDate}, {"Y", stored}});
    if (!otherOutlet.isEmpty()) {
        addOutletLine(db(), otherOutlet);
        addVisit(db(), "101", "Y");
    }
    addVisit(db(), "201", "N", "20250305");   // tomorrow's team does not count
    QCOMPARE(closeDay(db()), QString());
    // A first closing inserts the row and stamps it itself. Closing again updates the stored row,
    // so its insert stamp stays G1002 at 21:00, with no terminal because the set-up left that
    // unset.
    const QString inserted = stored.isEmpty() ? "G1001|10.0.0.1|20250304223000" : "G1002|-|20250304210000";
    // The details of the last reopening survive a new closing; they are not cleared when the flag
    // goes back to "Y".
    const QString cancel = stored.isEmpty() ? "-|-|-" : "G1002|이솔|20250304220000";
    QCOMPARE(closing(), QStringList{"20250304|Y|G1001|20250304223000|" + cancel + "|" + inserted
                                    + "|G1001|10.0.0.1|20250304223000"});
    QCOMPARE(closeDay(db()), kClosed);
}

void TestProcsClosing::reopenRefuses_data()
{
    QTest::addColumn<QString>("closeYn");
    QTest::addColumn<bool>("accounting");
    QTest::addColumn<QString>("emp");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("never closed") << "" << false << "G1002" << kNotClosed;
    // An accounting close is present as well, yet the answer is the missing closing: the flag is
    // checked before the accounting lines.
    QTest::newRow("reopened already") << "N" << true << "G1002" << kNotClosed;
    // The employee is empty here too, so the accounting check must come before the check of the
    // person in charge.
    QTest::newRow("accounting close") << "Y" << true << "" << kAccounting;
    QTest::newRow("no person in charge") << "Y" << false << "" << kBadEmp;
    QTest::newRow("unknown employee") << "Y" << false << "G7777" << kBadEmp;
    QTest::newRow("retired employee") << "Y" << false << "G9001" << kBadEmp;
}

void TestProcsClosing::reopenRefuses()
{
    QFETCH(QString, closeYn);
    QFETCH(bool, accounting);
    QFETCH(QString, emp);
    QFETCH(QString, refusal);
    if (!closeYn.isEmpty())
        exec(db(), "INSERT INTO HC010MS (SALE_DATE, CLOSE_YN) VALUES (:D, :Y)", {{"D", kDate}, {"Y", closeYn}});
    if (accounting)
        addOutletLine(db(), "2001");
    const QStringList before = closing();
    QCOMPARE(call(db(), "PR_HBI010_02", reopenParams(emp)).value("AERR_MSG"), refusal);
    QCOMPARE(closing(), before);
    // Every row still has its own refusal pending at this point, so getting the date message shows
    // that the date is checked first.
    QCOMPARE(call(db(), "PR_HBI010_02", reopenParams(emp, "2025034")).value("AERR_MSG"), kBadDate);
}

void TestProcsClosing::reopenStoresThePersonInCharge()
{
    addVisit(db(), "101", "Y");
    addOutletLine(db(), "2002");
    QCOMPARE(closeDay(db()), QString());
    setClock(db(), "20250305091500");
    // The leading blank is trimmed before the lookup and the storing: the row below holds "G1002".
    QCOMPARE(call(db(), "PR_HBI010_02", reopenParams(" G1002")).value("AERR_MSG"), QString());
    // Reopening turns the flag to "N" and fills the cancel columns and the update stamp with the
    // new clock. Who closed the day, when, and the insert stamp stay as they were.
    QCOMPARE(closing(), QStringList{"20250304|N|G1001|20250304223000|G1002|이솔|20250305091500"
                                    "|G1001|10.0.0.1|20250304223000|G1001|10.0.0.1|20250305091500"});
    QCOMPARE(call(db(), "PR_HBI010_02", reopenParams()).value("AERR_MSG"), kNotClosed);
    // open again: the day can be closed once more
    QCOMPARE(closeDay(db()), QString());
}

void TestProcsClosing::accountingCloseCopiesTheGolfLines()
{
    addVisit(db(), "101", "Y");
    addVisit(db(), "102", "Y");
    addLine(db(), "101", 1, 150000);
    addLine(db(), "101", 2, 20000, "2001220100");
    addLine(db(), "102", 1, 120000);
    // A line of another outlet already on the date neither stops the accounting close nor is
    // changed by it: below it still has no U_DATE.
    addOutletLine(db(), "2002");
    QCOMPARE(closeDay(db()), QString());
    setClock(db(), "20250305020000");
    // Returns the number of lines copied: two of locker 101 and one of locker 102. The bill number
    // is the locker, the visit's sequence and "D", so locker 101 with sequence 1 gives "1011D",
    // and the line number becomes BILL_SEQ.
    QCOMPARE(accountingCloseGolfDay(db(), kDate), 3);
    QCOMPARE(rows(db(), "SELECT SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, MENU_CODE, SALE_AMT,"
                        " NET_AMT, U_DATE FROM IA010MS ORDER BY UPJANG_CODE, BILL_NO, BILL_SEQ"),
             (QStringList{"20250304|2001|01|1011D|1|Y|2001210100|150000|150000|20250305020000",
                          "20250304|2001|01|1011D|2|Y|2001220100|20000|20000|20250305020000",
                          "20250304|2001|01|1021D|1|Y|2001210100|120000|120000|20250305020000",
                          "20250304|2002|01|B1|1|Y|-|500|0|-"}));
    // from now on the day can be neither reopened nor closed again
    QCOMPARE(call(db(), "PR_HBI010_02", reopenParams()).value("AERR_MSG"), kAccounting);
    // The flag is set by hand because the reopening has just been refused. With "Y" still stored,
    // the closing would answer kClosed before it reached the accounting check.
    exec(db(), "UPDATE HC010MS SET CLOSE_YN = 'N'");
    QCOMPARE(closeDay(db()), kAccounting);
}

void TestProcsClosing::accountingCloseRefused_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("closedBefore");
    QTest::addColumn<QString>("error");
    QTest::newRow("invalid date") << "20250231" << false << "영업일자가 올바르지 않습니다: 20250231";
    // The only line added lies on 20250304, so the next day has nothing to copy.
    QTest::newRow("no golf lines") << "20250305" << false << "회계 마감할 매출이 없습니다: 20250305";
    QTest::newRow("closed twice") << kDate << true << "회계 마감된 영업일자입니다: 20250304";
}

void TestProcsClosing::accountingCloseRefused()
{
    QFETCH(QString, date);
    QFETCH(bool, closedBefore);
    QFETCH(QString, error);
    addVisit(db(), "101", "Y");
    addLine(db(), "101", 1, 150000);
    // The day was not closed through PR_HBI010_01 first, and the accounting close still copies its
    // line: it does not depend on the CLOSE_YN flag.
    if (closedBefore)
        QCOMPARE(accountingCloseGolfDay(db(), kDate), 1);
    const QStringList before = rows(db(), "SELECT * FROM IA010MS ORDER BY BILL_NO");
    // Unlike the closing procedures, this function reports a refusal by throwing SqlError, with
    // the date appended to the text.
    try {
        accountingCloseGolfDay(db(), date);
        QFAIL("accepted");
    } catch (const SqlError& e) {
        QCOMPARE(QString::fromUtf8(e.what()), error);
    }
    QCOMPARE(rows(db(), "SELECT * FROM IA010MS ORDER BY BILL_NO"), before);
}

// The writing procedures of a day's visits, lines and money. Each row is a
// call that runs on an open day; after a closing it answers the closed-day
// refusal and writes nothing, after the reopening it answers and writes what
// it did on the open day. The closed day holds only settled visits (the
// closing refuses any other): a call on the paid visit is answered on the
// open day by the visit's own refusal, not by the day's.
void TestProcsClosing::closedDayRoundTrip_data()
{
    QTest::addColumn<QString>("proc");
    QTest::addColumn<Params>("in");
    QTest::addColumn<QString>("openAnswer");
    QTest::addColumn<QString>("closedAnswer");
    QTest::addColumn<bool>("writes");   // on the open day
    const QDate today(2025, 3, 4);
    // The day after the demo's own date. It must stay equal to the literals in
    // closedDayRoundTrip(), which sets up the visit and closes the day under 20250305.
    const QString day = today.addDays(1).toString("yyyyMMdd");
    // Index 70 needs a tee sheet of at least 71 times. The walk-in and the check-in both use this
    // slot, which works because each row is undone.
    const QString freeTime = teeSheetTimes().at(70);
    // Names the settled visit that closedDayRoundTrip() inserts, locker 101 with sequence 1. That
    // is why several of these calls are refused on the open day already.
    const Params visit{{"ASALE_DATE", day}, {"ALOCKER_NO", "101"}, {"ALOCKER_SEQ", "1"}, {"AU_EMP_NO", "G1002"},
                       {"AU_IP", "10.0.0.2"}};
    const Params bill{{"ASALE_DATE", day}, {"AUPJANG_CODE", "2001"}, {"APOS_NO", "01"}, {"ABILL_NO", "1011D"},
                      {"AU_EMP_NO", "G1002"}, {"AU_IP", "10.0.0.2"}};
    // The base is taken by value, so visit, bill and room stay unchanged for the rows that follow.
    const auto with = [](Params p, const Params& more) { return proctest::withValues(p, more); };
    const QString settled = QStringLiteral("정산이 완료된 락카번호가 존재합니다. 정산취소후 처리하십시요");

    QTest::newRow("walk-in") << "PR_CAI020_01"
                             << Params{{"ACOME_DATE", day}, {"ACOURSE_CODE", "IC"}, {"ACOME_TIME", freeTime},
                                       {"ASTATUS_CODE", "WI"}, {"AGUEST_NAME", "워크인"}, {"APERSON_CNT", "2"},
                                       {"AU_EMP_NO", "G1002"}, {"AEDITSTATUS", "2"}}
                             << "" << "1004:" + kClosed << true;
    QTest::newRow("check-in") << "PR_HAI010_01"
                              << Params{{"ASALE_DATE", day}, {"ACOME_COURSE", "IC"}, {"ACOME_TIME", freeTime},
                                        {"ACOME_NAME", "신규"}, {"ALOCKER_NO", "150"}, {"ALOCKER_SEQ", "1"},
                                        {"AJIBUL_LOCKER_NO", "150"}, {"AJIBUL_LOCKER_SEQ", "1"},
                                        {"ACHARGE_GUBUN", "10"}, {"AGUEST_TYPE", "200"}, {"ASEX_GUBUN", "1"},
                                        {"ADOME_GUBUN", "1"}, {"ACHECKIN_TIME", "0700"}, {"APAY_YN", "N"},
                                        {"ACOME_SEQ", "1"}, {"AU_EMP_NO", "G1002"}, {"AU_IP", "10.0.0.2"},
                                        {"AEDITSTATUS", "2"}}
                              << "" << kClosed << true;
    QTest::newRow("cart fee") << "PR_HAI010_03"
                              << Params{{"ASALE_DATE", day}, {"ACOME_COURSE", "IC"}, {"ACOME_TIME", "0712"},
                                        {"ACART_CNT", "1"}, {"ACART_DC", "0"}, {"AU_EMP_NO", "G1002"}}
                              << "카트비를 나눌 내장객이 없습니다" << kClosed << false;
    QTest::newRow("rentals") << "PR_HAI010_05" << with(visit, {{"AEDITSTATUS", "3"}})
                             << "입금이 완료된 락카번호 입니다" << kClosed << false;
    QTest::newRow("post-pay line") << "PR_HAI040_01"
                                   << Params{{"ASALE_DATE", day}, {"AUPJANG_CODE", "2002"}, {"APOS_NO", "01"},
                                             {"ABILL_NO", "T0001"}, {"ASEQ_NO", "0001"}, {"ASALE_YN", "Y"},
                                             {"ASALE_AMT", "12000"}, {"ATEMP_LOCKER_NO", "999"},
                                             {"AU_EMP_NO", "G1002"}, {"AEDITSTATUS", "2"}}
                                   << "" << kClosed << true;
    QTest::newRow("prepaid mark") << "PR_HAI020_01" << with(visit, {{"AEDITSTATUS", "2"}}) << settled << kClosed << false;
    QTest::newRow("prepayment rows") << "PR_HAI020_02" << with(visit, {{"AEDITSTATUS", "2"}}) << settled << kClosed << false;
    QTest::newRow("prepayment payments") << "PR_HAI020_03" << with(visit, {{"AEDITSTATUS", "2"}}) << settled
                                         << kClosed << false;
    QTest::newRow("settlement visit side") << "PR_HAI030_01" << with(visit, {{"AEDITSTATUS", "2"}}) << "" << kClosed << true;
    QTest::newRow("settlement rows") << "PR_HAI030_02" << with(visit, {{"APAY_NO", "1"}, {"AEDITSTATUS", "2"}}) << ""
                                     << kClosed << true;
    QTest::newRow("settlement payments") << "PR_HAI030_03" << with(visit, {{"AEDITSTATUS", "2"}}) << "" << kClosed << true;
    QTest::newRow("receipt lines") << "PR_HAI030_05" << with(visit, {{"ASALE_QTY", "1"}, {"ACART_AMT", "0"}}) << ""
                                   << kClosed << true;
    QTest::newRow("card discount") << "PR_HAI030_08" << with(visit, {{"ACARD_DC", "N"}}) << "입금이 완료된 락카번호 입니다"
                                   << kClosed << false;
    // This row and the next run on the open day without writing anything, so there an empty answer
    // is expected together with writes = false. Only the changed answer shows that the closed day
    // stops them.
    QTest::newRow("EasyCheck rows") << "PR_HZI010_04" << with(bill, {{"AEDITSTATUS", "2"}}) << "" << kClosed << false;
    QTest::newRow("vouchers") << "PR_HZI010_05" << with(bill, {{"AEDITSTATUS", "2"}}) << "" << kClosed << false;
    QTest::newRow("group charge") << "PR_HZI010_06"
                                  << Params{{"ASALE_DATE", day}, {"AEVENT_NO", "4199999999"}, {"AU_EMP_NO", "G1002"},
                                            {"AEDITSTATUS", "1"}}
                                  << "단체번호가 존재하지 않습니다" << kClosed << false;
    const Params room{{"AUPJANG_CODE", "1001"}, {"ARSV_NO", "H000"},      {"AMANAGE_NO", "01"},
                      {"ATASK_DATE", day},      {"ARAISE_UPJANG_CODE", "2001"}, {"ALOCKER_NO", "101"},
                      {"ALOCKER_SEQ", "1"},     {"ADEFERED_AMT", "150000"}, {"AU_EMP_NO", "G1002"}};
    QTest::newRow("room charge") << "PR_HZI010_07" << with(room, {{"AEDITSTATUS", "1"}})
                                 << "선택하신 객실은 재실중이 아닙니다" << kClosed << false;
    // Same room as the charge above. The charge is refused on the open day, while this cancel is
    // accepted and writes nothing.
    QTest::newRow("room charge cancel") << "PR_HZI010_07" << with(room, {{"AEDITSTATUS", "2"}}) << "" << kClosed << false;
}

void TestProcsClosing::closedDayRoundTrip()
{
    QFETCH(QString, proc);
    QFETCH(Params, in);
    QFETCH(QString, openAnswer);
    QFETCH(QString, closedAnswer);
    QFETCH(bool, writes);
    // Built by whichever row runs first and kept for the rest. That relies on each row leaving it
    // exactly as it was built.
    if (!m_demo) {
        m_demo = std::make_unique<TestDb>();
        QString error;
        QVERIFY2(m_demo->withSchema(&error), qPrintable(error));
        DemoOptions opt;
        opt.today = QDate(2025, 3, 4);
        QVERIFY2(buildDemo(m_demo->db(), opt, &error), qPrintable(error));
    }
    QSqlDatabase& db = m_demo->db();
    const QString day = QStringLiteral("20250305");
    execPlain(db, "BEGIN");
    // QCOMPARE and QVERIFY2 return from the function when they fail, so the rollback hangs on
    // leaving the scope rather than on reaching the end. QSqlQuery::exec reports an error by its
    // result, so the guard does not throw.
    const auto undo = qScopeGuard([&] { QSqlQuery(db).exec(QStringLiteral("ROLLBACK")); });
    // Evening of the day under test, so what the procedures stamp falls within dayWrites(). The
    // clock is not moved again: the writes after the reopening must carry the same stamps as those
    // of the open day.
    setClock(db, day + "183000");
    // one visit of the day, settled and paid in cash
    exec(db,
         "INSERT INTO HA010MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, COME_COURSE, COME_TIME, COME_SEQ, COME_NAME,"
         " JIBUL_LOCKER_NO, JIBUL_LOCKER_SEQ, CHARGE_GUBUN, CHECKIN_TIME, CHECKOUT_TIME, PAY_YN)"
         " VALUES (:D, '101', 1, 'IC', '0712', 1, '김정산', '101', 1, '10', '0640', '1210', 'Y')",
         {{"D", day}});
    exec(db,
         "INSERT INTO HA020MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, LINE_SEQ, COME_COURSE, COME_TIME, MENU_GUBUN,"
         " MENU_CODE, UNIT_AMT, SALE_QTY, SALE_AMT, NET_AMT) VALUES (:D, '101', 1, 1, 'IC', '0712', '21',"
         " '2001210100', 150000, 1, 150000, 150000)",
         {{"D", day}});
    exec(db,
         "INSERT INTO HA070MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, PAY_NO, PAY_UNIT, SALE_TOT_AMT, PAY_ENTR_AMT,"
         " PAY_TOT_AMT, PAY_YN) VALUES (:D, '101', 1, 1, 'A', 150000, 150000, 150000, 'Y')",
         {{"D", day}});
    // Line, settlement and payment all carry 150000, so the visit is settled in full and the
    // closing below can accept the day.
    exec(db,
         "INSERT INTO HA050MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, PAY_SEQ, PAY_CODE, PAY_AMT)"
         " VALUES (:D, '101', 1, 1, '110', 150000)",
         {{"D", day}});
    // the locker the check-in row takes, marked by the desk as it does before the save
    exec(db, "UPDATE HA200MS SET LOCKER_STAT = 'M' WHERE LOCKER_NO = '150'");
    // Taken after the set-up, whose rows are therefore part of the baseline and not counted as
    // writes of the call.
    const QStringList before = dayWrites(db, day);

    execPlain(db, "SAVEPOINT OPEN_DAY");
    QCOMPARE(answerOf(db, proc, in), openAnswer);
    const QStringList openWrites = dayWrites(db, day);
    QCOMPARE(openWrites != before, writes);
    // Takes back the open-day run, so the closing starts from the same rows as the baseline. The
    // savepoint itself stays open until the final ROLLBACK ends the transaction.
    execPlain(db, "ROLLBACK TO SAVEPOINT OPEN_DAY");

    QCOMPARE(closeDay(db, day), QString());
    QCOMPARE(answerOf(db, proc, in), closedAnswer);
    // Compared with the baseline, not with the open-day result. The closing's own write does not
    // disturb this, since HC010MS is not among the tables read.
    QCOMPARE(dayWrites(db, day), before);

    QCOMPARE(call(db, "PR_HBI010_02", reopenParams("G1001", day)).value("AERR_MSG"), QString());
    QCOMPARE(answerOf(db, proc, in), openAnswer);
    // The same rows with the same stamps as on the open day: a closing followed by a reopening
    // leaves nothing behind that changes the call.
    QCOMPARE(dayWrites(db, day), openWrites);
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestProcsClosing)
#include "tst_procs_closing.moc"
