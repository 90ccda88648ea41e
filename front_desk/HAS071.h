#pragma once
#include "HZS000.h"

class QLabel;

namespace Ui {
class frmHAS071;
}

// "요금정산현황": the settlement rows of a business day, each with its
// payments by pay kind and its green-fee line, one '소계' row heading each
// settlement number; the day totals in the footer row. Prints on TfrmHAP071.
class TfrmHAS071 : public TfrmHZS000 {
    Q_OBJECT
public:
    explicit TfrmHAS071(QWidget* parent = nullptr);
    ~TfrmHAS071() override;

    void formCreate() override;
    void bbtSearchClick() override;
    void bbtPrintClick(PrintTarget target) override;

    QLabel* lblWorkDate = nullptr;

private:
    void LoadFooterTotals();

    std::unique_ptr<Ui::frmHAS071> ui;
};
