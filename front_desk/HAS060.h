#pragma once
#include "HZS000.h"

class QLabel;
class TfrmHAP060;

namespace Ui {
class frmHAS060;
}

// "단체내장객 현황 조회": the visitors of a business day who play in a group
// event, by event. Prints on TfrmHAP060.
class TfrmHAS060 : public TfrmHZS000 {
    Q_OBJECT
public:
    explicit TfrmHAS060(QWidget* parent = nullptr);
    ~TfrmHAS060() override;

    void bbtSearchClick() override;
    void bbtPrintClick(PrintTarget target) override;
    // The layout's condition line: the date of the search the grid shows.
    void FillPrint(TfrmHAP060& layout) const;

    QLabel* lblWorkDate = nullptr;

private:
    std::unique_ptr<Ui::frmHAS060> ui;
};
