// Pictures of the CashReceipt forms for golf-snap, filled from the demo database.
#include "FormCatalog.h"

#include "FormSupport.h"
#include "GolfRuntime.h"
#include "HZH180.h"
#include "SqlQuery.h"

namespace {

// The visit whose bill has cash receipts (the settled team of the demo),
// else the latest visit checked in.
const QString kReceiptVisitSql = QStringLiteral(
    "SELECT H.SALE_DATE, H.LOCKER_NO, H.LOCKER_SEQ, H.COME_NAME, H.COME_COURSE, H.COME_TIME FROM HA010MS H"
    " WHERE EXISTS (SELECT 1 FROM IA035MS A WHERE A.SALE_DATE = H.SALE_DATE AND A.UPJANG_CODE = :UPJANG_CODE"
    "                  AND A.POS_NO = :POS_NO AND A.BILL_NO = H.LOCKER_NO || CAST(H.LOCKER_SEQ AS TEXT))"
    " ORDER BY H.SALE_DATE DESC, H.LOCKER_NO, H.LOCKER_SEQ LIMIT 1");
// Returns the same six columns as kReceiptVisitSql, so the copying below works with either query.
// It takes no parameters, and LIMIT 1 leaves the lowest locker of the latest date.
const QString kAnyVisitSql = QStringLiteral(
    "SELECT SALE_DATE, LOCKER_NO, LOCKER_SEQ, COME_NAME, COME_COURSE, COME_TIME FROM HA010MS"
    " ORDER BY SALE_DATE DESC, LOCKER_NO, LOCKER_SEQ LIMIT 1");

} // namespace

void registerSnapCashReceipt()
{
    FormCatalog::addWidget(QStringLiteral("TfrmHZH180"), [] {
        SqlQuery visit;
        visit.setSql(kReceiptVisitSql);
        visit.setParam(QStringLiteral("UPJANG_CODE"), kGolfUpjangCode);
        visit.setParam(QStringLiteral("POS_NO"), kGolfPosCode);
        visit.open();
        // Without a cash receipt under this outlet and till, the same query object is reopened on
        // the fallback. Both outcomes leave `visit` on the row to copy, or at its end when there
        // are no visits at all.
        if (visit.eof()) {
            visit.setSql(kAnyVisitSql);
            visit.open();
        }
        auto* d = createForm<TfrmHZH180>();
        // The codes the receipt query filtered on, so the dialog looks at the till where the
        // receipt was found.
        d->UpjangCode = kGolfUpjangCode;
        d->PosNo = kGolfPosCode;
        if (!visit.eof()) {
            d->SaleDate = visit.field(QStringLiteral("SALE_DATE"));
            d->LockerNo = visit.field(QStringLiteral("LOCKER_NO"));
            d->LockerSeq = visit.field(QStringLiteral("LOCKER_SEQ"));
            d->ComeName = visit.field(QStringLiteral("COME_NAME"));
            d->ComeCourse = visit.field(QStringLiteral("COME_COURSE"));
            d->ComeTime = visit.field(QStringLiteral("COME_TIME"));
        }
        // Must follow the copying above, and must join the parts as kReceiptVisitSql does for
        // BILL_NO: locker 101 with sequence 1 gives 1011.
        d->BillNo = d->LockerNo + d->LockerSeq;
        return d;
    });
}
