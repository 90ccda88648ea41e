#pragma once
#include "ZZH000.h"
#include <memory>

class QLabel;
class QLineEdit;

namespace Ui {
class frmHZH150;
}

// The employee checks of a dialog that asks for number and password, in the
// order the desk expects them. Each refusal shows its box, puts the focus on
// the field and ends the handler (SilentAbort). The password is compared in
// the database look-up and never kept here.
void CheckEmpAndPassword(QLineEdit* edtEmpNo, const QLabel* lbledtEmpNo, const QLabel* wlbEmpName,
                         QLineEdit* edtPassWork, const QLabel* lblPassWork);

// Person in charge: an employee confirms with number and password before an
// act that needs a responsible person. EmpNo and EmpName are set only by a
// successful OK.
class TfrmHZH150 : public TfrmZZH000 {
    Q_OBJECT
public:
    explicit TfrmHZH150(QWidget* parent = nullptr);
    ~TfrmHZH150() override;

    void bbtOKClick() override;
    void edtExit(QWidget* control) override;

    QString EmpNo;
    QString EmpName;

    QLabel* lbledtEmpNo = nullptr;
    QLineEdit* edtEmpNo = nullptr;
    QLabel* wlbEmpName = nullptr;
    QLabel* lblPassWork = nullptr;
    QLineEdit* edtPassWork = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::unique_ptr<Ui::frmHZH150> ui;
};
