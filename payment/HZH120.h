#pragma once
#include "GolfTypes.h"
#include "SqlQuery.h"
#include "StoredProc.h"
#include "ZZH000.h"

#include <QList>
#include <QStringList>
#include <memory>

class CardTakeBack;
class MemGridModel;
class RgLabel;
class TfamHZF000;

namespace Ui {
class frmHZH120;
}

// The payment of one settlement row: the clerk splits the amount due over
// the kinds of payment in famIpgum, a cash part gets its cash receipt at OK,
// and the caller then hands the settlement grid to SavePayment, which writes
// the settlement rows, one payment row per kind and amount and the deferred
// charges in one transaction.
//
// Cards are approved and recorded at once by the frame. When the save fails
// the cards approved here and the cash receipt issued here are taken back
// at the terminal (and recorded), so that a retry does not charge twice;
// what could not be taken back is named in one box and left live for the
// card-cancel dialog (LiveLeft).
class TfrmHZH120 : public TfrmZZH000 {
    Q_OBJECT
public:
    // Columns of the settlement grid that the save reads by position.
    enum GridColumn {
        colLockerNo = 0, colComeName, colSaleTotAmt,
        colPrepayEntrAmt, colPrepayCartAmt, colPrepayRentAmt, colPrepayTotAmt,
        colPayEntrAmt, colPayCartAmt, colPayRentAmt, colPayHublAmt, colPayTotAmt,
        colPayYn, colLockerSeq, colMemberNo, colPayNo,
        colLoungeAmt, colShadeHouse1tAmt, colShadeHouse5tAmt, colShadeHouse15tAmt, colEtcAmt,
        colSaleQty, colNetAmt, colVatAmt, colExciseAmt, colEduAmt, colVillageAmt, colSportsAmt,
        colEtcsaleFee, colVirtualentrFee, colLockerNoPlus, colGolfShop, colRemarks,
        colIoGubun, colComeTime, colDcYn,
        kGridColumns
    };

    explicit TfrmHZH120(QWidget* parent = nullptr);
    ~TfrmHZH120() override;

    void formCreate() override;
    void bbtOKClick() override;
    void bbtCloseClick() override;

    // Filled by the caller before showing.
    QString SaleDate;
    QString LockerNo;
    QString LockerSeq;
    QString MemberNo;
    QString ComeName;
    QString PayUnit;      // "A" team, "B" pay-locker group, "C" event group
    QString ComeCourse;
    QString ComeTime;

    // The row's total to pay (column 11) and the reservation deposit still
    // usable: the deposit applied is at most the total, the rest stays
    // usable for the unit's other rows.
    void SetPayAmounts(qint64 total, qint64 depositLeft);
    static qint64 AppliedDeposit(qint64 depositLeft, qint64 total);

    // The one rule of a settlement's number, for the merge, the 1/N and the
    // payment alike, over the grid as it was before the step: every visit
    // stored under a number was settled together. The rows not paid yet are
    // stored under the current row's own number when that row is unpaid and
    // stored under one, else under a new number (payNo empty: draw it); a
    // row paid already (paid and stored under a number) keeps its number and
    // is never stored again.
    struct SettlementPlan {
        QString payNo;
        QList<bool> store;
    };
    static SettlementPlan PlanSettlement(const QList<QStringList>& before, int current);

    // The settlement grid (rows of kGridColumns texts) and its current row.
    // Stored (by PlanSettlement): the current row's column 12 is "Y" and
    // every stored row's column 15 is the settlement number; true. Failed: the grid is as it was, nothing is stored, the failure
    // box has been shown and the dialog's cards and cash receipt are taken
    // back; SilentAbort is thrown.
    bool SavePayment(QList<QStringList>& grid, int current);
    // The same on the settlement screen's grid model.
    bool SavePayment(MemGridModel& grid, int current);

    // Approval numbers still live after a failed save (cards the terminal
    // did not take back, or whose cancellation could not be recorded; the
    // cash receipt's number with "현금영수증 ").
    QStringList LiveLeft() const { return m_liveLeft; }

    // The cash receipt issued at OK (empty fields when none).
    struct IssuedReceipt {
        QString PaySeq, AgreeNo, AgreeDate, Amt, IdNo, IndividualYn;
        bool isEmpty() const { return AgreeNo.isEmpty(); }
    };
    IssuedReceipt Receipt;

    // The kind buttons of the frame (the frame's handler first).
    void sbtCashClick();
    void sbtOtherKindClick();
    void sbtCreditClick();
    // The credit register check of the member: false after its refusal box.
    bool CheckCreditMember();

    // The prepaid-card part and the cash part of wnlCashAmt as they are
    // written: the prepaid part only while the box is ticked with a
    // 16-character number.
    qint64 PrepaidPart() const;
    qint64 CashPart() const;

    RgLabel* wlbLockerNo = nullptr;
    RgLabel* wlbComeName = nullptr;
    RgLabel* wlbRsvNo = nullptr;
    RgLabel* wlbEventNo = nullptr;
    RgLabel* wlbEventName = nullptr;
    RgLabel* wlbMemberNo = nullptr;
    TfamHZF000* famIpgum = nullptr;

    StoredProc prcComeSale;          // PR_HAI030_01
    StoredProc prcPay;               // PR_HAI030_02
    StoredProc prcPayIpgum;          // PR_HAI030_03
    StoredProc prcBillEtc;           // PR_HAI030_05
    StoredProc prcPayEasyCheck;      // PR_HZI010_04
    StoredProc prcPayRoomDeferred;   // PR_HZI010_07
    StoredProc prcPayEventDeferred;  // PR_HZI010_06
    StoredProc prcPayTiket;          // PR_HZI010_05
    SqlQuery qryCreditMember;

protected:
    void firstShow() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void FormShow();
    void hideSunbulGroup();
    void IssueCashReceipt();
    void writePayment(const QList<QStringList>& rows, const QList<bool>& store, int current, const QString& payNo);
    // agreeNo: a card row's approval, the one its line links.
    void payIpgum(const QString& payCode, qint64 amount, const QString& remarks, bool hotel = false,
                  const QString& agreeNo = QString());
    // After a failed save: the dialog's cards (CardTakeBack) and receipt back at the terminal.
    void takeBackPayment();
    bool takeBackReceipt(CardTakeBack& back);

    QStringList m_liveLeft;
    std::unique_ptr<Ui::frmHZH120> ui;
};
