#pragma once
#include "HZS000.h"

class QLabel;
class TfrmHGP020;

namespace Ui {
class frmHGS020;
}

// "카트 운행이력 조회": how often each cart was assigned to a team over a
// range of posting dates (each bound open when empty), counted from the
// cart postings; one line per cart number and name as posted. Prints on
// TfrmHGP020.
class TfrmHGS020 : public TfrmHZS000 {
    Q_OBJECT
public:
    explicit TfrmHGS020(QWidget* parent = nullptr);
    ~TfrmHGS020() override;

    // Base creation, the from-date's weekday; the from-date gets today when
    // the screen is first shown, the to-date starts empty.
    void formCreate() override;
    void bbtSearchClick() override;
    void bbtCancelClick() override;
    // Print and preview: the rows the grid shows under the searched dates.
    void bbtPrintClick(PrintTarget target) override;
    void FillPrint(TfrmHGP020& layout) const;

    QLabel* lblWorkDate = nullptr;
    RgMaskEdit* mdtWorkDateFrom = nullptr;
    QLabel* wlbYoilFrom = nullptr;

private:
    QString m_condition;   // of the search the grid shows
    std::unique_ptr<Ui::frmHGS020> ui;
};
