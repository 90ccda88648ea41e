/*
 * Sets up a report window for one fixed report on the main server.
 */
#include "HZR040.h"

TfrmHZR040::TfrmHZR040(QWidget* parent) : TReportWindow(QStringLiteral("예약자확인.mrd"), ReportServer::Main, parent)
{
    setObjectName(QStringLiteral("frmHZR040"));
    setWindowTitle(QStringLiteral("frmHZR040"));
    AutoAdjust = 0;
    ZoomRatio = 90;
}
