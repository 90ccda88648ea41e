// Procedures of the settlement corrections: the back office removes what an
// interrupted settlement left behind. The marks of a date (all of them, or
// one visit's when the caller names it) and a visit's settlement row, unless
// money was taken for that settlement: then the front desk's cancel is the
// way back, since it also undoes the payment.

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

const char* const kVisitWhere = " WHERE SALE_DATE = :SALE_DATE AND LOCKER_NO = :LOCKER_NO AND LOCKER_SEQ = :LOCKER_SEQ";

QString requireDate(const In& in)
{
    const QString date = arg(in, "ASALE_DATE");
    if (!isDate8(date))
        raise(QStringLiteral("영업일자을(를) 정확히 입력하십시오."));
    return date;
}

// ---- PR_HID010_01: settlement marks ------------------------------------------

void removeMarks(QSqlDatabase& db, const In& in, Out&)
{
    status(in, {"3"});
    const QString date = requireDate(in);
    const QString locker = arg(in, "ALOCKER_NO");
    const std::optional<qint64> seq = numberParam(in, QStringLiteral("ALOCKER_SEQ"));
    if (locker.isEmpty() && !seq) {
        exec(db, QStringLiteral("DELETE FROM HA090MS WHERE SALE_DATE = :D"), {{QStringLiteral("D"), date}});
        return;
    }
    // half a visit would take the whole date's marks with it
    if (locker.isEmpty() || !seq)
        raise(QStringLiteral("락카번호와 락카순번을 함께 지정하십시오."));
    exec(db, QStringLiteral("DELETE FROM HA090MS") + QLatin1String(kVisitWhere),
         desk::VisitKey{date, locker, *seq}.params());
}

// ---- PR_HID020_01: a visit's settlement row --------------------------------------

// Payment rows of the visit, or of any visit of the settlement its row
// belongs to (the merged-away rows of a paid unit carry no money of their own).
bool settlementHasPayments(QSqlDatabase& db, const desk::VisitKey& key)
{
    return scalarText(db,
                      QStringLiteral("SELECT COUNT(*) FROM HA050MS P"
                                     " WHERE P.SALE_DATE = :SALE_DATE"
                                     "   AND ((P.LOCKER_NO = :LOCKER_NO AND P.LOCKER_SEQ = :LOCKER_SEQ)"
                                     "     OR EXISTS (SELECT 1 FROM HA070MS V"
                                     "                  JOIN HA070MS M ON M.SALE_DATE = V.SALE_DATE AND M.PAY_NO = V.PAY_NO"
                                     "                 WHERE V.SALE_DATE = :SALE_DATE AND V.LOCKER_NO = :LOCKER_NO"
                                     "                   AND V.LOCKER_SEQ = :LOCKER_SEQ"
                                     "                   AND M.LOCKER_NO = P.LOCKER_NO AND M.LOCKER_SEQ = P.LOCKER_SEQ))"),
                      key.params())
               .toLongLong()
           > 0;
}

void removeSettlementRow(QSqlDatabase& db, const In& in, Out&)
{
    status(in, {"3"});
    const QString date = requireDate(in);
    const std::optional<qint64> seq = numberParam(in, QStringLiteral("ALOCKER_SEQ"));
    if (arg(in, "ALOCKER_NO").isEmpty() || !seq)
        raise(QStringLiteral("정산할 내장객(영업일자, 락카번호, 순번)이 지정되지 않았습니다"));
    if (desk::isDayClosed(db, date))
        raise(QString::fromUtf8(desk::kDayClosed));
    const desk::VisitKey key{date, arg(in, "ALOCKER_NO"), *seq};
    if (settlementHasPayments(db, key))
        raise(QStringLiteral("입금이 완료된 내장객이 존재하여 처리할수 없습니다."));

    exec(db, QStringLiteral("DELETE FROM HA070MS") + QLatin1String(kVisitWhere), key.params());
    QVariantMap p = key.params();
    addAudit(p, in);
    exec(db,
         QStringLiteral("UPDATE HA010MS SET PAY_YN = 'N', CHECKOUT_TIME = NULL, U_EMP_NO = :AU_EMP, U_IP = :AU_IP,"
                        " U_DATE = FN_NOW()")
             + QLatin1String(kVisitWhere),
         p);
    exec(db,
         QStringLiteral("DELETE FROM HA101MS WHERE SALE_DATE = :SALE_DATE AND LOCKER_NO_PLUS = :LOCKER_NO"
                        " AND LOCKER_SEQ = :LOCKER_SEQ"),
         key.params());
}

QList<ProcParam> inParams(std::initializer_list<const char*> names)
{
    QList<ProcParam> params;
    for (const char* n : names)
        params.append({QString::fromLatin1(n), ParamDir::In});
    return params;
}

}  // namespace

QList<ProcedureDef> familyHID()
{
    return {
        // the visit's key at the end, optional: without it the whole date
        {QStringLiteral("PR_HID010_01"),
         inParams({"ASALE_DATE", "AU_EMP_NO", "AU_IP", "AEDITSTATUS", "ALOCKER_NO", "ALOCKER_SEQ"}), removeMarks},
        {QStringLiteral("PR_HID020_01"),
         inParams({"ASALE_DATE", "ALOCKER_NO", "ALOCKER_SEQ", "AU_EMP_NO", "AU_IP", "AEDITSTATUS"}),
         removeSettlementRow},
    };
}

}  // namespace resort_db::procs
