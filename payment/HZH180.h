#pragma once
#include "GolfTypes.h"
#include "SqlQuery.h"
#include "StoredProc.h"
#include "ZZH000.h"
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;
class RgCodeCombo;
class RgGrid;
class RgNumEdit;

namespace Ui {
class frmHZH180;
}

// Cash receipts of one visit's bill: the approve page issues one through the
// card terminal service, records it and prints it (a prepaid card sold in
// the same payment is recorded beside it); the cancel page takes one back;
// the history lists the bill's receipts and reprints any of them.
//
// Created by its caller, filled through the fields below, shown modally and
// freed. A receipt issued and stored is left in the Issued… fields, so that
// a caller whose own save fails afterwards can cancel it.
class TfrmHZH180 : public TfrmZZH000 {
    Q_OBJECT
public:
    explicit TfrmHZH180(QWidget* parent = nullptr);
    ~TfrmHZH180() override;

    void formCreate() override;
    void edtExit(QWidget* control) override;

    // Set by the caller before showing.
    QString UpjangCode;   // "2001"
    QString LockerNo;
    QString LockerSeq;
    QString SaleDate;
    QString PosNo;        // "01"
    QString BillNo;       // LockerNo + LockerSeq
    QString ComeName;
    QString ComeCourse;
    QString ComeTime;
    QString CallKind;     // "R" from the settlement payment, else empty

    // The fields above for a golf visit's own bill (the golf outlet and POS).
    void ForGolfVisit(const QString& saleDate, const QString& lockerNo, const QString& lockerSeq,
                      const QString& comeName, const QString& comeCourse, const QString& comeTime);
    QString CashAmt;      // with "R": the payment's cash, a whole number

    // The last receipt this dialog issued and stored (empty when none):
    // what a cancellation of it needs (CancelCashReceipt, then
    // SaveCashReceipt with "N").
    QString IssuedPaySeq;
    QString IssuedAgreeNo;
    QString IssuedAgreeDate;
    QString IssuedAmt;
    QString IssuedIdNo;         // the identity as stored
    QString IssuedIndividualYn; // "Y" personal, "N" business

    // Handlers.
    void bbt_Agree_OKClick();
    void bbt_Agree_CancelClick();
    void chk_SunbulChkClick();
    void edtSunbulAmtChange();
    void PageControlChange();
    void rgrSummaryRowChange();
    void sbtBillPrintClick();
    void mmu_Agree_OkClick();
    void mmu_Agree_CancelClick();

    // The amount the approve page may issue: outside a payment the cash
    // base less what the bill's receipts already cover, with "R" the base.
    qint64 IssuableAmt() const;

    QTabWidget* PageControl = nullptr;
    QWidget* tbs_Agree_Ok = nullptr;
    QWidget* tbs_Agree_Cancel = nullptr;
    QLineEdit* AG_TwoTrack = nullptr;
    RgNumEdit* AG_CASH_AMT = nullptr;
    RgCodeCombo* cboIndividual = nullptr;
    QPushButton* bbt_Agree_OK = nullptr;
    QCheckBox* chk_SunbulChk = nullptr;
    QLabel* lblSunbulAmt = nullptr;
    RgNumEdit* edtSunbulAmt = nullptr;
    QLabel* lblSunbulCardNo = nullptr;
    QLineEdit* edtSunbulCardNo = nullptr;
    QLabel* pan_Agree_Ok = nullptr;
    QLineEdit* AGC_TwoTrack = nullptr;
    RgNumEdit* AGC_CASH_AMT = nullptr;
    RgCodeCombo* cboCIndividual = nullptr;
    QPushButton* bbt_Agree_Cancel = nullptr;
    QLabel* pan_Agree_Cancel = nullptr;
    RgGrid* rgrSummary = nullptr;
    QToolButton* sbtBillPrint = nullptr;
    QLabel* panBillPrint = nullptr;

    StoredProc prcSunbulCard;
    SqlQuery TempQuery;

    static constexpr int kDefaultKindIndex = 1;   // the second 'Z0017' entry
    static inline const QString kNoIdentity = QStringLiteral("0100001234");

protected:
    void firstShow() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void FormShow();
    void ResetInputs();
    void EnableApprovePage(bool on);
    void EnableCancelPage(bool on);
    void LoadHistory();
    bool SaveApprovedReceipt();    // true: recorded (and printed)
    bool SaveCancelledReceipt(const QString& orgAgreeNo);
    void SavePrepaidCard();
    // Identity, kind, amount and VAT of a request from a page's controls.
    void FillRequest(QLineEdit* identity, const RgCodeCombo* kind, qint64 amount);
    bool PageKey(QWidget* control, int key);
    QString CurrentHistory(const QString& field) const;
    // The history row picked for a cancel, read again from the database.
    struct ChosenReceipt {
        bool found = false;
        bool isCancellation = false;   // a cancellation row itself
        bool cancelled = false;        // an approval a cancellation row names (ORG_AGREE_NO)
        qint64 amount = 0;
        QString agreeNo;
        QString agreeDate;
    };
    ChosenReceipt ReadChosenReceipt();
    // The visit's bill as TempQuery's SALE_DATE, UPJANG_CODE, POS_NO and BILL_NO.
    void BindBill();
    [[noreturn]] void Refuse(QWidget* field, const QString& text);

    TCashInfo CashInfo;
    std::unique_ptr<Ui::frmHZH180> ui;
};
