// Pictures of the Settlement forms for golf-snap, filled from the demo database.
#include "DataModule.h"
#include "Errors.h"
#include "FormCatalog.h"
#include "FormSupport.h"
#include "HAI030.h"
#include "SnapFill.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include "rg/RgCodeCombo.h"

namespace {

// A member's unsettled visit of today with outlet bills, the only visit of
// its locker today (so no locker search comes up).
const char kPostPayLockerSql[] =
    "SELECT H.LOCKER_NO FROM HA010MS H"
    " WHERE H.SALE_DATE = FN_TODAY() AND H.PAY_YN = 'N' AND H.MEMBER_NO IS NOT NULL"
    "   AND EXISTS (SELECT P.SEQ_NO FROM HA030MS P"
    "                WHERE P.SALE_DATE = H.SALE_DATE AND P.DECI_LOCKER_NO = H.LOCKER_NO"
    "                  AND P.DECI_LOCKER_SEQ = H.LOCKER_SEQ AND P.SALE_YN = 'Y'"
    "                  AND P.UPJANG_CODE NOT IN ('1901', '7901'))"
    SNAP_ONLY_VISIT_OF_LOCKER
    " ORDER BY H.COME_TIME, H.LOCKER_NO"
    " LIMIT 1";

} // namespace

void registerSnapSettlement()
{
    // The settlement of today's members' team with its outlet bills, as a
    // clerk loads it: the locker typed and left, the team searched.
    FormCatalog::addWidget(QStringLiteral("TfrmHAI030"), [] {
        auto* f = snapfill::searchedScreen<TfrmHAI030>(kPostPayLockerSql);
        QApplication::processEvents();
        return f;
    });
}
