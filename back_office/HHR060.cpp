/*
 * Sets up a TReportWindow for the second server, with a zoom ratio of 90.
 */
#include "HHR060.h"

TFrmHHR060::TFrmHHR060(QWidget* parent)
    : TReportWindow(QStringLiteral("일자별이용객팀현황.mrd"), ReportServer::Second, parent)
{
    setObjectName(QStringLiteral("FrmHHR060"));
    setWindowTitle(QStringLiteral("FrmHHR060"));
    AutoAdjust = 0;
    ZoomRatio = 90;
}
