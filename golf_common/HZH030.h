#pragma once
#include "StoredProc.h"
#include "ZZH010.h"
#include <memory>

class QLabel;
class RgGrid;

namespace Ui {
class frmHZH030;
}

// Rentals of one visit: the golf front's rental menus with a tick for each
// article the visitor rents. OK replaces the visit's rental lines with the
// ticked articles in one transaction.
class TfrmHZH030 : public TfrmZZH010 {
    Q_OBJECT
public:
    explicit TfrmHZH030(QWidget* parent = nullptr);
    ~TfrmHZH030() override;

    void formCreate() override;
    void bbtOKClick() override;
    virtual void FormShow();

    // Ticks or unticks a row (a click in the tick column, or Space).
    void toggleRented(int row);
    bool isRented(int row) const;

    // The visit, set by the caller.
    QString SaleDate;
    QString LockerNo;
    QString LockerSeq;
    QString ComeCourse;
    QString ComeTime;
    QString GuestType;
    QString MemberNo;

    QLabel* wlbLockerNo = nullptr;
    QLabel* wlbComeName = nullptr;
    RgGrid* rgrGrid = nullptr;
    StoredProc prcSave;

    static constexpr int kRentedColumn = 3;

protected:
    void firstShow() override;

private:
    void callRentals(const QString& status, const QString& menuCode);

    std::unique_ptr<Ui::frmHZH030> ui;
};
