/*
 * Splits, merges and moves amounts among the settlement rows of a team. Each action takes the same
 * path: Rows() copies the cells out, the split rules change the copy, and SetRows() writes it back
 * and repaints. MoveAmt is the state that lasts between two double-clicks; it decides the cursor
 * and holds back OK while an amount is carried. Row colours are derived from the contents, so a
 * change of cells has to be followed by paintRows().
 */
#include "HZH140.h"
#include "SplitGrid.h"
#include "Errors.h"
#include "HZH080.h"
#include "HotkeyMenu.h"
#include "Messages.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "rg/TColor.h"
#include "ui_HZH140.h"
#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace split;

ColumnSpec amountColumn(const char* field, const char* title, int width = 80)
{
    return ColumnSpec{field, title, width, Qt::AlignRight, ReadOnly}.withFormat("#,##0").withFooter(FooterKind::Sum);
}

ColumnSpec hiddenDetail(const char* field, const char* title)
{
    return ColumnSpec{field, title, 60, Qt::AlignRight, ReadOnly | Hidden};
}

// The tc constants address cells by position, so the order has to follow split::TeamColumn. Hidden
// columns count too: removing one would shift PAY_YN and those after it.
const QList<ColumnSpec> kColumns = {
    ColumnSpec{"LOCKER_NO", "락카번호", 60, Qt::AlignCenter, ReadOnly}.withFooter(FooterKind::Text),
    {"COME_NAME", "내장객명", 80, Qt::AlignLeft, ReadOnly},
    amountColumn("ENTR_AMT", "입장금액"),
    amountColumn("CART_AMT", "카트금액"),
    amountColumn("RENT_AMT", "대여금액"),
    amountColumn("LOUNGE_AMT", "골프라운지"),
    amountColumn("SHADE_HOUSE1T_AMT", "그늘집1T"),
    amountColumn("SHADE_HOUSE5T_AMT", "그늘집5T"),
    amountColumn("SHADE_HOUSE15T_AMT", "그늘집15T"),
    amountColumn("ETC_AMT", "기타"),
    hiddenDetail("SALE_QTY", "수량"),
    hiddenDetail("NET_AMT", "단가"),
    hiddenDetail("VAT_AMT", "부가세"),
    hiddenDetail("EXCISE_AMT", "특소세"),
    hiddenDetail("EDU_AMT", "교육세"),
    hiddenDetail("VILLAGE_AMT", "농특세"),
    hiddenDetail("SPORTS_AMT", "체육기금"),
    hiddenDetail("ETCSALE_FEE", "기타매출"),
    hiddenDetail("VIRTUALENTR_FEE", "입국료"),
    {"PAY_YN", "입금여부", 60, Qt::AlignCenter, ReadOnly},
    amountColumn("GOLFSHOP_AMT", "골프용품점"),
    {"GUBUN", "구분", 50, Qt::AlignCenter, ReadOnly},
    {"COME_TIME", "시간", 50, Qt::AlignCenter, ReadOnly},
};

const QColor kGroupTint(255, 251, 240);

// Paid rows are written bold; the grid model has no font of its own.
class TeamSplitModel : public MemGridModel {
public:
    using MemGridModel::MemGridModel;
    // Copied from the grid's font in the form's constructor; a later change of that font is not
    // followed.
    QFont boldFont;
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::FontRole && index.isValid() && cell(index.row(), tcPayYn) == QLatin1String("Y"))
            return boldFont;
        return MemGridModel::data(index, role);
    }
};

} // namespace

TfrmHZH140::TfrmHZH140(QWidget* parent) : TfrmZZH000(parent), ui(std::make_unique<Ui::frmHZH140>())
{
    ui->setupUi(this);
    setObjectName(QString());
    rgrGrid = ui->rgrGrid;
    chkEntrAmt = ui->chkEntrAmt;
    chkCartAmt = ui->chkCartAmt;
    chkRentAmt = ui->chkRentAmt;
    chkLoungeAmt = ui->chkLoungeAmt;
    chkShade1TAmt = ui->chkShade1TAmt;
    chkShade5TAmt = ui->chkShade5TAmt;
    chkShade15TAmt = ui->chkShade15TAmt;
    chkEtcAmt = ui->chkEtcAmt;
    chkGolfShopAmt = ui->chkGolfShopAmt;
    chkAssignAmtDev = ui->chkAssignAmtDev;
    rdgUnit = ui->rdgUnit;
    bbt1aNExec = ui->bbt1aNExec;
    btn_ShadeHouse = ui->btn_ShadeHouse;
    m_units = {ui->rdgUnit_0, ui->rdgUnit_1, ui->rdgUnit_2, ui->rdgUnit_3};

    // Attached before the connections below, which go through memModel() and have to reach this
    // model.
    auto* model = new TeamSplitModel(kColumns, rgrGrid);
    QFont bold = rgrGrid->font();
    bold.setBold(true);
    model->boldFont = bold;
    rgrGrid->setModel(model);
    rgrGrid->setColumns(kColumns);
    rgrGrid->setEditing(false);
    rgrGrid->setFooterText(tcLockerNo, QStringLiteral("Sum"));

    for (QCheckBox* b : {chkCartAmt, chkLoungeAmt, chkShade1TAmt, chkShade5TAmt, chkShade15TAmt, chkEtcAmt})
        b->setChecked(true);
    // Item 2 is the unit 100.
    SetUnitItem(2);

    onClick(bbt1aNExec, [this] { bbt1aNExecClick(); });
    onClick(btn_ShadeHouse, [this] { btn_ShadeHouseClick(); });
    connect(rgrGrid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        guard([&] { rgrGridDblClick(i.row(), i.column()); });
    });
    // These repaint while the caller fills rows. A change to an existing cell raises neither
    // signal, hence the calls in firstShow() and SetRows().
    connect(rgrGrid->memModel(), &QAbstractItemModel::modelReset, this, [this] { paintRows(); });
    connect(rgrGrid->memModel(), &QAbstractItemModel::rowsInserted, this, [this] { paintRows(); });
}

TfrmHZH140::~TfrmHZH140() = default;

void TfrmHZH140::formCreate()
{
    TfrmZZH000::formCreate();
}

void TfrmHZH140::firstShow()
{
    // the caller may have changed cells after filling the rows
    paintRows();
}

split::Rows TfrmHZH140::Rows() const
{
    return split::ReadRows(*rgrGrid->memModel());
}

void TfrmHZH140::SetRows(const split::Rows& rows)
{
    split::WriteRows(*rgrGrid->memModel(), rows);
    paintRows();
}

qint64 TfrmHZH140::Unit() const
{
    return split::CheckedUnit(m_units);
}

// An item outside 0..3 is ignored and the earlier choice stays.
void TfrmHZH140::SetUnitItem(int item)
{
    if (item >= 0 && item < m_units.size())
        m_units.at(item)->setChecked(true);
}

// Null means that the column has no check box, and bbt1aNExecClick() then leaves it alone.
QCheckBox* TfrmHZH140::columnBox(int column) const
{
    switch (column) {
    case tcEntrAmt: return chkEntrAmt;
    case tcCartAmt: return chkCartAmt;
    case tcRentAmt: return chkRentAmt;
    case tcLoungeAmt: return chkLoungeAmt;
    case tcShade1TAmt: return chkShade1TAmt;
    case tcShade5TAmt: return chkShade5TAmt;
    case tcShade15TAmt: return chkShade15TAmt;
    case tcEtcAmt: return chkEtcAmt;
    case tcGolfShopAmt: return chkGolfShopAmt;
    default: return nullptr;
    }
}

// The ticked columns are split one after another on the same copy, in the order SplitOrder()
// gives, and the grid is written once at the end.
void TfrmHZH140::bbt1aNExecClick()
{
    checkButton(bbt1aNExec);
    split::Rows rows = Rows();
    const qint64 unit = Unit();
    for (int column : SplitOrder(Kind::Team))
        if (QCheckBox* box = columnBox(column); box && box->isChecked())
            SplitColumn(Kind::Team, rows, column, unit);
    SetRows(rows);
}

void TfrmHZH140::btn_ShadeHouseClick()
{
    checkButton(btn_ShadeHouse);
    split::Rows rows = Rows();
    MergeShadeHouses(rows);
    SetRows(rows);
}

// The first double-click picks up and a later one puts down; MoveAmt carries the amount between
// the two calls. With chkAssignAmtDev unticked ask stays unset, so no part is asked for.
void TfrmHZH140::rgrGridDblClick(int row, int column)
{
    split::Rows rows = Rows();
    AskPart ask;
    if (chkAssignAmtDev->isChecked())
        ask = [](qint64 cellAmount) { return AskAssignAmount(cellAmount); };
    const Click click = DoubleClick(Kind::Team, rows, row, column, MoveAmt, ask);
    // Rows and cursor are brought up to date before a message appears.
    SetRows(rows);
    showCursor();
    if (click == Click::PaidRow)
        MsgInfo(kPaidRowText);
    else if (click == Click::OtherColumn)
        MsgInfo(kOtherColumnText);
}

// Set on the viewport, the widget that lies under the mouse over the cells.
void TfrmHZH140::showCursor()
{
    if (MoveAmt.active)
        rgrGrid->viewport()->setCursor(Qt::DragMoveCursor);
    else
        rgrGrid->viewport()->unsetCursor();
}

// Paid rows take precedence over the group tint. Each pass sets the colours of each row, with an
// invalid QColor where none applies, so a tint from earlier contents does not linger.
void TfrmHZH140::paintRows()
{
    MemGridModel* mem = rgrGrid->memModel();
    const QVector<int> groups = RowGroups(Rows());
    const QColor paid = fromTColor(clBtnShadow);
    for (int r = 0; r < mem->rowCount(); ++r) {
        QColor bg;
        if (mem->cell(r, tcPayYn) == QLatin1String("Y"))
            bg = paid;
        else if (IsTintedGroup(groups.value(r)))
            bg = kGroupTint;
        mem->setRowColors(r, QColor(), bg);
    }
}

// While an amount is carried the rows are in the middle of a move, so the exception stops before
// the base handler and the caller does not take them over.
void TfrmHZH140::bbtOKClick()
{
    checkButton(bbtOK);
    if (MoveAmt.active) {
        MsgInfo(kCarriedOnOkText);
        throw SilentAbort();
    }
    TfrmZZH000::bbtOKClick();
}
