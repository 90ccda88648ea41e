#pragma once
#include "SqlQuery.h"
#include "BusinessDay.h"
#include <QString>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class RgGrid;
class RgLabel;
class RgMaskEdit;
class RgNumLabel;

namespace Ui {
class frmHBI010;
}

// The daily closing of the golf front desk ("일일영업 마감작업"): a search
// prepares the day (PR_HBI010_03), shows its visitor and team counts and its
// sales beside its deposits; "마감" closes the day (PR_HBI010_01) and
// "마감취소" opens it again once a person in charge has confirmed
// (PR_HBI010_02). The screen never writes HC010MS itself.
//
// The closing counts the unsettled teams again inside its own transaction,
// right before PR_HBI010_01: the counter of the search may be stale (another
// desk can check a team in meanwhile).
class TfrmHBI010 : public TfrmBusinessDay {
    Q_OBJECT
public:
    explicit TfrmHBI010(QWidget* parent = nullptr);
    ~TfrmHBI010() override;

    void formCreate() override;

    // Handlers.
    void bbtSearchClick() override;
    void bbtSaleCloseClick();
    void bbtSaleCloseCancelClick();
    void bbtCancelClick() override;

    // Both grids; true only when both loaded without an error. A query that
    // cannot be opened leaves its grid as it was.
    bool LoadSalesAndDeposits();

    // The footer sums of the two "금액" columns as whole numbers.
    qint64 SaleTotal();
    qint64 IpgumTotal();

    static const QString kAccountingClosedMsg;
    static const QString kUnpaidTeamsMsg;
    // Followed by one line per approval whose cancellation's answer was lost.
    static const QString kCancelUnknownMsg;
    static const QString kTotalsDifferMsg;
    static const QString kClosedMsg;
    static const QString kReopenedMsg;
    static const QString kLoadFailedMsg;

    QPushButton* bbtSaleClose = nullptr;
    QPushButton* bbtSaleCloseCancel = nullptr;
    QProgressBar* gagPrcGauge = nullptr;
    RgNumLabel* wneComeCount = nullptr;
    RgNumLabel* wneComeTeamCount = nullptr;
    RgNumLabel* wnePayTeamCount = nullptr;
    RgNumLabel* wneNoPayTeamCount = nullptr;
    RgGrid* rgrSale = nullptr;
    RgGrid* rgrIpgum = nullptr;

    SqlQuery qrySale;
    SqlQuery qryIpgum;
    SqlQuery qryTemp;

private:
    // Runs one of the day's procedures in the screen's transaction: a refusal
    // rolls back and is shown unchanged (false), a failure shows the save box
    // and ends the handler (SilentAbort). `before` runs inside the
    // transaction ahead of the call and may refuse with its own text.
    bool runDayProc(const QString& name, const QString& cancelEmpNo, const QString& cancelEmpName,
                    const std::function<QString()>& before = {});
    DayCounters counters() const;
    // qryTemp opened on one of the day's look-ups (parameter SALE_DATE).
    void openDayQuery(const char* sql);
    int unpaidTeamsNow();
    QString cancelUnknownNow();
    void clearGrids();
    void stepGauge(int from, int to);

    std::unique_ptr<Ui::frmHBI010> ui;
};
