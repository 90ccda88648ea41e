// Pictures of HHS060, HHS070, HHS071 and their report windows for golf-snap,
// searched on the demo's previous month.
#include "FormCatalog.h"

#include "HHR060.h"
#include "HHR070.h"
#include "HHS060.h"
#include "HHS070.h"
#include "HHS071.h"
#include "Routines.h"
#include "SnapFill.h"
#include "rg/RgMaskEdit.h"
#include <QDate>

namespace {

// The first and the last day of the month before the demo's today ("yyyymmdd").
std::pair<QString, QString> previousMonth()
{
    const QDate today = QDate::fromString(TodayText(), QStringLiteral("yyyyMMdd"));
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
    const QString format = QStringLiteral("yyyyMMdd");
    return {first.toString(format), first.addMonths(1).addDays(-1).toString(format)};
}

template <class Screen>
Screen* searchedMonth()
{
    auto* f = snapfill::shownScreen<Screen>();
    const auto [from, to] = previousMonth();
    f->mdtWorkDate->setValue(from);
    f->mdtWorkDateTo->setValue(to);
    return snapfill::searched(f);
}

template <class Window>
QWidget* monthReport()
{
    const auto [from, to] = previousMonth();
    auto* w = new Window();
    w->ReportParams = BuildReportParams({from, to});
    return w;
}

} // namespace

void registerSnapUsageStats()
{
    FormCatalog::addWidget(QStringLiteral("HHS060"), [] { return searchedMonth<TfrmHHS060>(); });
    FormCatalog::addWidget(QStringLiteral("HHS070"), [] { return searchedMonth<TfrmHHS070>(); });
    FormCatalog::addWidget(QStringLiteral("HHS071"), [] { return searchedMonth<TfrmHHS071>(); });
    FormCatalog::addWidget(QStringLiteral("TFrmHHR060"), [] { return monthReport<TFrmHHR060>(); });
    FormCatalog::addWidget(QStringLiteral("TfrmHHR070"), [] { return monthReport<TfrmHHR070>(); });
}
