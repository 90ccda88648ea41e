// Pictures of HDS060, HDS070 and HDS080 and their prints for golf-snap,
// filled from the demo database's caddie postings.
#include "FormCatalog.h"

#include "DataModule.h"
#include "HDP060.h"
#include "HDP070.h"
#include "HDP080.h"
#include "HDS060.h"
#include "HDS070.h"
#include "HDS080.h"
#include "Routines.h"
#include "SnapFill.h"
#include "rg/RgMaskEdit.h"

namespace {

// The latest past day whose visited slots have caddies posted.
QString postedDay()
{
    // The inner join pairs a visit with a posting of the same date, course and time, so a visit
    // without a named caddie cannot supply the date. With no match at all, MAX still yields one
    // row, holding NULL.
    const char* const sql = "SELECT MAX(V.SALE_DATE) AS SALE_DATE FROM HA010MS V"
                            "  JOIN HA011MS P ON P.POST_DATE = V.SALE_DATE AND P.POST_COURSE = V.COME_COURSE"
                            "                AND P.POST_TIME = V.COME_TIME AND P.CADY_NO IS NOT NULL"
                            " WHERE V.SALE_DATE < :TODAY";
    return lookupText(QString::fromLatin1(sql), {{QStringLiteral("TODAY"), TodayText()}}, QStringLiteral("SALE_DATE"));
}

// The latest past turn-out's date.
QString turnOutDay()
{
    // No visit is asked for here, so this day can be later than the one postedDay() finds.
    const char* const sql = "SELECT MAX(POST_DATE) AS POST_DATE FROM HA011MS"
                            " WHERE POST_DATE < :TODAY AND CADY_NO IS NOT NULL";
    return lookupText(QString::fromLatin1(sql), {{QStringLiteral("TODAY"), TodayText()}}, QStringLiteral("POST_DATE"));
}

// Screen must have an mdtWorkDate. The caller cuts the value to the period its screen covers: a
// day, a month or a year.
template <class Screen>
Screen* searchedOn(const QString& value)
{
    auto* f = snapfill::shownScreen<Screen>();
    f->mdtWorkDate->setValue(value);
    return snapfill::searched(f);
}

TfrmHDS060* slotsOfDay()
{
    return searchedOn<TfrmHDS060>(postedDay());
}

TfrmHDS070* month()
{
    // Taken from the turn-out rather than today: on 20240601, a latest turn-out of 20240531 gives
    // 202405, a month that has postings.
    return searchedOn<TfrmHDS070>(turnOutDay().left(6));
}

TfrmHDS080* year()
{
    // Likewise 20231231 gives 2023 when run on 1 January 2024.
    return searchedOn<TfrmHDS080>(turnOutDay().left(4));
}

} // namespace

void registerSnapCaddyPosts()
{
    FormCatalog::addWidget(QStringLiteral("HDS060"), [] { return slotsOfDay(); });
    FormCatalog::addWidget(QStringLiteral("HDS070"), [] { return month(); });
    FormCatalog::addWidget(QStringLiteral("HDS080"), [] { return year(); });
    // Each print searches its own screen through the same helper as the widget above, so both
    // cover the same period.
    FormCatalog::addPage(QStringLiteral("TfrmHDP060"), [] { return snapfill::firstPrintPage<TfrmHDP060>(slotsOfDay(), 200); });
    FormCatalog::addPage(QStringLiteral("TfrmHDP070"), [] { return snapfill::firstPrintPage<TfrmHDP070>(month(), 200); });
    FormCatalog::addPage(QStringLiteral("TfrmHDP080"), [] { return snapfill::firstPrintPage<TfrmHDP080>(year(), 200); });
}
