// Procedures of the caddie attendance and penalties: the day's roster made
// once whatever the number of desks asking for it, the attendance rows of
// the day, and the penalties numbered per caddie.

#include "FrontDesk.h"
#include "Procedures.h"
#include "RecordProcs.h"
#include "SqlUtil.h"

namespace resort_db::procs {
namespace {

using namespace records;
using desk::arg;
using desk::In;
using Out = QHash<QString, QString>;

// ---- PR_HDI020_01: the day's roster ----------------------------------------

// Every caddie in service without a row of the date gets one, with the first
// attendance kind. Two desks may make the roster at once: the key decides,
// and a row another desk wrote (even one not committed yet) is left alone.
void createRoster(QSqlDatabase& db, const In& in, Out&)
{
    const QString date = arg(in, "AWORK_DATE");
    if (!isDate8(date))
        raise(QStringLiteral("근태일자을(를) 정확히 입력하십시오."));
    QVariantMap p{{QStringLiteral("WORK_DATE"), date}};
    addAudit(p, in);
    exec(db,
         QStringLiteral(
             "INSERT INTO HE020MS (WORK_DATE, CADY_NO, WORK_GUBUN, I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE)"
             " SELECT CAST(:WORK_DATE AS TEXT), C.CADY_NO,"
             "        (SELECT K.DETAIL FROM ZX010MS K WHERE K.HEAD = 'H0013' ORDER BY K.SORT_SEQ, K.DETAIL LIMIT 1),"
             "        CAST(:AU_EMP AS TEXT), CAST(:AU_IP AS TEXT), FN_NOW(),"
             "        CAST(:AU_EMP AS TEXT), CAST(:AU_IP AS TEXT), FN_NOW()"
             "   FROM HE010MS C"
             "  WHERE C.JAEJIK_GUBUN = 'C' AND C.TOISA_DATE IS NULL"
             " ON CONFLICT (WORK_DATE, CADY_NO) DO NOTHING"),
         p);
}

// ---- PR_HDI020_02: attendance rows -------------------------------------------

// Name, team and rank name are what the grid showed; only kind and remark are kept.
void saveAttendance(QSqlDatabase& db, const In& in, Out&)
{
    const QString s = status(in, {"1", "2", "3"});
    const QStringList key{QStringLiteral("WORK_DATE"), QStringLiteral("CADY_NO")};
    QVariantMap p{{QStringLiteral("WORK_DATE"), arg(in, "AWORK_DATE")}, {QStringLiteral("CADY_NO"), arg(in, "ACADY_NO")}};
    if (s == QLatin1String("3")) {
        exec(db, QStringLiteral("DELETE FROM HE020MS") + whereKey(key), p);
        return;
    }
    const QList<Column> cols{{QStringLiteral("WORK_GUBUN")}, {QStringLiteral("REMARK")}};
    const QVariantMap v = values(db, in, cols);
    for (auto it = v.begin(); it != v.end(); ++it)
        p.insert(it.key(), it.value());
    addAudit(p, in);
    if (s == QLatin1String("1")) {
        exec(db, QStringLiteral("UPDATE HE020MS SET ") + setList(names(cols)) + whereKey(key), p);
        return;
    }
    if (arg(in, "ACADY_NO").isEmpty())
        raise(QStringLiteral("캐디번호을(를) 먼저 입력하십시오."));
    if (scalarText(db, QStringLiteral("SELECT 'Y' FROM HE010MS WHERE CADY_NO = :CADY_NO"),
                   {{QStringLiteral("CADY_NO"), arg(in, "ACADY_NO")}})
            .isEmpty())
        raise(QStringLiteral("캐디번호을(를) 정확히 입력하십시오."));
    exec(db, insertSql(QStringLiteral("HE020MS"), key + names(cols)), p);
}

// ---- PR_HDI030_01: penalties ---------------------------------------------------

// Name and value are the code's (shown by the screen); only date, kind and
// remark are kept. The number is the caddie's, so a changed date finds the row.
void savePenalty(QSqlDatabase& db, const In& in, Out&)
{
    const QString s = status(in, {"1", "2", "3"});
    const QStringList key{QStringLiteral("CADY_NO"), QStringLiteral("SEQ_NO")};
    QVariantMap p{{QStringLiteral("CADY_NO"), arg(in, "ACADY_NO")}};
    if (numberedRowDeleted(db, in, s, QStringLiteral("HE030MS"), key, p))
        return;
    if (scalarText(db, QStringLiteral("SELECT 'Y' FROM ZX010MS WHERE HEAD = 'H0022' AND DETAIL = :D"),
                   {{QStringLiteral("D"), arg(in, "APENALTY_GUBUN")}})
            .isEmpty())
        raise(QStringLiteral("PENALTY코드을(를) 정확히 입력하십시오."));
    if (!isDate8(arg(in, "AWORK_DATE")))
        raise(QStringLiteral("등록일자을(를) 정확히 입력하십시오."));
    if (s == QLatin1String("1") && !rowExists(db, QStringLiteral("HE030MS"), key, p))
        raise(QStringLiteral("저장된 PENALTY 정보가 없습니다. 다시 조회하십시오."));
    if (arg(in, "ACADY_NO").isEmpty())
        raise(QStringLiteral("캐디번호을(를) 먼저 입력하십시오."));

    const QList<Column> cols{{QStringLiteral("WORK_DATE")}, {QStringLiteral("PENALTY_GUBUN")}, {QStringLiteral("REMARK")}};
    const QVariantMap v = values(db, in, cols);
    for (auto it = v.begin(); it != v.end(); ++it)
        p.insert(it.key(), it.value());
    addAudit(p, in);
    if (s == QLatin1String("1")) {
        exec(db, QStringLiteral("UPDATE HE030MS SET ") + setList(names(cols)) + whereKey(key), p);
        return;
    }
    insertNumbered(db, QStringLiteral("HE030MS"), key, names(cols), p);
}

}  // namespace

QList<ProcedureDef> familyHE020()
{
    const QList<Column> attendance{{QStringLiteral("CADY_NO")},   {QStringLiteral("CADY_NAME")},
                                   {QStringLiteral("TEAM")},      {QStringLiteral("CADY_GUBUN_NAME")},
                                   {QStringLiteral("WORK_GUBUN")}, {QStringLiteral("REMARK")}};
    const QList<Column> penalty{{QStringLiteral("WORK_DATE")},    {QStringLiteral("CADY_NO")},
                                {QStringLiteral("SEQ_NO")},       {QStringLiteral("PENALTY_GUBUN")},
                                {QStringLiteral("PENALTY_NAME")}, {QStringLiteral("PENALTY")},
                                {QStringLiteral("REMARK")}};
    return {
        {QStringLiteral("PR_HDI020_01"),
         paramsOf({QStringLiteral("AWORK_DATE"), QStringLiteral("AU_EMP_NO"), QStringLiteral("AU_IP")}, {}, {}),
         createRoster},
        {QStringLiteral("PR_HDI020_02"), paramsOf({QStringLiteral("AWORK_DATE")}, attendance, auditStatus()), saveAttendance},
        {QStringLiteral("PR_HDI030_01"), paramsOf({}, penalty, auditStatus()), savePenalty},
    };
}

}  // namespace resort_db::procs
