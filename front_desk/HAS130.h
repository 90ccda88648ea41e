#pragma once
#include "ZZS010.h"

class QCheckBox;
class QLabel;
class ReportViewer;
class RgMaskEdit;

namespace Ui {
class frmHAS130;
}

// "골프 예약팀별 예상매출현황": the report server's expected sales of each
// reserved team between two dates, in the viewer embedded in the screen,
// with or without taxes. Print and preview are the viewer's own.
class TfrmHAS130 : public TfrmZZS010 {
    Q_OBJECT
public:
    explicit TfrmHAS130(QWidget* parent = nullptr);
    ~TfrmHAS130() override;

    void formCreate() override;
    // First show only: both dates today. A later show (back on the tab,
    // restored) keeps what was typed.
    virtual void FormShow();
    // Opens the report of the two dates as they stand, empty or reversed
    // alike; the report server answers for them.
    void bbtSearchClick() override;

    QString ReportParams;
    QLabel* lblWorkDate = nullptr;
    RgMaskEdit* medMonthDate = nullptr;
    RgMaskEdit* medMonthDateTo = nullptr;
    QCheckBox* chkVatInclude = nullptr;
    ReportViewer* Rdviewer401 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmHAS130> ui;
    bool m_shown = false;
};
