// The caddie attendance and penalty procedures: the day's roster of the
// caddies in service with the first attendance kind, rows already there
// left alone; attendance rows changed, added and deleted; penalties
// numbered per caddie; refusals that write nothing; the demo's penalties.
// (Two desks making one roster at once: back_office's tst_hdi020_desks.)
#include "ProcCall.h"
#include "TestDb.h"
#include "resort_db/Demo.h"
#include "resort_db/SqlUtil.h"

#include <QTemporaryDir>
#include <QTest>

using namespace resort_db;

namespace {

using proctest::Params;
using proctest::call;
using proctest::one;
using proctest::refusalOf;
using proctest::rows;
using proctest::withValues;

// The helpers below fall back on this day. The SQL and the expected rows spell out 20250304 again,
// so a new value here has to be repeated there.
const QString kDate = QStringLiteral("20250304");

// Status 1 changes, 2 adds and 3 deletes, in the attendance and the penalty procedure alike.
Params audit(const QString& status)
{
    return {{"AU_EMP_NO", "G1002"}, {"AU_IP", "10.0.0.2"}, {"AEDITSTATUS", status}};
}

Params roster(const QString& date = kDate)
{
    return {{"AWORK_DATE", date}, {"AU_EMP_NO", "G1002"}, {"AU_IP", "10.0.0.2"}};
}

// A complete attendance save. The changes are laid over last and win over the fields of audit()
// too, so a test can send another AU_EMP_NO or kind without repeating the rest.
Params attendance(const QString& status, const QString& cadyNo, const Params& changes = {})
{
    return withValues(withValues(audit(status), {{"AWORK_DATE", kDate},
                                                 {"ACADY_NO", cadyNo},
                                                 {"ACADY_NAME", "보인 이름"},
                                                 {"ATEAM", "9조"},
                                                 {"ACADY_GUBUN_NAME", "선임"},
                                                 {"AWORK_GUBUN", "02"},
                                                 {"AREMARK", "오후 출근"}}),
                      changes);
}

// An add passes an empty seq, because the procedure gives the number; a change or a delete names
// the row by it.
Params penalty(const QString& status, const QString& seq, const Params& changes = {})
{
    return withValues(withValues(audit(status), {{"AWORK_DATE", kDate},
                                                 {"ACADY_NO", "00001"},
                                                 {"ASEQ_NO", seq},
                                                 {"APENALTY_GUBUN", "01"},
                                                 {"APENALTY_NAME", "보인 이름"},
                                                 {"APENALTY", "9"},
                                                 {"AREMARK", "10분 지각"}}),
                      changes);
}

// A row comes back as its columns joined by |, with - for a column without a value. The fixed
// order by caddie lets the whole list be compared at once.
const char kRosterRows[] = "SELECT CADY_NO, WORK_GUBUN, REMARK, I_EMP_NO, I_DATE FROM HE020MS"
                           " WHERE WORK_DATE = '20250304' ORDER BY CADY_NO";

}  // namespace

// Qt Test calls init() before and cleanup() after each test function and each of its data rows, so
// no case sees what another wrote. A slot ending in _data only fills the table for the slot of the
// same name.
class TestProcsHdi020 : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rosterHoldsTheCaddiesInService();
    void rosterLeavesPresentRowsAlone();
    void attendanceIsChangedAddedAndDeleted();
    void penaltiesAreNumberedPerCaddie();
    void penaltyIsChangedAndDeleted();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void demoPenalties();

private:
    QSqlDatabase& db() { return m_t->db(); }
    TestDb* m_t = nullptr;
};

// Codes whose first by SORT_SEQ is not the smallest; three caddies in
// service, one retired, one with a leaving date still marked in service.
void TestProcsHdi020::init()
{
    m_t = new TestDb;
    QString error;
    QVERIFY2(m_t->withSchema(&error), qPrintable(error));
    proctest::setClock(db(), kDate + "073000");
    const auto code = [this](const char* head, const char* detail, const char* name, qint64 sort, const char* item1) {
        exec(db(),
             "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, SORT_SEQ, ITEM1) VALUES (:H, :D, :N, :S, :I)",
             {{"H", QString::fromLatin1(head)}, {"D", QString::fromLatin1(detail)}, {"N", QString::fromUtf8(name)},
              {"S", sort}, {"I", QString::fromLatin1(item1)}});
    };
    // By DETAIL the first kind would be 00, by SORT_SEQ it is 01 (1 comes before 2 and 9). The
    // roster tests expect 01 and so tell the two orders apart.
    code("H0013", "00", "대기", 9, "");
    code("H0013", "01", "출근", 1, "");
    code("H0013", "02", "휴무", 2, "");
    code("H0022", "01", "지각", 1, "1");
    code("H0022", "02", "무단결근", 2, "3");
    const auto caddy = [this](const char* no, const char* jaejik, const char* toisa) {
        exec(db(), "INSERT INTO HE010MS (CADY_NO, CADY_NAME, JAEJIK_GUBUN, TOISA_DATE) VALUES (:C, '캐디', :J, :T)",
             {{"C", QString::fromLatin1(no)}, {"J", QString::fromLatin1(jaejik)}, {"T", QString::fromLatin1(toisa)}});
    };
    // Only the first three belong in a roster of 20250304. 00005 is still marked C but left on
    // 20250201, so a roster that went by the mark alone would hold four rows instead of three.
    caddy("00001", "C", "");
    caddy("00002", "C", "");
    caddy("00003", "C", "");
    caddy("00004", "H", "20250101");
    caddy("00005", "C", "20250201");
}

void TestProcsHdi020::cleanup()
{
    delete m_t;
    m_t = nullptr;
}

void TestProcsHdi020::rosterHoldsTheCaddiesInService()
{
    call(db(), "PR_HDI020_01", roster());
    QCOMPARE(rows(db(), kRosterRows), (QStringList{"00001|01|-|G1002|20250304073000", "00002|01|-|G1002|20250304073000",
                                                   "00003|01|-|G1002|20250304073000"}));
    // The query above sees 20250304 alone, so rows written under another date would go unnoticed
    // without this count.
    QCOMPARE(one(db(), "SELECT COUNT(*) FROM HE020MS WHERE WORK_DATE <> '20250304'"), QString("0"));
}

// A row made or changed before stays as it is; only the missing caddie is added.
void TestProcsHdi020::rosterLeavesPresentRowsAlone()
{
    exec(db(), "INSERT INTO HE020MS (WORK_DATE, CADY_NO, WORK_GUBUN, REMARK, I_EMP_NO) VALUES ('20250304', '00002', '02', '병원', 'G1001')");
    call(db(), "PR_HDI020_01", roster());
    // The second run meets a row for each of the three caddies and must neither fail on the key
    // nor add a duplicate.
    call(db(), "PR_HDI020_01", roster());
    QCOMPARE(rows(db(), "SELECT CADY_NO, WORK_GUBUN, REMARK, I_EMP_NO FROM HE020MS ORDER BY CADY_NO"),
             (QStringList{"00001|01|-|G1002", "00002|02|병원|G1001", "00003|01|-|G1002"}));
}

// Name, team and rank name are ignored; kind and remark are kept.
void TestProcsHdi020::attendanceIsChangedAddedAndDeleted()
{
    call(db(), "PR_HDI020_01", roster());
    // From here on stamps read 090000, which sets the saves below apart from the 073000 of the
    // roster.
    proctest::setClock(db(), kDate + "090000");
    // Another employee makes the change, so I_EMP_NO has to stay G1002 while U_EMP_NO becomes
    // G1001.
    call(db(), "PR_HDI020_02", attendance("1", "00002", {{"AU_EMP_NO", "G1001"}}));
    // The roster left 00005 out, but a single row can still be added for that caddie. An add fills
    // both employee columns with the sender.
    call(db(), "PR_HDI020_02", attendance("2", "00005", {{"AWORK_GUBUN", "01"}, {"AREMARK", ""}}));
    // The row is found by date and caddie: it holds kind 01 and no remark, while 02 and a remark
    // are sent, and it is deleted all the same.
    call(db(), "PR_HDI020_02", attendance("3", "00003"));
    QCOMPARE(rows(db(), "SELECT CADY_NO, WORK_GUBUN, REMARK, I_EMP_NO, U_EMP_NO, U_DATE FROM HE020MS ORDER BY CADY_NO"),
             (QStringList{"00001|01|-|G1002|G1002|20250304073000", "00002|02|오후 출근|G1002|G1001|20250304090000",
                          "00005|01|-|G1002|G1002|20250304090000"}));
    // a second insert of the caddie fails on the key
    QVERIFY(refusalOf(db(), "PR_HDI020_02", attendance("2", "00001")).contains(QStringLiteral("이미 존재합니다")));
}

// Highest + 1 of the caddie, whatever the month; another caddie starts at 1.
void TestProcsHdi020::penaltiesAreNumberedPerCaddie()
{
    call(db(), "PR_HDI030_01", penalty("2", ""));
    // The earlier date does not affect the numbering: 00001 already has 1, so this row gets 2.
    call(db(), "PR_HDI030_01", penalty("2", "", {{"AWORK_DATE", "20250228"}, {"APENALTY_GUBUN", "02"}}));
    call(db(), "PR_HDI030_01", penalty("2", "", {{"ACADY_NO", "00002"}, {"AREMARK", ""}}));
    call(db(), "PR_HDI030_01", penalty("2", ""));
    QCOMPARE(rows(db(), "SELECT CADY_NO, SEQ_NO, WORK_DATE, PENALTY_GUBUN, REMARK FROM HE030MS ORDER BY CADY_NO, SEQ_NO"),
             (QStringList{"00001|1|20250304|01|10분 지각", "00001|2|20250228|02|10분 지각", "00001|3|20250304|01|10분 지각",
                          "00002|1|20250304|01|-"}));
}

// A changed date keeps the number; a deleted number is not given again.
void TestProcsHdi020::penaltyIsChangedAndDeleted()
{
    call(db(), "PR_HDI030_01", penalty("2", ""));
    call(db(), "PR_HDI030_01", penalty("2", ""));
    // Caddie and number find the row. The date is plain data here, so the row stored under
    // 20250304 moves to 20250401 and stays number 1.
    call(db(), "PR_HDI030_01",
         penalty("1", "1", {{"AWORK_DATE", "20250401"}, {"APENALTY_GUBUN", "02"}, {"AREMARK", "연락 없음"}}));
    call(db(), "PR_HDI030_01", penalty("3", "2"));
    // After the deletion the highest number left is 1, so this add is stored as 1 + 1 = 2.
    call(db(), "PR_HDI030_01", penalty("2", ""));
    QCOMPARE(rows(db(), "SELECT SEQ_NO, WORK_DATE, PENALTY_GUBUN, REMARK FROM HE030MS ORDER BY SEQ_NO"),
             (QStringList{"1|20250401|02|연락 없음", "2|20250304|01|10분 지각"}));
}

void TestProcsHdi020::refusalsWriteNothing_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<Params>("params");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("refusal");

    // 20240230 has eight digits, but February 2024 ends on the 29th, so a check of length and
    // digits alone would let it pass.
    QTest::newRow("roster: invalid date") << "PR_HDI020_01" << roster("20240230") << "HE020MS"
                                          << "근태일자을(를) 정확히 입력하십시오.";
    QTest::newRow("roster: no date") << "PR_HDI020_01" << roster("") << "HE020MS" << "근태일자을(를) 정확히 입력하십시오.";
    // An empty caddie number has its own text, asking to enter it first; the unknown one in the
    // next row gets the text for a wrong value.
    QTest::newRow("attendance: no caddie") << "PR_HDI020_02" << attendance("2", "") << "HE020MS"
                                           << "캐디번호을(를) 먼저 입력하십시오.";
    QTest::newRow("attendance: not a caddie") << "PR_HDI020_02" << attendance("2", "00009") << "HE020MS"
                                              << "캐디번호을(를) 정확히 입력하십시오.";
    QTest::newRow("attendance: status 0") << "PR_HDI020_02" << attendance("0", "00001") << "HE020MS"
                                          << "처리구분이 올바르지 않습니다: 0";
    QTest::newRow("penalty: kind not a code") << "PR_HDI030_01" << penalty("2", "", {{"APENALTY_GUBUN", "ZZ"}})
                                              << "HE030MS" << "PENALTY코드을(를) 정확히 입력하십시오.";
    QTest::newRow("penalty: no kind") << "PR_HDI030_01" << penalty("2", "", {{"APENALTY_GUBUN", ""}}) << "HE030MS"
                                      << "PENALTY코드을(를) 정확히 입력하십시오.";
    QTest::newRow("penalty: invalid date") << "PR_HDI030_01" << penalty("2", "", {{"AWORK_DATE", "20240230"}})
                                           << "HE030MS" << "등록일자을(를) 정확히 입력하십시오.";
    // init() stores no penalties, so number 7 cannot exist. A change that matches no row has to be
    // refused, not pass as a silent success.
    QTest::newRow("penalty: change of a missing row") << "PR_HDI030_01" << penalty("1", "7") << "HE030MS"
                                                      << "저장된 PENALTY 정보가 없습니다. 다시 조회하십시오.";
    // The text begins with a digit, so it has to be read as a whole: taking just the leading 1
    // would hide the mistake. The refusal names the parameter.
    QTest::newRow("penalty: number not a number") << "PR_HDI030_01" << penalty("1", "1번") << "HE030MS"
                                                  << "금액(숫자)이 올바르지 않습니다: ASEQ_NO";
    QTest::newRow("penalty: status 4") << "PR_HDI030_01" << penalty("4", "") << "HE030MS"
                                       << "처리구분이 올바르지 않습니다: 4";
}

void TestProcsHdi020::refusalsWriteNothing()
{
    QFETCH(QString, procedure);
    QFETCH(Params, params);
    QFETCH(QString, table);
    QFETCH(QString, refusal);
    QCOMPARE(refusalOf(db(), procedure, params), refusal);
    // init() leaves both tables empty, so a count of 0 proves that nothing was written. The table
    // name is joined into the SQL because a bound value cannot stand for one.
    QCOMPARE(one(db(), "SELECT COUNT(*) FROM " + table), QString("0"));
}

// The demo's penalties: this month's and last month's (none later than
// today), every kind of the codes, several caddies, each caddie's numbers
// 1.. in date order, all listed by the screen's join.
void TestProcsHdi020::demoPenalties()
{
    // Declared before the database and so destroyed after it: the TestDb on the file is gone
    // before the directory is removed.
    QTemporaryDir dir;
    TestDb demo(dir.filePath("demo.db"));
    QString error;
    QVERIFY2(demo.withSchema(&error), qPrintable(error));
    const QDate today(2025, 3, 4);
    DemoOptions opt;
    opt.today = today;
    opt.protectKey = QStringLiteral("demo-test-key");
    QVERIFY2(buildDemo(demo.db(), opt, &error), qPrintable(error));
    QSqlDatabase& d = demo.db();

    QCOMPARE(rows(d, "SELECT SUBSTR(WORK_DATE, 1, 6), COUNT(*) FROM HE030MS GROUP BY SUBSTR(WORK_DATE, 1, 6)"
                     " ORDER BY 1"),
             (QStringList{"202502|6", "202503|6"}));
    QCOMPARE(one(d, "SELECT MAX(WORK_DATE) FROM HE030MS"), QString("20250304"));
    // EXCEPT leaves the kinds that no penalty uses, so an empty list means each code occurs.
    QCOMPARE(rows(d, "SELECT DETAIL FROM ZX010MS WHERE HEAD = 'H0022'"
                     " EXCEPT SELECT PENALTY_GUBUN FROM HE030MS"),
             QStringList{});
    QVERIFY(one(d, "SELECT COUNT(DISTINCT CADY_NO) FROM HE030MS").toInt() >= 4);
    // The inner joins drop a penalty whose caddie or kind is not stored. 12 is the 6 + 6 of the
    // two months, so none is dropped.
    QCOMPARE(one(d, "SELECT COUNT(*) FROM HE030MS P JOIN HE010MS C ON C.CADY_NO = P.CADY_NO"
                    " JOIN ZX010MS K ON K.HEAD = 'H0022' AND K.DETAIL = P.PENALTY_GUBUN"),
             QString("12"));
    // numbered 1.. per caddie, later dates with higher numbers
    QCOMPARE(one(d, "SELECT COUNT(*) FROM HE030MS A JOIN HE030MS B ON B.CADY_NO = A.CADY_NO"
                    " AND B.SEQ_NO > A.SEQ_NO AND B.WORK_DATE < A.WORK_DATE"),
             QString("0"));
    // A number above the caddie's count of rows betrays a gap: with 1, 2 and 4 stored, 4 is more
    // than 3 and is counted.
    QCOMPARE(one(d, "SELECT COUNT(*) FROM HE030MS P WHERE SEQ_NO > (SELECT COUNT(*) FROM HE030MS Q"
                    " WHERE Q.CADY_NO = P.CADY_NO)"),
             QString("0"));
    // a caddie with penalties this month, for the screen's picture
    QCOMPARE(one(d, "SELECT COUNT(*) FROM HE030MS WHERE CADY_NO = '00001' AND WORK_DATE LIKE '202503%'"), QString("2"));
    QCOMPARE(one(d, "SELECT COUNT(*) FROM ZX090MS WHERE SETTING_KEY = 'NOW'"), QString("0"));
}

QTEST_MAIN(TestProcsHdi020)
#include "tst_procs_hdi020.moc"
