#pragma once
#include "GolfTypes.h"
#include "ZZH000.h"
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class RgCodeCombo;

namespace Ui {
class frmHZH050;
}

// Fee change of a registered visitor: the clerk picks new kinds, sees the
// database price them at once, and records the change with name, reason and
// the values before and after. OK is possible only after the last pricing
// succeeded, so the caller never copies empty fees over the visitor's charge.
class TfrmHZH050 : public TfrmZZH000 {
    Q_OBJECT
public:
    explicit TfrmHZH050(QWidget* parent = nullptr);
    ~TfrmHZH050() override;

    void formCreate() override;
    void bbtOKClick() override;

    // The caller connects the combos after presetting them, so that the
    // preset prices nothing.
    void ConnectComboChanges();
    // Each combo change: prices; a refusal is shown and stays in ChargeInfo.
    virtual void cboChange();
    // PR_HZI010_01 for the chosen kinds into ChargeInfo; true when priced.
    bool GetChargeInfo();

    // The visit, set by the caller.
    QString SaleDate, ComeCourse, ComeTime, LockerNo, LockerSeq, ComeName, MemberNo, GuestType;
    QString BeforeBusinessGubun, BeforeChargeGubun, BeforeRateGubun, BeforeRoundGubun, BeforeDetailGubun;
    // The answer of the last pricing.
    TChargeInfo ChargeInfo;

    QLabel* lbledtEmpNo = nullptr;
    QLineEdit* edtEmpNo = nullptr;
    QLabel* wlbEmpName = nullptr;
    QLabel* lblPassWork = nullptr;
    QLineEdit* edtPassWork = nullptr;
    RgCodeCombo* cboCharge = nullptr;
    RgCodeCombo* cboRate = nullptr;
    RgCodeCombo* cboRound = nullptr;
    QLabel* wlbMemberNo = nullptr;
    QLabel* wlbComeName = nullptr;
    QPlainTextEdit* memRemark = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void firstShow() override;

private:
    void save();

    std::unique_ptr<Ui::frmHZH050> ui;
    bool m_combosConnected = false;
};
