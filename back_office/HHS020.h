#pragma once
#include "HZS000.h"

class QLabel;

namespace Ui {
class frmHHS020;
}

// "항목별 내장객 현황": the visitors (green-fee lines) of a period counted by
// the five pricing items of a green fee (charge, discount, business, round
// and detail kind) with their sales, supply value and every tax; the
// period's totals in the footer. No print layout: print and preview only run
// the base's checks.
class TfrmHHS020 : public TfrmHZS000 {
    Q_OBJECT
public:
    explicit TfrmHHS020(QWidget* parent = nullptr);
    ~TfrmHHS020() override;

    void formCreate() override;
    // A typed date that is no day is refused; an empty one is an open end.
    void bbtSearchClick() override;

    QLabel* lblWorkDate = nullptr;

private:
    std::unique_ptr<Ui::frmHHS020> ui;
};
