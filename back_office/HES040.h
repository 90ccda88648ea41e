#pragma once
#include "HES010.h"

class QLineEdit;
class QToolButton;

namespace Ui {
class frmHES040;
}

// "단체실적(개별)": one group account's visits in the period day by day:
// how many visits were charged to it, what their lines and outlet charges
// brought in. Leaving the number names the group; its button and F1 do
// nothing. Prints on TfrmHEP040.
class TfrmHES040 : public TfrmResultsInquiry {
    Q_OBJECT
public:
    explicit TfrmHES040(QWidget* parent = nullptr);
    ~TfrmHES040() override;

    void bbtPrintClick(PrintTarget target) override;

    QLabel* lblEventNo = nullptr;
    QLineEdit* edtEventNo = nullptr;
    QToolButton* sbtEventNo = nullptr;
    QLabel* wlbEventName = nullptr;

private:
    std::unique_ptr<Ui::frmHES040> ui;
};
