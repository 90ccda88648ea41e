/*
 * Redistributes cart and rental amounts among the visitors in the grid, a whole column at a time
 * by button or cell by cell with double clicks. Both ways follow the same path: Rows copies the
 * grid, functions of the split namespace change the copy, and SetRows writes it back. MoveAmt
 * keeps a carried amount between double clicks, and OK is refused while one is active.
 */
#include "HZH070.h"
#include "SplitGrid.h"
#include "Errors.h"
#include "HZH080.h"
#include "HotkeyMenu.h"
#include "Messages.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "ui_HZH070.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace split;

// The footer sum shows whether a column's total is unchanged after a split.
ColumnSpec amountColumn(const char* field, const char* title)
{
    return ColumnSpec{field, title, 90, Qt::AlignRight, ReadOnly}.withFormat("#,##0").withFooter(FooterKind::Sum);
}

const QList<ColumnSpec> kColumns = {
    ColumnSpec{"LOCKER_NO", "락카번호", 70, Qt::AlignCenter, ReadOnly}.withFooter(FooterKind::Text),
    {"COME_NAME", "내장객명", 100, Qt::AlignLeft, ReadOnly},
    amountColumn("ENTR_AMT", "입장금액"),
    amountColumn("CART_AMT", "카트금액"),
    amountColumn("RENT_AMT", "대여금액"),
};

} // namespace

TfrmHZH070::TfrmHZH070(QWidget* parent) : TfrmZZH000(parent), ui(std::make_unique<Ui::frmHZH070>())
{
    ui->setupUi(this);
    setObjectName(QString());
    rgrGrid = ui->rgrGrid;
    chkCartAmt = ui->chkCartAmt;
    chkRentAmt = ui->chkRentAmt;
    chkAssignAmtDev = ui->chkAssignAmtDev;
    rdgUnit = ui->rdgUnit;
    bbt1aNExec = ui->bbt1aNExec;
    // The position in this list is the item number of SetUnitItem, so the preset 2 below checks
    // rdgUnit_2, the third button.
    m_units = {ui->rdgUnit_0, ui->rdgUnit_1, ui->rdgUnit_2, ui->rdgUnit_3};

    rgrGrid->setColumns(kColumns);
    rgrGrid->setEditing(false);
    rgrGrid->setFooterText(pcLockerNo, QStringLiteral("Sum"));
    chkCartAmt->setChecked(true);
    chkRentAmt->setChecked(true);
    SetUnitItem(2);

    onClick(bbt1aNExec, [this] { bbt1aNExecClick(); });
    connect(rgrGrid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        guard([&] { rgrGridDblClick(i.row(), i.column()); });
    });
}

TfrmHZH070::~TfrmHZH070() = default;

split::Rows TfrmHZH070::Rows() const
{
    return split::ReadRows(*rgrGrid->memModel());
}

void TfrmHZH070::SetRows(const split::Rows& rows)
{
    split::WriteRows(*rgrGrid->memModel(), rows);
}

qint64 TfrmHZH070::Unit() const
{
    return split::CheckedUnit(m_units);
}

void TfrmHZH070::SetUnitItem(int item)
{
    // An item out of range is ignored and leaves the current choice standing.
    if (item >= 0 && item < m_units.size())
        m_units.at(item)->setChecked(true);
}

void TfrmHZH070::bbt1aNExecClick()
{
    checkButton(bbt1aNExec);
    split::Rows rows = Rows();
    const qint64 unit = Unit();
    for (int column : SplitOrder(Kind::Prepay)) {
        // Any column other than the cart column is governed by the rental check box.
        const QCheckBox* box = column == pcCartAmt ? chkCartAmt : chkRentAmt;
        if (box->isChecked())
            SplitColumn(Kind::Prepay, rows, column, unit);
    }
    // Written back once, after all columns are done, so an exception during splitting leaves the
    // grid untouched.
    SetRows(rows);
}

void TfrmHZH070::rgrGridDblClick(int row, int column)
{
    split::Rows rows = Rows();
    // Stays empty unless the box is ticked; only then is the user asked how much of the cell's
    // amount to take.
    AskPart ask;
    if (chkAssignAmtDev->isChecked())
        ask = [](qint64 cellAmount) { return AskAssignAmount(cellAmount); };
    const Click click = DoubleClick(Kind::Prepay, rows, row, column, MoveAmt, ask);
    // The grid and the cursor are brought up to date before the message, so they are right while
    // it is open.
    SetRows(rows);
    showCursor();
    if (click == Click::OtherColumn)
        MsgInfo(kOtherColumnText);
}

void TfrmHZH070::showCursor()
{
    // The cursor is set on the viewport because that is the widget the cells are drawn on.
    if (MoveAmt.active)
        rgrGrid->viewport()->setCursor(Qt::DragMoveCursor);
    else
        rgrGrid->viewport()->unsetCursor();
}

void TfrmHZH070::bbtOKClick()
{
    checkButton(bbtOK);
    if (MoveAmt.active) {
        MsgInfo(kCarriedOnOkText);
        // The exception skips the base class's OK, so the dialog stays open until the carried
        // amount has been put down.
        throw SilentAbort();
    }
    TfrmZZH000::bbtOKClick();
}
