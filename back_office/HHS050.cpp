/*
 * Sums sales amounts per fee kind and day from HA020MS, where the fee kind sits in MENU_ITEM1 and
 * the round kind in MENU_ITEM4. TfrmMonthRoundStats runs the query built here; the screen adds
 * only its layout, print form and summary report.
 */
#include "HHS050.h"
#include "HHP050.h"
#include "HHR050.h"
#include "ui_HHS050.h"

namespace {

// Every sales line of the month, whatever its menu kind.
monthstats::MonthQuery sales()
{
    // MENU_ITEM1 is renamed CHARGE_GUBUN because the grouping, ordering and shared name lookup
    // below refer to that name; a NULL one counts under ''.
    const QString source = QStringLiteral("SELECT COALESCE(MENU_ITEM1, '') AS CHARGE_GUBUN,"
                                          " SUBSTR(SALE_DATE, 7, 2) AS SALE_DAY,")
                           + monthstats::kTaxedAmount + QStringLiteral(" AS VAL FROM HA020MS WHERE ")
                           + monthstats::MonthRange(QStringLiteral("SALE_DATE")) + TfrmMonthRoundStats::kRoundFilter;
    return {monthstats::kChargeNames, source, QStringLiteral("CHARGE_GUBUN"), QStringLiteral("S.CHARGE_GUBUN")};
}

} // namespace

TfrmHHS050::TfrmHHS050(QWidget* parent)
    : TfrmMonthRoundStats({monthstats::NameColumn(monthstats::kChargeNameField)}, true, sales(),
                          QStringLiteral("MENU_ITEM4"), QStringLiteral("MENU_ITEM4"), parent),
      ui(std::make_unique<Ui::frmHHS050>())
{
    ui->setupUi(this);
}

TfrmHHS050::~TfrmHHS050() = default;

void TfrmHHS050::bbtPrintClick(PrintTarget target)
{
    PrintMonth<TfrmHHP050>(target);
}

TReportWindow* TfrmHHS050::NewSumReport() const
{
    // Created without a parent, so no parent widget will delete it.
    return new TfrmHHR050();
}
