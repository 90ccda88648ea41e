#include "HAS030.h"
#include "HAI030Shape.h"
#include "DataModule.h"
#include "DeskCommon.h"
#include "Errors.h"
#include "Messages.h"
#include "rg/ColumnSpec.h"
#include "rg/MemGridModel.h"
#include "rg/RgGrid.h"
#include "rg/RgMaskEdit.h"
#include "ui_HAS030.h"
#include <QBoxLayout>
#include <QFrame>
#include <QToolButton>

// ---- queries ---------------------------------------------------------------

namespace {

// The inquiry's sums: the first 30 columns, never paid, no pay number, the
// deferred rental of menu kind "23" only, the golf shop among the other
// outlets, in no particular order.
#define HAS030_SUMS(UNIT, RECEIPT)                                                                                    \
    HAI030_SUMS(HAI030_SUM_COLUMNS_30, UNIT, HAI030_UNPAID, HAI030_BLANK_PAY_NO, HAI030_RENT_23_ONLY,               \
                HAI030_SHOP_IN_ETC, RECEIPT, HAI030_UNORDERED)

const char kTeamSaleAmtSumSql[] = HAS030_SUMS(HAI030_UNIT_TEAM, HAI030_RECEIPT_OPTIONAL);
const char kJibulSaleAmtSumSql[] = HAS030_SUMS(HAI030_UNIT_JIBUL, HAI030_RECEIPT_REQUIRED);
const char kEventSaleAmtSumSql[] = HAS030_SUMS(HAI030_UNIT_EVENT, HAI030_RECEIPT_REQUIRED);
// The stored rows of the visit's pay number, their first 30 columns.
const char kSettledRowsSql[] = HAI030_SETTLED(HAI030_SETTLED_COLUMNS_30, HAI030_UNORDERED);

#undef HAS030_SUMS

// The payment lines of a settlement bill with the card row ("120", by pay
// sequence) or the cash-receipt row ("110", "170", by pay sequence and the
// bill's first four characters) each links; credit shows its receipt's
// amount, or its own without a receipt. The number leaves the database
// masked: the first six and the last four characters, asterisks between.
const char kPayListSql[] =
    "SELECT X.SALE_DATE, X.UPJANG_CODE, X.BILL_NO, X.PAY_NAME, X.SALE_AMT,"
    "       CASE WHEN LENGTH(X.CARD_NO) > 10"
    "            THEN SUBSTR(X.CARD_NO, 1, 6)"
    "                 || SUBSTR('****************************************************************', 1,"
    "                           LENGTH(X.CARD_NO) - 10)"
    "                 || SUBSTR(X.CARD_NO, LENGTH(X.CARD_NO) - 3)"
    "            ELSE X.CARD_NO END AS CARD_NO,"
    "       X.AGREE_NO"
    "  FROM (SELECT P.SALE_DATE, P.UPJANG_CODE, P.BILL_NO, P.LINE_SEQ,"
    "               FN_GET_CODE_NAME(:CCH_PAY_CODE, P.PAY_CODE) AS PAY_NAME,"
    "               CAST(CASE WHEN P.PAY_CODE = '170' THEN COALESCE(R.AGREE_AMT, P.SALE_AMT) ELSE P.SALE_AMT END AS BIGINT) AS SALE_AMT,"
    "               FN_ZA010MS_04(CASE WHEN P.PAY_CODE = '120' THEN C.CARD_NO ELSE R.CARD_NO END) AS CARD_NO,"
    "               CASE WHEN P.PAY_CODE = '120' THEN C.AGREE_NO ELSE R.AGREE_NO END AS AGREE_NO"
    "          FROM IA020MS P"
    "          LEFT JOIN IA030MS C"
    "                 ON P.PAY_CODE = '120' AND C.SALE_DATE = P.SALE_DATE AND C.UPJANG_CODE = P.UPJANG_CODE"
    "                AND C.BILL_NO = P.BILL_NO AND C.PAY_SEQ = P.PAY_SEQ"
    "          LEFT JOIN IA035MS R"
    "                 ON P.PAY_CODE IN ('110', '170') AND R.SALE_DATE = P.SALE_DATE"
    "                AND R.UPJANG_CODE = P.UPJANG_CODE AND R.PAY_SEQ = P.PAY_SEQ"
    "                AND R.BILL_NO = SUBSTR(P.BILL_NO, 1, 4)"
    "         WHERE P.SALE_DATE = :SALE_DATE AND P.UPJANG_CODE = '2001' AND P.BILL_NO = :BILL_NO) X"
    " ORDER BY X.LINE_SEQ";

const char* inquirySumSql(const QString& payUnit, bool)
{
    return desk::byPayUnit(payUnit, kTeamSaleAmtSumSql, kJibulSaleAmtSumSql, kEventSaleAmtSumSql);
}

const char* inquirySettledRowsSql(bool)
{
    return kSettledRowsSql;
}

} // namespace

const QString TfrmHAS030::kPayListFailedMsg = QStringLiteral("결제내역을 불러오지 못했습니다.\r\r에러내용:\r");

// ---- creation ------------------------------------------------------------

TfrmHAI030::Variant TfrmHAS030::inquiryVariant()
{
    Variant v;
    v.columns = TfrmHAS030::kInquiryColumns;
    v.settles = false;
    v.refusesMarked = false;
    v.checksPayLocker = false;
    v.refusesClosedDay = false;
    v.payUnitSumSql = inquirySumSql;
    v.settledRowsSql = inquirySettledRowsSql;
    return v;
}


TfrmHAS030::TfrmHAS030(QWidget* parent) : TfrmHAI030(inquiryVariant(), parent), ui2(std::make_unique<Ui::frmHAS030>())
{
    // the payment list goes under the settlement grid
    QWidget holder;
    ui2->setupUi(&holder);
    panPayList = ui2->panPayList;
    RealGrid1 = ui2->RealGrid1;
    auto* panMain = findChild<QFrame*>(QStringLiteral("panMain"), Qt::FindDirectChildrenOnly);
    auto* box = panMain ? qobject_cast<QBoxLayout*>(panMain->layout()) : nullptr;
    if (box)
        box->insertWidget(box->indexOf(rgrGrid) + 1, panPayList);
    else
        panPayList->setParent(this);
    setWindowTitle(QStringLiteral("요금정산조회 및 에러수정"));
    // the print buttons keep to the right of their row, where the settlement
    // screen's remark (not here) pushes them
    if (auto* row = qobject_cast<QBoxLayout*>(sbtBillPrint->parentWidget()->layout()))
        row->insertStretch(row->indexOf(sbtBillPrint), 1);

    RealGrid1->setColumns({
        desk::textColumn("sale_date", "판매일자", 80, Qt::AlignCenter),
        desk::textColumn("upjang_code", "업장코드", 60, Qt::AlignCenter),
        desk::textColumn("bill_no", "BILL_NO", 80),
        desk::textColumn("pay_name", "결제구분", 90),
        desk::textColumn("sale_amt", "결제금액", 90, Qt::AlignRight).withFormat(QStringLiteral("0,")),
        desk::textColumn("card_no", "결제카드번호", 160),
        desk::textColumn("agree_no", "승인번호", 100),
    });
    RealGrid1->setEditing(false);
    RealGrid1->setAllowInsert(false);
    RealGrid1->setAllowDelete(false);

    // after the move has settled: a load's own row changes come before its
    // gridReloaded, which lists the new unit's bill once
    connect(
        rgrGrid, &RgGrid::currentRowChanged, this, [this] { guard([this] { rgrGridRowChange(); }); },
        Qt::QueuedConnection);
}

TfrmHAS030::~TfrmHAS030() = default;

// ---- the payment list ---------------------------------------------------------

void TfrmHAS030::gridReloaded()
{
    LoadPayList();
}

void TfrmHAS030::rgrGridRowChange()
{
    // the row the list already shows (a load lists it itself)
    if (currentBill() != m_listedBill)
        LoadPayList();
}

QString TfrmHAS030::currentBill() const
{
    const MemGridModel* mem = rgrGrid->memModel();
    const int current = rgrGrid->currentRow();
    if (current < 0 || current >= mem->rowCount())
        return QString();
    return mem->cell(current, colLockerNo) + mem->cell(current, colLockerSeq) + QStringLiteral("D");
}

void TfrmHAS030::LoadPayList()
{
    MemGridModel* list = RealGrid1->memModel();
    list->clear();
    m_listedBill = currentBill();
    if (m_listedBill.isEmpty())
        return;
    SqlQuery q;
    q.setSql(QString::fromLatin1(kPayListSql));
    q.setParam(QStringLiteral("SALE_DATE"), mdtWorkDate->value().trimmed());
    q.setParam(QStringLiteral("BILL_NO"), m_listedBill);
    q.setParam(QStringLiteral("CCH_PAY_CODE"), QStringLiteral("Z0016"));
    QVector<QStringList> rows;
    try {
        rows = desk::readAll(q);
    } catch (const ConnectionLost&) {
        throw;
    } catch (const DbError& e) {
        // the list is what the database holds or nothing
        MsgError(kPayListFailedMsg + e.text());
        return;
    }
    list->beginUpdate();
    for (const QStringList& r : rows)
        list->appendRow(r, MemGridModel::RowLoaded);
    list->endUpdate();
}
