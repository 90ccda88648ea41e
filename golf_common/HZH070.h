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
class frmHZH070;
}

// 1/N of a prepaid settlement: cart and rental amounts split evenly over all
// rows, entrance, cart and rental amounts moved by hand from row to row
// (double-click to pick up, double-click in the same column to put down).
// Writes nothing to the database.
//
// The caller fills rgrGrid->memModel() before showModal(): one row per grid
// row of split::kPrepayColumnCount cells in the order of split::PrepayColumn
// (amounts as whole-number texts). After QDialog::Accepted it reads the
// amounts back from the same rows; after a close it keeps its own.
class TfrmHZH070 : public TfrmZZH000 {
    Q_OBJECT
public:
    explicit TfrmHZH070(QWidget* parent = nullptr);
    ~TfrmHZH070() override;

    void bbtOKClick() override;

    void bbt1aNExecClick();
    void rgrGridDblClick(int row, int column);

    split::Rows Rows() const;
    void SetRows(const split::Rows& rows);

    qint64 Unit() const;
    void SetUnitItem(int item);  // 0..3: 1, 10, 100, 1000
    bool Carrying() const { return MoveAmt.active; }

    split::Carry MoveAmt;

    RgGrid* rgrGrid = nullptr;
    QCheckBox* chkCartAmt = nullptr;
    QCheckBox* chkRentAmt = nullptr;
    QCheckBox* chkAssignAmtDev = nullptr;
    QGroupBox* rdgUnit = nullptr;
    QPushButton* bbt1aNExec = nullptr;

private:
    void showCursor();

    std::unique_ptr<Ui::frmHZH070> ui;
    QVector<QRadioButton*> m_units;
};
