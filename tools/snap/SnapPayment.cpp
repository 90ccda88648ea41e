// Pictures of the Payment forms for golf-snap, filled from the demo database.
#include "FormCatalog.h"
#include "SnapFill.h"

#include "HZH120.h"

namespace {

// Today's first unpaid team (course and tee time of its first visit) with
// lines to settle: the first visit and what the whole team owes.
const QString kDueTeamSql = QStringLiteral(
    "SELECT H.SALE_DATE, H.LOCKER_NO, H.LOCKER_SEQ, H.COME_NAME, H.MEMBER_NO, H.RSV_NO, H.COME_COURSE, H.COME_TIME,"
    "       (SELECT CAST(SUM(S.SALE_AMT) AS BIGINT) FROM HA010MS T JOIN HA020MS S ON S.SALE_DATE = T.SALE_DATE"
    "               AND S.LOCKER_NO = T.LOCKER_NO AND S.LOCKER_SEQ = T.LOCKER_SEQ AND S.PREPAY_GUBUN = :PREPAY_GUBUN"
    "         WHERE T.SALE_DATE = H.SALE_DATE AND T.COME_COURSE = H.COME_COURSE AND T.COME_TIME = H.COME_TIME"
    "           AND T.PAY_YN = :PAY_YN) AS DUE_AMT"
    "  FROM HA010MS H"
    " WHERE H.SALE_DATE = FN_TODAY() AND H.PAY_YN = :PAY_YN2"
    "   AND EXISTS (SELECT 1 FROM HA020MS S WHERE S.SALE_DATE = H.SALE_DATE AND S.LOCKER_NO = H.LOCKER_NO"
    "                  AND S.LOCKER_SEQ = H.LOCKER_SEQ AND S.PREPAY_GUBUN = :PREPAY_GUBUN2)"
    " ORDER BY H.COME_TIME, H.COME_COURSE, H.LOCKER_NO, H.LOCKER_SEQ LIMIT 1");

} // namespace

void registerSnapPayment()
{
    // The payment of a team's merged row: the team's amount due, 50,000 of
    // it in cash with the prepaid-card group shown, the rest still open.
    FormCatalog::addWidget(QStringLiteral("TfrmHZH120"), [] {
        auto* d = createForm<TfrmHZH120>();
        SqlQuery team;
        team.setSql(kDueTeamSql);
        team.setParam(QStringLiteral("PREPAY_GUBUN"), QStringLiteral("D"));
        team.setParam(QStringLiteral("PREPAY_GUBUN2"), QStringLiteral("D"));
        team.setParam(QStringLiteral("PAY_YN"), QStringLiteral("N"));
        team.setParam(QStringLiteral("PAY_YN2"), QStringLiteral("N"));
        team.open();
        if (team.eof())
            return d;
        snapfill::fillVisit(*d, team);
        d->PayUnit = QStringLiteral("A");
        d->ComeCourse = team.field(QStringLiteral("COME_COURSE"));
        d->ComeTime = team.field(QStringLiteral("COME_TIME"));
        d->wlbMemberNo->setText(d->MemberNo);
        d->wlbRsvNo->setText(team.field(QStringLiteral("RSV_NO")));
        const qint64 due = team.field(QStringLiteral("DUE_AMT")).toLongLong();
        d->SetPayAmounts(due, 0);
        d->show();   // the show fills the frame's fields
        snapfill::enterCash(*d->famIpgum, 50000, due);
        return d;
    });
}
