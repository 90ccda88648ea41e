#pragma once
#include "HZS000.h"

class QLabel;

namespace Ui {
class frmHBS040;
}

// "일일 매출현황 조회": one row per course and tee time of a business day's
// visits, the visitors counted by member class beside the team's green fee,
// cart fee, hotel-golf sales ("1901") and entrance fee ("7901"); the day's
// totals in the footer. Prints on TfrmHBP040.
class TfrmHBS040 : public TfrmHZS000 {
    Q_OBJECT
public:
    explicit TfrmHBS040(QWidget* parent = nullptr);
    ~TfrmHBS040() override;

    void formCreate() override;
    void bbtSearchClick() override;
    // Only a searched result prints: before the first search and after
    // cancel nothing is printed or previewed.
    void bbtPrintClick(PrintTarget target) override;

    QLabel* lblWorkDate = nullptr;

private:
    void LoadSalesFooter();

    std::unique_ptr<Ui::frmHBS040> ui;
};
