/*
 * Reads a locker's state and changes it only while it still has the state the caller expects. The
 * condition sits in the UPDATE itself, so the number of changed rows is the answer and no separate
 * read is needed first. The functions share one scratch query, which tempQuery closes before
 * handing it out, so a result another user left open there is lost.
 */
#include "GolfLockers.h"

#include "DataModule.h"
#include "Errors.h"
#include "Runtime.h"

namespace {

const QString kGetLockerStatSql = QStringLiteral(
    "SELECT LOCKER_STAT FROM HA200MS WHERE LOCKER_NO = :LOCKER_NO");

const QString kSetLockerStatSql = QStringLiteral(
    "UPDATE HA200MS"
    "   SET LOCKER_STAT = :NEW_STAT, U_DATE = FN_NOW(), U_EMP_NO = :U_EMP_NO, U_IP = :U_IP"
    " WHERE LOCKER_NO = :LOCKER_NO AND LOCKER_STAT = :OLD_STAT");

SqlQuery& tempQuery()
{
    TfrmZZD000* dm = frmZZD000();
    if (!dm)
        throw DbError(QStringLiteral("데이터베이스 연결이 없습니다."));
    dm->qryTemp.close();
    return dm->qryTemp;
}

} // namespace

QString GetLockerStat(const QString& lockerNo)
{
    if (lockerNo.isEmpty())
        return QString();
    SqlQuery& q = tempQuery();
    q.setSql(kGetLockerStatSql);
    q.setParam(QStringLiteral("LOCKER_NO"), lockerNo);
    // Closes the shared query on every way out, also when open throws.
    QueryCloser closer(q);
    q.open();
    return q.eof() ? QString() : q.field(QStringLiteral("LOCKER_STAT"));
}

bool SetLockerStats(const QStringList& lockerNos, const QString& expected, const QString& newStat, bool automatic)
{
    if (expected.isEmpty() || newStat.isEmpty() || lockerNos.isEmpty())
        return false;
    // One placeholder per locker: three lockers give ":L0, :L1, :L2", and the loop below binds the
    // same names.
    QStringList marks;
    for (int i = 0; i < lockerNos.size(); ++i)
        marks << QStringLiteral(":L%1").arg(i);
    const QString in = marks.join(QStringLiteral(", "));
    SqlQuery& q = tempQuery();
    // The subquery makes it all or none: with three lockers of which two have the expected state,
    // 2 = 3 fails and no row changes. A number listed twice is counted once by the database but
    // twice by size(), so such a list changes nothing.
    q.setSql(QStringLiteral("UPDATE HA200MS"
                            "   SET LOCKER_STAT = :NEW_STAT, U_DATE = FN_NOW(), U_EMP_NO = :U_EMP_NO, U_IP = :U_IP"
                            " WHERE LOCKER_NO IN (%1) AND LOCKER_STAT = :OLD_STAT"
                            "   AND (SELECT COUNT(*) FROM HA200MS WHERE LOCKER_NO IN (%1) AND LOCKER_STAT = :OLD_STAT) = CAST(:COUNT AS INTEGER)")
                 .arg(in));
    q.setParam(QStringLiteral("COUNT"), QString::number(lockerNos.size()));
    q.setParam(QStringLiteral("NEW_STAT"), newStat);
    q.setParam(QStringLiteral("U_EMP_NO"), automatic ? QStringLiteral("SYS") : gEmpNo);
    q.setParam(QStringLiteral("U_IP"), gLocalIP);
    q.setParam(QStringLiteral("OLD_STAT"), expected);
    for (int i = 0; i < lockerNos.size(); ++i)
        q.setParam(QStringLiteral("L%1").arg(i), lockerNos.at(i));
    QueryCloser closer(q);
    // 0 is the ordinary refusal. A number in between means some rows changed state during the
    // statement; the exception undoes nothing itself, that is left to the caller's transaction.
    const int changed = q.execSql();
    if (changed != 0 && changed != lockerNos.size())
        throw DbError(QStringLiteral("다른 곳에서 락카 상태가 바뀌었습니다. 다시 저장하십시오."));
    return changed == lockerNos.size();
}

bool SetLockerStat(const QString& lockerNo, const QString& expected, const QString& newStat, bool automatic)
{
    if (expected.isEmpty() || newStat.isEmpty())
        return false;
    SqlQuery& q = tempQuery();
    q.setSql(kSetLockerStatSql);
    q.setParam(QStringLiteral("NEW_STAT"), newStat);
    q.setParam(QStringLiteral("U_EMP_NO"), automatic ? QStringLiteral("SYS") : gEmpNo);
    q.setParam(QStringLiteral("U_IP"), gLocalIP);
    q.setParam(QStringLiteral("LOCKER_NO"), lockerNo);
    q.setParam(QStringLiteral("OLD_STAT"), expected);
    QueryCloser closer(q);
    return q.execSql() == 1;
}
