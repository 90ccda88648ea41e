// Pictures of the sports-fund and fee-item statistics for golf-snap, searched on the demo database.
#include "FormCatalog.h"

#include "HHR210.h"
#include "HHS010.h"
#include "HHS020.h"
#include "HHS210.h"
#include "ReportCall.h"
#include "Routines.h"
#include "SnapFill.h"
#include "rg/RgMaskEdit.h"
#include <QDate>

namespace {

// From the first day of the previous month up to today: the demo's played days.
std::pair<QString, QString> period()
{
    const QDate today = QDate::fromString(TodayText(), QStringLiteral("yyyyMMdd"));
    const QDate from = today.addMonths(-1);
    return {QDate(from.year(), from.month(), 1).toString(QStringLiteral("yyyyMMdd")), TodayText()};
}

template <class Screen>
Screen* searchedPeriod()
{
    auto* f = snapfill::shownScreen<Screen>();
    const auto [from, to] = period();
    f->mdtWorkDate->setValue(from);
    f->mdtWorkDateTo->setValue(to);
    return snapfill::searched(f);
}

} // namespace

void registerSnapFundStats()
{
    FormCatalog::addWidget(QStringLiteral("HHS010"), [] { return searchedPeriod<TfrmHHS010>(); });
    FormCatalog::addWidget(QStringLiteral("HHS210"), [] { return searchedPeriod<TfrmHHS210>(); });
    FormCatalog::addWidget(QStringLiteral("HHS020"), [] { return searchedPeriod<TfrmHHS020>(); });
    // The report of that period, as HHS210's preview opens it.
    FormCatalog::addWidget(QStringLiteral("TfrmHHR210"), [] {
        const auto [from, to] = period();
        auto* w = new TfrmHHR210();
        w->ReportParams = BuildReportParams({from, to});
        return w;
    });
}
