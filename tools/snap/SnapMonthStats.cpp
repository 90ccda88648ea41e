// Pictures of HHS030, HHS040, HHS050 and HHS051, their prints and summary
// report windows for golf-snap, on the demo's previous month.
#include "FormCatalog.h"

#include "HHP030.h"
#include "HHP040.h"
#include "HHP050.h"
#include "HHR030.h"
#include "HHR040.h"
#include "HHR050.h"
#include "HHS030.h"
#include "HHS040.h"
#include "HHS050.h"
#include "HHS051.h"
#include "Routines.h"
#include "SnapFill.h"
#include "rg/RgMaskEdit.h"
#include <QCheckBox>
#include <QDate>

namespace {

// The month before the demo's today ("yyyymm"): the last whole month played.
QString previousMonth()
{
    // Stepping back by month on the parsed date takes care of the year and of short months:
    // 20240115 gives 202312, and 20240331 falls on 29 February and gives 202402. Text that is no
    // valid date ends as an empty string.
    return QDate::fromString(TodayText(), QStringLiteral("yyyyMMdd")).addMonths(-1).toString(QStringLiteral("yyyyMM"));
}

// Screen must have members named mdtWorkDate and ChkInVat to compile. Both are set before the
// search, so its result belongs to that month.
template <class Screen>
Screen* searchedMonth()
{
    auto* f = snapfill::shownScreen<Screen>();
    f->mdtWorkDate->setValue(previousMonth());
    // The test lets a screen whose ChkInVat is null take the same path with the month alone.
    if (f->ChkInVat)
        f->ChkInVat->setChecked(true);
    return snapfill::searched(f);
}

// The window gets its month through ReportParams alone; no screen is opened or searched for it.
template <class Window>
QWidget* monthReport()
{
    auto* w = new Window();
    w->ReportParams = BuildReportParams({previousMonth()});
    return w;
}

} // namespace

void registerSnapMonthStats()
{
    FormCatalog::addWidget(QStringLiteral("HHS030"), [] { return searchedMonth<TfrmHHS030>(); });
    FormCatalog::addWidget(QStringLiteral("HHS040"), [] { return searchedMonth<TfrmHHS040>(); });
    FormCatalog::addWidget(QStringLiteral("HHS050"), [] { return searchedMonth<TfrmHHS050>(); });
    FormCatalog::addWidget(QStringLiteral("HHS051"), [] { return searchedMonth<TfrmHHS051>(); });
    // The print builds and searches a screen of its own, so it does not depend on the HHS030
    // picture having been taken before.
    FormCatalog::addPage(QStringLiteral("TfrmHHP030"),
                         [] { return snapfill::firstPrintPage<TfrmHHP030>(searchedMonth<TfrmHHS030>(), 200); });
    FormCatalog::addPage(QStringLiteral("TfrmHHP040"),
                         [] { return snapfill::firstPrintPage<TfrmHHP040>(searchedMonth<TfrmHHS040>(), 200); });
    FormCatalog::addPage(QStringLiteral("TfrmHHP050"),
                         [] { return snapfill::firstPrintPage<TfrmHHP050>(searchedMonth<TfrmHHS050>(), 200); });
    FormCatalog::addWidget(QStringLiteral("TfrmHHR030"), [] { return monthReport<TfrmHHR030>(); });
    FormCatalog::addWidget(QStringLiteral("TfrmHHR040"), [] { return monthReport<TfrmHHR040>(); });
    FormCatalog::addWidget(QStringLiteral("TfrmHHR050"), [] { return monthReport<TfrmHHR050>(); });
}
