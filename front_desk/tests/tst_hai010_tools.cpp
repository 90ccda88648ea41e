// Check-in side tools: the game information of the slot, the booking's
// remarks, rentals, the fee change and its audit value, package coupons,
// the reservation check, member photos, locker tags; and the closed day and
// the settled team.
#include "DataModule.h"
#include "HAH011.h"
#include "HZH020.h"
#include "HZH030.h"
#include "HZH050.h"
#include "support/Hai010Fixture.h"
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QToolButton>

using namespace hai010;

namespace {
// Both texts are matched against the information box shown after F10 and F11, so a change of
// wording on the screen has to be made here as well.
const QString kRoundConfirmed = QStringLiteral("경기진행정보가 정상적으로 확정처리 되었습니다");
const QString kRoundCancelled = QStringLiteral("경기진행정보가 정상적으로 취소처리 되었습니다");

// A stored team on the member booking IN 0707: lockers 100 (a woman), 101 and 400.
void storedTeam(TestDb& db, const QString& payYn = "N")
{
    // Columns are locker, name and SEX_GUBUN. The order matters: it gives COME_SEQ 1 to 3, and the
    // tests select the same people as grid rows 0 to 2, so row 1 is 박민수 with locker 101.
    const char* rows[][3] = {{"100", "김여사", "2"}, {"101", "박민수", "1"}, {"400", "박손님", "1"}};
    int seq = 0;
    for (const auto& r : rows) {
        ++seq;
        // payYn reaches the second row only, locker 101; the other two stay "N". A test passing
        // "Y" therefore gets a team with one settled member, not three. The JIBUL_LOCKER columns
        // repeat the row's own locker and sequence.
        db.insert("HA010MS", {{"SALE_DATE", kDay}, {"LOCKER_NO", r[0]}, {"LOCKER_SEQ", "1"}, {"COME_COURSE", "IC"},
                              {"COME_TIME", "0707"}, {"COME_SEQ", QString::number(seq)}, {"COME_NAME", r[1]},
                              {"JIBUL_LOCKER_NO", r[0]}, {"JIBUL_LOCKER_SEQ", "1"}, {"CHARGE_GUBUN", "10"},
                              {"RATE_GUBUN", "00"}, {"ROUND_GUBUN", "A2"}, {"DOME_GUBUN", "1"}, {"SEX_GUBUN", r[2]},
                              {"GUEST_TYPE", "200"}, {"BUSINESS_GUBUN", "01"}, {"DETAIL_GUBUN", "1"},
                              {"RSV_NO", "R0002"}, {"PAY_YN", seq == 2 ? payYn : QStringLiteral("N")}});
        // An UPDATE, so the lockers must already be in HA200MS from the fixture; for a number not
        // stored there it would change nothing.
        db.exec("UPDATE HA200MS SET LOCKER_STAT = 'I' WHERE LOCKER_NO = :N", {{"N", r[0]}});
    }
    // the terms its cart fee was set with
    db.insert("HA013MS", {{"SALE_DATE", kDay}, {"COME_COURSE", "IC"}, {"COME_TIME", "0707"}, {"CART_CNT", "1"},
                          {"CART_DC", "0"}});
}
} // namespace

// Each test runs against its own Clerk and database. The two recorders are members that live for
// the whole run, so init has to empty them; they wrap the round and cart procedures so that tests
// can look at the parameters sent as well as at the stored rows.
class TestHai010Tools : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        registerStandIns();
    }
    void init()
    {
        // Comes first because db() dereferences m_clerk; a test body can store rows as soon as
        // init is done.
        m_clerk = std::make_unique<Clerk>();
        m_round.calls.clear();
        // gameInformationFailures sets this to 1. Without the reset the next test's first round
        // call would fail too.
        m_round.failAt = 0;
        m_cart.calls.clear();
        m_overrides.clear();
        m_overrides.push_back(std::make_unique<ProcedureRegistry::Override>(m_round.wrap()));
        m_overrides.push_back(std::make_unique<ProcedureRegistry::Override>(m_cart.wrap()));
    }
    void cleanup()
    {
        // Taken down in the reverse order of init: the overrides go while the Clerk still exists.
        // QtTest runs cleanup after a failed test as well, so a failure does not leave the
        // wrappers registered.
        m_overrides.clear();
        m_clerk.reset();
    }

    void gameInformationConfirmedAndCancelled();
    void gameInformationFailures_data();
    void gameInformationFailures();
    void remarksSaved();
    void remarksRefusedKeepTheTeam();
    void rentalsOfAStoredVisitorOnly();
    void feeChangeAuditValueGoesToThatSlotsFirstSave();
    void feeChangeDeclinedOpensNothing();
    void couponsOfTheShownBooking();
    void reservationCheckAndPhotos();
    void lockerTags();
    void allLockerTags();
    void closedDay();
    void settledTeamIsReadOnly();

private:
    std::unique_ptr<Clerk> m_clerk;
    Recorder m_round{QStringLiteral("PR_HAI010_04")};
    Recorder m_cart{QStringLiteral("PR_HAI010_03")};
    std::vector<std::unique_ptr<ProcedureRegistry::Override>> m_overrides;
    // Valid only between init and cleanup, while m_clerk is set.
    TestDb& db() { return *m_clerk->db; }
};

void TestHai010Tools::gameInformationConfirmedAndCancelled()
{
    std::unique_ptr<TfrmHAI010> f(openScreen());
    chooseSlot(*f, "IC", "0707");
    QVERIFY(f->sbtRoundSave->isEnabled());
    QVERIFY(!f->sbtRoundDelete->isEnabled());
    // The starting state of a slot with no stored round: save offered, delete not, animation
    // running. The two buttons are checked as opposites throughout this test, and the animation
    // follows the save button.
    QVERIFY(f->isRoundAnimating());
    // Two differs from the 1 that the 0714 slot shows further down, so the reload check cannot
    // pass on a value left in the field.
    f->wnePostCady->setValue(2);
    ScriptScope script;
    script->expectInfo(kRoundConfirmed);
    // The key goes to the form and not to a button, which tests the shortcut itself.
    QTest::keyClick(f.get(), Qt::Key_F10);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(m_round.calls.size(), 1);
    // The same procedure serves both directions: status 2 confirms here, and 3 cancels after F11.
    QCOMPARE(m_round.calls[0].value("APOST_STATUS"), QStringLiteral("2"));
    QCOMPARE(m_round.calls[0].value("APOST_CADY_CNT"), QStringLiteral("2"));
    QCOMPARE(m_round.calls[0].value("APOST_CART_CNT"), QStringLiteral("1"));
    QCOMPARE(m_round.calls[0].value("APOST_TIME"), QStringLiteral("0707"));
    QCOMPARE(db().count("HA011MS", "POST_DATE = :D AND POST_COURSE = 'IC' AND POST_TIME = '0707'", {{"D", kDay}}), 2);
    QVERIFY(!f->sbtRoundSave->isEnabled());
    QVERIFY(f->sbtRoundDelete->isEnabled());
    QVERIFY(!f->isRoundAnimating());
    // F10 does nothing while its button is disabled
    QTest::keyClick(f.get(), Qt::Key_F10);
    QCOMPARE(m_round.calls.size(), 1);
    // loading the slot again reads the state and the caddie count from its places
    chooseSlot(*f, "IC", "0714");
    QCOMPARE(f->wnePostCady->value(), qint64(1));
    chooseSlot(*f, "IC", "0707");
    QVERIFY(f->sbtRoundDelete->isEnabled());
    QCOMPARE(f->wnePostCady->value(), qint64(2));

    script->expectInfo(kRoundCancelled);
    QTest::keyClick(f.get(), Qt::Key_F11);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(m_round.calls.last().value("APOST_STATUS"), QStringLiteral("3"));
    // Counted without a condition: cancelling has to remove the rows, not just mark them.
    QCOMPARE(db().count("HA011MS"), 0);
    QVERIFY(f->sbtRoundSave->isEnabled());
    QVERIFY(!f->sbtRoundDelete->isEnabled());
    QVERIFY(f->isRoundAnimating());
}

void TestHai010Tools::gameInformationFailures_data()
{
    QTest::addColumn<bool>("raises");
    QTest::addColumn<QString>("text");
    // The two rows reach the failure differently: "refused" by a caddie count of 0, below the
    // minimum of 1, and "raises" by a valid count of 1 with the recorder told to fail.
    QTest::newRow("refused") << false << "캐디는 1명부터, 캐디와 카트는 4까지 배치할 수 있습니다";
    QTest::newRow("raises") << true << "경기진행정보 생성중 오류가 발생했습니다";
}

void TestHai010Tools::gameInformationFailures()
{
    QFETCH(bool, raises);
    QFETCH(QString, text);
    std::unique_ptr<TfrmHAI010> f(openScreen());
    chooseSlot(*f, "IC", "0707");
    f->wnePostCady->setValue(raises ? 1 : 0);
    // failAt 1 makes the first call fail; 0 means no forced failure, so in the "refused" case the
    // message comes from the count alone.
    m_round.failAt = raises ? 1 : 0;
    ScriptScope script;
    script->expectInfo(text);
    f->sbtRoundSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // After either failure the screen must look as it did before the click, with save still
    // offered so that the clerk can try again, and no round row left behind.
    QVERIFY(f->sbtRoundSave->isEnabled());
    QVERIFY(!f->sbtRoundDelete->isEnabled());
    QCOMPARE(db().count("HA011MS"), 0);
}

void TestHai010Tools::remarksSaved()
{
    // The package row must exist beforehand: the test reads FOOD_YN back from this row of the same
    // booking.
    db().insert("CA022MS", {{"RSV_NO", "R0002"}, {"COUPON_NO", "C1"}, {"PKG_RSV_NO", "P1"}});
    std::unique_ptr<TfrmHAI010> f(openScreen());
    chooseSlot(*f, "IC", "0707");
    ScriptScope script;
    // Emptied explicitly, so the refusal does not depend on whether the booking brought remarks
    // with it.
    f->memRsvRemark->clear();
    script->expectInfo(QStringLiteral("저장할 참고사항을 먼저 입력하십시요"));
    f->sbtRemarkSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));

    f->memRsvRemark->setPlainText(QStringLiteral("우천시 식사 이용"));
    f->chk_PkgFoodYN->setChecked(true);
    f->sbtRemarkSave->click();
    // No box is scripted for the successful save, so this verify also expects that none appeared.
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(db().scalar("SELECT REMARKS FROM CA020MS WHERE RSV_NO = 'R0002'"), QStringLiteral("우천시 식사 이용"));
    QCOMPARE(db().scalar("SELECT FOOD_YN FROM CA022MS WHERE RSV_NO = 'R0002'"), QStringLiteral("Y"));
    // the tee sheet read again, the same tee time chosen
    QCOMPARE(f->rgrInCourse->currentRow(), teeRow(*f, "IC", "0707"));
    // The tee sheet's own remarks cell is compared, which shows that the list was read again after
    // the save and not only the edit field kept.
    QCOMPARE(f->rgrInCourse->memModel()->cell(f->rgrInCourse->currentRow(), TfrmHAI010::teeRemarks),
             QStringLiteral("우천시 식사 이용"));
    QVERIFY(!frmZZD000()->inTransaction());
}

// A walk-in tee time has no booking to keep remarks with: refused in the
// failure box, and the team typed so far stays on the screen.
void TestHai010Tools::remarksRefusedKeepTheTeam()
{
    std::unique_ptr<TfrmHAI010> f(openScreen());
    chooseSlot(*f, "IC", "0700");
    ScriptScope script;
    enterVisitor(*f, *script, QStringLiteral("손님"), QStringLiteral("101"));
    f->memRsvRemark->setPlainText(QStringLiteral("메모"));
    // This refusal comes through the error box with the cause appended, unlike the empty remark,
    // which is answered by an information box.
    script->expectError(QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r예약번호가 없습니다. 내장객 저장후 처리하십시요"));
    f->sbtRemarkSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(f->rgrGrid->memModel()->cell(0, TfrmHAI010::colComeName), QStringLiteral("손님"));
    // The typed row, its locker in MemData_Lock and the chosen tee time are checked together;
    // reloading the slot on failure would lose the unsaved visitor.
    QCOMPARE(f->MemData_Lock, QStringList{"101"});
    QCOMPARE(f->rgrInCourse->currentRow(), teeRow(*f, "IC", "0700"));
    QVERIFY(!frmZZD000()->inTransaction());
}

void TestHai010Tools::rentalsOfAStoredVisitorOnly()
{
    storedTeam(db());
    std::unique_ptr<TfrmHAI010> f(openScreen());
    chooseSlot(*f, "IC", "0707");
    ScriptScope script;
    f->rgrGrid->setCurrentRow(1);
    script->onDialog(QStringLiteral("frmHZH030"), [&](QDialog& d) {
        auto& r = static_cast<TfrmHZH030&>(d);
        // QCOMPARE leaves the enclosing function with a bare return, which does not compile in a
        // lambda returning int. The inner void lambda takes that return, and the dialog still gets
        // its result if a comparison fails.
        [&] {
            QCOMPARE(r.LockerNo, QStringLiteral("101"));
            QCOMPARE(r.LockerSeq, QStringLiteral("1"));
            QCOMPARE(r.ComeCourse, QStringLiteral("IC"));
            QCOMPARE(r.ComeTime, QStringLiteral("0707"));
            QCOMPARE(r.GuestType, QStringLiteral("200"));
            QCOMPARE(r.wlbComeName->text(), QStringLiteral("박민수"));
        }();
        return int(QDialog::Rejected);
    });
    f->bbtRent->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));

    // The new row is tried in two stages: with a name but no locker it is refused as incomplete,
    // then with locker 105 it is complete but still refused because it has not been saved.
    f->bbtAdd->click();
    typeInto(f->edtComeName, QStringLiteral("새손님"));
    script->expectInfo(QStringLiteral("내장객명, 락카번호를 먼저 등록후 처리하십시요"));
    f->bbtRent->click();
    f->edtLockerNo->setText(QStringLiteral("105"));
    script->expectInfo(QStringLiteral("현재 편집중인 자료입니다. 저장후 처리하십시요"));
    f->bbtRent->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

// The fee change of a locker being settled: after Yes, the next save of the
// slot that holds the locker sends locker and sequence as the cart fee's
// AU_IP, once; a save of another slot in between does not use it.
void TestHai010Tools::feeChangeAuditValueGoesToThatSlotsFirstSave()
{
    storedTeam(db());
    // An unpaid HA070MS row for locker 101 is what makes the locker count as being settled and
    // brings up the question before the fee dialog.
    db().insert("HA070MS", {{"SALE_DATE", kDay}, {"LOCKER_NO", "101"}, {"LOCKER_SEQ", "1"}, {"PAY_NO", "1"},
                            {"PAY_ENTR_AMT", "50000"}, {"PAY_YN", "N"}});
    std::unique_ptr<TfrmHAI010> f(openScreen());
    chooseSlot(*f, "IC", "0707");
    f->rgrGrid->setCurrentRow(1);
    ScriptScope script;
    script->expectYesNo(QStringLiteral("정산중인 락카입니다. 요금변경 하시겠습니까?"), true);
    script->onDialog(QStringLiteral("frmHZH050"), [&](QDialog& d) {
        auto& dlg = static_cast<TfrmHZH050&>(d);
        [&] {
            QCOMPARE(dlg.LockerNo, QStringLiteral("101"));
            QCOMPARE(dlg.BeforeChargeGubun, QStringLiteral("10"));
            QCOMPARE(dlg.cboCharge->value(), QStringLiteral("10"));
            QCOMPARE(dlg.cboRound->value(), QStringLiteral("A2"));
        }();
        dlg.cboRound->setValue(QStringLiteral("A1"));
        // Stands for what the clerk picks in the dialog. The first two entries, code 88 and its
        // name, must arrive in the charge fields of the form, while the round comes from cboRound,
        // set to A1 just before.
        dlg.ChargeInfo = {"88", "조조할인", "00", "해당없음", "200", "비회원", "01", "주중1", "1", "1부", "90000", ""};
        return int(QDialog::Accepted);
    });
    f->sbtChargeChange->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // Locker and sequence joined without a separator: "101" and "1" give "1011".
    QCOMPARE(gAuditIpOverride, QStringLiteral("1011"));
    QCOMPARE(f->edtChargeCode->text(), QStringLiteral("88"));
    QCOMPARE(f->wlbChargeCodeName->text(), QStringLiteral("조조할인"));
    QCOMPARE(f->cboRound->value(), QStringLiteral("A1"));
    QCOMPARE(f->rgrGrid->memModel()->cell(1, TfrmHAI010::colChargeGubun), QStringLiteral("88"));

    // another slot's save first: the workstation's address, the value kept
    chooseSlot(*f, "IC", "0714");
    // Locker 105 is not the one the value was set for, so this save must leave the global
    // untouched.
    enterVisitor(*f, *script, QStringLiteral("홍길동"), QStringLiteral("105"));
    script->expectYesNo(kSaveQuestion, true);
    f->bbtSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(m_cart.calls.last().value("AU_IP"), QStringLiteral("10.1.2.4"));
    QCOMPARE(gAuditIpOverride, QStringLiteral("1011"));

    // the slot of the locker: its first save sends it, then it is gone
    chooseSlot(*f, "IC", "0707");
    f->rgrGrid->setCurrentRow(1);
    script->expectYesNo(QStringLiteral("정산중인 락카입니다. 요금변경 하시겠습니까?"), true);
    script->onDialog(QStringLiteral("frmHZH050"), [&](QDialog& d) {
        auto& dlg = static_cast<TfrmHZH050&>(d);
        dlg.ChargeInfo = {"88", "조조할인", "00", "해당없음", "200", "비회원", "01", "주중1", "1", "1부", "90000", ""};
        return int(QDialog::Accepted);
    });
    f->sbtChargeChange->click();   // the change has to be typed again: the slot was reloaded
    script->expectYesNo(kSaveQuestion, true);
    f->bbtSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(m_cart.calls.last().value("AU_IP"), QStringLiteral("1011"));
    QVERIFY(gAuditIpOverride.isEmpty());
    QCOMPARE(db().scalar("SELECT CHARGE_GUBUN FROM HA010MS WHERE LOCKER_NO = '101'"), QStringLiteral("88"));
    QCOMPARE(m_cart.calls.last().value("ACART_CNT"), QStringLiteral("1"));   // the team's own terms
    // saved again with nothing changed: no cart fee, so no audit value either
    const qsizetype calls = m_cart.calls.size();
    script->expectYesNo(kSaveQuestion, true);
    f->bbtSave->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(m_cart.calls.size(), calls);
}

void TestHai010Tools::feeChangeDeclinedOpensNothing()
{
    storedTeam(db());
    db().insert("HA070MS", {{"SALE_DATE", kDay}, {"LOCKER_NO", "101"}, {"LOCKER_SEQ", "1"}, {"PAY_NO", "1"},
                            {"PAY_ENTR_AMT", "50000"}, {"PAY_YN", "N"}});
    // The global is not reset by init, so the test sets its own leftover. Answering No must clear
    // it, or a later save could send a value belonging to another request.
    gAuditIpOverride = QStringLiteral("9991");   // left from an earlier request
    std::unique_ptr<TfrmHAI010> f(openScreen());
    chooseSlot(*f, "IC", "0707");
    f->rgrGrid->setCurrentRow(1);
    ScriptScope script;
    script->expectYesNo(QStringLiteral("정산중인 락카입니다. 요금변경 하시겠습니까?"), false);
    f->sbtChargeChange->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));   // no dialog came
    QVERIFY(gAuditIpOverride.isEmpty());
    QCOMPARE(f->edtChargeCode->text(), QStringLiteral("10"));

    // The order of the checks shows on a new row: the missing name is reported first, and only
    // once a name is typed does the missing charge come up.
    f->bbtAdd->click();
    script->expectInfo(QStringLiteral("내장객명 등록후 처리하십시요"));
    f->sbtChargeChange->click();
    typeInto(f->edtComeName, QStringLiteral("새손님"));
    script->expectInfo(QStringLiteral("요금설정후 처리하십시요"));
    f->sbtChargeChange->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
}

void TestHai010Tools::couponsOfTheShownBooking()
{
    std::unique_ptr<TfrmHAI010> f(openScreen());
    chooseSlot(*f, "IC", "0714");
    ScriptScope script;
    // Copied out inside the handler and compared afterwards, because the screen is only at hand
    // while the handler runs.
    QString rsvNo;
    script->onScreen(QStringLiteral("frmHAH011"), [&](TfrmZZI000& s) {
        rsvNo = static_cast<TfrmHAH011&>(s).RsvNo;
        return 0;
    });
    f->btnPkgCoupon->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(rsvNo, QStringLiteral("R0003"));
}

void TestHai010Tools::reservationCheckAndPhotos()
{
    std::unique_ptr<TfrmHAI010> f(openScreen());
    chooseSlot(*f, "IC", "0707");
    ScriptScope script;
    // Only the opening of this dialog is tested; verify below reports it if it never came.
    script->onDialog(QStringLiteral("frmHZH040"), [](QDialog&) { return int(QDialog::Rejected); });
    f->bbtRsvInfo->click();
    QString photosOf;
    script->onDialog(QStringLiteral("frmHZH020"), [&](QDialog& d) {
        photosOf = static_cast<TfrmHZH020&>(d).MemberNo;
        return int(QDialog::Rejected);
    });
    // Sent to the tee sheet grid, so the photos are asked for the chosen 0707 booking and not for
    // a visitor row.
    QTest::keyClick(f->rgrInCourse, Qt::Key_F1);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(photosOf, QStringLiteral("0010010001"));
}

void TestHai010Tools::lockerTags()
{
    storedTeam(db());
    std::unique_ptr<TfrmHAI010> f(openScreen());
    chooseSlot(*f, "IC", "0707");
    ScriptScope script;
    f->rgrGrid->setCurrentRow(0);
    f->sbtviewprint->click();
    f->rgrGrid->setCurrentRow(1);
    f->sbtviewprint->click();
    QCOMPARE(script->prints().size(), 2);
    const Page woman = script->prints()[0].page(0);
    // The prefix comes from SEX_GUBUN: 2 prints 여 and 1 prints 남, as the second tag shows.
    QCOMPARE(woman.textOf("qrlLockerNo"), QStringLiteral("여 K100"));
    QCOMPARE(woman.textOf("qrlComeName"), QStringLiteral("김여사 님"));
    QCOMPARE(woman.textOf("qrlComeDate"), QStringLiteral("2026-05-06"));
    QCOMPARE(woman.textOf("qrlComeCourse"), QStringLiteral("IN 코스"));
    // The stored codes are turned into readable text: IC becomes "IN 코스" and 0707 becomes "07:07
    // 티오프".
    QCOMPARE(woman.textOf("qrlComeTime"), QStringLiteral("07:07 티오프"));
    QCOMPARE(script->prints()[1].page(0).textOf("qrlLockerNo"), QStringLiteral("남 K101"));
    f->rgrGrid->setCurrentRow(2);
    script->expectError(QStringLiteral("400번부터는 출력할수 없습니다."));
    f->sbtviewprint->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(script->prints().size(), 2);
    // Tags go straight to the printer, with no preview on the way.
    QVERIFY(script->previews().isEmpty());
}

void TestHai010Tools::allLockerTags()
{
    storedTeam(db());
    std::unique_ptr<TfrmHAI010> f(openScreen());
    chooseSlot(*f, "IC", "0707");
    MemGridModel* rows = f->rgrGrid->memModel();
    const int none = rows->appendRow(MemGridModel::RowNew);   // a row without a locker
    rows->setCell(none, TfrmHAI010::colComeName, QStringLiteral("락카없음"));
    ScriptScope script;
    // With locker 400 selected the whole run is refused, although 100 and 101 could be printed:
    // the selected row is checked before anything is sent.
    f->rgrGrid->setCurrentRow(2);
    script->expectError(QStringLiteral("400번부터는 출력할수 없습니다."));
    f->sbtviewprint_All->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(script->prints().isEmpty());
    // From a printable row the same button works through the team and passes over locker 400 and
    // the row without a locker, with no message.
    f->rgrGrid->setCurrentRow(1);
    f->sbtviewprint_All->click();
    QStringList printed;
    for (const PageModel& p : script->prints())
        printed << p.page(0).textOf("qrlLockerNo");
    QCOMPARE(printed, (QStringList{"여 K100", "남 K101"}));
}

void TestHai010Tools::closedDay()
{
    // Stored before the screen is opened, since the buttons are checked right after opening,
    // without a slot being chosen.
    db().insert("HC010MS", {{"SALE_DATE", kDay}, {"CLOSE_YN", "Y"}});
    std::unique_ptr<TfrmHAI010> f(openScreen());
    QVERIFY(!f->inSearchMode());
    for (QPushButton* b : {f->bbtRent, f->bbtAdd, f->bbtDelete, f->bbtSave})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    ScriptScope script;
    script->expectInfo(QStringLiteral("선택하신 영업일자는 마감이 완료되었습니다"));
    QTest::keyClick(f->rgrInCourse, Qt::Key_Down);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    // The Down key must be refused outright: the message appears and the selection stays on the
    // first tee time.
    QCOMPARE(f->rgrInCourse->currentRow(), 0);
}

void TestHai010Tools::settledTeamIsReadOnly()
{
    // One settled member, locker 101, is enough to close the entire team to changes.
    storedTeam(db(), "Y");
    std::unique_ptr<TfrmHAI010> f(openScreen());
    chooseSlot(*f, "IC", "0707");
    QCOMPARE(f->wlbTeamInfo->text(), QStringLiteral("정산 완료 팀"));
    for (QPushButton* b : {f->bbtRent, f->bbtAdd, f->bbtDelete, f->bbtSave})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    // Moving to an unsettled slot must lift the lock again; a label or disabled button left over
    // would block a team that can still be edited.
    chooseSlot(*f, "IC", "0714");
    QVERIFY(f->wlbTeamInfo->text().isEmpty());
    QVERIFY(f->bbtSave->isEnabled());
}

// Supplies main with a QApplication, which the widgets need. The moc include after it is required
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestHai010Tools)
#include "tst_hai010_tools.moc"
