#pragma once
#include "MonthReport.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace Ui {
class frmHHS260;
}

// The month's teams, players or sales by time slot, from the report server
// in the embedded viewer; "구분" chooses the report, "세금포합" (shown with
// "매출별" only) the sales with tax.
class TfrmHHS260 : public TfrmMonthReport {
    Q_OBJECT
public:
    explicit TfrmHHS260(QWidget* parent = nullptr);
    ~TfrmHHS260() override;

    // The month checked (the base's search), then the chosen report of the
    // month, then the viewer fits it (AutoAdjust 2). Nothing chosen: nothing opened.
    void bbtSearchClick() override;
    virtual void RB_TEAMClick();
    virtual void RB_inwonClick();
    virtual void RB_saleClick();

    QGroupBox* grpGubun = nullptr;
    QRadioButton* RB_TEAM = nullptr;
    QRadioButton* RB_inwon = nullptr;
    QRadioButton* RB_sale = nullptr;
    QCheckBox* ChkInVat = nullptr;

private:
    std::unique_ptr<Ui::frmHHS260> ui;
};
