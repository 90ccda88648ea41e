// Pictures of the prepayment forms for golf-snap, filled from the demo database.
#include "FormCatalog.h"
#include "SnapFill.h"

#include "HZH090.h"

namespace {

// Today's first team (course and tee time of its first visit) that has not
// paid nor prepaid, with its entrance and cart still to pay: the first visit
// and what the whole team owes for them.
const QString kPrepayTeamSql = QStringLiteral(
    "SELECT H.SALE_DATE, H.LOCKER_NO, H.LOCKER_SEQ, H.COME_NAME, H.MEMBER_NO,"
    "       (SELECT CAST(SUM(S.SALE_AMT) AS BIGINT) FROM HA010MS T JOIN HA020MS S ON S.SALE_DATE = T.SALE_DATE"
    "               AND S.LOCKER_NO = T.LOCKER_NO AND S.LOCKER_SEQ = T.LOCKER_SEQ AND S.PREPAY_GUBUN = :PREPAY_GUBUN"
    "               AND S.MENU_GUBUN IN ('21', '22') AND S.MENU_CODE <> :CARD_DC"
    "         WHERE T.SALE_DATE = H.SALE_DATE AND T.COME_COURSE = H.COME_COURSE AND T.COME_TIME = H.COME_TIME"
    "           AND T.PAY_YN = :PAY_YN) AS DUE_AMT"
    "  FROM HA010MS H"
    " WHERE H.SALE_DATE = FN_TODAY() AND H.PAY_YN = :PAY_YN2"
    "   AND NOT EXISTS (SELECT 1 FROM HA060MS P WHERE P.SALE_DATE = H.SALE_DATE AND P.LOCKER_NO = H.LOCKER_NO"
    "                      AND P.LOCKER_SEQ = H.LOCKER_SEQ)"
    "   AND EXISTS (SELECT 1 FROM HA020MS S WHERE S.SALE_DATE = H.SALE_DATE AND S.LOCKER_NO = H.LOCKER_NO"
    "                  AND S.LOCKER_SEQ = H.LOCKER_SEQ AND S.PREPAY_GUBUN = :PREPAY_GUBUN2 AND S.MENU_GUBUN = '21')"
    " ORDER BY H.COME_TIME, H.COME_COURSE, H.LOCKER_NO, H.LOCKER_SEQ LIMIT 1");

} // namespace

void registerSnapPrePay()
{
    // The prepayment of a team's entrance and cart: 100,000 of it in cash,
    // the rest still open; only cash, card and EasyCheck are offered.
    FormCatalog::addWidget(QStringLiteral("TfrmHZH090"), [] {
        auto* d = createForm<TfrmHZH090>();
        SqlQuery team;
        team.setSql(kPrepayTeamSql);
        team.setParam(QStringLiteral("PREPAY_GUBUN"), QStringLiteral("D"));
        team.setParam(QStringLiteral("PREPAY_GUBUN2"), QStringLiteral("D"));
        team.setParam(QStringLiteral("CARD_DC"), QStringLiteral("2001210001"));
        team.setParam(QStringLiteral("PAY_YN"), QStringLiteral("N"));
        team.setParam(QStringLiteral("PAY_YN2"), QStringLiteral("N"));
        team.open();
        if (team.eof())
            return d;
        snapfill::fillVisit(*d, team);
        d->PrepayEntrYn = QStringLiteral("Y");
        d->PrepayCartYn = QStringLiteral("Y");
        d->PrepayRentYn = QStringLiteral("N");
        d->PayUnit = QStringLiteral("A");
        const qint64 due = team.field(QStringLiteral("DUE_AMT")).toLongLong();
        d->SetPayAmount(due);
        d->show();   // the show fills the frame's fields
        snapfill::enterCash(*d->famIpgum, 100000, due);
        return d;
    });
}
