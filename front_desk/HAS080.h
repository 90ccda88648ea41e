#pragma once
#include "HZS000.h"

class QLabel;
class TfrmHAP080;

namespace Ui {
class frmHAS080;
}

// "물품대여현황 조회": the rental lines of a range of business days, each
// visit's lines under a '소계' row of their sums. Only the from-date is
// checked and printed (TfrmHAP080).
class TfrmHAS080 : public TfrmHZS000 {
    Q_OBJECT
public:
    explicit TfrmHAS080(QWidget* parent = nullptr);
    ~TfrmHAS080() override;

    void bbtSearchClick() override;
    // Print and preview (F11, Shift+F11): the rows the grid shows under the
    // from-date that was searched.
    void bbtPrintClick(PrintTarget target) override;
    // What the layout gets besides the query: the searched from-date's line.
    void FillPrint(TfrmHAP080& layout) const;

    QLabel* lblWorkDate = nullptr;

private:
    std::unique_ptr<Ui::frmHAS080> ui;
};
