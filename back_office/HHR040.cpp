/*
 * Binds TMonthReportWindow to the player report; no behaviour is added.
 */
#include "HHR040.h"

TfrmHHR040::TfrmHHR040(QWidget* parent)
    : TMonthReportWindow(QStringLiteral("요금구분별이용객현황.mrd"), QStringLiteral("frmHHR040"), parent)
{
}
