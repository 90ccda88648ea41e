#pragma once
#include "HZS000.h"

class QLabel;
class TfrmHDP050;

namespace Ui {
class frmHDS050;
}

// "캐디 퇴사현황 조회": the retired caddies (status "H") whose retirement
// date lies in a range, each bound open when empty; the profile list of
// HDS040. Both dates today when the screen opens. Prints on TfrmHDP050.
class TfrmHDS050 : public TfrmHZS000 {
    Q_OBJECT
public:
    explicit TfrmHDS050(QWidget* parent = nullptr);
    ~TfrmHDS050() override;

    // Base creation (the to-date), the from-date today, both weekdays.
    void formCreate() override;
    // Both weekday labels from their dates, empty while no date.
    void mdtChangeDate();
    // A date typed but no date: lblWorkDate + "을(를) 정확히 입력하십시오.",
    // the focus on it, nothing loaded.
    void bbtSearchClick() override;
    void bbtCancelClick() override;
    // Print and preview: the rows the grid shows under the searched range.
    void bbtPrintClick(PrintTarget target) override;
    void FillPrint(TfrmHDP050& layout) const;

    QLabel* lblWorkDate = nullptr;
    RgMaskEdit* mdtWorkDateFrom = nullptr;
    QLabel* wlbYoilFrom = nullptr;

private:
    QString m_condition;   // of the search the grid shows
    std::unique_ptr<Ui::frmHDS050> ui;
};
