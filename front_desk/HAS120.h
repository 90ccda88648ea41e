#pragma once
#include "HZS000.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace Ui {
class frmHAS120;
}

// "회원별 CHECK_IN_OUT현황": check-in and check-out times of a member and of
// the family numbers sharing its first eight characters, over any range of
// business days. No print layout: print and preview only check their buttons.
class TfrmHAS120 : public TfrmHZS000 {
    Q_OBJECT
public:
    explicit TfrmHAS120(QWidget* parent = nullptr);
    ~TfrmHAS120() override;

    // Base creation, then the from-date empty: no lower limit by default.
    void formCreate() override;
    void edtExit(QWidget* control) override;
    // Another number typed or set: the name shown no longer belongs to it.
    void edtChange(QWidget* control);
    // F1 in the member field: the member search.
    bool edtKeyDown(QWidget* control, QKeyEvent* e);
    // On OK the number first, then its name (the number's change empties
    // the label), then the search.
    void sbtMemberNoClick();
    void bbtSearchClick() override;

    QLabel* lblWorkDate = nullptr;
    QLabel* lblMemberNo = nullptr;
    QLineEdit* edtMemberNo = nullptr;
    QToolButton* sbtMemberNo = nullptr;
    QLabel* wlbMemberName = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::unique_ptr<Ui::frmHAS120> ui;
};
