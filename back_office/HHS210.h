#pragma once
#include "HZI020.h"

class QLabel;
class TfrmHHR210;

namespace Ui {
class frmHHS210;
}

// The sports-fund aggregation ("frmHHS210"): the green-fee lines of a period
// by day kind, round kind, charge kind, green fee and the visit's cart fee,
// with the fund per person, the visitors, and the sums of the fees, the
// supply value and every tax. Read only: the editable-grid base without
// save, new row and delete. "미리보기" opens the report of the period in a
// new TfrmHHR210 per press, searched or not.
class TfrmHHS210 : public TfrmHZI020 {
    Q_OBJECT
public:
    explicit TfrmHHS210(QWidget* parent = nullptr);
    ~TfrmHHS210() override;

    void adoptUi() override;
    void formCreate() override;

    // The dates as typed, unchecked: an empty one matches no line.
    void bbtSearchClick() override;
    void bbtCancelClick() override;
    // "/rp [from] [to]", the dates as the fields hold them; the window is
    // shown without waiting.
    TfrmHHR210* bbtPreviewClick();

    void mdtWorkDateChange();
    void mdtWorkDateToChange();

    QLabel* lblWorkDate = nullptr;
    RgMaskEdit* mdtWorkDate = nullptr;
    RgMaskEdit* mdtWorkDateTo = nullptr;
    QLabel* wlbYoil = nullptr;
    QLabel* wlbYoilTo = nullptr;
    QPushButton* bbtPreview = nullptr;

private:
    std::unique_ptr<Ui::frmHHS210> ui;
};
