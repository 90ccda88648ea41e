// The settlement payment dialog against the stand-in terminal service and a
// fresh database: the OK refusals in their order, the credit register, the
// close refusal while a card is approved, the deposit applied, the save's
// calls and payment rows in their order, and a save that fails at any call
// or at the commit: nothing stored, the grid as it was, the cards and the
// cash receipt taken back at the terminal and recorded.
#include "support/StandIns.h"
#include "HZF000.h"
#include "HZH120.h"
#include "HZH180.h"

#include "CardApproval.h"
#include "CardEngine.h"
#include "CashReceipt.h"
#include "KscatLayout.h"
#include "KscatTelegram.h"
#include "Cp949.h"

#include "support/CardCancel.h"
#include "support/CardTerminalFixture.h"
#include "support/PayFrame.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDb.h"
#include "support/TestUi.h"

#include "DataModule.h"
#include "Errors.h"
#include "FormSupport.h"
#include "GolfQueries.h"
#include "GolfRuntime.h"
#include "ProcedureRegistry.h"
#include "Routines.h"
#include "Runtime.h"
#include "cardterm/CardTermClient.h"
#include "rg/ColumnSpec.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgNumEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QStackedWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace cardtest;
using namespace paytest;
using PayKind = TfamHZF000::PayKind;
using G = TfrmHZH120;

namespace {

const QString kDay = QStringLiteral("20260506");
const QString kMember = QStringLiteral("1000012301");
const QString kPrepaidCard = QStringLiteral("9410001234567890");
const QString kSaveBox = QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r");
const QString kCardsLive = QStringLiteral("신용카드 승인건이 존재합니다. 취소후 다시 시도하십시요");
const QString kNotMember = QStringLiteral("회원등록이 되어있지 않아 외상이 불가합니다.");
const QString kNotCreditMember = QStringLiteral("외상가능고객으로 등록되어 있지 않습니다. 재무팀에 확인바랍니다.");

const QStringList kSaveProcs = {"PR_HAI030_01", "PR_HAI030_02", "PR_HAI030_03", "PR_HAI030_05",
                                 "PR_HZI010_04", "PR_HZI010_07", "PR_HZI010_06", "PR_HZI010_05"};

// The save's procedures, every call recorded (see PayFrame.h).
struct Recorder : SaveRecorder {
    Recorder() : SaveRecorder(kSaveProcs) {}
};

// A settlement row of the grid (36 columns).
QStringList gridRow(const QString& locker, qint64 total, const QString& payYn)
{
    QStringList r(G::kGridColumns);
    r[G::colLockerNo] = locker;
    r[G::colComeName] = QStringLiteral("김민준");
    r[G::colSaleTotAmt] = QString::number(total);
    r[G::colPayEntrAmt] = QString::number(total);
    r[G::colPayTotAmt] = QString::number(total);
    r[G::colPayYn] = payYn;
    r[G::colLockerSeq] = QStringLiteral("1");
    r[G::colMemberNo] = kMember;
    r[G::colSaleQty] = QStringLiteral("1");
    r[G::colLockerNoPlus] = locker;
    r[G::colIoGubun] = QStringLiteral("IC");
    r[G::colComeTime] = QStringLiteral("0730");
    return r;
}

// One desk: the program folder with the stand-in terminal, a database with
// the credit register and the receipt kinds, and the dialog for locker 101.
struct PayDesk : FreshDesk, Till {
    Recorder rec;
    std::unique_ptr<TfrmHZH120> d;
    QList<QStringList> grid;

    explicit PayDesk(const QStringList& actions = {}) : Till(actions)
    {
        gEmpNo = QStringLiteral("E01");
        gLocalIP = QStringLiteral("10.0.0.7");
        gPrepaidCardNo.clear();
        gPrepaidAmt.clear();
        db.setSetting(QStringLiteral("PROTECT_KEY"), QStringLiteral("pay-key"));
        // the unit's two visits, the pay codes, a hotel stay, a group, a voucher kind
        for (const char* locker : {"101", "102"})
            db.insert("HA010MS", {{"SALE_DATE", kDay}, {"LOCKER_NO", locker}, {"LOCKER_SEQ", "1"},
                                  {"COME_COURSE", "IN"}, {"COME_TIME", "0730"}, {"COME_NAME", "김민준"},
                                  {"PAY_YN", "N"}});
        for (const char* code : {"110", "120", "130", "150", "160", "170", "440"})
            db.insert("ZX010MS", {{"HEAD", "Z0016"}, {"DETAIL", code}, {"DETAIL_NAME", code}});
        db.insert("ZX010MS", {{"HEAD", "K0006"}, {"DETAIL", "K01"}, {"DETAIL_NAME", "타사상품권A"}, {"ITEM1", "Y"},
                              {"ITEM2", "N"}});
        for (const auto& [rsv, out] : {std::pair{"R0001", "N"}, std::pair{"R0002", "Y"}})
            db.insert("DA010MS", {{"UPJANG_CODE", "3001"}, {"RSV_NO", rsv}, {"MANAGE_NO", "01"}, {"ROOM_NO", "A101"},
                                  {"OUT_YN", out}, {"GUEST_NAME", "이투숙"}});
        db.insert("DA050DT", {{"UPJANG_CODE", "3001"}, {"RSV_NO", "R0001"}, {"MANAGE_NO", "01"}, {"MENU_CODE", "2001"},
                              {"TO_UPJANG_CODE", "3001"}, {"TO_RSV_NO", "R9001"}, {"TO_MANAGE_NO", "02"}});
        db.insert("FA010MS", {{"EVENT_NO", "E20260506"}, {"EVENT_NAME", "하늬산악회"}});
        db.insert("ZX010MS", {{"HEAD", "Z0017"}, {"DETAIL", "N"}, {"DETAIL_NAME", "사업자"}, {"ITEM2", "지출증빙"},
                              {"SORT_SEQ", "1"}});
        db.insert("ZX010MS", {{"HEAD", "Z0017"}, {"DETAIL", "Y"}, {"DETAIL_NAME", "개인"}, {"ITEM2", "소득공제"},
                              {"SORT_SEQ", "2"}});
        grid = {gridRow(QStringLiteral("101"), 270000, QStringLiteral("N")),
                gridRow(QStringLiteral("102"), 0, QStringLiteral("Y"))};
        open(300000, 0);
    }
    ~PayDesk()
    {
        d.reset();
        gPrepaidCardNo.clear();
        gPrepaidAmt.clear();
        gPrepaidPayAmt.clear();
        gPrepaidCashAmt.clear();
    }

    void open(qint64 total, qint64 deposit)
    {
        d.reset(createForm<TfrmHZH120>());
        d->SaleDate = kDay;
        d->LockerNo = QStringLiteral("101");
        d->LockerSeq = QStringLiteral("1");
        d->MemberNo = kMember;
        d->ComeName = QStringLiteral("김민준");
        d->PayUnit = QStringLiteral("A");
        d->ComeCourse = QStringLiteral("IN");
        d->ComeTime = QStringLiteral("07:30");
        d->wlbLockerNo->setText(d->LockerNo);
        d->wlbComeName->setText(d->ComeName);
        d->wlbMemberNo->setText(d->MemberNo);
        d->wlbRsvNo->setText(QStringLiteral("R260506001"));
        d->SetPayAmounts(total, deposit);
        d->show();
    }
    TfamHZF000& f() { return *d->famIpgum; }

    void trustMember(const QString& member, const QString& dateTo, const QString& trust = QStringLiteral("Y"))
    {
        db.insert("KB010MS", {{"MEMBER_NO", member}, {"DATE_FROM", "20200101"}, {"DATE_TO", dateTo},
                              {"TRUST_YN", trust}});
    }
    QString approveCard(qint64 amount) { return paytest::approveCard(f(), amount); }
    void cashWithPrepaid(qint64 prepaid, qint64 cash)
    {
        f().sbtCash->click();
        f().chkSunbulCardNo->click();
        f().edtSunbulCardNo->setText(kPrepaidCard);
        typeAmount(f().wneSunbulAmt, prepaid);
        typeAmount(f().wneSunbulCashAmt, cash);
    }
    void addEasyCheck(qint64 amount) { addEasyCheckRow(f(), kDay, amount); }
    void chargeRoom(qint64 amount, const QString& stay = QStringLiteral("R0001"))
    {
        f().RoomInfo.UpjangCode = QStringLiteral("3001");
        f().RoomInfo.RsvNo = stay;
        f().RoomInfo.ManageNo = QStringLiteral("01");
        f().RoomInfo.ToUpjangCode = QStringLiteral("3001");
        f().RoomInfo.ToRsvNo = QStringLiteral("R9001");
        f().RoomInfo.ToManageNo = QStringLiteral("02");
        f().RoomInfo.GuestName = QStringLiteral("이투숙");
        f().wlbRoomGuestName->setText(QStringLiteral("이투숙"));
        f().cboDongGubun->setValue(QStringLiteral("A"));
        f().edtRoomNo->setText(QStringLiteral("101"));
        typeAmount(f().wneRoomAmt, amount);
    }
    void chargeGroup(qint64 amount)
    {
        d->wlbEventNo->setText(QStringLiteral("E20260506"));
        d->wlbEventName->setText(QStringLiteral("하늬산악회"));
        typeAmount(f().wneEventAmt, amount);
    }
    void addVoucher(const QString& number, qint64 amount)
    {
        f().rgrTiket->memModel()->appendRow({QStringLiteral("타사상품권A"), number, QString::number(amount),
                                             QString::number(amount), QString::number(amount)},
                                            MemGridModel::RowNew);
        f().rgrTiket->recalcFooters();
    }

    // 270,000 due: deposit 30,000, prepaid 20,000 and cash 15,000, cards
    // 40,000 and 30,000, EasyCheck 25,000, room 40,000, group 20,000,
    // credit 10,000, vouchers 2 x 20,000 (two rows of the unit).
    QStringList fullPayment()
    {
        trustMember(kMember, TodayText());
        open(270000, 30000);
        cashWithPrepaid(20000, 15000);
        const QStringList cards = {approveCard(40000), approveCard(30000)};
        addEasyCheck(25000);
        chargeRoom(40000);
        chargeGroup(20000);
        typeAmount(f().wneCreditAmt, 10000);
        addVoucher(QStringLiteral("K01000123"), 20000);
        addVoucher(QStringLiteral("K01000124"), 20000);
        return cards;
    }

    // OK with the cash-receipt dialog issuing what it offers.
    void okIssuingReceipt(ScriptedInteraction& script)
    {
        script.onDialog(QStringLiteral("frmHZH180"), [](QDialog& dlg) {
            auto& r = static_cast<TfrmHZH180&>(dlg);
            r.show();
            r.bbt_Agree_OK->click();
            return r.result();
        });
        d->bbtOK->click();
    }

    QStringList payRows() { return paytest::payRows(db, "HA050MS"); }
    // What the save writes, table by table.
    QString written()
    {
        QStringList out;
        for (const char* t : {"HA050MS", "HA070MS", "HA101MS", "IA020MS", "IA040MS", "DA060MS"})
            out << QString::fromLatin1(t) + u'=' + QString::number(db.count(QString::fromLatin1(t)));
        out << u"EasyCheck="_qs + QString::number(db.count("IA030MS", "NORMAL_AGREE_YN = 'N'"));
        out << u"paid="_qs + QString::number(db.count("HA010MS", "PAY_YN = 'Y'"));
        return out.join(u' ');
    }
    int liveApprovals() { return GetCardApprovalCount(kDay, QStringLiteral("101"), QStringLiteral("1"), "D"); }
    // The approval's "cancel unknown" mark, empty when it has none.
    QString cancelUnknownOf(const QString& agreeNo)
    {
        return db.scalar("SELECT CANCEL_UNKNOWN_YN FROM IA030MS WHERE AGREE_NO = :N AND SALE_AMT > 0", {{"N", agreeNo}});
    }
    qint64 receipted() { return GetCashReceiptAmt(kDay, kGolfUpjangCode, kGolfPosCode, QStringLiteral("1011")); }
    QString journal() const { return journalPath(); }
};

// The card-cancel dialog of the visit's settlement bill, shown (its pass
// run, information boxes allowed); the error boxes it showed.
QStringList runCardCancel(ScriptScope& script, std::unique_ptr<TfrmHZH110>& dialog)
{
    dialog = cardCancelDialog(kDay, QStringLiteral("101"), QStringLiteral("1"), QStringLiteral("D"),
                              QStringLiteral("김민준"));
    script->allow(QStringLiteral("info"));
    const qsizetype before = script->texts(QStringLiteral("error")).size();
    dialog->show();
    return script->texts(QStringLiteral("error")).mid(before);
}

} // namespace

class TestHzh120 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void showsTheFrameForTheVisit();
    void okRefusalsInOrder();
    void focusIsBackAfterTheRefusal();
    void creditAtTheButton_data();
    void creditAtTheButton();
    void creditReachedByArrowKeysIsCheckedAtOk();
    void closeRefusedWhileACardIsApproved();
    void windowCloseOnlyFromTheButtons();
    void depositAppliedIsAtMostTheTotal_data();
    void depositAppliedIsAtMostTheTotal();
    void cashRowsAddUpToTheCashAmount_data();
    void cashRowsAddUpToTheCashAmount();
    void saveWritesInOrder();
    void storedPayNumberIsKept();
    void roomRefusalEndsTheSave();
    void settlementScreenGridIsMarkedAfterTheCommit();
    void failedSaveStoresNothingAndTakesBackTheTerminal_data();
    void failedSaveStoresNothingAndTakesBackTheTerminal();
    void declinedTakeBackIsNamedAndLeftLive();
    void lostTakeBackAnswerIsUnknownAndNeverLinked();
    void lostCancellationInTheFrameHoldsTheOk();
    void lostTakeBackIsCancelUnknownUntilTheTerminalSays_data();
    void lostTakeBackIsCancelUnknownUntilTheTerminalSays();
    void cancelLostTwiceStaysUnknownThenIsRecorded();
};

void TestHzh120::initTestCase()
{
    QVERIFY2(QFile::exists(standInProgram()), qPrintable(standInProgram() + QStringLiteral(" is not built")));
    installFontSubstitutions();
    standins::registerProcedures({QStringLiteral("PR_HZI010_03"), QStringLiteral("PR_HZI010_08"),
                                  QStringLiteral("PR_DZM000_20"), QStringLiteral("PR_HZH180_01")});
}

void TestHzh120::showsTheFrameForTheVisit()
{
    PayDesk desk;
    QCOMPARE(desk.d->windowTitle(), QStringLiteral("입금처리"));
    QCOMPARE(desk.d->objectName(), QStringLiteral("frmHZH120"));
    QCOMPARE(desk.f().objectName(), QStringLiteral("famIpgum"));
    QCOMPARE(desk.f().BillNo(), QStringLiteral("1011D"));
    QCOMPARE(desk.f().SaleDate, kDay);
    QVERIFY(!desk.d->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(desk.f().wnlPayNoAmt->value(), qint64(300000));
    QVERIFY(!desk.f().chkSunbulCardNo->isChecked());
    // cash shows the prepaid group, another kind hides it and drops its number
    desk.f().sbtCash->click();
    QVERIFY(desk.f().gbxSunbulCard->isVisible());
    desk.f().chkSunbulCardNo->click();
    desk.f().edtSunbulCardNo->setText(kPrepaidCard);
    desk.f().sbtCard->click();
    QVERIFY(!desk.f().gbxSunbulCard->isVisible());
    QVERIFY(!desk.f().chkSunbulCardNo->isChecked());
    QVERIFY(desk.f().edtSunbulCardNo->text().isEmpty());
}

// Every refusal present at once: each OK shows the first one left, in the
// order of the checks; mended, the dialog closes.
void TestHzh120::okRefusalsInOrder()
{
    PayDesk desk;
    desk.open(100000, 0);
    TfamHZF000& f = desk.f();
    desk.d->MemberNo = QStringLiteral("123456789");
    f.sbtCash->click();
    f.chkSunbulCardNo->click();
    f.edtSunbulCardNo->setText(kPrepaidCard.left(15));
    typeAmount(f.wneCashAmt, 10000);
    typeAmount(f.wneEventAmt, 20000);
    typeAmount(f.wneRoomAmt, 30000);
    typeAmount(f.wneCreditAmt, 10000);

    const QStringList order = {QStringLiteral("선불카드번호 입력이 잘못되었습니다. 확인해보세요."),
                               QStringLiteral("입금액이 정확하지 않습니다"), QStringLiteral("단체번호가 존재하지 않습니다"),
                               QStringLiteral("투숙객이 존재하지 않습니다"), kNotMember};
    for (int i = 0; i < order.size(); ++i) {
        ScriptScope script;
        script->expectError(order[i]);
        desk.d->bbtOK->click();
        QVERIFY2(script->verify(), qPrintable(QString::number(i) + u' ' + script->problems()));
        QVERIFY(desk.d->isVisible());
        if (i == 0)
            QCOMPARE(desk.d->focusWidget(), static_cast<QWidget*>(f.edtSunbulCardNo));
        // mend this one
        switch (i) {
        case 0:
            f.chkSunbulCardNo->click();   // unticked: the number is dropped
            break;
        case 1:
            typeAmount(f.wneCashAmt, 40000);
            break;
        case 2:
            desk.d->wlbEventNo->setText(QStringLiteral("E1"));
            break;
        case 3:
            f.wlbRoomGuestName->setText(QStringLiteral("이투숙"));
            break;
        default:
            break;
        }
    }
    QCOMPARE(f.wnlPayNoAmt->value(), qint64(0));
    typeAmount(f.wneCreditAmt, 0);
    typeAmount(f.wneCashAmt, 50000);
    ScriptScope script;
    script->onDialog(QStringLiteral("frmHZH180"), [](QDialog& dlg) {
        auto& r = static_cast<TfrmHZH180&>(dlg);
        r.show();
        [&] { QCOMPARE(r.CallKind, QStringLiteral("R")); }();
        [&] { QCOMPARE(r.CashAmt, QStringLiteral("50000")); }();
        [&] { QCOMPARE(r.BillNo, QStringLiteral("1011")); }();
        r.bbtClose->click();   // no receipt: the payment goes on
        return r.result();
    });
    desk.d->bbtOK->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!desk.d->isVisible());
    QCOMPARE(desk.d->result(), int(QDialog::Accepted));
    QVERIFY(desk.d->Receipt.isEmpty());
}

// A wrong amount refused by the OK key: once the box is closed with Enter
// the clerk types on in the amount field.
void TestHzh120::focusIsBackAfterTheRefusal()
{
    PayDesk desk;
    desk.open(100000, 0);
    TfamHZF000& f = desk.f();
    showActive(desk.d.get());
    f.sbtCash->click();
    f.wneCashAmt->setFocus(Qt::TabFocusReason);
    typeAmount(f.wneCashAmt, 90000);
    RealBoxes boxes;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("입금액이 정확하지 않습니다")});
    QVERIFY(desk.d->isVisible());
    QApplication::processEvents();
    QVERIFY2(QApplication::focusWidget() == f.wneCashAmt, focusName());
    typeAmount(f.wneCashAmt, 100000);
    QCOMPARE(f.wnlPayNoAmt->value(), 0);
}

void TestHzh120::creditAtTheButton_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<int>("dateTo");   // days from today, 99 none
    QTest::addColumn<QString>("trust");
    QTest::addColumn<QString>("box");
    QTest::newRow("nine characters") << "100001230" << 10 << "Y" << kNotMember;
    QTest::newRow("ten, not registered") << kMember << 99 << "Y" << kNotCreditMember;
    QTest::newRow("limit ended yesterday") << kMember << -1 << "Y" << kNotCreditMember;
    QTest::newRow("not trusted") << kMember << 10 << "N" << kNotCreditMember;
    QTest::newRow("limit ends today") << kMember << 0 << "Y" << QString();
}

// The selector button: only a member of the register gets the credit entry.
void TestHzh120::creditAtTheButton()
{
    QFETCH(QString, member);
    QFETCH(int, dateTo);
    QFETCH(QString, trust);
    QFETCH(QString, box);
    PayDesk desk;
    if (dateTo != 99)
        desk.trustMember(member, QDate::fromString(TodayText(), u"yyyyMMdd"_qs).addDays(dateTo).toString(u"yyyyMMdd"_qs),
                         trust);
    desk.open(10000, 0);
    desk.d->MemberNo = member;
    ScriptScope script;
    if (!box.isEmpty())
        script->expectError(box);
    desk.f().sbtCredit->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(desk.f().panDetail->currentWidget() == desk.f().panCreditDetail, box.isEmpty());
    // and OK agrees with the button
    typeAmount(desk.f().wneCreditAmt, 10000);
    ScriptScope ok;
    if (!box.isEmpty())
        ok->expectError(box);
    desk.d->bbtOK->click();
    QVERIFY2(ok->verify(), qPrintable(ok->problems()));
    QCOMPARE(desk.d->isVisible(), !box.isEmpty());
}

// Up from cash wraps to credit without the button: OK checks the register.
void TestHzh120::creditReachedByArrowKeysIsCheckedAtOk()
{
    PayDesk desk;
    desk.open(10000, 0);
    showActive(desk.d.get());
    TfamHZF000& f = desk.f();
    f.SelectKind(PayKind::Cash);
    f.edtCash->setFocus();
    QTest::keyClick(f.edtCash, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.edtCredit));
    QTest::keyClick(f.edtCredit, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.wneCreditAmt));
    QTest::keyClicks(f.wneCreditAmt, QStringLiteral("10000"));
    QTest::keyClick(f.wneCreditAmt, Qt::Key_Return);
    QCOMPARE(f.wnlCreditAmt->value(), qint64(10000));
    {
        ScriptScope script;
        script->expectError(kNotCreditMember);
        desk.d->bbtOK->click();
        QVERIFY2(script->verify(), qPrintable(script->problems()));
        QVERIFY(desk.d->isVisible());
    }
    desk.trustMember(kMember, TodayText());
    ScriptScope script;
    desk.d->bbtOK->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!desk.d->isVisible());
}

void TestHzh120::closeRefusedWhileACardIsApproved()
{
    PayDesk desk;
    QVERIFY(desk.terminal->port() > 0);
    desk.open(50000, 0);
    ScriptScope script;
    QVERIFY(!desk.approveCard(50000).isEmpty());
    script->expectError(kCardsLive);
    desk.d->bbtClose->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(desk.d->isVisible());
    script->expectYesNo(QStringLiteral("선택하신 신용카드건을 승인취소 하시겠습니까?"), true);
    desk.f().CancelCardRow(0);
    desk.d->bbtClose->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!desk.d->isVisible());
    QCOMPARE(desk.d->result(), int(QDialog::Rejected));
}

// A close request of the window goes through the close rules only while a
// button has the focus.
void TestHzh120::windowCloseOnlyFromTheButtons()
{
    PayDesk desk;
    showActive(desk.d.get());
    desk.f().SelectKind(PayKind::Cash);
    ScriptScope script;
    QVERIFY(!desk.d->close());
    QVERIFY(desk.d->isVisible());
    desk.d->bbtClose->setFocus();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(desk.d->bbtClose));
    desk.d->close();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!desk.d->isVisible());
    QCOMPARE(desk.d->result(), int(QDialog::Rejected));
}

void TestHzh120::depositAppliedIsAtMostTheTotal_data()
{
    QTest::addColumn<qint64>("left");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("applied");
    QTest::addColumn<qint64>("open");
    // 100,000 booked, 30,000 used on another row
    QTest::newRow("row above the deposit") << qint64(70000) << qint64(250000) << qint64(70000) << qint64(180000);
    QTest::newRow("row below the deposit") << qint64(70000) << qint64(50000) << qint64(50000) << qint64(0);
    QTest::newRow("no deposit") << qint64(0) << qint64(50000) << qint64(0) << qint64(50000);
    QTest::newRow("used up beyond") << qint64(-5000) << qint64(50000) << qint64(0) << qint64(50000);
}

void TestHzh120::depositAppliedIsAtMostTheTotal()
{
    QFETCH(qint64, left);
    QFETCH(qint64, total);
    QFETCH(qint64, applied);
    QFETCH(qint64, open);
    PayDesk desk;
    desk.open(total, left);
    QCOMPARE(desk.f().wnlRsvAmt->value(), applied);
    QCOMPARE(desk.f().wnlPayNoAmt->value(), open);
    QCOMPARE(TfrmHZH120::AppliedDeposit(left, total), applied);
}

void TestHzh120::cashRowsAddUpToTheCashAmount_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("prepaid and cash")
        << "ticked" << QStringList{"110:20000:" + kPrepaidCard, "110:15000"};
    QTest::newRow("prepaid only") << "prepaid only" << QStringList{"110:35000:" + kPrepaidCard};
    QTest::newRow("box unticked after the parts") << "unticked" << QStringList{"110:35000"};
    QTest::newRow("plain cash") << "plain" << QStringList{"110:35000"};
}

// Whatever the prepaid part did, the "110" rows add up to the cash label.
void TestHzh120::cashRowsAddUpToTheCashAmount()
{
    QFETCH(QString, way);
    QFETCH(QStringList, rows);
    PayDesk desk;
    desk.open(35000, 0);
    TfamHZF000& f = desk.f();
    if (way == QLatin1String("plain")) {
        f.sbtCash->click();
        typeAmount(f.wneCashAmt, 35000);
    } else if (way == QLatin1String("prepaid only")) {
        desk.cashWithPrepaid(35000, 0);
    } else {
        desk.cashWithPrepaid(20000, 15000);
    }
    if (way == QLatin1String("unticked"))
        f.chkSunbulCardNo->click();
    QCOMPARE(f.wnlCashAmt->value(), qint64(35000));
    ScriptScope script;
    script->onDialog(QStringLiteral("frmHZH180"), [](QDialog& dlg) { return int(QDialog::Rejected); });
    desk.d->bbtOK->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(desk.d->SavePayment(desk.grid, 0));
    QCOMPARE(desk.payRows(), rows);
    QCOMPARE(gPrepaidCardNo, way == QLatin1String("ticked") || way == QLatin1String("prepaid only") ? kPrepaidCard
                                                                                                     : QString());
}

// Every kind at once: the calls and the payment rows in the save's order,
// and the grid showing paid under the number drawn only after the commit.
void TestHzh120::saveWritesInOrder()
{
    PayDesk desk;
    QVERIFY(desk.terminal->port() > 0);
    ScriptScope script;
    const QStringList cards = desk.fullPayment();
    QCOMPARE(desk.f().wnlPayNoAmt->value(), qint64(0));
    desk.okIssuingReceipt(*script);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QVERIFY(!desk.d->isVisible());
    QCOMPARE(desk.d->Receipt.Amt, QStringLiteral("18000"));   // nine tenths of the prepaid part
    QCOMPARE(gPrepaidCardNo, kPrepaidCard);
    QCOMPARE(gPrepaidAmt, QStringLiteral("20000"));

    QVERIFY(desk.d->SavePayment(desk.grid, 0));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(desk.payRows(),
             (QStringList{"440:30000:R260506001", "110:20000:" + kPrepaidCard, "110:15000", "120:40000", "120:30000",
                          "120:25000:이지체크", "130:40000", "150:20000", "170:10000", "160:20000:K01000123",
                          "160:20000:K01000124"}));
    QStringList expected = {"PR_HAI030_01", "PR_HAI030_01", "PR_HAI030_02", "PR_HAI030_02"};
    for (int i = 0; i < 11; ++i)
        expected << "PR_HAI030_03";
    expected << "PR_HAI030_05" << "PR_HZI010_04" << "PR_HZI010_07" << "PR_HZI010_06" << "PR_HZI010_05"
             << "PR_HZI010_05";
    QCOMPARE(desk.rec.names(), expected);

    // settlement rows: one new number, the current row paid
    const auto pays = desk.rec.of("PR_HAI030_02");
    QCOMPARE(pays[0].value("APAY_NO"), QStringLiteral("1"));
    QCOMPARE(pays[1].value("APAY_NO"), QStringLiteral("1"));
    QCOMPARE(pays[0].value("APAY_YN"), QStringLiteral("Y"));
    QCOMPARE(pays[0].value("ALOCKER_NO"), QStringLiteral("101"));
    QCOMPARE(pays[1].value("ALOCKER_NO"), QStringLiteral("102"));
    QCOMPARE(pays[0].value("APAY_UNIT"), QStringLiteral("A"));
    QCOMPARE(pays[0].value("APAY_TOT_AMT"), QStringLiteral("270000"));
    QCOMPARE(pays[0].value("ACOME_TIME"), QStringLiteral("0730"));
    QCOMPARE(pays[0].value("AU_EMP_NO"), QStringLiteral("E01"));
    QCOMPARE(desk.grid[0][G::colPayYn], QStringLiteral("Y"));
    QCOMPARE(desk.grid[0][G::colPayNo], QStringLiteral("1"));
    QCOMPARE(desk.grid[1][G::colPayNo], QStringLiteral("1"));

    const auto ipgum = desk.rec.of("PR_HAI030_03");
    // the group pays as the group, the room carries its stay
    QCOMPARE(ipgum[7].value("AMEMBER_NO"), QStringLiteral("E20260506"));
    QCOMPARE(ipgum[7].value("AMEMBER_NAME"), QStringLiteral("하늬산악회"));
    QCOMPARE(ipgum[6].value("AHOTEL_RSV_NO"), QStringLiteral("R0001"));
    QCOMPARE(ipgum[6].value("AHOTEL_ROOM_NO"), QStringLiteral("A101"));
    QCOMPARE(ipgum[5].value("AHOTEL_RSV_NO"), QString());
    QCOMPARE(ipgum[8].value("AMEMBER_NO"), kMember);
    const auto room = desk.rec.of("PR_HZI010_07").first();
    QCOMPARE(room.value("ACO_RSV_NO"), QStringLiteral("R9001"));
    QCOMPARE(room.value("AFIRST_RSV_NO"), QStringLiteral("R0001"));
    QCOMPARE(room.value("ADEFERED_AMT"), QStringLiteral("40000"));
    QCOMPARE(desk.rec.of("PR_HZI010_06").first().value("AEVENT_NO"), QStringLiteral("E20260506"));
    const auto easy = desk.rec.of("PR_HZI010_04").first();
    QCOMPARE(easy.value("ABILL_NO"), QStringLiteral("1011D"));
    QCOMPARE(easy.value("ANORMAL_AGREE_YN"), QStringLiteral("N"));
    QCOMPARE(easy.value("AAGREE_NO"), QStringLiteral("E7001"));
    const auto voucher = desk.rec.of("PR_HZI010_05").first();
    QCOMPARE(voucher.value("APUB_KIND"), QStringLiteral("K01"));
    QCOMPARE(voucher.value("AUSE_AMT"), QStringLiteral("20000"));
    // what the stand-in made of it
    QCOMPARE(desk.db.scalar("SELECT CAST(SUM(TOTAL_AMT) AS BIGINT) FROM HA101MS WHERE LOCKER_NO_PLUS = '101'"),
             QStringLiteral("270000"));
    QCOMPARE(desk.db.count("IA030MS", "NORMAL_AGREE_YN = 'N'"), 1);
    QCOMPARE(desk.db.count("DA060MS"), 1);
    QCOMPARE(desk.db.count("IA040MS"), 2);
    QCOMPARE(desk.db.scalar("SELECT DEFERED_AMT FROM FA020VE WHERE EVENT_NO = 'E20260506'"), QStringLiteral("20000"));
    QCOMPARE(desk.db.scalar("SELECT PAY_YN FROM HA010MS WHERE LOCKER_NO = '101'"), QStringLiteral("Y"));
    QCOMPARE(desk.db.scalar("SELECT PAY_NO FROM HA070MS WHERE LOCKER_NO = '102'"), QStringLiteral("1"));
    // nothing taken back
    QCOMPARE(desk.liveApprovals(), 2);
    QCOMPARE(desk.receipted(), qint64(18000));
    QCOMPARE(journalStates(desk.journal()).value(cards[0]), QChar(u'L'));
}

void TestHzh120::storedPayNumberIsKept()
{
    PayDesk desk;
    desk.grid[0][G::colPayNo] = QStringLiteral(" 7 ");
    desk.grid[1][G::colPayNo] = QStringLiteral("7");
    desk.open(300000, 0);
    typeAmount(desk.f().wneCreditAmt, 0);
    desk.f().sbtCash->click();
    typeAmount(desk.f().wneCashAmt, 300000);
    ScriptScope script;
    script->onDialog(QStringLiteral("frmHZH180"), [](QDialog&) { return int(QDialog::Rejected); });
    desk.d->bbtOK->click();
    QVERIFY(desk.d->SavePayment(desk.grid, 0));
    for (const auto& c : desk.rec.of("PR_HAI030_02"))
        QCOMPARE(c.value("APAY_NO"), QStringLiteral("7"));
    QCOMPARE(desk.grid[0][G::colPayNo], QStringLiteral(" 7 "));
    QCOMPARE(desk.grid[0][G::colPayYn], QStringLiteral("Y"));
}

// The room's refusal is the save's failure text; nothing stays.
void TestHzh120::roomRefusalEndsTheSave()
{
    PayDesk desk;
    desk.open(40000, 0);
    desk.chargeRoom(40000, QStringLiteral("R0002"));   // checked out
    const QString before = desk.written();
    ScriptScope script;
    desk.d->bbtOK->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    script->expectError(kSaveBox + QStringLiteral("선택하신 객실은 재실중이 아닙니다"));
    QVERIFY_THROWS_EXCEPTION(SilentAbort, desk.d->SavePayment(desk.grid, 0));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(desk.rec.names().last(), QStringLiteral("PR_HZI010_07"));
    QCOMPARE(desk.written(), before);
    QCOMPARE(desk.grid[0][G::colPayYn], QStringLiteral("N"));
}

// The settlement screen's own grid model: unchanged by a failed save,
// paid under the new number after a stored one.
void TestHzh120::settlementScreenGridIsMarkedAfterTheCommit()
{
    PayDesk desk;
    QList<ColumnSpec> columns;
    for (int c = 0; c < G::kGridColumns; ++c)
        columns << ColumnSpec::hiddenColumn(QStringLiteral("C%1").arg(c));
    MemGridModel model(columns);
    for (const QStringList& r : std::as_const(desk.grid))
        model.appendRow(r, MemGridModel::RowLoaded);
    desk.open(270000, 0);
    desk.f().sbtCash->click();
    typeAmount(desk.f().wneCashAmt, 270000);
    ScriptScope script;
    script->onDialog(QStringLiteral("frmHZH180"), [](QDialog&) { return int(QDialog::Rejected); });
    desk.d->bbtOK->click();
    desk.rec.failAt = 2;
    script->allow(QStringLiteral("error"));
    QVERIFY_THROWS_EXCEPTION(SilentAbort, desk.d->SavePayment(model, 0));
    QCOMPARE(model.rowCells(0), desk.grid[0]);
    QCOMPARE(model.rowCells(1), desk.grid[1]);
    desk.rec.failAt = 0;
    QVERIFY(desk.d->SavePayment(model, 0));
    QCOMPARE(model.cell(0, G::colPayYn), QStringLiteral("Y"));
    QCOMPARE(model.cell(0, G::colPayNo), QStringLiteral("1"));
    QCOMPARE(model.cell(1, G::colPayNo), QStringLiteral("1"));
    QCOMPARE(model.cell(0, G::colPayTotAmt), QStringLiteral("270000"));
    QCOMPARE(desk.payRows(), QStringList{QStringLiteral("110:270000")});
}

void TestHzh120::failedSaveStoresNothingAndTakesBackTheTerminal_data()
{
    QTest::addColumn<int>("failAt");   // 0: the commit
    const char* names[] = {"PR_HAI030_01 of row 1", "PR_HAI030_01 of row 2", "PR_HAI030_02 of row 1",
                           "PR_HAI030_02 of row 2", "PR_HAI030_03 440",      "PR_HAI030_03 110 prepaid",
                           "PR_HAI030_03 110 cash", "PR_HAI030_03 120 card 1", "PR_HAI030_03 120 card 2",
                           "PR_HAI030_03 120 EasyCheck", "PR_HAI030_03 130", "PR_HAI030_03 150",
                           "PR_HAI030_03 170",      "PR_HAI030_03 160 first", "PR_HAI030_03 160 second",
                           "PR_HAI030_05",          "PR_HZI010_04",         "PR_HZI010_07",
                           "PR_HZI010_06",          "PR_HZI010_05 first",   "PR_HZI010_05 second"};
    for (int i = 0; i < int(std::size(names)); ++i)
        QTest::newRow(names[i]) << i + 1;
    QTest::newRow("the commit") << 0;
}

// Whichever call fails, or the commit: one save box, nothing stored, the
// grid as it was (not paid, no number); both cards cancelled at the
// stand-in and recorded, the cash receipt cancelled and recorded.
void TestHzh120::failedSaveStoresNothingAndTakesBackTheTerminal()
{
    QFETCH(int, failAt);
    PayDesk desk;
    QVERIFY(desk.terminal->port() > 0);
    ScriptScope script;
    const QStringList cards = desk.fullPayment();
    desk.okIssuingReceipt(*script);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(desk.liveApprovals(), 2);
    QCOMPARE(desk.receipted(), qint64(18000));
    const QString receiptNo = desk.d->Receipt.AgreeNo;
    const QList<QStringList> before = desk.grid;
    const QString nothing = desk.written();

    if (failAt > 0) {
        desk.rec.failAt = failAt;
    } else {
        // a row only the commit checks, written by the last call
        failAtTheCommit(desk.db, desk.rec, 21);
    }
    script->allow(QStringLiteral("error"));
    const int printsBefore = script->prints().size();
    QVERIFY_THROWS_EXCEPTION(SilentAbort, desk.d->SavePayment(desk.grid, 0));
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    const QStringList errors = script->texts(QStringLiteral("error"));
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].startsWith(kSaveBox), qPrintable(errors[0]));
    if (failAt > 0)
        QCOMPARE(desk.rec.calls.size(), failAt);
    else
        QCOMPARE(desk.rec.calls.size(), 21);
    QVERIFY(!frmZZD000()->inTransaction());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);

    QCOMPARE(desk.written(), nothing);
    QCOMPARE(desk.grid, before);
    QCOMPARE(desk.grid[0][G::colPayYn], QStringLiteral("N"));
    QVERIFY(desk.grid[0][G::colPayNo].isEmpty());

    // the terminal took both cards and the receipt back, and it is recorded
    const QHash<QString, QChar> states = journalStates(desk.journal());
    QCOMPARE(states.value(cards[0]), QChar(u'C'));
    QCOMPARE(states.value(cards[1]), QChar(u'C'));
    QCOMPARE(desk.liveApprovals(), 0);
    QCOMPARE(desk.db.count("IA030MS", "SALE_AMT < 0"), 2);
    QCOMPARE(desk.receipted(), qint64(0));
    QCOMPARE(desk.db.count("IA035MS", "AGREE_YN = 'N'"), 1);
    // the cancellation row has the terminal's number of it and names the receipt it took back
    QCOMPARE(states.value(receiptNo), QChar(u'C'));
    QStringList cancellations;   // the journal's cancellations of the receipt
    for (const QByteArray& line : readFile(desk.journal()).split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        if (!line.startsWith('#') && f.size() >= 8 && f[6] == "X" && QString::fromLatin1(f[7]) == receiptNo)
            cancellations << QString::fromLatin1(f[0]);
    }
    QCOMPARE(cancellations.size(), 1);
    QCOMPARE(desk.db.scalar("SELECT AGREE_NO FROM IA035MS WHERE AGREE_YN = 'N'"), cancellations[0]);
    QCOMPARE(desk.db.scalar("SELECT ORG_AGREE_NO FROM IA035MS WHERE AGREE_YN = 'N'"), receiptNo);
    QVERIFY(desk.d->LiveLeft().isEmpty());
    QVERIFY(!desk.f().HasApprovedCards());
    QVERIFY(desk.d->Receipt.isEmpty());
    // the customer's refund slip of each card, then the cancelled receipt's
    QCOMPARE(script->prints().size(), printsBefore + 3);
    const QStringList refunds = {QStringLiteral("30,000"), QStringLiteral("40,000")};   // last card first
    for (int i : {0, 1}) {
        const auto& page = script->prints().at(printsBefore + i).page(0);
        QCOMPARE(page.textOf(QStringLiteral("qrlSup")), QStringLiteral("고객용"));
        QCOMPARE(page.textOf(QStringLiteral("qrlAgreeAmt")), refunds[i]);
        QVERIFY(!page.textOf(QStringLiteral("qrlCardNo")).isEmpty());
    }
    // the receipt's cancellation slip, under the cancellation's own number
    QCOMPARE(script->prints().at(printsBefore + 2).page(0).textOf(QStringLiteral("qrdAgreeNo")), cancellations[0]);
}

// The terminal declines one take-back: one box names it, it stays live for
// the card-cancel dialog; the other card is cancelled.
void TestHzh120::declinedTakeBackIsNamedAndLeftLive()
{
    // approve, approve, then the first take-back (the last card) declined
    PayDesk desk({QStringLiteral("approve"), QStringLiteral("approve"),
                  QStringLiteral("decline 7001 취소불가|다시시도")});
    QVERIFY(desk.terminal->port() > 0);
    desk.open(70000, 0);
    ScriptScope script;
    const QString first = desk.approveCard(40000);
    const QString second = desk.approveCard(30000);
    QVERIFY(!first.isEmpty() && !second.isEmpty() && first != second);
    desk.d->bbtOK->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    desk.rec.failAt = 3;
    script->allow(QStringLiteral("error"));
    QVERIFY_THROWS_EXCEPTION(SilentAbort, desk.d->SavePayment(desk.grid, 0));
    const QStringList errors = script->texts(QStringLiteral("error"));
    // the save box, the terminal's refusal, one box naming what is left
    QCOMPARE(errors.size(), 3);
    QVERIFY(errors[0].startsWith(kSaveBox));
    QVERIFY2(errors[2].contains(second) && !errors[2].contains(first), qPrintable(errors[2]));
    QCOMPARE(desk.d->LiveLeft(), QStringList{second});
    const QHash<QString, QChar> states = journalStates(desk.journal());
    QCOMPARE(states.value(first), QChar(u'C'));
    QCOMPARE(states.value(second), QChar(u'L'));
    QCOMPARE(desk.liveApprovals(), 1);
    QCOMPARE(desk.f().rgrCard->memModel()->rowCount(), 1);
    QCOMPARE(desk.f().rgrCard->memModel()->cell(0, TfamHZF000::colAgreeNo), second);
    QCOMPARE(desk.db.count("HA050MS"), 0);
}

// The terminal refunds the card of a failed save but its answer is cut: the
// clerk is told the outcome is unknown, the retried payment's line links the
// retried approval only, and once the card-cancel screen has run the
// database, the daily log and the terminal's journal agree.
void TestHzh120::lostTakeBackAnswerIsUnknownAndNeverLinked()
{
    // the approval, its take-back (refunded, the answer cut), the retry
    PayDesk desk({QStringLiteral("approve"), QStringLiteral("drop 60"), QStringLiteral("approve")});
    QVERIFY(desk.terminal->port() > 0);
    desk.open(230000, 0);
    ScriptScope script;
    const QString first = desk.approveCard(230000);
    QVERIFY(!first.isEmpty());
    desk.d->bbtOK->click();
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    desk.rec.failAt = 3;   // PR_HAI030_02 of the paying row: the HA070MS write
    script->allow(QStringLiteral("error"));
    QVERIFY_THROWS_EXCEPTION(SilentAbort, desk.d->SavePayment(desk.grid, 0));
    QStringList errors = script->texts(QStringLiteral("error"));
    // the save box, the terminal's lost answer, the box naming what is left
    QCOMPARE(errors.size(), 3);
    QVERIFY(errors[0].startsWith(kSaveBox));
    QCOMPARE(errors[1], u"eUNK\r"_qs + kKscatUnknownCancelMessage);
    QVERIFY2(errors[2].contains(QStringLiteral("취소 여부를 알 수 없습니다")) && errors[2].contains(first)
                 && errors[2].contains(QStringLiteral("취소 여부 알 수 없음")),
             qPrintable(errors[2]));
    QCOMPARE(desk.d->LiveLeft(), QStringList{first});
    QCOMPARE(journalStates(desk.journal()).value(first), QChar(u'C'));
    QCOMPARE(desk.liveApprovals(), 1);   // unknown: still counted, for the card-cancel screen

    const auto dailyLog = [&desk] {
        QString text;
        const QDir dir(desk.folder.file(QStringLiteral("log")));
        for (const QString& f : dir.entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name))
            text += cp949::toUnicode(readFile(dir.filePath(f)));
        return text;
    };
    QVERIFY2(dailyLog().contains(QStringLiteral("취소 결과 모름(eUNK)")), qPrintable(dailyLog()));

    // The retry: a new approval; the card line links it, not the first.
    desk.rec.failAt = 0;
    desk.open(230000, 0);
    const QString retried = desk.approveCard(230000);
    QVERIFY(!retried.isEmpty() && retried != first);
    desk.d->bbtOK->click();
    QVERIFY(desk.d->SavePayment(desk.grid, 0));
    const auto seqOf = [&desk](const QString& agreeNo) {
        return desk.db.scalar("SELECT PAY_SEQ FROM IA030MS WHERE AGREE_NO = :N AND SALE_AMT > 0", {{"N", agreeNo}});
    };
    QCOMPARE(desk.db.count("IA020MS", "PAY_CODE = '120'"), 1);
    QCOMPARE(desk.db.scalar("SELECT PAY_SEQ FROM IA020MS WHERE PAY_CODE = '120'"), seqOf(retried));
    const QList<QHash<QString, QString>> cardLines = desk.rec.of(QStringLiteral("PR_HAI030_03"));
    QCOMPARE(cardLines.size(), 1);
    QCOMPARE(cardLines[0].value(QStringLiteral("AAGREE_NO")), retried);

    // The card-cancel screen: the first is refused as already cancelled and
    // recorded so; the retried one is cancelled.
    std::unique_ptr<TfrmHZH110> cancel;
    QCOMPARE(runCardCancel(script, cancel), QStringList());
    QVERIFY(cancel->LiveLeft().isEmpty());
    const QStringList infos = script->texts(QStringLiteral("info"));
    QVERIFY2(infos.join(u'|').contains(kCardAlreadyCancelledMessage), qPrintable(infos.join(u'|')));

    // The three agree: nothing live the terminal cancelled, nothing cancelled it charged.
    const QHash<QString, QChar> states = journalStates(desk.journal());
    QCOMPARE(states.value(first), QChar(u'C'));
    QCOMPARE(states.value(retried), QChar(u'C'));
    QCOMPARE(desk.liveApprovals(), 0);
    for (const QString& no : {first, retried})
        QCOMPARE(desk.db.count("IA030MS", QStringLiteral("SALE_AMT < 0 AND ORG_AGREE_NO = '%1'").arg(no)), 1);
    const QString log = dailyLog();
    QVERIFY2(log.contains(QStringLiteral("이미 취소된 승인(7002)")), qPrintable(log));
}

// The clerk cancels a card in the frame and the answer is lost: the row
// stays, the OK is refused until the row is cancelled again, which the
// terminal refuses as done and the frame records.
void TestHzh120::lostCancellationInTheFrameHoldsTheOk()
{
    PayDesk desk({QStringLiteral("approve"), QStringLiteral("drop 60")});
    QVERIFY(desk.terminal->port() > 0);
    desk.open(50000, 0);
    ScriptScope script;
    const QString no = desk.approveCard(50000);
    QVERIFY(!no.isEmpty());
    const QString question = QStringLiteral("선택하신 신용카드건을 승인취소 하시겠습니까?");
    script->expectYesNo(question, true);
    script->expectError(u"eUNK\r"_qs + kKscatUnknownCancelMessage);
    desk.f().CancelCardRow(0);
    QCOMPARE(desk.f().rgrCard->memModel()->rowCount(), 1);
    QCOMPARE(desk.f().UncertainCards(), QStringList{no});
    QCOMPARE(desk.cancelUnknownOf(no), QStringLiteral("Y"));

    script->expectError(QStringLiteral("취소 여부를 알 수 없는 신용카드 승인이 있습니다.\r"
                                       "단말기의 거래 내역을 확인하고 그 승인을 다시 취소하십시오.\r\r승인번호 : ")
                        + no);
    desk.d->bbtOK->click();
    QVERIFY(desk.d->result() != QDialog::Accepted);

    script->expectYesNo(question, true);
    script->expectInfo(kCardAlreadyCancelledMessage + u"7002\r취소 거절\r이미 취소된 승인"_qs);
    desk.f().CancelCardRow(0);
    QVERIFY2(script->verify(), qPrintable(script->problems()));
    QCOMPARE(desk.f().rgrCard->memModel()->rowCount(), 0);
    QVERIFY(desk.f().UncertainCards().isEmpty());
    QCOMPARE(desk.liveApprovals(), 0);
    QCOMPARE(desk.cancelUnknownOf(no), QString());
    QCOMPARE(journalStates(desk.journal()).value(no), QChar(u'C'));
}

namespace {

// One card of 230,000 approved, the save failing at the HA070MS write: the
// take-back goes to the terminal. The approval's number; empty when the
// approval or the failing save did not come about.
QString approveThenFailTheSave(PayDesk& desk, ScriptScope& script)
{
    desk.open(230000, 0);
    const QString no = desk.approveCard(230000);
    desk.d->bbtOK->click();
    if (no.isEmpty() || !script->verify())
        return QString();
    desk.rec.failAt = 3;
    script->allow(QStringLiteral("error"));
    try {
        desk.d->SavePayment(desk.grid, 0);
    } catch (const SilentAbort&) {
        return no;
    }
    return QString();
}

} // namespace

// The take-back of a failed save reaches the terminal and its answer is
// lost: the approval is recorded as "cancel unknown" (live for the count,
// marked for the screens) until the card-cancel screen asks the terminal
// again, which cancels it ("7002": already done; live: cancelled now). The
// records then agree with the terminal's journal.
void TestHzh120::lostTakeBackIsCancelUnknownUntilTheTerminalSays_data()
{
    QTest::addColumn<QString>("takeBack");
    QTest::addColumn<QChar>("atTerminal");   // the journal after the lost answer
    QTest::newRow("dropped") << QStringLiteral("drop 60") << QChar(u'C');
    QTest::newRow("cut at 95") << QStringLiteral("cut 95") << QChar(u'C');
    QTest::newRow("empty") << QStringLiteral("zero 1") << QChar(u'C');
    QTest::newRow("cut to zero") << QStringLiteral("cut 0") << QChar(u'C');
    QTest::newRow("never done") << QStringLiteral("noreply") << QChar(u'L');
}

void TestHzh120::lostTakeBackIsCancelUnknownUntilTheTerminalSays()
{
    QFETCH(QString, takeBack);
    QFETCH(QChar, atTerminal);
    PayDesk desk({QStringLiteral("approve"), takeBack, QStringLiteral("auto")});
    QVERIFY(desk.terminal->port() > 0);
    ScriptScope script;
    const QString no = approveThenFailTheSave(desk, script);
    QVERIFY2(!no.isEmpty(), qPrintable(script->problems()));
    const auto mark = [&desk, &no] { return desk.cancelUnknownOf(no); };
    QCOMPARE(journalStates(desk.journal()).value(no), atTerminal);
    QCOMPARE(mark(), QStringLiteral("Y"));
    QCOMPARE(desk.liveApprovals(), 1);
    QCOMPARE(desk.db.count("IA030MS", "SALE_AMT < 0"), 0);

    std::unique_ptr<TfrmHZH110> cancel;
    QCOMPARE(runCardCancel(script, cancel), QStringList());
    QVERIFY(cancel->LiveLeft().isEmpty());
    QCOMPARE(cancel->rgrGrid->memModel()->cell(0, TfrmHZH110::colCancelled), QStringLiteral("정상"));

    QCOMPARE(journalStates(desk.journal()).value(no), QChar(u'C'));
    QCOMPARE(mark(), QString());
    QCOMPARE(desk.liveApprovals(), 0);
    QCOMPARE(desk.db.count("IA030MS", QStringLiteral("SALE_AMT < 0 AND ORG_AGREE_NO = '%1'").arg(no)), 1);
}

// Lost at the take-back and lost again at the card-cancel screen: the row
// says so, the approval stays marked and listed; the next pass, answered,
// records it.
void TestHzh120::cancelLostTwiceStaysUnknownThenIsRecorded()
{
    // the second ask's line cut before the terminal answered (it would say "7002")
    PayDesk desk({QStringLiteral("approve"), QStringLiteral("drop 60"), QStringLiteral("noreply"),
                  QStringLiteral("auto")});
    QVERIFY(desk.terminal->port() > 0);
    ScriptScope script;
    const QString no = approveThenFailTheSave(desk, script);
    QVERIFY2(!no.isEmpty(), qPrintable(script->problems()));
    const auto mark = [&desk, &no] { return desk.cancelUnknownOf(no); };
    QCOMPARE(mark(), QStringLiteral("Y"));

    {
        std::unique_ptr<TfrmHZH110> cancel;
        QCOMPARE(runCardCancel(script, cancel), QStringList{u"eUNK\r"_qs + kKscatUnknownCancelMessage});
        QCOMPARE(cancel->rgrGrid->memModel()->cell(0, TfrmHZH110::colCancelled), QStringLiteral("취소여부 모름"));
        QCOMPARE(cancel->LiveLeft().size(), 1);
        QVERIFY(cancel->LiveLeft()[0].CancelUnknown);
        QCOMPARE(cancel->LiveLeft()[0].AgreeNo, no);
    }
    QCOMPARE(mark(), QStringLiteral("Y"));
    QCOMPARE(desk.liveApprovals(), 1);
    QCOMPARE(journalStates(desk.journal()).value(no), QChar(u'C'));

    {
        std::unique_ptr<TfrmHZH110> cancel;
        QCOMPARE(runCardCancel(script, cancel), QStringList());
        QVERIFY(cancel->LiveLeft().isEmpty());
    }
    QVERIFY2(script->texts(QStringLiteral("info")).join(u'|').contains(kCardAlreadyCancelledMessage),
             qPrintable(script->texts(QStringLiteral("info")).join(u'|')));
    QCOMPARE(mark(), QString());
    QCOMPARE(desk.liveApprovals(), 0);
    QCOMPARE(desk.db.count("IA030MS", QStringLiteral("SALE_AMT < 0 AND ORG_AGREE_NO = '%1'").arg(no)), 1);
}

QTEST_MAIN(TestHzh120)
#include "tst_hzh120.moc"
