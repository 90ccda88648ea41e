/*
 * Sets up a TReportWindow on the main server's default port, zoom ratio 90.
 */
#include "HHR070.h"

TfrmHHR070::TfrmHHR070(QWidget* parent)
    : TReportWindow(QStringLiteral("일자별골프매출현황.mrd"), ReportServer::MainDefaultPort, parent)
{
    setObjectName(QStringLiteral("frmHHR070"));
    setWindowTitle(QStringLiteral("frmHHR070"));
    AutoAdjust = 0;
    ZoomRatio = 90;
}
