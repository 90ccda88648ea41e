#pragma once
#include "UsageStats.h"

namespace Ui {
class frmHHS060;
}

// "이용객 현황": every calendar day of a period with its teams counted by
// make-up of members and non-members (teams of another make-up only in
// "이용팀수"), its players by sex and the reservations that ended as no-show
// or cancellation; the period's totals in the footer; the same per day kind
// for the period and the year to date below. Preview: TFrmHHR060.
class TfrmHHS060 : public TfrmUsageStats {
    Q_OBJECT
public:
    explicit TfrmHHS060(QWidget* parent = nullptr);
    ~TfrmHHS060() override;

protected:
    TReportWindow* NewReportWindow() const override;

private:
    std::unique_ptr<Ui::frmHHS060> ui;
};
