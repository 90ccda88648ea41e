// The corrections' procedures: the marks of a date or of one visit, a
// visit's settlement row with the visit left unpaid, the refusals for money
// taken anywhere in the settlement and for a closed day; and the demo's
// interrupted pay-locker group, which they clear.
#include "ProcCall.h"
#include "TestDb.h"
#include "resort_db/Demo.h"
#include "resort_db/SqlUtil.h"

#include <QTest>

using namespace resort_db;

namespace {

using proctest::Params;
using proctest::call;
using proctest::refusalOf;
using proctest::rows;
using proctest::setClock;

const QString kDate = QStringLiteral("20250304");
const QString kPaidRefusal = QStringLiteral("입금이 완료된 내장객이 존재하여 처리할수 없습니다.");
const QString kClosedRefusal = QStringLiteral("선택하신 영업일자는 마감이 완료되었습니다");

// The status is fixed at 3 since both procedures only remove; the case that needs another status
// builds its parameters without this helper.
Params audit(Params p)
{
    p.insert("AU_EMP_NO", "G1001");
    p.insert("AU_IP", "10.0.0.9");
    p.insert("AEDITSTATUS", "3");
    return p;
}

Params rowParams(const QString& locker, const QString& seq = QStringLiteral("1"), const QString& date = kDate)
{
    return audit({{"ASALE_DATE", date}, {"ALOCKER_NO", locker}, {"ALOCKER_SEQ", seq}});
}

}  // namespace

class TestProcsHid : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void marksRemoved_data();
    void marksRemoved();
    void marksRefused_data();
    void marksRefused();

    void interruptedSettlementRowRemoved();
    void rowRefused_data();
    void rowRefused();

    void demoInterruptedGroupCleared();

private:
    TestDb* m_t = nullptr;
    QSqlDatabase& db() { return m_t->db(); }

    void mark(const QString& locker, const QString& seq, const QString& emp, const QString& date = kDate);
    // A visit, its settlement row under `payNo` and its two receipt lines.
    void settledVisit(const QString& locker, const QString& seq, const QString& payNo, const QString& payYn);
    void payment(const QString& locker, const QString& seq);
    QStringList marks() { return rows(db(), "SELECT SALE_DATE, LOCKER_NO, LOCKER_SEQ FROM HA090MS ORDER BY SALE_DATE, LOCKER_NO, LOCKER_SEQ"); }
    // One line per visit: locker, sequence, paid flag, check-out time, settlement number and count
    // of receipt lines. The LEFT JOIN keeps a visit whose settlement row is gone, as in
    // 102|1|N|-|-|0.
    QStringList settlement()
    {
        return rows(db(), "SELECT V.LOCKER_NO, V.LOCKER_SEQ, V.PAY_YN, COALESCE(V.CHECKOUT_TIME, '-'),"
                          " COALESCE(CAST(S.PAY_NO AS TEXT), '-'),"
                          " (SELECT COUNT(*) FROM HA101MS R WHERE R.SALE_DATE = V.SALE_DATE"
                          "   AND R.LOCKER_NO_PLUS = V.LOCKER_NO AND R.LOCKER_SEQ = V.LOCKER_SEQ)"
                          " FROM HA010MS V LEFT JOIN HA070MS S ON S.SALE_DATE = V.SALE_DATE AND S.LOCKER_NO = V.LOCKER_NO"
                          " AND S.LOCKER_SEQ = V.LOCKER_SEQ ORDER BY V.LOCKER_NO, V.LOCKER_SEQ");
    }
};

void TestProcsHid::init()
{
    m_t = new TestDb;
    QString error;
    QVERIFY2(m_t->withSchema(&error), qPrintable(error));
    // Nothing but the clock is set here; each test adds its own visits and marks. The U_DATE of a
    // corrected visit is checked against this moment.
    setClock(db(), "20250304153000");
}

void TestProcsHid::cleanup()
{
    delete m_t;
    m_t = nullptr;
}

void TestProcsHid::mark(const QString& locker, const QString& seq, const QString& emp, const QString& date)
{
    exec(db(), "INSERT INTO HA090MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, U_EMP_NO, U_IP, U_DATE)"
               " VALUES (:D, :L, :S, :E, '10.0.0.1', '20250304120000')",
         {{"D", date}, {"L", locker}, {"S", seq}, {"E", emp}});
}

void TestProcsHid::settledVisit(const QString& locker, const QString& seq, const QString& payNo, const QString& payYn)
{
    // The same paid flag goes to the visit and to its settlement row, and Y also sets check-out
    // 1240. No payment is stored, so Y alone does not mean that money was taken; payment() adds
    // that.
    exec(db(), "INSERT INTO HA010MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, COME_COURSE, COME_TIME, PAY_YN, CHECKOUT_TIME)"
               " VALUES (:D, :L, :S, 'IC', '0700', :Y, :T)",
         {{"D", kDate}, {"L", locker}, {"S", seq}, {"Y", payYn}, {"T", payYn == "Y" ? "1240" : ""}});
    exec(db(), "INSERT INTO HA070MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, PAY_NO, PAY_UNIT, PAY_YN) VALUES (:D, :L, :S, :N, 'B', :Y)",
         {{"D", kDate}, {"L", locker}, {"S", seq}, {"N", payNo}, {"Y", payYn}});
    // Two lines per visit, so settlement() counts 2 until a correction takes the visit to 0.
    for (const char* div : {"1", "2"})
        exec(db(), "INSERT INTO HA101MS (SALE_DATE, LOCKER_NO_PLUS, LOCKER_SEQ, ITEM_DIV, TOTAL_AMT) VALUES (:D, :L, :S, :I, 1000)",
             {{"D", kDate}, {"L", locker}, {"S", seq}, {"I", div}});
}

void TestProcsHid::payment(const QString& locker, const QString& seq)
{
    // A row in HA050MS is what counts as money taken, whatever PAY_YN says; the refusals in
    // rowRefused() turn on it.
    exec(db(), "INSERT INTO HA050MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, PAY_SEQ, PAY_CODE, PAY_AMT) VALUES (:D, :L, :S, 1, '110', 50000)",
         {{"D", kDate}, {"L", locker}, {"S", seq}});
}

// ---- marks ----------------------------------------------------------------------

void TestProcsHid::marksRemoved_data()
{
    QTest::addColumn<QString>("locker");
    QTest::addColumn<QString>("seq");
    QTest::addColumn<QStringList>("left");
    // An empty locker and sequence mean the entire date. The three marks of 20250304 go, those of
    // G1002 too although G1001 makes the call; the next day's mark stays.
    QTest::newRow("the date alone: every desk's marks of it")
        << QString() << QString() << QStringList{"20250305|101|1"};
    QTest::newRow("one visit: only its mark")
        << "102" << "1" << QStringList{"20250304|101|1", "20250304|101|2", "20250305|101|1"};
    // Locker 101 was used twice that day. The sequence has to be matched as well, or the mark
    // 101|1 would go too.
    QTest::newRow("the locker's second use of the day")
        << "101" << "2" << QStringList{"20250304|101|1", "20250304|102|1", "20250305|101|1"};
    // Having no mark to remove is no error: the call passes and the four marks stay.
    QTest::newRow("a visit without a mark") << "103" << "1"
                                            << QStringList{"20250304|101|1", "20250304|101|2", "20250304|102|1",
                                                           "20250305|101|1"};
}

void TestProcsHid::marksRemoved()
{
    QFETCH(QString, locker);
    QFETCH(QString, seq);
    QFETCH(QStringList, left);
    mark("101", "1", "G1001");
    mark("101", "2", "G1002");
    mark("102", "1", "G1002");
    mark("101", "1", "G1001", "20250305");
    Params p = audit({{"ASALE_DATE", kDate}, {"ALOCKER_NO", locker}, {"ALOCKER_SEQ", seq}});
    call(db(), "PR_HID010_01", p);
    QCOMPARE(marks(), left);
    // a repeat of the same save finds nothing more
    call(db(), "PR_HID010_01", p);
    QCOMPARE(marks(), left);
}

void TestProcsHid::marksRefused_data()
{
    QTest::addColumn<Params>("params");
    QTest::addColumn<QString>("text");
    // Falling back on the date when one half is missing would remove the marks of other visits of
    // that day, so a half-given visit is refused.
    QTest::newRow("a locker without its sequence")
        << audit({{"ASALE_DATE", kDate}, {"ALOCKER_NO", "101"}}) << "락카번호와 락카순번을 함께 지정하십시오.";
    QTest::newRow("a sequence without its locker")
        << audit({{"ASALE_DATE", kDate}, {"ALOCKER_SEQ", "1"}}) << "락카번호와 락카순번을 함께 지정하십시오.";
    QTest::newRow("no date") << audit({{"ASALE_DATE", ""}}) << "영업일자을(를) 정확히 입력하십시오.";
    QTest::newRow("a status of another family")
        << Params{{"ASALE_DATE", kDate}, {"AEDITSTATUS", "2"}} << "처리구분이 올바르지 않습니다: 2";
}

void TestProcsHid::marksRefused()
{
    QFETCH(Params, params);
    QFETCH(QString, text);
    // A valid call for this date would remove the mark, so finding it afterwards shows that the
    // refused call deleted nothing.
    mark("101", "1", "G1001");
    QCOMPARE(refusalOf(db(), "PR_HID010_01", params), text);
    QCOMPARE(marks(), QStringList{"20250304|101|1"});
}

// ---- settlement rows ----------------------------------------------------------------

// The merge wrote three rows under one number (the merged-away ones paid),
// no payment followed: each call removes its own row and leaves its visit
// unpaid without check-out or receipt lines; another settlement stays.
void TestProcsHid::interruptedSettlementRowRemoved()
{
    // The first three share settlement number 3 and have no payment. 104 has its own number 4 and
    // a payment, so it must come through untouched.
    settledVisit("101", "1", "3", "N");
    settledVisit("102", "1", "3", "Y");
    settledVisit("103", "1", "3", "Y");
    settledVisit("104", "1", "4", "Y");
    payment("104", "1");
    // A merged-away visit goes first. 101 and 103 keep number 3, their flags and their receipt
    // lines, so a call reaches just its own row although the number is shared.
    call(db(), "PR_HID020_01", rowParams("102"));
    QCOMPARE(settlement(), (QStringList{"101|1|N|-|3|2", "102|1|N|-|-|0", "103|1|Y|1240|3|2", "104|1|Y|1240|4|2"}));
    call(db(), "PR_HID020_01", rowParams("101"));
    call(db(), "PR_HID020_01", rowParams("103"));
    QCOMPARE(settlement(), (QStringList{"101|1|N|-|-|0", "102|1|N|-|-|0", "103|1|N|-|-|0", "104|1|Y|1240|4|2"}));
    QCOMPARE(rows(db(), "SELECT U_EMP_NO, U_IP, U_DATE FROM HA010MS WHERE LOCKER_NO = '102'"),
             QStringList{"G1001|10.0.0.9|20250304153000"});
    // a repeat finds nothing more to remove
    call(db(), "PR_HID020_01", rowParams("102"));
    QCOMPARE(rows(db(), "SELECT COUNT(*) FROM HA070MS"), QStringList{"1"});
}

void TestProcsHid::rowRefused_data()
{
    // The payer column names the visit that gets the payment row, which need not be the visit to
    // be corrected; empty means no payment.
    QTest::addColumn<QString>("locker");
    QTest::addColumn<QString>("payer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("text");
    QTest::newRow("the visit paid itself") << "101" << "101" << false << kPaidRefusal;
    // 102 has no payment itself but shares number 1 with 101, whose payment blocks it; the next
    // row turns the two round. The check therefore has to cover the entire settlement, not just
    // the visit named.
    QTest::newRow("merged away from a paid payer") << "102" << "101" << false << kPaidRefusal;
    QTest::newRow("the payer of a settlement a merged-away visit paid") << "101" << "102" << false << kPaidRefusal;
    // There is no payment in this case, so the closed day is the one reason left to refuse.
    QTest::newRow("a closed day") << "102" << "" << true << kClosedRefusal;
}

void TestProcsHid::rowRefused()
{
    QFETCH(QString, locker);
    QFETCH(QString, payer);
    QFETCH(bool, closed);
    QFETCH(QString, text);
    // 101 and 102 form settlement 1. 103 stands alone under 2 and serves as the unpaid one in the
    // last check.
    settledVisit("101", "1", "1", "Y");
    settledVisit("102", "1", "1", "Y");
    settledVisit("103", "1", "2", "N");
    if (!payer.isEmpty())
        payment(payer, "1");
    // A row in HC010MS with CLOSE_YN Y closes the day; the other cases have no such row and count
    // as open.
    if (closed)
        exec(db(), "INSERT INTO HC010MS (SALE_DATE, CLOSE_YN) VALUES (:D, 'Y')", {{"D", kDate}});
    const QStringList before = settlement();
    QCOMPARE(refusalOf(db(), "PR_HID020_01", rowParams(locker)), text);
    QCOMPARE(settlement(), before);
    // an unpaid settlement of the same day is not held back by the other's money
    if (!closed) {
        // An empty text means no refusal, so the call has run and removed the row, which the next
        // check confirms. On a closed day this visit would be refused as well, hence the
        // condition.
        QCOMPARE(refusalOf(db(), "PR_HID020_01", rowParams("103")), QString());
        QCOMPARE(rows(db(), "SELECT COUNT(*) FROM HA070MS WHERE LOCKER_NO = '103'"), QStringList{"0"});
    }
}

// ---- the demo -----------------------------------------------------------------------

// Today's interrupted pay-locker group: the merge's rows under one number, the
// companions merged away, no payment and no mark; the group's calls clear it.
void TestProcsHid::demoInterruptedGroupCleared()
{
    exec(db(), "DELETE FROM ZX090MS WHERE SETTING_KEY = 'NOW'");   // the demo sets its own clock
    DemoOptions options;
    options.today = QDate(2026, 5, 6);
    QString error;
    QVERIFY2(buildDemo(db(), options, &error), qPrintable(error));
    // The settlement rows joined to the visits that have 171, sequence 1, as pay locker. The text
    // starts with a space and FROM, so a SELECT list goes before it and an ORDER BY may follow.
    const QString group = " FROM HA070MS S JOIN HA010MS V ON V.SALE_DATE = S.SALE_DATE AND V.LOCKER_NO = S.LOCKER_NO"
                          " AND V.LOCKER_SEQ = S.LOCKER_SEQ WHERE V.SALE_DATE = '20260506' AND V.JIBUL_LOCKER_NO = '171'"
                          " AND V.JIBUL_LOCKER_SEQ = 1";
    // The payer 171 alone is unpaid and lists all three lockers; the companions are marked paid
    // and list just themselves.
    QCOMPARE(rows(db(), "SELECT S.LOCKER_NO, S.PAY_UNIT, S.PAY_YN, V.PAY_YN, S.LOCKER_NO_PLUS" + group + " ORDER BY S.LOCKER_NO"),
             (QStringList{"076|B|Y|Y|076", "171|B|N|N|171,172,076", "172|B|Y|Y|172"}));
    QCOMPARE(rows(db(), "SELECT COUNT(DISTINCT S.PAY_NO)" + group), QStringList{"1"});
    // For amounts that are not negative, the maximum equals the sum only if one row carries the
    // entire amount: 300, 0, 0 gives 300 = 300, but 100, 100, 100 gives 100 against 300. The
    // group's amount to pay must also equal its sales.
    QCOMPARE(rows(db(), "SELECT CASE WHEN SUM(S.PAY_TOT_AMT) = SUM(S.SALE_TOT_AMT) AND MAX(S.PAY_TOT_AMT) = SUM(S.PAY_TOT_AMT)"
                        " THEN 'Y' ELSE 'N' END" + group),
             QStringList{"Y"});
    QCOMPARE(rows(db(), "SELECT COUNT(*) FROM HA050MS P JOIN HA070MS S ON S.SALE_DATE = P.SALE_DATE"
                        " AND S.LOCKER_NO = P.LOCKER_NO AND S.LOCKER_SEQ = P.LOCKER_SEQ"
                        " WHERE S.SALE_DATE = '20260506' AND S.LOCKER_NO IN ('171', '172', '076')"),
             QStringList{"0"});
    QCOMPARE(rows(db(), "SELECT COUNT(*) FROM HA090MS"), QStringList{"0"});
    QCOMPARE(rows(db(), "SELECT LOCKER_NO, LOCKER_STAT FROM HA200MS WHERE LOCKER_NO IN ('171', '172', '076') ORDER BY LOCKER_NO"),
             (QStringList{"076|I", "171|I", "172|I"}));

    // One call removes one settlement row, so the group takes three.
    for (const char* locker : {"171", "172", "076"})
        call(db(), "PR_HID020_01", rowParams(QString::fromLatin1(locker), "1", "20260506"));
    // The group text starts from HA070MS, so 0 says that the settlement rows are gone; the visits
    // themselves remain, as the next query shows.
    QCOMPARE(rows(db(), "SELECT COUNT(*)" + group), QStringList{"0"});
    QCOMPARE(rows(db(), "SELECT LOCKER_NO, PAY_YN, COALESCE(CHECKOUT_TIME, '-') FROM HA010MS WHERE SALE_DATE = '20260506'"
                        " AND LOCKER_NO IN ('171', '172', '076') ORDER BY LOCKER_NO"),
             (QStringList{"076|N|-", "171|N|-", "172|N|-"}));
    // the paid teams of the day still refuse
    QCOMPARE(refusalOf(db(), "PR_HID020_01", rowParams("105", "1", "20260506")), kPaidRefusal);
}

QTEST_MAIN(TestProcsHid)
#include "tst_procs_hid.moc"
