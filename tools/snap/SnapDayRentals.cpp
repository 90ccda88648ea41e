// Pictures of the rentals and unsettled-locker inquiries for golf-snap,
// filled from the demo database.
#include "FormCatalog.h"

#include "Errors.h"
#include "FormSupport.h"
#include "HAP080.h"
#include "HAP090.h"
#include "HAS080.h"
#include "HAS090.h"
#include "Routines.h"
#include "SnapFill.h"
#include "rg/RgMaskEdit.h"

#include <QDate>

using snapfill::firstPrintPage;
using snapfill::searched;
using snapfill::shownScreen;

namespace {

// The rentals of the week up to today.
TfrmHAS080* rentalsOfTheWeek()
{
    auto* f = shownScreen<TfrmHAS080>();
    const QDate today = QDate::fromString(TodayText(), QStringLiteral("yyyyMMdd"));
    f->mdtWorkDate->setValue(today.addDays(-6).toString(QStringLiteral("yyyyMMdd")));
    f->mdtWorkDateTo->setValue(TodayText());
    return searched(f);
}

// Today's unsettled lockers.
TfrmHAS090* unsettledToday()
{
    return searched(shownScreen<TfrmHAS090>());
}

} // namespace

void registerSnapDayRentals()
{
    FormCatalog::addWidget(QStringLiteral("HAS080"), [] { return rentalsOfTheWeek(); });
    FormCatalog::addWidget(QStringLiteral("HAS090"), [] { return unsettledToday(); });
    FormCatalog::addPage(QStringLiteral("TfrmHAP080"), [] { return firstPrintPage<TfrmHAP080>(rentalsOfTheWeek(), 96); });
    FormCatalog::addPage(QStringLiteral("TfrmHAP090"), [] { return firstPrintPage<TfrmHAP090>(unsettledToday(), 96); });
}
