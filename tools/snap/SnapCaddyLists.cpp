// Pictures of HDS040, HDS050 and HDS090 and their prints for golf-snap,
// filled from the demo database.
#include "FormCatalog.h"

#include "HDP040.h"
#include "HDP050.h"
#include "HDP090.h"
#include "HDS040.h"
#include "HDS050.h"
#include "HDS090.h"
#include "Routines.h"
#include "SnapFill.h"
#include "rg/RgMaskEdit.h"
#include <QDate>
#include <QLineEdit>

namespace {

// Every caddie: both numbers left open.
TfrmHDS040* searchedProfiles()
{
    auto* f = snapfill::shownScreen<TfrmHDS040>();
    f->edtCadyFrom->clear();
    f->edtCadyNoTo->clear();
    return snapfill::searched(f);
}

// The past year up to today: the demo's caddies who left within it.
TfrmHDS050* searchedRetired()
{
    auto* f = snapfill::shownScreen<TfrmHDS050>();
    const QDate today = QDate::fromString(TodayText(), QStringLiteral("yyyyMMdd"));
    f->mdtWorkDateFrom->setValue(today.addYears(-1).toString(QStringLiteral("yyyyMMdd")));
    f->mdtWorkDateTo->setValue(TodayText());
    return snapfill::searched(f);
}

// This month's penalties, as the screen opens.
TfrmHDS090* searchedPenalties()
{
    return snapfill::searched(snapfill::shownScreen<TfrmHDS090>());
}

} // namespace

void registerSnapCaddyLists()
{
    FormCatalog::addWidget(QStringLiteral("HDS040"), [] { return searchedProfiles(); });
    FormCatalog::addWidget(QStringLiteral("HDS050"), [] { return searchedRetired(); });
    FormCatalog::addWidget(QStringLiteral("HDS090"), [] { return searchedPenalties(); });
    FormCatalog::addPage(QStringLiteral("TfrmHDP040"),
                         [] { return snapfill::firstPrintPage<TfrmHDP040>(searchedProfiles(), 200); });
    FormCatalog::addPage(QStringLiteral("TfrmHDP050"),
                         [] { return snapfill::firstPrintPage<TfrmHDP050>(searchedRetired(), 200); });
    FormCatalog::addPage(QStringLiteral("TfrmHDP090"),
                         [] { return snapfill::firstPrintPage<TfrmHDP090>(searchedPenalties(), 200); });
}
