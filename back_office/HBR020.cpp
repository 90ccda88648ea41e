/*
 * Opens the front desk's closing report for one sale date and the signed-in employee.
 */
#include "HBR020.h"
#include "Runtime.h"

TfrmHBR020::TfrmHBR020(QWidget* parent)
    : TReportWindow(QStringLiteral("프론트정산마감.mrd"), ReportServer::Main, parent)
{
    setObjectName(QStringLiteral("frmHBR020"));
    setWindowTitle(QStringLiteral("frmHBR020"));
    AutoAdjust = 2;
    ZoomRatio = 90;
}

TfrmHBR020* ShowClosingReport(const QString& saleDate)
{
    // Built before the window is created, so a refused value leaves no window behind.
    const QString params = BuildReportParams({saleDate, gEmpName});
    auto* w = new TfrmHBR020();
    w->ReportParams = params;
    ShowReportWindow(w);
    return w;
}
