#pragma once
#include "ZZI080.h"
#include <memory>

namespace Ui {
class frmHAH011;
}

// The package's mobile meal coupons of one golf reservation: every golf
// line of the same package with the outlet and meal it is good for. The
// clerk types the phone number the coupons go to (the first row's number
// follows into each row the cursor moves to); the save sends each changed
// row once through PR_HAH011_01, reads the list again and says so.
class TfrmHAH011 : public TfrmZZI080 {
    Q_OBJECT
public:
    explicit TfrmHAH011(QWidget* parent = nullptr);
    ~TfrmHAH011() override;

    void formCreate() override;
    void bbtSaveClick() override;
    void SaveData() override;
    // Lists the package's coupon lines (on the first show and after each save).
    virtual void ReadList();
    // The first row's phone number into the current row.
    virtual void rgrGridRowChanged(int row);

    // The golf reservation, set by the caller.
    QString RsvNo;

    // Grid columns, in the list query's order.
    enum Column {
        colUpjangCode,
        colGubun,
        colRsvNo,
        colChargeName,
        colComeDate,
        colComeTime,
        colGuestName,
        colTelNo,
        colCouponNo,
        colRemarks,
        colSavedTelNo,
    };

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmHAH011> ui;
    bool m_shown = false;
};
