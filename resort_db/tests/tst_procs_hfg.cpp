// The course-hole and cart procedures: their parameter lists, a hole and a
// cart inserted (empty numbers as 0), changed and deleted, the refusals that
// write nothing, a taken key named in the error, postings kept when their
// cart goes.
#include "ProcCall.h"
#include "TestDb.h"
#include "resort_db/SqlUtil.h"

#include <QTest>

using namespace resort_db;

namespace {

using proctest::call;
using proctest::one;
using proctest::Params;
using proctest::refusalOf;
using proctest::rows;
using proctest::withValues;

const QString kHoles = QStringLiteral("PR_HFI010_01");
const QString kCarts = QStringLiteral("PR_HGI010_01");

// Status 1 changes, 2 inserts and 3 deletes. The employee and address turn up again in the audit
// columns of the rows written.
Params audit(const QString& status)
{
    return {{"AU_EMP_NO", "G1003"}, {"AU_IP", "10.0.0.3"}, {"AEDITSTATUS", status}};
}

// Sends 11 of the 44 parameters, 8 here and 3 from audit(). The rest stay unsent, which lets the
// insert test see what an unsent number becomes. The changes are laid over last and win.
Params hole(const QString& status, const QString& course, const QString& no, const Params& changes = {})
{
    return withValues(withValues(audit(status), {{"ACOURSE_GUBUN", course},
                                                 {"AHOLE", no},
                                                 {"APAR", "4"},
                                                 {"AYDS", "385"},
                                                 {"ATEE_YDS1", "405"},
                                                 {"ABUK_GN_AREA5", "120"},
                                                 {"APOND_TON", "3500"},
                                                 {"ATONG_QTY", "2"}}),
                      changes);
}

Params cart(const QString& status, const QString& no, const Params& changes = {})
{
    return withValues(withValues(audit(status), {{"ACART_NO", no},
                                                 {"ACART_NAME", "16호 카트"},
                                                 {"ARUN_YN", "Y"},
                                                 {"AREMARK", "신규 도입"}}),
                      changes);
}

// The columns mix values that hole() sends with AREA1 and TEE_AREA4, which it does not, and the
// audit stamps. Ordering by course puts IC first, so last() is the OC row.
const char kHoleRow[] =
    "SELECT COURSE_GUBUN, HOLE, PAR, YDS, AREA1, TEE_YDS1, TEE_AREA4, BUK_GN_AREA5, POND_TON, TONG_QTY,"
    " I_EMP_NO, U_EMP_NO, U_IP, U_DATE FROM HF010MS ORDER BY COURSE_GUBUN, HOLE";
const char kCartRow[] = "SELECT CART_NO, CART_NAME, RUN_YN, REMARK, I_EMP_NO, U_EMP_NO FROM HG010MS ORDER BY CART_NO";

// The order counts, since the lists are compared element by element. The loops write out the
// numbered groups, such as ATEE_YDS1 to ATEE_YDS4. The sum is 9 + 8 + 5 + 10 + 12 = 44.
QStringList holeParams()
{
    QStringList out{"ACOURSE_GUBUN", "AHOLE", "APAR", "AYDS", "AAREA1", "AAREA2", "AGREEN_AREA", "AGREEN_COL_AREA",
                    "ATEE_AREA_TOT"};
    for (int i = 1; i <= 4; ++i)
        out << QStringLiteral("ATEE_YDS%1").arg(i);
    for (int i = 1; i <= 4; ++i)
        out << QStringLiteral("ATEE_AREA%1").arg(i);
    out << "AFW_AREA" << "AROUGH_AREA_TOT" << "AROUGH_AREA1" << "AROUGH_AREA2" << "ABUK_AREA_TOT";
    for (int i = 1; i <= 5; ++i)
        out << QStringLiteral("ABUK_GN_AREA%1").arg(i);
    for (int i = 1; i <= 5; ++i)
        out << QStringLiteral("ABUK_FW_AREA%1").arg(i);
    out << "APOND_AREA" << "APOND_TON" << "APOND_DEEP" << "AHAZARD" << "ACCTV_QTY" << "ATOP_QTY" << "AMAP_QTY"
        << "AWASH_QTY" << "ATONG_QTY" << "AU_EMP_NO" << "AU_IP" << "AEDITSTATUS";
    return out;
}

QStringList declared(const QString& name)
{
    QStringList out;
    for (const ProcParam& p : proctest::proc(name).params) {
        // The suffix makes an output parameter differ from the plain expected name, so a changed
        // direction fails the comparison just as a changed name does.
        if (p.dir != ParamDir::In)
            out << p.name + QStringLiteral(" (out)");
        else
            out << p.name;
    }
    return out;
}

}  // namespace

// Qt Test wraps each test function and each data row in init() and cleanup(), so each case starts
// from the same stored hole and cart.
class TestProcsHfg : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void parameterLists();
    void holeInsertedChangedDeleted();
    void cartInsertedChangedDeleted();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();

private:
    QSqlDatabase& db() { return m_t->db(); }
    TestDb* m_t = nullptr;
};

// Two courses; hole 1 of "IC" and cart "01" stored.
void TestProcsHfg::init()
{
    m_t = new TestDb;
    QString error;
    QVERIFY2(m_t->withSchema(&error), qPrintable(error));
    proctest::setClock(db(), "20250601090000");
    exec(db(), "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('C0101', 'IC', 'IN')");
    exec(db(), "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('C0101', 'OC', 'OUT')");
    exec(db(), "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('H0027', 'Y', '운행')");
    // Stored straight by SQL, not through the procedure, so the columns not named here stay empty
    // and print as - in the expected rows.
    exec(db(), "INSERT INTO HF010MS (COURSE_GUBUN, HOLE, PAR) VALUES ('IC', '1', 4)");
    exec(db(), "INSERT INTO HG010MS (CART_NO, CART_NAME, RUN_YN) VALUES ('01', '1호 카트', 'Y')");
}

void TestProcsHfg::cleanup()
{
    delete m_t;
    m_t = nullptr;
}

void TestProcsHfg::parameterLists()
{
    QCOMPARE(declared(kHoles), holeParams());
    // The bare count also guards holeParams() itself: a name dropped there and in the procedure
    // alike would still match above.
    QCOMPARE(declared(kHoles).size(), 44);
    QCOMPARE(declared(kCarts),
             (QStringList{"ACART_NO", "ACART_NAME", "ARUN_YN", "AREMARK", "AU_EMP_NO", "AU_IP", "AEDITSTATUS"}));
}

void TestProcsHfg::holeInsertedChangedDeleted()
{
    // AAREA1 is sent empty and ATEE_AREA4 is not sent at all; the row expected below has 0 for
    // both.
    call(db(), kHoles, hole("2", "OC", "9", {{"AAREA1", ""}}));
    // numbers not sent or sent empty are 0, never NULL
    QCOMPARE(rows(db(), kHoleRow),
             (QStringList{"IC|1|4|-|-|-|-|-|-|-|-|-|-|-", "OC|9|4|385|0|405|0|120|3500|2|G1003|G1003|10.0.0.3|20250601090000"}));

    proctest::setClock(db(), "20250601100000");
    // A change writes the empty AYDS as 0 and does not keep the 385 stored before. I_EMP_NO stays
    // G1003, while U_EMP_NO becomes G1004.
    call(db(), kHoles, hole("1", "OC", "9", {{"APAR", "5"}, {"AYDS", ""}, {"AU_EMP_NO", "G1004"}}));
    QCOMPARE(rows(db(), kHoleRow).last(), QStringLiteral("OC|9|5|0|0|405|0|120|3500|2|G1003|G1004|10.0.0.3|20250601100000"));

    // the same hole of the other course is another row
    call(db(), kHoles, hole("1", "IC", "1", {{"APAR", "3"}}));
    QCOMPARE(one(db(), "SELECT PAR FROM HF010MS WHERE COURSE_GUBUN = 'IC' AND HOLE = '1'"), QStringLiteral("3"));
    QCOMPARE(one(db(), "SELECT PAR FROM HF010MS WHERE COURSE_GUBUN = 'OC' AND HOLE = '9'"), QStringLiteral("5"));

    call(db(), kHoles, hole("3", "OC", "9"));
    QCOMPARE(rows(db(), "SELECT COURSE_GUBUN, HOLE FROM HF010MS"), QStringList{"IC|1"});
}

void TestProcsHfg::cartInsertedChangedDeleted()
{
    // The posting holds the number and name of cart 01 before that cart is deleted, so the last
    // check can show that the deletion does not reach HA012MS.
    exec(db(), "INSERT INTO HA012MS (POST_DATE, POST_COURSE, POST_TIME, SEQ_NO, CART_NO, CART_NAME)"
               " VALUES ('20250531', 'IC', '0700', 1, '01', '1호 카트')");
    call(db(), kCarts, cart("2", "16", {{"AREMARK", ""}}));
    QCOMPARE(rows(db(), kCartRow), (QStringList{"01|1호 카트|Y|-|-|-", "16|16호 카트|Y|-|G1003|G1003"}));

    call(db(), kCarts, cart("1", "16", {{"ARUN_YN", "N"}, {"AREMARK", "배터리 교체"}, {"AU_EMP_NO", "G1004"}}));
    QCOMPARE(rows(db(), kCartRow).last(), QStringLiteral("16|16호 카트|N|배터리 교체|G1003|G1004"));

    // Cart 01 goes although a posting names it: the reference does not block the deletion.
    call(db(), kCarts, cart("3", "01"));
    QCOMPARE(rows(db(), "SELECT CART_NO FROM HG010MS"), QStringList{"16"});
    // the posting keeps the gone cart's number and name
    QCOMPARE(rows(db(), "SELECT CART_NO, CART_NAME FROM HA012MS"), QStringList{"01|1호 카트"});
}

void TestProcsHfg::refusalsWriteNothing_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<Params>("params");
    QTest::addColumn<QString>("refusal");

    const QString badHole = QStringLiteral("홀번호을(를) 정확히 입력하십시오.");
    QTest::newRow("hole a letter") << kHoles << hole("2", "IC", "A") << badHole;
    QTest::newRow("hole 0") << kHoles << hole("2", "IC", "0") << badHole;
    // With 0 and 10 refused here and 1 and 9 saved in the test above, the accepted numbers run
    // from 1 to 9 per course.
    QTest::newRow("hole 10") << kHoles << hole("2", "IC", "10") << badHole;
    QTest::newRow("hole empty") << kHoles << hole("2", "IC", "") << badHole;
    QTest::newRow("course not a course code") << kHoles << hole("2", "XC", "2") << "코스을(를) 정확히 입력하십시오.";
    QTest::newRow("course empty") << kHoles << hole("2", "", "2") << "코스을(를) 정확히 입력하십시오.";
    // init() stored hole 1 of IC. The text names the table and the key values, which tells the
    // user which row stands in the way.
    QTest::newRow("hole taken") << kHoles << hole("2", "IC", "1")
                                << "HF010MS (COURSE_GUBUN=IC, HOLE=1) 이(가) 이미 존재합니다";
    QTest::newRow("hole not stored") << kHoles << hole("1", "IC", "2") << "저장된 홀 정보가 없습니다. 다시 조회하십시오.";
    // The value begins with digits, but the whole text has to be a number; the refusal names the
    // parameter.
    QTest::newRow("hole number not a number")
        << kHoles << hole("2", "IC", "2", {{"AYDS", "385y"}}) << "금액(숫자)이 올바르지 않습니다: AYDS";
    QTest::newRow("hole status 0") << kHoles << hole("0", "IC", "2") << "처리구분이 올바르지 않습니다: 0";
    // An empty cart number has its own text, whereas an empty hole number shares the text of a
    // wrong one.
    QTest::newRow("cart number empty") << kCarts << cart("2", "") << "카트번호을(를) 먼저 입력하십시오.";
    QTest::newRow("cart taken") << kCarts << cart("2", "01") << "HG010MS (CART_NO=01) 이(가) 이미 존재합니다";
    QTest::newRow("cart not stored") << kCarts << cart("1", "16") << "저장된 카트 정보가 없습니다. 다시 조회하십시오.";
    QTest::newRow("cart status 4") << kCarts << cart("4", "16") << "처리구분이 올바르지 않습니다: 4";
}

void TestProcsHfg::refusalsWriteNothing()
{
    QFETCH(QString, procedure);
    QFETCH(Params, params);
    QFETCH(QString, refusal);
    // The tables are not empty here, and a count would miss a stored row altered in place, so full
    // contents are compared. Both tables are read before the call, so a refusal by one procedure
    // is also checked against the other's table.
    const QStringList holes = rows(db(), "SELECT * FROM HF010MS");
    const QStringList carts = rows(db(), "SELECT * FROM HG010MS");
    QCOMPARE(refusalOf(db(), procedure, params), refusal);
    QCOMPARE(rows(db(), "SELECT * FROM HF010MS"), holes);
    QCOMPARE(rows(db(), "SELECT * FROM HG010MS"), carts);
}

QTEST_MAIN(TestProcsHfg)
#include "tst_procs_hfg.moc"
