/*
 * Lists the rental menus with a tick column and writes the ticked ones back as the rentals of one
 * visit. FormShow fills the grid in two steps: every menu read goes in unticked, then the articles
 * the visit already has are ticked. A click or Space changes only the grid cell; the database is
 * written in bbtOKClick alone. The visit fields must be set before the dialog is shown, since they
 * select the existing rentals and later identify the visit in the save.
 */
#include "HZH030.h"
#include "DataModule.h"
#include "Errors.h"
#include "GolfRuntime.h"
#include "HotkeyMenu.h"
#include "Messages.h"
#include "SaveProtocol.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "ui_HZH030.h"
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kMenuSql = QStringLiteral(
    "SELECT MENU_CODE, MENU_NAME, UNIT_AMT FROM JB010MS"
    " WHERE UPJANG_CODE = :CCD_GOLF_UPJANG_CODE AND MENU_GUBUN = :CCD_RENT_FEE_MENU_GUBUN_CODE"
    " ORDER BY MENU_CODE");
// Date, course, time, locker number and locker sequence together pick out one visit; dropping one
// of them could tick articles of another visit.
const QString kRentedSql = QStringLiteral(
    "SELECT MENU_CODE FROM HA020MS"
    " WHERE SALE_DATE = :SALE_DATE AND COME_COURSE = :COME_COURSE AND COME_TIME = :COME_TIME"
    " AND LOCKER_NO = :LOCKER_NO AND LOCKER_SEQ = :LOCKER_SEQ AND MENU_GUBUN = :CCD_RENT_FEE_MENU_GUBUN_CODE");

// Both queries use this kind, so the codes of the rented lines can be found among the listed
// menus.
const QString kRentalKind = QStringLiteral("23");
// These are the stored cell values; the pick list of RENT_YN turns them into box symbols. The two
// must agree, because isRented compares with the stored value and not with the symbol.
const QString kTicked = QStringLiteral("Y");
const QString kUnticked = QStringLiteral("N");

// The order matters twice: RENT_YN has to stay at index 3, the value of kRentedColumn, and
// FormShow appends its row values in this same order.
const QList<ColumnSpec> kColumns = {
    {"MENU_CODE", "대여메뉴코드", 95, Qt::AlignCenter, ReadOnly},
    {"MENU_NAME", "대여메뉴명", 150, Qt::AlignLeft, ReadOnly},
    ColumnSpec{"UNIT_AMT", "단가", 80, Qt::AlignRight, ReadOnly}.withFormat("#,##0"),
    ColumnSpec{"RENT_YN", "대여여부", 60, Qt::AlignCenter, ReadOnly}.withPickList({"☐", "☑"}, {"N", "Y"}),
};

} // namespace

TfrmHZH030::TfrmHZH030(QWidget* parent) : TfrmZZH010(parent), ui(std::make_unique<Ui::frmHZH030>())
{
    ui->setupUi(this);
    setObjectName(QString());
    wlbLockerNo = ui->wlbLockerNo;
    wlbComeName = ui->wlbComeName;
    rgrGrid = ui->rgrGrid;
    rgrGrid->setColumns(kColumns);
    // With editing off, the tick changes only through toggleRented, called by the two handlers
    // below.
    rgrGrid->setEditing(false);
    connect(rgrGrid, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == kRentedColumn)
            toggleRented(i.row());
    });
    rgrGrid->keyDownHook = [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Space || e->modifiers() != Qt::NoModifier)
            return false;
        toggleRented(rgrGrid->currentRow());
        return true;
    };
}

TfrmHZH030::~TfrmHZH030() = default;

void TfrmHZH030::formCreate()
{
    TfrmZZH010::formCreate();
    bbtOK->setText(QStringLiteral("대여(F10)"));
    bbtSearch->hide();   // the list is read when the dialog opens
}

void TfrmHZH030::firstShow()
{
    TfrmZZH010::firstShow();
    FormShow();
}

void TfrmHZH030::FormShow()
{
    MemGridModel* mem = rgrGrid->memModel();
    // Rows are appended below, so without this a repeated FormShow would list each menu twice.
    mem->clear();
    // Both reads are best effort: the grid shows whatever could be read.
    try {
        // The closer lives only inside this try block, so its destructor has run before the second
        // read uses qryQuery again, even when this read throws.
        QueryCloser closer(qryQuery);
        qryQuery.setSql(kMenuSql);
        qryQuery.setParam(QStringLiteral("CCD_GOLF_UPJANG_CODE"), kGolfUpjangCode);
        qryQuery.setParam(QStringLiteral("CCD_RENT_FEE_MENU_GUBUN_CODE"), kRentalKind);
        qryQuery.open();
        for (; !qryQuery.eof(); qryQuery.next())
            mem->appendRow({qryQuery.field(QStringLiteral("MENU_CODE")), qryQuery.field(QStringLiteral("MENU_NAME")),
                            qryQuery.field(QStringLiteral("UNIT_AMT")), kUnticked},
                           MemGridModel::RowLoaded);
    } catch (const std::exception&) {
    }
    // A separate try keeps the two reads independent: if this one fails, the menus stay listed
    // with the ticks set so far.
    try {
        QueryCloser closer(qryQuery);
        qryQuery.setSql(kRentedSql);
        qryQuery.setParam(QStringLiteral("SALE_DATE"), SaleDate);
        qryQuery.setParam(QStringLiteral("COME_COURSE"), ComeCourse);
        qryQuery.setParam(QStringLiteral("COME_TIME"), ComeTime);
        qryQuery.setParam(QStringLiteral("LOCKER_NO"), LockerNo);
        qryQuery.setParam(QStringLiteral("LOCKER_SEQ"), LockerSeq);
        qryQuery.setParam(QStringLiteral("CCD_RENT_FEE_MENU_GUBUN_CODE"), kRentalKind);
        qryQuery.open();
        for (; !qryQuery.eof(); qryQuery.next()) {
            const QString code = qryQuery.field(QStringLiteral("MENU_CODE"));
            // The search resumes at r + 1 after each hit, so a code listed in several rows is
            // ticked in all of them, and a code without a row is passed over.
            for (int r = mem->findRow(QStringLiteral("MENU_CODE"), code); r >= 0;
                 r = mem->findRow(QStringLiteral("MENU_CODE"), code, r + 1))
                mem->setCell(r, kRentedColumn, kTicked);
        }
    } catch (const std::exception&) {
    }
    // A current row is needed for Space to act without a click first.
    if (mem->rowCount() > 0)
        rgrGrid->setCurrentRow(0);
    rgrGrid->setFocus(Qt::OtherFocusReason);
}

// The range check covers a key press in an empty grid, where there is no row to toggle.
void TfrmHZH030::toggleRented(int row)
{
    MemGridModel* mem = rgrGrid->memModel();
    if (row < 0 || row >= mem->rowCount())
        return;
    mem->setCell(row, kRentedColumn, isRented(row) ? kUnticked : kTicked);
}

// Anything other than "Y" counts as not rented.
bool TfrmHZH030::isRented(int row) const
{
    return rgrGrid->memModel()->cell(row, kRentedColumn) == kTicked;
}

void TfrmHZH030::callRentals(const QString& status, const QString& menuCode)
{
    // Every parameter is set on every call, so nothing of an earlier call is
    // sent again; the removal ("3") has no menu.
    prcSave.setProcName(QStringLiteral("PR_HAI010_05"));
    prcSave.setParam(QStringLiteral("ASALE_DATE"), SaleDate);
    prcSave.setParam(QStringLiteral("ALOCKER_NO"), LockerNo);
    prcSave.setParam(QStringLiteral("ALOCKER_SEQ"), LockerSeq);
    prcSave.setParam(QStringLiteral("AMENU_CODE"), menuCode);
    prcSave.setParam(QStringLiteral("ACOME_COURSE"), ComeCourse);
    prcSave.setParam(QStringLiteral("ACOME_TIME"), ComeTime);
    prcSave.setParam(QStringLiteral("AGUEST_TYPE"), GuestType);
    prcSave.setParam(QStringLiteral("AMEMBER_NO"), MemberNo);
    setAuditParams(prcSave);
    prcSave.setParam(QStringLiteral("AEDITSTATUS"), status);
    prcSave.exec();
}

void TfrmHZH030::bbtOKClick()
{
    checkButton(bbtOK);
    // The ticks are only read: a failed save leaves them as they were.
    runSave(QString::number(winId()), [this] {
        // The removal has to come first, or it would take away the lines just written. With three
        // menus and the first and third ticked, the calls carry status 3, 2 and 2; with no tick
        // only the removal is sent, which clears the visit's rentals.
        callRentals(QStringLiteral("3"), QString());
        const MemGridModel* mem = rgrGrid->memModel();
        for (int r = 0; r < mem->rowCount(); ++r)
            if (isRented(r))
                callRentals(QStringLiteral("2"), mem->cell(r, QStringLiteral("MENU_CODE")));
    });
    // Reached only when runSave returns normally; an exception from it skips the closing step of
    // the base class.
    TfrmZZH010::bbtOKClick();
}
