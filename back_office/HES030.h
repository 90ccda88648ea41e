#pragma once
#include "HES010.h"

namespace Ui {
class frmHES030;
}

// "단체실적(전체)": every group account ("41…") with visits in the period,
// its visits per business kind and what the lines charged to it and the
// outlet charges of those visits brought in. Prints on TfrmHEP030.
class TfrmHES030 : public TfrmResultsInquiry {
    Q_OBJECT
public:
    explicit TfrmHES030(QWidget* parent = nullptr);
    ~TfrmHES030() override;

    void bbtPrintClick(PrintTarget target) override;

private:
    std::unique_ptr<Ui::frmHES030> ui;
};
