/*
 * Settles the open bills of a golf visit's pay unit. A search finds the visit behind a locker,
 * LoadPayUnit() loads the unit's rows and marks their visits as in settlement, and the merge, 1/N
 * and payment steps then work on the rows held in rgrGrid. Those steps first compare the grid with
 * the bills in the database through GuardsHold(), and merge and 1/N store their result with
 * SaveSettlementGrid(). The marks this screen holds are listed in m_held and must be given back on
 * cancel, close, a failed load or destruction. Variant switches SQL, column count and checks, so
 * that another screen can reuse the search and grid without settling.
 */
#include "HAI030.h"
#include "PrepayRules.h"
#include "HAI030Sql.h"
#include "DataModule.h"
#include "Errors.h"
#include "FormSupport.h"
#include "GolfLookups.h"
#include "GolfOpeners.h"
#include "GolfQueries.h"
#include "GolfRuntime.h"
#include "HAP038.h"
#include "HAR032.h"
#include "HAR033.h"
#include "HAR035.h"
#include "HZH120.h"
#include "HZH140.h"
#include "HZH160.h"
#include "HZH180.h"
#include "Interaction.h"
#include "HotkeyMenu.h"
#include "Messages.h"
#include "Routines.h"
#include "Runtime.h"
#include "SaveProtocol.h"
#include "StoredProc.h"
#include "TransactionScope.h"
#include "WaitCursor.h"
#include "report/ReportOutput.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include "rg/TColor.h"
#include "ui_HAI030.h"
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSet>
#include <QToolButton>

// ---- queries ---------------------------------------------------------------

namespace {
// The deposit of the reservation already used on the date.
const char kRsvAmtUseAmtSql[] =
    "SELECT CAST(COALESCE(SUM(P.PAY_AMT), 0) AS BIGINT)"
    "  FROM HA050MS P"
    "  JOIN HA010MS H ON H.SALE_DATE = P.SALE_DATE AND H.LOCKER_NO = P.LOCKER_NO AND H.LOCKER_SEQ = P.LOCKER_SEQ"
    " WHERE P.SALE_DATE = :SALE_DATE AND P.PAY_CODE = '440' AND H.RSV_NO = :RSV_NO";
} // namespace

#include "HAI030Shape.h"

namespace hai030sql {

// Fixes what the six sums have in common, so that they differ only in unit, receipt rule and
// order. Rows are read by position: the selected columns must keep the order of
// settlementColumns() and of the col... indexes.
#define HAI030_SETTLEMENT_SUMS(UNIT, PAY_YN, RECEIPT, ORDER)                                                        \
    HAI030_SUMS(HAI030_SUM_COLUMNS_ALL, UNIT, PAY_YN, HAI030_OWN_PAY_NO, HAI030_RENT_WITH_20, HAI030_SHOP_APART,       \
                RECEIPT, ORDER)

// Every row of the sums is open: a visit settled and paid shows its stored
// row instead (LoadPayUnit).
const char kTeamSaleAmtSumSql[] =
    HAI030_SETTLEMENT_SUMS(HAI030_UNIT_TEAM, HAI030_UNPAID, HAI030_RECEIPT_OPTIONAL, HAI030_BY_TIME);
// The by-locker twins serve byLocker(), that is, the chkArray box; apart from the order they are
// built from the same pieces.
const char kTeamSaleAmtSum2Sql[] =
    HAI030_SETTLEMENT_SUMS(HAI030_UNIT_TEAM, HAI030_UNPAID, HAI030_RECEIPT_OPTIONAL, HAI030_BY_LOCKER);
const char kJibulSaleAmtSumSql[] =
    HAI030_SETTLEMENT_SUMS(HAI030_UNIT_JIBUL, HAI030_UNPAID, HAI030_RECEIPT_REQUIRED, HAI030_BY_COURSE);
const char kJibulSaleAmtSum2Sql[] =
    HAI030_SETTLEMENT_SUMS(HAI030_UNIT_JIBUL, HAI030_UNPAID, HAI030_RECEIPT_REQUIRED, HAI030_BY_LOCKER);
const char kEventSaleAmtSumSql[] =
    HAI030_SETTLEMENT_SUMS(HAI030_UNIT_EVENT, HAI030_UNPAID, HAI030_RECEIPT_REQUIRED, HAI030_BY_COURSE);
const char kEventSaleAmtSum2Sql[] =
    HAI030_SETTLEMENT_SUMS(HAI030_UNIT_EVENT, HAI030_UNPAID, HAI030_RECEIPT_REQUIRED, HAI030_BY_LOCKER);
// The stored rows must have the same column positions as the sums above, because
// BringOpenRowsUpToDate() subtracts one from the other column by column and may replace a stored
// row with a fresh one.
const char kSettledRowsSql[] = HAI030_SETTLED(HAI030_SETTLED_COLUMNS_ALL, HAI030_SETTLED_BY_COURSE);
const char kSettledRows2Sql[] = HAI030_SETTLED(HAI030_SETTLED_COLUMNS_ALL, HAI030_SETTLED_BY_LOCKER);

const char kTeamChargeSql[] = HAI030_CHARGE(HAI030_UNIT_TEAM);
const char kJibulChargeSql[] = HAI030_CHARGE(HAI030_UNIT_JIBUL);
const char kEventChargeSql[] = HAI030_CHARGE(HAI030_UNIT_EVENT);

// The team check takes no extra filter, so it lacks the green fee parameter the other two have;
// bindHublCheck() allows for that.
const char kHublCheckTeamSql[] = HAI030_HUBL(HAI030_UNIT_TEAM, "");
const char kHublCheckJibulSql[] =
    HAI030_HUBL(HAI030_UNIT_JIBUL, " AND L.MENU_GUBUN = :CCD_MENU_GUBUN_GREEN_FEE AND L.PREPAY_GUBUN = 'D'");
const char kHublCheckEventSql[] =
    HAI030_HUBL(HAI030_UNIT_EVENT, " AND L.MENU_GUBUN = :CCD_MENU_GUBUN_GREEN_FEE AND L.PREPAY_GUBUN = 'D'");

// A row found here means that the visit is marked as in settlement. The search uses it to warn,
// and markVisits() repeats it inside its transaction, because a mark may appear between the two.
const char kCheckLockerSql[] =
    "SELECT LOCKER_NO FROM HA090MS WHERE SALE_DATE = :SALE_DATE AND LOCKER_NO = :LOCKER_NO AND LOCKER_SEQ = :LOCKER_SEQ";

// A CASE without ELSE gives NULL, so each MAX stays empty unless such a row exists. With locker
// 101 paid and 102 unpaid the result is Y, 101, N, 102; checkSearch() refuses when both flags are
// filled and names the paid locker. The group is the jibul unit, whichever unit is chosen.
const char kCheckTeamSql[] =
    "SELECT MAX(CASE WHEN M.PAY_YN = 'Y' THEN 'Y' END) AS PAY_Y,"
    "       MAX(CASE WHEN M.PAY_YN = 'Y' THEN M.LOCKER_NO END) AS LOCKER_NO_Y,"
    "       MAX(CASE WHEN M.PAY_YN = 'N' THEN 'N' END) AS PAY_N,"
    "       MAX(CASE WHEN M.PAY_YN = 'N' THEN M.LOCKER_NO END) AS LOCKER_NO_N"
    "  FROM HA010MS V"
    "  JOIN HA010MS H ON H.SALE_DATE = V.SALE_DATE AND " HAI030_UNIT_JIBUL
    "  JOIN HA070MS M ON M.SALE_DATE = H.SALE_DATE AND M.LOCKER_NO = H.LOCKER_NO AND M.LOCKER_SEQ = H.LOCKER_SEQ"
    HAI030_VISIT;

// COUNT(K.LOCKER_NO) skips the NULLs of the left join and so counts marked visits only; paid ones
// are added to it. One marked and one paid visit in a group of four give 1 + 1 = 2, and anything
// above 0 stops the search.
const char kCheckJibulSql[] =
    "SELECT CAST(COUNT(K.LOCKER_NO) + COUNT(CASE WHEN M.PAY_YN = 'Y' THEN 1 END) AS BIGINT) AS CNT"
    "  FROM HA010MS V"
    "  JOIN HA010MS H ON H.SALE_DATE = V.SALE_DATE AND " HAI030_UNIT_JIBUL
    "  LEFT JOIN HA090MS K ON K.SALE_DATE = H.SALE_DATE AND K.LOCKER_NO = H.LOCKER_NO AND K.LOCKER_SEQ = H.LOCKER_SEQ"
    "  LEFT JOIN HA070MS M ON M.SALE_DATE = H.SALE_DATE AND M.LOCKER_NO = H.LOCKER_NO AND M.LOCKER_SEQ = H.LOCKER_SEQ"
    HAI030_VISIT;

const char kRemarksSql[] =
    "SELECT REMARKS FROM HA010MS WHERE SALE_DATE = :SALE_DATE AND LOCKER_NO = :LOCKER_NO AND LOCKER_SEQ = :LOCKER_SEQ";

// May return null for a unit that has no statement; LoadPayUnitSums() tests for that and then
// returns no rows.
const char* payUnitSumSql(const QString& payUnit, bool byLocker)
{
    return byLocker ? desk::byPayUnit(payUnit, kTeamSaleAmtSum2Sql, kJibulSaleAmtSum2Sql, kEventSaleAmtSum2Sql)
                    : desk::byPayUnit(payUnit, kTeamSaleAmtSumSql, kJibulSaleAmtSumSql, kEventSaleAmtSumSql);
}

const char* chargeCountSql(const QString& payUnit)
{
    return desk::byPayUnit(payUnit, kTeamChargeSql, kJibulChargeSql, kEventChargeSql);
}

// Only whether a row comes back matters to isSettledVisit(); the number itself is not used there.
const char kVisitSettledSql[] =
    "SELECT CAST(M.PAY_NO AS TEXT) AS PAY_NO FROM HA070MS M"
    " WHERE M.SALE_DATE = :SALE_DATE AND M.LOCKER_NO = :LOCKER_NO AND M.LOCKER_SEQ = :LOCKER_SEQ"
    "   AND " HAI030_SETTLED_PAID("M");
const char kTeamSettledSql[] = HAI030_UNIT_SETTLED(HAI030_UNIT_TEAM);
const char kJibulSettledSql[] = HAI030_UNIT_SETTLED(HAI030_UNIT_JIBUL);
const char kEventSettledSql[] = HAI030_UNIT_SETTLED(HAI030_UNIT_EVENT);

// A null result makes unitSettled() report nothing as paid and makes bringSettledUpToDate() leave
// the stored rows as they are.
const char* unitSettledSql(const QString& payUnit)
{
    return desk::byPayUnit(payUnit, kTeamSettledSql, kJibulSettledSql, kEventSettledSql);
}

// A null result makes readGuards() pass both checks, since there is nothing to compare the grid
// with.
const char* hublCheckSql(const QString& payUnit)
{
    return desk::byPayUnit(payUnit, kHublCheckTeamSql, kHublCheckJibulSql, kHublCheckEventSql);
}

// Binds one fixed set of names for whatever statement the variant's payUnitSumSql returns, so a
// new sums statement has to be written for these same parameters.
void bindPayUnitSums(SqlQuery& q, const QString& date, const QString& lockerNo, const QString& lockerSeq)
{
    q.setPlanOnce(true);   // its plan is the same for every day and unit, and costs more than its run
    bindVisit(q, date, lockerNo, lockerSeq);
    desk::bindSaleKinds(q);
    q.setParam(QStringLiteral("TCC_GOLF_LOUNGE"), QStringLiteral("2002"));
    q.setParam(QStringLiteral("TCC_SHADE_HOUSE_1T"), QStringLiteral("2003"));
    q.setParam(QStringLiteral("TCC_SHADE_HOUSE_5T"), QStringLiteral("2004"));
    q.setParam(QStringLiteral("TCC_SHADE_HOUSE_15T"), QStringLiteral("2005"));
    q.setParam(QStringLiteral("TCC_GOLF_SHOP"), QStringLiteral("2006"));
}

void bindChargeCounts(SqlQuery& q, const QString& date, const QString& lockerNo, const QString& lockerSeq)
{
    bindVisit(q, date, lockerNo, lockerSeq);
    q.setParam(QStringLiteral("CCH_CHARGE_GUBUN"), QStringLiteral("B0003"));
    q.setParam(QStringLiteral("CCH_RATE_GUBUN"), QStringLiteral("B0021"));
}

void bindHublCheck(SqlQuery& q, const QString& date, const QString& lockerNo, const QString& lockerSeq)
{
    bindVisit(q, date, lockerNo, lockerSeq);
    q.setParam(QStringLiteral("TCC_GOLF_ETCSALE"), QStringLiteral("1901"));
    q.setParam(QStringLiteral("TCC_GOLF_VIRTUALENTR"), QStringLiteral("7901"));
    // The menu code stands in the extra filter of the jibul and event checks only, so it is bound
    // just where the statement has the parameter.
    if (q.hasParam(QStringLiteral("CCD_MENU_GUBUN_GREEN_FEE")))
        q.setParam(QStringLiteral("CCD_MENU_GUBUN_GREEN_FEE"), QStringLiteral("21"));
}

} // namespace hai030sql


using namespace hai030sql;
using desk::amountColumn;
using desk::focusIsOn;
using desk::readAll;
using desk::textColumn;
using desk::wholeWon;
using desk::won;

const QString TfrmHAI030::kPostPayNotAppliedMsg =
    QStringLiteral("정산 적용이 안된 락카후불 매출이 존재합니다. 확인하시기 바랍니다.");
const QString TfrmHAI030::kPrepayNotAppliedMsg =
    QStringLiteral("정산 적용이 안된 선불정산 금액이 존재합니다. 다시 조회하십시오.");
// Begins in mid-sentence: the callers put the locker number in front of it.
const QString TfrmHAI030::kInSettlementMsg = QStringLiteral("번 락카가 현재 정산중입니다.\r확인하시기 바랍니다.");
// A TColor holds blue, green, red from the high byte down, so 0xF0FBFF is red 255, green 251, blue
// 240.
const QColor TfrmHAI030::kCreamColor = fromTColor(0xF0FBFF);
const QString TfrmHAI030::kOneUnpaidMsg =
    QStringLiteral("정산되지 않은 락카가 한개밖에 남지않아 합산을 할수 없습니다.");
const QString TfrmHAI030::kPaidCurrentMsg =
    QStringLiteral("정산되어 있는 락카입니다. 정산되어있지 않은 락카번호를 선택하세요.");

namespace {

const QString kTeamPaidMsg = QStringLiteral("번 팀이 현재 정산되어 있습니다. \r확인하시기 바랍니다.");
const QString kTeamInSettlementMsg = QStringLiteral("이미 팀 정산중에 있습니다. \r확인하시고 정산하시기 바랍니다.");
// Follows the caption of the field that is to be filled in, as in checkSearch().
const QString kExactMsg = QStringLiteral("을(를) 정확히 입력하십시오.");
const QString kClosedDayMsg = QStringLiteral("선택하신 영업일자는 마감이 완료되었습니다");
const QString kDepositMsg = QStringLiteral("예약금이 존재한 팀입니다. 합산작업후 입금처리 하십시요");

QString loadFailedText(const QString& error)
{
    return QStringLiteral("정산자료를 불러오지 못했습니다.\r\r에러내용:\r") + error;
}

// The position of a column here is its col... index, its place in the SQL results and its place in
// stored rows, so a column can't be moved or inserted alone. A variant takes the first
// m_variant.columns of the list, so what a narrower screen does without has to stand at the end.
QList<ColumnSpec> settlementColumns()
{
    const QString prepaid = QStringLiteral("선불금액");
    const QString toPay = QStringLiteral("정산금액");
    const QString receipt = QStringLiteral("영수증");
    const ColumnFlags hidden = Hidden;
    // NET_AMT and the three tax columns after VAT_AMT are text, not amounts: a merge joins the
    // unit prices into a list such as "50000,30000". For that reason they are also left out of the
    // summed footers below.
    QList<ColumnSpec> c = {
        textColumn("LOCKER_NO", "락카번호", 56, Qt::AlignCenter).withFooter(FooterKind::Text),
        textColumn("COME_NAME", "내장객명", 76),
        amountColumn("SALE_TOT_AMT", "매출총액", 80),
        amountColumn("PREPAY_ENTR_AMT", "입장금액", 76).withGroup(prepaid),
        amountColumn("PREPAY_CART_AMT", "카트금액", 70).withGroup(prepaid),
        amountColumn("PREPAY_RENT_AMT", "대여금액", 70).withGroup(prepaid),
        amountColumn("PREPAY_TOT_AMT", "합계", 76).withGroup(prepaid),
        amountColumn("PAY_ENTR_AMT", "입장금액", 76).withGroup(toPay),
        amountColumn("PAY_CART_AMT", "카트금액", 70).withGroup(toPay),
        amountColumn("PAY_RENT_AMT", "대여금액", 70).withGroup(toPay),
        amountColumn("PAY_HUBL_AMT", "업장후불", 76).withGroup(toPay),
        amountColumn("PAY_TOT_AMT", "합계", 80).withGroup(toPay),
        textColumn("PAY_YN", "입금여부", 56, Qt::AlignCenter),
        textColumn("LOCKER_SEQ", "락카순번", 40, Qt::AlignLeft, hidden),
        textColumn("MEMBER_NO", "회원번호", 80, Qt::AlignLeft, hidden),
        textColumn("PAY_NO", "정산번호", 50, Qt::AlignLeft, hidden),
        amountColumn("LOUNGE_AMT", "골프라운지", 70, hidden),
        amountColumn("SHADE_HOUSE1T_AMT", "그늘집1T", 70, hidden),
        amountColumn("SHADE_HOUSE5T_AMT", "그늘집5T", 70, hidden),
        amountColumn("SHADE_HOUSE15T_AMT", "그늘집15T", 70, hidden),
        amountColumn("ETC_AMT", "기타", 70, hidden),
        amountColumn("SALE_QTY", "수량", 40, hidden).withGroup(receipt),
        textColumn("NET_AMT", "단가", 70, Qt::AlignRight, hidden).withGroup(receipt),
        amountColumn("VAT_AMT", "부가세", 60, hidden).withGroup(receipt),
        textColumn("EXCISE_AMT", "특소세", 60, Qt::AlignRight, hidden).withGroup(receipt),
        textColumn("EDU_AMT", "교육세", 60, Qt::AlignRight, hidden).withGroup(receipt),
        textColumn("VILLAGE_AMT", "농특세", 60, Qt::AlignRight, hidden).withGroup(receipt),
        amountColumn("SPORTS_AMT", "체육기금", 60, hidden).withGroup(receipt),
        amountColumn("ETCSALE_FEE", "기타매출", 60, hidden).withGroup(receipt),
        amountColumn("VIRTUALENTR_FEE", "입국료", 60, hidden).withGroup(receipt),
        textColumn("LOCKER_NO_PLUS", "요금구분", 80, Qt::AlignLeft, hidden),
        amountColumn("GOLF_SHOP", "골프용품점", 70, hidden),
        textColumn("REMARKS", "비고", 100, Qt::AlignLeft, hidden),
        textColumn("IO_GUBUN", "구분", 40, Qt::AlignCenter),
        ColumnSpec{QStringLiteral("COME_TIME"), QStringLiteral("시간"), 48, Qt::AlignCenter, ReadOnly}.withMask(
            QStringLiteral("99:99;0; ")),
        textColumn("DC_YN", "카드할인", 56, Qt::AlignCenter),
    };
    // the footer's column totals
    for (int col : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 18, 19, 20, 21, 23, 27, 28, 29, 31})
        c[col] = c[col].withFooter(FooterKind::Sum);
    return c;
}

} // namespace

// ---- creation ------------------------------------------------------------

static const char* settlementSettledRowsSql(bool byLocker)
{
    return byLocker ? kSettledRows2Sql : kSettledRowsSql;
}

// Sets only the two statement choosers; the other fields keep the defaults of Variant, which
// describe the settling screen.
TfrmHAI030::Variant TfrmHAI030::settlementVariant()
{
    Variant v;
    v.payUnitSumSql = hai030sql::payUnitSumSql;
    v.settledRowsSql = settlementSettledRowsSql;
    return v;
}

TfrmHAI030::TfrmHAI030(QWidget* parent) : TfrmHAI030(settlementVariant(), parent) {}

// Builds the screen for one variant. The constructor only wires widgets; dates, units and hot keys
// come later in formCreate(), and nothing is read from the visit tables until a search.
TfrmHAI030::TfrmHAI030(const Variant& variant, QWidget* parent)
    : TfrmZZI010(parent), m_variant(variant), ui(std::make_unique<Ui::frmHAI030>())
{
    ui->setupUi(this);
    setObjectName(QString());
    lblWorkDate = ui->lblWorkDate;
    mdtWorkDate = ui->mdtWorkDate;
    wlbYoil = ui->wlbYoil;
    lblLockerNo = ui->lblLockerNo;
    edtLockerNo = ui->edtLockerNo;
    sbtLockNo = ui->sbtLockNo;
    lblPayUnit = ui->lblPayUnit;
    cboPayUnit = ui->cboPayUnit;
    chkArray = ui->chkArray;
    wlbLockerSeq = ui->wlbLockerSeq;
    wlbComeName = ui->wlbComeName;
    wlbMemberNo = ui->wlbMemberNo;
    wlbComeCourse = ui->wlbComeCourse;
    wlbComeTime = ui->wlbComeTime;
    wlbEventNo = ui->wlbEventNo;
    wlbEventName = ui->wlbEventName;
    wlbRsvNo = ui->wlbRsvNo;
    wneRsvAmt = ui->wneRsvAmt;
    edt_Remaks = ui->edt_Remaks;
    bbt_RemarkSave = ui->bbt_RemarkSave;
    sbtBillPrint = ui->sbtBillPrint;
    sbtviewprint = ui->sbtviewprint;
    rgrGrid = ui->rgrGrid;
    rgrCharge = ui->rgrCharge;
    bbtHubulDetailA = ui->bbtHubulDetailA;
    bbtBillPrint = ui->bbtBillPrint;
    bbtHapsan = ui->bbtHapsan;
    bbt1aN = ui->bbt1aN;
    bbtPayCancel = ui->bbtPayCancel;
    bbtIpgum = ui->bbtIpgum;
    bbtCash = ui->bbtCash;
    panCancel = ui->panCancel;
    Panel2 = ui->Panel2;
    bbtYesCancel = ui->bbtYesCancel;
    bbtNoCancel = ui->bbtNoCancel;
    bbt_Close2 = ui->bbt_Close2;
    lbl_DcCancelGubun = ui->lbl_DcCancelGubun;
    panCancel->hide();
    lbl_DcCancelGubun->hide();

    // Nothing is typed into the grids: the amounts come from the database.
    rgrGrid->setColumns(settlementColumns().mid(0, m_variant.columns));
    rgrGrid->setEditing(false);
    rgrGrid->setAllowInsert(false);
    rgrGrid->setAllowDelete(false);
    rgrGrid->setFooterText(colLockerNo, QStringLiteral("Sum"));
    // The cream bands are drawn only where the screen settles. The current row keeps its own
    // colour, so that the selection stays visible.
    if (m_variant.settles)
        rgrGrid->drawCellHook = [this](int row, int, bool current, QColor&, QColor& bg) {
            if (!current && isCreamRow(row))
                bg = kCreamColor;
        };
    MemGridModel* mem = rgrGrid->memModel();
    // A change of the model only sets a flag; the bands are worked out once, at the next painted
    // cell, by isCreamRow(). Filling many rows therefore costs one pass instead of one for each
    // row.
    const auto due = [this] { m_shadingDue = true; };
    connect(mem, &QAbstractItemModel::modelReset, this, due);
    connect(mem, &QAbstractItemModel::dataChanged, this, due);
    connect(mem, &QAbstractItemModel::rowsInserted, this, due);
    connect(mem, &QAbstractItemModel::rowsRemoved, this, due);

    rgrCharge->setColumns({
        textColumn("CHARGE_GUBUN_NAME", "요금구분", 120),
        textColumn("RATE_GUBUN_NAME", "할인구분", 120),
        textColumn("PERSON_CNT", "인원", 50, Qt::AlignRight),
    });
    rgrCharge->setEditing(false);
    rgrCharge->setAllowInsert(false);
    rgrCharge->setAllowDelete(false);

    connect(mdtWorkDate, &QLineEdit::textChanged, this, [this] { guard([this] { mdtWorkDateChange(); }); });
    connect(edtLockerNo, &QLineEdit::textChanged, this, [this] { guard([this] { edtChange(); }); });
    // The filter sees keys and focus changes of the locker field before the field does; see
    // eventFilter().
    edtLockerNo->installEventFilter(this);
    onClick(sbtLockNo, [this] { sbtLockNoClick(); });
    onClick(bbtHapsan, [this] { bbtHapsanClick(); });
    onClick(bbt1aN, [this] { bbt1aNClick(); });
    onClick(bbtIpgum, [this] { bbtIpgumClick(); });
    onClick(bbtBillPrint, [this] { bbtBillPrintClick(); });
    onClick(bbtCash, [this] { bbtCashClick(); });
    onClick(bbtHubulDetailA, [this] { bbtHubulDetailAClick(); });
    onClick(sbtBillPrint, [this] { sbtBillPrintClick(); });
    onClick(sbtviewprint, [this] { sbtviewprintClick(); });
    onClick(bbt_RemarkSave, [this] { bbt_RemarkSaveClick(); });
    if (m_variant.settles)
        SetupCancels();
}

TfrmHAI030::~TfrmHAI030()
{
    // A screen freed without its close request still gives its marks back.
    try {
        // The quiet release opens a transaction of its own, so it is tried only when connected and
        // when no transaction is running. Nothing may leave a destructor as an exception, hence
        // the catch of everything.
        TfrmZZD000* dm = frmZZD000();
        if (dm && dm->isConnected() && !dm->inTransaction())
            releaseHeld(true);
    } catch (...) {
        // the correction screen removes marks a lost connection left
    }
    // The hook captures this, while the grid is a child widget that is destroyed later, in the
    // base destructor. Without the reset a late paint could reach members that are already gone.
    rgrGrid->drawCellHook = nullptr;
    edtLockerNo->removeEventFilter(this);
}

void TfrmHAI030::adoptUi()
{
    TfrmZZI010::adoptUi();
    // the settlement is stored by its own steps, never by the base's save
    bbtSave->hide();
    // the header bands double the header, not the rows
    rgrGrid->setRowHeights(21, 10);
    if (auto* box = qobject_cast<QBoxLayout*>(panMain->layout()))
        box->setStretchFactor(rgrGrid, 1);
    // Qt builds the tab chain link by link, so each call must start with the widget the previous
    // one ended with.
    QWidget::setTabOrder(mdtWorkDate, edtLockerNo);
    QWidget::setTabOrder(edtLockerNo, cboPayUnit);
    QWidget::setTabOrder(cboPayUnit, bbtSearch);
    if (!m_variant.settles) {
        // what only settles: the steps, the cash receipt, the remark, the locker order
        for (QWidget* w : std::initializer_list<QWidget*>{bbtHapsan, bbt1aN, bbtPayCancel, bbtIpgum, bbtCash, chkArray,
                                                          ui->lblRemarks, edt_Remaks, bbt_RemarkSave, panCancel})
            w->hide();
    }
}

void TfrmHAI030::formCreate()
{
    TfrmZZI010::formCreate();
    FillComboFromCode(*cboPayUnit, QStringLiteral("H0004"));
    // Index 0 is the team unit, the one checkSearch() falls back to and a booking with a deposit
    // is held to.
    cboPayUnit->setItemIndex(0);
    mdtWorkDate->setValue(TodayText());
    // Read here as well as in mdtWorkDateChange(), because textChanged is not sent when the value
    // leaves the text unchanged.
    WorkDate = mdtWorkDate->value().trimmed();

    popHotkey->add(QStringLiteral("popHotkeyHapsan"), QStringLiteral("합산"), Qt::Key_F4,
                   [this] { popHotkeyHapsanClick(); });
    popHotkey->add(QStringLiteral("popHotkey1N"), QStringLiteral("1/N"), Qt::Key_F5, [this] { popHotkey1NClick(); });
    popHotkey->add(QStringLiteral("popHotkeyIpgum"), QStringLiteral("입금처리"), Qt::Key_F7,
                   [this] { popHotkeyIpgumClick(); });
    // No step may run before a search has loaded and marked a unit.
    keepLaterButtonsOff();
}

// Must run after LoadPayUnit(), which decides m_splitAllowed. A variant that doesn't settle gets
// the details and print buttons only.
void TfrmHAI030::enableSettlementButtons()
{
    if (!m_variant.settles) {
        for (QWidget* w : std::initializer_list<QWidget*>{bbtHubulDetailA, bbtBillPrint, sbtBillPrint, sbtviewprint})
            w->setEnabled(true);
        return;
    }
    bbtHapsan->setEnabled(true);
    // Off for a stored settlement and for a booking with a deposit.
    bbt1aN->setEnabled(m_splitAllowed);
    for (QWidget* w : std::initializer_list<QWidget*>{bbtPayCancel, bbtIpgum, bbtCash, bbtHubulDetailA, bbtBillPrint,
                                                      bbt_RemarkSave, sbtBillPrint, sbtviewprint})
        w->setEnabled(true);
}

void TfrmHAI030::keepLaterButtonsOff()
{
    for (QWidget* w : std::initializer_list<QWidget*>{bbtHapsan, bbt1aN, bbtPayCancel, bbtIpgum, bbtCash,
                                                      bbtHubulDetailA, bbtBillPrint, bbt_RemarkSave, sbtBillPrint,
                                                      sbtviewprint})
        w->setEnabled(false);
}

// ---- the search panel ------------------------------------------------------

void TfrmHAI030::mdtWorkDateChange()
{
    WorkDate = mdtWorkDate->value().trimmed();
    // The text also changes while a date is half typed; the weekday is asked for only once the
    // eight digits form a real date.
    wlbYoil->setText(IsValidDate8(WorkDate) ? GetDbDayName(WorkDate) : QString());
}

void TfrmHAI030::clearVisitLabels()
{
    for (RgLabel* l : {wlbLockerSeq, wlbComeCourse, wlbComeTime, wlbComeName, wlbMemberNo, wlbEventNo, wlbEventName,
                       wlbRsvNo})
        l->clear();
    wneRsvAmt->setValue(0);
}

// Any edit of the locker number drops the visit found for the old one. Otherwise a new locker
// number could be searched with the old visit's sequence.
void TfrmHAI030::edtChange()
{
    clearVisitLabels();
}

// Reads the sequence from wlbLockerSeq, so it has to be called after the visit's labels are
// filled. No row found clears the field, so that the previous visit's remark doesn't stay.
void TfrmHAI030::loadRemark()
{
    if (!m_variant.settles)
        return;
    SqlQuery q;
    q.setSql(QString::fromLatin1(kRemarksSql));
    bindVisit(q, WorkDate, edtLockerNo->text().trimmed(), wlbLockerSeq->text());
    const QVector<QStringList> rows = readAll(q);
    edt_Remaks->setText(rows.isEmpty() ? QString() : rows.first().value(0));
}

// Returning true for the locker search swallows the event. NotLeft goes straight to QWidget and so
// passes by the base form's own handling of a field being left; everything else reaches it.
bool TfrmHAI030::eventFilter(QObject* watched, QEvent* e)
{
    switch (desk::lockerFieldEvent(watched, e, edtLockerNo)) {
    case desk::LockerFieldEvent::LockerSearch:
        guard([this] { sbtLockNoClick(); });
        return true;
    case desk::LockerFieldEvent::NotLeft:
        return QWidget::eventFilter(watched, e);
    case desk::LockerFieldEvent::ToBase:
        break;
    }
    return TfrmZZI010::eventFilter(watched, e);
}

// Looks up the visit when the user leaves the locker field, but not while code is moving the
// focus, while a lookup is already running, outside search mode, with an empty field, or when the
// user is going to the close button.
void TfrmHAI030::edtExit(QWidget* control)
{
    if (control == edtLockerNo && !m_exitSuspended && !m_inLockerExit && inSearchMode()
        && !edtLockerNo->text().trimmed().isEmpty() && !focusIsOn({bbtClose}))
        lockerExit();
    TfrmZZI010::edtExit(control);
}

// Turns the locker number into one visit, fills the labels and moves the focus on. With a deposit
// it fixes the unit to the team and starts the search itself.
void TfrmHAI030::lockerExit()
{
    // Both flags go back to their former value on every way out, exceptions included. They keep
    // the focus changes and the search below from entering this method again.
    QScopedValueRollback busy(m_inLockerExit, true);
    QScopedValueRollback suspended(m_exitSuspended, true);
    const QString locker = edtLockerNo->text().trimmed();
    TLockerInfo info;
    bool searchNow = false;
    const auto show = [this](const TLockerInfo& v) {
        wlbLockerSeq->setText(v.LockerSeq);
        wlbComeCourse->setText(v.ComeCourseName);
        wlbComeTime->setText(v.DspComeTime);
        wlbComeName->setText(v.ComeName);
        wlbMemberNo->setText(v.MemberNo);
        wlbEventNo->setText(v.EventNo);
        wlbEventName->setText(v.EventName);
        wlbRsvNo->setText(v.RsvNo);
        wneRsvAmt->setValue(v.RsvAmt);
    };
    // A locker used twice or more on the day stands for several visits, so the user has to choose;
    // with one use or none there is nothing to choose from.
    if (GetLockerUseCount(WorkDate, locker) < 2) {
        GetLockerInfo(WorkDate, locker, info);
        show(info);
        if (info.RsvAmt != 0) {
            // a booking with a deposit is settled as one team
            cboPayUnit->setItemIndex(0);
            cboPayUnit->setEnabled(false);
            searchNow = true;
        } else {
            cboPayUnit->setEnabled(true);
            cboPayUnit->setFocus(Qt::OtherFocusReason);
        }
    } else if (SelectLocker(WorkDate, locker, info)) {
        // Before show(): a changed text clears the visit labels through edtChange(), which would
        // wipe what show() has just written.
        edtLockerNo->setText(info.LockerNo);
        show(info);
        cboPayUnit->setFocus(Qt::OtherFocusReason);
    } else {
        edtLockerNo->setFocus(Qt::OtherFocusReason);
    }
    // Runs after the labels are filled, because the search reads the sequence and the deposit from
    // them. m_inLockerExit is still set, so the search doesn't move the focus to make the field
    // report again.
    if (searchNow)
        guard([this] { bbtSearchClick(); });
    // Also reached when the user chose no visit; the sequence label then decides whether a remark
    // is found.
    loadRemark();
}

void TfrmHAI030::sbtLockNoClick()
{
    // In edit mode the grid belongs to the visit shown above it, so the visit can't be exchanged
    // there.
    if (!inSearchMode())
        return;
    // The dialog and the setFocus() calls take the focus from the locker field, which would
    // otherwise start a second lookup through edtExit().
    QScopedValueRollback suspended(m_exitSuspended, true);
    TLockerInfo info;
    if (!SelectLocker(WorkDate, QString(), info)) {
        edtLockerNo->setFocus(Qt::OtherFocusReason);
        return;
    }
    // First, for the same reason as in lockerExit(): the change of text empties the labels filled
    // below.
    edtLockerNo->setText(info.LockerNo);
    wlbLockerSeq->setText(info.LockerSeq);
    wlbComeCourse->setText(info.ComeCourseName);
    wlbComeTime->setText(info.DspComeTime);
    wlbComeName->setText(info.ComeName);
    wlbMemberNo->setText(info.MemberNo);
    loadRemark();
    cboPayUnit->setFocus(Qt::OtherFocusReason);
}

// ---- the search --------------------------------------------------------------

bool TfrmHAI030::checkSearch(bool& again)
{
    // Set to true only when the unit was put back to index 0 after a message; the caller then
    // checks once more with that unit. Step 2 is skipped for index 0, so the repetition ends.
    again = false;
    const QString locker = edtLockerNo->text().trimmed();
    const QString seq = wlbLockerSeq->text();
    SqlQuery q;
    // 1. another desk (or this one) is settling the visit
    q.setSql(QString::fromLatin1(kCheckLockerSql));
    bindVisit(q, WorkDate, locker, seq);
    // Emptied on each check, so that a warning from an earlier search can't silence the message of
    // LoadPayUnit().
    m_warnedLocker.clear();
    if (!readAll(q).isEmpty()) {
        MsgError(locker + kInSettlementMsg);
        if (m_variant.refusesMarked)
            return false;
        m_warnedLocker = locker;   // the inquiry only looks
    }
    // 2. the pay-locker group, for any unit but the first
    if (m_variant.checksPayLocker && cboPayUnit->itemIndex() != 0) {
        q.setSql(QString::fromLatin1(kCheckTeamSql));
        bindVisit(q, WorkDate, locker, seq);
        const QVector<QStringList> team = readAll(q);
        // Paid and unpaid visits side by side mean that the group is already being settled in
        // another way; a wholly paid or wholly unpaid group goes on to the next check.
        if (!team.isEmpty() && !team[0].value(0).isEmpty() && !team[0].value(2).isEmpty()) {
            MsgError(team[0].value(1) + kTeamPaidMsg);
            cboPayUnit->setItemIndex(0);
            again = true;
            return false;
        }
        q.setSql(QString::fromLatin1(kCheckJibulSql));
        bindVisit(q, WorkDate, locker, seq);
        const QVector<QStringList> group = readAll(q);
        if (!group.isEmpty() && StrToInt64Safe(group[0].value(0)) > 0) {
            MsgError(kTeamInSettlementMsg);
            cboPayUnit->setItemIndex(0);
            again = true;
            return false;
        }
    }
    // 3. no visit behind the locker
    if (seq.isEmpty()) {
        // An empty sequence means that no lookup has found a visit for the typed number.
        MsgInfo(lblLockerNo->text() + kExactMsg);
        edtLockerNo->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // 4. a closed day
    if (m_variant.refusesClosedDay && IsDayClosed(WorkDate)) {
        MsgInfo(kClosedDayMsg);
        mdtWorkDate->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// Runs the search from checks to edit mode. Each refusal throws SilentAbort after its message has
// been shown, so the base's switch to edit mode further down isn't reached.
void TfrmHAI030::bbtSearchClick()
{
    SetStatusMsg(QString());
    checkButton(bbtSearch);
    if (!m_inLockerExit && edtLockerNo->hasFocus()) {
        // the field being left reports its visit first; with a deposit that
        // runs the search itself
        const int runs = m_searchRuns;
        bbtSearch->setFocus(Qt::OtherFocusReason);
        // If the count was 3 and leaving the field ran a search, it is 4 now, and this click has
        // nothing left to do. Without the test the unit would be loaded and marked twice.
        if (m_searchRuns != runs)
            return;
    }
    // Counted before the checks, so that a nested search that was refused counts as run too and
    // its message isn't repeated.
    ++m_searchRuns;
    WorkDate = mdtWorkDate->value().trimmed();
    // the inquiry gives back its own marks first, so that it never warns of
    // them and never keeps a unit it no longer shows
    if (!m_variant.refusesMarked && !wlbLockerSeq->text().isEmpty() && !releaseHeld(false))
        throw SilentAbort();
    // Goes round again only after checkSearch() has reset the unit; the second round meets index 0
    // and either passes or is refused for good.
    for (;;) {
        bool again = false;
        if (checkSearch(again))
            break;
        if (!again)
            throw SilentAbort();
    }
    if (!LoadPayUnit())
        throw SilentAbort();
    // Called last, because edit mode may begin only when the grid is filled and its visits are
    // marked.
    TfrmZZI010::bbtSearchClick();   // edit mode
    keepLaterButtonsOff();
    enableSettlementButtons();
    rgrGrid->setFocus(Qt::OtherFocusReason);
}

// ---- loading and marks -----------------------------------------------------------

namespace {

// The amount columns the merge adds up onto the current row (a 1/N moves
// them too; both keep each column's total over the rows they touch).
constexpr int kMergedColumns[] = {
    TfrmHAI030::colPayEntrAmt,     TfrmHAI030::colPayCartAmt,      TfrmHAI030::colPayRentAmt,
    TfrmHAI030::colPayHublAmt,     TfrmHAI030::colPayTotAmt,       TfrmHAI030::colSaleQty,
    TfrmHAI030::colLoungeAmt,      TfrmHAI030::colShadeHouse1tAmt, TfrmHAI030::colShadeHouse5tAmt,
    TfrmHAI030::colShadeHouse15tAmt, TfrmHAI030::colEtcAmt,        TfrmHAI030::colVatAmt,
    TfrmHAI030::colSportsAmt,      TfrmHAI030::colEtcsaleFee,      TfrmHAI030::colVirtualentrFee,
    TfrmHAI030::colGolfShop,
};

// The visit's own figures, never merged nor split.
constexpr int kOwnColumns[] = {
    TfrmHAI030::colSaleTotAmt,  TfrmHAI030::colPrepayEntrAmt, TfrmHAI030::colPrepayCartAmt,
    TfrmHAI030::colPrepayRentAmt, TfrmHAI030::colPrepayTotAmt,
};

// Locker 101 with sequence 2 becomes "101:2". unitSettled(), showSettledRows() and readGuards()
// build the same text by hand, so the form has to be changed in all of them together.
QString visitKey(const QStringList& r)
{
    return r.value(TfrmHAI030::colLockerNo) + u':' + r.value(TfrmHAI030::colLockerSeq);
}

// A stored row that holds its own visit's amounts (no merge or 1/N moved
// any): what it had to pay and had prepaid make its sales.
bool holdsOwnAmounts(const QStringList& r)
{
    using G = TfrmHAI030;
    // Sales of 150000 with 50000 prepaid and 100000 to pay match: the row is its own. Once a merge
    // has moved the 100000 away, 50000 + 0 no longer makes 150000, and the row must not be
    // replaced by fresh figures.
    return desk::wholeWon(r.value(G::colSaleTotAmt)) ==
           desk::wholeWon(r.value(G::colPrepayTotAmt)) + desk::wholeWon(r.value(G::colPayTotAmt));
}

} // namespace

// Adds to stored rows what the bills have changed by since. Merge and 1/N only move amounts
// between rows, so fresh minus stored, summed over the members, is the true change. Say A sold 100
// and holds 300, B sold 200 and holds 0, and B's sales rise to 250: A gives 100 - 300 = -200, B
// gives 250 - 0 = 250, and the net 50 goes onto B.
void TfrmHAI030::BringOpenRowsUpToDate(QVector<QStringList>& rows, const QList<int>& members,
                                       const QSet<QString>& paid, const QVector<QStringList>& fresh)
{
    QHash<QString, int> freshOf;
    for (int i = 0; i < fresh.size(); ++i)
        freshOf.insert(visitKey(fresh[i]), i);
    // what the visits' bills changed by since the rows were stored, column by
    // column, over the whole settlement (merges and 1/N keep the totals of
    // the rows they touch, a paid row among them)
    QVector<qint64> change(std::size(kMergedColumns), 0);
    // The row that will take the change: the first open row whose own sales or prepayments
    // changed, or failing that the first open row.
    int shareOfChanged = -1, firstOpen = -1;
    for (int i : members) {
        const auto f = freshOf.constFind(visitKey(rows[i]));
        if (f == freshOf.constEnd())
            continue;   // no longer of the unit: as stored
        const QStringList& now = fresh[*f];
        QStringList& r = rows[i];
        // A paid row stays as stored. Only its difference is counted, which an open row of the
        // same settlement then has to carry.
        if (paid.contains(visitKey(r))) {
            for (size_t k = 0; k < std::size(kMergedColumns); ++k)
                change[k] += wholeWon(now.value(kMergedColumns[k])) - wholeWon(r.value(kMergedColumns[k]));
            continue;
        }
        // Stored rows may have fewer cells than the grid, and operator[] needs the cell to exist.
        while (r.size() < kGridColumns)
            r.append(QString());
        bool changed = false;
        for (int c : kOwnColumns)
            changed = changed || wholeWon(r[c]) != wholeWon(now.value(c));
        // A changed row that was never merged or split can simply take its fresh figures. It adds
        // nothing to the change, since its difference is already in the row.
        if (changed && holdsOwnAmounts(r)) {
            // its own amounts as they are now, under its stored number
            const QString payNo = r[colPayNo];
            const QString payYn = r[colPayYn];
            r = now;
            while (r.size() < kGridColumns)
                r.append(QString());
            r[colPayNo] = payNo;
            // Fresh sums describe open visits, so the stored flag is kept only when there is
            // nothing to pay; a row with an amount due is unpaid.
            r[colPayYn] = wholeWon(r[colPayTotAmt]) == 0 ? payYn : QStringLiteral("N");
            continue;
        }
        for (size_t k = 0; k < std::size(kMergedColumns); ++k)
            change[k] += wholeWon(now.value(kMergedColumns[k])) - wholeWon(r[kMergedColumns[k]]);
        // The visit's own figures aren't shared with other rows, so they are set afresh even where
        // the amounts to pay are merged or split.
        for (int c : kOwnColumns)
            r[c] = won(wholeWon(now.value(c)));
        // Needed when the bills of a paid row changed but those of no open row did.
        if (firstOpen < 0)
            firstOpen = i;
        if (changed && shareOfChanged < 0)
            shareOfChanged = i;
    }
    const int onto = shareOfChanged >= 0 ? shareOfChanged : firstOpen;
    // No open row can take the change, so the stored rows stay as they are.
    if (onto < 0)
        return;
    QStringList& r = rows[onto];
    bool any = false;
    for (size_t k = 0; k < std::size(kMergedColumns); ++k) {
        if (change[k] == 0)
            continue;
        any = true;
        r[kMergedColumns[k]] = won(wholeWon(r[kMergedColumns[k]]) + change[k]);
    }
    // a share left at nothing counts as paid; one given a bill again does not
    if (any)
        r[colPayYn] = wholeWon(r[colPayTotAmt]) == 0 ? QStringLiteral("Y") : QStringLiteral("N");
}

// Takes the settlement of the visit named in the search fields, in the order chosen with chkArray.
QVector<QStringList> TfrmHAI030::LoadSettledRows()
{
    SqlQuery q;
    q.setSql(QString::fromLatin1(m_variant.settledRowsSql(byLocker())));
    bindVisit(q, WorkDate, edtLockerNo->text().trimmed(), wlbLockerSeq->text());
    return readAll(q);
}

bool TfrmHAI030::isSettledVisit(const QString& date, const QString& lockerNo, const QString& lockerSeq)
{
    SqlQuery q;
    q.setSql(QString::fromLatin1(kVisitSettledSql));
    bindVisit(q, date, lockerNo, lockerSeq);
    return !readAll(q).isEmpty();
}

// Returns the settled visits of the unit in query order and adds their keys to `paid`. The first
// two columns are the locker number and its sequence.
QVector<QStringList> TfrmHAI030::unitSettled(QSet<QString>& paid)
{
    const char* sql = unitSettledSql(cboPayUnit->value());
    if (!sql)
        return {};
    SqlQuery q;
    q.setSql(QString::fromLatin1(sql));
    bindVisit(q, WorkDate, edtLockerNo->text().trimmed(), wlbLockerSeq->text());
    const QVector<QStringList> settled = readAll(q);
    for (const QStringList& v : settled)
        paid.insert(v.value(0) + u':' + v.value(1));
    return settled;
}

// Puts stored rows in the place of fresh ones for the paid visits of an open unit. Rows are
// overwritten where they stand, so neither their number nor their order changes.
void TfrmHAI030::showSettledRows(QVector<QStringList>& rows)
{
    if (rows.isEmpty())
        return;
    QSet<QString> paid;
    const QVector<QStringList> settled = unitSettled(paid);
    // Copied before any row is overwritten: BringOpenRowsUpToDate() needs the fresh figures after
    // `rows` already holds stored ones.
    const QVector<QStringList> fresh = rows;
    const auto rowOf = [&rows](const QString& key) {
        for (int i = 0; i < rows.size(); ++i)
            if (visitKey(rows[i]) == key)
                return i;
        return -1;
    };
    // Two paid visits of one settlement would load the same stored rows twice. The second is
    // skipped here, or the change of the bills would be added a second time.
    QSet<QString> shown;
    for (const QStringList& v : settled) {
        const QString key = v.value(0) + u':' + v.value(1);
        const int at = rowOf(key);
        if (at < 0 || shown.contains(key))
            continue;
        // the stored rows of its settlement: its own stands on the grid, and
        // so does any other of them the unit shows, the open ones brought up
        // to date
        SqlQuery s;
        // The order doesn't matter here, since each stored row is placed by its key.
        s.setSql(QString::fromLatin1(m_variant.settledRowsSql(false)));
        bindVisit(s, WorkDate, v.value(0), v.value(1));
        QList<int> members;
        for (const QStringList& stored : readAll(s)) {
            const QString storedKey = visitKey(stored);
            // A stored row whose visit isn't in the unit shown is left out; it has no place on
            // this grid.
            const int i = rowOf(storedKey);
            if (i < 0 || shown.contains(storedKey))
                continue;
            shown.insert(storedKey);
            rows[i] = stored;
            members.append(i);
        }
        // One call for each settlement: the difference of one must not land on a row of another.
        BringOpenRowsUpToDate(rows, members, paid, fresh);
    }
}

// Here all rows belong to the settlement of the searched visit, so all of them are members. The
// unit must have been set to the stored one before, because it selects both the paid visits and
// the fresh sums.
void TfrmHAI030::bringSettledUpToDate(QVector<QStringList>& rows)
{
    if (rows.isEmpty() || !unitSettledSql(cboPayUnit->value()))
        return;
    QSet<QString> paid;
    unitSettled(paid);
    bool open = false;
    QList<int> members;
    for (int i = 0; i < rows.size(); ++i) {
        members.append(i);
        open = open || !paid.contains(visitKey(rows[i]));
    }
    // With every row paid no row could take a change, so the costly sums aren't read.
    if (open)
        BringOpenRowsUpToDate(rows, members, paid, LoadPayUnitSums(cboPayUnit->value()));
}

QVector<QStringList> TfrmHAI030::LoadPayUnitSums(const QString& payUnit)
{
    const char* sql = m_variant.payUnitSumSql(payUnit, byLocker());
    if (!sql)
        return {};
    SqlQuery q;
    q.setSql(QString::fromLatin1(sql));
    bindPayUnitSums(q, WorkDate, edtLockerNo->text().trimmed(), wlbLockerSeq->text());
    return readAll(q);
}

// Like the sums, a unit without a statement gives an empty list, and rgrCharge then shows no rows.
QVector<QStringList> TfrmHAI030::LoadChargeCounts(const QString& payUnit)
{
    const char* sql = chargeCountSql(payUnit);
    if (!sql)
        return {};
    SqlQuery q;
    q.setSql(QString::fromLatin1(sql));
    bindChargeCounts(q, WorkDate, edtLockerNo->text().trimmed(), wlbLockerSeq->text());
    return readAll(q);
}

// The box is hidden where the screen doesn't settle, so its state isn't asked there.
bool TfrmHAI030::byLocker() const
{
    return m_variant.settles && chkArray->isChecked();
}

// Keeps the order of the rows and lists a visit once. A repeated visit would meet its own new mark
// in markVisits() and be refused as somebody else's.
QList<TfrmHAI030::Visit> TfrmHAI030::visitsOf(const QVector<QStringList>& rows) const
{
    QList<Visit> visits;
    for (const QStringList& r : rows) {
        const Visit v{WorkDate, r.value(colLockerNo), r.value(colLockerSeq)};
        if (!visits.contains(v))
            visits.append(v);
    }
    return visits;
}

// Loads the unit, marks its visits and only then fills the grid, so that rows to be settled aren't
// shown before they are held. Returns false after a failure or refusal; its message has been shown
// by then.
bool TfrmHAI030::LoadPayUnit()
{
    const QString locker = edtLockerNo->text().trimmed();
    const QString seq = wlbLockerSeq->text();
    QVector<QStringList> rows, counts;
    // True when the searched visit itself is paid and the grid shows a stored settlement; it later
    // bars the 1/N and the deposit message.
    bool stored = false;
    QString split;
    try {
        WaitCursor wait;
        if (isSettledVisit(WorkDate, locker, seq)) {
            // the visit is settled and paid: its settlement as stored
            stored = true;
            // The stored unit replaces the user's choice, and the paid visits, fresh sums and
            // charge counts are then read for that unit.
            cboPayUnit->setValue(GetPostPayUnit(WorkDate, locker, seq));
            rows = LoadSettledRows();
            bringSettledUpToDate(rows);
        } else {
            // a 1/N prepayment paid in part: what its visits still owe is not in their lines
            if (m_variant.settles)
                split = prepayrules::SplitPrepaymentUnderWay(WorkDate, locker, seq, cboPayUnit->value());
            // Here `split` is still empty unless a 1/N prepayment is only partly paid. In that
            // case nothing more is loaded, and the text becomes the start of the message below.
            if (split.isEmpty()) {
                // an open visit: its unit afresh, the paid among it as stored
                rows = LoadPayUnitSums(cboPayUnit->value());
                showSettledRows(rows);
            }
        }
        if (split.isEmpty())
            counts = LoadChargeCounts(cboPayUnit->value());
    } catch (const ConnectionLost&) {
        failedLoad(QString());   // the reconnect has said why
        return false;
    } catch (const DbError& e) {
        failedLoad(loadFailedText(e.text()));
        return false;
    }
    if (!split.isEmpty()) {
        failedLoad(QString());
        MsgInfo(split + QString::fromUtf8(prepayrules::kSplitUnderWayMsg));
        edtLockerNo->setFocus(Qt::OtherFocusReason);
        return false;
    }

    QString refused;
    // The marks of the unit shown before are exchanged for these in one transaction; an empty list
    // of rows just gives the old ones back.
    switch (markVisits(visitsOf(rows), &refused)) {
    case MarkResult::Refused:
        // one box: the inquiry's search may have warned of the searched visit
        if (m_warnedLocker.isEmpty())
            MsgError(refused + kInSettlementMsg);
        if (m_variant.refusesMarked)
            return false;   // what the screen had stays, marks included
        // the inquiry shows the unit all the same and holds no mark of it
        if (!releaseHeld(false)) {
            failedLoad(QString());
            return false;
        }
        break;
    case MarkResult::Failed:
        failedLoad(QString());   // the save protocol has shown its box
        return false;
    case MarkResult::Done:
        break;
    }
    // From here on nothing is refused, so the old rows may be replaced.
    fillGrid(rgrGrid, rows);
    fillGrid(rgrCharge, counts);
    rgrGrid->setFooterText(colLockerNo, QStringLiteral("Sum"));
    m_warnedLocker.clear();
    gridReloaded();
    // Bringing a stored settlement up again or having a deposit of, say, 50000 gives false;
    // enableSettlementButtons() then keeps the 1/N off.
    m_splitAllowed = !stored && wneRsvAmt->value() == 0;
    if (!stored && wneRsvAmt->value() != 0)
        MsgInfo(kDepositMsg);
    return true;
}

// Brings the screen back to an empty search state. An empty text means that the reason has been or
// will be told elsewhere.
void TfrmHAI030::failedLoad(const QString& text)
{
    // Quiet, because a failure here would put a second box on top of the one that matters.
    releaseHeld(true);
    clearGrids();
    if (!text.isEmpty())
        MsgError(text);
    // A reload can fail while the screen is in edit mode; with the grid empty, its steps must go
    // off as well.
    if (!inSearchMode()) {
        SetSearchMode(true);
        keepLaterButtonsOff();
    }
}

// Used for both grids; it relies on the cells of `rows` standing in the order of the grid's
// columns.
void TfrmHAI030::fillGrid(RgGrid* grid, const QVector<QStringList>& rows)
{
    MemGridModel* mem = grid->memModel();
    mem->beginUpdate();
    mem->clear();
    for (const QStringList& r : rows)
        mem->appendRow(r, MemGridModel::RowLoaded);
    mem->endUpdate();
    // Only when there is a row, since the later steps take the current row as the one to pay or to
    // merge onto.
    if (mem->rowCount() > 0)
        grid->setCurrentRow(0);
    grid->recalcFooters();
}

void TfrmHAI030::clearGrids()
{
    for (RgGrid* g : {rgrGrid, rgrCharge}) {
        g->memModel()->clear();
        g->recalcFooters();
    }
    rgrGrid->setFooterText(colLockerNo, QStringLiteral("Sum"));
    // Called after a load as well, so it runs whenever the set of rows has been replaced or
    // emptied.
    gridReloaded();
}

// One mark ("1") or release ("2") of a visit; whether this desk holds it.
static QString markCall(const TfrmHAI030::Visit& v, const QString& kind)
{
    StoredProc p;
    p.setProcName(QStringLiteral("PR_HAI030_06"));
    p.setParam(QStringLiteral("ASALE_DATE"), v.saleDate);
    p.setParam(QStringLiteral("ALOCKER_NO"), v.lockerNo);
    p.setParam(QStringLiteral("ALOCKER_SEQ"), v.lockerSeq);
    // The audit values are set on marking and releasing alike, as the same procedure does both.
    setAuditParams(p, true);
    p.setParam(QStringLiteral("AEDITSTATUS"), kind);
    p.exec();
    // Only the marking call looks at this answer; the releases ignore it.
    return p.out(QStringLiteral("AHOLD_YN"));
}

// Exchanges the marks held for those of `next`, all or none. On a refusal SilentAbort leaves
// runSave(), so neither the releases nor the new marks are kept, and m_held still tells the truth.
TfrmHAI030::MarkResult TfrmHAI030::markVisits(const QList<Visit>& next, QString* refused)
{
    const auto call = markCall;
    QString refusal;
    try {
        runSave(objectName(), [&] {
            // The old marks go first. A visit that is in both lists would otherwise look marked by
            // somebody else in the query below.
            for (const Visit& v : std::as_const(m_held))
                call(v, QStringLiteral("2"));
            for (const Visit& v : next) {
                // what is still marked after this screen gave its own back
                // is another desk's, or another screen's of this desk
                SqlQuery q;
                q.setSql(QString::fromLatin1(kCheckLockerSql));
                bindVisit(q, v.saleDate, v.lockerNo, v.lockerSeq);
                // The query finds marks that exist already; the answer of the procedure covers one
                // that was set in between. Either way the visit isn't ours.
                if (!readAll(q).isEmpty() || call(v, QStringLiteral("1")) != QLatin1String("Y")) {
                    // Set only for a refusal. It is how the catch below tells a marked visit from
                    // a failed save, which throws SilentAbort too.
                    refusal = v.lockerNo;
                    throw SilentAbort();
                }
            }
        });
    } catch (const SilentAbort&) {
        if (refusal.isEmpty())
            return MarkResult::Failed;
        *refused = refusal;
        return MarkResult::Refused;
    }
    // Only after the save went through, so that the list never names marks that were not stored.
    m_held = next;
    return MarkResult::Done;
}

// Gives back the marks in m_held and reports whether none is left. `quiet` is for calls after a
// reported failure or from the destructor: it uses a plain transaction without a box, the other
// way the normal save protocol.
bool TfrmHAI030::releaseHeld(bool quiet)
{
    if (m_held.isEmpty())
        return true;
    const auto calls = [this] {
        for (const Visit& v : std::as_const(m_held))
            markCall(v, QStringLiteral("2"));
    };
    if (quiet) {
        // after a failure already reported: no second box
        TfrmZZD000* dm = frmZZD000();
        // The list is kept, so a later call can try again once there is a connection.
        if (!dm || !dm->isConnected())
            return false;
        try {
            WaitCursor wait;
            TransactionScope scope(dm, objectName());
            calls();
            scope.commit();
        } catch (const std::exception&) {
            return false;
        }
    } else {
        try {
            runSave(objectName(), calls);
        } catch (const SilentAbort&) {
            return false;   // its box is shown; the marks stay listed for the next try
        }
    }
    // Reached only after the releases were committed; every failure above returns with the list
    // intact.
    m_held.clear();
    return true;
}

// "2" gives the marks back; any other kind marks the visits now on the grid, replacing those held.
bool TfrmHAI030::MarkInSettlement(const QString& kind)
{
    if (kind == QLatin1String("2"))
        return releaseHeld(false);
    QVector<QStringList> rows;
    const MemGridModel* mem = rgrGrid->memModel();
    for (int r = 0; r < mem->rowCount(); ++r)
        rows.append(mem->rowCells(r));
    QString refused;
    const MarkResult result = markVisits(visitsOf(rows), &refused);
    if (result == MarkResult::Refused)
        MsgError(refused + kInSettlementMsg);
    return result == MarkResult::Done;
}

// ---- the guard -------------------------------------------------------------------

TfrmHAI030::Guards TfrmHAI030::readGuards()
{
    const char* sql = hublCheckSql(cboPayUnit->value());
    // Without a statement for the unit both checks count as passed.
    if (!sql)
        return {true, true};
    SqlQuery q;
    q.setSql(QString::fromLatin1(sql));
    bindHublCheck(q, WorkDate, edtLockerNo->text().trimmed(), wlbLockerSeq->text());
    // One visit's bills as the database has them now: result columns 2, 3 and 5 are amounts, and
    // column 4 says whether it is settled.
    struct Bills {
        qint64 postPay = 0, golf = 0, prepaid = 0;
        bool settled = false;
    };
    QHash<QString, Bills> bills;
    for (const QStringList& r : readAll(q)) {
        bool ok = false, okGolf = false, okPrepaid = false;
        Bills b;
        b.postPay = rgParseInt64(r.value(2), &ok);
        b.golf = rgParseInt64(r.value(3), &okGolf);
        b.prepaid = rgParseInt64(r.value(5), &okPrepaid);
        // A missing or unreadable amount stops the comparison; it must not be taken for zero.
        if (!ok || !okGolf || !okPrepaid)
            return {};
        b.settled = r.value(4) == QLatin1String("Y");
        bills.insert(r.value(0) + u':' + r.value(1), b);
    }
    const MemGridModel* mem = rgrGrid->memModel();
    const auto keyOf = [mem](int r) { return mem->cell(r, colLockerNo) + u':' + mem->cell(r, colLockerSeq); };
    // A visit the query doesn't know gets an empty Bills and so counts as open.
    const auto settled = [&bills](const QString& key) { return bills.value(key).settled; };
    // A settled visit's bills are its stored row's: only the open ones count,
    // on both sides. A settlement paid in part counts whole (a 1/N may have
    // moved bills of its open visits onto a paid row).
    QSet<QString> openNos;
    // The settlement numbers that still have an open row on the grid.
    for (int r = 0; r < mem->rowCount(); ++r)
        if (!settled(keyOf(r)))
            openNos.insert(mem->cell(r, colPayNo).trimmed());
    // Open rows that were never stored have no number. Left in, the empty text would tie them to
    // settled rows that have none either.
    openNos.remove(QString());
    // The visits to compare: all open ones, and the settled ones that share a number with an open
    // row. With number 7 on a paid and an open row both count; a settlement that is paid
    // throughout counts on neither side.
    QSet<QString> counted;
    for (auto it = bills.cbegin(); it != bills.cend(); ++it)
        if (!it->settled)
            counted.insert(it.key());
    for (int r = 0; r < mem->rowCount(); ++r)
        if (settled(keyOf(r)) && openNos.contains(mem->cell(r, colPayNo).trimmed()))
            counted.insert(keyOf(r));
    // A prepayment is the grid's visits' own: one of the unit the grid does
    // not show (a settled visit's stored rows stand alone) is not this grid's.
    QSet<QString> shown;
    for (int r = 0; r < mem->rowCount(); ++r)
        shown.insert(keyOf(r));
    qint64 postPay = 0, golf = 0, prepaid = 0;
    for (const QString& key : std::as_const(counted)) {
        postPay += bills.value(key).postPay;
        golf += bills.value(key).golf;
        if (shown.contains(key))
            prepaid += bills.value(key).prepaid;
    }
    qint64 gridPostPay = 0, gridGolf = 0, gridPrepaid = 0;
    for (int r = 0; r < mem->rowCount(); ++r) {
        // The same choice as for the bills, so that both totals cover the same visits.
        if (settled(keyOf(r)) && !counted.contains(keyOf(r)))
            continue;
        gridPostPay += rgParseInt64(mem->cell(r, colPayHublAmt));
        gridPrepaid += rgParseInt64(mem->cell(r, colPrepayTotAmt));
        // A variant with fewer columns has no fee cells, so the golf total can't be compared there
        // and is left out of the result too.
        if (m_variant.columns > colVirtualentrFee)
            gridGolf += rgParseInt64(mem->cell(r, colEtcsaleFee)) + rgParseInt64(mem->cell(r, colVirtualentrFee));
    }
    // Totals are compared, not rows, so a merge passes: bills of 30000 and 20000 equal grid rows
    // of 50000 and 0. A new bill of 5000 makes it 55000 against 50000, and the step is refused
    // until the unit is searched again.
    return {postPay == gridPostPay && (m_variant.columns <= colVirtualentrFee || golf == gridGolf),
            prepaid == gridPrepaid};
}

// Each of the two single checks runs the whole query; GuardsHold() reads once for both.
bool TfrmHAI030::IsPostPayApplied()
{
    return readGuards().postPay;
}

bool TfrmHAI030::IsPrepayApplied()
{
    return readGuards().prepay;
}

// Called before a merge, a 1/N or a payment, so that none of them works on amounts the bills have
// outgrown. When both checks fail, only the post-pay message is shown.
bool TfrmHAI030::GuardsHold()
{
    const Guards g = readGuards();
    if (!g.postPay) {
        MsgError(kPostPayNotAppliedMsg);
        return false;
    }
    if (!g.prepay) {
        MsgError(kPrepayNotAppliedMsg);
        return false;
    }
    return true;
}

// ---- shading ---------------------------------------------------------------------

void TfrmHAI030::recalcShading() const
{
    // Compares each row with the one above, so a team is a run of neighbouring rows with the same
    // IO_GUBUN and time. Times 07:00, 07:00, 07:08 and 07:16 give teams 1, 1, 2 and 3, and only
    // the third row is cream.
    const MemGridModel* mem = rgrGrid->memModel();
    // Also fits the list to the present number of rows; row 0 belongs to team 1 and stays
    // uncoloured.
    m_cream.fill(false, mem->rowCount());
    int team = 1;
    for (int r = 1; r < mem->rowCount(); ++r) {
        if (mem->cell(r, colIoGubun) != mem->cell(r - 1, colIoGubun)
            || mem->cell(r, colComeTime) != mem->cell(r - 1, colComeTime))
            ++team;
        // Every second team is coloured, and from the 31st on none.
        m_cream[r] = team % 2 == 0 && team <= 30;
    }
    m_shadingDue = false;
}

bool TfrmHAI030::isCreamRow(int row) const
{
    if (m_shadingDue)
        recalcShading();
    // The range is tested because the painter may ask for a row the list doesn't have.
    return row >= 0 && row < m_cream.size() && m_cream[row];
}

// ---- cancel and close ----------------------------------------------------------

void TfrmHAI030::bbtCancelClick()
{
    checkButton(bbtCancel);
    releaseHeld(false);   // a failure has shown its box; the grid goes all the same
    clearGrids();
    TfrmZZI010::bbtCancelClick();
    keepLaterButtonsOff();
}

void TfrmHAI030::bbtCloseClick()
{
    // Closing may bring FormCloseQuery() as well, which releases again; with the list already
    // empty that does nothing.
    releaseHeld(false);
    TfrmZZI010::bbtCloseClick();
}

void TfrmHAI030::FormCloseQuery(bool& canClose)
{
    // a failed release has said so; the screen closes all the same
    releaseHeld(false);
    TfrmZZI010::FormCloseQuery(canClose);
}

// ---- hot keys of the later steps --------------------------------------------------

void TfrmHAI030::popHotkeyHapsanClick()
{
    if (bbtHapsan->isEnabled())
        bbtHapsan->click();
}

void TfrmHAI030::popHotkey1NClick()
{
    if (bbt1aN->isEnabled())
        bbt1aN->click();
}

void TfrmHAI030::popHotkeyIpgumClick()
{
    if (bbtIpgum->isEnabled())
        bbtIpgum->click();
}

// ---- merge, 1/N and the settlement rows ------------------------------------------

namespace {

// 1/N dialog column <- settlement column; `back` when 1/N writes it back.
struct SplitColumn {
    int dialog;
    int settlement;
    // Amounts are passed through wholeWon() and won(), so both sides hold them in one form. The
    // others, such as a joined list of unit prices, are copied as text.
    bool amount;
    // False for what only informs the dialog; changes made there to such a column aren't taken
    // over.
    bool back;
};
// The post-pay total and the total to pay are missing on purpose: CopyTeamSplitGrid() works them
// out from the parts on the way back. A new amount column has to be entered here, or a split
// leaves it on its old row.
constexpr SplitColumn kSplitColumns[] = {
    {split::tcLockerNo, TfrmHAI030::colLockerNo, false, false},
    {split::tcComeName, TfrmHAI030::colComeName, false, false},
    {split::tcEntrAmt, TfrmHAI030::colPayEntrAmt, true, true},
    {split::tcCartAmt, TfrmHAI030::colPayCartAmt, true, true},
    {split::tcRentAmt, TfrmHAI030::colPayRentAmt, true, true},
    {split::tcLoungeAmt, TfrmHAI030::colLoungeAmt, true, true},
    {split::tcShade1TAmt, TfrmHAI030::colShadeHouse1tAmt, true, true},
    {split::tcShade5TAmt, TfrmHAI030::colShadeHouse5tAmt, true, true},
    {split::tcShade15TAmt, TfrmHAI030::colShadeHouse15tAmt, true, true},
    {split::tcEtcAmt, TfrmHAI030::colEtcAmt, true, true},
    {split::tcQty, TfrmHAI030::colSaleQty, true, true},
    {split::tcUnitPrice, TfrmHAI030::colNetAmt, false, true},
    {split::tcVat, TfrmHAI030::colVatAmt, true, true},
    {split::tcExciseTax, TfrmHAI030::colExciseAmt, false, true},
    {split::tcEduTax, TfrmHAI030::colEduAmt, false, true},
    {split::tcRuralTax, TfrmHAI030::colVillageAmt, false, true},
    {split::tcSportsFund, TfrmHAI030::colSportsAmt, true, true},
    {split::tcEtcSaleFee, TfrmHAI030::colEtcsaleFee, true, true},
    {split::tcEntryFee, TfrmHAI030::colVirtualentrFee, true, true},
    {split::tcPayYn, TfrmHAI030::colPayYn, false, false},
    {split::tcGolfShopAmt, TfrmHAI030::colGolfShop, true, true},
    {split::tcGubun, TfrmHAI030::colIoGubun, false, false},
    {split::tcComeTime, TfrmHAI030::colComeTime, false, false},
};

// Means that nothing is left to pay on the row, which is also true of one whose amounts a merge or
// a split has moved away.
const QString kPaid = QStringLiteral("Y");

} // namespace

TfrmHAI030::Rows TfrmHAI030::GridRows() const
{
    return desk::modelRows(*rgrGrid->memModel());
}

// Overwrites rows by position and neither adds nor removes any; surplus rows on either side are
// ignored.
void TfrmHAI030::SetGridRows(const Rows& rows)
{
    MemGridModel* mem = rgrGrid->memModel();
    // Remembered because the update may lose the selection, and the payment that follows works on
    // the current row.
    const int current = rgrGrid->currentRow();
    mem->beginUpdate();
    for (int r = 0; r < rows.size() && r < mem->rowCount(); ++r)
        mem->setRowCells(r, rows[r]);
    mem->endUpdate();
    if (current >= 0 && current < mem->rowCount())
        rgrGrid->setCurrentRow(current);
    rgrGrid->recalcFooters();
}

// Moves the open amounts onto the current row and returns the new rows without touching the grid.
// With 60000 on the current row, 40000 on another and a third one paid, the result is 100000, 0
// and the third unchanged. The current row must be open: with a paid one the others would be
// emptied and nothing would receive their sum.
TfrmHAI030::Rows TfrmHAI030::MergeRows(const Rows& rows, int current)
{
    Rows next = rows;
    if (current < 0 || current >= next.size())
        return next;
    // All rows get the full width first, since the loops below use operator[].
    for (QStringList& r : next)
        while (r.size() < kGridColumns)
            r.append(QString());
    QVector<qint64> sums(std::size(kMergedColumns), 0);
    QStringList prices, lockers;
    for (const QStringList& r : std::as_const(next)) {
        if (r[colPayYn] == kPaid)
            continue;
        for (size_t i = 0; i < std::size(kMergedColumns); ++i)
            sums[i] += wholeWon(r[kMergedColumns[i]]);
        // Unit prices can't be added up, so they are listed, as are the locker numbers the merged
        // row stands for.
        prices << r[colNetAmt];
        lockers << r[colLockerNo];
    }
    for (int i = 0; i < next.size(); ++i) {
        QStringList& r = next[i];
        if (r[colPayYn] == kPaid)
            continue;
        if (i == current) {
            for (size_t c = 0; c < std::size(kMergedColumns); ++c)
                r[kMergedColumns[c]] = won(sums[c]);
            r[colNetAmt] = prices.join(u',');
            r[colLockerNoPlus] = lockers.join(u',');
        } else {
            // its amounts travel with the current row from now on
            for (int c : kMergedColumns)
                r[c] = won(0);
            // Text columns are emptied, not set to zero: their content is in the current row's
            // list or no longer applies to a row without amounts.
            for (int c : {colNetAmt, colExciseAmt, colEduAmt, colVillageAmt})
                r[c].clear();
            // With nothing left to pay the row counts as settled, and a later merge passes over
            // it.
            r[colPayYn] = kPaid;
        }
    }
    return next;
}

// Direction 1 fills `dialog` from `settlement`, 2 writes the split back; any other value does
// nothing. Rows are matched by position, so the dialog has to return the same rows in the same
// order.
void TfrmHAI030::CopyTeamSplitGrid(int direction, Rows& settlement, Rows& dialog)
{
    if (direction == 1) {
        Rows out;
        out.reserve(settlement.size());
        for (const QStringList& r : std::as_const(settlement)) {
            QStringList d(split::kTeamColumnCount);
            // Uses value(), so a settlement row that is too short gives empty cells.
            for (const SplitColumn& c : kSplitColumns)
                d[c.dialog] = c.amount ? won(wholeWon(r.value(c.settlement))) : r.value(c.settlement);
            out.append(d);
        }
        dialog = out;
        return;
    }
    if (direction != 2)
        return;
    // whole first: a dialog that does not match changes nothing
    if (dialog.size() != settlement.size())
        throw DbError(QStringLiteral("1/N 자료의 행 수가 정산 자료와 다릅니다."));
    // Works on a copy that replaces `settlement` at the very end; an exception at the third row
    // must not leave two rows split and the rest not.
    Rows next = settlement;
    for (int i = 0; i < next.size(); ++i) {
        // The locker number is the check that row i is still the same visit on both sides.
        const QStringList& d = dialog[i];
        if (d.size() < split::kTeamColumnCount || d[split::tcLockerNo] != next[i].value(colLockerNo))
            throw DbError(QStringLiteral("1/N 자료가 정산 자료와 맞지 않습니다."));
        QStringList& r = next[i];
        while (r.size() < kGridColumns)
            r.append(QString());
        for (const SplitColumn& c : kSplitColumns)
            if (c.back)
                r[c.settlement] = c.amount ? won(wholeWon(d[c.dialog])) : d[c.dialog];
        // The dialog splits the outlets one by one, while the grid also shows their sum as the
        // post-pay amount. Lounge 10000, shade house 5000 and shop 20000 give 35000.
        qint64 outlets = 0;
        for (int c : {split::tcLoungeAmt, split::tcShade1TAmt, split::tcShade5TAmt, split::tcShade15TAmt,
                      split::tcEtcAmt, split::tcGolfShopAmt})
            outlets += wholeWon(d[c]);
        // With 50000 entry, 20000 cart and no rental, the 35000 above makes 105000. VAT, the fund
        // and the fees aren't added here; they are kept beside the total for the receipt.
        const qint64 total =
            outlets + wholeWon(d[split::tcEntrAmt]) + wholeWon(d[split::tcCartAmt]) + wholeWon(d[split::tcRentAmt]);
        r[colPayHublAmt] = won(outlets);
        // A row whose share comes to nothing is set to paid just below, as after a merge; a row
        // with an amount keeps the flag it had.
        r[colPayTotAmt] = won(total);
        if (total == 0)
            r[colPayYn] = kPaid;
    }
    settlement = next;
}

// The settlement row of a visit, every value as the grid holds it.
static void storeSettlementRow(const QStringList& r, const QString& saleDate, const QString& payUnit,
                               const QString& payNo, const QString& remarks)
{
    using G = TfrmHAI030;
    // Must run inside the caller's transaction, together with storeVisitSide() for the same row.
    StoredProc p;
    p.setProcName(QStringLiteral("PR_HAI030_02"));
    const auto cell = [&r](int c) { return r.value(c); };
    p.setParam(QStringLiteral("ASALE_DATE"), saleDate);
    p.setParam(QStringLiteral("ALOCKER_NO"), cell(G::colLockerNo));
    p.setParam(QStringLiteral("ALOCKER_SEQ"), cell(G::colLockerSeq));
    p.setParam(QStringLiteral("AMEMBER_NO"), cell(G::colMemberNo));
    p.setParam(QStringLiteral("ACOME_NAME"), cell(G::colComeName));
    p.setParam(QStringLiteral("APAY_UNIT"), payUnit);
    p.setParam(QStringLiteral("ASALE_TOT_AMT"), cell(G::colSaleTotAmt));
    p.setParam(QStringLiteral("APREPAY_ENTR_AMT"), cell(G::colPrepayEntrAmt));
    p.setParam(QStringLiteral("APREPAY_CART_AMT"), cell(G::colPrepayCartAmt));
    p.setParam(QStringLiteral("APREPAY_RENT_AMT"), cell(G::colPrepayRentAmt));
    p.setParam(QStringLiteral("APREPAY_TOT_AMT"), cell(G::colPrepayTotAmt));
    p.setParam(QStringLiteral("APAY_ENTR_AMT"), cell(G::colPayEntrAmt));
    p.setParam(QStringLiteral("APAY_CART_AMT"), cell(G::colPayCartAmt));
    p.setParam(QStringLiteral("APAY_RENT_AMT"), cell(G::colPayRentAmt));
    p.setParam(QStringLiteral("APAY_HUBL_AMT"), cell(G::colPayHublAmt));
    p.setParam(QStringLiteral("APAY_TOT_AMT"), cell(G::colPayTotAmt));
    p.setParam(QStringLiteral("APAY_YN"), cell(G::colPayYn));
    // Taken from the caller and not from the row, because a number drawn during this save isn't on
    // the grid yet.
    p.setParam(QStringLiteral("APAY_NO"), payNo);
    p.setParam(QStringLiteral("ALOUNGE_AMT"), cell(G::colLoungeAmt));
    p.setParam(QStringLiteral("ASHADE_HOUSE1T_AMT"), cell(G::colShadeHouse1tAmt));
    p.setParam(QStringLiteral("ASHADE_HOUSE5T_AMT"), cell(G::colShadeHouse5tAmt));
    p.setParam(QStringLiteral("ASHADE_HOUSE15T_AMT"), cell(G::colShadeHouse15tAmt));
    p.setParam(QStringLiteral("AETC_AMT"), cell(G::colEtcAmt));
    p.setParam(QStringLiteral("ASALE_QTY"), cell(G::colSaleQty));
    p.setParam(QStringLiteral("ANET_AMT"), cell(G::colNetAmt));
    p.setParam(QStringLiteral("AVAT_AMT"), cell(G::colVatAmt));
    p.setParam(QStringLiteral("AEXCISE_AMT"), cell(G::colExciseAmt));
    p.setParam(QStringLiteral("AEDU_AMT"), cell(G::colEduAmt));
    p.setParam(QStringLiteral("AVILLAGE_AMT"), cell(G::colVillageAmt));
    p.setParam(QStringLiteral("ASPORTS_AMT"), cell(G::colSportsAmt));
    p.setParam(QStringLiteral("AETCSALE_FEE"), cell(G::colEtcsaleFee));
    p.setParam(QStringLiteral("AVIRTUALENTR_FEE"), cell(G::colVirtualentrFee));
    setAuditParams(p, true);
    p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("1"));
    p.setParam(QStringLiteral("AGOLFSHOP_AMT"), cell(G::colGolfShop));
    p.setParam(QStringLiteral("ALOCKER_NO_PLUS"), cell(G::colLockerNoPlus));
    p.setParam(QStringLiteral("AREMARKS"), remarks);
    p.setParam(QStringLiteral("AGUBUN"), cell(G::colIoGubun));
    p.setParam(QStringLiteral("ACOME_TIME"), cell(G::colComeTime));
    p.exec();
}

// Called right after storeSettlementRow() for the same visit, so that either both are stored or
// neither is.
static void storeVisitSide(const QStringList& r, const QString& saleDate)
{
    StoredProc p;
    p.setProcName(QStringLiteral("PR_HAI030_01"));
    p.setParam(QStringLiteral("ASALE_DATE"), saleDate);
    p.setParam(QStringLiteral("ALOCKER_NO"), r.value(TfrmHAI030::colLockerNo));
    p.setParam(QStringLiteral("ALOCKER_SEQ"), r.value(TfrmHAI030::colLockerSeq));
    setAuditParams(p, true);
    p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("1"));
    p.exec();
}

// Stores the rows of a merge or a split under one settlement number and then shows them. If the
// save fails, the exception leaves before SetGridRows(), and the grid keeps the state it had.
void TfrmHAI030::SaveSettlementGrid(const Rows& rows)
{
    if (rows.isEmpty())
        return;
    // the rule over the grid before the merge or split (the payment's own)
    const Rows before = GridRows();
    // The plan says which rows to store and which number to reuse. It is made from the old rows,
    // because after a merge the emptied rows read Y as well and can't be told from rows paid
    // earlier. The new rows serve only when the counts differ.
    const TfrmHZH120::SettlementPlan plan =
        TfrmHZH120::PlanSettlement(before.size() == rows.size() ? before : rows, rgrGrid->currentRow());
    const QString payUnit = cboPayUnit->value();
    const QString remarks = edt_Remaks->text();
    QString payNo;
    runSave(objectName(), [&] {
        // drawn here, so that a failed save keeps no number nothing stored
        payNo = plan.payNo.isEmpty() ? GetNextPostPayNo(WorkDate) : plan.payNo;
        // Thrown inside the save, so nothing is stored without a number.
        if (payNo.isEmpty())
            throw DbError(QStringLiteral("정산번호를 만들지 못했습니다."));
        for (int i = 0; i < rows.size(); ++i) {
            // value() gives false beyond the end of the list, so a row the plan doesn't cover
            // isn't stored.
            if (!plan.store.value(i))
                continue;
            storeSettlementRow(rows[i], WorkDate, payUnit, payNo, remarks);
            storeVisitSide(rows[i], WorkDate);
        }
    });
    // the rows stored show the number; a row paid before stays as it was
    Rows shown = rows;
    for (int i = 0; i < shown.size(); ++i) {
        QStringList& r = shown[i];
        if (!plan.store.value(i)) {
            // The grid must show what the database holds, and this row wasn't stored.
            if (i < before.size())
                r = before[i];
            continue;
        }
        while (r.size() < kGridColumns)
            r.append(QString());
        r[colPayNo] = payNo;
    }
    // After the save, so that an unsaved merge is never on the screen.
    SetGridRows(shown);
}

// Merges all open rows onto the current one. The bills are checked first, since a merge of
// outdated amounts would be stored as the settlement.
void TfrmHAI030::bbtHapsanClick()
{
    if (!m_variant.settles)
        return;
    checkButton(bbtHapsan);
    if (!GuardsHold())
        return;
    const Rows rows = GridRows();
    int unpaid = 0;
    for (const QStringList& r : rows)
        if (r.value(colPayYn) == QLatin1String("N"))
            ++unpaid;
    // One open row has nothing to be merged with.
    if (unpaid < 2) {
        MsgInfo(kOneUnpaidMsg);
        setFocus(Qt::OtherFocusReason);
        return;
    }
    const int current = rgrGrid->currentRow();
    if (current < 0 || current >= rows.size())
        return;
    // A paid row can't take the others' amounts. The message asks for another row, and the rows
    // are stored as they stand, without a merge.
    if (rows[current].value(colPayYn) == kPaid) {
        MsgInfo(kPaidCurrentMsg);
        SaveSettlementGrid(rows);
        rgrGrid->setFocus(Qt::OtherFocusReason);
        return;
    }
    SaveSettlementGrid(MergeRows(rows, current));
    rgrGrid->setFocus(Qt::OtherFocusReason);
}

// Lets the user divide the open amounts in a dialog and stores the result. The dialog works on its
// own copy of the rows, so the grid changes only through SaveSettlementGrid().
void TfrmHAI030::bbt1aNClick()
{
    if (!m_variant.settles)
        return;
    checkButton(bbt1aN);
    if (!GuardsHold())
        return;
    Rows rows = GridRows();
    // Stays equal to the grid unless the dialog is accepted and its rows match.
    Rows next = rows;
    {
        // The inner block ends the dialog before the save begins.
        std::unique_ptr<TfrmHZH140> dlg(createForm<TfrmHZH140>());
        Rows dialog;
        CopyTeamSplitGrid(1, rows, dialog);
        dlg->SetRows(dialog);
        if (dlg->showModal() == QDialog::Accepted) {
            dialog = dlg->Rows();
            // a failed copy stores nothing and leaves the grid
            CopyTeamSplitGrid(2, next, dialog);
        }
    }
    // Reached after a cancelled dialog too; the rows are then stored without a split.
    SaveSettlementGrid(next);
    rgrGrid->setFocus(Qt::OtherFocusReason);
}

// ---- payment, receipts, prints and the remark -------------------------------------

const QString TfrmHAI030::kPaidRowMsg = QStringLiteral("입금이 완료된 락카번호 입니다");
const QString TfrmHAI030::kMergeDepositMsg = QStringLiteral("예약금이 존재한 팀은 합산처리후 입금처리 하십시요");

namespace {

const QString kSettlementBill = QStringLiteral("D");
const QString kCustomerCopy = QStringLiteral("고객용");

// Zero prints as an empty field, not as 0.
QString thousands(qint64 n)
{
    return n == 0 ? QString() : rgFormatInt64(n);
}

// The approval's part of a card slip; the slip masks the number itself.
void fillSlipCard(TfrmHAR033& slip, const TCardInfo* card, bool separators)
{
    // Called with a null card as well: each field is then emptied, so that the form shows no
    // sample text.
    desk::fillSlipCardLines(slip, card);
    const auto set = [&slip](const char* name, const QString& text) {
        slip.label(QString::fromLatin1(name)).setText(text);
    };
    set("qrlAgreeAmt", !card ? QString() : separators ? thousands(card->SaleAmt) : QString::number(card->SaleAmt));
    set("qrlHalbu", card ? QString::number(card->HalbuMonth) : QString());
    slip.LoadSign(card ? card->SignImage : QByteArray());
}

} // namespace

// What this booking's visits have already drawn from the deposit on the working day. COALESCE
// makes it 0 when there is no such payment.
qint64 TfrmHAI030::ReservationDepositUsed(const QString& rsvNo)
{
    SqlQuery q;
    q.setSql(QString::fromLatin1(kRsvAmtUseAmtSql));
    q.setParam(QStringLiteral("SALE_DATE"), WorkDate);
    q.setParam(QStringLiteral("RSV_NO"), rsvNo);
    const QVector<QStringList> rows = readAll(q);
    return rows.isEmpty() ? 0 : wholeWon(rows.first().value(0));
}

// Takes the payment for the current row: checks, payment dialog, save, then the card slips.
// Nothing is stored before the dialog is accepted.
void TfrmHAI030::bbtIpgumClick()
{
    if (!m_variant.settles)
        return;
    checkButton(bbtIpgum);
    MemGridModel* mem = rgrGrid->memModel();
    const int current = rgrGrid->currentRow();
    if (current < 0 || current >= mem->rowCount())
        return;
    const qint64 used = ReservationDepositUsed(wlbRsvNo->text().trimmed());
    // Before the dialog, so that the customer isn't asked to pay an amount the bills no longer
    // support.
    if (!GuardsHold())
        return;
    // A row emptied by a merge reads Y too and is turned away here; its amount is paid on the row
    // it was merged onto.
    if (mem->cell(current, colPayYn) == kPaid) {
        MsgInfo(kPaidRowMsg);
        rgrGrid->setFocus(Qt::OtherFocusReason);
        return;
    }
    const qint64 rowTotal = wholeWon(mem->cell(current, colPayTotAmt));
    const qint64 deposit = wneRsvAmt->value();
    // a warning only: the deposit is applied at most up to this row's total
    if (deposit != 0 && rowTotal != wholeWon(rgrGrid->footerText(colPayTotAmt)))
        MsgInfo(kMergeDepositMsg);

    // Set here so that each way out below, a cancelled dialog and an exception included, returns
    // the focus to the grid.
    const auto focusBack = qScopeGuard([this] { rgrGrid->setFocus(Qt::OtherFocusReason); });
    // Copied before the payment: SavePayment() is given the model itself and can change the row,
    // while the slips need the visit as it was chosen.
    const QString lockerNo = mem->cell(current, colLockerNo);
    const QString lockerSeq = mem->cell(current, colLockerSeq);
    const QString comeName = mem->cell(current, colComeName);
    const std::unique_ptr<TfrmHZH120> d(createForm<TfrmHZH120>());
    d->SaleDate = WorkDate;
    d->LockerNo = lockerNo;
    d->LockerSeq = lockerSeq;
    d->MemberNo = mem->cell(current, colMemberNo);
    d->ComeName = comeName;
    d->PayUnit = cboPayUnit->value();
    d->ComeCourse = wlbComeCourse->text();
    d->ComeTime = wlbComeTime->text();
    d->wlbLockerNo->setText(lockerNo);
    d->wlbComeName->setText(comeName);
    d->wlbMemberNo->setText(d->MemberNo);
    d->wlbRsvNo->setText(wlbRsvNo->text());
    d->wlbEventNo->setText(wlbEventNo->text());
    d->wlbEventName->setText(wlbEventName->text());
    // A deposit of 100000 of which 30000 is used leaves 70000 to offer here.
    d->SetPayAmounts(rowTotal, deposit - used);
    if (d->showModal() != QDialog::Accepted)
        return;
    // a failure has shown its box, taken the cards back and ends here
    if (!d->SavePayment(*mem, current))
        return;
    // Must be set before PrintSettlementReceipt(), which reads it: with N only card slips are
    // printed, with Y the receipt as well.
    ReceiptReprint = QStringLiteral("N");
    PrintSettlementReceipt(WorkDate, comeName, lockerSeq, lockerNo, wlbComeTime->text(), wlbComeCourse->text());
}

// Prints again for the current row, paid or not; course and time come from the searched visit's
// labels.
void TfrmHAI030::bbtBillPrintClick()
{
    checkButton(bbtBillPrint);
    const MemGridModel* mem = rgrGrid->memModel();
    const int current = rgrGrid->currentRow();
    if (current < 0 || current >= mem->rowCount())
        return;
    ReceiptReprint = QStringLiteral("Y");
    PrintSettlementReceipt(WorkDate, mem->cell(current, colComeName), mem->cell(current, colLockerSeq),
                           mem->cell(current, colLockerNo), wlbComeTime->text(), wlbComeCourse->text());
}

// Prints the first card slip, then the receipt if asked for, then the slips of the other cards.
// With three cards that is card 1, receipt, cards 2 and 3; without a card only the receipt can
// come.
void TfrmHAI030::PrintSettlementReceipt(const QString& saleDate, const QString& comeName, const QString& lockerSeq,
                                        const QString& lockerNo, const QString& comeTime, const QString& comeCourse)
{
    // The count decides whether a failed read is an error: no approvals at all is a normal cash
    // payment, but approvals that can't be read must not pass as none.
    QList<TCardInfo> cards;
    if (GetCardApprovalCount(saleDate, lockerNo, lockerSeq, kSettlementBill) > 0
        && !LoadCardApprovals(saleDate, lockerNo, lockerSeq, kSettlementBill, cards))
        throw DbError(QStringLiteral("신용카드 승인내역을 읽지 못했습니다."));

    {
        // Prepared even without a card, when the card fields are empty; the approval number below
        // then keeps it from being printed.
        const std::unique_ptr<TfrmHAR033> slip(createForm<TfrmHAR033>());
        desk::fillSlipVisit(*slip, saleDate, comeName, comeCourse.left(3), comeTime, lockerNo);
        fillSlipCard(*slip, cards.isEmpty() ? nullptr : &cards.first(), true);
        if (!slip->label(QStringLiteral("qrlAgreeNo")).text().isEmpty()) {
            slip->label(QStringLiteral("qrlSup")).setText(kCustomerCopy);
            interaction().print(slip->prepare(), PrintOptions{});
        }
    }
    if (ReceiptReprint == QLatin1String("Y")) {
        const std::unique_ptr<TfrmHAR032> receipt(createForm<TfrmHAR032>());
        const auto set = [&receipt](const char* name, const QString& text) {
            receipt->label(QString::fromLatin1(name)).setText(text);
        };
        set("qrlComeDate", DashDate(saleDate));
        set("qrlComeName", comeName);
        set("qrlComeCourse", comeCourse);
        set("qrlComeTime", comeTime);
        set("qrlLockerNo", lockerNo);
        set("qrlCEO", gReceiptRemark1);
        receipt->qryQuery.setParam(QStringLiteral("SALE_DATE"), saleDate);
        receipt->qryQuery.setParam(QStringLiteral("LOCKER_NO"), lockerNo);
        receipt->qryQuery.setParam(QStringLiteral("LOCKER_SEQ"), lockerSeq);
        receipt->qryQuery.setParam(QStringLiteral("CCH_PAY_CODE"), QStringLiteral("Z0016"));
        interaction().print(receipt->prepare(), PrintOptions{});
    }
    // Starts at 1 because the first card's slip is already printed above.
    for (int i = 1; i < cards.size(); ++i) {
        const std::unique_ptr<TfrmHAR033> slip(createForm<TfrmHAR033>());
        desk::fillSlipVisit(*slip, saleDate, comeName, comeCourse, comeTime, lockerNo);
        fillSlipCard(*slip, &cards[i], false);
        slip->label(QStringLiteral("qrlSup")).setText(kCustomerCopy);
        interaction().print(slip->prepare(), PrintOptions{});
    }
}

void TfrmHAI030::bbtCashClick()
{
    if (!m_variant.settles)
        return;
    checkButton(bbtCash);
    const MemGridModel* mem = rgrGrid->memModel();
    const int current = rgrGrid->currentRow();
    if (current < 0 || current >= mem->rowCount())
        return;
    const auto focusBack = qScopeGuard([this] { rgrGrid->setFocus(Qt::OtherFocusReason); });
    const std::unique_ptr<TfrmHZH180> d(createForm<TfrmHZH180>());
    // The locker and name are the current row's, but the course and time are those of the searched
    // visit.
    d->ForGolfVisit(WorkDate, mem->cell(current, colLockerNo), mem->cell(current, colLockerSeq),
                    mem->cell(current, colComeName), wlbComeCourse->text(), wlbComeTime->text());
    d->showModal();
}

void TfrmHAI030::bbtHubulDetailAClick()
{
    checkButton(bbtHubulDetailA);
    // Takes the visit of the search fields, not the current row, because the details cover the
    // whole unit.
    ShowPostPayDetails(cboPayUnit->value(), WorkDate, edtLockerNo->text().trimmed(), wlbLockerSeq->text());
}

void TfrmHAI030::sbtBillPrintClick()
{
    checkButton(sbtBillPrint);
    // This call gets the unit as its position in the box, where the other ones pass its code.
    ShowUsageReceipt(cboPayUnit->currentIndex(), mdtWorkDate->value().trimmed(), edtLockerNo->text().trimmed(),
                     wlbLockerSeq->text());
}

void TfrmHAI030::sbtviewprintClick()
{
    checkButton(sbtviewprint);
    const std::unique_ptr<TfrmHAP038> r(createForm<TfrmHAP038>());
    r->label(QStringLiteral("qrlCondition"))
        .setText(lblWorkDate->text() + u' ' + QStringLiteral(": ") + u' ' + DashDate(WorkDate) + u' ' + wlbYoil->text());
    r->qryQuery.setParam(QStringLiteral("sale_date"), WorkDate);
    r->qryQuery.setParam(QStringLiteral("Locker_No"), edtLockerNo->text().trimmed());
    r->qryQuery.setParam(QStringLiteral("locker_seq"), wlbLockerSeq->text());
    const int sums[] = {colPayEntrAmt, colPayCartAmt, colPayRentAmt, colPayHublAmt, colPayTotAmt};
    // The five totals are read from the grid's footer, so the print agrees with the screen. They
    // go to the labels qrlSum1 to qrlSum5 in the order of `sums`.
    for (int i = 0; i < 5; ++i)
        r->label(QStringLiteral("qrlSum") + QString::number(i + 1))
            .setText(thousands(wholeWon(rgrGrid->footerText(sums[i]))));
    interaction().preview(r->prepare());
}

// Stores the remark by date, course and time; the procedure gets no locker number. The visit
// labels must therefore be filled.
void TfrmHAI030::bbt_RemarkSaveClick()
{
    if (!m_variant.settles)
        return;
    checkButton(bbt_RemarkSave);
    const QString time = wlbComeTime->text();
    // Only the first letter of the course label counts; anything that doesn't begin with I, an
    // empty label included, becomes OC.
    const QString ioGubun = wlbComeCourse->text().startsWith(u'I') ? QStringLiteral("IC") : QStringLiteral("OC");
    // The label shows the time with a separator: "07:08" gives "07" and "08", joined to "0708".
    const QString comeTime = time.mid(0, 2) + time.mid(3, 2);
    const QString saleDate = mdtWorkDate->value().trimmed();
    const QString remarks = edt_Remaks->text();
    // The values are read from the fields before the save starts, so the lambda works with fixed
    // copies.
    runSave(objectName(), [&] {
        StoredProc p;
        p.setProcName(QStringLiteral("PR_HAI030_07"));
        p.setParam(QStringLiteral("ASALE_DATE"), saleDate);
        p.setParam(QStringLiteral("AIO_GUBUN"), ioGubun);
        p.setParam(QStringLiteral("ACOME_TIME"), comeTime);
        p.setParam(QStringLiteral("AREMARKS"), remarks);
        p.exec();
    });
}
