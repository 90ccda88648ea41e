// Pictures of HDI020 and HDI030 for golf-snap, filled from the demo database.
#include "FormCatalog.h"

#include "HDI020.h"
#include "HDI030.h"
#include "Routines.h"
#include "SnapFill.h"
#include "rg/RgMaskEdit.h"
#include <QLineEdit>

namespace {

// Today's roster: the demo has it, so the search makes none.
QWidget* todaysRoster()
{
    auto* f = snapfill::shownScreen<TfrmHDI020>();
    f->CreateWaitMs = 0;
    f->mdtWorkDate->setValue(TodayText());
    return snapfill::searched(f);
}

// This month's penalties of the demo caddie who has the most of them.
QWidget* monthsPenalties()
{
    auto* f = snapfill::shownScreen<TfrmHDI030>();
    const QString month = TodayText().left(6);
    const QString cadyNo = lookupText(QStringLiteral("SELECT CADY_NO FROM HE030MS WHERE SUBSTR(WORK_DATE, 1, 6) = :M"
                                                     " GROUP BY CADY_NO ORDER BY COUNT(*) DESC, CADY_NO LIMIT 1"),
                                      {{QStringLiteral("M"), month}}, QStringLiteral("CADY_NO"));
    f->mdtWorkMonth->setValue(month);
    f->edtCadyNo->setText(cadyNo);
    return snapfill::searched(f);
}

} // namespace

void registerSnapCaddyDays()
{
    FormCatalog::addWidget(QStringLiteral("HDI020"), [] { return todaysRoster(); });
    FormCatalog::addWidget(QStringLiteral("HDI030"), [] { return monthsPenalties(); });
}
