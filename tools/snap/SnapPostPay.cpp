// Pictures of the PostPay forms for golf-snap, filled from the demo database.
#include "FormCatalog.h"

#include "FormSupport.h"
#include "HAR035.h"
#include "HAR036.h"
#include "HZH160.h"
#include "HZP160.h"
#include "SqlQuery.h"
#include "report/ReportOutput.h"

#include <memory>

namespace {

// Today's members' team: the visit on locker 101 (lounge, shop and "1901"
// bills in its team), else the latest visit with an outlet bill.
const QString kMembersVisitSql = QStringLiteral(
    "SELECT SALE_DATE, LOCKER_NO, LOCKER_SEQ FROM HA010MS WHERE LOCKER_NO = '101'"
    " ORDER BY SALE_DATE DESC, LOCKER_SEQ DESC LIMIT 1");
const QString kAnyPostPayVisitSql = QStringLiteral(
    "SELECT H.SALE_DATE, H.LOCKER_NO, H.LOCKER_SEQ FROM HA010MS H"
    " WHERE EXISTS (SELECT 1 FROM HA030MS P WHERE P.SALE_DATE = H.SALE_DATE AND P.DECI_LOCKER_NO = H.LOCKER_NO"
    "                  AND P.DECI_LOCKER_SEQ = H.LOCKER_SEQ)"
    " ORDER BY H.SALE_DATE DESC, H.LOCKER_NO, H.LOCKER_SEQ LIMIT 1");

struct Visit {
    QString saleDate, lockerNo, lockerSeq;
};

Visit membersVisit()
{
    SqlQuery q;
    q.setSql(kMembersVisitSql);
    q.open();
    if (q.eof()) {
        q.setSql(kAnyPostPayVisitSql);
        q.open();
    }
    if (q.eof())
        return {};
    return {q.field(QStringLiteral("SALE_DATE")), q.field(QStringLiteral("LOCKER_NO")),
            q.field(QStringLiteral("LOCKER_SEQ"))};
}

TfrmHZH160* detailsOf(const Visit& v)
{
    auto* d = createForm<TfrmHZH160>();
    d->PayUnit = QStringLiteral("A");
    d->SaleDate = v.saleDate;
    d->LockerNo = v.lockerNo;
    d->LockerSeq = v.lockerSeq;
    return d;
}

} // namespace

void registerSnapPostPay()
{
    FormCatalog::addWidget(QStringLiteral("TfrmHZH160"), [] { return detailsOf(membersVisit()); });
    // the print of the same team's list, as the dialog's print button hands it over
    FormCatalog::addPage(QStringLiteral("TfrmHZP160"), [] {
        const std::unique_ptr<TfrmHZH160> d(detailsOf(membersVisit()));
        d->FormShow();
        std::unique_ptr<TfrmHZP160> p(createForm<TfrmHZP160>());
        d->fillPrint(*p);
        const PageModel pages = p->prepare();
        return pages.pageCount() > 0 ? renderPage(pages.page(0), 200) : QImage();
    });
    // the usage receipt of the members' team as its pay-locker group
    FormCatalog::addWidget(QStringLiteral("TfrmHAR036"), [] {
        const Visit v = membersVisit();
        auto* w = new TfrmHAR036();
        w->ReportParams = UsageReceiptParams(v.saleDate, v.lockerNo, v.lockerSeq);
        return w;
    });
}
