/*
 * Runs the day-by-day inquiry for one group: the query takes the visits charged to the account,
 * groups them by date and sums their amounts. The constructor hands it to the base class,
 * registers the group number as its parameter and sets columns named after the query's aliases.
 * Printing goes through PrintInquiry, with FillPrint as the callback.
 */
#include "HES040.h"
#include "HEP040.h"
#include "PlayInquiry.h"
#include "rg/RgGrid.h"
#include "ui_HES040.h"
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The visits charged to the group, counted and summed per day, by date.
const QString kGroupDaysSql =
    QStringLiteral("SELECT ") + play::DashedDateSql(QStringLiteral("X.SALE_DATE"))
    + QStringLiteral(" AS SALE_DATE, FN_DAY_NAME(X.SALE_DATE) AS YOIL, COUNT(*) AS COME_COUNT,"
                     "       FN_FMT_AMT(SUM(X.GREEN_FEE)) AS GREEN_FEE, FN_FMT_AMT(SUM(X.CART_FEE)) AS CART_FEE,"
                     "       FN_FMT_AMT(SUM(X.RENT_FEE)) AS RENT_FEE, FN_FMT_AMT(SUM(X.SALE_AMT)) AS SALE_AMT,"
                     "       FN_FMT_AMT(SUM(X.GREEN_FEE + X.CART_FEE + X.RENT_FEE + X.SALE_AMT)) AS TOT_AMT"
                     "  FROM ")
    + results::VisitAmountsSql(QStringLiteral("ACCEPT_MEMBER_NO"), QStringLiteral("ACCEPT_MEMBER_NO = :EVENT_NO"))
    + QStringLiteral(" X GROUP BY X.SALE_DATE ORDER BY X.SALE_DATE");

} // namespace

TfrmHES040::TfrmHES040(QWidget* parent)
    : TfrmResultsInquiry(parent, kGroupDaysSql), ui(std::make_unique<Ui::frmHES040>())
{
    ui->setupUi(this);
    setReadsInPages(true);
    // The form built by setupUi supplies these widgets, so the pointers are null before that call
    // and must be set before SetNumberField takes them.
    lblEventNo = ui->lblEventNo;
    edtEventNo = ui->edtEventNo;
    sbtEventNo = ui->sbtEventNo;
    wlbEventName = ui->wlbEventName;
    SetNumberField(QStringLiteral("EVENT_NO"), lblEventNo, edtEventNo, wlbEventName);
    using play::Column;
    // COME_COUNT counts visits, not different people: three visits on one date give one row
    // showing 3.
    rgrGrid->setColumns(QList<ColumnSpec>{Column("SALE_DATE", "내장일자", 90), Column("YOIL", "요일", 70),
                                          Column("COME_COUNT", "내장인원", 70, Qt::AlignRight)}
                        + results::AmountColumns());
}

TfrmHES040::~TfrmHES040() = default;

void TfrmHES040::bbtPrintClick(PrintTarget target)
{
    PrintInquiry<TfrmHEP040>(*this, target, printJob(), [this](TfrmHEP040& p) { FillPrint(p); });
}
