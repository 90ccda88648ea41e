#pragma once
#include "HZS000.h"

class QLabel;
class TfrmHCP080;

namespace Ui {
class frmHCS080;
}

// "골프 기록현황 조회": the golf records (hole-in-one and the like) of a range
// of dates, each bound open when empty, in order of date and number. Prints
// on TfrmHCP080.
class TfrmHCS080 : public TfrmHZS000 {
    Q_OBJECT
public:
    explicit TfrmHCS080(QWidget* parent = nullptr);
    ~TfrmHCS080() override;

    // Base creation, the from-date's weekday; the from-date gets today when
    // the screen is first shown.
    void formCreate() override;
    void bbtSearchClick() override;
    void bbtCancelClick() override;
    // Print and preview: the rows the grid shows under the searched range.
    void bbtPrintClick(PrintTarget target) override;
    void FillPrint(TfrmHCP080& layout) const;

    QLabel* lblWorkDate = nullptr;
    RgMaskEdit* mdtWorkDateFrom = nullptr;
    QLabel* wlbYoilFrom = nullptr;

private:
    QString m_condition;   // of the search the grid shows
    std::unique_ptr<Ui::frmHCS080> ui;
};
