// Pictures for golf-snap, filled from the demo database.
#include "FormCatalog.h"

#include "Errors.h"
#include "FormSupport.h"
#include "HBS020.h"
#include "Routines.h"
#include "rg/RgMaskEdit.h"
#include <QApplication>
#include <QDate>

void registerSnapBusiness()
{
    // Yesterday's business day, searched: the demo has closed and settled it.
    FormCatalog::addWidget(QStringLiteral("HBS020"), [] {
        auto* f = createForm<TfrmHBS020>();
        f->resize(1280, 800);
        f->show();
        f->activateWindow();
        QApplication::processEvents();
        const QDate today = QDate::fromString(TodayText(), QStringLiteral("yyyyMMdd"));
        f->mdtWorkDate->setValue(today.addDays(-1).toString(QStringLiteral("yyyyMMdd")));
        guard([f] { f->bbtSearchClick(); });
        QApplication::processEvents();
        return f;
    });
}
