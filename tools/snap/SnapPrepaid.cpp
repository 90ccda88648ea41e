// Pictures of the prepaid-settlement forms for golf-snap, filled from the demo database.
#include "FormCatalog.h"
#include "HAI020.h"
#include "SnapFill.h"

namespace {

// An unpaid, not prepaid visit of today in a team of three or more, each
// with sales lines, the only visit of its locker today (so no locker search
// comes up).
const char kTeamLockerSql[] =
    "SELECT H.LOCKER_NO FROM HA010MS H"
    " WHERE H.SALE_DATE = FN_TODAY() AND H.PAY_YN = 'N' AND H.PREPAY_TIME IS NULL"
    "   AND (SELECT COUNT(*) FROM HA010MS T"
    "         WHERE T.SALE_DATE = H.SALE_DATE AND T.COME_COURSE = H.COME_COURSE AND T.COME_TIME = H.COME_TIME"
    "           AND T.PAY_YN = 'N' AND T.PREPAY_TIME IS NULL"
    "           AND EXISTS (SELECT L.LINE_SEQ FROM HA020MS L"
    "                        WHERE L.SALE_DATE = T.SALE_DATE AND L.LOCKER_NO = T.LOCKER_NO"
    "                          AND L.LOCKER_SEQ = T.LOCKER_SEQ)) >= 3"
    SNAP_ONLY_VISIT_OF_LOCKER
    " ORDER BY H.COME_TIME, H.LOCKER_NO"
    " LIMIT 1";

} // namespace

void registerSnapPrepaid()
{
    // The prepayment of one of today's teams as a clerk loads it: the locker
    // typed and left, the team with all three kinds searched.
    FormCatalog::addWidget(QStringLiteral("HAI020"), [] {
        auto* f = snapfill::searchedScreen<TfrmHAI020>(kTeamLockerSql);
        QApplication::processEvents();
        return f;
    });
}
