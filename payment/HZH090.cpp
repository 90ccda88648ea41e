/*
 * Drives the prepayment dialog: the clerk splits one prepaid total over cash, card and EasyCheck
 * in the embedded payment frame, and the result goes into the prepayment tables through stored
 * procedures. Control comes in two stages. The dialog hands its date and locker to the frame when
 * shown, and OK merely checks the split and accepts; SavePrePayment then reads the amounts and
 * grids still held by the frame and writes the rows. Card approvals exist before that save, so
 * closing and saving both have to deal with them.
 */
#include "HZH090.h"

#include "CardTakeBack.h"
#include "HZF000.h"
#include "PaySave.h"

#include "Errors.h"
#include "FormSupport.h"
#include "GolfQueries.h"
#include "GolfRuntime.h"
#include "HotkeyMenu.h"
#include "Messages.h"
#include "Runtime.h"
#include "SaveProtocol.h"
#include "rg/ColumnSpec.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "rg/RgNumEdit.h"
#include "ui_HZH090.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>

namespace {

const QString kNoPrepayNo = QStringLiteral("선불정산번호를 만들지 못했습니다.");
const QString kNoPrepayRow = QStringLiteral("입금할 선불정산 행이 없습니다.");

const QString kYes = QStringLiteral("Y");
// Also the last part of the bill number, on the frame's side and in the save: locker 012 with
// sequence 1 gives 0121P.
const QString kBillKind = QStringLiteral("P");
const QString kInsert = QStringLiteral("1");

using PayKind = TfamHZF000::PayKind;

using paysave::num;
using paysave::setParams;

} // namespace

TfrmHZH090::TfrmHZH090(QWidget* parent) : TfrmZZH000(parent), ui(std::make_unique<Ui::frmHZH090>())
{
    ui->setupUi(this);
    setObjectName(QString());
    wlbLockerNo = ui->wlbLockerNo;
    wlbComeName = ui->wlbComeName;
    famIpgum = ui->famIpgum;

    // The save writes cash, card and EasyCheck only: any other kind would
    // pass the exact-payment check and be lost.
    famIpgum->SetKindsVisible({PayKind::Cash, PayKind::Card, PayKind::EasyCheck});
    // Nor has the prepayment a prepaid-card part of the cash. The frame
    // shows its group whenever cash is chosen, so it goes where it is never
    // seen: under a holder that stays hidden.
    auto* unused = new QWidget(this);
    unused->setObjectName(QStringLiteral("panUnused"));
    unused->hide();
    famIpgum->chkSunbulCardNo->setChecked(false);
    famIpgum->edtSunbulCardNo->clear();
    // Moving the group instead of deleting it keeps the frame's pointer to it valid. The holder is
    // a child of the dialog and takes the group with it when the dialog is destroyed.
    famIpgum->gbxSunbulCard->setParent(unused);
}

TfrmHZH090::~TfrmHZH090() = default;

void TfrmHZH090::formCreate()
{
    TfrmZZH000::formCreate();
    famIpgum->BillKind = kBillKind;
}

void TfrmHZH090::firstShow()
{
    FormShow();
}

// SaleDate, LockerNo and LockerSeq must be set before this runs. The frame gets copies, so a later
// change in the dialog does not reach it, and the frame's card rows would then carry another bill
// number than the rows of the save.
void TfrmHZH090::FormShow()
{
    famIpgum->SaleDate = SaleDate;
    famIpgum->LockerNo = LockerNo;
    famIpgum->LockerSeq = LockerSeq;
    famIpgum->BillKind = kBillKind;
    famIpgum->SelectKind(PayKind::Cash);
}

void TfrmHZH090::SetPayAmount(qint64 prepaidTotal)
{
    // With a deposit of 0 the whole total starts as open: 50000 gives an open amount of 50000.
    famIpgum->SetPayAmounts(prepaidTotal, 0);
}

// --- OK and close -----------------------------------------------------------

void TfrmHZH090::bbtOKClick()
{
    checkButton(bbtOK);
    // This comes before the amount check because a card whose cancellation got no answer is still
    // a row in the frame. The open amount can therefore be 0 although the card may have been
    // refunded.
    if (paysave::refuseOkWithUncertainCards(*famIpgum))
        throw SilentAbort();
    // Both directions are refused: for a total of 100000, entering 90000 leaves 10000 open, and
    // entering 110000 leaves -10000.
    if (famIpgum->wnlPayNoAmt->value() != 0) {
        MsgInfo(paysave::kPayNotExactMsg);
        throw SilentAbort();
    }
    accept();
}

void TfrmHZH090::bbtCloseClick()
{
    checkButton(bbtClose);
    if (paysave::refuseCloseWithCards(*famIpgum))
        return;
    // Naming the base class skips any override of reject() further down the hierarchy.
    QDialog::reject();
}

void TfrmHZH090::closeEvent(QCloseEvent* e)
{
    // The close box has the close button's rules: approved cards keep the
    // dialog open (they would stay charged with no prepayment).
    e->ignore();
    // The event is already ignored, so the dialog goes away only through the reject() in the click
    // handler. Once it is hidden, a further close event does nothing.
    if (isVisible())
        guard([this] { bbtCloseClick(); });
}

// --- Save -------------------------------------------------------------------

void TfrmHZH090::prePayIpgum(const QString& payCode, qint64 amount, const QString& remarks, const QString& agreeNo)
{
    prcPrePayIpgum.setProcName(QStringLiteral("PR_HAI020_03"));
    // The row goes to the dialog's own locker, not to those of the grid, so visits paid together
    // share one set of payment rows. The hotel fields stay empty because the room kind is not
    // offered here.
    setParams(prcPrePayIpgum, {
                                  {"ASALE_DATE", SaleDate},
                                  {"ALOCKER_NO", LockerNo},
                                  {"ALOCKER_SEQ", LockerSeq},
                                  {"APAY_CODE", payCode},
                                  {"APAY_AMT", num(amount)},
                                  {"AMEMBER_NO", MemberNo},
                                  {"AMEMBER_NAME", ComeName},
                                  {"AHOTEL_UPJANG_CODE", QString()},
                                  {"AHOTEL_RSV_NO", QString()},
                                  {"AHOTEL_MANAGE_NO", QString()},
                                  {"AHOTEL_SEQ_NO", QString()},
                                  {"AHOTEL_ROOM_NO", QString()},
                                  {"AREMARKS", remarks},
                                  {"AU_EMP_NO", gEmpNo},
                                  {"AU_IP", gLocalIP},
                                  {"AEDITSTATUS", kInsert},
                                  {"AAGREE_NO", agreeNo},
                              });
    prcPrePayIpgum.exec();
}

// Every row must already be padded to the full column count, since the cells are read by position
// without a length check. Visits and prepayment rows are written per grid row, the payments once
// for all of them.
void TfrmHZH090::writePrePayment(const QList<QStringList>& rows, const QString& payNo)
{
    TfamHZF000& f = *famIpgum;

    // 1. the visits' prepaid kinds
    for (const QStringList& r : rows) {
        prcComeSale.setProcName(QStringLiteral("PR_HAI020_01"));
        // The three flags are the dialog's and thus equal for all visits; the amounts in the next
        // step come from each row.
        setParams(prcComeSale, {{"ASALE_DATE", SaleDate},
                                {"ALOCKER_NO", r[colLockerNo]},
                                {"ALOCKER_SEQ", r[colLockerSeq]},
                                {"APREPAY_ENTR_YN", PrepayEntrYn},
                                {"APREPAY_CART_YN", PrepayCartYn},
                                {"APREPAY_RENT_YN", PrepayRentYn},
                                {"AU_EMP_NO", gEmpNo},
                                {"AU_IP", gLocalIP},
                                {"AEDITSTATUS", kInsert}});
        prcComeSale.exec();
    }
    // 2. the prepayment rows under one number
    for (const QStringList& r : rows) {
        prcPrePay.setProcName(QStringLiteral("PR_HAI020_02"));
        setParams(prcPrePay, {
                                 {"ASALE_DATE", SaleDate},
                                 {"ALOCKER_NO", r[colLockerNo]},
                                 {"ALOCKER_SEQ", r[colLockerSeq]},
                                 {"AMEMBER_NO", r[colMemberNo]},
                                 {"ACOME_NAME", r[colComeName]},
                                 {"APAY_UNIT", PayUnit},
                                 {"ASALE_TOT_AMT", r[colSaleTotAmt]},
                                 {"APREPAY_TOT_AMT", r[colPrepayTotAmt]},
                                 {"APREPAY_ENTR", PrepayEntrYn},
                                 {"APREPAY_ENTR_AMT", r[colPrepayEntrAmt]},
                                 {"APREPAY_CART", PrepayCartYn},
                                 {"APREPAY_CART_AMT", r[colPrepayCartAmt]},
                                 {"APREPAY_RENT", PrepayRentYn},
                                 {"APREPAY_RENT_AMT", r[colPrepayRentAmt]},
                                 {"APAY_YN", r[colPayYn]},
                                 {"APAY_NO", payNo},
                                 {"AU_EMP_NO", gEmpNo},
                                 {"AU_IP", gLocalIP},
                                 {"AEDITSTATUS", kInsert},
                             });
        prcPrePay.exec();
    }
    // 3. one payment row per kind and amount
    if (f.wnlCashAmt->value() > 0)
        prePayIpgum(QStringLiteral("110"), f.wnlCashAmt->value(), QString());
    // Each callback becomes a row with code 120 and its approval number. A total of 100000 with
    // 30000 in cash gives one 110 row of 30000, and the card rows carry the rest if no EasyCheck
    // is used.
    paysave::payCardRows(f, [this](qint64 amount, const QString& remarks, const QString& agreeNo) {
        prePayIpgum(QStringLiteral("120"), amount, remarks, agreeNo);
    });
    // 4. the EasyCheck rows, with the valid-thru as entered
    paysave::writeEasyCheckRows(prcPrePayEasyCheck, f, SaleDate, LockerNo + LockerSeq + kBillKind, true);
}

bool TfrmHZH090::SavePrePayment(QList<QStringList>& grid, int current)
{
    if (current < 0 || current >= grid.size())
        throw DbError(kNoPrepayRow);
    // Worked on a copy: the grid shows paid only once the rows are stored.
    QList<QStringList> rows = paysave::paddedRows(grid, kGridColumns);
    // Only the current row turns paid; the others are written under the same number with the flag
    // they came with.
    rows[current][colPayYn] = kYes;
    const QString storedPayNo = rows[current][colPayNo].trimmed();
    // Emptied first, so that cards left over from an earlier attempt are not taken for this one's.
    m_liveLeft.clear();
    const QString payNo = paysave::storeRows(
        QString::number(winId()), storedPayNo, [this] { return GetNextPrepayNo(SaleDate); }, kNoPrepayNo,
        [&](const QString& no) { writePrePayment(rows, no); },
        [this] {
            CardTakeBack back(*famIpgum, SaleDate, LockerNo, LockerSeq);
            back.TakeBackCards();
            back.ReportLeft();
            // Read after the take-back has run, because the list is to hold what that left.
            m_liveLeft = back.LiveLeft();
        });
    // The caller's grid was not padded, only the copy. A row of 3 cells with the paid flag at
    // position 5 grows to 6 before the flag is set.
    while (grid[current].size() <= colPayYn)
        grid[current].append(QString());
    grid[current][colPayYn] = kYes;
    // A number that was already stored stays as it is in the grid; a new one goes on all rows, as
    // they were saved together.
    if (storedPayNo.isEmpty())
        paysave::setPayNoOnAll(grid, colPayNo, payNo);
    // There is no false result: failure leaves by exception, as with DbError for a bad row index.
    return true;
}

bool TfrmHZH090::SavePrePayment(MemGridModel& grid, int current)
{
    paysave::saveOnModel(grid, colPayYn, colPayNo, [&](QList<QStringList>& rows) { SavePrePayment(rows, current); });
    return true;
}
