#pragma once
#include "GolfTypes.h"
#include "SqlQuery.h"
#include "StoredProc.h"
#include "ZZH000.h"
#include <QList>
#include <QStringList>
#include <memory>

class QLabel;
class RgGrid;

namespace Ui {
class frmHZH110;
}

// An approval that the card-cancel dialog left live.
struct TLiveApproval {
    QString AgreeNo;          // the approval's own number
    QString AgreeDate;        // its date, 8 digits
    QString CardNo;           // masked (first 6 and last 4 digits)
    qint64 SaleAmt = 0;
    // The terminal cancelled it but the cancellation could not be recorded:
    // the card is refunded, the database still counts the approval as live.
    bool CancelledAtTerminal = false;
    // A cancellation reached the terminal and its answer was lost (now or
    // before): refunded or not, only the terminal knows.
    bool CancelUnknown = false;
};

// Cancels every live card approval of one bill: the first time the dialog
// is shown it lists them, cancels each at the card terminal, records each
// cancellation at once (PR_HZI010_03, committed on its own) and prints a
// cancel slip for the desk and one for the customer. Later shows and
// repaints do nothing. The clerk closes it.
//
// Created by the caller, filled through the fields and the two header
// labels, shown modally and freed. After it closes, LiveLeft() names each
// approval it listed that is still live (declined at the terminal, or not
// recorded, or not reached); the caller must not undo the bill while any
// is left (it counts again with GetCardApprovalCount).
class TfrmHZH110 : public TfrmZZH000 {
    Q_OBJECT
public:
    explicit TfrmHZH110(QWidget* parent = nullptr);
    ~TfrmHZH110() override;

    // Grid columns, in the order the query gives them.
    enum Column {
        colCardNo = 0,        // shown masked
        colCardCompanyName,
        colValidThru,
        colHalbuMonth,
        colSaleAmt,
        colAgreeNo,
        colSaleYn,
        colAgreeYn,
        colOrgAgreeNo,
        colCardCompanyCode,
        colIssueCompanyCode,
        colIssueCompanyName,
        colCardJoinNo,
        colAgreeDate,
        colNormalAgreeYn,
        colTrackTwo,
        colCancelled,         // "정상" once cancelled and recorded, "취소여부 모름" while unknown
        kColumnCount
    };

    // Set by the caller before showing.
    QString SaleDate;   // 8 digits
    QString LockerNo;
    QString LockerSeq;
    QString PayGubun;   // "P" prepayment, "D" settlement
    QString BillNo() const { return LockerNo + LockerSeq + PayGubun; }

    // The approvals listed and still live after the pass, in list order.
    const QList<TLiveApproval>& LiveLeft() const { return m_liveLeft; }
    // False when the list could not be read to its end: approvals past
    // the error were neither listed nor cancelled.
    bool ListedAll() const { return m_listedAll; }

    QLabel* wlbLockerNo = nullptr;   // "락카번호", set by the caller
    QLabel* wlbComeName = nullptr;   // "내장객명", set by the caller
    RgGrid* rgrGrid = nullptr;

    SqlQuery qryQuery;   // the bill's live approvals
    SqlQuery qryTemp;    // the visit's course and tee time, for the slip
    StoredProc prcCard;  // PR_HZI010_03

protected:
    void firstShow() override;

private:
    void LoadApprovals();
    void CancelAll();
    // One row: true when cancelled and recorded. Throws when the pass must end.
    bool CancelRow(int row);
    QString RecordCancel(int row, const TCardInfo& answer);
    void StoreSignature(int row, const TCardInfo& answer, const QString& paySeq);
    void PrintSlips(int row);
    TCardInfo CardOfRow(int row) const;
    QString Cell(int row, int column) const;
    void MarkCancelled(int row);
    void MarkRefunded(int row);

    // The readable card numbers of the rows (the grid shows them masked).
    QStringList m_cardNos;
    QList<TLiveApproval> m_liveLeft;
    QList<int> m_liveRows;   // the grid row of each m_liveLeft entry
    bool m_listedAll = true;
    std::unique_ptr<Ui::frmHZH110> ui;
};
