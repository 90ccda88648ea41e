#pragma once
#include "MonthStats.h"

namespace Ui {
class frmHHS030;
}

// "요금구분별현황": the teams of a month (the first player of each group)
// per fee kind and day part of their tee time, day by day. Prints on
// TfrmHHP030; "집계출력" opens TfrmHHR030.
class TfrmHHS030 : public TfrmMonthStats {
    Q_OBJECT
public:
    explicit TfrmHHS030(QWidget* parent = nullptr);
    ~TfrmHHS030() override;

    void bbtPrintClick(PrintTarget target) override;

protected:
    TReportWindow* NewSumReport() const override;

private:
    std::unique_ptr<Ui::frmHHS030> ui;
};
