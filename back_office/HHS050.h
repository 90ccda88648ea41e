#pragma once
#include "MonthStats.h"

namespace Ui {
class frmHHS050;
}

// "요금구분별 매출현황": the front desk's sales lines of a month per fee
// kind, day by day, with tax ("세금포합") or as supply values, all of them
// or by round kind. Prints on TfrmHHP050; "집계출력" opens TfrmHHR050.
class TfrmHHS050 : public TfrmMonthRoundStats {
    Q_OBJECT
public:
    explicit TfrmHHS050(QWidget* parent = nullptr);
    ~TfrmHHS050() override;

    void bbtPrintClick(PrintTarget target) override;

protected:
    TReportWindow* NewSumReport() const override;

private:
    std::unique_ptr<Ui::frmHHS050> ui;
};
