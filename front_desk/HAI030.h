#pragma once
#include "ZZI010.h"
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

class QCheckBox;
class QEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class RgCodeCombo;
class RgGrid;
class RgLabel;
class RgMaskEdit;
class RgNumLabel;

namespace Ui {
class frmHAI030;
}

// Fee settlement ("요금정산"): a business date and a locker give the visit,
// the pay unit gives the visits settled with it (its team, its pay-locker
// group or its event group), and the grid shows one row per visit with
// every amount the unit owes. The visits on the grid are marked as being
// settled (HA090MS) for this desk until cancel or close.
//
// The marks: the unit is read first; then one transaction gives back the
// visits this screen holds and marks every visit of the new unit. A visit
// another desk holds (or that is marked but not by this screen) rolls it
// all back and refuses with its locker number; the screen keeps what it
// had. A failed load leaves no marks and an empty grid. Cancel and close
// give back exactly the visits this screen marked (HeldVisits()).
class TfrmHAI030 : public TfrmZZI010 {
    Q_OBJECT
public:
    explicit TfrmHAI030(QWidget* parent = nullptr);
    ~TfrmHAI030() override;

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
    void popHotkeyHapsanClick();
    void popHotkey1NClick();
    void popHotkeyIpgumClick();
    // Merge (F4): the open amounts of every unpaid row onto the current row.
    void bbtHapsanClick();
    // 1/N (F5): the amounts split between the rows in the 1/N dialog.
    void bbt1aNClick();
    // Payment (F7) of the current row in the payment dialog; its card slips after the save.
    void bbtIpgumClick();
    // The receipt and every card slip of the current row again.
    void bbtBillPrintClick();
    void bbtCashClick();
    void bbtHubulDetailAClick();
    // The usage receipt of the pay unit, in a viewer window.
    void sbtBillPrintClick();
    // The team's amounts per visit, previewed.
    void sbtviewprintClick();
    // The remark of the tee slot (PR_HAI030_07).
    void bbt_RemarkSaveClick();

    // The reservation deposit already used on the date ("440" payments of
    // the visits of that reservation). A failing query passes on as DbError.
    qint64 ReservationDepositUsed(const QString& rsvNo);
    // "Y" when the receipt routine runs from the reprint, "N" after a payment.
    QString ReceiptReprint = QStringLiteral("N");
    // The card slips of the bill's live approvals, the settlement receipt
    // between the first and the others on a reprint.
    void PrintSettlementReceipt(const QString& saleDate, const QString& comeName, const QString& lockerSeq,
                                const QString& lockerNo, const QString& comeTime, const QString& comeCourse);
    static const QString kPaidRowMsg;
    static const QString kMergeDepositMsg;

    // Columns of the settlement grid, in the order every loading query
    // returns them (the stored HA070MS columns; column 30 of a fresh load is
    // the visit's own locker, column 33 its course).
    enum GridColumn {
        colLockerNo, colComeName, colSaleTotAmt,
        colPrepayEntrAmt, colPrepayCartAmt, colPrepayRentAmt, colPrepayTotAmt,
        colPayEntrAmt, colPayCartAmt, colPayRentAmt, colPayHublAmt, colPayTotAmt,
        colPayYn, colLockerSeq, colMemberNo, colPayNo,
        colLoungeAmt, colShadeHouse1tAmt, colShadeHouse5tAmt, colShadeHouse15tAmt, colEtcAmt,
        colSaleQty, colNetAmt, colVatAmt, colExciseAmt, colEduAmt, colVillageAmt, colSportsAmt,
        colEtcsaleFee, colVirtualentrFee, colLockerNoPlus, colGolfShop, colRemarks,
        colIoGubun, colComeTime, colDcYn,
        kGridColumns
    };
    // Columns of the head-count grid.
    enum ChargeColumn { chgChargeName, chgRateName, chgCount };

    // A visit: business date, locker number and sequence.
    struct Visit {
        QString saleDate;
        QString lockerNo;
        QString lockerSeq;
        bool operator==(const Visit& o) const = default;
    };

    // Loads the unit of the chosen visit (stored rows when its reservation
    // is settled, else the pay unit's sums), marks it and fills both grids.
    // False when it was refused or failed; its one box has been shown.
    bool LoadPayUnit();
    // What the grids are filled with, read into memory; DbError when a
    // query fails to open or to be read.
    QVector<QStringList> LoadSettledRows();
    // The rows of one settlement paid in part (`members`, indexes into
    // `rows`, as stored; `paid`: the visits settled and paid, "locker:seq"),
    // the open ones brought up to what the visits' bills are now (`fresh`:
    // the unit's sums): an open row that holds its own visit's amounts shows
    // them afresh under its number; what else changed goes onto the first
    // open row of a changed visit (else the first open row), so that the open
    // rows owe what the visits owe less what was paid. A share left at
    // nothing counts as paid.
    static void BringOpenRowsUpToDate(QVector<QStringList>& rows, const QList<int>& members,
                                      const QSet<QString>& paid, const QVector<QStringList>& fresh);
    QVector<QStringList> LoadPayUnitSums(const QString& payUnit);
    QVector<QStringList> LoadChargeCounts(const QString& payUnit);
    // "1": one transaction gives back the visits this screen holds and marks
    // every grid row; "2" gives back the visits this screen holds. False
    // after its box (another desk holds a visit, or the transaction failed).
    bool MarkInSettlement(const QString& kind);
    // The visits this screen has marked and not given back.
    const QList<Visit>& HeldVisits() const { return m_held; }

    // The post-pay guard: over the unit's visits not settled and paid, the
    // outlet post-pay in the database equals column 10 of their rows, and
    // their "1901" and "7901" lines the prepayment did not collect equal
    // columns 28 and 29 (outlet bills posted since loading must be loaded
    // first). True for a pay unit other than "A", "B", "C". A failing
    // query passes on as DbError.
    bool IsPostPayApplied();
    // The prepayment guard, over the same visits: what their prepayments
    // collected in the database equals column 6 of their rows (a prepayment
    // stored or cancelled since loading must be loaded first).
    bool IsPrepayApplied();
    // Both guards from one reading, the refusal's box shown when either
    // fails (the merge, 1/N and the payment ask it first).
    bool GuardsHold();
    // What the merge, 1/N and the payment show when a guard does not hold.
    static const QString kPostPayNotAppliedMsg;
    static const QString kPrepayNotAppliedMsg;
    // The refusal of a visit being settled elsewhere, after its locker number.
    static const QString kInSettlementMsg;

    // The settlement grid as rows of cell texts, and rows put on it whole
    // (repainting suspended, footers recalculated).
    using Rows = QVector<QStringList>;
    Rows GridRows() const;
    void SetGridRows(const Rows& rows);

    // The merge of the rows not paid onto row `current`, computed whole
    // (the grid is not touched): the current row gets the sums, the unit
    // prices and the locker numbers joined by ","; the others 0, empty
    // taxes and "Y".
    static Rows MergeRows(const Rows& rows, int current);

    // Direction 1: `dialog` := one 1/N row per settlement row. Direction 2:
    // `settlement` := the settlement rows with the dialog's amounts, the
    // outlet post-pay and total again, "Y" where the total is 0. Computed
    // whole and assigned at the end: DbError when the dialog's rows do not
    // match, and `settlement` is as it was.
    static void CopyTeamSplitGrid(int direction, Rows& settlement, Rows& dialog);

    // Stores `rows` as settlement rows in one transaction (PR_HAI030_02
    // then PR_HAI030_01 per row) by the payment's rule
    // (TfrmHZH120::PlanSettlement over the grid before the step): the rows
    // not paid before, under the current row's own number when it is unpaid
    // and has one, else under a new one drawn inside the transaction.
    // After the commit the rows go on the grid, the stored ones with that
    // pay number in column 15, the ones paid before as they were. Failed: nothing stored, the grid as it was,
    // the failure box shown, SilentAbort.
    void SaveSettlementGrid(const Rows& rows);
    void SaveSettlementGrid() { SaveSettlementGrid(GridRows()); }
    static const QString kOneUnpaidMsg;
    static const QString kPaidCurrentMsg;

    // Team shading: rows of every second team (up to the 30th) are cream.
    bool isCreamRow(int row) const;
    static const QColor kCreamColor;

    // ---- cancels and the card discount (HAI030Cancel.cpp) -------------------
    // "정산취소" undoes one settlement whole, a double-click on a paid row
    // that one locker, a double-click on an unpaid row offers the card
    // discount. Cash receipts and card approvals are taken back first in
    // their own dialogs; a receipt or an approval still live refuses the
    // cancel before any database change. The grid changes only after the
    // commit.
    void SetupCancels();   // once, at creation: the buttons and the double-click
    // The settlement "정산취소" undoes: the current row's pay number, else
    // the first one a row shows; empty when the unit was never stored. The
    // cancel takes every visit the database holds under it.
    QString CancelPayNo() const;
    void bbtPayCancelClick();
    void rgrGridDblClick();
    void bbtYesCancelClick();
    void bbtNoCancelClick();
    void bbt_Close2Click();
    // Seven calls for one grid row, with CancelKind as status, inside the
    // caller's transaction.
    void CancelSettlementRow(const QStringList& row);
    QString CancelKind;   // "2" whole unit, "3" one locker
    static constexpr qint64 kCardDiscountAmt = 8000;
    static const QString kCashReceiptLeftMsg;
    static const QString kCardsLeftMsg;   // after the locker number
    static const QString kDiscountFailedMsg;
    // ---- end of cancels and the card discount ---------------------------------

    QString WorkDate;   // "yyyymmdd", kept equal to mdtWorkDate

    QLabel* lblWorkDate = nullptr;
    RgMaskEdit* mdtWorkDate = nullptr;
    RgLabel* wlbYoil = nullptr;
    QLabel* lblLockerNo = nullptr;
    QLineEdit* edtLockerNo = nullptr;
    QToolButton* sbtLockNo = nullptr;
    QLabel* lblPayUnit = nullptr;
    RgCodeCombo* cboPayUnit = nullptr;
    QCheckBox* chkArray = nullptr;
    RgLabel* wlbLockerSeq = nullptr;
    RgLabel* wlbComeName = nullptr;
    RgLabel* wlbMemberNo = nullptr;
    RgLabel* wlbComeCourse = nullptr;
    RgLabel* wlbComeTime = nullptr;
    RgLabel* wlbEventNo = nullptr;
    RgLabel* wlbEventName = nullptr;
    RgLabel* wlbRsvNo = nullptr;
    RgNumLabel* wneRsvAmt = nullptr;
    QLineEdit* edt_Remaks = nullptr;
    QPushButton* bbt_RemarkSave = nullptr;
    QToolButton* sbtBillPrint = nullptr;
    QToolButton* sbtviewprint = nullptr;
    RgGrid* rgrGrid = nullptr;
    RgGrid* rgrCharge = nullptr;
    QPushButton* bbtHubulDetailA = nullptr;
    QPushButton* bbtBillPrint = nullptr;
    QPushButton* bbtHapsan = nullptr;
    QPushButton* bbt1aN = nullptr;
    QPushButton* bbtPayCancel = nullptr;
    QPushButton* bbtIpgum = nullptr;
    QPushButton* bbtCash = nullptr;
    // The cancel overlay (hidden until a cancel or a discount opens it).
    QFrame* panCancel = nullptr;
    QLabel* Panel2 = nullptr;
    QPushButton* bbtYesCancel = nullptr;
    QPushButton* bbtNoCancel = nullptr;
    QPushButton* bbt_Close2 = nullptr;
    QLabel* lbl_DcCancelGubun = nullptr;

protected:
    // What a screen on this panel, loading and prints does differently: the
    // settlement inquiry shows the same units without settling them.
    struct Variant {
        int columns = kGridColumns;     // the grid's first columns
        bool settles = true;            // merge, 1/N, payment, cancels, cash receipt, remark, locker order, shading
        bool refusesMarked = true;      // a marked visit refuses the search; else a warning, the unit shown unmarked
        bool checksPayLocker = true;    // the pay-locker group's checks before a load
        bool refusesClosedDay = true;
        // the pay unit's sums ("A", "B", "C"; nullptr for another unit) and the stored rows
        const char* (*payUnitSumSql)(const QString& payUnit, bool byLocker) = nullptr;
        const char* (*settledRowsSql)(bool byLocker) = nullptr;
    };
    static Variant settlementVariant();
    TfrmHAI030(const Variant& variant, QWidget* parent);
    const Variant& variant() const { return m_variant; }
    // After the grid was filled by a load or emptied.
    virtual void gridReloaded() {}

    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    enum class MarkResult { Done, Refused, Failed };
    struct Guards {
        bool postPay = false, prepay = false;
    };
    // The two guards from one reading of the unit's bills.
    Guards readGuards();

    void clearVisitLabels();
    void loadRemark();
    // The locker field left: the visit behind the locker into the labels.
    void lockerExit();
    // Steps of the search before the loading; false when one refused (its
    // box shown). `again` asks for the search to start over.
    bool checkSearch(bool& again);
    // `refused`: the locker of a visit held elsewhere, for the caller's box.
    MarkResult markVisits(const QList<Visit>& next, QString* refused);
    bool byLocker() const;
    // The visit settled and paid (its stored row stands for money taken).
    static bool isSettledVisit(const QString& date, const QString& lockerNo, const QString& lockerSeq);
    // The unit's visits settled and paid replaced by their stored rows.
    void showSettledRows(QVector<QStringList>& rows);
    // The unit's visits settled and paid (locker, sequence), also as "locker:seq" into `paid`.
    QVector<QStringList> unitSettled(QSet<QString>& paid);
    // A stored settlement shown: its open rows brought up to date.
    void bringSettledUpToDate(QVector<QStringList>& rows);
    bool releaseHeld(bool quiet);
    void failedLoad(const QString& text);
    void fillGrid(RgGrid* grid, const QVector<QStringList>& rows);
    void clearGrids();
    QList<Visit> visitsOf(const QVector<QStringList>& rows) const;
    // Every step button off (search mode).
    void keepLaterButtonsOff();
    // The steps once a unit is loaded: 1/N only after a fresh load without a deposit.
    void enableSettlementButtons();
    void recalcShading() const;

    Variant m_variant;
    std::unique_ptr<Ui::frmHAI030> ui;
    QString m_warnedLocker;         // the inquiry's search has warned of this visit's mark
    QList<Visit> m_held;
    bool m_inLockerExit = false;
    int m_searchRuns = 0;           // searches begun, also from the locker field
    bool m_splitAllowed = false;    // the load enables 1/N
    bool m_exitSuspended = false;   // the screen moves the focus itself
    mutable QVector<bool> m_cream;
    mutable bool m_shadingDue = true;
};
