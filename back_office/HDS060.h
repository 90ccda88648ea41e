#pragma once
#include "HZS000.h"

class QLabel;
class TfrmHDP060;

namespace Ui {
class frmHDS060;
}

// "캐디 배치현황 조회": one row per tee slot of a day's visits, its players
// by place (names and lockers, five places), the caddies and carts the
// board assigned to its places (four each). A posting without visits is
// not listed. Prints on TfrmHDP060.
class TfrmHDS060 : public TfrmHZS000 {
    Q_OBJECT
public:
    explicit TfrmHDS060(QWidget* parent = nullptr);
    ~TfrmHDS060() override;

    // An empty or invalid date is refused before anything is read.
    void bbtSearchClick() override;
    // Print and preview: the rows the grid shows under the searched date.
    void bbtPrintClick(PrintTarget target) override;
    void FillPrint(TfrmHDP060& layout) const;

    QLabel* lblWorkDate = nullptr;

private:
    std::unique_ptr<Ui::frmHDS060> ui;
};
