// Pictures of HID010, HID020 and HID030 for golf-snap, filled from the demo database.
#include "FormCatalog.h"

#include "DataModule.h"
#include "HID010.h"
#include "HID020.h"
#include "HID030.h"
#include "Routines.h"
#include "Runtime.h"
#include "SnapFill.h"
#include "StoredProc.h"
#include "rg/RgMaskEdit.h"
#include "rg/RgNumEdit.h"
#include <QLineEdit>

namespace {

// The demo's pay-locker group whose settlement was interrupted after its merge.
const char kInterruptedPayer[] =
    "SELECT S.LOCKER_NO FROM HA070MS S JOIN HA010MS V ON V.SALE_DATE = S.SALE_DATE AND V.LOCKER_NO = S.LOCKER_NO"
    " AND V.LOCKER_SEQ = S.LOCKER_SEQ WHERE S.SALE_DATE = :TODAY AND S.PAY_UNIT = 'B' AND S.PAY_YN = 'N'"
    " AND V.LOCKER_NO = V.JIBUL_LOCKER_NO AND V.LOCKER_SEQ = V.JIBUL_LOCKER_SEQ"
    " AND NOT EXISTS (SELECT 1 FROM HA050MS P WHERE P.SALE_DATE = S.SALE_DATE AND P.LOCKER_NO = S.LOCKER_NO)"
    " ORDER BY S.LOCKER_NO LIMIT 1";

template <class Screen>
Screen* searchedVisit(const char* lockerSql)
{
    auto* f = snapfill::shownScreen<Screen>();
    const LookupParams today{{QStringLiteral("TODAY"), TodayText()}};
    f->edtLockerNo->setText(lookupText(QString::fromLatin1(lockerSql), today, QStringLiteral("LOCKER_NO")));
    f->wlbLockerSeq->setText(QStringLiteral("1"));
    return snapfill::searched(f);
}

// The marks a desk leaves when it loses its connection with the members'
// team loaded, made for the picture only: the search reads them inside a
// transaction that is rolled back afterwards.
TfrmHID010* searchedMarks()
{
    auto* f = snapfill::shownScreen<TfrmHID010>();
    TfrmZZD000* dm = frmZZD000();
    dm->startTransaction(QStringLiteral("snap"));
    guard([&] {
        const LookupParams today{{QStringLiteral("TODAY"), TodayText()}};
        SqlQuery& q = lookupQuery(
            QStringLiteral("SELECT V.LOCKER_NO FROM HA010MS V WHERE V.SALE_DATE = :TODAY AND V.PAY_YN = 'N'"
                           " AND V.COME_TIME = (SELECT MIN(T.COME_TIME) FROM HA010MS T WHERE T.SALE_DATE = :TODAY"
                           " AND T.PAY_YN = 'N' AND T.MEMBER_NO IS NOT NULL) ORDER BY V.LOCKER_NO"),
            today);
        q.open();
        QStringList lockers;
        for (q.first(); !q.eof(); q.next())
            lockers << q.field(QStringLiteral("LOCKER_NO"));
        q.close();
        for (const QString& locker : lockers) {
            StoredProc p;
            p.setProcName(QStringLiteral("PR_HAI030_06"));
            p.setParam(QStringLiteral("ASALE_DATE"), TodayText());
            p.setParam(QStringLiteral("ALOCKER_NO"), locker);
            p.setParam(QStringLiteral("ALOCKER_SEQ"), QStringLiteral("1"));
            p.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("G1002"));
            p.setParam(QStringLiteral("AU_IP"), QStringLiteral("192.168.10.21"));
            p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("1"));
            p.exec();
        }
        f->bbtSearchClick();
    });
    dm->rollback();   // the grid keeps what the search read
    QApplication::processEvents();
    return f;
}

} // namespace

void registerSnapCorrections()
{
    FormCatalog::addWidget(QStringLiteral("HID010"), [] { return searchedMarks(); });
    FormCatalog::addWidget(QStringLiteral("HID020"), [] { return searchedVisit<TfrmHID020>(kInterruptedPayer); });
    FormCatalog::addWidget(QStringLiteral("HID030"), [] { return searchedVisit<TfrmHID030>(kInterruptedPayer); });
}
