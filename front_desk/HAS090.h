#pragma once
#include "HZS000.h"

class QLabel;
class TfrmHAP090;

namespace Ui {
class frmHAS090;
}

// "미정산 락카현황 조회": the visits of a business day not yet settled, with
// what each still owes: its deferred sales lines ("내장금액") and the live
// outlet post-pay lines charged to it ("후불금액"). Prints on TfrmHAP090.
class TfrmHAS090 : public TfrmHZS000 {
    Q_OBJECT
public:
    explicit TfrmHAS090(QWidget* parent = nullptr);
    ~TfrmHAS090() override;

    void bbtSearchClick() override;
    // Print and preview (F11, Shift+F11): the rows the grid shows under the
    // date that was searched.
    void bbtPrintClick(PrintTarget target) override;
    // What the layout gets besides the query: the searched date's line.
    void FillPrint(TfrmHAP090& layout) const;

    QLabel* lblWorkDate = nullptr;

private:
    std::unique_ptr<Ui::frmHAS090> ui;
};
