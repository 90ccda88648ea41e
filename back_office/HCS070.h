#pragma once
#include "HZS000.h"

class QLabel;
class QLineEdit;
class QToolButton;
class RgCodeCombo;
class TfrmHCP070;

namespace Ui {
class frmHCS070;
}

// "스코어 카드현황 조회": the scorecards of a range of play dates and member
// numbers (each bound open when empty), with handicap and net as the chosen
// score method computes them. Prints on TfrmHCP070.
class TfrmHCS070 : public TfrmHZS000 {
    Q_OBJECT
public:
    explicit TfrmHCS070(QWidget* parent = nullptr);
    ~TfrmHCS070() override;

    // Base creation, the score methods, the from-date's weekday; the
    // from-date gets today when the screen is first shown.
    void formCreate() override;
    void sbtMemberNoFromClick();
    void sbtMemberNoClick();
    void bbtSearchClick() override;
    void bbtCancelClick() override;
    // Print and preview: the rows the grid shows under the searched conditions.
    void bbtPrintClick(PrintTarget target) override;
    void FillPrint(TfrmHCP070& layout) const;

    QLabel* lblWorkDate = nullptr;
    RgMaskEdit* mdtWorkDateFrom = nullptr;
    QLabel* wlbYoilFrom = nullptr;
    QLabel* lblMemberNo = nullptr;
    QLineEdit* edtMemberNoFrom = nullptr;
    QToolButton* sbtMemberNoFrom = nullptr;
    QLabel* lblMemberNameFrom = nullptr;
    QLineEdit* edtMemberNo = nullptr;
    QToolButton* sbtMemberNo = nullptr;
    QLabel* lblMemberName = nullptr;
    QLabel* lblScoreMethod = nullptr;
    RgCodeCombo* cboScoreMethod = nullptr;

private:
    void searchMember(QLineEdit* edit, QLabel* name);

    QString m_condition;   // of the search the grid shows
    std::unique_ptr<Ui::frmHCS070> ui;
};
