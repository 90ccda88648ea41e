#pragma once
#include "HAS071.h"

namespace Ui {
class frmHAS072;
}

// "요금정산현황 팀별조회": the settlement rows of a business day as
// TfrmHAS071 lists them, with the cart-fee and rental lines of each visit,
// one '소계' row heading each team (course and tee time); the day totals,
// the sales lines' too, in the footer row. Prints on TfrmHAP071.
class TfrmHAS072 : public TfrmHAS071Day {
    Q_OBJECT
public:
    explicit TfrmHAS072(QWidget* parent = nullptr);
    ~TfrmHAS072() override;

private:
    std::unique_ptr<Ui::frmHAS072> ui;
};
