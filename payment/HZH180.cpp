/*
 * Issues and cancels cash receipts for one bill at the terminal, and keeps the stored records in
 * step with what the terminal answered. Each page follows the same path: its inputs are checked,
 * FillRequest copies them into the shared CashInfo, the page is locked, the terminal is called,
 * and its reply is saved and printed. LoadHistory then rebuilds the grid and the amounts from the
 * database. The bill keys must be set before the dialog is shown, since each query and amount
 * depends on them. A receipt recorded here is left in the Issued fields for the caller.
 */
#include "HZH180.h"

#include "CardApproval.h"
#include "CashReceipt.h"
#include "DataModule.h"
#include "Errors.h"
#include "GolfLookups.h"
#include "GolfRuntime.h"
#include "HotkeyMenu.h"
#include "Messages.h"
#include "ReceiptMask.h"
#include "Routines.h"
#include "Runtime.h"
#include "SaveProtocol.h"
#include "ZZI000.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgNumEdit.h"
#include "rg/TColor.h"
#include "ui_HZH180.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The bill's receipts and cancellations, oldest first; the identity read
// back readable (FN_ZA010MS_04), the kind's name from 'Z0017'.
const QString kHistorySql = QStringLiteral(
    "SELECT A.AGREE_AMT, FN_ZA010MS_04(A.CARD_NO) AS ID_NO, A.AGREE_DATE,"
    "       (SELECT MAX(C.ITEM2) FROM ZX010MS C"
    "         WHERE C.HEAD = :KIND_HEAD AND C.DETAIL = A.INDIVIDUAL_YN) AS INDIVIDUAL_NAME,"
    "       A.INDIVIDUAL_YN, A.SALE_DATE, A.UPJANG_CODE, A.POS_NO, A.BILL_NO, A.PAY_SEQ, A.AGREE_YN, A.AGREE_NO"
    "  FROM IA035MS A"
    " WHERE A.SALE_DATE = :SALE_DATE AND A.UPJANG_CODE = :UPJANG_CODE"
    "   AND A.POS_NO = :POS_NO AND A.BILL_NO = :BILL_NO"
    " ORDER BY A.PAY_SEQ");

// The receipt picked for a cancel as stored now (another desk may have
// cancelled it meanwhile): a cancellation names its approval in ORG_AGREE_NO.
const QString kChosenReceiptSql = QStringLiteral(
    "SELECT A.AGREE_YN, A.AGREE_AMT, A.AGREE_NO, A.AGREE_DATE,"
    "       (SELECT COUNT(*) FROM IA035MS C"
    "         WHERE C.SALE_DATE = A.SALE_DATE AND C.UPJANG_CODE = A.UPJANG_CODE AND C.POS_NO = A.POS_NO"
    "           AND C.BILL_NO = A.BILL_NO AND C.AGREE_YN = 'N' AND C.ORG_AGREE_NO = A.AGREE_NO) AS CANCEL_CNT"
    "  FROM IA035MS A"
    " WHERE A.SALE_DATE = :SALE_DATE AND A.UPJANG_CODE = :UPJANG_CODE"
    "   AND A.POS_NO = :POS_NO AND A.BILL_NO = :BILL_NO AND A.PAY_SEQ = :PAY_SEQ");

// The same code head fills both kind combos and names the kinds in the history query, so the grid
// and the combos show the same wording.
const QString kKindHead = QStringLiteral("Z0017");
// FillRequest compares the combo's text with this exactly, so the trailing blank matters: without
// it a business receipt would be requested with IndividualFlag 1.
const QString kBusinessKind = QStringLiteral("사업자 ");   // the combo's item: name + one blank
// The CallKind of a payment in progress. It lifts the ceiling on the amount, leaves earlier
// receipts out of IssuableAmt and lets FormShow take the amount from the payment.
const QString kPaymentCall = QStringLiteral("R");

// History columns: the masked identity is shown, the readable one kept
// hidden for a cancellation.
const QList<ColumnSpec> kHistoryColumns = {
    ColumnSpec{"AGREE_AMT", "금액", 90, Qt::AlignRight, ReadOnly}.withFormat("0,"),
    {"CARD_NO", "신 상 정 보", 130, Qt::AlignCenter, ReadOnly},
    ColumnSpec{"AGREE_DATE", "승인일자", 90, Qt::AlignCenter, ReadOnly}.withMask("9999-99-99;0; "),
    {"INDIVIDUAL_NAME", "발행구분", 90, Qt::AlignCenter, ReadOnly},
    ColumnSpec::hiddenColumn("INDIVIDUAL_YN"),
    ColumnSpec::hiddenColumn("SALE_DATE"),
    ColumnSpec::hiddenColumn("UPJANG_CODE"),
    ColumnSpec::hiddenColumn("POS_NO"),
    ColumnSpec::hiddenColumn("BILL_NO"),
    ColumnSpec{"PAY_SEQ", "BILL_SEQ", 1, Qt::AlignLeft, ReadOnly | Hidden},
    ColumnSpec::hiddenColumn("AGREE_YN"),
    ColumnSpec::hiddenColumn("AGREE_NO"),
    ColumnSpec::hiddenColumn("ID_NO"),
};

// Multiplies before dividing so that only the final won is cut off: 15,555 gives 139,995 / 10 =
// 13,999, while dividing first would give 1,555 * 9 = 13,995.
qint64 NineTenths(qint64 amount)
{
    return amount * 9 / 10;
}

} // namespace

TfrmHZH180::TfrmHZH180(QWidget* parent) : TfrmZZH000(parent), ui(std::make_unique<Ui::frmHZH180>())
{
    ui->setupUi(this);
    setObjectName(QString());
    PageControl = ui->PageControl;
    tbs_Agree_Ok = ui->tbs_Agree_Ok;
    tbs_Agree_Cancel = ui->tbs_Agree_Cancel;
    AG_TwoTrack = ui->AG_TwoTrack;
    AG_CASH_AMT = ui->AG_CASH_AMT;
    cboIndividual = ui->cboIndividual;
    bbt_Agree_OK = ui->bbt_Agree_OK;
    chk_SunbulChk = ui->chk_SunbulChk;
    lblSunbulAmt = ui->lblSunbulAmt;
    edtSunbulAmt = ui->edtSunbulAmt;
    lblSunbulCardNo = ui->lblSunbulCardNo;
    edtSunbulCardNo = ui->edtSunbulCardNo;
    pan_Agree_Ok = ui->pan_Agree_Ok;
    AGC_TwoTrack = ui->AGC_TwoTrack;
    AGC_CASH_AMT = ui->AGC_CASH_AMT;
    cboCIndividual = ui->cboCIndividual;
    bbt_Agree_Cancel = ui->bbt_Agree_Cancel;
    pan_Agree_Cancel = ui->pan_Agree_Cancel;
    rgrSummary = ui->rgrSummary;
    sbtBillPrint = ui->sbtBillPrint;
    panBillPrint = ui->panBillPrint;

    // LoadHistory builds its rows by walking this same list, so the order of columns and cells
    // cannot drift apart.
    rgrSummary->setColumns(kHistoryColumns);
    rgrSummary->setEditing(false);
    // Identities are digits (and a swiped track): no composing input method.
    for (QLineEdit* e : {AG_TwoTrack, AGC_TwoTrack, edtSunbulCardNo})
        e->setAttribute(Qt::WA_InputMethodEnabled, false);

    onClick(bbt_Agree_OK, [this] { bbt_Agree_OKClick(); });
    onClick(bbt_Agree_Cancel, [this] { bbt_Agree_CancelClick(); });
    onClick(chk_SunbulChk, [this] { chk_SunbulChkClick(); });
    onClick(sbtBillPrint, [this] { sbtBillPrintClick(); });
    connect(edtSunbulAmt, &RgNumEdit::valueChanged, this, [this] { guard([this] { edtSunbulAmtChange(); }); });
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { guard([this] { PageControlChange(); }); });
    connect(rgrSummary, &RgGrid::currentRowChanged, this, [this] { guard([this] { rgrSummaryRowChange(); }); });
    popHotkey->add(QStringLiteral("mmu_Agree_Ok"), QStringLiteral("승인탭"), Qt::Key_F5, [this] { mmu_Agree_OkClick(); });
    popHotkey->add(QStringLiteral("mmu_Agree_Cancel"), QStringLiteral("승인취소탭"), Qt::Key_F6,
                   [this] { mmu_Agree_CancelClick(); });
}

TfrmHZH180::~TfrmHZH180() = default;

// The base class goes first because its OK button is then hidden and disabled: each page has its
// own button, and an approval closes the dialog through done().
void TfrmHZH180::formCreate()
{
    TfrmZZH000::formCreate();
    bbtOK->hide();
    bbtOK->setEnabled(false);
    PageControl->setCurrentWidget(tbs_Agree_Ok);
    // Both combos must be filled before ResetInputs at the end, which selects the default kind by
    // its index.
    FillComboFromCode(*cboIndividual, kKindHead);
    FillComboFromCode(*cboCIndividual, kKindHead);
    pan_Agree_Ok->hide();
    pan_Agree_Cancel->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{lblSunbulAmt, edtSunbulAmt, lblSunbulCardNo, edtSunbulCardNo})
        w->hide();
    ResetInputs();
}

void TfrmHZH180::firstShow()
{
    FormShow();
}

// LoadHistory has already put general amounts in both pages; what follows replaces them with the
// picked receipt's amount or the payment's, so it has to run second.
void TfrmHZH180::FormShow()
{
    LoadHistory();
    if (PageControl->currentWidget() == tbs_Agree_Cancel) {
        AGC_CASH_AMT->setValue(CurrentHistory(QStringLiteral("AGREE_AMT")).toLongLong());
    } else if (CallKind == kPaymentCall) {
        // Paid with the operator's prepaid card: nine tenths of its amount.
        if (gPrepaidCardNo.size() == 16) {
            // A prepaid amount of 50,000 proposes a receipt of 45,000. With a 16-character card
            // number but no positive amount, the value LoadHistory set stays in place.
            const qint64 prepaid = gPrepaidAmt.toLongLong();
            if (prepaid > 0)
                AG_CASH_AMT->setValue(NineTenths(prepaid));
        } else {
            // Without a prepaid card number of 16 characters the caller's cash amount is proposed
            // as it is; text that is not a number becomes 0.
            AG_CASH_AMT->setValue(CashAmt.toLongLong());
        }
    }
}

// The most that can still be receipted for the bill. With a base of 100,000 and 30,000 receipted
// it is 70,000; if the receipts exceed the base it is 0, not negative. During a payment the whole
// base is returned.
qint64 TfrmHZH180::IssuableAmt() const
{
    const qint64 base = GetCashReceiptBase(UpjangCode, LockerNo, LockerSeq, SaleDate, PosNo, BillNo);
    if (CallKind == kPaymentCall)
        return base;
    // Outside a payment one cash sum is receipted once.
    return qMax<qint64>(0, base - GetCashReceiptAmt(SaleDate, UpjangCode, PosNo, BillNo));
}

// Puts both kinds back to the default but clears only the approval page's identity. The cancel
// page's identity belongs to the picked history row and is set from there.
void TfrmHZH180::ResetInputs()
{
    cboIndividual->setItemIndex(kDefaultKindIndex);
    cboCIndividual->setItemIndex(kDefaultKindIndex);
    AG_TwoTrack->setText(kNoIdentity);
}

void TfrmHZH180::EnableApprovePage(bool on)
{
    // Disabling the tab bar keeps the clerk on this page during the terminal call; the F5 and F6
    // handlers test the same state, so it locks them too.
    PageControl->tabBar()->setEnabled(on);
    for (QWidget* w : std::initializer_list<QWidget*>{AG_CASH_AMT, cboIndividual, AG_TwoTrack, bbt_Agree_OK})
        w->setEnabled(on);
    pan_Agree_Ok->setVisible(!on);
    // User input is left out of this pass, so a second click or Enter cannot start another request
    // from inside it.
    if (!on)   // the terminal call blocks: let the panel show first
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The cancel page's counterpart of EnableApprovePage, sharing the tab bar as the lock. Each call
// with false needs a later call with true on every way out, or the dialog stays locked.
void TfrmHZH180::EnableCancelPage(bool on)
{
    PageControl->tabBar()->setEnabled(on);
    for (QWidget* w : std::initializer_list<QWidget*>{AGC_CASH_AMT, cboCIndividual, AGC_TwoTrack, bbt_Agree_Cancel})
        w->setEnabled(on);
    pan_Agree_Cancel->setVisible(!on);
    if (!on)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Rebuilds the dialog from the database: inputs, both amounts, the grid and the cancel identity.
// It is called on showing and after a completed approval or cancellation, and overwrites whatever
// was typed.
void TfrmHZH180::LoadHistory()
{
    ResetInputs();
    MemGridModel* mem = rgrSummary->memModel();
    {
        const QSignalBlocker quiet(rgrSummary);   // the amounts are set below, once
        mem->clear();
    }
    AG_CASH_AMT->setValue(IssuableAmt());
    AGC_CASH_AMT->setValue(GetCashReceiptAmt(SaleDate, UpjangCode, PosNo, BillNo));
    (PageControl->currentWidget() == tbs_Agree_Cancel ? AGC_TwoTrack : AG_TwoTrack)->setFocus();

    QueryCloser closer(TempQuery);
    TempQuery.setSql(kHistorySql);
    TempQuery.setParam(QStringLiteral("KIND_HEAD"), kKindHead);
    BindBill();
    TempQuery.open();
    {
        // Signals stay blocked while rows are added and the first is selected, so
        // rgrSummaryRowChange does not overwrite the amounts set above. The cancel identity it
        // would have filled is therefore set by hand below.
        const QSignalBlocker quiet(rgrSummary);
        for (; !TempQuery.eof(); TempQuery.next()) {
            const QString id = TempQuery.field(QStringLiteral("ID_NO"));
            QStringList cells;
            // CARD_NO is the one column that is not a field of the query: it shows the masked form
            // of ID_NO. A column added to kHistoryColumns otherwise needs a field of the same name
            // in kHistorySql.
            for (const ColumnSpec& c : kHistoryColumns)
                cells.append(c.field == QLatin1String("CARD_NO") ? MaskListedId(id) : TempQuery.field(c.field));
            mem->appendRow(cells, MemGridModel::RowLoaded);
        }
        if (mem->rowCount() > 0)
            rgrSummary->setCurrentRow(0);
    }
    if (mem->rowCount() > 0)
        AGC_TwoTrack->setText(CurrentHistory(QStringLiteral("ID_NO")));
}

// Gives an empty string when no row is current. Callers build on that: an amount read from it
// converts to 0, and an empty PAY_SEQ means that nothing is picked.
QString TfrmHZH180::CurrentHistory(const QString& field) const
{
    const int row = rgrSummary->currentRow();
    const MemGridModel* mem = rgrSummary->memModel();
    return row >= 0 && row < mem->rowCount() ? mem->cell(row, field) : QString();
}

// Does not return: after the box and the focus change it throws SilentAbort, so a check needs no
// return of its own. Use it only before the page is locked, as nothing here unlocks it.
void TfrmHZH180::Refuse(QWidget* field, const QString& text)
{
    MsgInfo(text);
    field->setFocus();
    throw SilentAbort();
}

// Copies one page into CashInfo. The caller clears CashInfo first and sets AgreeFlag, which tells
// an approval (1) from a cancellation (0), afterwards.
void TfrmHZH180::FillRequest(QLineEdit* identity, const RgCodeCombo* kind, qint64 amount)
{
    const QString typed = identity->text().trimmed();
    if (IsKeyedTrack(typed)) {
        CashInfo.IdNo = ExtractTrackData(typed);
        // The field is rewritten to the card number part because the save steps later read the
        // identity to be recorded from this field, not from CashInfo.IdNo.
        identity->setText(TrackCardNo(CashInfo.IdNo));
    } else {
        CashInfo.IdNo = typed;   // swiped
    }
    CashInfo.SaleDate = SaleDate;
    CashInfo.LockerNo = LockerNo;
    CashInfo.LockerSeq = LockerSeq;
    // Any text other than the business item counts as individual, an empty selection included. The
    // save steps turn 1 into "Y" and 0 into "N".
    CashInfo.IndividualFlag = kind->currentText() == kBusinessKind ? 0 : 1;
    CashInfo.AgreeAmt = QString::number(amount);
    CashInfo.Vat = QString::number(CashReceiptVat(amount));
}

// Everything that can be refused is checked before the terminal is called, because after an
// approval there is something to record or take back. A refusal by the terminal leaves the dialog
// open for another try; an approval closes it, with Accepted only when the receipt was stored.
void TfrmHZH180::bbt_Agree_OKClick()
{
    checkButton(bbt_Agree_OK);
    if (chk_SunbulChk->isChecked() && edtSunbulCardNo->text().size() != 16)
        Refuse(edtSunbulCardNo, QStringLiteral("선불카드가 올바르게 입력되지 않았습니다. 확인바랍니다.!"));
    const qint64 amount = AG_CASH_AMT->value();
    // Outside a payment the amount may reach the remaining sum but not pass it: with 70,000 left,
    // 70,000 goes through and 70,001 is refused.
    if (CallKind != kPaymentCall && amount > IssuableAmt())
        Refuse(AG_CASH_AMT, QStringLiteral("현금 영수증 발행가능한 금액보다 많은 금액을 입력하였습니다!"));
    if (amount <= 0)
        Refuse(AG_CASH_AMT, QStringLiteral("영수증 발행 금액을 입력해주세요!"));

    // Has to come before FillRequest, which writes into the same structure; it also keeps an
    // earlier reply from being taken for this one.
    ClearCashInfo(CashInfo);
    FillRequest(AG_TwoTrack, cboIndividual, amount);
    CashInfo.AgreeFlag = 1;

    EnableApprovePage(false);
    if (!ApproveCashReceipt(LockerNo, LockerSeq, SaleDate, CashInfo)) {
        if (!CashInfo.ResultMsg.isEmpty())
            MsgError(CashInfo.ResultMsg);
        ResetInputs();
        // The page is enabled before the focus is moved, since a disabled field cannot take the
        // focus.
        EnableApprovePage(true);
        AG_CASH_AMT->setValue(IssuableAmt());
        AG_CASH_AMT->setFocus();
        return;
    }

    bool stored = false;
    try {
        // The result is assigned before the prepaid card is saved, so a failure in that second
        // step still closes the dialog as Accepted.
        stored = SaveApprovedReceipt();
        if (chk_SunbulChk->isChecked())
            SavePrepaidCard();
    } catch (...) {
        // each step has said what went wrong; the receipt stands as recorded
    }
    ResetInputs();
    EnableApprovePage(true);
    // A failed reload is swallowed so that done() is still reached and the caller learns whether
    // the receipt was stored.
    try {
        LoadHistory();
    } catch (...) {
    }
    done(stored ? Accepted : Rejected);
}

// Records the approval held in CashInfo, publishes it in the Issued fields and prints it. If it
// cannot be recorded, the terminal is asked to cancel it, so that no approval stands without a
// record, and false is returned.
bool TfrmHZH180::SaveApprovedReceipt()
{
    // Must be read before ResetInputs replaces the field's text. When the field is empty, the
    // identity from the terminal's reply is used.
    const QString cardNo = AG_TwoTrack->text().isEmpty() ? CashInfo.ReplyIdNo : AG_TwoTrack->text();
    const QString individualYn = CashInfo.IndividualFlag ? QStringLiteral("Y") : QStringLiteral("N");
    QString paySeq;
    if (SaveCashReceipt(SaleDate, UpjangCode, PosNo, BillNo, QStringLiteral("Y"), QStringLiteral("Y"), individualYn,
                        cardNo, CashInfo.AgreeAmt, CashInfo.AgreeNo, CashInfo.AgreeDate, QString(), paySeq)) {
        IssuedPaySeq = paySeq;
        IssuedAgreeNo = CashInfo.AgreeNo;
        IssuedAgreeDate = CashInfo.AgreeDate;
        IssuedAmt = CashInfo.AgreeAmt;
        IssuedIdNo = cardNo;
        IssuedIndividualYn = individualYn;
        PrintCashReceipt(SaleDate, ComeName, ComeCourse, ComeTime, LockerNo, LockerSeq, paySeq);
        return true;
    }
    MsgError(QStringLiteral("현금영수증 승인후 데이타 저장시 오류가 발생되었습니다.\r\r"
                            "데이타가 저장되지 못한 관계로 승인취소 요청을 합니다."));
    // Copied out because the cancellation receives CashInfo as well and writes its own reply
    // there, while these must keep naming the approval to cancel.
    const QString agreeNo = CashInfo.AgreeNo;
    const QString agreeDate = CashInfo.AgreeDate;
    if (CancelCashReceipt(LockerNo, LockerSeq, SaleDate, agreeNo, agreeDate, CashInfo))
        MsgInfo(QStringLiteral("현금 영수증 승인이 취소되었습니다."));
    else
        MsgError(QStringLiteral("현금영수증 취소 승인시 오류가 발생되었습니다.\r\r전산실로 문의하십시요."));
    return false;
}

void TfrmHZH180::SavePrepaidCard()
{
    // runSave rolls back and shows the failure; the receipt is not part of it.
    runSave(QString::number(winId()), [this] {
        prcSunbulCard.setProcName(QStringLiteral("PR_HZH180_01"));
        prcSunbulCard.setParam(QStringLiteral("ASALE_DATE"), TodayText());
        prcSunbulCard.setParam(QStringLiteral("ALOCKER_NO"), LockerNo);
        prcSunbulCard.setParam(QStringLiteral("ALOCKER_SEQ"), LockerSeq);
        // The full prepaid amount is written here; the nine tenths apply only to the receipt's
        // amount.
        prcSunbulCard.setParam(QStringLiteral("ASUNBUL_AMT"), QString::number(edtSunbulAmt->value()));
        prcSunbulCard.setParam(QStringLiteral("ASUNBUL_CARDNO"), edtSunbulCardNo->text());
        prcSunbulCard.setParam(QStringLiteral("AU_EMP_NO"), gEmpNo);
        prcSunbulCard.setParam(QStringLiteral("AU_IP"), gLocalIP);
        prcSunbulCard.exec();
    });
}

// Sets the bill keys for a golf visit. CallKind and CashAmt are not touched, so a payment has to
// set them separately.
void TfrmHZH180::ForGolfVisit(const QString& saleDate, const QString& lockerNo, const QString& lockerSeq,
                              const QString& comeName, const QString& comeCourse, const QString& comeTime)
{
    UpjangCode = kGolfUpjangCode;
    PosNo = kGolfPosCode;
    SaleDate = saleDate;
    LockerNo = lockerNo;
    LockerSeq = lockerSeq;
    // The two texts are joined without a separator, for example "0123" and "02" to "012302", so
    // both must come in the same form as in the stored bills.
    BillNo = lockerNo + lockerSeq;
    ComeName = comeName;
    ComeCourse = comeCourse;
    ComeTime = comeTime;
}

// Binds the four keys shared by the history query and the chosen-receipt query, so both texts must
// keep these parameter names. Called after setSql and before open.
void TfrmHZH180::BindBill()
{
    TempQuery.setParam(QStringLiteral("SALE_DATE"), SaleDate);
    TempQuery.setParam(QStringLiteral("UPJANG_CODE"), UpjangCode);
    TempQuery.setParam(QStringLiteral("POS_NO"), PosNo);
    TempQuery.setParam(QStringLiteral("BILL_NO"), BillNo);
}

// Reads the picked receipt again from the database instead of trusting the grid. found stays false
// when no row is current or the row no longer exists.
TfrmHZH180::ChosenReceipt TfrmHZH180::ReadChosenReceipt()
{
    ChosenReceipt r;
    const QString paySeq = CurrentHistory(QStringLiteral("PAY_SEQ"));
    if (paySeq.isEmpty())
        return r;
    QueryCloser closer(TempQuery);
    TempQuery.setSql(kChosenReceiptSql);
    BindBill();
    TempQuery.setParam(QStringLiteral("PAY_SEQ"), paySeq);
    TempQuery.open();
    if (TempQuery.eof())
        return r;
    r.found = true;
    r.isCancellation = TempQuery.field(QStringLiteral("AGREE_YN")) != QLatin1String("Y");
    // A cancellation row of the same bill that names this approval in ORG_AGREE_NO makes the count
    // positive; SaveCancelledReceipt writes that link.
    r.cancelled = TempQuery.field(QStringLiteral("CANCEL_CNT")).toLongLong() > 0;
    r.amount = TempQuery.field(QStringLiteral("AGREE_AMT")).toLongLong();
    r.agreeNo = TempQuery.field(QStringLiteral("AGREE_NO"));
    r.agreeDate = TempQuery.field(QStringLiteral("AGREE_DATE"));
    return r;
}

// Cancels the receipt picked in the grid. The state of the receipt is checked before the amount,
// so a cancelled one is reported as such whatever was typed. Unlike an approval, the dialog stays
// open and shows the new history.
void TfrmHZH180::bbt_Agree_CancelClick()
{
    checkButton(bbt_Agree_Cancel);
    const qint64 amount = AGC_CASH_AMT->value();
    // The terminal takes back a whole approval, once: anything else would
    // leave the records apart from what it holds.
    const ChosenReceipt chosen = ReadChosenReceipt();
    if (chosen.found && chosen.isCancellation)
        Refuse(rgrSummary, QStringLiteral("취소 영수증은 다시 취소할수 없습니다!"));
    if (chosen.found && chosen.cancelled)
        Refuse(rgrSummary, QStringLiteral("이미 취소된 영수증입니다!"));
    if (amount > GetCashReceiptAmt(SaleDate, UpjangCode, PosNo, BillNo))
        Refuse(AGC_CASH_AMT, QStringLiteral("기 발행 영수증 금액보다 많은 금액을 취소할수 없습니다!"));
    if (amount <= 0)
        Refuse(AGC_CASH_AMT, QStringLiteral("영수증 취소 발행 금액을 입력해주세요!"));
    if (!chosen.found)
        Refuse(rgrSummary, QStringLiteral("취소할 영수증을 선택해주세요!"));
    // Only the full amount passes: a receipt of 30,000 cannot be cancelled for 10,000.
    if (amount != chosen.amount)
        Refuse(AGC_CASH_AMT, QStringLiteral("선택한 영수증 금액과 다른 금액은 취소할수 없습니다!"));

    ClearCashInfo(CashInfo);
    FillRequest(AGC_TwoTrack, cboCIndividual, amount);
    CashInfo.AgreeFlag = 0;
    // Kept apart from CashInfo, whose AgreeNo is replaced by the number of the cancellation
    // itself. The original number is still needed to link the two rows and to compare with
    // IssuedAgreeNo.
    const QString orgAgreeNo = chosen.agreeNo;
    const QString orgAgreeDate = chosen.agreeDate;
    CashInfo.AgreeNo = orgAgreeNo;
    CashInfo.AgreeDate = orgAgreeDate;

    EnableCancelPage(false);
    if (!CancelCashReceipt(LockerNo, LockerSeq, SaleDate, orgAgreeNo, orgAgreeDate, CashInfo)) {
        if (!CashInfo.ResultMsg.isEmpty())
            MsgError(CashInfo.ResultMsg);
        // Nothing has been recorded at this point, so it is enough to unlock the page and propose
        // the bill's receipted amount again.
        ResetInputs();
        EnableCancelPage(true);
        AGC_CASH_AMT->setValue(GetCashReceiptAmt(SaleDate, UpjangCode, PosNo, BillNo));
        AGC_CASH_AMT->setFocus();
        return;
    }

    try {
        // The Issued fields are emptied only when the cancellation was recorded and concerns the
        // very receipt issued here. The test for an empty number keeps two blanks from counting as
        // a match.
        if (SaveCancelledReceipt(orgAgreeNo) && !orgAgreeNo.isEmpty() && orgAgreeNo == IssuedAgreeNo) {
            // The caller has nothing left to take back.
            IssuedPaySeq.clear();
            IssuedAgreeNo.clear();
            IssuedAgreeDate.clear();
            IssuedAmt.clear();
            IssuedIdNo.clear();
            IssuedIndividualYn.clear();
        }
    } catch (...) {
    }
    ResetInputs();
    EnableCancelPage(true);
    LoadHistory();
}

// Records the cancellation as a row of its own with "N", leaving the original approval row in
// place, and prints its slip. True means that the row was stored.
bool TfrmHZH180::SaveCancelledReceipt(const QString& orgAgreeNo)
{
    const QString cardNo = AGC_TwoTrack->text().isEmpty() ? CashInfo.ReplyIdNo : AGC_TwoTrack->text();
    QString paySeq;
    // What the terminal answered the cancellation (its slip prints that
    // number), and the approval it took back, by which the two pair.
    if (SaveCashReceipt(SaleDate, UpjangCode, PosNo, BillNo, QStringLiteral("Y"), QStringLiteral("N"),
                        CashInfo.IndividualFlag ? QStringLiteral("Y") : QStringLiteral("N"), cardNo,
                        CashInfo.AgreeAmt, CashInfo.AgreeNo, CashInfo.AgreeDate, orgAgreeNo, paySeq)) {
        PrintCashReceipt(SaleDate, ComeName, ComeCourse, ComeTime, LockerNo, LockerSeq, paySeq);
        return true;
    }
    MsgError(QStringLiteral("현금영수증 취소 승인후 데이타 저장시 오류가 발생되었습니다.\r\r"
                            "데이타가 저장되지 못한 관계로 승인요청을 합니다."));
    if (ApproveCashReceipt(LockerNo, LockerSeq, SaleDate, CashInfo))
        MsgInfo(QStringLiteral("현금 영수증 취소승인이 취소되었습니다."));
    else
        MsgError(QStringLiteral("현금영수증 취소 승인시 오류가 발생되었습니다.\r\r전산실로 문의하십시요."));
    return false;
}

void TfrmHZH180::chk_SunbulChkClick()
{
    const bool on = chk_SunbulChk->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{lblSunbulAmt, edtSunbulAmt, lblSunbulCardNo, edtSunbulCardNo})
        w->setVisible(on);
    // Unticking also empties both fields, so hidden values do not come back when the box is ticked
    // again.
    if (on) {
        edtSunbulAmt->setFocus();
    } else {
        edtSunbulAmt->setValue(0);
        edtSunbulCardNo->clear();
    }
}

// Proposes the receipt amount from the prepaid amount, 100,000 giving 90,000. It replaces what was
// typed in AG_CASH_AMT, but only while the approval page is showing.
void TfrmHZH180::edtSunbulAmtChange()
{
    if (PageControl->currentWidget() == tbs_Agree_Ok)
        AG_CASH_AMT->setValue(NineTenths(edtSunbulAmt->value()));
}

// Each change of page proposes a fresh amount. On the cancel page without a current row the sum
// set by LoadHistory is kept; on the approval page the issuable amount is worked out again.
void TfrmHZH180::PageControlChange()
{
    if (PageControl->currentWidget() == tbs_Agree_Cancel) {
        if (rgrSummary->currentRow() >= 0)
            AGC_CASH_AMT->setValue(CurrentHistory(QStringLiteral("AGREE_AMT")).toLongLong());
    } else {
        AG_CASH_AMT->setValue(IssuableAmt());
    }
}

void TfrmHZH180::rgrSummaryRowChange()
{
    // No current row means there is no receipt to copy from, so both pages keep their values.
    if (rgrSummary->currentRow() < 0)
        return;
    if (PageControl->currentWidget() == tbs_Agree_Cancel) {
        AGC_CASH_AMT->setValue(CurrentHistory(QStringLiteral("AGREE_AMT")).toLongLong());
        // the receipt picked is the one cancelled: its identity goes with it
        AGC_TwoTrack->setText(CurrentHistory(QStringLiteral("ID_NO")));
    } else {
        AG_CASH_AMT->setValue(IssuableAmt());
    }
}

// Prints the current row's receipt again, not the whole list; the terminal is not asked for
// anything new.
void TfrmHZH180::sbtBillPrintClick()
{
    checkButton(sbtBillPrint);
    if (rgrSummary->memModel()->rowCount() == 0) {
        MsgInfo(QStringLiteral("출력할 자료가 없습니다."));
        return;
    }
    panBillPrint->setText(QStringLiteral("선택된 현금영수증 자료를 출력중입니다."));
    sbtBillPrint->setEnabled(false);
    // The destructor restores the button and clears the message on every way out, also when
    // printing throws.
    struct Restore {
        TfrmHZH180* d;
        ~Restore()
        {
            d->sbtBillPrint->setEnabled(true);
            d->panBillPrint->clear();
        }
    } restore{this};
    PrintCashReceipt(SaleDate, ComeName, ComeCourse, ComeTime, LockerNo, LockerSeq,
                     CurrentHistory(QStringLiteral("PAY_SEQ")));
}

// The hotkey does not pass through the tab bar, so its lock is tested here; otherwise F5 could
// change the page during a terminal call.
void TfrmHZH180::mmu_Agree_OkClick()
{
    if (PageControl->tabBar()->isEnabled() && PageControl->isVisible())
        PageControl->setCurrentWidget(tbs_Agree_Ok);
}

// Follows the same lock as mmu_Agree_OkClick, for F6.
void TfrmHZH180::mmu_Agree_CancelClick()
{
    if (PageControl->tabBar()->isEnabled() && PageControl->isVisible())
        PageControl->setCurrentWidget(tbs_Agree_Cancel);
}

// The base handler runs first so that the button-face colour given to amount fields is the last
// one applied.
void TfrmHZH180::edtExit(QWidget* control)
{
    TfrmZZH000::edtExit(control);
    if (qobject_cast<RgNumEdit*>(control))
        TfrmZZI000::ColorFocus(control, fromTColor(clBtnFace));
}

// Moves through the fields of one page by keyboard. True means that the key was used up; false
// hands it on to the base class.
bool TfrmHZH180::PageKey(QWidget* control, int key)
{
    // The prepaid amount is treated as part of the approval page. The prepaid card number is in
    // neither group, so its keys go to the base class.
    const bool approvePage = control == AG_TwoTrack || control == AG_CASH_AMT || control == cboIndividual
                             || control == edtSunbulAmt;
    const bool cancelPage = control == AGC_TwoTrack || control == AGC_CASH_AMT || control == cboCIndividual;
    if (!approvePage && !cancelPage)
        return false;
    QLineEdit* identity = approvePage ? AG_TwoTrack : AGC_TwoTrack;
    RgNumEdit* amount = approvePage ? AG_CASH_AMT : AGC_CASH_AMT;
    QPushButton* button = approvePage ? bbt_Agree_OK : bbt_Agree_Cancel;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the identity field starts the request, but only with a positive amount and a
        // non-blank identity. Otherwise the key is still consumed and nothing happens.
        if (control == identity) {
            if (amount->value() > 0 && !identity->text().trimmed().isEmpty())
                button->click();
        } else {
            focusNextChild();
        }
        return true;
    case Qt::Key_Up:
        // Up and Down link the amount and the identity directly, whatever lies between them in the
        // tab order; other fields follow the tab order.
        if (control == amount)
            identity->setFocus();
        else
            focusPreviousChild();
        return true;
    case Qt::Key_Down:
        if (control == identity)
            amount->setFocus();
        else
            focusNextChild();
        return true;
    default:
        return false;
    }
}

bool TfrmHZH180::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The keypad modifier is let through because Enter on the numeric keypad carries it.
        // Combinations with Shift, Ctrl or Alt go to the base class.
        if (k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::KeypadModifier) {
            if (auto* w = qobject_cast<QWidget*>(watched); w && PageKey(w, k->key()))
                return true;
        }
    }
    return TfrmZZH000::eventFilter(watched, e);
}
