/*
 * Opens the month's locker report at a fixed zoom, once the base's search step has been done.
 */
#include "HHS270.h"
#include "ReportCall.h"
#include "report/ReportViewer.h"

namespace {

const QString kLockerReport = QStringLiteral("GOLF_LOCKER2.mrd");

} // namespace

void TfrmHHS270::bbtSearchClick()
{
    TfrmMonthReport::bbtSearchClick();
    Rdviewer401->setAutoAdjust(0);
    Rdviewer401->setZoomRatio(150);
    OpenReport(kLockerReport, BuildReportParams({Month()}));
}
