/*
 * Answers two questions about the visits of one business date: whether a settlement screen holds
 * one of them, and whether a pay unit has a prepayment paid in part by shares that do not match
 * its visits' lines. Each function runs a single SELECT MIN over locker numbers and returns that
 * locker, an empty result meaning no. Both only read, so they can be asked before anything is
 * changed.
 */
#include "PrepayRules.h"
#include "DeskCommon.h"
#include "HAI030Shape.h"
#include "SqlQuery.h"

namespace prepayrules {

const char kSplitUnderWayMsg[] = "번 락카의 선불정산이 진행중입니다.\r선불정산을 마친 후 정산하십시요.";

namespace {

// A prepayment number M.PAY_NO with an unpaid row whose paid rows took
// another sum than their visits' prepaid lines and golf-outlet lines.
#define PREPAY_SPLIT_UNDER_WAY(UNIT)                                                                                  \
    "SELECT MIN(H.LOCKER_NO) AS LOCKER_NO"                                                                            \
    "  FROM HA010MS V"                                                                                                \
    "  JOIN HA010MS H ON H.SALE_DATE = V.SALE_DATE AND " UNIT                                                         \
    "  JOIN HA060MS M ON M.SALE_DATE = H.SALE_DATE AND M.LOCKER_NO = H.LOCKER_NO AND M.LOCKER_SEQ = H.LOCKER_SEQ"     \
    HAI030_VISIT                                                                                                      \
    "   AND EXISTS (SELECT U.LOCKER_NO FROM HA060MS U WHERE U.SALE_DATE = M.SALE_DATE AND U.PAY_NO = M.PAY_NO"       \
    "                  AND U.PAY_YN = 'N')"                                                                           \
    "   AND COALESCE((SELECT SUM(Y.PREPAY_TOT_AMT) FROM HA060MS Y WHERE Y.SALE_DATE = M.SALE_DATE"                    \
    "                    AND Y.PAY_NO = M.PAY_NO AND Y.PAY_YN = 'Y'), 0)"                                             \
    "       <> COALESCE((SELECT SUM(L.SALE_AMT) FROM HA060MS Y"                                                       \
    "                      JOIN HA020MS L ON L.SALE_DATE = Y.SALE_DATE AND L.LOCKER_NO = Y.LOCKER_NO"                  \
    "                                    AND L.LOCKER_SEQ = Y.LOCKER_SEQ"                                              \
    "                     WHERE Y.SALE_DATE = M.SALE_DATE AND Y.PAY_NO = M.PAY_NO AND Y.PAY_YN = 'Y'"                 \
    "                       AND L.PREPAY_GUBUN = 'P' AND L.MENU_GUBUN IN ('21', '22', '23')), 0)"                     \
    "        + COALESCE((SELECT SUM(P.SALE_AMT) FROM HA060MS Y"                                                       \
    "                      JOIN HA030MS P ON P.SALE_DATE = Y.SALE_DATE AND P.DECI_LOCKER_NO = Y.LOCKER_NO"             \
    "                                    AND P.DECI_LOCKER_SEQ = Y.LOCKER_SEQ"                                         \
    "                     WHERE Y.SALE_DATE = M.SALE_DATE AND Y.PAY_NO = M.PAY_NO AND Y.PAY_YN = 'Y'"                 \
    "                       AND P.SALE_YN = 'Y' AND P.PREPAY_YN = 'Y' AND P.UPJANG_CODE IN ('1901', '7901')), 0)"

// The three statements differ only in the join that widens the visit V to the visits H of its
// unit. Example: two visits with prepaid lines of 60,000 and 40,000 share a PAY_NO and are split
// in halves. Once the first row has paid 50,000, its own lines say 60,000; the sums differ while
// the other row is still 'N', so the locker is reported. Had it paid 60,000, the sums would agree.
// With nothing paid both sides are 0, and with no 'N' row left the EXISTS fails.
const char kSplitTeamSql[] = PREPAY_SPLIT_UNDER_WAY(HAI030_UNIT_TEAM);
const char kSplitJibulSql[] = PREPAY_SPLIT_UNDER_WAY(HAI030_UNIT_JIBUL);
const char kSplitEventSql[] = PREPAY_SPLIT_UNDER_WAY(HAI030_UNIT_EVENT);

} // namespace

QString HeldForSettlement(const QString& saleDate, const QVector<std::pair<QString, QString>>& visits)
{
    // Without visits the brackets in the SQL below would be empty, which is a syntax error.
    if (visits.isEmpty())
        return {};
    QStringList each;
    // arg fills both %1 marks with the index, so visit 0 gives :L0 and :S0. Locker and sequence
    // are tested as a pair; two separate lists would also match one visit's locker with another's
    // sequence.
    for (int i = 0; i < visits.size(); ++i)
        each << QStringLiteral("(LOCKER_NO = :L%1 AND LOCKER_SEQ = :S%1)").arg(i);
    SqlQuery q;
    // The outer brackets keep the date condition on every pair, since AND binds tighter than OR.
    q.setSql(QStringLiteral("SELECT MIN(LOCKER_NO) AS LOCKER_NO FROM HA090MS WHERE SALE_DATE = :SALE_DATE AND (")
             + each.join(QStringLiteral(" OR ")) + u')');
    q.setParam(QStringLiteral("SALE_DATE"), saleDate);
    // The loop has to number the parameters as the one above did.
    for (int i = 0; i < visits.size(); ++i) {
        q.setParam(QStringLiteral("L%1").arg(i), visits[i].first);
        q.setParam(QStringLiteral("S%1").arg(i), visits[i].second);
    }
    const QVector<QStringList> held = desk::readAll(q);
    // MIN without GROUP BY gives one row even when nothing matches, with NULL in it, so "none"
    // normally arrives as that row's value and not as an empty list. With several held visits the
    // lowest locker number is returned, whatever their order in the list.
    return held.isEmpty() ? QString() : held.first().value(0);
}

QString SplitPrepaymentUnderWay(const QString& saleDate, const QString& lockerNo, const QString& lockerSeq,
                                const QString& payUnit)
{
    // A unit without a statement gives null here and is answered as "none" without a query.
    const char* sql = desk::byPayUnit(payUnit, kSplitTeamSql, kSplitJibulSql, kSplitEventSql);
    if (!sql)
        return {};
    SqlQuery q;
    q.setSql(QString::fromLatin1(sql));
    desk::bindVisit(q, saleDate, lockerNo, lockerSeq);
    const QVector<QStringList> rows = desk::readAll(q);
    return rows.isEmpty() ? QString() : rows.first().value(0);
}

} // namespace prepayrules
