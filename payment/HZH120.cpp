/*
 * Takes the payment of a settlement and stores it. The clerk spreads the total over the payment
 * kinds on the famIpgum frame; OK checks the amounts and, for cash, runs the cash receipt dialog
 * before accepting. The settlement rows are written later by SavePayment, which plans which grid
 * rows belong to this payment and passes writePayment and takeBackPayment to paysave::storeRows as
 * the store and take-back steps. The Receipt kept at OK is what lets a failed save cancel the cash
 * receipt. The caller's grid changes only after the store has succeeded.
 */
#include "HZH120.h"

#include "CardApproval.h"
#include "CardTakeBack.h"
#include "CashReceipt.h"
#include "HZF000.h"
#include "HZH180.h"
#include "PaySave.h"

#include "DataModule.h"
#include "Errors.h"
#include "FormSupport.h"
#include "GolfQueries.h"
#include "GolfRuntime.h"
#include "HotkeyMenu.h"
#include "Interaction.h"
#include "Messages.h"
#include "Routines.h"
#include "Runtime.h"
#include "SaveProtocol.h"
#include "report/ReportOutput.h"
#include "rg/ColumnSpec.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgNumEdit.h"
#include "ui_HZH120.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Members the finance system trusts with credit today.
const QString kCreditMemberSql = QStringLiteral(
    "SELECT COUNT(*) AS MEM_CNT FROM KB010MS"
    " WHERE MEMBER_NO = :MEMBER_NO AND DATE_TO >= :TODAY AND TRUST_YN = 'Y'");

const QString kNotMember = QStringLiteral("회원등록이 되어있지 않아 외상이 불가합니다.");
const QString kNotCreditMember = QStringLiteral("외상가능고객으로 등록되어 있지 않습니다. 재무팀에 확인바랍니다.");
const QString kSunbulCardWrong = QStringLiteral("선불카드번호 입력이 잘못되었습니다. 확인해보세요.");
const QString kNoEvent = QStringLiteral("단체번호가 존재하지 않습니다");
const QString kNoGuest = QStringLiteral("투숙객이 존재하지 않습니다");
const QString kNoPayNo = QStringLiteral("정산번호를 만들지 못했습니다.");
// After a failed save: the cash receipt the terminal or the database did not take back.
const QString kReceiptNotCancelled = QStringLiteral("\r현금영수증 승인번호 : %1 (%2원)");
// %1 is the receipt's approval number, %2 its amount, %3 the number the terminal gave the
// cancellation.
const QString kReceiptNotRecorded = QStringLiteral("\r현금영수증 승인번호 : %1 (%2원, 단말기 취소 %3, 취소내역 미저장)");

const QString kYes = QStringLiteral("Y");
const QString kNo = QStringLiteral("N");
const QString kPaymentCall = QStringLiteral("R");

using PayKind = TfamHZF000::PayKind;

using paysave::num;
using paysave::setParams;

} // namespace

// The kind buttons get a second handler here, on top of the frame's own. Qt calls slots in the
// order they were connected, and sbtCreditClick depends on it: it undoes what the frame's handler
// has just done.
TfrmHZH120::TfrmHZH120(QWidget* parent) : TfrmZZH000(parent), ui(std::make_unique<Ui::frmHZH120>())
{
    ui->setupUi(this);
    setObjectName(QString());
    wlbLockerNo = ui->wlbLockerNo;
    wlbComeName = ui->wlbComeName;
    wlbRsvNo = ui->wlbRsvNo;
    wlbEventNo = ui->wlbEventNo;
    wlbEventName = ui->wlbEventName;
    wlbMemberNo = ui->wlbMemberNo;
    famIpgum = ui->famIpgum;
    // No close box: the dialog ends through its two buttons.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
                   & ~(Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint));

    // The frame's own handlers are connected first and run first.
    connect(famIpgum->sbtCash, &QToolButton::clicked, this, [this] { guard([this] { sbtCashClick(); }); });
    // These kinds share one handler because all they change here is to put the prepaid card fields
    // away; cash shows those fields, and credit also checks the member.
    for (QToolButton* b : {famIpgum->sbtCard, famIpgum->sbtEasyCheck, famIpgum->sbtRoom, famIpgum->sbtEvent,
                           famIpgum->sbtTiket})
        connect(b, &QToolButton::clicked, this, [this] { guard([this] { sbtOtherKindClick(); }); });
    connect(famIpgum->sbtCredit, &QToolButton::clicked, this, [this] { guard([this] { sbtCreditClick(); }); });
}

TfrmHZH120::~TfrmHZH120() = default;

void TfrmHZH120::formCreate()
{
    TfrmZZH000::formCreate();
    // Any failure of the payment's calls ends its save: none needs a savepoint.
    for (StoredProc* p : {&prcComeSale, &prcPay, &prcPayIpgum, &prcBillEtc, &prcPayEasyCheck, &prcPayRoomDeferred,
                          &prcPayEventDeferred, &prcPayTiket})
        p->setFailsWholeSave(true);
    famIpgum->BillKind = QStringLiteral("D");
}

void TfrmHZH120::firstShow()
{
    FormShow();
}

// Passes the visit's keys to the frame and resets the entry: prepaid card unticked, its number
// empty, cash selected. The two prepaid globals outlive the dialog, so they are emptied here to
// keep an earlier payment's card out of this one.
void TfrmHZH120::FormShow()
{
    famIpgum->SaleDate = SaleDate;
    famIpgum->LockerNo = LockerNo;
    famIpgum->LockerSeq = LockerSeq;
    famIpgum->BillKind = QStringLiteral("D");
    if (famIpgum->cboTiketGubun->count() > 0)
        famIpgum->cboTiketGubun->setItemIndex(0);
    famIpgum->chkSunbulCardNo->setChecked(false);
    famIpgum->edtSunbulCardNo->clear();
    gPrepaidCardNo.clear();
    gPrepaidAmt.clear();
    famIpgum->SelectKind(PayKind::Cash);
}

// Limits the deposit to what there is to pay. 50000 against a total of 30000 gives 30000, 20000
// gives 20000, and a negative deposit gives 0. The inner qMax keeps the upper bound from falling
// below the lower one, which qBound does not allow: a total of -5000 gives 0.
qint64 TfrmHZH120::AppliedDeposit(qint64 depositLeft, qint64 total)
{
    return qBound<qint64>(0, depositLeft, qMax<qint64>(0, total));
}

void TfrmHZH120::SetPayAmounts(qint64 total, qint64 depositLeft)
{
    famIpgum->SetPayAmounts(total, AppliedDeposit(depositLeft, total));
}

// --- Kinds ------------------------------------------------------------------

void TfrmHZH120::hideSunbulGroup()
{
    // Hiding alone is not enough: PrepaidPart and the check at OK read the tick and the number
    // whether or not the fields are visible. Left ticked, a hidden box could block OK or split the
    // cash.
    famIpgum->gbxSunbulCard->hide();
    famIpgum->chkSunbulCardNo->setChecked(false);
    famIpgum->edtSunbulCardNo->clear();
}

void TfrmHZH120::sbtCashClick()
{
    // Only shows the fields and ticks nothing; cash counts as prepaid only after the box is
    // ticked.
    famIpgum->gbxSunbulCard->show();
    famIpgum->chkSunbulCardNo->show();
    famIpgum->edtSunbulCardNo->show();
}

void TfrmHZH120::sbtOtherKindClick()
{
    hideSunbulGroup();
}

// Shows its own message before returning false, so callers only have to react to the refusal. A
// failed query is thrown, not taken as a refusal.
bool TfrmHZH120::CheckCreditMember()
{
    // Numbers of nine characters or fewer after trimming, the empty one included, are refused
    // without a query.
    if (MemberNo.trimmed().size() <= 9) {
        MsgError(kNotMember);
        return false;
    }
    QueryCloser closer(qryCreditMember);
    qryCreditMember.setSql(kCreditMemberSql);
    qryCreditMember.setParam(QStringLiteral("MEMBER_NO"), MemberNo.trimmed());
    qryCreditMember.setParam(QStringLiteral("TODAY"), TodayText());
    qryCreditMember.open();
    // COUNT gives one row even when nobody matches, so the zero test decides; a count that does
    // not read as a number converts to 0 and refuses as well.
    if (qryCreditMember.eof() || qryCreditMember.field(QStringLiteral("MEM_CNT")).toLongLong() <= 0) {
        MsgError(kNotCreditMember);
        return false;
    }
    return true;
}

void TfrmHZH120::sbtCreditClick()
{
    hideSunbulGroup();
    if (CheckCreditMember())
        return;
    // Not in the register: no credit entry.
    famIpgum->wneCreditAmt->setValue(0);
    famIpgum->wnlCreditAmt->setValue(0);
    // Must follow the two zeroed fields, so that the totals no longer count the credit. Cash is
    // selected last, once the credit entry and its remark are gone.
    famIpgum->RecalcTotals();
    famIpgum->edtCreditRemark->clear();
    famIpgum->SelectKind(PayKind::Cash);
}

// The share of the cash paid from the prepaid card: 0 unless the box is ticked and the number has
// 16 characters, otherwise the entered amount held between 0 and the cash. With 30000 cash, an
// entry of 10000 gives 10000 here and 20000 in CashPart; an entry of 50000 gives 30000 and 0.
qint64 TfrmHZH120::PrepaidPart() const
{
    if (!famIpgum->chkSunbulCardNo->isChecked() || famIpgum->edtSunbulCardNo->text().size() != 16)
        return 0;
    return qBound<qint64>(0, famIpgum->wneSunbulAmt->value(), famIpgum->wnlCashAmt->value());
}

// Defined as the remainder, so the two parts add up to the cash label whatever was entered.
qint64 TfrmHZH120::CashPart() const
{
    return famIpgum->wnlCashAmt->value() - PrepaidPart();
}

// --- OK and close -----------------------------------------------------------

void TfrmHZH120::bbtOKClick()
{
    // The refusals all come before IssueCashReceipt, so that no receipt is issued for a payment
    // that is then turned down. Each returns with the dialog still open.
    checkButton(bbtOK);
    TfamHZF000& f = *famIpgum;
    if (paysave::refuseOkWithUncertainCards(f))
        return;
    // PrepaidPart treats a number of the wrong length as no prepaid card and would count the
    // amount as plain cash, so a ticked box with such a number is stopped here.
    if (f.chkSunbulCardNo->isChecked() && f.edtSunbulCardNo->text().size() != 16) {
        MsgError(kSunbulCardWrong);
        f.edtSunbulCardNo->setFocus();
        return;
    }
    // Zero is required in both directions: neither an amount still open nor a surplus passes.
    if (f.wnlPayNoAmt->value() != 0) {
        MsgError(paysave::kPayNotExactMsg);
        return;
    }
    // The group number is the key of the group charge and stands in the member field of its
    // payment row, so a group amount needs one.
    if (wlbEventNo->text().trimmed().isEmpty() && f.wnlEventAmt->value() > 0) {
        MsgError(kNoEvent);
        return;
    }
    if (f.wlbRoomGuestName->text().trimmed().isEmpty() && f.wnlRoomAmt->value() > 0) {
        MsgError(kNoGuest);
        return;
    }
    // Credit reached by its summary edit or the arrow keys is checked here.
    if (f.wnlCreditAmt->value() > 0 && !CheckCreditMember()) {
        // Selects credit so that the clerk lands on the amount that was refused.
        f.SelectKind(PayKind::Credit);
        return;
    }
    if (f.wnlCashAmt->value() > 0)
        IssueCashReceipt();
    accept();
}

// The prepaid globals are set or emptied before the receipt dialog is created, so that they match
// the current entry even when OK is pressed again after a change. The dialog gets the full cash
// amount, prepaid part included, and not CashPart.
void TfrmHZH120::IssueCashReceipt()
{
    TfamHZF000& f = *famIpgum;
    if (const qint64 prepaid = PrepaidPart(); prepaid > 0) {
        gPrepaidCardNo = f.edtSunbulCardNo->text();
        gPrepaidAmt = num(prepaid);
    } else {
        gPrepaidCardNo.clear();
        gPrepaidAmt.clear();
    }
    const std::unique_ptr<TfrmHZH180> d(createForm<TfrmHZH180>());
    d->ForGolfVisit(SaleDate, LockerNo, LockerSeq, ComeName, ComeCourse, ComeTime);
    d->CallKind = kPaymentCall;
    d->CashAmt = num(f.wnlCashAmt->value());
    d->showModal();   // its answer does not stop the payment
    // Copied whatever the dialog's outcome; takeBackReceipt asks Receipt.isEmpty() whether there
    // is anything to cancel.
    Receipt = IssuedReceipt{d->IssuedPaySeq, d->IssuedAgreeNo, d->IssuedAgreeDate,
                            d->IssuedAmt,    d->IssuedIdNo,    d->IssuedIndividualYn};
}

void TfrmHZH120::bbtCloseClick()
{
    checkButton(bbtClose);
    // Leaving with approved cards on the frame would keep them charged with no settlement stored,
    // so this check comes before the reject.
    if (paysave::refuseCloseWithCards(*famIpgum))
        return;
    QDialog::reject();
}

void TfrmHZH120::closeEvent(QCloseEvent* e)
{
    // Only through the buttons (a window-manager close runs the close rules).
    e->ignore();
    // With the focus on any other widget the request is dropped; on one of the two buttons it acts
    // like pressing close, card rule included.
    const QWidget* focus = QApplication::focusWidget();
    if (focus == bbtOK || focus == bbtClose)
        guard([this] { bbtCloseClick(); });
}

// --- Save -------------------------------------------------------------------

void TfrmHZH120::payIpgum(const QString& payCode, qint64 amount, const QString& remarks, bool hotel,
                          const QString& agreeNo)
{
    // For code 150 the member fields of the payment row carry the group's number and name in place
    // of the visitor's.
    const bool group = payCode == QLatin1String("150");
    const TRoomInfo& room = famIpgum->RoomInfo;
    prcPayIpgum.setProcName(QStringLiteral("PR_HAI030_03"));
    // The hotel fields are filled only when hotel is true, which writePayment passes for code 130
    // alone. The room number is the combo's value followed directly by the trimmed edit text: "A"
    // and " 101 " give "A101".
    setParams(prcPayIpgum, {
                               {"ASALE_DATE", SaleDate},
                               {"ALOCKER_NO", LockerNo},
                               {"ALOCKER_SEQ", LockerSeq},
                               {"APAY_CODE", payCode},
                               {"APAY_AMT", num(amount)},
                               {"AMEMBER_NO", group ? wlbEventNo->text() : MemberNo},
                               {"AMEMBER_NAME", group ? wlbEventName->text() : ComeName},
                               {"AHOTEL_UPJANG_CODE", hotel ? room.UpjangCode : QString()},
                               {"AHOTEL_RSV_NO", hotel ? room.RsvNo : QString()},
                               {"AHOTEL_MANAGE_NO", hotel ? room.ManageNo : QString()},
                               {"AHOTEL_SEQ_NO", QString()},
                               {"AHOTEL_ROOM_NO",
                                hotel ? famIpgum->cboDongGubun->value() + famIpgum->edtRoomNo->text().trimmed()
                                      : QString()},
                               {"AREMARKS", remarks},
                               {"AU_EMP_NO", gEmpNo},
                               {"AU_IP", gLocalIP},
                               {"AEDITSTATUS", QStringLiteral("1")},
                               {"AAGREE_NO", agreeNo},
                           });
    prcPayIpgum.exec();
}

// Makes the payment's database calls in a fixed order. rows must be padded to kGridColumns, since
// cells are indexed without a check, store must run parallel to rows, and current must be a valid
// index. A failure is thrown and ends the sequence at once; nothing already written is undone in
// this method.
void TfrmHZH120::writePayment(const QList<QStringList>& rows, const QList<bool>& store, int current,
                              const QString& payNo)
{
    TfamHZF000& f = *famIpgum;
    // Locker, sequence and kind letter joined without separators: locker 12, sequence 3 gives
    // 123D. The EasyCheck and voucher rows are filed under it.
    const QString billNo = LockerNo + LockerSeq + QStringLiteral("D");
    const QString insert = QStringLiteral("1");

    // 1. the visit side of every row settled now
    for (int i = 0; i < rows.size(); ++i) {
        // value(i) gives false past the end of the list, so a row without a plan entry is not
        // written.
        if (!store.value(i))
            continue;
        const QStringList& r = rows[i];
        prcComeSale.setProcName(QStringLiteral("PR_HAI030_01"));
        setParams(prcComeSale, {{"ASALE_DATE", SaleDate}, {"ALOCKER_NO", r[colLockerNo]},
                                {"ALOCKER_SEQ", r[colLockerSeq]}, {"AU_EMP_NO", gEmpNo}, {"AU_IP", gLocalIP},
                                {"AEDITSTATUS", insert}});
        prcComeSale.exec();
    }
    // 2. the settlement rows under one number
    for (int i = 0; i < rows.size(); ++i) {
        if (!store.value(i))
            continue;
        const QStringList& r = rows[i];
        // The amounts are passed as the grid's own texts, not recalculated. Each row written here
        // carries the same payNo, which is what ties several visits to one payment.
        prcPay.setProcName(QStringLiteral("PR_HAI030_02"));
        setParams(prcPay, {
                              {"ASALE_DATE", SaleDate},
                              {"ALOCKER_NO", r[colLockerNo]},
                              {"ALOCKER_SEQ", r[colLockerSeq]},
                              {"AMEMBER_NO", r[colMemberNo]},
                              {"ACOME_NAME", r[colComeName]},
                              {"APAY_UNIT", PayUnit},
                              {"ASALE_TOT_AMT", r[colSaleTotAmt]},
                              {"APREPAY_ENTR_AMT", r[colPrepayEntrAmt]},
                              {"APREPAY_CART_AMT", r[colPrepayCartAmt]},
                              {"APREPAY_RENT_AMT", r[colPrepayRentAmt]},
                              {"APREPAY_TOT_AMT", r[colPrepayTotAmt]},
                              {"APAY_ENTR_AMT", r[colPayEntrAmt]},
                              {"APAY_CART_AMT", r[colPayCartAmt]},
                              {"APAY_RENT_AMT", r[colPayRentAmt]},
                              {"APAY_HUBL_AMT", r[colPayHublAmt]},
                              {"APAY_TOT_AMT", r[colPayTotAmt]},
                              {"APAY_YN", r[colPayYn]},
                              {"APAY_NO", payNo},
                              {"ALOUNGE_AMT", r[colLoungeAmt]},
                              {"ASHADE_HOUSE1T_AMT", r[colShadeHouse1tAmt]},
                              {"ASHADE_HOUSE5T_AMT", r[colShadeHouse5tAmt]},
                              {"ASHADE_HOUSE15T_AMT", r[colShadeHouse15tAmt]},
                              {"AETC_AMT", r[colEtcAmt]},
                              {"ASALE_QTY", r[colSaleQty]},
                              {"ANET_AMT", r[colNetAmt]},
                              {"AVAT_AMT", r[colVatAmt]},
                              {"AEXCISE_AMT", r[colExciseAmt]},
                              {"AEDU_AMT", r[colEduAmt]},
                              {"AVILLAGE_AMT", r[colVillageAmt]},
                              {"ASPORTS_AMT", r[colSportsAmt]},
                              {"AETCSALE_FEE", r[colEtcsaleFee]},
                              {"AVIRTUALENTR_FEE", r[colVirtualentrFee]},
                              {"AU_EMP_NO", gEmpNo},
                              {"AU_IP", gLocalIP},
                              {"AEDITSTATUS", insert},
                              {"AGOLFSHOP_AMT", r[colGolfShop]},
                              {"ALOCKER_NO_PLUS", r[colLockerNoPlus]},
                              {"AREMARKS", r[colRemarks]},
                              {"AGUBUN", r[colIoGubun]},
                              {"ACOME_TIME", r[colComeTime]},
                          });
        prcPay.exec();
    }

    // 3. one payment row per kind and amount
    gPrepaidPayAmt = QStringLiteral("0");
    // Both globals start at 0, so a payment without cash leaves them there. The cash branch sets
    // the one that fits the row about to be written and zeroes the other.
    gPrepaidCashAmt = QStringLiteral("0");
    // The deposit becomes a payment row like the other kinds, with the reservation number as its
    // remark.
    if (f.wnlRsvAmt->value() > 0)
        payIpgum(QStringLiteral("440"), f.wnlRsvAmt->value(), wlbRsvNo->text());
    if (f.wnlCashAmt->value() > 0) {
        // The rows add up to the cash label: the prepaid part, then the rest.
        const qint64 prepaid = PrepaidPart();
        const qint64 cash = CashPart();
        // Cash can take two rows under the same code 110, told apart by the remark: the prepaid
        // one carries the card number, the other none. For 30000 cash with 10000 prepaid the rows
        // are 10000 and 20000; when the card covers everything, only the first is written.
        if (prepaid > 0) {
            gPrepaidPayAmt = num(prepaid);
            gPrepaidCashAmt = QStringLiteral("0");
            payIpgum(QStringLiteral("110"), prepaid, f.edtSunbulCardNo->text());
        }
        if (cash > 0) {
            gPrepaidPayAmt = QStringLiteral("0");
            gPrepaidCashAmt = num(cash);
            payIpgum(QStringLiteral("110"), cash, QString());
        }
    }
    const MemGridModel* tikets = f.rgrTiket->memModel();
    // Cards go through a callback that receives an approval number along with the amount; hotel is
    // spelled out as false only to reach that last parameter.
    paysave::payCardRows(f, [this](qint64 amount, const QString& remarks, const QString& agreeNo) {
        payIpgum(QStringLiteral("120"), amount, remarks, false, agreeNo);
    });
    // The only call with hotel true, so the guest's reservation and room are sent with this row.
    if (f.wnlRoomAmt->value() > 0)
        payIpgum(QStringLiteral("130"), f.wnlRoomAmt->value(), QString(), true);
    if (f.wnlEventAmt->value() > 0)
        payIpgum(QStringLiteral("150"), f.wnlEventAmt->value(), QString());
    if (f.wnlCreditAmt->value() > 0)
        payIpgum(QStringLiteral("170"), f.wnlCreditAmt->value(), QString());
    // One row per voucher, for the amount used of it and with its number as the remark.
    if (f.wnlTiketAmt->value() > 0)
        for (int i = 0; i < tikets->rowCount(); ++i)
            payIpgum(QStringLiteral("160"), rgParseInt64(tikets->cell(i, TfamHZF000::colTiketUseAmt)),
                     tikets->cell(i, TfamHZF000::colTiketNo));

    // 4. the paying visit's receipt lines
    const QStringList& c = rows[current];
    // Called once, from the paying row, even when several rows are settled together.
    prcBillEtc.setProcName(QStringLiteral("PR_HAI030_05"));
    setParams(prcBillEtc, {
                              {"ASALE_DATE", SaleDate},
                              {"ALOCKER_NO", LockerNo},
                              {"ALOCKER_SEQ", LockerSeq},
                              {"ASALE_QTY", c[colSaleQty]},
                              {"AEXCISE_AMT", c[colExciseAmt]},
                              {"AEDU_AMT", c[colEduAmt]},
                              {"AVILLAGE_AMT", c[colVillageAmt]},
                              {"ASPORTS_AMT", c[colSportsAmt]},
                              {"ACART_AMT", c[colPayCartAmt]},
                              {"AVAT_AMT", c[colVatAmt]},
                              {"AETCSALE_FEE", c[colEtcsaleFee]},
                              {"AVIRTUALENTR_FEE", c[colVirtualentrFee]},
                              {"AGOLF_LOUNGE_AMT", c[colLoungeAmt]},
                              {"ASHADE_HOUSE1T_AMT", c[colShadeHouse1tAmt]},
                              {"ASHADE_HOUSE5T_AMT", c[colShadeHouse5tAmt]},
                              {"ASHADE_HOUSE15T_AMT", c[colShadeHouse15tAmt]},
                              {"AGOLFETC_AMT", c[colEtcAmt]},
                              {"AU_EMP_NO", gEmpNo},
                              {"AU_IP", gLocalIP},
                          });
    prcBillEtc.exec();

    // 5. the EasyCheck rows
    paysave::writeEasyCheckRows(prcPayEasyCheck, f, SaleDate, billNo, false);

    // 6. the room charge; its refusal ends the save with its own text
    if (f.wnlRoomAmt->value() > 0) {
        // The room's own keys are sent twice, as the plain and as the AFIRST_ parameters, while
        // the ACO_ parameters take the To fields of RoomInfo. All the task dates are the sale
        // date.
        const TRoomInfo& room = f.RoomInfo;
        prcPayRoomDeferred.setProcName(QStringLiteral("PR_HZI010_07"));
        setParams(prcPayRoomDeferred, {
                                          {"AUPJANG_CODE", room.UpjangCode},
                                          {"ARSV_NO", room.RsvNo},
                                          {"AMANAGE_NO", room.ManageNo},
                                          {"ATASK_DATE", SaleDate},
                                          {"ARAISE_UPJANG_CODE", kGolfUpjangCode},
                                          {"ALOCKER_NO", LockerNo},
                                          {"ALOCKER_SEQ", LockerSeq},
                                          {"ADEFERED_AMT", num(f.wnlRoomAmt->value())},
                                          {"ACO_UPJANG_CODE", room.ToUpjangCode},
                                          {"ACO_RSV_NO", room.ToRsvNo},
                                          {"ACO_MANAGE_NO", room.ToManageNo},
                                          {"ACO_TASK_DATE", SaleDate},
                                          {"AFIRST_UPJANG_CODE", room.UpjangCode},
                                          {"AFIRST_RSV_NO", room.RsvNo},
                                          {"AFIRST_MANAGE_NO", room.ManageNo},
                                          {"AFIRST_TASK_DATE", SaleDate},
                                          {"AU_EMP_NO", gEmpNo},
                                          {"AU_IP", gLocalIP},
                                          {"AEDITSTATUS", insert},
                                      });
        prcPayRoomDeferred.exec();
        // This procedure can refuse without raising an error, by filling AERROR_MSG. Throwing
        // makes the refusal a failure of the whole save; otherwise the payment would go on without
        // its room charge.
        const QString refused = prcPayRoomDeferred.out(QStringLiteral("AERROR_MSG"));
        if (!refused.isEmpty())
            throw DbError(refused);
    }
    // 7. the group charge
    if (f.wnlEventAmt->value() > 0) {
        // Passes the date and the group number but no amount; the amount is in the code 150
        // payment row written in step 3.
        prcPayEventDeferred.setProcName(QStringLiteral("PR_HZI010_06"));
        setParams(prcPayEventDeferred, {{"ASALE_DATE", SaleDate}, {"AEVENT_NO", wlbEventNo->text()},
                                        {"AU_EMP_NO", gEmpNo}, {"AU_IP", gLocalIP}, {"AEDITSTATUS", insert}});
        prcPayEventDeferred.exec();
    }
    // 8. the vouchers used
    for (int i = 0; i < tikets->rowCount(); ++i) {
        // The first three characters of the number are sent as the voucher's kind: ABC00012 gives
        // ABC. A shorter number is sent whole.
        const QString pubNo = tikets->cell(i, TfamHZF000::colTiketNo);
        prcPayTiket.setProcName(QStringLiteral("PR_HZI010_05"));
        setParams(prcPayTiket, {
                                   {"ASALE_DATE", SaleDate},
                                   {"AUPJANG_CODE", kGolfUpjangCode},
                                   {"APOS_NO", kGolfPosCode},
                                   {"ABILL_NO", billNo},
                                   {"APUB_NO", pubNo},
                                   {"APUB_KIND", pubNo.left(3)},
                                   {"APUB_AMT", num(rgParseInt64(tikets->cell(i, TfamHZF000::colTiketPubAmt)))},
                                   {"AUSE_AMT", num(rgParseInt64(tikets->cell(i, TfamHZF000::colTiketUseAmt)))},
                                   {"AU_EMP_NO", gEmpNo},
                                   {"AU_IP", gLocalIP},
                                   {"AEDITSTATUS", insert},
                               });
        prcPayTiket.exec();
    }
}

// Decides which rows this payment stores and under which number. Take rows marked Y with number 7,
// N without a number and Y without a number, the second being current: store becomes false, true,
// true, and payNo stays empty, so a new number is needed. A number already on an unpaid current
// row is reused.
TfrmHZH120::SettlementPlan TfrmHZH120::PlanSettlement(const QList<QStringList>& before, int current)
{
    SettlementPlan plan;
    // paid and stored under a number: another payment's (a row paid on the
    // grid alone is one this step carries)
    const auto paid = [](const QStringList& r) {
        // value() gives an empty string for a column the row does not have, so short rows count as
        // unpaid instead of failing.
        return r.value(colPayYn) == kYes && !r.value(colPayNo).trimmed().isEmpty();
    };
    for (const QStringList& r : before)
        plan.store.append(!paid(r));
    // A current row that is already paid does not lend its number, as that would put this
    // payment's rows under the earlier one.
    if (current >= 0 && current < before.size() && !paid(before[current]))
        plan.payNo = before[current].value(colPayNo).trimmed();
    return plan;
}

// Stores the payment and then updates the caller's grid. Failure leaves by exception, so true is
// the only value returned. An index outside the grid is refused before anything is stored.
bool TfrmHZH120::SavePayment(QList<QStringList>& grid, int current)
{
    if (current < 0 || current >= grid.size())
        throw DbError(QStringLiteral("입금할 정산 행이 없습니다."));
    // Worked on a copy: the grid shows paid only once the rows are stored.
    QList<QStringList> rows = paysave::paddedRows(grid, kGridColumns);
    // The plan must be made before the current row is marked: a row that holds a number but is not
    // yet Y would count as paid once marked and drop out of the store list.
    const SettlementPlan plan = PlanSettlement(rows, current);
    rows[current][colPayYn] = kYes;
    // Emptied so that it names only what this save leaves behind; takeBackPayment fills it again.
    m_liveLeft.clear();
    // storeRows gets the number to reuse, if there is one, a way to draw a new one, the message
    // for when none can be had, the store step and the take-back step. The number it returns is
    // the one shown in the grid below.
    const QString payNo = paysave::storeRows(
        QString::number(winId()), plan.payNo, [this] { return GetNextPostPayNo(SaleDate); }, kNoPayNo,
        [&](const QString& no) { writePayment(rows, plan.store, current, no); }, [this] { takeBackPayment(); });
    // The row is replaced by its padded copy: a short row grows to kGridColumns, and a longer one
    // keeps its extra columns.
    grid[current] = rows[current].mid(0, qMax(grid[current].size(), int(kGridColumns)));
    // the rows stored show their number; a row paid before keeps its own
    for (int i = 0; i < grid.size(); ++i) {
        if (!plan.store.value(i))
            continue;
        // Only the working copy was padded, so other rows of the caller's grid may still lack the
        // number column.
        while (grid[i].size() <= colPayNo)
            grid[i].append(QString());
        // Compared trimmed, so a cell that already holds the number is left as it is, blanks
        // included.
        if (grid[i][colPayNo].trimmed() != payNo)
            grid[i][colPayNo] = payNo;
    }
    return true;
}

// The same save for a grid model. The lambda drops the inner result because failure arrives as an
// exception; reaching the return means that the rows are stored.
bool TfrmHZH120::SavePayment(MemGridModel& grid, int current)
{
    paysave::saveOnModel(grid, colPayYn, colPayNo, [&](QList<QStringList>& rows) { SavePayment(rows, current); });
    return true;
}

// --- Taking back what the terminal did for a failed save --------------------

void TfrmHZH120::takeBackPayment()
{
    // One CardTakeBack object serves the cards and the receipt, so ReportLeft and the copy of
    // LiveLeft must come after both. The result of takeBackReceipt is not needed here: what it
    // could not settle has already been added to back.
    CardTakeBack back(*famIpgum, SaleDate, LockerNo, LockerSeq);
    back.TakeBackCards();
    takeBackReceipt(back);
    back.ReportLeft();
    m_liveLeft = back.LiveLeft();
}

// Cancels the receipt issued at OK as its dialog's cancel page does: the
// terminal, then the negative row; false when it stays issued.
bool TfrmHZH120::takeBackReceipt(CardTakeBack& back)
{
    if (Receipt.isEmpty())
        return true;
    TCashInfo cash;
    // Reset first, because the lines below fill only the fields this request needs.
    ClearCashInfo(cash);
    const qint64 amount = Receipt.Amt.toLongLong();
    cash.AgreeFlag = 0;
    cash.IdNo = Receipt.IdNo;
    cash.SaleDate = SaleDate;
    cash.LockerNo = LockerNo;
    cash.LockerSeq = LockerSeq;
    cash.IndividualFlag = Receipt.IndividualYn == kYes ? 1 : 0;
    cash.AgreeAmt = num(amount);
    // Amount and tax both derive from Receipt.Amt, so the cancellation covers the full receipt.
    cash.Vat = num(CashReceiptVat(amount));
    cash.AgreeNo = Receipt.AgreeNo;
    cash.AgreeDate = Receipt.AgreeDate;
    const QString label = QStringLiteral("현금영수증 ") + Receipt.AgreeNo;
    // cash is request and answer in one: after success its AgreeNo and AgreeDate are the
    // cancellation's, which is why the original number is passed on from Receipt below. On a
    // refusal Receipt is kept, as it still stands.
    if (!CancelCashReceipt(LockerNo, LockerSeq, SaleDate, Receipt.AgreeNo, Receipt.AgreeDate, cash)) {
        back.AddLeft(kReceiptNotCancelled.arg(Receipt.AgreeNo, rgFormatInt64(amount)), label);
        return false;
    }
    QString paySeq;
    // The terminal's answer and the receipt it took back, as the dialog's cancel page records them.
    if (!SaveCashReceipt(SaleDate, kGolfUpjangCode, kGolfPosCode, LockerNo + LockerSeq, kYes, kNo,
                         Receipt.IndividualYn, Receipt.IdNo, cash.AgreeAmt, cash.AgreeNo, cash.AgreeDate,
                         Receipt.AgreeNo, paySeq)) {
        // The terminal has cancelled the receipt but no row tells of it, so both numbers are
        // reported. The method still goes on to empty Receipt and return true, since nothing is
        // left to cancel at the terminal.
        back.AddLeft(kReceiptNotRecorded.arg(Receipt.AgreeNo, rgFormatInt64(amount), cash.AgreeNo), label);
    } else {
        // A print error must not escape: takeBackPayment still has to report what is left and copy
        // the live list.
        try {
            PrintCashReceipt(SaleDate, ComeName, ComeCourse, ComeTime, LockerNo, LockerSeq, paySeq);
        } catch (const std::exception&) {
            // cancelled and recorded; only the slip is missing
        }
    }
    // Emptied so that another failed save does not cancel the same receipt twice.
    Receipt = IssuedReceipt();
    return true;
}
