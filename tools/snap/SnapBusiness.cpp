// Pictures for golf-snap, filled from the demo database.
#include "FormCatalog.h"

#include "Errors.h"
#include "FormSupport.h"
#include "HBS020.h"
#include "SnapFill.h"
#include "Routines.h"
#include "rg/RgMaskEdit.h"
#include <QApplication>
#include <QDate>

void registerSnapBusiness()
{
    // Yesterday's business day, searched: the demo has closed and settled it.
    FormCatalog::addWidget(QStringLiteral("HBS020"), [] {
        auto* f = snapfill::shownScreen<TfrmHBS020>();
        const QDate today = QDate::fromString(TodayText(), QStringLiteral("yyyyMMdd"));
        f->mdtWorkDate->setValue(today.addDays(-1).toString(QStringLiteral("yyyyMMdd")));
        snapfill::searched(f);
        return f;
    });
}
