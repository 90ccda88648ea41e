#pragma once
#include "HZS000.h"

class QLabel;
class TfrmHAP100;
class QPushButton;

namespace Ui {
class frmHAS100;
}

// "예약지 현황 조회": the tee times of a reservation date, the live booking
// of the IN and of the OUT course side by side; printed with the day's
// counts (TfrmHAP100), and the food-and-beverage version of the report
// server in windows of its own (TfrmHAR100).
class TfrmHAS100 : public TfrmHZS000 {
    Q_OBJECT
public:
    explicit TfrmHAS100(QWidget* parent = nullptr);
    ~TfrmHAS100() override;

    void bbtSearchClick() override;
    void bbtPrintClick(PrintTarget target) override;
    // The print's condition line and counts: those of the date the grid
    // shows, read at the print; nothing after cancel or before a search.
    void FillLayout(TfrmHAP100& p);
    // A new report window of the date in the edit, shown without waiting.
    void bbtRsvFoodClick();

    QLabel* lblWorkDate = nullptr;
    QPushButton* bbtRsvFood = nullptr;

private:
    std::unique_ptr<Ui::frmHAS100> ui;
};
