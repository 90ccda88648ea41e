// Pictures of the PostPay forms for golf-snap, filled from the demo database.
#include "FormCatalog.h"

#include "FormSupport.h"
#include "HAR035.h"
#include "HAR036.h"
#include "HAR037.h"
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

// The latest day's first visit of an event group (today's group of 201).
const QString kEventVisitSql = QStringLiteral(
    "SELECT SALE_DATE, LOCKER_NO, LOCKER_SEQ FROM HA010MS WHERE EVENT_NO IS NOT NULL"
    " ORDER BY SALE_DATE DESC, LOCKER_NO, LOCKER_SEQ LIMIT 1");

struct Visit {
    QString saleDate, lockerNo, lockerSeq;
};

// The first visit the queries find, in their order.
Visit firstVisit(std::initializer_list<QString> sqls)
{
    SqlQuery q;
    for (const QString& sql : sqls) {
        q.setSql(sql);
        q.open();
        if (!q.eof())
            return {q.field(QStringLiteral("SALE_DATE")), q.field(QStringLiteral("LOCKER_NO")),
                    q.field(QStringLiteral("LOCKER_SEQ"))};
    }
    return {};
}

Visit membersVisit()
{
    return firstVisit({kMembersVisitSql, kAnyPostPayVisitSql});
}

// A usage receipt window as "정산단위별 이용내역" opens it for the visit.
template <class Window>
QWidget* usageReceipt(const Visit& v)
{
    auto* w = new Window();
    w->ReportParams = UsageReceiptParams(v.saleDate, v.lockerNo, v.lockerSeq);
    return w;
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
    // the usage receipts of the members' visit as its team and as its
    // pay-locker group, and of an event group's visit as its group
    FormCatalog::addWidget(QStringLiteral("TfrmHAR035"), [] { return usageReceipt<TfrmHAR035>(membersVisit()); });
    FormCatalog::addWidget(QStringLiteral("TfrmHAR036"), [] { return usageReceipt<TfrmHAR036>(membersVisit()); });
    FormCatalog::addWidget(QStringLiteral("TfrmHAR037"), [] {
        return usageReceipt<TfrmHAR037>(firstVisit({kEventVisitSql, kMembersVisitSql, kAnyPostPayVisitSql}));
    });
}
