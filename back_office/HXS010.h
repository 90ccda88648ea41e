#pragma once
#include "StoredProc.h"
#include "ZZS010.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class RgCodeCombo;
class RgLabel;
class RgMaskEdit;

namespace Ui {
class frmHXS010;
}

// "요금모듈테스트": the green-fee procedure PR_HZI010_01 tried with typed
// inputs, every answer shown. Nothing is written; there is nothing to
// search or print.
class TfrmHXS010 : public TfrmZZS010 {
    Q_OBJECT
public:
    explicit TfrmHXS010(QWidget* parent = nullptr);
    ~TfrmHXS010() override;

    // Round kinds ("H0002") and courses ("C0101"), the first of each chosen.
    void formCreate() override;
    // The inputs checked in order (an information box, the focus on the
    // field, no call); the outputs emptied, the procedure called outside any
    // transaction, its outputs shown and AMSG added to the memo. A failed
    // call leaves the outputs empty and shows the standard error box.
    virtual void bbtCallClick();

    StoredProc prcSaveData;

    RgMaskEdit* mdtSaleDate = nullptr;
    QLineEdit* edtMemberNo = nullptr;
    QLineEdit* edtChargeGubun = nullptr;
    QLineEdit* edtRateGubun = nullptr;
    RgCodeCombo* cboRoundGubun = nullptr;
    RgCodeCombo* cboCourseGubun = nullptr;
    RgMaskEdit* mdtComeTime = nullptr;
    QPushButton* bbtCall = nullptr;

    RgLabel* wlbChargeGubun = nullptr;
    RgLabel* wlbChargeGubunName = nullptr;
    RgLabel* wlbRateGubun = nullptr;
    RgLabel* wlbRateGubunName = nullptr;
    RgLabel* wlbGuestType = nullptr;
    RgLabel* wlbGuestTypeName = nullptr;
    RgLabel* wlbBusinessGubun = nullptr;
    RgLabel* wlbBusinessGubunName = nullptr;
    RgLabel* wlbDetailGubun = nullptr;
    RgLabel* wlbDetailGubunName = nullptr;
    RgLabel* wlbGreenFee = nullptr;
    QPlainTextEdit* memMsg = nullptr;

private:
    // The eleven value labels, in the procedure's order of its outputs.
    QList<QLabel*> outputLabels() const;
    void showOutputs();

    std::unique_ptr<Ui::frmHXS010> ui;
};
