/*
 * Sets up the event group's receipt window with its report, title and 90 zoom.
 */
#include "HAR037.h"

TfrmHAR037::TfrmHAR037(QWidget* parent)
    : TReportWindow(QStringLiteral("단체이용내역영수증.mrd"), ReportServer::Main, parent)
{
    setObjectName(QStringLiteral("frmHAR037"));
    setWindowTitle(QStringLiteral("frmHAR037"));
    AutoAdjust = 0;
    ZoomRatio = 90;
}
