#pragma once
#include "HZS000.h"

class QLabel;
class TfrmHAP050;

namespace Ui {
class frmHAS050;
}

// "내장현황 조회": the teams of a business day, one row per course and tee
// time with its five places (name, charge kind, locker). Prints on
// TfrmHAP050, which has room for the first four places.
class TfrmHAS050 : public TfrmHZS000 {
    Q_OBJECT
public:
    explicit TfrmHAS050(QWidget* parent = nullptr);
    ~TfrmHAS050() override;

    void bbtSearchClick() override;
    void bbtPrintClick(PrintTarget target) override;
    // The layout's condition line: the date of the search the grid shows.
    void FillPrint(TfrmHAP050& layout) const;

    static constexpr int kPlaces = 5;

    QLabel* lblWorkDate = nullptr;

private:
    std::unique_ptr<Ui::frmHAS050> ui;
};
