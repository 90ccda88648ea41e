// Pictures of HCI030 and HCI060 for golf-snap, filled from the demo database.
#include "FormCatalog.h"

#include "HCI030.h"
#include "HCI060.h"
#include "Routines.h"
#include "SnapFill.h"
#include "rg/RgMaskEdit.h"
#include <QDate>

namespace {

// The editor searched on a day of the demo: today's hole-in-one, yesterday's
// two accidents.
template <class Screen>
Screen* searchedOn(int daysBack)
{
    auto* f = snapfill::shownScreen<Screen>();
    const QDate today = QDate::fromString(TodayText(), QStringLiteral("yyyyMMdd"));
    f->mdtWorkDate->setValue(today.addDays(-daysBack).toString(QStringLiteral("yyyyMMdd")));
    snapfill::searched(f);
    return f;
}

} // namespace

void registerSnapPlayRecords()
{
    FormCatalog::addWidget(QStringLiteral("HCI030"), [] { return searchedOn<TfrmHCI030>(0); });
    FormCatalog::addWidget(QStringLiteral("HCI060"), [] { return searchedOn<TfrmHCI060>(1); });
}
