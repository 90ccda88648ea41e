/*
 * Runs the look-up functions of GolfQueries against a small fixture database and compares what
 * they return with texts written down by hand. One table of questions holds, for each case, the
 * call, the right answer and the value expected when a column can't be read; three data-driven
 * tests walk that table for plain answers, injected read failures and a closed connection. The
 * remaining tests cover failures to open a query, the mapping of locker rows by column name, and
 * numbering inside a transaction. Each test builds its own TestDb, so fixture rows and expected
 * texts have to change together.
 */
#include "GolfQueries.h"

#include "Errors.h"
#include "TransactionScope.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"

#include <QTest>

#include <functional>

namespace {

const QString kDay = QStringLiteral("20260506");     // the business day the fixture is about
const QString kOther = QStringLiteral("20260505");   // a day with a little of everything
const QString kEmpty = QStringLiteral("20260504");   // nothing at all
const QString kEvent = QStringLiteral("4126050601");
const QString kBareEvent = QStringLiteral("4126050602");

// The text carried by every injected DbError; for the closing look-up it must turn up again behind
// kClosedReport.
const QString kReadFailed = QStringLiteral("읽기 실패");
// Has to match the reported message character for character, carriage returns included. The
// error's own text follows the last \r, so tests either append a known text or compare only the
// start.
const QString kClosedReport = QStringLiteral("영업일자의 마감 여부를 확인하지 못했습니다. 마감된 것으로 처리합니다.\r\r에러내용:\r");

// Filled by position, and every field is a QString, so two swapped values compile without a word.
// The fields from rsvNo on have defaults and may be left off, as the six-value visit for locker
// 105 further down does.
struct Visit {
    QString date, locker, seq, course, time, payYn;
    QString rsvNo{}, prepayTime{}, name{}, memberNo{}, eventNo{}, charge{};
};

void addVisit(TestDb& db, const Visit& v)
{
    // The JIBUL columns repeat the visit's own locker and sequence. That is why the expected text
    // for visit 101/2 has 101|2 a second time near its end.
    db.insert("HA010MS", {{"SALE_DATE", v.date},
                          {"LOCKER_NO", v.locker},
                          {"LOCKER_SEQ", v.seq},
                          {"COME_COURSE", v.course},
                          {"COME_TIME", v.time},
                          {"COME_NAME", v.name},
                          {"MEMBER_NO", v.memberNo},
                          {"EVENT_NO", v.eventNo},
                          {"RSV_NO", v.rsvNo},
                          {"JIBUL_LOCKER_NO", v.locker},
                          {"JIBUL_LOCKER_SEQ", v.seq},
                          {"CHARGE_GUBUN", v.charge},
                          {"PREPAY_TIME", v.prepayTime},
                          {"PAY_YN", v.payYn}});
}

// The business day kDay: three teams, six visits, a prepayment, settlements,
// a confirmed slot, a closed day; and some rows of kOther.
void fill(TestDb& db)
{
    // Code names for the joins: charge 20 on visit 101/2 must come back as 단체 and course IC as IN.
    db.insert("ZX010MS", {{"HEAD", "B0003"}, {"DETAIL", "00"}, {"DETAIL_NAME", "정회원"}});
    db.insert("ZX010MS", {{"HEAD", "B0003"}, {"DETAIL", "20"}, {"DETAIL_NAME", "단체"}});
    db.insert("ZX010MS", {{"HEAD", "C0101"}, {"DETAIL", "IC"}, {"DETAIL_NAME", "IN"}});
    db.insert("ZX010MS", {{"HEAD", "C0101"}, {"DETAIL", "OC"}, {"DETAIL_NAME", "OUT"}});

    // Sheet rows exist for kDay alone, so HasTeeTimeSheet is expected to be true for kDay and
    // false for kOther, although kOther has visits.
    db.insert("CX032MS", {{"USE_DATE", kDay}, {"COURSE_CODE", "IC"}, {"TEE_TIME", "0703"}, {"STATUS_CODE", "RV"}});
    db.insert("CX032MS", {{"USE_DATE", kDay}, {"COURSE_CODE", "OC"}, {"TEE_TIME", "0717"}, {"STATUS_CODE", "OP"}});

    // S9999, the contract staff of kBareEvent, is left out on purpose of the cases below: its
    // number must survive in the answer while its name stays empty.
    db.insert("AD010MS", {{"SALES_EMP_NO", "S1001"}, {"SALES_EMP_NAME", "박영업"}});
    db.insert("AD010MS", {{"SALES_EMP_NO", "S1002"}, {"SALES_EMP_NAME", "최대응"}});
    db.insert("BA040MS", {{"MEMBER_NO", "4000000001"}, {"MEMBER_NAME", "하늬산악회"}});
    db.insert("FA010MS", {{"EVENT_NO", kEvent},
                          {"EVENT_NAME", "하늬산악회 정기라운딩"},
                          {"DATE_FROM", kDay},
                          {"DATE_TO", "20260507"},
                          {"MEMBER_NO", "4000000001"},
                          {"EMP_CONTRACT_NO", "S1001"},
                          {"EMP_FACING_NO", "S1002"},
                          {"CONFIRM_DATE", "20260401"}});
    // The remark sits in a table of its own. kBareEvent gets no row here, so its last field is
    // expected to be empty.
    db.insert("FA010HH", {{"EVENT_NO", kEvent}, {"GOLF_REMARKS", "시상식 18:30"}});
    // no golf part, an unknown group and unknown staff: the outer joins keep the event
    db.insert("FA010MS", {{"EVENT_NO", kBareEvent},
                          {"EVENT_NAME", "취소된 모임"},
                          {"MEMBER_NO", "4000000009"},
                          {"EMP_CONTRACT_NO", "S9999"},
                          {"CANCEL_DATE", "20260430"}});

    // Each locker stands for one case. 101 has a settled visit followed by an open one, 102 one
    // open visit, 103 an open visit followed by a settled one, 104 one settled visit, and 105 is
    // unused on kDay. On 103 the look-ups part ways: IsLockerFree is false because of visit 1,
    // while GetOpenLockerSeq is empty because the latest visit, 2, is settled. R002 is unpaid on
    // kDay but settled on kOther, which makes IsReservationPaid true for 101/2.
    const QList<Visit> visits = {
        {kDay, "101", "1", "IC", "0703", "Y", "R001", "0655", "김민준", "0010010001", "", "00"},
        {kDay, "101", "2", "IC", "0710", "N", "R002", "", "강단체", "", kEvent, "20"},
        {kDay, "102", "1", "IC", "0703", "N", "R001", "", "이동반", "", "", "00"},
        {kDay, "103", "1", "IC", "0710", "N", "R003", "", "조단체", "", "", "00"},
        {kDay, "103", "2", "OC", "0717", "Y", "R004", "", "신단체", "", "", "00"},
        {kDay, "104", "1", "OC", "0717", "Y", "", "", "최손님", "", "", "00"},
        {kOther, "101", "1", "IC", "0703", "Y", "R002", "", "강단체", "", "", "00"},
        {kOther, "105", "1", "IC", "0703", "N", "R009", "", "홍길동", "", "", "00"},
    };
    for (const Visit& v : visits)
        addVisit(db, v);

    // Only the deposit that isn't cancelled counts, so GetLockerInfo must give 50000 for R002;
    // adding both rows would give 80000.
    db.insert("DZ030MS", {{"RSV_NO", "R002"}, {"DEPOSIT_SEQ", "1"}, {"DEPOSIT_AMT", "50000"}, {"CANCEL_YN", "N"}});
    db.insert("DZ030MS", {{"RSV_NO", "R002"}, {"DEPOSIT_SEQ", "2"}, {"DEPOSIT_AMT", "30000"}, {"CANCEL_YN", "Y"}});

    // The numbers 1 and 3 leave a gap: the next prepay number is 4, the highest plus one, where
    // counting the two rows would give 3.
    db.insert("HA060MS", {{"SALE_DATE", kDay}, {"LOCKER_NO", "101"}, {"LOCKER_SEQ", "1"}, {"PAY_NO", "1"},
                          {"PAY_UNIT", "A"}, {"PREPAY_ENTR", "Y"}, {"PREPAY_CART", "N"}, {"PREPAY_RENT", "Y"}});
    db.insert("HA060MS", {{"SALE_DATE", kDay}, {"LOCKER_NO", "102"}, {"LOCKER_SEQ", "1"}, {"PAY_NO", "3"},
                          {"PAY_UNIT", "B"}, {"PREPAY_ENTR", "N"}, {"PREPAY_CART", "Y"}, {"PREPAY_RENT", "N"}});
    // Three settlement rows with the numbers 2, 7 and 7, spread over two pay units. The next
    // number is expected to be 8: it goes by the highest number of the whole day, not by the row
    // count, and a repeated number does no harm.
    db.insert("HA070MS", {{"SALE_DATE", kDay}, {"LOCKER_NO", "101"}, {"LOCKER_SEQ", "1"}, {"PAY_NO", "2"},
                          {"PAY_UNIT", "B"}, {"PAY_YN", "Y"}});
    db.insert("HA070MS", {{"SALE_DATE", kDay}, {"LOCKER_NO", "104"}, {"LOCKER_SEQ", "1"}, {"PAY_NO", "7"},
                          {"PAY_UNIT", "A"}, {"PAY_YN", "Y"}});
    db.insert("HA070MS", {{"SALE_DATE", kDay}, {"LOCKER_NO", "103"}, {"LOCKER_SEQ", "2"}, {"PAY_NO", "7"},
                          {"PAY_UNIT", "A"}, {"PAY_YN", "Y"}});

    // Together with kEmpty, which has no row, this gives the three closing cases: Y is closed, N
    // is open again, and no row is open too.
    db.insert("HC010MS", {{"SALE_DATE", kDay}, {"CLOSE_YN", "Y"}});
    db.insert("HC010MS", {{"SALE_DATE", kOther}, {"CLOSE_YN", "N"}});

    // Slot IC 0703 is the only one with rows here, and the only one for which HasPostAssignment
    // and HasPostCaddies are expected to be true. Two rows for one slot also show that more than
    // one match is fine.
    for (const char* seq : {"1", "2"})
        db.insert("HA011MS", {{"POST_DATE", kDay}, {"POST_COURSE", "IC"}, {"POST_TIME", "0703"}, {"SEQ_NO", seq}});

    // The nine pars add up to 36, which is the tenth value of the expected GetCoursePars answer.
    const int inPars[] = {4, 5, 3, 4, 4, 3, 4, 5, 4};
    const int outPars[] = {4, 4, 3, 5, 0, 4, 3, 4, 5};   // 0: the OUT course has no hole 5
    for (int hole = 1; hole <= 9; ++hole) {
        db.insert("HF010MS", {{"COURSE_GUBUN", "IC"}, {"HOLE", QString::number(hole)},
                              {"PAR", QString::number(inPars[hole - 1])}});
        // Hole 5 of OC gets no row at all, not a row with par 0. The answer must still keep its
        // place as 0, so holes 6 to 9 don't move up, and the total is 32.
        if (outPars[hole - 1])
            db.insert("HF010MS", {{"COURSE_GUBUN", "OC"}, {"HOLE", QString::number(hole)},
                                  {"PAR", QString::number(outPars[hole - 1])}});
    }

    // The roster covers kDay only; kOther therefore counts as an empty caddy schedule.
    db.insert("HE020MS", {{"WORK_DATE", kDay}, {"CADY_NO", "00001"}, {"WORK_GUBUN", "01"}});
    db.insert("HE020MS", {{"WORK_DATE", kDay}, {"CADY_NO", "00002"}, {"WORK_GUBUN", "02"}});
}

// The text overloads turn each result type into one string, so that a single table and a single
// QCOMPARE can serve all the look-ups.
QString text(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }
QString text(int n) { return QString::number(n); }
QString text(const TLockerFreeSeq& f) { return text(f.Free) + u'|' + f.NextSeq; }

// The order of the fields here fixes the order in the expected texts. A new field needs a new
// place in those texts and one more bar in kNoEvent.
QString text(const TEventInfo& e)
{
    return QStringList{e.EventName, e.DateFrom, e.DateTo, e.MemberNo, e.MemberName, e.EmpContractNo,
                       e.EmpContractName, e.EmpFacingNo, e.EmpFacingName, e.CancelDate, e.ConfirmDate,
                       e.GolfRemarks}
        .join(u'|');
}

// RsvAmt is a number and prints as 0 when blank, which is why kNoLocker has a 0 among its bars.
QString text(const TLockerInfo& l)
{
    return QStringList{l.LockerNo, l.LockerSeq, l.ComeCourse, l.ComeCourseName, l.ComeTime, l.DspComeTime,
                       l.ComeName, l.MemberNo, l.EventNo, l.EventName, l.ChargeGubun, l.ChargeGubunName,
                       l.RsvNo, QString::number(l.RsvAmt), l.JibulLockerNo, l.JibulLockerSeq, l.PrepayTime,
                       l.PayYn}
        .join(u'|');
}

QString text(const TPrePayInfo& p)
{
    return QStringList{p.PayUnit, p.PrepayEntr, p.PrepayCart, p.PrepayRent}.join(u'|');
}

// Prints whatever CoursePars holds, in order: nine holes and then the total, ten values in the
// expected texts.
QString text(const CoursePars& pars)
{
    QStringList parts;
    for (int par : pars)
        parts << QString::number(par);
    return parts.join(u',');
}

// A record with leftovers from an earlier use. If a look-up fills only the fields it finds, or
// returns early without clearing, the word "stale" shows up in the compared text.
TEventInfo staleEvent()
{
    TEventInfo e;
    e.EventName = e.MemberName = e.GolfRemarks = e.CancelDate = "stale";
    return e;
}

TLockerInfo staleLocker()
{
    // The leftover 99 in RsvAmt does the same job for the number: an uncleared amount would print
    // 99 where 0 is expected.
    TLockerInfo l;
    l.LockerNo = l.ComeName = l.EventName = l.PayYn = "stale";
    l.RsvAmt = 99;
    return l;
}

TPrePayInfo stalePrePay()
{
    return TPrePayInfo{"stale", "stale", "stale", "stale"};
}

// Blank records as the text overloads print them. Twelve event fields give eleven bars, eighteen
// locker fields give seventeen, four prepay fields give three, and the pars give ten zeros.
const QString kNoEvent = QStringLiteral("|||||||||||");
const QString kNoLocker = QStringLiteral("|||||||||||||0||||");
const QString kNoPrePay = QStringLiteral("|||");
const QString kNoPars = QStringLiteral("0,0,0,0,0,0,0,0,0,0");

// One question with the answer the fixture gives and the answer when reading fails.
struct Question {
    // Names the test rows, but is also read by the failure tests: they pick out the closing
    // look-up by the prefix "IsDayClosed", so that prefix must stay.
    QString name;
    // Asked twice in failureValues on the same database, so a question must not change any data.
    std::function<QString()> ask;
    QString answer;
    // Chosen to be the cautious side of each look-up: a locker counts as not free, a visit as
    // prepaid, a day as closed, and numbers come back empty.
    QString failure;
};

const QList<Question>& questions()
{
    // Team counts go by course and time. On kDay the slots IC 0703, IC 0710 and OC 0717 make 3
    // teams. IC 0703 has one settled and one open visit and counts on both sides, so paid is 2
    // (with OC 0717) and unpaid is 2 (with IC 0710); the two don't add up to the total. The one
    // mixed team of kOther shows the same with 1, 1 and 1.
    static const QList<Question> all = {
        {"HasTeeTimeSheet prepared", [] { return text(HasTeeTimeSheet(kDay)); }, "true", "false"},
        {"HasTeeTimeSheet not prepared", [] { return text(HasTeeTimeSheet(kOther)); }, "false", "false"},
        {"GetEventInfo full",
         [] {
             TEventInfo e = staleEvent();
             GetEventInfo(kEvent, e);
             return text(e);
         },
         "하늬산악회 정기라운딩|20260506|20260507|4000000001|하늬산악회|S1001|박영업|S1002|최대응||20260401|시상식 18:30",
         kNoEvent},
        {"GetEventInfo without golf part, group or staff",
         [] {
             TEventInfo e = staleEvent();
             // Group 4000000009 and staff S9999 have no rows to join. The event must still come
             // back with their numbers, and with empty names beside them.
             GetEventInfo(kBareEvent, e);
             return text(e);
         },
         "취소된 모임|||4000000009||S9999||||20260430||", kNoEvent},
        {"GetEventInfo unknown",
         [] {
             // With no row found, the record has to be emptied as well; keeping the stale name
             // would pass off an old event as the answer.
             TEventInfo e = staleEvent();
             GetEventInfo("4199999999", e);
             return text(e);
         },
         kNoEvent, kNoEvent},
        {"IsLockerFree with an unsettled visit", [] { return text(IsLockerFree(kDay, "101")); }, "false", "false"},
        {"IsLockerFree settled", [] { return text(IsLockerFree(kDay, "104")); }, "true", "false"},
        {"IsLockerFree unused", [] { return text(IsLockerFree(kDay, "105")); }, "true", "false"},
        {"IsLockerFree earlier visit unsettled", [] { return text(IsLockerFree(kDay, "103")); }, "false", "false"},
        {"GetNextLockerSeq after 1 and 2", [] { return GetNextLockerSeq(kDay, "101"); }, "3", ""},
        {"GetNextLockerSeq after a settled one", [] { return GetNextLockerSeq(kDay, "104"); }, "2", ""},
        {"GetNextLockerSeq unused", [] { return GetNextLockerSeq(kDay, "105"); }, "1", ""},
        {"GetLockerFreeAndNextSeq with an unsettled visit", [] { return text(GetLockerFreeAndNextSeq(kDay, "101")); }, "false|", "false|"},
        {"GetLockerFreeAndNextSeq settled", [] { return text(GetLockerFreeAndNextSeq(kDay, "104")); }, "true|2", "false|"},
        {"GetLockerFreeAndNextSeq unused", [] { return text(GetLockerFreeAndNextSeq(kDay, "105")); }, "true|1", "false|"},
        {"GetOpenLockerSeq latest unsettled", [] { return GetOpenLockerSeq(kDay, "101"); }, "2", ""},
        {"GetOpenLockerSeq latest settled, earlier not", [] { return GetOpenLockerSeq(kDay, "103"); }, "", ""},
        {"GetOpenLockerSeq unused", [] { return GetOpenLockerSeq(kDay, "105"); }, "", ""},
        {"GetLockerUseCount two", [] { return text(GetLockerUseCount(kDay, "101")); }, "2", "0"},
        {"GetLockerUseCount none", [] { return text(GetLockerUseCount(kDay, "105")); }, "0", "0"},
        {"GetLockerInfo latest visit",
         [] {
             // Locker 101 has two visits, and the whole record must come from sequence 2. Taking
             // sequence 1 would show 김민준 and tee time 0703.
             TLockerInfo l = staleLocker();
             GetLockerInfo(kDay, "101", l);
             return text(l);
         },
         "101|2|IC|IN|0710|07:10|강단체||4126050601|하늬산악회 정기라운딩|20|단체|R002|50000|101|2||N", kNoLocker},
        {"GetLockerInfo no visit",
         [] {
             TLockerInfo l = staleLocker();
             GetLockerInfo(kDay, "105", l);
             return text(l);
         },
         kNoLocker, kNoLocker},
        {"IsPrepaid prepaid", [] { return text(IsPrepaid(kDay, "101", "1")); }, "true", "true"},
        {"IsPrepaid not prepaid", [] { return text(IsPrepaid(kDay, "101", "2")); }, "false", "true"},
        {"IsPrepaid unknown visit", [] { return text(IsPrepaid(kDay, "109", "1")); }, "false", "true"},
        {"IsReservationPaid by another visit", [] { return text(IsReservationPaid(kDay, "102", "1")); }, "true", "true"},
        {"IsReservationPaid on another day", [] { return text(IsReservationPaid(kDay, "101", "2")); }, "true", "true"},
        {"IsReservationPaid none settled", [] { return text(IsReservationPaid(kDay, "103", "1")); }, "false", "true"},
        {"IsReservationPaid without reservation",
         [] { return text(IsReservationPaid(kDay, "104", "1")); }, "false", "true"},
        {"IsReservationPaid unknown visit", [] { return text(IsReservationPaid(kDay, "109", "1")); }, "false", "true"},
        {"IsTeeSlotPaid partly settled", [] { return text(IsTeeSlotPaid(kDay, "IC", "0703")); }, "true", "true"},
        {"IsTeeSlotPaid unsettled", [] { return text(IsTeeSlotPaid(kDay, "IC", "0710")); }, "false", "true"},
        {"IsTeeSlotPaid no visits", [] { return text(IsTeeSlotPaid(kDay, "OC", "0800")); }, "false", "true"},
        {"GetPrePayInfo",
         [] {
             TPrePayInfo p = stalePrePay();
             GetPrePayInfo(kDay, "101", "1", p);
             return text(p);
         },
         "A|Y|N|Y", kNoPrePay},
        {"GetPrePayInfo none",
         [] {
             TPrePayInfo p = stalePrePay();
             // Visit 101/2 has no prepayment row although 101/1 has one, so the sequence must take
             // part in the look-up and the stale values must go.
             GetPrePayInfo(kDay, "101", "2", p);
             return text(p);
         },
         kNoPrePay, kNoPrePay},
        {"GetNextPrepayNo", [] { return GetNextPrepayNo(kDay); }, "4", ""},
        {"GetNextPrepayNo first of the day", [] { return GetNextPrepayNo(kOther); }, "1", ""},
        {"GetPostPayUnit", [] { return GetPostPayUnit(kDay, "101", "1"); }, "B", ""},
        {"GetPostPayUnit none", [] { return GetPostPayUnit(kDay, "101", "2"); }, "", ""},
        {"GetNextPostPayNo", [] { return GetNextPostPayNo(kDay); }, "8", ""},
        {"GetNextPostPayNo first of the day", [] { return GetNextPostPayNo(kOther); }, "1", ""},
        {"IsDayClosed closed", [] { return text(IsDayClosed(kDay)); }, "true", "true"},
        {"IsDayClosed reopened", [] { return text(IsDayClosed(kOther)); }, "false", "true"},
        {"IsDayClosed no row", [] { return text(IsDayClosed(kEmpty)); }, "false", "true"},
        {"GetVisitorCount", [] { return text(GetVisitorCount(kDay)); }, "6", "0"},
        {"GetVisitorCount other day", [] { return text(GetVisitorCount(kOther)); }, "2", "0"},
        {"GetTeamCount", [] { return text(GetTeamCount(kDay)); }, "3", "0"},
        {"GetPaidTeamCount", [] { return text(GetPaidTeamCount(kDay)); }, "2", "0"},
        {"GetUnpaidTeamCount", [] { return text(GetUnpaidTeamCount(kDay)); }, "2", "0"},
        {"GetTeamCount one mixed team", [] { return text(GetTeamCount(kOther)); }, "1", "0"},
        {"GetPaidTeamCount one mixed team", [] { return text(GetPaidTeamCount(kOther)); }, "1", "0"},
        {"GetUnpaidTeamCount one mixed team", [] { return text(GetUnpaidTeamCount(kOther)); }, "1", "0"},
        {"GetTeamCount empty day", [] { return text(GetTeamCount(kEmpty)); }, "0", "0"},
        {"HasPostAssignment confirmed", [] { return text(HasPostAssignment(kDay, "IC", "0703")); }, "true", "false"},
        {"HasPostAssignment not confirmed", [] { return text(HasPostAssignment(kDay, "IC", "0710")); }, "false", "false"},
        {"HasPostCaddies confirmed", [] { return text(HasPostCaddies(kDay, "IC", "0703")); }, "true", "false"},
        {"HasPostCaddies not confirmed", [] { return text(HasPostCaddies(kDay, "OC", "0717")); }, "false", "false"},
        {"GetCoursePars", [] { return text(GetCoursePars("IC")); }, "4,5,3,4,4,3,4,5,4,36", kNoPars},
        {"GetCoursePars without hole 5", [] { return text(GetCoursePars("OC")); }, "4,4,3,5,0,4,3,4,5,32", kNoPars},
        {"GetCoursePars unknown course", [] { return text(GetCoursePars("XC")); }, kNoPars, kNoPars},
        {"IsCaddyScheduleEmpty with a roster", [] { return text(IsCaddyScheduleEmpty(kDay)); }, "false", "false"},
        {"IsCaddyScheduleEmpty without", [] { return text(IsCaddyScheduleEmpty(kOther)); }, "true", "false"},
    };
    return all;
}

void addQuestionRows()
{
    // Rows carry only an index into questions(), because a Question holds a std::function and
    // would need registering as a metatype to travel through QFETCH.
    QTest::addColumn<int>("index");
    for (int i = 0; i < questions().size(); ++i)
        QTest::newRow(qPrintable(questions()[i].name)) << i;
}

// Removes the read-failure hook however the test ends.
struct FaultScope {
    // The hook is one global slot: a new scope replaces the earlier hook, and leaving any scope
    // clears it. A failing QCOMPARE returns from the test at once, so the clearing has to sit in a
    // destructor.
    explicit FaultScope(QueryReadFault fault) { SetQueryReadFault(std::move(fault)); }
    ~FaultScope() { SetQueryReadFault(nullptr); }
};

}  // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to get its rows.
class TestQueries : public QObject {
    Q_OBJECT

private slots:
    void answers_data() { addQuestionRows(); }
    void answers();
    void failureValues_data();
    void failureValues();
    void reconnectsWhenClosed_data() { addQuestionRows(); }
    void reconnectsWhenClosed();

    void openFailurePassesOn();
    void closingStateThatCannotBeOpenedCountsAsClosed();
    void failedReconnectIsReportedOnce();

    void lockerInfoByColumnName();
    void lockerSearchRowsShareTheMapping();

    void lockerFreeAndNextSeqAnswerAsBothQuestions();
    void nextNumberInsideTheSavingTransaction();
    void staleNumberCollidesOnTheVisitKey();
};

void TestQueries::answers()
{
    QFETCH(int, index);
    const Question& question = questions()[index];
    ScriptScope script;
    TestDb db;
    fill(db);
    QCOMPARE(question.ask(), question.answer);
    // The look-ups share the data module's qryQuery. It must be closed again after each answer, or
    // the next look-up would find it in use.
    SqlQuery& q = db.dm().qryQuery;
    QVERIFY(!q.isOpen());
    QVERIFY2(q.firstUnsetParam().isEmpty(), qPrintable(q.firstUnsetParam()));   // every parameter set on this call
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestQueries::failureValues_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("atLastColumn");
    for (int i = 0; i < questions().size(); ++i) {
        // an answer equal to the failure value proves nothing, except the closing report
        const Question& q = questions()[i];
        // For example "HasTeeTimeSheet not prepared" is false either way and is dropped, while
        // "IsPrepaid not prepaid" turns from false to true and stays. The closing look-up stays in
        // all its cases, since its report can be checked even where both values are true.
        if (q.answer == q.failure && !q.name.startsWith("IsDayClosed"))
            continue;
        // Two rows for each question left: one fails at once, the other after everything but the
        // last column has been read. With a single read the two come to the same thing.
        QTest::newRow(qPrintable(questions()[i].name + " / first read")) << i << false;
        QTest::newRow(qPrintable(questions()[i].name + " / last read")) << i << true;
    }
}

// A read that fails on the first column, or on the last one after the
// others were read, gives the failure value: never a half-filled record.
void TestQueries::failureValues()
{
    QFETCH(int, index);
    QFETCH(bool, atLastColumn);
    const Question& question = questions()[index];
    ScriptScope script;
    TestDb db;
    fill(db);

    // The number of column reads isn't written down anywhere; a first pass with a hook that only
    // counts finds it, and checks the normal answer on the way.
    int reads = 0;
    {
        FaultScope counting([&](const QString&) { ++reads; });
        QCOMPARE(question.ask(), question.answer);
    }
    // An answer given without reading a column can't be made to fail through this hook.
    if (reads == 0)
        QSKIP("no column is read for this answer (no row)");
    const bool dayClosed = question.name.startsWith("IsDayClosed");
    // Announced before the failing call, and only after the skip above, since a skipped row would
    // never produce the report.
    if (dayClosed)
        script->expectError(kClosedReport + kReadFailed);

    int seen = 0;
    // In the second pass the hook throws on the first call, or on the call whose number equals the
    // count of the first pass. This relies on both passes reading the same columns in the same
    // order.
    FaultScope failing([&](const QString&) {
        ++seen;
        if (!atLastColumn || seen == reads)
            throw DbError(kReadFailed);
    });
    QCOMPARE(question.ask(), question.failure);
    QVERIFY(!db.dm().qryQuery.isOpen());
    QVERIFY2(script->verify(), qPrintable(script->problems()));   // only the closing look-up reports
}

void TestQueries::reconnectsWhenClosed()
{
    QFETCH(int, index);
    const Question& question = questions()[index];
    TestDb db;
    fill(db);
    // The connection is closed after the fixture is written, so the question itself has to open it
    // again before it can answer.
    db.dm().DisconnectDB();
    QVERIFY(!db.dm().isConnected());
    QCOMPARE(question.ask(), question.answer);
    QVERIFY(db.dm().isConnected());
}

// A query that can't be opened is treated differently from a column that can't be read: the
// DbError reaches the caller, and no failure value stands in for it.
void TestQueries::openFailurePassesOn()
{
    ScriptScope script;
    TestDb db;
    fill(db);
    QSqlQuery ddl(db.dm().connection());   // DDL: nothing to prepare
    // renamed, not dropped: views of the play records read the visits
    QVERIFY(ddl.exec("ALTER TABLE HA010MS RENAME TO HA010MS_GONE"));
    QVERIFY_THROWS_EXCEPTION(DbError, GetLockerUseCount(kDay, "101"));
    QVERIFY(!db.dm().qryQuery.isOpen());
    // IsPrepaid answers true when a read fails, so a plain true here would hide the broken query;
    // it has to throw.
    QVERIFY_THROWS_EXCEPTION(DbError, IsPrepaid(kDay, "101", "1"));
    TLockerInfo info = staleLocker();
    QVERIFY_THROWS_EXCEPTION(DbError, GetLockerInfo(kDay, "101", info));
    QVERIFY(!db.dm().qryQuery.isOpen());
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// IsDayClosed is the exception to passing on open errors: it reports the error and answers closed.
void TestQueries::closingStateThatCannotBeOpenedCountsAsClosed()
{
    ScriptScope script;
    TestDb db;
    fill(db);
    QVERIFY(QSqlQuery(db.dm().connection()).exec("DROP TABLE HC010MS"));   // DDL: nothing to prepare
    // kEmpty normally gives false, so true can only come from the failure path.
    QVERIFY(IsDayClosed(kEmpty));
    QCOMPARE(script->texts("error").size(), 1);
    // Only the start is compared, because the database's own error text follows and its wording
    // isn't fixed here.
    QVERIFY2(script->texts("error").constFirst().startsWith(kClosedReport), qPrintable(script->texts("error").constFirst()));
    QVERIFY(!db.dm().qryQuery.isOpen());
}

void TestQueries::failedReconnectIsReportedOnce()
{
    ScriptScope script;
    // The error box comes from the connection and is checked below by its text, so the script
    // merely permits it.
    script->allow("error");
    TestDb db;
    db.dm().DisconnectDB();
    // Points the module at a file that isn't there; the next look-up tries to connect and fails.
    db.dm().setDatabase(db.folder() + "missing.db", "golf", "golf");
    QVERIFY(IsDayClosed(kDay));
    QCOMPARE(script->texts("error").size(), 1);   // the connection's own box, no second one
    QVERIFY2(script->texts("error").constFirst().startsWith("데이터베이스와 연결할 수 없습니다."),
             qPrintable(script->texts("error").constFirst()));
    // The same broken connection still throws out of an ordinary look-up, while IsDayClosed turned
    // it into true.
    QVERIFY_THROWS_EXCEPTION(DbError, GetVisitorCount(kDay));
}

void TestQueries::lockerInfoByColumnName()
{
    // the columns come in an order of their own: only the names count
    QHash<QString, QString> row;
    // Each column's value is its own name in lower case, so a field filled from the wrong column
    // shows at once in the compared text. RSV_AMT is replaced below because it has to be a number.
    for (const QString& name : kLockerInfoFields)
        row.insert(name, name.toLower());
    row["RSV_AMT"] = "120000";
    // Stands in for an open query and throws for an unknown column. It refers to row and doesn't
    // copy it, so the changes made in the loop below take effect.
    const auto field = [&](const QString& name) {
        if (!row.contains(name))
            throw DbError(name + " 필드가 없습니다.");
        return row.value(name);
    };
    TLockerInfo info;
    QVERIFY(ReadLockerInfo(field, info));
    QCOMPARE(text(info), QString("locker_no|locker_seq|come_course|come_course_name|come_time|dsp_come_time|"
                                 "come_name|member_no|event_no|event_name|charge_gubun|charge_gubun_name|rsv_no|"
                                 "120000|jibul_locker_no|jibul_locker_seq|prepay_time|pay_yn"));

    const QString before = text(staleLocker());
    // One bad number and one absent column. In both cases ReadLockerInfo must return false and
    // leave the caller's record as it was, unlike GetLockerInfo, which blanks it.
    for (const QString& spoiled : {QString("RSV_AMT"), QString("PAY_YN")}) {
        QHash<QString, QString> saved = row;
        if (spoiled == "RSV_AMT")
            row[spoiled] = "12,000";   // not a whole number as the database writes one
        else
            row.remove(spoiled);
        TLockerInfo kept = staleLocker();
        QVERIFY(!ReadLockerInfo(field, kept));
        QCOMPARE(text(kept), before);
        // Puts the row back, so that the next round has just one fault of its own.
        row = saved;
    }
}

void TestQueries::lockerSearchRowsShareTheMapping()
{
    TestDb db;
    fill(db);
    SqlQuery& q = db.dm().qryQuery2;
    // The condition is added with AND and the alias H, so LockerVisitSql() must end inside its
    // WHERE clause and keep that alias. SALE_DATE is a parameter of the shared part, hence set
    // here too.
    q.setSql(LockerVisitSql() + " AND H.COME_NAME LIKE :COME_NAME");
    q.setParam("SALE_DATE", kDay);
    q.setParam("COME_NAME", "%단체%");
    q.open();
    QStringList got;
    for (; !q.eof(); q.next()) {
        // Checks that the SQL yields every column the mapping asks for; a column dropped from the
        // query is then named in the failure.
        for (const QString& name : kLockerInfoFields)
            QVERIFY2(q.hasField(name), qPrintable(name));
        TLockerInfo info;
        QVERIFY(ReadLockerInfo([&](const QString& c) { return q.field(c); }, info));
        got << info.LockerNo + "/" + info.LockerSeq + " " + info.DspComeTime + " " + info.ChargeGubunName;
    }
    q.close();
    // The search sets no order, so the rows are sorted before comparing. 강단체 of kOther has to stay
    // out, which leaves three.
    got.sort();
    QCOMPARE(got, (QStringList{"101/2 07:10 단체", "103/1 07:10 정회원", "103/2 07:17 정회원"}));
}

// The one question of the check-in answers as the two it replaces did, for
// every kind of locker of the day (and a day without visits).
void TestQueries::lockerFreeAndNextSeqAnswerAsBothQuestions()
{
    TestDb db;
    fill(db);
    for (const QString& day : {QString(kDay), QStringLiteral("20200101")}) {
        for (const QString& locker : {"101", "102", "103", "104", "105", "999"}) {
            const bool free = IsLockerFree(day, locker);
            const TLockerFreeSeq both = GetLockerFreeAndNextSeq(day, locker);
            QCOMPARE(both.Free, free);
            // A number is only given for a free locker: 104 gives 2 and 105 gives 1, while 101,
            // 102 and 103 give an empty one.
            QCOMPARE(both.NextSeq, free ? GetNextLockerSeq(day, locker) : QString());
        }
    }
}

// Numbers asked for inside a transaction must count rows the same transaction has written but not
// yet committed; otherwise a save with two rows would take one number twice.
void TestQueries::nextNumberInsideTheSavingTransaction()
{
    TestDb db;
    fill(db);
    {
        TransactionScope save(&db.dm(), "TEST");
        QCOMPARE(GetNextLockerSeq(kDay, "105"), QString("1"));
        addVisit(db, {kDay, "105", "1", "IC", "0703", "N"});
        // the save's own visit counts for its next question
        QCOMPARE(GetNextLockerSeq(kDay, "105"), QString("2"));
        QCOMPARE(GetNextPostPayNo(kDay), QString("8"));
        // Uses up number 8, so the next question must move on to 9.
        db.insert("HA070MS", {{"SALE_DATE", kDay}, {"LOCKER_NO", "105"}, {"LOCKER_SEQ", "1"}, {"PAY_NO", "8"}});
        QCOMPARE(GetNextPostPayNo(kDay), QString("9"));
        save.rollback();
    }
    // After the rollback both answers are back at their first values, which shows that the inserts
    // ran inside the transaction and left nothing behind.
    QCOMPARE(GetNextLockerSeq(kDay, "105"), QString("1"));
    QCOMPARE(GetNextPostPayNo(kDay), QString("8"));
}

// Plays through a number taken too early. The key on date, locker and sequence must refuse the
// second visit 1, and asking again inside the save must give 2.
void TestQueries::staleNumberCollidesOnTheVisitKey()
{
    TestDb db;
    fill(db);
    const QString early = GetNextLockerSeq(kDay, "105");   // asked before the save began
    QCOMPARE(early, QString("1"));

    // meanwhile another desk checks a visitor in on that locker and commits
    auto other = db.openAnotherDesk();
    other->qryTemp.setSql("INSERT INTO HA010MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, PAY_YN)"
                          " VALUES (:SALE_DATE, :LOCKER_NO, :LOCKER_SEQ, 'Y')");
    other->qryTemp.setParam("SALE_DATE", kDay);
    other->qryTemp.setParam("LOCKER_NO", "105");
    other->qryTemp.setParam("LOCKER_SEQ", "1");
    other->qryTemp.execSql();
    // The second connection is gone before the main one writes, so the insert below can fail on
    // the key and not on a lock.
    other.reset();

    SqlQuery& insert = db.dm().qryTemp;
    insert.setSql("INSERT INTO HA010MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, PAY_YN)"
                  " VALUES (:SALE_DATE, :LOCKER_NO, :LOCKER_SEQ, 'N')");
    // These two parameters stay set through the failed insert and the retry; only LOCKER_SEQ is
    // set anew.
    insert.setParam("SALE_DATE", kDay);
    insert.setParam("LOCKER_NO", "105");
    {
        TransactionScope save(&db.dm(), "TEST");
        insert.setParam("LOCKER_SEQ", early);
        QVERIFY_THROWS_EXCEPTION(DbError, insert.execSql());   // a key error, not a second visit 1
    }   // the failed save is rolled back, as every failed save is
    TransactionScope retry(&db.dm(), "TEST");
    QCOMPARE(GetNextLockerSeq(kDay, "105"), QString("2"));  // asked inside the save: right
    insert.setParam("LOCKER_SEQ", GetNextLockerSeq(kDay, "105"));
    insert.execSql();
    retry.commit();
    // The other desk's visit 1 and the retried visit 2.
    QCOMPARE(db.count("HA010MS", "SALE_DATE = :D AND LOCKER_NO = '105'", {{"D", kDay}}), 2);
}

// The moc output is included after the class because the Q_OBJECT class is defined in this source
// and not in a header.
QTEST_MAIN(TestQueries)
#include "tst_queries.moc"
