#pragma once
#include "HES010.h"

class QKeyEvent;
class QLineEdit;
class QToolButton;

namespace Ui {
class frmHES020;
}

// "회원실적(개별)": one member's visits in the period, one row a visit
// (two on one day are two rows), with what its sales lines and outlet
// charges brought in. The member typed or chosen in the member search (F1
// or the button). Prints on TfrmHEP020.
class TfrmHES020 : public TfrmResultsInquiry {
    Q_OBJECT
public:
    explicit TfrmHES020(QWidget* parent = nullptr);
    ~TfrmHES020() override;

    void bbtPrintClick(PrintTarget target) override;
    // The member search without a name; on OK the number and the name (the
    // bearer's when the membership has one).
    void sbtMemberNoClick();
    // F1 in the number presses the search button.
    bool edtKeyDown(QWidget* control, QKeyEvent* e);

    QLabel* lblMemberNo = nullptr;
    QLineEdit* edtMemberNo = nullptr;
    QToolButton* sbtMemberNo = nullptr;
    QLabel* wlbMemberName = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::unique_ptr<Ui::frmHES020> ui;
};
