/*
 * Sets up the pay-locker group's receipt window with its report, title and 90 zoom.
 */
#include "HAR036.h"

TfrmHAR036::TfrmHAR036(QWidget* parent)
    : TReportWindow(QStringLiteral("지불락카이용내역영수증.mrd"), ReportServer::Main, parent)
{
    setObjectName(QStringLiteral("frmHAR036"));
    setWindowTitle(QStringLiteral("frmHAR036"));
    AutoAdjust = 0;
    ZoomRatio = 90;
}
