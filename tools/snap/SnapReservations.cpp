// Pictures of the reservation list and the expected-sales report for golf-snap, filled from the demo database.
#include "FormCatalog.h"

#include "Errors.h"
#include "FormSupport.h"
#include "HAP100.h"
#include "HAR100.h"
#include "HAS100.h"
#include "HAS130.h"
#include "Routines.h"
#include "SnapFill.h"
#include "report/ReportOutput.h"
#include <memory>

using snapfill::searched;
using snapfill::shownScreen;

void registerSnapReservations()
{
    // Today's tee times with their bookings, as the desk searches them.
    FormCatalog::addWidget(QStringLiteral("HAS100"), [] { return searched(shownScreen<TfrmHAS100>()); });
    // The expected sales from today to today (the first show's dates), opened.
    FormCatalog::addWidget(QStringLiteral("HAS130"), [] { return searched(shownScreen<TfrmHAS130>()); });
    // Today's list as printed from the screen after its search, with the day's counts.
    FormCatalog::addPage(QStringLiteral("TfrmHAP100"), [] {
        std::unique_ptr<TfrmHAS100> f(createForm<TfrmHAS100>());
        QImage image;
        guard([&] {
            f->bbtSearchClick();
            std::unique_ptr<TfrmHAP100> p(createForm<TfrmHAP100>());
            f->FillLayout(*p);
            p->qryQuery.copyFrom(f->qryQuery);
            const PageModel pages = p->prepare();
            if (pages.pageCount() > 0)
                image = renderPage(pages.page(0), 200);
        });
        return image;
    });
    // The food-and-beverage version of today's list, as bbtRsvFood opens it.
    FormCatalog::addWidget(QStringLiteral("TfrmHAR100"), [] {
        auto* w = new TfrmHAR100();
        w->ReportParams = BuildReportParams({TodayText()});
        return w;
    });
}
