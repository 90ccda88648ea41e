// Pictures of the closing forms for golf-snap, filled from the demo database.
#include "FormCatalog.h"

#include "DataModule.h"
#include "Errors.h"
#include "FormSupport.h"
#include "HBI010.h"
#include "HBR020.h"
#include "ReportCall.h"
#include "Routines.h"
#include "Runtime.h"
#include "SnapFill.h"
#include "rg/RgMaskEdit.h"

namespace {

// The latest past business day that is still open (the demo's day to close),
// else the latest past day with visits.
const char kOpenDaySql[] =
    "SELECT MAX(H.SALE_DATE) AS SALE_DATE FROM HA010MS H"
    " WHERE H.SALE_DATE < FN_TODAY()"
    "   AND NOT EXISTS (SELECT C.SALE_DATE FROM HC010MS C WHERE C.SALE_DATE = H.SALE_DATE AND C.CLOSE_YN = 'Y')";
const char kPastDaySql[] = "SELECT MAX(SALE_DATE) AS SALE_DATE FROM HA010MS WHERE SALE_DATE < FN_TODAY()";
// The latest closed day, for its closing report.
const char kClosedDaySql[] = "SELECT MAX(SALE_DATE) AS SALE_DATE FROM HC010MS WHERE CLOSE_YN = 'Y'";

QString dayOf(const char* sql)
{
    return lookupText(QString::fromLatin1(sql), {}, QStringLiteral("SALE_DATE"));
}

QString dayToClose()
{
    QString day = dayOf(kOpenDaySql);
    if (day.isEmpty())
        day = dayOf(kPastDaySql);
    return day.isEmpty() ? TodayText() : day;
}

} // namespace

void registerSnapClosing()
{
    // The day to close as the clerk searches it: counts, sales and deposits.
    FormCatalog::addWidget(QStringLiteral("HBI010"), [] {
        auto* f = snapfill::shownScreen<TfrmHBI010>();
        f->mdtWorkDate->setValue(dayToClose());
        return snapfill::searched(f);
    });
    // The closing report of the latest closed day, as the daily business inquiry opens it.
    FormCatalog::addWidget(QStringLiteral("TfrmHBR020"), [] {
        QString day = dayOf(kClosedDaySql);
        if (day.isEmpty())
            day = dayToClose();
        auto* w = new TfrmHBR020();
        w->ReportParams = BuildReportParams({day, gEmpName});
        return w;
    });
}
