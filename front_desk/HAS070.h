#pragma once
#include "HZS000.h"

class QLabel;
class TfrmHAP070;

namespace Ui {
class frmHAS070;
}

// "선불정산현황": the prepayments of a business day, each pay number's
// subtotal "소계" first, then its rows by course, tee time and locker.
// Prints on TfrmHAP070.
class TfrmHAS070 : public TfrmHZS000 {
    Q_OBJECT
public:
    explicit TfrmHAS070(QWidget* parent = nullptr);
    ~TfrmHAS070() override;

    void bbtSearchClick() override;
    void bbtPrintClick(PrintTarget target) override;
    // The layout's condition line: the date of the search the grid shows.
    void FillPrint(TfrmHAP070& layout) const;

    QLabel* lblWorkDate = nullptr;

private:
    std::unique_ptr<Ui::frmHAS070> ui;
};
