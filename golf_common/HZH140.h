#pragma once
#include "SplitRules.h"
#include "ZZH000.h"
#include <memory>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class RgGrid;

namespace Ui {
class frmHZH140;
}

// 1/N of a team's fee settlement: the chosen amount columns split evenly over
// the unpaid rows, amounts moved by hand from row to row (double-click to pick
// up, double-click in the same column to put down), shade houses summed into
// 1T. Writes nothing to the database.
//
// The caller fills rgrGrid->memModel() before showModal(): one row per
// settlement row of split::kTeamColumnCount cells in the order of
// split::TeamColumn (amounts as whole-number texts, "Y" in tcPayYn for a paid
// row). After QDialog::Accepted it reads the cells back from the same rows
// (their order and count never change here); after a close it keeps its own.
class TfrmHZH140 : public TfrmZZH000 {
    Q_OBJECT
public:
    explicit TfrmHZH140(QWidget* parent = nullptr);
    ~TfrmHZH140() override;

    void formCreate() override;
    void bbtOKClick() override;

    void bbt1aNExecClick();
    void btn_ShadeHouseClick();
    // A double-click on a cell (also what the grid's double-click runs).
    void rgrGridDblClick(int row, int column);

    // The grid as plain rows, and back (the caller may use either or the model).
    split::Rows Rows() const;
    void SetRows(const split::Rows& rows);

    // The unit of the chosen "1/N 단위" item: 1, 10, 100 or 1000.
    qint64 Unit() const;
    void SetUnitItem(int item);  // 0..3
    bool Carrying() const { return MoveAmt.active; }

    // The amount picked up and not yet put down (ColIndex and Amount only).
    split::Carry MoveAmt;

    RgGrid* rgrGrid = nullptr;
    QCheckBox* chkEntrAmt = nullptr;
    QCheckBox* chkCartAmt = nullptr;
    QCheckBox* chkRentAmt = nullptr;
    QCheckBox* chkLoungeAmt = nullptr;
    QCheckBox* chkShade1TAmt = nullptr;
    QCheckBox* chkShade5TAmt = nullptr;
    QCheckBox* chkShade15TAmt = nullptr;
    QCheckBox* chkEtcAmt = nullptr;
    QCheckBox* chkGolfShopAmt = nullptr;
    QCheckBox* chkAssignAmtDev = nullptr;
    QGroupBox* rdgUnit = nullptr;
    QPushButton* bbt1aNExec = nullptr;
    QPushButton* btn_ShadeHouse = nullptr;

protected:
    void firstShow() override;

private:
    QCheckBox* columnBox(int column) const;
    void paintRows();
    void showCursor();

    std::unique_ptr<Ui::frmHZH140> ui;
    QVector<QRadioButton*> m_units;
};
