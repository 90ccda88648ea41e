// Closing a business day: the preparation before each search, the closing's
// refusals in their order, the reopening and who may confirm it, and the
// accounting close that ends the day for good.
#include "ProcCall.h"
#include "TestDb.h"
#include "resort_db/OutsideWriters.h"
#include "resort_db/SqlUtil.h"

#include <QtTest>

using namespace resort_db;

namespace {

using proctest::Params;
using proctest::call;
using proctest::refusalOf;
using proctest::rows;
using proctest::setClock;

const QString kDate = QStringLiteral("20250304");
const QString kClosed = QStringLiteral("선택하신 영업일자는 마감이 완료되었습니다");
const QString kAccounting = QStringLiteral("이미 마감되었습니다. 확인하시기 바랍니다.");
const QString kUnpaid = QStringLiteral("미정산팀이 존재하여 마감할수 없습니다");
const QString kMarked = QStringLiteral("정산중인 락카가 존재합니다. 확인하시기 바랍니다.");
const QString kBadDate = QStringLiteral("영업일자가 올바르지 않습니다");
const QString kNotClosed = QStringLiteral("마감되지 않은 영업일자입니다");
const QString kBadEmp = QStringLiteral("취소자ID을(를) 정확히 입력하십시오.");

Params dayParams(const QString& date = kDate)
{
    return {{"ASALE_DATE", date}, {"AU_EMP_NO", "G1001"}, {"AU_IP", "10.0.0.1"}};
}

Params reopenParams(const QString& emp = QStringLiteral("G1002"), const QString& date = kDate)
{
    return {{"ASALE_DATE", date},      {"ACLOSE_EMP_NO", emp},  {"ACLOSE_EMP_NAME", "이솔"},
            {"AU_EMP_NO", "G1001"},    {"AU_IP", "10.0.0.1"}};
}

QString closeDay(QSqlDatabase& db, const QString& date = kDate)
{
    return call(db, "PR_HBI010_01", dayParams(date)).value("AERR_MSG");
}

void addVisit(QSqlDatabase& db, const QString& locker, const QString& payYn, const QString& date = kDate)
{
    exec(db,
         "INSERT INTO HA010MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, COME_COURSE, COME_TIME, PAY_YN)"
         " VALUES (:D, :L, 1, 'IC', '0714', :P)",
         {{"D", date}, {"L", locker}, {"P", payYn}});
}

void addLine(QSqlDatabase& db, const QString& locker, int lineSeq, qint64 amount, const QString& menu = "2001210100")
{
    exec(db,
         "INSERT INTO HA020MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, LINE_SEQ, MENU_GUBUN, MENU_CODE, UNIT_AMT, SALE_QTY,"
         " SALE_AMT, NET_AMT) VALUES (:D, :L, 1, :S, '21', :M, :A, 1, :A, :A)",
         {{"D", kDate}, {"L", locker}, {"S", lineSeq}, {"M", menu}, {"A", amount}});
}

void addPayment(QSqlDatabase& db, const QString& table, int paySeq, const QString& code, const QString& remarks,
                const QString& date = kDate)
{
    exec(db,
         QStringLiteral("INSERT INTO %1 (SALE_DATE, LOCKER_NO, LOCKER_SEQ, PAY_SEQ, PAY_CODE, PAY_AMT, REMARKS)"
                        " VALUES (:D, '101', 1, :S, :C, 1000, :R)")
             .arg(table),
         {{"D", date}, {"S", paySeq}, {"C", code}, {"R", remarks}});
}

void addOutletLine(QSqlDatabase& db, const QString& outlet)
{
    exec(db,
         "INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_AMT) VALUES (:D, :U, '01', 'B1', 1, 500)",
         {{"D", kDate}, {"U", outlet}});
}

}  // namespace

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

private:
    TestDb* m_t = nullptr;
    QSqlDatabase& db() { return m_t->db(); }
    QStringList closing() { return rows(db(), "SELECT * FROM HC010MS ORDER BY SALE_DATE"); }
    QStringList payCodes()
    {
        return rows(db(), "SELECT 'HA040MS', SALE_DATE, PAY_SEQ, PAY_CODE, U_EMP_NO FROM HA040MS"
                          " UNION ALL SELECT 'HA050MS', SALE_DATE, PAY_SEQ, PAY_CODE, U_EMP_NO FROM HA050MS"
                          " ORDER BY 1, 2, 3");
    }
};

void TestProcsClosing::init()
{
    m_t = new TestDb;
    QString error;
    QVERIFY2(m_t->withSchema(&error), qPrintable(error));
    setClock(db(), "20250304223000");
    exec(db(), "INSERT INTO ZA010MS (EMP_NO, EMP_NAME) VALUES ('G1001', '김하늘'), ('G1002', '이솔')");
    exec(db(), "INSERT INTO ZA010MS (EMP_NO, EMP_NAME, RETIRE_DATE) VALUES ('G9001', '퇴직자', '20241231')");
}

void TestProcsClosing::cleanup()
{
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
    QTest::newRow("settlements of a closed day") << "HA050MS" << true;
}

void TestProcsClosing::preparationNormalisesEasyCheck()
{
    QFETCH(QString, table);
    QFETCH(bool, closedDay);
    addPayment(db(), table, 1, "120", "이지체크");
    addPayment(db(), table, 2, "120", " 이지체크 ");
    addPayment(db(), table, 3, "120", "");          // a terminal card
    addPayment(db(), table, 4, "110", "이지체크");  // only card rows are EasyCheck
    addPayment(db(), table, 5, "120", "이지체크 1"); // another remark
    addPayment(db(), table, 1, "120", "이지체크", "20250305");   // another day
    if (closedDay)
        exec(db(), "INSERT INTO HC010MS (SALE_DATE, CLOSE_YN) VALUES (:D, 'Y')", {{"D", kDate}});
    for (int run = 0; run < 2; ++run) {
        QCOMPARE(call(db(), "PR_HBI010_03", dayParams()).value("AERR_MSG"), QString());
        QCOMPARE(payCodes(), (QStringList{table + "|20250304|1|125|G1001", table + "|20250304|2|125|G1001",
                                          table + "|20250304|3|120|-",     table + "|20250304|4|110|-",
                                          table + "|20250304|5|120|-",     table + "|20250305|1|120|-"}));
    }
}

void TestProcsClosing::preparationRefusesAnInvalidDate()
{
    addPayment(db(), "HA050MS", 1, "120", "이지체크");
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
    QTest::newRow("invalid date") << "20250230" << "Y" << "2001" << true << true << kBadDate;
    QTest::newRow("no date") << "" << "" << "" << false << false << kBadDate;
    QTest::newRow("closed") << kDate << "Y" << "2001" << true << true << kClosed;
    QTest::newRow("accounting close") << kDate << "N" << "2001" << true << true << kAccounting;
    QTest::newRow("accounting close, day never closed") << kDate << "" << "2001" << false << false << kAccounting;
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
    if (!closeYn.isEmpty())
        exec(db(), "INSERT INTO HC010MS (SALE_DATE, CLOSE_YN) VALUES (:D, :Y)", {{"D", kDate}, {"Y", closeYn}});
    if (!outlet.isEmpty())
        addOutletLine(db(), outlet);
    addVisit(db(), "101", "Y");
    if (unpaid)
        addVisit(db(), "102", "N");
    if (marked)
        exec(db(), "INSERT INTO HA090MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ) VALUES (:D, '101', 1)", {{"D", kDate}});
    const QStringList before = closing();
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
    const QString inserted = stored.isEmpty() ? "G1001|10.0.0.1|20250304223000" : "G1002|-|20250304210000";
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
    QTest::newRow("reopened already") << "N" << true << "G1002" << kNotClosed;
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
    QCOMPARE(call(db(), "PR_HBI010_02", reopenParams(emp, "2025034")).value("AERR_MSG"), kBadDate);
}

void TestProcsClosing::reopenStoresThePersonInCharge()
{
    addVisit(db(), "101", "Y");
    addOutletLine(db(), "2002");
    QCOMPARE(closeDay(db()), QString());
    setClock(db(), "20250305091500");
    QCOMPARE(call(db(), "PR_HBI010_02", reopenParams(" G1002")).value("AERR_MSG"), QString());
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
    addOutletLine(db(), "2002");
    QCOMPARE(closeDay(db()), QString());
    setClock(db(), "20250305020000");
    QCOMPARE(accountingCloseGolfDay(db(), kDate), 3);
    QCOMPARE(rows(db(), "SELECT SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, MENU_CODE, SALE_AMT,"
                        " NET_AMT, U_DATE FROM IA010MS ORDER BY UPJANG_CODE, BILL_NO, BILL_SEQ"),
             (QStringList{"20250304|2001|01|1011D|1|Y|2001210100|150000|150000|20250305020000",
                          "20250304|2001|01|1011D|2|Y|2001220100|20000|20000|20250305020000",
                          "20250304|2001|01|1021D|1|Y|2001210100|120000|120000|20250305020000",
                          "20250304|2002|01|B1|1|Y|-|500|0|-"}));
    // from now on the day can be neither reopened nor closed again
    QCOMPARE(call(db(), "PR_HBI010_02", reopenParams()).value("AERR_MSG"), kAccounting);
    exec(db(), "UPDATE HC010MS SET CLOSE_YN = 'N'");
    QCOMPARE(closeDay(db()), kAccounting);
}

void TestProcsClosing::accountingCloseRefused_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("closedBefore");
    QTest::addColumn<QString>("error");
    QTest::newRow("invalid date") << "20250231" << false << "영업일자가 올바르지 않습니다: 20250231";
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
    if (closedBefore)
        QCOMPARE(accountingCloseGolfDay(db(), kDate), 1);
    const QStringList before = rows(db(), "SELECT * FROM IA010MS ORDER BY BILL_NO");
    try {
        accountingCloseGolfDay(db(), date);
        QFAIL("accepted");
    } catch (const SqlError& e) {
        QCOMPARE(QString::fromUtf8(e.what()), error);
    }
    QCOMPARE(rows(db(), "SELECT * FROM IA010MS ORDER BY BILL_NO"), before);
}

QTEST_GUILESS_MAIN(TestProcsClosing)
#include "tst_procs_closing.moc"
