#pragma once
#include "HZS000.h"

class QLabel;

namespace Ui {
class frmHHS010;
}

// "체육진흥기금별 현황": the green-fee lines of a period by round kind,
// business kind, charge kind and fund share per person: the base sales the
// fund is reckoned on, the visitors and the fund in total, the period's
// visitors and fund in the footer. No print layout: print and preview only
// run the base's checks.
class TfrmHHS010 : public TfrmHZS000 {
    Q_OBJECT
public:
    explicit TfrmHHS010(QWidget* parent = nullptr);
    ~TfrmHHS010() override;

    // What every cart-fee line paired with a green-fee line takes off the
    // base sales.
    static constexpr int kCartFeeBase = 20000;

    void formCreate() override;
    // A typed date that is no day is refused; an empty one matches no line.
    void bbtSearchClick() override;

    QLabel* lblWorkDate = nullptr;

private:
    std::unique_ptr<Ui::frmHHS010> ui;
};
