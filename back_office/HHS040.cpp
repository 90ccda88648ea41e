/*
 * Counts players by giving every visit the value 1, so that summing per fee kind and day yields
 * the head count. The month grid, round filter and search come from TfrmMonthRoundStats; this
 * screen supplies the query, the round column and its two print forms.
 */
#include "HHS040.h"
#include "HHP040.h"
#include "HHR040.h"
#include "ui_HHS040.h"

namespace {

// Every visit of the month is a player.
monthstats::MonthQuery players()
{
    // A NULL fee kind joins the empty one in a single group. SUBSTR takes the day: '20240315'
    // gives '15'.
    const QString source = QStringLiteral("SELECT COALESCE(CHARGE_GUBUN, '') AS CHARGE_GUBUN,"
                                          " SUBSTR(SALE_DATE, 7, 2) AS SALE_DAY, 1 AS VAL"
                                          "  FROM HA010MS WHERE ")
                           + monthstats::MonthRange(QStringLiteral("SALE_DATE")) + TfrmMonthRoundStats::kRoundFilter;
    return {monthstats::kChargeNames, source, QStringLiteral("CHARGE_GUBUN"), QStringLiteral("S.CHARGE_GUBUN")};
}

} // namespace

TfrmHHS040::TfrmHHS040(QWidget* parent)
    : TfrmMonthRoundStats({monthstats::NameColumn(monthstats::kChargeNameField)}, false, players(),
                          QStringLiteral("ROUND_GUBUN"), QStringLiteral("ROUND_GUBUN"), parent),
      ui(std::make_unique<Ui::frmHHS040>())
{
    ui->setupUi(this);
}

TfrmHHS040::~TfrmHHS040() = default;

void TfrmHHS040::bbtPrintClick(PrintTarget target)
{
    PrintMonth<TfrmHHP040>(target);
}

TReportWindow* TfrmHHS040::NewSumReport() const
{
    // Created without a parent, so no parent widget will delete it.
    return new TfrmHHR040();
}
