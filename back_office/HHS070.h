#pragma once
#include "UsageStats.h"

namespace Ui {
class frmHHS070;
}

// "이용매출 현황": the golf sales of a period per day and day part: the
// front desk's entrance, cart and rental fees (its lines take the day part of
// their tee time on the tee sheet), its net, taxes and total, the hotel's
// other sales at the course ("1901") and the golf outlets' sales (both by
// the hour of their entry), and the total; the period's totals in the
// footer; the same per day kind for the period and the year to date below.
// Preview: TfrmHHR070. Neither print nor worksheet.
class TfrmHHS070 : public TfrmUsageStats {
    Q_OBJECT
public:
    explicit TfrmHHS070(QWidget* parent = nullptr);
    ~TfrmHHS070() override;

    void formCreate() override;

protected:
    TReportWindow* NewReportWindow() const override;

private:
    std::unique_ptr<Ui::frmHHS070> ui;
};
