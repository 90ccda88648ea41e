// The prepayment's writers as the prepaid screen and its payment dialog call
// them: the visit marked prepaid with its lines, the prepayment rows of one
// pay unit, the payment rows with their lines of the "P" bill and their links,
// the EasyCheck row of that bill, and the cancel leaving nothing behind.
#include "ProcCall.h"
#include "resort_db/ProtectKey.h"
#include "TestDb.h"
#include "resort_db/SqlUtil.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace resort_db;

namespace {

using proctest::Params;
using proctest::call;
using proctest::proc;
using proctest::refusalOf;
using proctest::one;
using proctest::rows;
using proctest::setClock;
using proctest::withValues;

// Business date shared by the fixtures and parameter helpers of these tests. init sets the
// database clock to the same day, so stamps such as 20250304084200 can be compared as fixed text.
const QString kDate = QStringLiteral("20250304");
// Lockers 101 and 102 carry this event and 201 has none. That difference decides the pay unit "C"
// cases, where two visits may share a prepayment number through their event.
const QString kEvent = QStringLiteral("4125030401");
const QString kDayClosed = QStringLiteral("선택하신 영업일자는 마감이 완료되었습니다");

// Stores one sale line of a visit in HA020MS. The line starts with PREPAY_GUBUN 'D' (to be
// settled), and a quantity of 1 makes the unit, sale and net amounts equal. A negative amount is
// allowed and stands for a discount.
void line(QSqlDatabase& db, const QString& locker, int seq, const QString& kind, const QString& menu, int amount)
{
    exec(db,
         "INSERT INTO HA020MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, LINE_SEQ, COME_COURSE, COME_TIME, MENU_GUBUN, MENU_CODE,"
         " PREPAY_GUBUN, UNIT_AMT, SALE_QTY, SALE_AMT, NET_AMT) VALUES (:D, :L, 1, :S, 'IC', '0703', :K, :M, 'D',"
         " :A, 1, :A, :A)",
         {{"D", kDate}, {"L", locker}, {"S", seq}, {"K", kind}, {"M", menu}, {"A", amount}});
}

// A visit of the date with a green fee, a cart fee, a rental and the card discount.
void visit(QSqlDatabase& db, const QString& locker, const QString& course, const QString& time,
           const QString& jibul, const QString& event)
{
    // PAY_YN 'N' leaves the visit open and PREPAY_TIME stays null because the insert omits it. The
    // tests read that null as "not in a prepayment".
    exec(db,
         "INSERT INTO HA010MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, COME_COURSE, COME_TIME, COME_SEQ, COME_NAME, MEMBER_NO,"
         " EVENT_NO, JIBUL_LOCKER_NO, JIBUL_LOCKER_SEQ, CHARGE_GUBUN, RATE_GUBUN, BUSINESS_GUBUN, ROUND_GUBUN,"
         " DETAIL_GUBUN, CHECKIN_TIME, PAY_YN)"
         " VALUES (:D, :L, 1, :C, :T, 1, :N, '1020040001', :E, :J, 1, '10', '00', '01', 'A2', '1', '0650', 'N')",
         {{"D", kDate}, {"L", locker}, {"C", course}, {"T", time}, {"N", "방문" + locker}, {"E", event}, {"J", jibul}});
    line(db, locker, 1, "21", "2001210100", 100000);
    line(db, locker, 2, "22", "2001220100", 25000);
    line(db, locker, 3, "23", "2001230100", 10000);
    line(db, locker, 4, "23", "2001210001", -8000);
}

// Common key and audit values of the calls that name a visit. Status "1" stores and "2" cancels.
// The sequence is fixed at 1, matching the rows visit() inserts.
Params visitParams(const QString& locker, const QString& status)
{
    return {{"ASALE_DATE", kDate}, {"ALOCKER_NO", locker}, {"ALOCKER_SEQ", "1"},
            {"AU_EMP_NO", "G1002"}, {"AU_IP", "10.0.0.2"}, {"AEDITSTATUS", status}};
}

// Parameters of PR_HAI020_01. The three flags here end in _YN, while the row procedure
// PR_HAI020_02 takes APREPAY_ENTR, APREPAY_CART and APREPAY_RENT, so one set cannot stand in for
// the other.
Params markParams(const QString& locker, const QString& status, const QString& entr = "Y", const QString& cart = "Y",
                  const QString& rent = "Y")
{
    return withValues(visitParams(locker, status),
                      {{"APREPAY_ENTR_YN", entr}, {"APREPAY_CART_YN", cart}, {"APREPAY_RENT_YN", rent}});
}

// One prepayment row for PR_HAI020_02, stored as paid. The prepaid total 125000 is entrance 100000
// plus cart 25000, with the rental left out. The sale total is passed with a thousands separator
// on purpose: prepayRowHoldsThePassedValues expects "135,000" to be stored as 135000.
Params rowParams(const QString& locker, const QString& payNo, const QString& unit = "A")
{
    return withValues(visitParams(locker, "1"), {{"AMEMBER_NO", "1020040001"},
                                                 {"ACOME_NAME", "방문" + locker},
                                                 {"APAY_UNIT", unit},
                                                 {"ASALE_TOT_AMT", "135,000"},
                                                 {"APREPAY_TOT_AMT", "125000"},
                                                 {"APREPAY_ENTR", "Y"},
                                                 {"APREPAY_ENTR_AMT", "100000"},
                                                 {"APREPAY_CART", "Y"},
                                                 {"APREPAY_CART_AMT", "25000"},
                                                 {"APREPAY_RENT", "N"},
                                                 {"APREPAY_RENT_AMT", "0"},
                                                 {"APAY_YN", "Y"},
                                                 {"APAY_NO", payNo}});
}

// Cancel by number: no locker is passed, so the call covers the rows of every visit stored under
// payNo on the date.
Params cancelRows(const QString& payNo)
{
    return {{"ASALE_DATE", kDate}, {"APAY_NO", payNo}, {"AU_EMP_NO", "G1002"}, {"AU_IP", "10.0.0.2"}, {"AEDITSTATUS", "2"}};
}

// A payment of visit 101 for PR_HAI020_03. The amount is text, so the tests can pass separators,
// signs, an empty value or something that is no number at all.
Params payRow(const QString& payCode, const QString& amount, const QString& remarks = QString())
{
    return withValues(visitParams("101", "1"), {{"APAY_CODE", payCode},
                                                {"APAY_AMT", amount},
                                                {"AMEMBER_NO", "1020040001"},
                                                {"AMEMBER_NAME", "방문101"},
                                                {"AREMARKS", remarks}});
}

// Key of a bill at the one shop and till these tests use. The bill number is put together from
// locker, sequence and a letter: "1011P" is locker 101, sequence 1, prepayment bill, and "1011D"
// is the settlement bill of the same visit.
Params billParams(const QString& bill, const QString& status)
{
    return {{"ASALE_DATE", kDate}, {"AUPJANG_CODE", "2001"}, {"APOS_NO", "01"}, {"ABILL_NO", bill},
            {"AU_EMP_NO", "G1002"}, {"AU_IP", "10.0.0.2"}, {"AEDITSTATUS", status}};
}

// One card approval on a bill. With normal "Y" it goes to PR_HZI010_03 without valid-thru or
// track. With "N" it is the EasyCheck row for PR_HZI010_04 and carries both, so the test can check
// that the valid-thru is kept and the track is not.
Params cardParams(const QString& bill, const QString& amount, const QString& agreeNo, const QString& normal)
{
    return withValues(billParams(bill, "1"), {{"ASALE_YN", "Y"},
                                              {"AAGREE_YN", "Y"},
                                              {"ASALE_AMT", amount},
                                              {"ACARD_NO", "4579721234567890"},
                                              {"AVALID_THRU", normal == "N" ? "2512" : ""},
                                              {"ATRACK_TWO", normal == "N" ? "4579721234567890=2512" : ""},
                                              {"AHALBU_MONTH", "0"},
                                              {"AAGREE_NO", agreeNo},
                                              {"AAGREE_DATE", kDate},
                                              {"ANORMAL_AGREE_YN", normal}});
}

}  // namespace

// QtTest calls init before and cleanup after each test function, and once more for each row of its
// _data slot, so every case starts on its own database. The tests call the procedures through
// call() when they must succeed and through refusalOf() when the error text matters, then read the
// tables directly. prepay101 is kept out of the slots section because a private slot would be run
// as a test.
class TestProcsPrepay : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void markTurnsTheTickedKindsPrepaid_data();
    void markTurnsTheTickedKindsPrepaid();
    void markRefusesAPaidVisit();
    void markRefusesAVisitBeingSettled();
    void prepayRowHoldsThePassedValues();
    void prepayNumberOfOnePayUnit_data();
    void prepayNumberOfOnePayUnit();
    void visitNeverPrepaidTwice();
    void paymentLinesOfThePrepayBill();
    void linksTakeWhatNoLineHolds();
    void paymentRowRefused_data();
    void paymentRowRefused();
    void cancelUndoesThePrepayment();
    void cancelRefusedForASettledVisit_data();
    void cancelRefusedForASettledVisit();
    void closedDay_data();
    void closedDay();

private:
    // Owned by the fixture: created in init and deleted in cleanup. db() dereferences it
    // unchecked, so it may be used only between the two.
    TestDb* m_t = nullptr;
    QSqlDatabase& db() { return m_t->db(); }
    void prepay101();
};

void TestProcsPrepay::init()
{
    m_t = new TestDb;
    QString error;
    QVERIFY2(m_t->withSchema(&error), qPrintable(error));
    // 08:42 is what the mark must store as PREPAY_TIME "0842", and the full stamp is what the rows
    // must carry as U_DATE. Tests that check for a later overwrite move the clock first.
    setClock(db(), "20250304084200");
    resort_db::useProtectKey(db(), "test-key");
    // Pay codes the payment procedure accepts in these tests. paymentRowRefused relies on "999"
    // not being among them.
    for (const char* pay : {"110", "120", "130"})
        exec(db(), "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0016', :D, :D)", {{"D", pay}});
    // 101 pays for 102: one slot, one pay locker, one event; 201 is a team of its own
    visit(db(), "101", "IC", "0703", "101", kEvent);
    visit(db(), "102", "IC", "0703", "101", kEvent);
    // Another slot (OC 0717), its own pay locker and a null event: 201 shares none of the three
    // pay units with 101 and 102.
    visit(db(), "201", "OC", "0717", "201", QString());
}

void TestProcsPrepay::cleanup()
{
    delete m_t;
    m_t = nullptr;
}

// The order by LINE_SEQ makes position n of the result line n of the visit, and PREPAY_GUBUN
// stands third so the test can cut it out by its index.
const QString kLines = QStringLiteral(
    "SELECT LOCKER_NO, LINE_SEQ, PREPAY_GUBUN FROM HA020MS WHERE LOCKER_NO = '101' ORDER BY LINE_SEQ");

void TestProcsPrepay::markTurnsTheTickedKindsPrepaid_data()
{
    QTest::addColumn<QString>("entr");
    QTest::addColumn<QString>("cart");
    QTest::addColumn<QString>("rent");
    QTest::addColumn<QString>("kinds");   // line 1..4 after the mark
    // The fourth letter stays D although the rental is ticked and the discount has the rental's
    // kind.
    QTest::newRow("all") << "Y" << "Y" << "Y" << "PPPD";
    QTest::newRow("entrance") << "Y" << "N" << "N" << "PDDD";
    // An empty rental flag must count as not ticked, the same as "N".
    QTest::newRow("cart only") << "N" << "Y" << "" << "DPDD";
    QTest::newRow("rental") << "N" << "N" << "Y" << "DDPD";
}

// The visit joins the prepayment with its time; its lines turn prepaid only
// when its own row is stored paid, never the card discount, and once: a
// line added after its payment stays to be settled. "2" puts every line back.
void TestProcsPrepay::markTurnsTheTickedKindsPrepaid()
{
    QFETCH(QString, entr);
    QFETCH(QString, cart);
    QFETCH(QString, rent);
    QFETCH(QString, kinds);
    // Condenses the visit's lines to one letter each. A row reads like "101|1|D", and section 2 of
    // it, counted from 0, is the "D"; four untouched lines give "DDDD".
    auto flags = [this] {
        QString s;
        for (const QString& r : rows(db(), kLines))
            s += r.section(u'|', 2);
        return s;
    };
    // The row's own flags choose the kinds that turn. They must replace the defaults of rowParams,
    // which tick entrance and cart but no rental.
    const Params kindsRow = {{"APREPAY_ENTR", entr}, {"APREPAY_CART", cart}, {"APREPAY_RENT", rent}};
    // The mark sets the time of 101 alone. The flags stay "DDDD" even with every kind ticked, and
    // 102 of the same group keeps a null time.
    call(db(), "PR_HAI020_01", markParams("101", "1", entr, cart, rent));
    QCOMPARE(flags(), QString("DDDD"));
    QCOMPARE(one(db(), "SELECT PREPAY_TIME FROM HA010MS WHERE LOCKER_NO = '101'"), QString("0842"));
    QCOMPARE(one(db(), "SELECT COALESCE(PREPAY_TIME, '-') FROM HA010MS WHERE LOCKER_NO = '102'"), QString("-"));

    // stored unpaid (another row of the group pays first): nothing prepaid yet
    call(db(), "PR_HAI020_02", withValues(withValues(rowParams("101", "1"), kindsRow), {{"APAY_YN", "N"}}));
    QCOMPARE(flags(), QString("DDDD"));
    call(db(), "PR_HAI020_02", withValues(rowParams("101", "1"), kindsRow));
    QCOMPARE(flags(), kinds);

    // With the clock at 09:30, a second mark that overwrote the time would leave "0930". The test
    // expects the first time, "0842", to stand.
    setClock(db(), "20250304093000");
    call(db(), "PR_HAI020_01", markParams("101", "1", entr, cart, rent));
    QCOMPARE(one(db(), "SELECT PREPAY_TIME FROM HA010MS WHERE LOCKER_NO = '101'"), QString("0842"));
    // The new line has the entrance kind "21", so it would turn to P if storing the paid row again
    // went over the lines a second time. For the row "all" the expected text is "PPPD" plus "D".
    line(db(), "101", 5, "21", "2001210100", 30000);
    call(db(), "PR_HAI020_02", withValues(rowParams("101", "1"), kindsRow));
    QCOMPARE(flags(), kinds + u'D');

    // The cancel passes "N" for the three kinds and must still return every line to D: the flags
    // do not limit what status "2" undoes. The time goes back to null as well.
    call(db(), "PR_HAI020_01", markParams("101", "2", "N", "N", "N"));
    QCOMPARE(flags(), QString("DDDDD"));
    QCOMPARE(one(db(), "SELECT COALESCE(PREPAY_TIME, '-') FROM HA010MS WHERE LOCKER_NO = '101'"), QString("-"));
}

// Once PAY_YN is 'Y' the mark is refused with its own message and writes neither the time nor a
// line. The second refusal is for locker 109, which has no visit; there the test asks just for
// some error, not for its wording.
void TestProcsPrepay::markRefusesAPaidVisit()
{
    exec(db(), "UPDATE HA010MS SET PAY_YN = 'Y' WHERE LOCKER_NO = '101'");
    QCOMPARE(refusalOf(db(), "PR_HAI020_01", markParams("101", "1")), QString("입금이 완료된 락카번호 입니다"));
    QCOMPARE(one(db(), "SELECT COALESCE(PREPAY_TIME, '-') FROM HA010MS WHERE LOCKER_NO = '101'"), QString("-"));
    QCOMPARE(rows(db(), "SELECT COUNT(*) FROM HA020MS WHERE PREPAY_GUBUN = 'P'"), QStringList{"0"});
    QVERIFY(!refusalOf(db(), "PR_HAI020_01", markParams("109", "1")).isEmpty());
}

// A settlement screen holds the visit: neither the prepayment nor its cancel
// may change what its grid shows.
void TestProcsPrepay::markRefusesAVisitBeingSettled()
{
    // The message carries the locker number and a bare carriage return between its sentences. The
    // comparison is exact, so both belong to the expected text.
    const QString held = QStringLiteral("101번 락카가 현재 정산중입니다.\r확인하시기 바랍니다.");
    // The holder is employee G2001 while the calls come from G1002, so the mark belongs to someone
    // else.
    exec(db(), "INSERT INTO HA090MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, U_EMP_NO, U_IP) VALUES (:D, '101', 1, 'G2001', 'x')",
         {{"D", kDate}});
    QCOMPARE(refusalOf(db(), "PR_HAI020_01", markParams("101", "1")), held);
    QCOMPARE(one(db(), "SELECT COALESCE(PREPAY_TIME, '-') FROM HA010MS WHERE LOCKER_NO = '101'"), QString("-"));
    // The time is written by SQL because the procedure refuses to set it while the hold exists. It
    // gives the cancel something to lose, so the check that follows would notice a cancel that
    // wrote before refusing.
    exec(db(), "UPDATE HA010MS SET PREPAY_TIME = '0800' WHERE LOCKER_NO = '101'");
    QCOMPARE(refusalOf(db(), "PR_HAI020_01", markParams("101", "2")), held);
    QCOMPARE(one(db(), "SELECT PREPAY_TIME FROM HA010MS WHERE LOCKER_NO = '101'"), QString("0800"));
    // The hold counts for one visit: 102 has the same slot, pay locker and event as the held 101
    // and can still be marked.
    QVERIFY(refusalOf(db(), "PR_HAI020_01", markParams("102", "1")).isEmpty());
}

void TestProcsPrepay::prepayRowHoldsThePassedValues()
{
    // Pins the names and the order of the declared parameters. Adding, renaming or moving one in
    // the procedure fails here first.
    QStringList declared;
    for (const ProcParam& p : proc("PR_HAI020_02").params)
        declared << p.name;
    QCOMPARE(declared, (QStringList{"ASALE_DATE", "ALOCKER_NO", "ALOCKER_SEQ", "AMEMBER_NO", "ACOME_NAME", "APAY_UNIT",
                                    "ASALE_TOT_AMT", "APREPAY_TOT_AMT", "APREPAY_ENTR", "APREPAY_ENTR_AMT",
                                    "APREPAY_CART", "APREPAY_CART_AMT", "APREPAY_RENT", "APREPAY_RENT_AMT", "APAY_YN",
                                    "APAY_NO", "AU_EMP_NO", "AU_IP", "AEDITSTATUS"}));
    const QString columns = "SELECT LOCKER_NO, PAY_NO, MEMBER_NO, COME_NAME, PAY_UNIT, SALE_TOT_AMT, PREPAY_TOT_AMT,"
                            " PREPAY_ENTR, PREPAY_ENTR_AMT, PREPAY_CART, PREPAY_CART_AMT, PREPAY_RENT, PREPAY_RENT_AMT,"
                            " PAY_YN, I_EMP_NO, U_EMP_NO, U_DATE FROM HA060MS ORDER BY LOCKER_NO";
    // The second number is passed as " 3 " and must be stored as 3, so both visits end up under
    // one prepayment. Separators in the amounts are dropped too.
    call(db(), "PR_HAI020_02", rowParams("101", "3"));
    call(db(), "PR_HAI020_02", rowParams("102", " 3 "));
    QCOMPARE(rows(db(), columns),
             (QStringList{"101|3|1020040001|방문101|A|135000|125000|Y|100000|Y|25000|N|0|Y|G1002|G1002|20250304084200",
                          "102|3|1020040001|방문102|A|135000|125000|Y|100000|Y|25000|N|0|Y|G1002|G1002|20250304084200"}));
    // stored again under its number: exactly the new values, the insert audit kept
    setClock(db(), "20250304090000");
    // An empty amount replaces the old 25000 by 0 and does not keep it. G1002 stays as the
    // inserting employee while G1001 and the 09:00 stamp become the last update.
    call(db(), "PR_HAI020_02",
         withValues(rowParams("101", "3"), {{"APREPAY_CART", "N"}, {"APREPAY_CART_AMT", ""}, {"AU_EMP_NO", "G1001"}}));
    QCOMPARE(one(db(), "SELECT PREPAY_CART, PREPAY_CART_AMT, I_EMP_NO, U_EMP_NO, U_DATE FROM HA060MS WHERE LOCKER_NO = '101'"),
             QString("N|0|G1002|G1001|20250304090000"));

    // "2" with an empty number and a visit: that visit's row only; by number: every row of it
    call(db(), "PR_HAI020_02", withValues(visitParams("102", "2"), {{"APAY_NO", ""}}));
    QCOMPARE(rows(db(), "SELECT LOCKER_NO FROM HA060MS"), QStringList{"101"});
    // 102 is stored again so that number 3 covers two visits; one cancel by number must then empty
    // the table.
    call(db(), "PR_HAI020_02", rowParams("102", "3"));
    call(db(), "PR_HAI020_02", cancelRows("3"));
    QCOMPARE(rows(db(), "SELECT COUNT(*) FROM HA060MS"), QStringList{"0"});
    // Cancelling a number that has no rows left is accepted without an error, so a cancel can be
    // repeated.
    call(db(), "PR_HAI020_02", cancelRows("3"));

    // A missing number and one with a letter in it get the same message, and neither leaves a row
    // behind.
    QCOMPARE(refusalOf(db(), "PR_HAI020_02", rowParams("101", "")), QString("선불정산번호가 없습니다"));
    QCOMPARE(refusalOf(db(), "PR_HAI020_02", rowParams("101", "3a")), QString("선불정산번호가 없습니다"));
    QCOMPARE(rows(db(), "SELECT COUNT(*) FROM HA060MS"), QStringList{"0"});
}

// A prepayment number belongs to one pay unit of the date.
void TestProcsPrepay::prepayNumberOfOnePayUnit_data()
{
    QTest::addColumn<QString>("first");    // locker stored first under number 7
    QTest::addColumn<QString>("second");   // locker stored next under 7
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("refused");
    // 101 and 102 agree in all three respects, so the unit letter alone selects what is compared:
    // A the slot, B the pay locker, C the event.
    QTest::newRow("same slot") << "101" << "102" << "A" << false;
    QTest::newRow("same pay locker") << "101" << "102" << "B" << false;
    QTest::newRow("same event") << "101" << "102" << "C" << false;
    QTest::newRow("other slot") << "101" << "201" << "A" << true;
    // Here the stranger comes first and 101 second, which shows that the number belongs to whoever
    // stored it first.
    QTest::newRow("other pay locker") << "201" << "101" << "B" << true;
    // 201 has no event, so under unit C there is nothing that could join it to 101.
    QTest::newRow("no event") << "101" << "201" << "C" << true;
}

void TestProcsPrepay::prepayNumberOfOnePayUnit()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, unit);
    QFETCH(bool, refused);
    call(db(), "PR_HAI020_02", rowParams(first, "7", unit));
    // refusalOf gives an empty text when the call went through, so one comparison serves the
    // accepted and the refused rows of the table.
    const QString error = refusalOf(db(), "PR_HAI020_02", rowParams(second, "7", unit));
    QCOMPARE(error, refused ? QString("선불정산번호 7 은(는) 다른 선불정산에서 사용중입니다. 다시 조회하십시오.") : QString());
    QCOMPARE(rows(db(), "SELECT COUNT(*) FROM HA060MS"), QStringList{refused ? "1" : "2"});
    // another date's number 7 is no one's
    if (refused) {
        // Moves the first row to the day before. Number 7 is then free on the test's date, and the
        // call just refused must succeed unchanged.
        exec(db(), "UPDATE HA060MS SET SALE_DATE = '20250303'");
        QCOMPARE(refusalOf(db(), "PR_HAI020_02", rowParams(second, "7", unit)), QString());
    }
}

// A second desk that prepaid the same visit under its own number is refused and changes nothing.
void TestProcsPrepay::visitNeverPrepaidTwice()
{
    call(db(), "PR_HAI020_02", rowParams("101", "1"));
    call(db(), "PR_HAI020_02", rowParams("102", "1"));
    // The total is changed to 1 so that a write hidden behind the refusal would show: the row of
    // 102 must keep number 1 and 125000.
    QCOMPARE(refusalOf(db(), "PR_HAI020_02", withValues(rowParams("102", "2"), {{"APREPAY_TOT_AMT", "1"}})),
             QString("이미 선불정산된 락카번호입니다. 다시 조회하십시오."));
    QCOMPARE(rows(db(), "SELECT LOCKER_NO, PAY_NO, PREPAY_TOT_AMT FROM HA060MS ORDER BY LOCKER_NO"),
             (QStringList{"101|1|125000", "102|1|125000"}));
    // the first desk's own retry under its number goes through
    QCOMPARE(refusalOf(db(), "PR_HAI020_02", rowParams("102", "1")), QString());
    // after the cancel the visit may be prepaid under a new number
    call(db(), "PR_HAI020_02", cancelRows("1"));
    QCOMPARE(refusalOf(db(), "PR_HAI020_02", rowParams("102", "2")), QString());
}

// Cards approved on the "P" bill; the settlement bill's approval and the
// visit's cash receipt show which bill each link comes from.
void TestProcsPrepay::prepay101()
{
    // a live approval of the same amount on the settlement bill must not be taken
    call(db(), "PR_HZI010_03", cardParams("1011D", "30000", "D1", "Y"));
    call(db(), "PR_HZI010_03", cardParams("1011P", "50000", "A1", "Y"));   // PAY_SEQ 1
    call(db(), "PR_HZI010_03", cardParams("1011P", "30000", "A2", "Y"));   // 2
    // The receipt is filed under "1011", the visit without a bill letter, and not under the "P"
    // bill.
    call(db(), "PR_DZM000_20", {{"ASALE_DATE", kDate}, {"AUPJANG_CODE", "2001"}, {"APOS_NO", "01"}, {"ABILL_NO", "1011"},
                                {"ASALE_YN", "Y"}, {"AAGREE_YN", "Y"}, {"AINDIVIDUAL_YN", "Y"}, {"ACARD_NO", "01012345678"},
                                {"AAGREE_AMT", "20000"}, {"AAGREE_NO", "C1"}, {"AAGREE_DATE", kDate},
                                {"AU_EMP_NO", "G1002"}, {"AU_IP", "10.0.0.2"}});
    call(db(), "PR_HAI020_01", markParams("101", "1"));
    call(db(), "PR_HAI020_01", markParams("102", "1"));
    call(db(), "PR_HAI020_02", rowParams("101", "1"));
    call(db(), "PR_HAI020_02", rowParams("102", "1"));
    // 30000 is paid before 50000, the reverse of the order of approval. Linking by sequence would
    // therefore give other numbers than linking by amount.
    call(db(), "PR_HAI020_03", payRow("120", "30000"));
    call(db(), "PR_HAI020_03", payRow("120", "50000"));
    // This line is stored before its card row exists. The PR_HZI010_04 call at the end creates
    // that row and the link to the line of the same 40000.
    call(db(), "PR_HAI020_03", payRow("120", "40000", "이지체크"));
    call(db(), "PR_HAI020_03", payRow("110", "20000"));
    // No receipt of 5000 exists, so this cash line must stay without a link. The separator in the
    // amount must not reach the table.
    call(db(), "PR_HAI020_03", payRow("110", "5,000"));
    call(db(), "PR_HZI010_04", cardParams("1011P", "40000", "E1", "N"));
}

void TestProcsPrepay::paymentLinesOfThePrepayBill()
{
    prepay101();
    QCOMPARE(rows(db(), "SELECT LOCKER_NO, PAY_SEQ, PAY_CODE, PAY_AMT, REMARKS, U_EMP_NO FROM HA040MS"
                        " ORDER BY LOCKER_NO, PAY_SEQ"),
             (QStringList{"101|1|120|30000|-|G1002", "101|2|120|50000|-|G1002", "101|3|120|40000|이지체크|G1002",
                          "101|4|110|20000|-|G1002", "101|5|110|5000|-|G1002"}));
    // the cards by amount, the EasyCheck line linked to its row, one cash receipt for one line
    QCOMPARE(rows(db(), "SELECT BILL_NO, LINE_SEQ, PAY_CODE, SALE_AMT, COALESCE(CAST(PAY_SEQ AS TEXT), '-') FROM IA020MS"
                        " WHERE UPJANG_CODE = '2001' AND POS_NO = '01' ORDER BY BILL_NO, LINE_SEQ"),
             (QStringList{"1011P|1|120|30000|2", "1011P|2|120|50000|1", "1011P|3|120|40000|3", "1011P|4|110|20000|1",
                          "1011P|5|110|5000|-"}));
    // the EasyCheck row: valid-thru as entered, no track
    QCOMPARE(rows(db(), "SELECT PAY_SEQ, NORMAL_AGREE_YN, VALID_THRU, COALESCE(TRACK_TWO, '-'), SALE_AMT FROM IA030MS"
                        " WHERE BILL_NO = '1011P' AND NORMAL_AGREE_YN = 'N'"),
             QStringList{"3|N|2512|-|40000"});
}

// The visit's cash receipts serve both golf bills: one the settlement's cash
// line already holds is not linked again by the prepayment's. A card line
// links only an approval.
void TestProcsPrepay::linksTakeWhatNoLineHolds()
{
    // Adds one more receipt of 20000 to the visit. The receipts differ in the approval number
    // alone, so the amount cannot tell them apart and the order in which they are taken becomes
    // visible.
    const auto receipt = [this](const char* agreeNo) {
        call(db(), "PR_DZM000_20", {{"ASALE_DATE", kDate}, {"AUPJANG_CODE", "2001"}, {"APOS_NO", "01"}, {"ABILL_NO", "1011"},
                                    {"ASALE_YN", "Y"}, {"AAGREE_YN", "Y"}, {"AINDIVIDUAL_YN", "Y"},
                                    {"ACARD_NO", "01012345678"}, {"AAGREE_AMT", "20000"}, {"AAGREE_NO", agreeNo},
                                    {"AAGREE_DATE", kDate}, {"AU_EMP_NO", "G1002"}, {"AU_IP", "10.0.0.2"}});
    };
    receipt("C1");
    // The settlement's cash line takes receipt 1 by hand. The first payment below then finds no
    // free receipt, and the second one, stored after C2 arrived, gets receipt 2.
    exec(db(), "INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, LINE_SEQ, PAY_CODE, SALE_AMT, PAY_SEQ)"
               " VALUES (:D, '2001', '01', '1011D', 1, '110', 20000, 1)",
         {{"D", kDate}});
    call(db(), "PR_HAI020_03", payRow("110", "20000"));
    receipt("C2");
    call(db(), "PR_HAI020_03", payRow("110", "20000"));
    // a card line of a negative amount is no cancellation's
    call(db(), "PR_HZI010_03", cardParams("1011P", "30000", "A1", "Y"));
    // Cancels approval A1, which leaves a cancellation of 30000 on the bill. The payment of -30000
    // that follows must not be linked to it.
    call(db(), "PR_HZI010_03", withValues(cardParams("1011P", "30000", "X1", "Y"),
                                          {{"ASALE_YN", "N"}, {"AAGREE_YN", "N"}, {"AORG_AGREE_NO", "A1"},
                                           {"AEDITSTATUS", "2"}}));
    call(db(), "PR_HAI020_03", payRow("120", "-30000"));
    QCOMPARE(rows(db(), "SELECT LINE_SEQ, COALESCE(CAST(PAY_SEQ AS TEXT), '-') FROM IA020MS WHERE BILL_NO = '1011P'"
                        " ORDER BY LINE_SEQ"),
             (QStringList{"1|-", "2|2", "3|-"}));
}

void TestProcsPrepay::paymentRowRefused_data()
{
    QTest::addColumn<Params>("row");
    QTest::addColumn<QString>("error");
    // A wrong pay code and a missing or zero amount share this one message; text that is not a
    // number is caught with a different one that names the parameter.
    const QString wrong = QStringLiteral("입금구분 또는 입금액이 올바르지 않습니다");
    QTest::newRow("unknown pay code") << payRow("999", "1000") << wrong;
    QTest::newRow("no pay code") << payRow("", "1000") << wrong;
    QTest::newRow("zero") << payRow("110", "0") << wrong;
    QTest::newRow("no amount") << payRow("110", "") << wrong;
    QTest::newRow("not a number") << payRow("110", "1천") << QString("금액(숫자)이 올바르지 않습니다: APAY_AMT");
    // Status "3" is neither store nor cancel, and the message repeats the value it was given.
    QTest::newRow("status") << withValues(payRow("110", "1000"), {{"AEDITSTATUS", "3"}})
                            << QString("처리구분이 올바르지 않습니다: 3");
    QTest::newRow("no such visit") << withValues(payRow("110", "1000"), {{"ALOCKER_NO", "109"}})
                                   << QString("저장된 내장정보가 없습니다. 다시 조회하십시오.");
}

// A payment writes both HA040MS and the bill line in IA020MS, so a refusal has to leave both
// tables empty.
void TestProcsPrepay::paymentRowRefused()
{
    QFETCH(Params, row);
    QFETCH(QString, error);
    QCOMPARE(refusalOf(db(), "PR_HAI020_03", row), error);
    QCOMPARE(rows(db(), "SELECT COUNT(*) FROM HA040MS"), QStringList{"0"});
    QCOMPARE(rows(db(), "SELECT COUNT(*) FROM IA020MS"), QStringList{"0"});
}

// The cancel in its order, all "2": nothing of the prepayment is left; the
// terminal's rows and the other bills stay.
void TestProcsPrepay::cancelUndoesThePrepayment()
{
    // Counts the normal approvals D1, A1 and A2 that prepay101 creates. The cancel must leave
    // these 3 and remove just the EasyCheck row.
    const QString untouched = "SELECT COUNT(*) FROM IA030MS WHERE NORMAL_AGREE_YN = 'Y'";
    // A line of the settlement bill that exists before the prepayment. It must be the sole bill
    // line left after the cancel.
    exec(db(), "INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, LINE_SEQ, PAY_CODE, SALE_AMT)"
               " VALUES (:D, '2001', '01', '1011D', 1, '110', 9000)",
         {{"D", kDate}});
    prepay101();
    // The four cancel calls run for 102 as well, which has no payment and no EasyCheck row.
    // Cancelling where there is nothing to remove must go through.
    for (const QString& locker : {QStringLiteral("101"), QStringLiteral("102")}) {
        call(db(), "PR_HAI020_01", markParams(locker, "2", "", "", ""));
        call(db(), "PR_HAI020_02", withValues(cancelRows("1"), {{"ALOCKER_NO", locker}, {"ALOCKER_SEQ", "1"}}));
        call(db(), "PR_HAI020_03", visitParams(locker, "2"));
        call(db(), "PR_HZI010_04", billParams(locker + "1P", "2"));
    }
    QCOMPARE(rows(db(), "SELECT COUNT(*) FROM HA020MS WHERE PREPAY_GUBUN <> 'D'"), QStringList{"0"});
    QCOMPARE(rows(db(), "SELECT COUNT(*) FROM HA010MS WHERE PREPAY_TIME IS NOT NULL"), QStringList{"0"});
    QCOMPARE(rows(db(), "SELECT COUNT(*) FROM HA060MS"), QStringList{"0"});
    QCOMPARE(rows(db(), "SELECT COUNT(*) FROM HA040MS"), QStringList{"0"});
    QCOMPARE(rows(db(), "SELECT BILL_NO FROM IA020MS"), QStringList{"1011D"});
    QCOMPARE(rows(db(), "SELECT COUNT(*) FROM IA030MS WHERE NORMAL_AGREE_YN = 'N'"), QStringList{"0"});
    QCOMPARE(rows(db(), untouched), QStringList{"3"});
    // prepaid again after the cancel: a fresh start of the numbers
    prepay101();
    QCOMPARE(rows(db(), "SELECT MIN(PAY_SEQ), MAX(PAY_SEQ) FROM HA040MS"), QStringList{"1|5"});
}

// One text with six counts, taken before and after a call to see whether it changed the
// prepayment. After prepay101 it starts with 5 payments and 2 prepayment rows; its fifth figure is
// 4, the green fee and the cart fee of two visits.
const QString kPrepaymentCounts = QStringLiteral(
    "SELECT (SELECT COUNT(*) FROM HA040MS), (SELECT COUNT(*) FROM HA060MS),"
    " (SELECT COUNT(*) FROM IA020MS), (SELECT COUNT(*) FROM IA030MS),"
    " (SELECT COUNT(*) FROM HA020MS WHERE PREPAY_GUBUN = 'P'),"
    " (SELECT COUNT(*) FROM HA010MS WHERE PREPAY_TIME IS NOT NULL) FROM DUAL");

// A visit the settlement took as paid keeps its prepayment: each cancel call
// refuses it before writing; a settled visit outside the prepayment does not count.
void TestProcsPrepay::cancelRefusedForASettledVisit_data()
{
    QTest::addColumn<QString>("settled");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Params>("params");
    QTest::addColumn<bool>("refused");
    // The first column is the locker that is settled, the parameters name what is cancelled. A
    // refusal is expected when the settled visit is among the cancelled ones.
    QTest::newRow("mark") << "101" << "PR_HAI020_01" << markParams("101", "2") << true;
    QTest::newRow("mark, another visit settled") << "102" << "PR_HAI020_01" << markParams("101", "2") << false;
    // Number 1 covers 101 and 102, so one settled visit blocks the cancel for both. 201 has no row
    // under number 1 and does not block it.
    QTest::newRow("rows by number, one of them settled") << "102" << "PR_HAI020_02" << cancelRows("1") << true;
    QTest::newRow("rows by number, a visit of another number") << "201" << "PR_HAI020_02" << cancelRows("1") << false;
    // With an empty number the cancel is limited to the named visit, and only that visit's
    // settlement counts.
    QTest::newRow("rows of a visit") << "101" << "PR_HAI020_02"
                                     << withValues(visitParams("101", "2"), {{"APAY_NO", ""}}) << true;
    QTest::newRow("rows of a visit, another settled") << "102" << "PR_HAI020_02"
                                                      << withValues(visitParams("101", "2"), {{"APAY_NO", ""}}) << false;
    QTest::newRow("payment") << "101" << "PR_HAI020_03" << visitParams("101", "2") << true;
    QTest::newRow("payment, another visit settled") << "102" << "PR_HAI020_03" << visitParams("101", "2") << false;
}

void TestProcsPrepay::cancelRefusedForASettledVisit()
{
    QFETCH(QString, settled);
    QFETCH(QString, name);
    QFETCH(Params, params);
    QFETCH(bool, refused);
    prepay101();
    // The visit is settled after the prepayment is built, because the mark refuses a visit that is
    // already paid.
    exec(db(), "UPDATE HA010MS SET PAY_YN = 'Y' WHERE LOCKER_NO = :L", {{"L", settled}});
    const QString before = one(db(), kPrepaymentCounts);
    const QString error = refusalOf(db(), name, params);
    QCOMPARE(error, refused ? QString("정산이 완료된 락카번호가 존재합니다. 정산취소후 처리하십시요") : QString());
    if (!refused) {
        // An accepted cancel must also have changed something; otherwise a call that quietly did
        // nothing would pass.
        QVERIFY(one(db(), kPrepaymentCounts) != before);
        return;
    }
    QCOMPARE(one(db(), kPrepaymentCounts), before);
    // once the settlement is cancelled, the same call goes through
    exec(db(), "UPDATE HA010MS SET PAY_YN = 'N'");
    QCOMPARE(refusalOf(db(), name, params), QString());
    QVERIFY(one(db(), kPrepaymentCounts) != before);
}

// Stores and cancels of the four writers, which must all give the same closed-day message whatever
// else they check.
void TestProcsPrepay::closedDay_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Params>("params");
    QTest::newRow("mark") << "PR_HAI020_01" << markParams("101", "1");
    QTest::newRow("mark cancel") << "PR_HAI020_01" << markParams("101", "2");
    QTest::newRow("rows") << "PR_HAI020_02" << rowParams("101", "1");
    QTest::newRow("rows cancel") << "PR_HAI020_02" << cancelRows("1");
    QTest::newRow("rows cancel of a visit") << "PR_HAI020_02" << withValues(visitParams("101", "2"), {{"APAY_NO", ""}});
    QTest::newRow("payment") << "PR_HAI020_03" << payRow("110", "1000");
    QTest::newRow("payment cancel") << "PR_HAI020_03" << visitParams("101", "2");
    QTest::newRow("EasyCheck") << "PR_HZI010_04" << cardParams("1011P", "40000", "E1", "N");
    QTest::newRow("EasyCheck cancel") << "PR_HZI010_04" << billParams("1011P", "2");
}

void TestProcsPrepay::closedDay()
{
    QFETCH(QString, name);
    QFETCH(Params, params);
    prepay101();
    // The day is closed after prepay101, since the closed day would refuse those calls too. The
    // cancels thus have real rows they must leave alone.
    exec(db(), "INSERT INTO HC010MS (SALE_DATE, CLOSE_YN) VALUES (:D, 'Y')", {{"D", kDate}});
    const QString before = one(db(), kPrepaymentCounts);
    QCOMPARE(refusalOf(db(), name, params), kDayClosed);
    QCOMPARE(one(db(), kPrepaymentCounts), before);
}

// Provides main() with an application object that needs no display. The moc include after it is
// required because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestProcsPrepay)
#include "tst_procs_prepay.moc"
