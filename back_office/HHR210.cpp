/*
 * Sets up a TReportWindow on the main server, with a zoom ratio of 90.
 */
#include "HHR210.h"

TfrmHHR210::TfrmHHR210(QWidget* parent)
    : TReportWindow(QStringLiteral("체육기금요금구분별집계.mrd"), ReportServer::Main, parent)
{
    setObjectName(QStringLiteral("frmHHR210"));
    setWindowTitle(QStringLiteral("frmHHR210"));
    AutoAdjust = 0;
    ZoomRatio = 90;
}
