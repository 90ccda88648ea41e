/*
 * Binds TMonthReportWindow to the sales report; no behaviour is added.
 */
#include "HHR050.h"

TfrmHHR050::TfrmHHR050(QWidget* parent)
    : TMonthReportWindow(QStringLiteral("요금구분별매출현황.mrd"), QStringLiteral("frmHHR050"), parent)
{
}
