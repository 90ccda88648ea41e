#pragma once
#include "ZZI010.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

class QCheckBox;
class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class RgCodeCombo;
class RgGrid;
class RgLabel;
class RgMaskEdit;

namespace Ui {
class frmHAI020;
}

// Prepaid settlement ("선불정산"): a business date and a locker give the
// visit, the pay unit its group (team, pay-locker group or event group) and
// the three kind boxes which sales are paid before the game. The grid shows
// one row per visit of the group with its amounts, or the stored
// prepayment rows when the visit is prepaid already. The current row is
// paid in the prepayment dialog (TfrmHZH090), which stores the rows.
//
// The grid is read-only: what it shows is what the dialog stores and the
// receipt prints. A load is all or nothing: a query that fails to open or to
// be read leaves the grid empty after its box.
class TfrmHAI020 : public TfrmZZI010 {
    Q_OBJECT
public:
    explicit TfrmHAI020(QWidget* parent = nullptr);
    ~TfrmHAI020() override;

    void adoptUi() override;
    void formCreate() override;

    // Handlers.
    void mdtWorkDateChange();
    void edtChange();                       // the locker number typed
    void edtExit(QWidget* control) override;
    void sbtLockNoClick();
    void bbtSearchClick() override;
    void bbtCancelClick() override;
    void bbtCloseClick() override;
    void FormCloseQuery(bool& canClose) override;
    // Merge: the group's amounts onto the current row, the others 0 and paid.
    void bbtHapsanClick();
    // 1/N: the amounts moved between the rows in the 1/N dialog.
    void bbt1aNClick();
    // Payment of the current row in the prepayment dialog, then its receipt.
    void bbtIpgumClick();
    // The current row's prepaid receipt again.
    void bbtBillPrintClick();

    // The prepaid receipt of a grid row: TfrmHAP020 with the bill's first
    // live approval ("제출용", then "고객용"), then every further approval on
    // TfrmHAP031 twice. A failing read of the approvals passes on as DbError.
    void PrintPrepaidReceipt(int row);

    // Columns of the prepaid grid, the order the prepayment dialog reads
    // (TfrmHZH090::GridColumn); 8, 9 and 10 are hidden.
    enum GridColumn {
        colLockerNo = 0, colComeName, colSaleTotAmt, colPrepayTotAmt, colPrepayEntrAmt,
        colPrepayCartAmt, colPrepayRentAmt, colPayYn, colLockerSeq, colMemberNo, colPayNo,
        kGridColumns
    };

    // The grid as rows of cell texts, and rows put on it whole (the row count
    // follows; footers recalculated, the current row kept where it can be).
    using Rows = QVector<QStringList>;
    Rows GridRows() const;
    void SetGridRows(const Rows& rows);

    // What the grid is loaded with, read whole into memory; DbError when a
    // query fails to open or to be read (nothing is shown then).
    Rows LoadStoredRows();
    Rows LoadPayUnitSums(const QString& payUnit);

    // The three kind boxes as the procedures take them ("Y"/"N").
    QString EntrYn() const;
    QString CartYn() const;
    QString RentYn() const;

    // Pure steps on rows, computed whole (the grid is not touched):
    // an unticked kind is 0 in every row and the prepaid total is the sum of
    // the three kinds.
    static Rows KeepKinds(const Rows& rows, bool entr, bool cart, bool rent);
    // The merge onto `current`: its columns 3 to 6 the sums of all rows,
    // every other row 0 there and paid ("Y").
    static Rows MergeRows(const Rows& rows, int current);
    // The 1/N dialog's rows (locker, name, entrance, cart, rental) of the
    // grid rows, and the grid rows with the dialog's amounts back: the
    // prepaid total their sum, "Y" where it became 0. DbError when the
    // dialog's rows do not match the grid's.
    static Rows ToSplitRows(const Rows& rows);
    static Rows FromSplitRows(const Rows& rows, const Rows& split);
    // Some row is paid ("Y").
    static bool AnyPaid(const Rows& rows);
    // A payment is under way: a stored row (column 10 filled) and rows both
    // paid and unpaid. Flags set by a merge or a 1/N alone are no payment.
    static bool PaymentUnderWay(const Rows& rows);

    static const QString kExactMsg;         // after the locker caption
    static const QString kNoKindMsg;
    static const QString kClosedDayMsg;
    static const QString kPaidExistsMsg;    // merge and 1/N with a paid row
    static const QString kPaidRowMsg;       // pay on a paid row
    static const QString kUnderWayMsg;      // F8 and close during a payment

    // ---- the cancel (HAI020Cancel.cpp) ----------------------------------------
    // Wires "정산취소" (bbtPayCancel); called once from formCreate.
    void SetupCancel();
    // "정산취소": the prepayment of the grid undone with its card approvals.
    // Refused before any card is touched while a visit of it is settled,
    // another prepayment holds its rows or a settlement screen holds a
    // visit (CancelRefusal); the cash receipts of its cash taken back on
    // the receipt dialog's cancel page (one still issued refuses); the live approvals
    // of every row's bill (locker + sequence + "P") taken back in the
    // card-cancel dialog, one still live refusing before any database
    // change; then one transaction (CancelRefusal asked again, then
    // CancelPrepaidRow for every row) and the grid cleared.
    void bbtPayCancelClick();
    // Four calls with "2" for one grid row, inside the caller's transaction.
    void CancelPrepaidRow(const QStringList& row);
    // Why the rows may not be cancelled as the database holds them now,
    // empty when they may: a settled visit (kSettledMsg), a visit another
    // prepayment holds or a number of the grid holding other visits
    // (kPrepaidElsewhereMsg), a visit a settlement screen holds (its locker
    // + kInSettlementMsg). A failing query passes on as DbError.
    QString CancelRefusal(const Rows& rows) const;
    static const QString kSettledMsg;
    static const QString kPrepaidElsewhereMsg;
    static const QString kInSettlementMsg;
    // ---- end of the cancel --------------------------------------------------------

    QString WorkDate;   // "yyyymmdd", kept equal to mdtWorkDate

    QLabel* lblWorkDate = nullptr;
    RgMaskEdit* mdtWorkDate = nullptr;
    RgLabel* wlbYoil = nullptr;
    QLabel* lblLockerNo = nullptr;
    QLineEdit* edtLockerNo = nullptr;
    QToolButton* sbtLockNo = nullptr;
    QLabel* lblPayUnit = nullptr;
    RgCodeCombo* cboPayUnit = nullptr;
    QCheckBox* ckbEntrAmt = nullptr;
    QCheckBox* ckbCartAmt = nullptr;
    QCheckBox* ckbRentAmt = nullptr;
    RgLabel* wlbLockerSeq = nullptr;
    RgLabel* wlbComeName = nullptr;
    RgLabel* wlbMemberNo = nullptr;
    RgLabel* wlbComeCourse = nullptr;
    RgLabel* wlbComeTime = nullptr;
    RgLabel* wlbPrePayInfo = nullptr;
    RgGrid* rgrGrid = nullptr;
    QPushButton* bbtHapsan = nullptr;
    QPushButton* bbt1aN = nullptr;
    QPushButton* bbtIpgum = nullptr;
    QPushButton* bbtPayCancel = nullptr;
    QPushButton* bbtBillPrint = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void clearVisitLabels();
    void lockerExit();
    void showVisit(const QString& seq, const QString& course, const QString& time, const QString& name,
                   const QString& member);
    void fillGrid(const Rows& rows);
    void clearGrid();
    void failedLoad(const QString& text);
    void showPrePayInfo();
    // Search mode: every step button off. After a load: `fresh` sums enable
    // merge, 1/N and pay, stored rows the cancel.
    void keepStepButtonsOff();
    void enableStepButtons(bool fresh);
    // The grid's rows for merge or 1/N; false when there are none or one is
    // paid (after its box).
    bool rowsForStep(Rows& rows);
    // The guard of F8 and close; false after its box. Only a payment this
    // screen stored since the load is under way: a prepayment loaded half
    // paid can be left (its pay is off; the cancel undoes it).
    bool mayLeave();

    std::unique_ptr<Ui::frmHAI020> ui;
    bool m_inLockerExit = false;
    bool m_exitSuspended = false;
    bool m_paidHere = false;   // a payment stored since the load
};
