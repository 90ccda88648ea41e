#pragma once
#include "MonthStats.h"

namespace Ui {
class frmHHS051;
}

// "영업메뉴구분별 매출현황": the sales of the golf outlets ("2001" to
// "2006") of a month per line, day by day: the front desk by menu kind
// (green fee, cart fee, rentals; its other menus on one unnamed row), each
// other outlet on a line of its own; with tax ("세금포합") or as supply
// values. No print and no summary report: their buttons are hidden.
class TfrmHHS051 : public TfrmMonthStats {
    Q_OBJECT
public:
    explicit TfrmHHS051(QWidget* parent = nullptr);
    ~TfrmHHS051() override;

    void formCreate() override;

private:
    std::unique_ptr<Ui::frmHHS051> ui;
};
