/*
 * Opens the day's reservation report in a new window on each call.
 */
#include "HAR100.h"

TfrmHAR100::TfrmHAR100(QWidget* parent)
    : TReportWindow(QStringLiteral("골프예약현황조회.mrd"), ReportServer::Main, parent)
{
    setObjectName(QStringLiteral("frmHAR100"));
    setWindowTitle(QStringLiteral("frmHAR100"));
    AutoAdjust = 0;
    ZoomRatio = 90;
}

TfrmHAR100* ShowReservationReport(const QString& comeDate)
{
    // Built before the window exists, so a throw here leaves no window behind.
    const QString params = BuildReportParams({comeDate});
    auto* w = new TfrmHAR100();
    w->ReportParams = params;
    ShowReportWindow(w);
    return w;
}
