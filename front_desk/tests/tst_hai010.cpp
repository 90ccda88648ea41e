// Check-in: the search and the tee sheets, choosing a tee time, the visitor
// rows with their pricing, remapping, pay lockers and row checks, and the
// locker marks a desk holds while it edits.
#include "DataModule.h"
#include "Errors.h"
#include "GolfLockers.h"
#include "HZH010.h"
#include "ProcedureRegistry.h"
#include "support/Hai010Fixture.h"
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

using namespace hai010;

// Each test opens a screen on the clerk's database, drives it through its widgets and then
// compares three places that must agree: the fields, the rows of rgrGrid and the locker states in
// the database. Messages, questions and dialogs are answered by a ScriptScope, so an expectation
// has to be set before the click or key that brings it up.
class TestHai010 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        registerStandIns();
    }
    // Qt calls this before every data row as well, so bookings, visits and locker marks made for
    // one row do not reach the next.
    void init() { m_clerk = std::make_unique<Clerk>(); }
    // The screens are local to the test functions and are gone by now, so no form outlives the
    // clerk whose database it works on.
    void cleanup() { m_clerk.reset(); }

    void searchRefusals_data();
    void searchRefusals();
    void teeSheetsOfTheDay();
    void choosingATeeTimeShowsItsReservation();
    void enterFillsTheVisitorFromTheReservation();
    void rowChecksInOrder_data();
    void rowChecksInOrder();
    void failedRowCheckKeepsTheRow();
    void payLockerRules_data();
    void payLockerRules();
    void reservationRemapping_data();
    void reservationRemapping();
    void nameChangeResetsMemberAndRound();
    void namesakesOpenTheMemberSearch_data();
    void namesakesOpenTheMemberSearch();
    void lockerBoardNeedsTheSex();
    void lockerFromTheButtonFillsAnEmptyPayLocker();
    void anotherLockerGivesUpTheFirst();
    void deletingANewRowGivesUpItsLockerAtOnce();
    void cancelAsksFirst_data();
    void cancelAsksFirst();
    void anotherTeeTimeGivesUpTheMarks();
    void closingGivesUpTheMarks_data();
    void closingGivesUpTheMarks();
    void oneFieldShowsTheFocus();

private:
    std::unique_ptr<Clerk> m_clerk;
    // Valid only between init() and cleanup(), while there is a clerk.
    TestDb& db() { return *m_clerk->db; }
};

// The refusals go from no date, through dates that cannot be read, to 20260507, which is a good
// date but has no tee sheet prepared.
void TestHai010::searchRefusals_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "" << "영업일자을(를) 먼저 입력하십시오.";
    QTest::newRow("month 13") << "20261306" << "영업일자을(를) 정확히 입력하십시오.";
    QTest::newRow("half a date") << "202605" << "영업일자을(를) 정확히 입력하십시오.";
    QTest::newRow("no tee sheet") << "20260507" << "선택하신 영업일자에 예약준비 작업이 되어있지 않습니다";
}

// Refused before any grid is touched; the date keeps the focus.
void TestHai010::searchRefusals()
{
    QFETCH(QString, date);
    QFETCH(QString, text);
    // Built by hand rather than with openScreen(), which hands over a screen with its tee sheets
    // already loaded; here the grids must still be empty when the search is refused.
    std::unique_ptr<TfrmHAI010> f(createForm<TfrmHAI010>());
    showActive(f.get(), kScreenSize);
    ScriptScope script;
    script->expectInfo(text);
    f->mdtWorkDate->setValue(date);
    f->bbtSearch->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(f->inSearchMode());
    QCOMPARE(f->rgrInCourse->memModel()->rowCount(), 0);
    QCOMPARE(f->rgrOutCourse->memModel()->rowCount(), 0);
    // The cast gives both sides the type QWidget*, as QCOMPARE wants operands of one type.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->mdtWorkDate));
}

void TestHai010::teeSheetsOfTheDay()
{
    std::unique_ptr<TfrmHAI010> f(openScreen());
    // Turns a sheet into time/name texts in row order, so one comparison covers the times, their
    // order and the bookings. A free time ends in the bare slash, as in 0700/.
    const auto times = [&](RgGrid* g) {
        QStringList out;
        for (int r = 0; r < g->memModel()->rowCount(); ++r)
            out << g->memModel()->cell(r, TfrmHAI010::teeTime) + u'/' + g->memModel()->cell(r, TfrmHAI010::teeRsvName);
        return out;
    };
    // no cancelled booking, no closed tee time; a time booked twice shows twice
    QCOMPARE(times(f->rgrInCourse), (QStringList{"0700/", "0707/김민준", "0714/홍길동"}));
    QCOMPARE(times(f->rgrOutCourse), (QStringList{"0700/", "0707/박첫째", "0707/박둘째", "0714/"}));
    const MemGridModel* in = f->rgrInCourse->memModel();
    // Row 1 is the booked 0707 of the IN sheet; the code columns are expected as names, the charge
    // kind as 정회원 for instance.
    QCOMPARE(in->cell(1, TfrmHAI010::teeChargeName), QStringLiteral("정회원"));
    QCOMPARE(in->cell(1, TfrmHAI010::teeSaleinlotCnt), QStringLiteral("1차"));
    QCOMPARE(in->cell(1, TfrmHAI010::teeCourseCode), QStringLiteral("IC"));
    QCOMPARE(in->cell(1, TfrmHAI010::teeGuestTelNo), QString());
    QCOMPARE(in->cell(1, TfrmHAI010::teeVisited).trimmed(), QString());
    QVERIFY(!f->inSearchMode());
    // the IN sheet has the focus and is the active course; F6 and F5 switch
    QCOMPARE(f->activeCourseGrid(), f->rgrInCourse);
    // No tee time has been chosen yet, so a locker cannot be entered.
    QVERIFY(!f->edtLockerNo->isEnabled());
    // The key goes to the form and not to a grid, so the switch has to work as a shortcut of the
    // whole screen.
    QTest::keyClick(f.get(), Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->rgrOutCourse));
    QCOMPARE(f->activeCourseGrid(), f->rgrOutCourse);
    QCOMPARE(f->RsvInfo.CourseCode, QStringLiteral("OC"));
    // The Tag property tells the active sheet from the other one, 1 against 0, and the two have to
    // change together.
    QCOMPARE(f->rgrOutCourse->property("Tag").toInt(), 1);
    QCOMPARE(f->rgrInCourse->property("Tag").toInt(), 0);
    QTest::keyClick(f.get(), Qt::Key_F5);
    QCOMPARE(f->activeCourseGrid(), f->rgrInCourse);
}

void TestHai010::choosingATeeTimeShowsItsReservation()
{
    std::unique_ptr<TfrmHAI010> f(openScreen());
    // Choosing the slot fills RsvInfo and the reservation labels, and puts one new row with
    // sequence 1 in the visitor grid. The visitor's own fields are filled by Enter, which the next
    // test covers.
    chooseSlot(*f, "IC", "0707");
    QCOMPARE(f->RsvInfo.SaleDate, kDay);
    QCOMPARE(f->RsvInfo.CourseCode, QStringLiteral("IC"));
    QCOMPARE(f->RsvInfo.ComeTime, QStringLiteral("0707"));
    QCOMPARE(f->RsvInfo.RsvNo, QStringLiteral("R0002"));
    QCOMPARE(f->RsvInfo.MemberNo, QStringLiteral("0010010001"));
    QCOMPARE(f->RsvInfo.ChargeGubun, QStringLiteral("00"));
    QCOMPARE(f->wlbRsvNo->text(), QStringLiteral("R0002"));
    QCOMPARE(f->wlbRsvCnt->text(), QStringLiteral("4"));
    QCOMPARE(f->memRsvRemark->toPlainText(), QStringLiteral("창가 자리"));
    const MemGridModel* rows = f->rgrGrid->memModel();
    QCOMPARE(rows->rowCount(), 1);
    QVERIFY(f->IsNewRow(0));
    QCOMPARE(rows->cell(0, TfrmHAI010::colComeSeq), QStringLiteral("1"));

    // Two bookings share 0707 on the OUT sheet, so the time alone does not tell them apart. The
    // last argument counts from 0, and 1 takes the second, R0005.
    chooseSlot(*f, "OC", "0707", 1);
    QCOMPARE(f->activeCourseGrid(), f->rgrOutCourse);
    QCOMPARE(f->RsvInfo.RsvNo, QStringLiteral("R0005"));
    QCOMPARE(f->RsvInfo.RsvName, QStringLiteral("박둘째"));
}

void TestHai010::enterFillsTheVisitorFromTheReservation()
{
    std::unique_ptr<TfrmHAI010> f(openScreen());
    chooseSlot(*f, "IC", "0707");
    // Enter on the tee sheet copies the booking into the current visitor row and prices it, so the
    // charge name and the codes below are there without anything typed.
    QTest::keyClick(f->rgrInCourse, Qt::Key_Return);
    QCOMPARE(f->edtComeName->text(), QStringLiteral("김민준"));
    QCOMPARE(f->edtMemberNo->text(), QStringLiteral("0010010001"));
    QCOMPARE(f->edtChargeCode->text(), QStringLiteral("00"));
    QCOMPARE(f->wlbChargeCodeName->text(), QStringLiteral("정회원"));
    QCOMPARE(f->edtBusinessCode->text(), QStringLiteral("01"));
    QCOMPARE(f->edtDetailCode->text(), QStringLiteral("1"));
    QCOMPARE(f->cboRound->value(), QStringLiteral("A2"));
    QCOMPARE(f->wnePostCart->value(), 1);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->edtComeName));
    // The fields and the grid row are separate stores. The row must have received the values too,
    // otherwise it would still count as blank.
    const MemGridModel* rows = f->rgrGrid->memModel();
    QCOMPARE(rows->cell(0, TfrmHAI010::colComeName), QStringLiteral("김민준"));
    QCOMPARE(rows->cell(0, TfrmHAI010::colChargeGubun), QStringLiteral("00"));
    QVERIFY(!f->IsBlankRow(0));
}

namespace {
// A new row that passes every check, on the IN course's member booking.
void goodRow(TfrmHAI010& f)
{
    // The visitor has locker 105 at sequence 1 and the same pair as pay locker, so he pays for
    // himself. No event is set, so the event checks have nothing to refuse.
    f.edtComeName->setText(QStringLiteral("손님"));
    f.edtLockerNo->setText(QStringLiteral("105"));
    f.edtLockerSeq->setText(QStringLiteral("1"));
    f.edtJibulLockerNo->setText(QStringLiteral("105"));
    f.edtJibulLockerSeq->setText(QStringLiteral("1"));
    f.edtChargeCode->setText(QStringLiteral("10"));
}

// Writes the event straight into the labels that CheckVisitorRow() judges by, so no event is
// needed in the database. An empty cancel or confirm date means that this has not happened.
void showEvent(TfrmHAI010& f, const QString& from, const QString& to, const QString& cancel, const QString& confirm)
{
    f.wlbEventName->setText(QStringLiteral("하늬산악회 정기모임"));
    f.wlbEventDateFrom->setText(from);
    f.wlbEventDateTo->setText(to);
    f.wlbEventCancelDate->setText(cancel);
    f.wlbEventConFirmDate->setText(confirm);
}
} // namespace

// The number in a row's name is the place of the check. The key in broken is either a step of the
// order list in the test or one of the event cases; the last two rows must pass with no text.
void TestHai010::rowChecksInOrder_data()
{
    QTest::addColumn<QString>("broken");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("focus");   // the field given the focus; empty: none moved
    QTest::newRow("1 name") << "name" << "내장객명을(를) 먼저 입력하십시오." << "edtComeName";
    QTest::newRow("2 locker") << "locker" << "락카번호을(를) 먼저 입력하십시오." << "";
    QTest::newRow("3 pay locker") << "pay" << "지불락카번호을(를) 먼저 입력하십시오." << "edtJibulLockerNo";
    QTest::newRow("4 charge") << "charge" << "골프요금 정보가 없습니다" << "edtComeName";
    QTest::newRow("5 locker length") << "locker2" << "락카번호을(를) 정확히 입력하십시오." << "";
    QTest::newRow("6 pay locker length") << "pay2" << "지불락카번호을(를) 정확히 입력하십시오." << "edtJibulLockerNo";
    QTest::newRow("7 locker sequence") << "seq" << "사용가능한 락카번호를 입력하십시요[중복락카]" << "";
    QTest::newRow("8 pay sequence") << "payseq" << "사용가능한 지불락카번호를 입력하십시요" << "edtJibulLockerNo";
    QTest::newRow("9 before the event") << "event-early" << "연회기간에 벗어납니다. 대응직원에 문의하십시요" << "edtComeName";
    QTest::newRow("9 after the event") << "event-late" << "연회기간에 벗어납니다. 대응직원에 문의하십시요" << "edtComeName";
    QTest::newRow("10 cancelled event") << "event-cancelled" << "취소된 연회입니다. 대응직원에 문의하십시요" << "edtComeName";
    QTest::newRow("11 unconfirmed event") << "event-unconfirmed" << "확정되지 않은 연회입니다. 대응직원에 문의하십시요" << "edtComeName";
    QTest::newRow("event on its first day") << "event-first-day" << "" << "";
    QTest::newRow("passes") << "" << "" << "";
}

// Each check in its place: every later field is wrong too, so a check
// that came too late would answer with a later text.
void TestHai010::rowChecksInOrder()
{
    QFETCH(QString, broken);
    QFETCH(QString, text);
    QFETCH(QString, focus);
    std::unique_ptr<TfrmHAI010> f(openScreen());
    chooseSlot(*f, "IC", "0707");
    goodRow(*f);
    const QStringList order = {"name", "locker", "pay", "charge", "locker2", "pay2", "seq", "payseq"};
    // The event cases and the empty key are not in the list and give -1, so breaks() is false for
    // them and the good row stays as it is.
    const int at = order.indexOf(broken);
    // True for the broken step and for those after it. With charge, at index 3, the steps charge,
    // locker2, pay2, seq and payseq are spoilt, while name, locker and pay stay good.
    const auto breaks = [&](const char* step) { return at >= 0 && order.indexOf(QLatin1String(step)) >= at; };
    // The steps are spoilt from the last to the first because two of them share a field: locker2
    // puts the short number 10 in the locker field and locker then clears it. The other way round,
    // the field would hold 10 and the check for an empty locker would not be met.
    if (breaks("payseq"))
        f->edtJibulLockerSeq->clear();
    if (breaks("seq"))
        f->edtLockerSeq->clear();
    if (breaks("pay2"))
        f->edtJibulLockerNo->setText(QStringLiteral("10"));
    if (breaks("locker2"))
        f->edtLockerNo->setText(QStringLiteral("10"));
    if (breaks("charge"))
        f->edtChargeCode->clear();
    if (breaks("pay"))
        f->edtJibulLockerNo->clear();
    if (breaks("locker"))
        f->edtLockerNo->clear();
    if (breaks("name"))
        f->edtComeName->clear();
    if (at >= 0 && broken != QLatin1String("name") && broken != QLatin1String("pay"))
        showEvent(*f, "2026-05-07", "2026-05-08", "2026-05-01", "");   // later checks would fail too
    // The working day here is 2026-05-06, so an event from the 7th has not begun. It is cancelled
    // and unconfirmed as well, which shows that the period is judged first.
    if (broken == QLatin1String("event-early"))
        showEvent(*f, "2026-05-07", "2026-05-08", "2026-05-01", "");
    // Ends on the 5th, one day before the working day.
    if (broken == QLatin1String("event-late"))
        showEvent(*f, "2026-05-01", "2026-05-05", "2026-05-01", "");
    // The period includes the working day, so the cancellation decides. With no confirm date
    // either, the answer shows that check 10 comes before check 11.
    if (broken == QLatin1String("event-cancelled"))
        showEvent(*f, "2026-05-01", "2026-05-06", "2026-05-01", "");
    // A period of just the working day, not cancelled, leaves only the missing confirmation to
    // refuse.
    if (broken == QLatin1String("event-unconfirmed"))
        showEvent(*f, "2026-05-06", "2026-05-06", "", "");
    // The first day of the period counts as inside it, and with a confirm date and no cancel date
    // the row passes.
    if (broken == QLatin1String("event-first-day"))
        showEvent(*f, "2026-05-06", "2026-05-09", "", "2026-04-20");

    f->sbtComeName->setFocus();   // a place no check moves the focus to
    QWidget* before = QApplication::focusWidget();
    TReturn ret;
    // The result and the text go together: true with an empty Msg, false with the message of the
    // first check that failed.
    QCOMPARE(f->CheckVisitorRow(ret), text.isEmpty());
    QCOMPARE(ret.Msg, text);
    QWidget* now = QApplication::focusWidget();
    // An empty name in the data means that the check reports without moving the focus, so it must
    // still be on the button.
    if (focus.isEmpty())
        QCOMPARE(now, before);
    else
        QCOMPARE(now ? now->objectName() : QString(), focus);
}

// A new row is refused under a row that fails its check, and a failed row
// stays current when the clerk moves to another row.
void TestHai010::failedRowCheckKeepsTheRow()
{
    std::unique_ptr<TfrmHAI010> f(openScreen());
    chooseSlot(*f, "IC", "0707");
    goodRow(*f);
    ScriptScope script;
    // The first row passes its checks, so the second is added and made current. It starts with the
    // next sequence and the round kind A2.
    f->bbtAdd->click();
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 2);
    QCOMPARE(f->rgrGrid->currentRow(), 1);
    QCOMPARE(f->rgrGrid->memModel()->cell(1, TfrmHAI010::colComeSeq), QStringLiteral("2"));
    QCOMPARE(f->rgrGrid->memModel()->cell(1, TfrmHAI010::colRoundGubun), QStringLiteral("A2"));
    // nothing typed in it: the new-row button adds no row under it
    f->bbtAdd->click();
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 2);
    typeInto(f->edtComeName, QStringLiteral("둘째"));
    // With a name typed the row is no longer blank, so the row checks apply to it, and the missing
    // locker is the first to fail.
    script->expectInfo(QStringLiteral("락카번호을(를) 먼저 입력하십시오."));
    f->bbtAdd->click();
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 2);
    script->expectInfo(QStringLiteral("락카번호을(를) 먼저 입력하십시오."));
    // The grid is asked for row 0 but must end up on row 1 again. The message is expected a second
    // time because the move runs the check anew.
    f->rgrGrid->setCurrentRow(0);
    QCOMPARE(f->rgrGrid->currentRow(), 1);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// An accepted pay locker yields its sequence; a refused one keeps the number as typed and leaves
// the sequence empty.
void TestHai010::payLockerRules_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("payLocker");
    QTest::addColumn<QString>("paySeq");
    QTest::addColumn<bool>("refused");
    QTest::newRow("left empty: pays himself") << "" << "105" << "3" << false;
    QTest::newRow("another row of the team") << "106" << "106" << "7" << false;
    QTest::newRow("open visit of another team") << "110" << "110" << "2" << false;
    QTest::newRow("latest visit settled") << "111" << "111" << "" << true;
    QTest::newRow("no visit at all") << "112" << "112" << "" << true;
}

// The pay locker's sequence: from the team's own rows first (no look-up),
// else the locker's open visit of the day; none is refused.
void TestHai010::payLockerRules()
{
    QFETCH(QString, typed);
    QFETCH(QString, payLocker);
    QFETCH(QString, paySeq);
    QFETCH(bool, refused);
    db().insert("HA010MS", {{"SALE_DATE", kDay}, {"LOCKER_NO", "110"}, {"LOCKER_SEQ", "2"}, {"COME_COURSE", "OC"},
                            {"COME_TIME", "0714"}, {"PAY_YN", "N"}});
    // Locker 111 has an unpaid visit at sequence 1 and a settled one at sequence 2. The later
    // visit decides, so the locker is refused although an open visit exists.
    db().insert("HA010MS", {{"SALE_DATE", kDay}, {"LOCKER_NO", "111"}, {"LOCKER_SEQ", "1"}, {"COME_COURSE", "OC"},
                            {"COME_TIME", "0714"}, {"PAY_YN", "N"}});
    db().insert("HA010MS", {{"SALE_DATE", kDay}, {"LOCKER_NO", "111"}, {"LOCKER_SEQ", "2"}, {"COME_COURSE", "OC"},
                            {"COME_TIME", "0714"}, {"PAY_YN", "Y"}});
    // a stored visit of locker 106 at sequence 1 must not win over the team's row
    db().insert("HA010MS", {{"SALE_DATE", kDay}, {"LOCKER_NO", "106"}, {"LOCKER_SEQ", "1"}, {"COME_COURSE", "OC"},
                            {"COME_TIME", "0714"}, {"PAY_YN", "N"}});
    std::unique_ptr<TfrmHAI010> f(openScreen());
    chooseSlot(*f, "IC", "0707");
    MemGridModel* rows = f->rgrGrid->memModel();
    goodRow(*f);
    f->bbtAdd->click();
    // Written straight into the model because the fields now belong to row 1. Row 0 becomes locker
    // 106 at sequence 7, which differs from the stored sequence 1, so the result shows which
    // source was used.
    rows->setCell(0, TfrmHAI010::colLockerNo, QStringLiteral("106"));
    rows->setCell(0, TfrmHAI010::colLockerSeq, QStringLiteral("7"));
    f->edtComeName->setText(QStringLiteral("둘째"));
    // Row 1 takes locker 105 at sequence 3. With the pay locker left empty, this pair is what gets
    // copied into it.
    f->edtLockerNo->setText(QStringLiteral("105"));
    f->edtLockerSeq->setText(QStringLiteral("3"));
    ScriptScope script;
    if (refused)
        script->expectInfo(QStringLiteral("입력하신 지불락카번호는 정산이 완료되었거나 존재하지 않는 락카번호입니다"));
    typeInto(f->edtJibulLockerNo, typed);
    // Leaving the field is what starts the look-up; typing alone does not settle the sequence.
    QTest::keyClick(f->edtJibulLockerNo, Qt::Key_Tab);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(f->edtJibulLockerNo->text(), payLocker);
    QCOMPARE(f->edtJibulLockerSeq->text(), paySeq);
    // The sequence must reach the grid row as well as the field, including the empty one after a
    // refusal.
    QCOMPARE(rows->cell(1, TfrmHAI010::colJibulLockerSeq), paySeq);
    if (refused)
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->edtJibulLockerNo));
}

// The first three columns describe the booking, with a dash as member for no booking at all, and
// typed is what the clerk enters. The expected pricings are 1 when the booking changes nothing or
// only overwrites fields, and 2 when the changed values are priced again.
void TestHai010::reservationRemapping_data()
{
    QTest::addColumn<QString>("rsvMember");
    QTest::addColumn<QString>("rsvCharge");
    QTest::addColumn<QString>("rsvKind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("charge");
    QTest::addColumn<QString>("chargeName");
    QTest::addColumn<QString>("guestType");
    QTest::addColumn<QString>("rate");   // what the other fields kept
    QTest::addColumn<int>("pricings");
    // member step
    QTest::newRow("41: the event account, guest type 310") << "4126050601" << "20" << "01" << ""
        << "4126050601" << "20" << "단체" << "310" << "" << 1;
    // Differs from the row above only in the booking kind, 03 instead of 01: the rate code 00 from
    // the pricing is kept here, where the row above expects it emptied.
    QTest::newRow("41 on a group event: the priced fields stay") << "4126050601" << "20" << "03" << ""
        << "4126050601" << "20" << "단체" << "310" << "00" << 1;
    // Without a member the first pricing gives charge 10 and guest type 200, as in the row with no
    // booking. The booking's 01 replaces the charge, and the second pricing brings guest type 100.
    // The member field stays empty.
    QTest::newRow("10, no member typed: the booking's kind, priced again") << "1020040001" << "01" << "01" << ""
        << "" << "01" << "부회원" << "100" << "00" << 2;
    // The booking asks for charge 10, but a typed member number wins and he keeps his own 01 from
    // the one pricing.
    QTest::newRow("10, a member typed: nothing") << "1020040001" << "10" << "01" << "0010020002"
        << "0010020002" << "01" << "부회원" << "100" << "00" << 1;
    // The account number goes into the member field before the second pricing, so it is the
    // account that is priced.
    QTest::newRow("20 of a 44 account: the account, priced again") << "4400000001" << "20" << "01" << ""
        << "4400000001" << "20" << "단체" << "200" << "00" << 2;
    // The number does not begin with 44, so the outcome is the same as with no booking at all.
    QTest::newRow("20 of another account: nothing") << "0010010001" << "20" << "01" << ""
        << "" << "10" << "비회원" << "200" << "00" << 1;
    // charge step
    QTest::newRow("88 always") << "" << "88" << "01" << "0010020002"
        << "0010020002" << "88" << "조조할인" << "100" << "00" << 1;
    // The charge is replaced after the pricing and not priced again, so the guest type 200 of a
    // non-member stays beside charge 04.
    QTest::newRow("04 for a non-member") << "" << "04" << "01" << ""
        << "" << "04" << "위임장" << "200" << "00" << 1;
    QTest::newRow("04 not for a member") << "" << "04" << "01" << "0010010001"
        << "0010010001" << "00" << "정회원" << "100" << "00" << 1;
    // A member's booking does not make an unnamed visitor a member: he gets charge 95 as
    // companion, while the row below, with the member's own number typed, keeps 00.
    QTest::newRow("00: a companion") << "" << "00" << "01" << ""
        << "" << "95" << "회원동반" << "200" << "00" << 1;
    QTest::newRow("00: the member himself") << "" << "00" << "01" << "0010010001"
        << "0010010001" << "00" << "정회원" << "100" << "00" << 1;
    QTest::newRow("01: a member priced as one keeps his kind") << "" << "01" << "01" << "1020050005"
        << "1020050005" << "01" << "부회원" << "100" << "00" << 1;
    // The plain result of pricing an empty member number, against which the effect of the bookings
    // above can be read.
    QTest::newRow("no booking: pricing alone") << "-" << "" << "" << ""
        << "" << "10" << "비회원" << "200" << "00" << 1;
}

// Leaving the member number prices the visitor, then the slot's booking may
// override the member number, the charge kind and the guest type.
void TestHai010::reservationRemapping()
{
    QFETCH(QString, rsvMember);
    QFETCH(QString, rsvCharge);
    QFETCH(QString, rsvKind);
    QFETCH(QString, typed);
    QFETCH(QString, member);
    QFETCH(QString, charge);
    QFETCH(QString, chargeName);
    QFETCH(QString, guestType);
    QFETCH(QString, rate);
    QFETCH(int, pricings);
    // Both are added for every data row. The first is the account of the 44 case, the second a
    // member whose own kind is 01; they have to exist before the pricing looks for them.
    addMember(db(), "4400000001", "하늬상사", "20");
    addMember(db(), "1020050005", "정부원", "01");
    // 0700 on the OUT course is free in the standard data, so this is the only booking of the
    // slot, and with a dash the slot stays free.
    if (rsvMember != QLatin1String("-"))
        addBooking(db(), {"R0009", "OC", "0700", "예약자", rsvMember, rsvCharge, "RV", rsvKind});
    // The recorder notes the arguments of each pricing call. It is declared before the override,
    // so it is still there when the override is taken back at the end of the test.
    Recorder pricing{QStringLiteral("PR_HZI010_01")};
    ProcedureRegistry::Override wrapped(pricing.wrap());
    std::unique_ptr<TfrmHAI010> f(openScreen());
    chooseSlot(*f, "OC", "0700");
    // Forgets the calls made while the slot was being chosen, so that the count covers only the
    // leaving of the member number.
    pricing.calls.clear();
    ScriptScope script;
    // A message is let through here and then checked to be absent, so a failure shows the text of
    // the message that came up.
    script->allow(QStringLiteral("info"));
    typeInto(f->edtMemberNo, typed);
    QTest::keyClick(f->edtMemberNo, Qt::Key_Tab);
    QVERIFY2(script->texts(QStringLiteral("info")).isEmpty(), qPrintable(script->texts(QStringLiteral("info")).join(u'/')));
    QCOMPARE(f->edtMemberNo->text(), member);
    QCOMPARE(f->edtChargeCode->text(), charge);
    QCOMPARE(f->wlbChargeCodeName->text(), chargeName);
    QCOMPARE(f->edtGuestType->text(), guestType);
    QCOMPARE(f->edtRateCode->text(), rate);
    QCOMPARE(pricing.calls.size(), pricings);
    // the row holds what the fields show
    const MemGridModel* rows = f->rgrGrid->memModel();
    QCOMPARE(rows->cell(0, TfrmHAI010::colMemberNo), member);
    QCOMPARE(rows->cell(0, TfrmHAI010::colChargeGubun), charge);
    QCOMPARE(rows->cell(0, TfrmHAI010::colGuestType), guestType);
}

// Typing a name: the member number goes (an event number stays) and the
// round kind is 18 holes again, without pricing.
void TestHai010::nameChangeResetsMemberAndRound()
{
    Recorder pricing{QStringLiteral("PR_HZI010_01")};
    ProcedureRegistry::Override wrapped(pricing.wrap());
    std::unique_ptr<TfrmHAI010> f(openScreen());
    chooseSlot(*f, "IC", "0714");
    // Starting values that the typed name must undo: a member number and a round kind other than
    // A2.
    f->edtMemberNo->setText(QStringLiteral("0010010001"));
    f->cboRound->setValue(QStringLiteral("A1"));
    pricing.calls.clear();
    typeInto(f->edtComeName, QStringLiteral("김"));
    QCOMPARE(f->edtMemberNo->text(), QString());
    QCOMPARE(f->cboRound->value(), QStringLiteral("A2"));
    QCOMPARE(f->rgrGrid->memModel()->cell(0, TfrmHAI010::colRoundGubun), QStringLiteral("A2"));
    // A number that begins with 41 belongs to an event and not to the person, so a new name leaves
    // it alone.
    f->edtMemberNo->setText(QStringLiteral("4126050601"));
    typeInto(f->edtComeName, QStringLiteral("이"));
    QCOMPARE(f->edtMemberNo->text(), QStringLiteral("4126050601"));
    // Covers both name changes: neither may have called the pricing.
    QVERIFY(pricing.calls.isEmpty());
    // choosing another round kind (the clerk's pick) prices again
    f->cboRound->setFocus();
    f->cboRound->setCurrentIndex(0);
    // QComboBox emits activated only for a choice by the user and not for setCurrentIndex(), so
    // the test sends the signal itself.
    emit f->cboRound->activated(0);
    QCOMPARE(pricing.calls.size(), 1);
    QCOMPARE(pricing.calls[0].value("AROUND_GUBUN"), QStringLiteral("A1"));
}

namespace {
const QString kDeleteQuestion = QStringLiteral("현재 자료를 삭제하시겠습니까?");

// Two visitors typed on the IN course's free tee time, lockers 101 and 102.
TfrmHAI010* twoVisitors(ScriptedInteraction& script)
{
    // The caller takes ownership of the returned form. The script has to be open already, since
    // taking the two lockers goes through it.
    TfrmHAI010* f = openScreen();
    chooseSlot(*f, "IC", "0700");
    enterVisitor(*f, script, QStringLiteral("손님하나"), QStringLiteral("101"));
    f->bbtAdd->click();
    enterVisitor(*f, script, QStringLiteral("손님둘"), QStringLiteral("102"));
    return f;
}
} // namespace

// The board gives up the row's previous locker when it was this desk's mark.
void TestHai010::anotherLockerGivesUpTheFirst()
{
    ScriptScope script;
    std::unique_ptr<TfrmHAI010> f(openScreen());
    chooseSlot(*f, "IC", "0700");
    enterVisitor(*f, *script, QStringLiteral("손님하나"), QStringLiteral("101"));
    // MemData_Lock lists the lockers this desk has marked. A marked locker has state M in the
    // database and returns to V when given up; list and database must change together.
    QCOMPARE(f->MemData_Lock, QStringList{"101"});
    QCOMPARE(m_clerk->lockerStat("101"), QStringLiteral("M"));
    QCOMPARE(f->edtLockerSeq->text(), QStringLiteral("1"));
    // The answer for the board is set before the click, as the board opens during it.
    onBoardTake(*script, QStringLiteral("102"));
    f->sbtLockerNo->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(f->MemData_Lock, QStringList{"102"});
    QCOMPARE(m_clerk->lockerStat("101"), QStringLiteral("V"));
    QCOMPARE(m_clerk->lockerStat("102"), QStringLiteral("M"));
    QCOMPARE(f->edtLockerNo->text(), QStringLiteral("102"));
    // who paid for himself pays on the new locker
    QCOMPARE(f->edtJibulLockerNo->text(), QStringLiteral("102"));
    QCOMPARE(f->edtJibulLockerSeq->text(), QStringLiteral("1"));
}

void TestHai010::deletingANewRowGivesUpItsLockerAtOnce()
{
    // The script is declared before the form and so outlives it, which leaves it in place while
    // the form is being destroyed.
    ScriptScope script;
    std::unique_ptr<TfrmHAI010> f(twoVisitors(*script));
    QCOMPARE(f->MemData_Lock, (QStringList{"101", "102"}));
    // Entering the visitors left the second row current. It is complete, so the move to the first
    // is allowed.
    f->rgrGrid->setCurrentRow(0);
    QCOMPARE(f->rgrGrid->currentRow(), 0);
    script->expectYesNo(kDeleteQuestion, true);
    f->bbtDelete->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    const MemGridModel* rows = f->rgrGrid->memModel();
    QCOMPARE(rows->rowCount(), 1);
    QCOMPARE(rows->cell(0, TfrmHAI010::colLockerNo), QStringLiteral("102"));
    // The remaining visitor moves up from sequence 2 to 1, so the numbers have no gap.
    QCOMPARE(rows->cell(0, TfrmHAI010::colComeSeq), QStringLiteral("1"));
    QCOMPARE(f->MemData_Lock, QStringList{"102"});
    QCOMPARE(m_clerk->lockerStat("101"), QStringLiteral("V"));
    // Only the deleted row's mark goes; the other visitor's locker stays held.
    QCOMPARE(m_clerk->lockerStat("102"), QStringLiteral("M"));
    QVERIFY(f->ChangeLog->rowCount() == 0);   // nothing of a row never saved is sent
}

void TestHai010::cancelAsksFirst_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("No changes nothing") << false;
    QTest::newRow("Yes gives everything up") << true;
}

void TestHai010::cancelAsksFirst()
{
    QFETCH(bool, answer);
    ScriptScope script;
    std::unique_ptr<TfrmHAI010> f(twoVisitors(*script));
    // Taken before the question, so that the whole row can be compared after a No, not just its
    // locker.
    const QStringList rowsBefore = f->rgrGrid->memModel()->rowCells(1);
    script->expectYesNo(kCancelQuestion, answer);
    f->bbtCancel->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    if (!answer) {
        QCOMPARE(f->rgrGrid->memModel()->rowCount(), 2);
        QCOMPARE(f->rgrGrid->memModel()->rowCells(1), rowsBefore);
        QCOMPARE(f->MemData_Lock, (QStringList{"101", "102"}));
        QCOMPARE(m_clerk->lockerStat("101"), QStringLiteral("M"));
        QCOMPARE(f->RsvInfo.ComeTime, QStringLiteral("0700"));
        // The three IN times 0700, 0707 and 0714 are still loaded, so the clerk can go on where he
        // was.
        QCOMPARE(f->rgrInCourse->memModel()->rowCount(), 3);
        QVERIFY(!f->inSearchMode());
        return;
    }
    // Yes puts the screen back to its state before the search: marks released, sheets and rows
    // empty, no tee time chosen.
    QVERIFY(f->MemData_Lock.isEmpty());
    QCOMPARE(m_clerk->lockerStat("101"), QStringLiteral("V"));
    QCOMPARE(m_clerk->lockerStat("102"), QStringLiteral("V"));
    QCOMPARE(f->rgrInCourse->memModel()->rowCount(), 0);
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 0);
    QVERIFY(f->RsvInfo.ComeTime.isEmpty());
    QVERIFY(f->inSearchMode());
}

// Another tee time drops the rows typed here, and with them their marks.
void TestHai010::anotherTeeTimeGivesUpTheMarks()
{
    ScriptScope script;
    std::unique_ptr<TfrmHAI010> f(twoVisitors(*script));
    chooseSlot(*f, "IC", "0714");
    QVERIFY(f->MemData_Lock.isEmpty());
    QCOMPARE(m_clerk->lockerStat("101"), QStringLiteral("V"));
    QCOMPARE(m_clerk->lockerStat("102"), QStringLiteral("V"));
    // The two typed rows are replaced by the single blank row of the new slot, although 0714 has a
    // booking: that is copied only on Enter.
    QCOMPARE(f->rgrGrid->memModel()->rowCount(), 1);
    QVERIFY(f->IsBlankRow(0));
}

void TestHai010::closingGivesUpTheMarks_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("stays open") << false;
    QTest::newRow("closed") << true;
}

void TestHai010::closingGivesUpTheMarks()
{
    QFETCH(bool, answer);
    ScriptScope script;
    std::unique_ptr<TfrmHAI010> f(twoVisitors(*script));
    // The question contains a carriage return between its two sentences, which the expected text
    // has to match.
    script->expectYesNo(QStringLiteral("변경된 자료가 있습니다.\r정말 종료하시겠습니까?"), answer);
    f->bbtClose->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(f->isVisible(), !answer);
    // After a Yes the form is destroyed before the lockers are read, so the states are those it
    // leaves behind. After a No it is still alive and must go on holding its marks.
    if (answer)
        f.reset();
    QCOMPARE(m_clerk->lockerStat("101"), QString(answer ? "V" : "M"));
    QCOMPARE(m_clerk->lockerStat("102"), QString(answer ? "V" : "M"));
}

// When the search returns a bearer name, that name replaces the typed one in the field; when it
// returns none, the member's name stays.
void TestHai010::namesakesOpenTheMemberSearch_data()
{
    QTest::addColumn<QString>("bearer");
    QTest::addColumn<QString>("name");
    QTest::newRow("a member") << "" << "김민준";
    QTest::newRow("a bearer membership's user") << "실사용자" << "실사용자";
}

// One active member of the name: his number at once; two: the member
// search, whose choice is priced.
void TestHai010::namesakesOpenTheMemberSearch()
{
    QFETCH(QString, bearer);
    QFETCH(QString, name);
    Recorder pricing{QStringLiteral("PR_HZI010_01")};
    ProcedureRegistry::Override wrapped(pricing.wrap());
    std::unique_ptr<TfrmHAI010> f(openScreen());
    chooseSlot(*f, "IC", "0714");
    // Only one member has this name, so his number is filled in with no search dialog scripted.
    typeInto(f->edtComeName, QStringLiteral("이서연"));
    tabOut();
    QCOMPARE(f->edtMemberNo->text(), QStringLiteral("0010020002"));

    // A second member with the same name makes the number ambiguous. He is added while the screen
    // is open, so the look-up has to read the database when the field is left.
    addMember(db(), "0010030003", "김민준", "01");
    typeInto(f->edtComeName, QStringLiteral("김민준"));
    ScriptScope script;
    QString searched;
    // Plays the clerk in the dialog: it notes the name the search was opened with, sets the chosen
    // member as the dialog's result and accepts.
    script->onDialog(QStringLiteral("frmHZH010"), [&](QDialog& d) {
        auto& dlg = static_cast<TfrmHZH010&>(d);
        searched = dlg.edtMemberName->text();
        dlg.MemberNo = QStringLiteral("0010030003");
        dlg.MemberName = QStringLiteral("김민준");
        dlg.BearerName = bearer;
        return int(QDialog::Accepted);
    });
    pricing.calls.clear();
    tabOut();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(searched, QStringLiteral("김민준"));
    QCOMPARE(f->edtComeName->text(), name);
    QCOMPARE(f->edtMemberNo->text(), QStringLiteral("0010030003"));
    QVERIFY(!pricing.calls.isEmpty());
    // The first pricing must already carry the chosen number; one made before the choice would
    // show another number here.
    QCOMPARE(pricing.calls.first().value("AMEMBER_NO"), QStringLiteral("0010030003"));
    QCOMPARE(f->edtChargeCode->text(), QStringLiteral("01"));
}

void TestHai010::lockerBoardNeedsTheSex()
{
    std::unique_ptr<TfrmHAI010> f(openScreen());
    chooseSlot(*f, "IC", "0714");
    // No sex chosen. The board must not open without it, so the only thing scripted is the
    // message.
    f->cboSex->setItemIndex(-1);
    ScriptScope script;
    script->expectInfo(QStringLiteral("성별을(를) 정확히 입력하십시오."));
    f->sbtLockerNo->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));   // no board
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->cboSex));
    // leaving the empty field opens no board either
    QTest::keyClick(f->cboSex, Qt::Key_Tab);
    // Checked again after leaving the field: neither a second message nor a board may have come
    // up.
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// A locker taken with the button, the pay-locker field still empty: he pays
// for himself, as when the field is left empty, and the save asks no more.
void TestHai010::lockerFromTheButtonFillsAnEmptyPayLocker()
{
    std::unique_ptr<TfrmHAI010> f(openScreen());
    chooseSlot(*f, "IC", "0700");
    typeInto(f->edtComeName, QStringLiteral("손님하나"));
    tabOut();   // -> member number (leaving it prices the visitor)
    // The starting condition of this test: pricing the visitor has not filled the pay locker, so
    // whatever it holds later comes from the button.
    QVERIFY(f->edtJibulLockerNo->text().isEmpty());
    ScriptScope script;
    onBoardTake(*script, QStringLiteral("101"));
    f->sbtLockerNo->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(f->edtLockerNo->text(), QStringLiteral("101"));
    QCOMPARE(f->edtJibulLockerNo->text(), QStringLiteral("101"));
    QCOMPARE(f->edtJibulLockerSeq->text(), QStringLiteral("1"));
    const MemGridModel* rows = f->rgrGrid->memModel();
    QCOMPARE(rows->cell(0, TfrmHAI010::colJibulLockerNo), QStringLiteral("101"));
    QCOMPARE(rows->cell(0, TfrmHAI010::colJibulLockerSeq), QStringLiteral("1"));
    // F2 passes the row check and comes to the save question
    script->expectYesNo(kSaveQuestion, false);
    QTest::keyClick(f.get(), Qt::Key_F2);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// A walk with Tab and Shift+Tab round the visitor's fields, the tee sheets
// and back: the field with the focus is the one painted, never a second one
// left painted where a tee sheet took the focus.
void TestHai010::oneFieldShowsTheFocus()
{
    std::unique_ptr<TfrmHAI010> f(openScreen());
    chooseSlot(*f, "IC", "0707");
    ScriptScope script;
    // Passing through the fields may bring up messages, questions or dialogs. They do not matter
    // to this test and are let through so that the walk can go on.
    for (const char* kind : {"info", "error", "yesno", "confirm", "dialog"})
        script->allow(QString::fromLatin1(kind));
    f->wnePostCady->setFocus(Qt::TabFocusReason);
    QVERIFY2(fieldsShowingFocus(f.get()) == QList<QWidget*>{f->wnePostCady}, qPrintable(focusMarkProblem(f.get())));
    // Notes whether the walk reached a tee sheet. Without that the test would pass and prove
    // nothing about the case it is meant for.
    bool teeSheet = false;
    for (int step = 0; step < 40; ++step) {
        // Steps 0 to 19 go forward and 20 to 39 back, so the sheets are left in both directions.
        const bool back = step >= 20;
        // The key goes to whatever has the focus at this step. Shift+Tab reaches a Qt widget as
        // Key_Backtab, not as Key_Tab with a modifier alone.
        QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        // Lets pending events finish first, so that the marks are compared once the focus has
        // settled.
        QApplication::processEvents();
        teeSheet = teeSheet || QApplication::focusWidget() == f->rgrInCourse || QApplication::focusWidget() == f->rgrOutCourse;
        const QString problem = focusMarkProblem(f.get());
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("step %1: ").arg(step) + problem));
    }
    QVERIFY(teeSheet);
}

QTEST_MAIN(TestHai010)
#include "tst_hai010.moc"
