/*
 * Supplies only report file and window name; TMonthReportWindow does the rest.
 */
#include "HHR030.h"

TfrmHHR030::TfrmHHR030(QWidget* parent)
    : TMonthReportWindow(QStringLiteral("요금구분별팀현황.mrd"), QStringLiteral("frmHHR030"), parent)
{
}
