// The play records' procedures: scorecards, golf and accident records,
// tournaments and member notes (insert, replace, numbering, refusals that write
// nothing, protected identity numbers), and the views the inquiries read.
#include "ProcCall.h"
#include "resort_db/ProtectKey.h"
#include "TestDb.h"
#include "resort_db/SqlUtil.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QThread>

using namespace resort_db;

namespace {

using proctest::Params;
using proctest::call;
using proctest::one;
using proctest::refusalOf;
using proctest::rows;
using proctest::withValues;

// The day of the records and, with a time appended, the pinned clock. I_DATE and U_DATE are
// therefore known in full, as in 20250304153000.
const QString kDate = QStringLiteral("20250304");
// Used twice: init hands it to the database side and identityNumbersAreProtected passes it to
// protectText. Both must use the same key, or the stored and the computed texts would differ.
const QString kKey = QStringLiteral("hd-test-key");

// The meaning of the status depends on the procedure. PR_HCI020_01 takes 1 to save and 3 to delete
// and refuses 2. PR_HCI050_01 takes 1 to save and 2 to delete and refuses 3. The golf, accident
// and tournament rows use 2 for new, 1 for a change and 3 for a delete.
Params audit(const QString& status)
{
    return {{"AU_EMP_NO", "G1002"}, {"AU_IP", "10.0.0.2"}, {"AEDITSTATUS", status}};
}

// Nine holes of one side: "AIN_HOLE_1" .. from the list (missing ones unset).
Params holes(const QString& side, const QList<int>& strokes)
{
    Params p;
    // The list counts from 0 and the holes from 1: holes("IN", {5, 4}) gives AIN_HOLE_1 = 5 and
    // AIN_HOLE_2 = 4. An empty list adds no key at all, which is how a side is left unentered.
    for (int i = 0; i < strokes.size(); ++i)
        p.insert(QStringLiteral("A%1_HOLE_%2").arg(side).arg(i + 1), QString::number(strokes[i]));
    return p;
}

// The changes are laid on last, so they can also replace a hole or add one the lists leave out,
// such as AOUT_HOLE_3 = "4x" beside a one-hole list. The date and the member number identify the
// card; a second save with both the same replaces the first.
Params scorecard(const QString& status, const QList<int>& in, const QList<int>& out, const Params& changes = {})
{
    Params p = withValues(audit(status), {{"AGAME_DATE", kDate},
                                          {"AMEMBER_NO", "0010010001"},
                                          {"AMEMBER_NAME", "김민준"},
                                          {"AIN_COURSE_GUBUN", "IC"},
                                          {"AOUT_COURSE_GUBUN", "OC"},
                                          {"ASCORE_REMARK", "퍼팅 연습 희망"}});
    p = withValues(p, holes("IN", in));
    p = withValues(p, holes("OUT", out));
    return withValues(p, changes);
}

// seq is empty for a new record, whose number the procedure draws, and names the stored row for a
// change or delete. A change sends the whole record, so a field not listed in changes is written
// again with the value given here.
Params golfRecord(const QString& status, const QString& seq, const Params& changes = {})
{
    return withValues(withValues(audit(status), {{"AGAME_DATE", kDate},
                                                 {"ASEQ_NO", seq},
                                                 {"AMEMBER_NAME", "이도윤"},
                                                 {"AMEMBER_NO", "0010020001"},
                                                 {"ARECORD_GUBUN", "01"},
                                                 {"ARECORD_COURSE", "IC"},
                                                 {"ARECORD_HOLE", "7"},
                                                 {"ARECORD_TIME", "0935"},
                                                 {"ARECORD_ROAD", "152"},
                                                 {"AID_NO", "8001011234567"},
                                                 {"AZIP_CODE", "135080"},
                                                 {"ACADY_NAME1", "박캐디"},
                                                 {"AISSUE_YN", "N"}}),
                      changes);
}

// Numbered like the golf records, but by ATROB_DATE. It carries two identity numbers, the victim's
// and the offender's, which are stored in separate columns and are both protected.
Params accident(const QString& status, const QString& seq, const Params& changes = {})
{
    return withValues(withValues(audit(status), {{"ATROB_DATE", kDate},
                                                 {"ASEQ_NO", seq},
                                                 {"ATROB_NAME", "타구 사고"},
                                                 {"ATROB_TIME", "1012"},
                                                 {"ATROB_COURSE", "OC"},
                                                 {"ATROB_HOLE", "3"},
                                                 {"ALOSS_NAME", "최피해"},
                                                 {"ALOSS_ID_NO", "7505052345678"},
                                                 {"AOFFENSE_NAME", "정가해"},
                                                 {"AOFFENSE_ID_NO", "6812121234567"},
                                                 {"ATROB_INJURY", "팔꿈치 타박상"}}),
                      changes);
}

// No status is sent: PR_HCI040_01 stores the tournament or replaces the one with the same name and
// date. The defaults match those of tournamentRow, so head() is what its rows need to exist first.
Params head(const QString& name = QStringLiteral("하늬배"), const QString& date = kDate)
{
    return {{"AGAME_NAME", name}, {"AGAME_DATE", date}, {"AIN_COURSE_GUBUN", "IC"}, {"AOUT_COURSE_GUBUN", "OC"},
            {"AU_EMP_NO", "G1002"}, {"AU_IP", "10.0.0.2"}};
}

// The name and date must belong to a stored head, otherwise the row is refused. No totals are sent
// by default, as the procedure adds up the holes itself; a test that wants to send them puts them
// into changes.
Params tournamentRow(const QString& status, const QString& seq, const QList<int>& in, const QList<int>& out,
                     const Params& changes = {})
{
    Params p = withValues(audit(status), {{"AGAME_NAME", "하늬배"}, {"AGAME_DATE", kDate}, {"ASEQ_NO", seq},
                                          {"APLAY_NAME", "서참가"}});
    p = withValues(p, holes("IN", in));
    p = withValues(p, holes("OUT", out));
    return withValues(p, changes);
}

// The remark's line break is a bare LF here and is expected back as CR LF. A member has one note,
// so there is no sequence number in the key.
Params memberNote(const QString& status, const Params& changes = {})
{
    return withValues(withValues(audit(status), {{"AMEMBER_NO", "0010010001"},
                                                 {"AMEMBER_NAME", "김민준"},
                                                 {"ACAR_NO", "12가3456"},
                                                 {"ADRIVER_1", "드라이버A"},
                                                 {"ADRIVER_ROAD_1", "230"},
                                                 {"ADRIVER_ROAD_2", "250"},
                                                 {"ACHARACTER_GUBUN", "01"},
                                                 {"ALANG_USE_GUBUN", "03"},
                                                 {"AMEMBER_REMARK", "첫째 줄\n둘째 줄"}}),
                      changes);
}

// The parentheses matter: QList<int>(9, strokes) is nine equal values, while braces would give a
// list of two, 9 and strokes.
QList<int> nine(int strokes)
{
    return QList<int>(9, strokes);
}

}  // namespace

// Each test function, and each data row of one, gets its own database from init, so a record's
// first number is 1 again and counts start from 0.
class TestProcsHc : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void scorecardIsInsertedReplacedAndDeleted();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void newRecordsAreNumberedPerKey_data();
    void newRecordsAreNumberedPerKey();
    void aNumberTakenMeanwhileIsDrawnAgain();
    void recordsAreChangedAndDeleted_data();
    void recordsAreChangedAndDeleted();
    void tournamentTotalsAreTheHoleSums();
    void tournamentHeadIsReplaced();
    void identityNumbersAreProtected_data();
    void identityNumbersAreProtected();
    void memberNoteIsReplacedAndDeleted();
    void scoreViewsDifferOnlyInHandicapAndNet_data();
    void scoreViewsDifferOnlyInHandicapAndNet();
    void tournamentViewsReadTheHeadsCourses();
    void visitNotesNameTheVisitsCaddie();

private:
    // Only valid between init and cleanup, which create and delete what m_t points to.
    QSqlDatabase& db() { return m_t->db(); }
    TestDb* m_t = nullptr;
};

// Two courses of par 36 each (par 4 on every hole, 5 on the ninth of OC, 3 on its first).
void TestProcsHc::init()
{
    m_t = new TestDb;
    QString error;
    QVERIFY2(m_t->withSchema(&error), qPrintable(error));
    proctest::setClock(db(), kDate + "153000");
    // Set before any call, since the golf and accident records carry identity numbers that are
    // stored protected.
    resort_db::useProtectKey(db(), kKey);
    for (const char* course : {"IC", "OC"})
        for (int hole = 1; hole <= 9; ++hole) {
            // Compared by content; == on the two char pointers would compare addresses.
            const bool oc = QLatin1String(course) == QLatin1String("OC");
            // OC adds up to 3 + 7 * 4 + 5 = 36, the same as nine fours on IC, so a full round has
            // par 72. The score views take their handicap from these rows.
            const int par = oc && hole == 1 ? 3 : oc && hole == 9 ? 5 : 4;
            exec(db(), "INSERT INTO HF010MS (COURSE_GUBUN, HOLE, PAR) VALUES (:C, :H, :P)",
                 {{"C", QString::fromLatin1(course)}, {"H", QString::number(hole)}, {"P", qint64(par)}});
        }
}

void TestProcsHc::cleanup()
{
    delete m_t;
    m_t = nullptr;
}

void TestProcsHc::scorecardIsInsertedReplacedAndDeleted()
{
    call(db(), "PR_HCI020_01", scorecard("1", {5, 4, 4, 3, 5, 4, 4, 6, 5}, {}));
    const QString cols = QStringLiteral(
        "SELECT MEMBER_NAME, IN_COURSE_GUBUN, IN_HOLE_1, IN_HOLE_9, OUT_HOLE_1, OUT_HOLE_9, SCORE_REMARK, I_EMP_NO, U_EMP_NO,"
        " U_DATE FROM HD010MS");
    // holes not sent are holes not entered: 0
    QCOMPARE(rows(db(), cols), QStringList{"김민준|IC|5|5|0|0|퍼팅 연습 희망|G1002|G1002|20250304153000"});

    // A later time makes the second save visible in U_DATE.
    proctest::setClock(db(), kDate + "170000");
    // Only the first IN hole is sent this time. IN_HOLE_9 goes from 5 back to 0, which shows that
    // the old card is not merged with the new one. I_EMP_NO stays G1002 while U_EMP_NO becomes
    // G1001.
    call(db(), "PR_HCI020_01",
         scorecard("1", {4}, nine(5), {{"AU_EMP_NO", "G1001"}, {"ASCORE_REMARK", ""}, {"AIN_COURSE_GUBUN", "OC"}}));
    // replaced whole, the insert audit kept, the empty remark stored as NULL
    QCOMPARE(rows(db(), cols), QStringList{"김민준|OC|4|0|5|5|-|G1002|G1001|20250304170000"});

    // Deleting a card that does not exist is not refused; the count proves that the delete is
    // limited to the member sent.
    call(db(), "PR_HCI020_01", scorecard("3", {}, {}, {{"AMEMBER_NO", "0010010002"}}));
    QCOMPARE(one(db(), "SELECT COUNT(*) FROM HD010MS"), QString("1"));   // another member's card is not touched
    call(db(), "PR_HCI020_01", scorecard("3", {}, {}));
    QCOMPARE(one(db(), "SELECT COUNT(*) FROM HD010MS"), QString("0"));
}

void TestProcsHc::refusalsWriteNothing_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<Params>("params");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("refusal");

    // The dates are invalid in different ways: 20250230 has eight digits but no such day, 2025034
    // is one digit short and 20251301 has a 13th month. A check of the length alone would let the
    // first and the last pass.
    QTest::newRow("scorecard: invalid date") << "PR_HCI020_01" << scorecard("1", {4}, {4}, {{"AGAME_DATE", "20250230"}})
                                             << "HD010MS" << "영업일자을(를) 정확히 입력하십시오.";
    QTest::newRow("scorecard: no member") << "PR_HCI020_01" << scorecard("1", {4}, {4}, {{"AMEMBER_NO", ""}}) << "HD010MS"
                                          << "회원번호을(를) 먼저 입력하십시오.";
    // Status 2 means new for the golf and accident records but is unknown to the scorecard, which
    // has only 1 and 3.
    QTest::newRow("scorecard: status 2") << "PR_HCI020_01" << scorecard("2", {4}, {4}) << "HD010MS"
                                         << "처리구분이 올바르지 않습니다: 2";
    // The message ends with the name of the parameter that failed, so the user can be pointed to
    // one hole out of eighteen.
    QTest::newRow("scorecard: stroke not a number")
        << "PR_HCI020_01" << scorecard("1", {4}, {4}, {{"AOUT_HOLE_3", "4x"}}) << "HD010MS"
        << "금액(숫자)이 올바르지 않습니다: AOUT_HOLE_3";
    QTest::newRow("golf record: no name") << "PR_HCI030_01" << golfRecord("2", "", {{"AMEMBER_NAME", ""}}) << "HD020MS"
                                          << "내장객명을(를) 먼저 입력하십시오.";
    // Nothing is stored yet, so record 1 can't be found. A change never turns into an insert here:
    // the table has to stay empty.
    QTest::newRow("golf record: change of a missing row") << "PR_HCI030_01" << golfRecord("1", "1") << "HD020MS"
                                                          << "저장된 기록이 없습니다. 다시 조회하십시오.";
    QTest::newRow("golf record: invalid date") << "PR_HCI030_01" << golfRecord("2", "", {{"AGAME_DATE", "2025034"}})
                                               << "HD020MS" << "기록일자을(를) 정확히 입력하십시오.";
    QTest::newRow("golf record: certificate flag") << "PR_HCI030_01" << golfRecord("2", "", {{"AISSUE_YN", "발급"}})
                                                   << "HD020MS" << "증명서발급여부가 올바르지 않습니다: 발급";
    QTest::newRow("golf record: distance not a number")
        << "PR_HCI030_01" << golfRecord("2", "", {{"ARECORD_ROAD", "152m"}}) << "HD020MS"
        << "금액(숫자)이 올바르지 않습니다: ARECORD_ROAD";
    QTest::newRow("accident: no name") << "PR_HCI060_01" << accident("2", "", {{"ATROB_NAME", ""}}) << "HD050MS"
                                       << "사고명을(를) 먼저 입력하십시오.";
    QTest::newRow("accident: change of a missing row") << "PR_HCI060_01" << accident("1", "4") << "HD050MS"
                                                       << "저장된 기록이 없습니다. 다시 조회하십시오.";
    QTest::newRow("accident: status 0") << "PR_HCI060_01" << accident("0", "") << "HD050MS"
                                        << "처리구분이 올바르지 않습니다: 0";
    QTest::newRow("tournament: no name") << "PR_HCI040_01" << withValues(head(), {{"AGAME_NAME", ""}}) << "HD030MS"
                                         << "대회명을(를) 먼저 입력하십시오.";
    QTest::newRow("tournament: invalid date") << "PR_HCI040_01" << head("하늬배", "20251301") << "HD030MS"
                                              << "대회일자을(를) 정확히 입력하십시오.";
    // The row itself is complete; what it lacks is the head, because this test saves no tournament
    // beforehand.
    QTest::newRow("tournament row: no head") << "PR_HCI040_02" << tournamentRow("2", "", nine(4), nine(4)) << "HD030DT"
                                             << "대회 정보가 없습니다. 대회를 먼저 저장하십시오.";
    QTest::newRow("member note: no member") << "PR_HCI050_01" << memberNote("1", {{"AMEMBER_NO", ""}}) << "HD040MS"
                                            << "회원번호을(를) 먼저 입력하십시오.";
    // Status 3 deletes in the other procedures that know it, but a member note is deleted with 2,
    // so 3 is refused.
    QTest::newRow("member note: status 3") << "PR_HCI050_01" << memberNote("3") << "HD040MS"
                                           << "처리구분이 올바르지 않습니다: 3";
}

void TestProcsHc::refusalsWriteNothing()
{
    QFETCH(QString, procedure);
    QFETCH(Params, params);
    QFETCH(QString, table);
    QFETCH(QString, refusal);
    QCOMPARE(refusalOf(db(), procedure, params), refusal);
    // The tables named in the rows start empty, so a count of 0 is enough to show that the refused
    // call left nothing behind, not even a part of a record.
    QCOMPARE(one(db(), "SELECT COUNT(*) FROM " + table), QString("0"));
}

void TestProcsHc::newRecordsAreNumberedPerKey_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<Params>("first");
    QTest::addColumn<Params>("otherKey");
    QTest::addColumn<QString>("numbers");

    QTest::newRow("golf records per date") << "PR_HCI030_01" << golfRecord("2", "") << golfRecord("2", "", {{"AGAME_DATE", "20250305"}})
                                           << "SELECT GAME_DATE, SEQ_NO FROM HD020MS ORDER BY GAME_DATE, SEQ_NO";
    QTest::newRow("accidents per date") << "PR_HCI060_01" << accident("2", "") << accident("2", "", {{"ATROB_DATE", "20250305"}})
                                        << "SELECT TROB_DATE, SEQ_NO FROM HD050MS ORDER BY TROB_DATE, SEQ_NO";
    // Name and date together form the tournament's key. The query joins them into one column, so
    // its output has the same shape, key|number, as the two queries above. "하늬배" sorts before "하늬배
    // 시니어", which keeps the two rows of the first tournament in front.
    QTest::newRow("rows per tournament")
        << "PR_HCI040_02" << tournamentRow("2", "", nine(4), nine(4))
        << tournamentRow("2", "", nine(4), nine(4), {{"AGAME_NAME", "하늬배 시니어"}})
        << "SELECT GAME_DATE || ' ' || GAME_NAME, SEQ_NO FROM HD030DT ORDER BY GAME_NAME, SEQ_NO";
}

void TestProcsHc::newRecordsAreNumberedPerKey()
{
    QFETCH(QString, procedure);
    QFETCH(Params, first);
    QFETCH(Params, otherKey);
    QFETCH(QString, numbers);
    // Both heads are needed by the tournament case, whose rows are refused without them; the other
    // two cases don't use them.
    call(db(), "PR_HCI040_01", head());
    call(db(), "PR_HCI040_01", head("하늬배 시니어"));
    // Twice the same key, then another one: the numbers have to be 1 and 2, and then 1 again.
    call(db(), procedure, first);
    call(db(), procedure, first);
    call(db(), procedure, otherKey);
    const QStringList got = rows(db(), numbers);
    QCOMPARE(got.size(), 3);
    // The separator is part of the comparison, so that a number such as 11 is not taken for 1.
    QVERIFY2(got[0].endsWith("|1") && got[1].endsWith("|2") && got[2].endsWith("|1"), qPrintable(got.join(", ")));
    // The part before "|" is the key. Equal keys in the first two rows show that the numbers 1 and
    // 2 belong to one series.
    QCOMPARE(got[0].section(u'|', 0, 0), got[1].section(u'|', 0, 0));
}

// Two desks draw the same number: the second one's insert waits for the first
// desk's commit and then takes the next number instead of failing or writing nothing.
void TestProcsHc::aNumberTakenMeanwhileIsDrawnAgain()
{
    if (!TestDb::isPg())
        QSKIP("SQLite serialises the desks' save transactions before they read a number");
    // The second connection has to open this very database, or the two desks would not compete for
    // a number.
    const QString database = one(db(), "SELECT current_database()");
    // The first desk keeps its transaction open after the insert, so its number 1 is taken but not
    // yet visible to others.
    execPlain(db(), "BEGIN");
    call(db(), "PR_HCI030_01", golfRecord("2", ""));

    QString otherDesk = QStringLiteral("not run");
    // The second desk's call blocks until the commit below, so it needs a thread of its own. A
    // QSqlDatabase may be used only in the thread that created it, which is why the connection is
    // opened and removed in here.
    QThread* desk = QThread::create([&] {
        {
            // The inner block ends the life of b before removeDatabase is called; Qt warns that a
            // connection is still in use if a copy of it remains.
            QSqlDatabase b = QSqlDatabase::addDatabase("QPSQL", "hd_second_desk");
            b.setDatabaseName(database);
            if (!b.open()) {
                // An open error travels in the same variable as a refusal, so the comparison at
                // the end reports either one.
                otherDesk = b.lastError().text();
            } else {
                otherDesk = refusalOf(b, "PR_HCI030_01", golfRecord("2", "", {{"AMEMBER_NAME", "두번째"}}));
                b.close();
            }
        }
        QSqlDatabase::removeDatabase("hd_second_desk");
    });
    desk->start();
    // the second desk waits on the first desk's uncommitted number (the statistics
    // are read once per transaction unless their snapshot is dropped)
    QDeadlineTimer deadline(10000);
    // True once exactly one session of this database waits for a lock. The first desk is the
    // session asking and is itself not waiting, so the one found is the second desk.
    auto waiting = [this] {
        execPlain(db(), "SELECT pg_stat_clear_snapshot()");
        return one(db(), "SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database()"
                         " AND wait_event_type = 'Lock'")
               == QLatin1String("1");
    };
    while (!waiting() && !deadline.hasExpired())
        QThread::msleep(20);
    // Only remembered here. A QVERIFY at this point would return with the transaction open and the
    // second desk still blocked, so the check waits until the commit is done and the thread has
    // ended.
    const bool waited = !deadline.hasExpired();
    execPlain(db(), "COMMIT");
    // otherDesk is written by the thread, so it must not be read before this wait has succeeded.
    QVERIFY(desk->wait(10000));
    delete desk;
    QVERIFY(waited);
    QCOMPARE(otherDesk, QString());
    // The second desk's record has number 2, so it saw the committed 1 and drew again.
    QCOMPARE(rows(db(), "SELECT SEQ_NO, MEMBER_NAME FROM HD020MS ORDER BY SEQ_NO"), (QStringList{"1|이도윤", "2|두번째"}));
}

void TestProcsHc::recordsAreChangedAndDeleted_data()
{
    QTest::addColumn<QString>("procedure");
    // The record is added twice, giving numbers 1 and 2. The change goes to 2 and the first delete
    // to 1, so the one row left shows both that the right record was changed and that the right
    // one was deleted.
    QTest::addColumn<Params>("added");
    QTest::addColumn<Params>("changed");
    QTest::addColumn<Params>("deleted");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QStringList>("afterChange");

    // The time and the flag come from the change, the emptied caddie is NULL, and the distance and
    // postal code are sent again by golfRecord. I_DATE remains that of the insert, while U_EMP_NO
    // is the user who made the change.
    QTest::newRow("golf record") << "PR_HCI030_01" << golfRecord("2", "")
                                 << golfRecord("1", "2", {{"AISSUE_YN", "Y"}, {"ACADY_NAME1", ""}, {"ARECORD_TIME", "0940"}})
                                 << golfRecord("3", "1")
                                 << "SELECT SEQ_NO, MEMBER_NAME, RECORD_TIME, RECORD_ROAD, ZIP_CODE, CADY_NAME1, ISSUE_YN,"
                                    " I_DATE, U_EMP_NO FROM HD020MS ORDER BY SEQ_NO"
                                 << QStringList{"2|이도윤|0940|152|135080|-|Y|20250304153000|G1001"};
    QTest::newRow("accident") << "PR_HCI060_01" << accident("2", "")
                              << accident("1", "2", {{"ATROB_AFTER", "응급처치 후 귀가"}, {"ATROB_INJURY", ""}})
                              << accident("3", "1")
                              << "SELECT SEQ_NO, TROB_NAME, TROB_TIME, TROB_INJURY, TROB_AFTER, I_DATE, U_EMP_NO"
                                 " FROM HD050MS ORDER BY SEQ_NO"
                              << QStringList{"2|타구 사고|1012|-|응급처치 후 귀가|20250304153000|G1001"};
}

void TestProcsHc::recordsAreChangedAndDeleted()
{
    QFETCH(QString, procedure);
    QFETCH(Params, added);
    QFETCH(Params, changed);
    QFETCH(Params, deleted);
    QFETCH(QString, read);
    QFETCH(QStringList, afterChange);
    call(db(), procedure, added);
    call(db(), procedure, added);
    call(db(), procedure, withValues(changed, {{"AU_EMP_NO", "G1001"}}));
    call(db(), procedure, deleted);
    QCOMPARE(rows(db(), read), afterChange);
    // The same delete with its number replaced by 2 removes the remaining record.
    call(db(), procedure, withValues(deleted, {{"ASEQ_NO", "2"}}));
    QCOMPARE(rows(db(), read), QStringList{});
}

void TestProcsHc::tournamentTotalsAreTheHoleSums()
{
    call(db(), "PR_HCI040_01", head());
    // the screen's totals are ignored: a stale total never reaches the views
    call(db(), "PR_HCI040_02",
         tournamentRow("2", "", {5, 4, 4}, nine(4), {{"AIN_HOLE_TOT", "99"}, {"AOUT_HOLE_TOT", ""}, {"AHOLE_TOT", "1"}}));
    const QString read = QStringLiteral("SELECT SEQ_NO, PLAY_NAME, IN_HOLE_1, IN_HOLE_9, IN_HOLE_TOT, OUT_HOLE_TOT, HOLE_TOT FROM HD030DT");
    QCOMPARE(rows(db(), read), QStringList{"1|서참가|5|0|13|36|49"});
    // A change may leave the player's name empty, which stores NULL, while a new row without a
    // name is refused below. The totals are worked out again as 45 + 3 = 48.
    call(db(), "PR_HCI040_02", tournamentRow("1", "1", nine(5), {3}, {{"APLAY_NAME", ""}, {"AHOLE_TOT", "48"}}));
    QCOMPARE(rows(db(), read), QStringList{"1|-|5|5|45|3|48"});
    QCOMPARE(refusalOf(db(), "PR_HCI040_02", tournamentRow("1", "2", nine(4), nine(4))),
             QString("저장된 기록이 없습니다. 다시 조회하십시오."));
    QCOMPARE(refusalOf(db(), "PR_HCI040_02", tournamentRow("2", "", nine(4), nine(4), {{"APLAY_NAME", ""}})),
             QString("참가자을(를) 먼저 입력하십시오."));
    call(db(), "PR_HCI040_02", tournamentRow("3", "1", {}, {}));
    QCOMPARE(rows(db(), read), QStringList{});
}

void TestProcsHc::tournamentHeadIsReplaced()
{
    call(db(), "PR_HCI040_01", head());
    proctest::setClock(db(), kDate + "170000");
    // The same name and date, so the head is replaced. The emptied OUT course becomes NULL, and
    // I_DATE keeps 15:30 while U_DATE moves to 17:00.
    call(db(), "PR_HCI040_01", withValues(head(), {{"AIN_COURSE_GUBUN", "OC"}, {"AOUT_COURSE_GUBUN", ""}, {"AU_EMP_NO", "G1001"}}));
    QCOMPARE(rows(db(), "SELECT GAME_NAME, GAME_DATE, IN_COURSE_GUBUN, OUT_COURSE_GUBUN, I_DATE, U_EMP_NO, U_DATE FROM HD030MS"),
             QStringList{"하늬배|20250304|OC|-|20250304153000|G1001|20250304170000"});
}

void TestProcsHc::identityNumbersAreProtected_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<Params>("params");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("plain");
    QTest::newRow("golf record") << "PR_HCI030_01" << golfRecord("2", "") << "HD020MS" << "ID_NO" << "8001011234567";
    QTest::newRow("victim") << "PR_HCI060_01" << accident("2", "") << "HD050MS" << "LOSS_ID_NO" << "7505052345678";
    QTest::newRow("offender") << "PR_HCI060_01" << accident("2", "") << "HD050MS" << "OFFENSE_ID_NO" << "6812121234567";
}

void TestProcsHc::identityNumbersAreProtected()
{
    QFETCH(QString, procedure);
    QFETCH(Params, params);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, plain);
    call(db(), procedure, params);
    const QString stored = one(db(), "SELECT " + column + " FROM " + table);
    // This comparison needs protectText to give the same text for the same number and key each
    // time. It also ties the procedure's result to the C++ function, so a difference between the
    // two is noticed.
    QCOMPARE(stored, protectText(plain, kKey));
    QVERIFY(!stored.contains(plain));
    // Protection can be undone: the database function has to give back the number exactly as it
    // was sent.
    QCOMPARE(one(db(), "SELECT FN_ZA010MS_04(" + column + ") FROM " + table), plain);

    // a change stores the new number protected; an empty one is NULL
    call(db(), procedure, withValues(params, {{"AEDITSTATUS", "1"}, {"ASEQ_NO", "1"}, {"A" + column, "9001012345678"}}));
    QCOMPARE(one(db(), "SELECT FN_ZA010MS_04(" + column + ") FROM " + table), QString("9001012345678"));
    // An empty number is stored as NULL and not as the protected form of an empty text.
    call(db(), procedure, withValues(params, {{"AEDITSTATUS", "1"}, {"ASEQ_NO", "1"}, {"A" + column, ""}}));
    QCOMPARE(one(db(), "SELECT " + column + " FROM " + table), QString("-"));
}

void TestProcsHc::memberNoteIsReplacedAndDeleted()
{
    call(db(), "PR_HCI050_01", memberNote("1"));
    const QString read = QStringLiteral(
        "SELECT MEMBER_NAME, CAR_NO, DRIVER_1, DRIVER_2, DRIVER_ROAD_1, DRIVER_ROAD_2, CHARACTER_GUBUN, LANG_USE_GUBUN,"
        " MEMBER_REMARK, I_EMP_NO, U_EMP_NO FROM HD040MS");
    // line breaks kept as CR LF; a code is stored as passed, known to its head or not
    QCOMPARE(rows(db(), read), QStringList{"김민준|12가3456|드라이버A|-|230|250|01|03|첫째 줄\r\n둘째 줄|G1002|G1002"});
    // "0" and an empty value are different things: the distance becomes 0, while the car number
    // becomes NULL. The remark mixes CR LF with a single CR, and both come back as CR LF without
    // doubling the one that was already right.
    call(db(), "PR_HCI050_01",
         memberNote("1", {{"ACAR_NO", ""}, {"ADRIVER_ROAD_2", "0"}, {"ACHARACTER_GUBUN", "99"}, {"AU_EMP_NO", "G1001"},
                          {"AMEMBER_REMARK", "한 줄\r\n두 줄\r세 줄"}}));
    QCOMPARE(rows(db(), read), QStringList{"김민준|-|드라이버A|-|230|0|99|03|한 줄\r\n두 줄\r\n세 줄|G1002|G1001"});
    // Status 2 deletes a note. With another member's number it finds nothing and passes, leaving
    // the stored note alone.
    call(db(), "PR_HCI050_01", memberNote("2", {{"AMEMBER_NO", "0010010002"}}));
    QCOMPARE(rows(db(), read).size(), 1);
    call(db(), "PR_HCI050_01", memberNote("2"));
    QCOMPARE(rows(db(), read), QStringList{});
}

void TestProcsHc::scoreViewsDifferOnlyInHandicapAndNet_data()
{
    QTest::addColumn<QList<int>>("in");
    QTest::addColumn<QList<int>>("out");
    QTest::addColumn<QString>("totals");   // IN|OUT|TOT
    QTest::addColumn<QString>("p1");       // HANDY|NET of "P1"
    // The first view takes eight tenths of the strokes over par and drops the fraction: 84 - 72 =
    // 12 gives 9.6, so 9, and a net of 84 - 9 = 75. The second takes all 12, which leaves 72. For
    // 17 over it is 13.6, so 13, and 89 - 13 = 76.
    QTest::addColumn<QString>("p2");
    // par 72: 12 over gives 9.6, cut to 9
    QTest::newRow("12 over") << nine(5) << QList<int>{4, 4, 5, 4, 4, 5, 4, 4, 5} << "45|39|84" << "9|75" << "12|72";
    QTest::newRow("17 over") << QList<int>{5, 5, 5, 5, 5, 5, 5, 5, 4} << nine(5) << "44|45|89" << "13|76" << "17|72";
    QTest::newRow("on par") << nine(4) << QList<int>{3, 4, 4, 4, 4, 4, 4, 4, 5} << "36|36|72" << "0|72" << "0|72";
    // 63 is nine under par, but the handicap stops at 0 and does not go negative, so the net
    // equals the total.
    QTest::newRow("under par") << nine(4) << nine(3) << "36|27|63" << "0|63" << "0|63";
    // A card without strokes gives zeros throughout; the missing 72 strokes are not counted as a
    // score under par.
    QTest::newRow("nothing entered") << QList<int>{} << QList<int>{} << "0|0|0" << "0|0" << "0|0";
}

void TestProcsHc::scoreViewsDifferOnlyInHandicapAndNet()
{
    QFETCH(QList<int>, in);
    QFETCH(QList<int>, out);
    QFETCH(QString, totals);
    QFETCH(QString, p1);
    QFETCH(QString, p2);
    call(db(), "PR_HCI020_01", scorecard("1", in, out));
    // The columns up to the total have to be the same in both views, so they are written once and
    // only the handicap and net are appended per view.
    const QString common = QStringLiteral("20250304|0010010001|김민준|IC|OC|") + totals;
    const QString cols = QStringLiteral(
        "SELECT GAME_DATE, MEMBER_NO, MEMBER_NAME, IN_COURSE_GUBUN, OUT_COURSE_GUBUN, IN_HOLE_TOT, OUT_HOLE_TOT, TOT_SUM,"
        " HANDY, NET FROM ");
    QCOMPARE(rows(db(), cols + "HD010VE"), QStringList{common + u'|' + p1});
    QCOMPARE(rows(db(), cols + "HD011VE"), QStringList{common + u'|' + p2});
}

void TestProcsHc::tournamentViewsReadTheHeadsCourses()
{
    call(db(), "PR_HCI040_01", head());
    call(db(), "PR_HCI040_02", tournamentRow("2", "", nine(5), nine(5)));   // 90: 18 over par 72
    call(db(), "PR_HCI040_02", tournamentRow("2", "", nine(4), nine(4), {{"APLAY_NAME", "한참가"}}));   // 72
    const QString cols = QStringLiteral("SELECT GAME_NAME, GAME_DATE, SEQ_NO, PLAY_NAME, IN_HOLE_1, IN_HOLE_TOT, OUT_HOLE_9,"
                                        " OUT_HOLE_TOT, HOLE_TOT, HANDY, NET FROM %1 ORDER BY SEQ_NO");
    // 18 over par gives 14.4, cut to 14, and a net of 90 - 14 = 76. The player on par gets 0. The
    // other view below takes the full 18, which leaves 72.
    QCOMPARE(rows(db(), cols.arg("HD030VE")),
             (QStringList{"하늬배|20250304|1|서참가|5|45|5|45|90|14|76", "하늬배|20250304|2|한참가|4|36|4|36|72|0|72"}));
    QCOMPARE(rows(db(), cols.arg("HD031VE")),
             (QStringList{"하늬배|20250304|1|서참가|5|45|5|45|90|18|72", "하늬배|20250304|2|한참가|4|36|4|36|72|0|72"}));
    // the head's courses give the par: a par-3 nine makes it 63
    for (int hole = 1; hole <= 9; ++hole)
        exec(db(), "INSERT INTO HF010MS (COURSE_GUBUN, HOLE, PAR) VALUES ('PC', :H, 3)", {{"H", QString::number(hole)}});
    // The head is saved again after its rows. Par becomes 27 + 36 = 63 for rows that were already
    // stored, so the views have to look up the head's courses at reading time.
    call(db(), "PR_HCI040_01", withValues(head(), {{"AIN_COURSE_GUBUN", "PC"}}));
    QCOMPARE(rows(db(), "SELECT SEQ_NO, HANDY, NET FROM HD031VE ORDER BY SEQ_NO"), (QStringList{"1|27|63", "2|9|63"}));
    // 27 over gives 21.6, cut to 21, and 90 - 21 = 69; 9 over gives 7.2, cut to 7, and 72 - 7 =
    // 65.
    QCOMPARE(rows(db(), "SELECT SEQ_NO, HANDY, NET FROM HD030VE ORDER BY SEQ_NO"), (QStringList{"1|21|69", "2|7|65"}));
}

// The member's first visit of the day plays IC 07:03, whose first assigned place
// holds caddie 00012; a later visit, other places and another slot do not count.
void TestProcsHc::visitNotesNameTheVisitsCaddie()
{
    // The other visits are there to be mistaken for the right one: a later one of the same member
    // at 11:30, and one of another member in the same 07:03 slot.
    for (const auto& [locker, seq, time, member] : {std::tuple{"101", 1, "0703", "0010010001"},
                                                   {"101", 2, "1130", "0010010001"},
                                                   {"045", 1, "0703", "0010010003"}})
        exec(db(),
             "INSERT INTO HA010MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, COME_COURSE, COME_TIME, MEMBER_NO, PAY_YN)"
             " VALUES (:D, :L, :S, 'IC', :T, :M, 'N')",
             {{"D", kDate}, {"L", locker}, {"S", seq}, {"T", time}, {"M", member}});
    // Place 1 of the slot has no caddie, so the first one filled is place 2 with 00012. An answer
    // of 00007 would mean that the wrong place was picked, and 00003 that the later visit was
    // used.
    exec(db(),
         "INSERT INTO HA011MS (POST_DATE, POST_COURSE, POST_TIME, SEQ_NO, CADY_NO, CADY_NAME)"
         " VALUES (:D, 'IC', '0703', 1, NULL, NULL), (:D, 'IC', '0703', 2, '00012', '한도우'),"
         "        (:D, 'IC', '0703', 3, '00007', '박도우'), (:D, 'IC', '1130', 1, '00003', '정도우')",
         {{"D", kDate}});
    call(db(), "PR_HCI020_01", scorecard("1", nine(5), {}));
    // The member has no visit on the following day, so this card shows what the view gives when
    // there is no caddie to find: the row is still there, with NULL for the caddie and for the
    // remark.
    call(db(), "PR_HCI020_01", scorecard("1", nine(4), nine(4), {{"AGAME_DATE", "20250305"}, {"ASCORE_REMARK", ""}}));
    // The columns named PAR carry the strokes played and not the course's par: nine fives on IC
    // give 45, although its par is 36. The OUT side that was not entered counts as 0.
    QCOMPARE(rows(db(), "SELECT MEMBER_NO, COME_DATE, IN_COURSE_GUBUN, OUT_COURSE_GUBUN, IN_COURSE_PAR, OUT_COURSE_PAR,"
                        " TOT_PAR, CADY_NO, CADY_NAME, REMARK, REMARKS FROM HD040DT ORDER BY COME_DATE"),
             (QStringList{"0010010001|20250304|IC|OC|45|0|45|00012|한도우|퍼팅 연습 희망|퍼팅 연습 희망",
                          "0010010001|20250305|IC|OC|36|36|72|-|-|-|-"}));
}

// The application object made here has to exist before a database is opened, as Qt loads its SQL
// drivers as plugins. The moc output follows because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestProcsHc)
#include "tst_procs_hc.moc"
