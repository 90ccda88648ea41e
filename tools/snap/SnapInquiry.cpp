// Pictures of the settlement-inquiry forms for golf-snap, filled from the demo database.
#include "DataModule.h"
#include "Errors.h"
#include "FormCatalog.h"
#include "FormSupport.h"
#include "HAS030.h"
#include "SnapFill.h"
#include "rg/MemGridModel.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include <QApplication>
#include <QLineEdit>

namespace {

// A settled visit of today whose settlement bill has a card line, the only
// visit of its locker today (so no locker search comes up).
const char kSettledLockerSql[] =
    "SELECT H.LOCKER_NO FROM HA010MS H"
    " WHERE H.SALE_DATE = FN_TODAY() AND H.PAY_YN = 'Y'"
    "   AND EXISTS (SELECT P.LINE_SEQ FROM IA020MS P"
    "                WHERE P.SALE_DATE = H.SALE_DATE AND P.UPJANG_CODE = '2001'"
    "                  AND P.BILL_NO = H.LOCKER_NO || H.LOCKER_SEQ || 'D' AND P.PAY_CODE = '120')"
    SNAP_ONLY_VISIT_OF_LOCKER
    " ORDER BY H.LOCKER_NO"
    " LIMIT 1";

} // namespace

void registerSnapInquiry()
{
    // The settled team of today as the front office traces it: the locker
    // typed and left, searched, that visit's row current with its payment lines.
    FormCatalog::addWidget(QStringLiteral("HAS030"), [] {
        QString locker;
        auto* f = snapfill::searchedScreen<TfrmHAS030>(kSettledLockerSql, &locker);
        const MemGridModel* mem = f->rgrGrid->memModel();
        for (int r = 0; r < mem->rowCount(); ++r)
            if (mem->cell(r, TfrmHAI030::colLockerNo) == locker)
                f->rgrGrid->setCurrentCell(r, TfrmHAI030::colComeName);
        QApplication::processEvents();
        return f;
    });
}
