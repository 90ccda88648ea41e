// Pictures of the day-visit inquiries and their prints for golf-snap, filled from the demo database.
#include "FormCatalog.h"

#include "Errors.h"
#include "FormSupport.h"
#include "HAP050.h"
#include "HAP060.h"
#include "HAP070.h"
#include "HAS050.h"
#include "HAS060.h"
#include "HAS070.h"
#include "Routines.h"
#include "SnapFill.h"
#include "rg/RgMaskEdit.h"

namespace {

// The screen as the desk opens it, searched on today.
template <class Screen>
Screen* searchedToday()
{
    auto* f = snapfill::shownScreen<Screen>();
    f->mdtWorkDate->setValue(TodayText());
    return snapfill::searched(f);
}

// The first page of today's print, as the screen's print button hands it over.
template <class Screen, class Layout>
QImage todaysPage()
{
    return snapfill::firstPrintPage<Layout>(searchedToday<Screen>(), 200);
}

} // namespace

void registerSnapDayVisits()
{
    FormCatalog::addWidget(QStringLiteral("HAS050"), [] { return searchedToday<TfrmHAS050>(); });
    FormCatalog::addWidget(QStringLiteral("HAS060"), [] { return searchedToday<TfrmHAS060>(); });
    FormCatalog::addWidget(QStringLiteral("HAS070"), [] { return searchedToday<TfrmHAS070>(); });
    FormCatalog::addPage(QStringLiteral("TfrmHAP050"), [] { return todaysPage<TfrmHAS050, TfrmHAP050>(); });
    FormCatalog::addPage(QStringLiteral("TfrmHAP060"), [] { return todaysPage<TfrmHAS060, TfrmHAP060>(); });
    FormCatalog::addPage(QStringLiteral("TfrmHAP070"), [] { return todaysPage<TfrmHAS070, TfrmHAP070>(); });
}
