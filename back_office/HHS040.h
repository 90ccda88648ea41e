#pragma once
#include "MonthStats.h"

namespace Ui {
class frmHHS040;
}

// "요금구분별이용현황": the players of a month per fee kind, day by day,
// all of them or by round kind. Prints on TfrmHHP040; "집계출력" opens
// TfrmHHR040.
class TfrmHHS040 : public TfrmMonthRoundStats {
    Q_OBJECT
public:
    explicit TfrmHHS040(QWidget* parent = nullptr);
    ~TfrmHHS040() override;

    void bbtPrintClick(PrintTarget target) override;

protected:
    TReportWindow* NewSumReport() const override;

private:
    std::unique_ptr<Ui::frmHHS040> ui;
};
