// Settlement marks: a visit loaded on a settlement desk is marked so that no
// other desk settles it at the same time. The key decides between two desks
// marking one visit at once: the one whose row is there holds the mark, the
// other is told so ("N") and writes nothing. A desk removes only its own marks.
// No closed-day check: the inquiry marks the visits of closed days too.

#include "FrontDesk.h"
#include "Procedures.h"
#include "SqlUtil.h"

#include <stdexcept>

namespace resort_db::procs {
namespace {

using namespace desk;

// The row carries this caller: the same employee and the same address. An
// empty text is stored as NULL, and no stored text is '', so '' stands for NULL.
const char* const kSameCaller =
    " AND COALESCE(U_EMP_NO, '') = COALESCE(CAST(:EMP AS TEXT), '')"
    " AND COALESCE(U_IP, '') = COALESCE(CAST(:IP AS TEXT), '')";

const char* const kKey = " WHERE SALE_DATE = :SALE_DATE AND LOCKER_NO = :LOCKER_NO AND LOCKER_SEQ = :LOCKER_SEQ";

void mark(QSqlDatabase& db, const In& in, QHash<QString, QString>& out)
{
    const QString status = arg(in, "AEDITSTATUS");
    if (status != QLatin1String("1") && status != QLatin1String("2"))
        throw std::runtime_error(("처리구분이 올바르지 않습니다: " + status).toStdString());
    const std::optional<qint64> seq = numberParam(in, QStringLiteral("ALOCKER_SEQ"));
    if (arg(in, "ASALE_DATE").isEmpty() || arg(in, "ALOCKER_NO").isEmpty() || !seq)
        throw std::runtime_error("정산할 내장객(영업일자, 락카번호, 순번)이 지정되지 않았습니다");

    QVariantMap p = VisitKey{arg(in, "ASALE_DATE"), arg(in, "ALOCKER_NO"), *seq}.params();
    p.insert(QStringLiteral("EMP"), arg(in, "AU_EMP_NO"));
    p.insert(QStringLiteral("IP"), arg(in, "AU_IP"));

    if (status == QLatin1String("2")) {
        exec(db, QStringLiteral("DELETE FROM HA090MS") + QLatin1String(kKey) + QLatin1String(kSameCaller), p);
        out.insert(QStringLiteral("AHOLD_YN"), QString());
        return;
    }

    // On PostgreSQL an insert of a key another desk has just inserted waits
    // for that desk and then does nothing once it committed; the update below
    // then finds the other desk's row and leaves it alone.
    const Rows inserted = exec(db,
                                    QStringLiteral("INSERT INTO HA090MS (SALE_DATE, LOCKER_NO, LOCKER_SEQ, I_EMP_NO, I_IP,"
                                                   " I_DATE, U_EMP_NO, U_IP, U_DATE)"
                                                   " VALUES (:SALE_DATE, :LOCKER_NO, :LOCKER_SEQ, :EMP, :IP, FN_NOW(),"
                                                   " :EMP, :IP, FN_NOW())"
                                                   " ON CONFLICT (SALE_DATE, LOCKER_NO, LOCKER_SEQ) DO NOTHING"),
                                    p);
    bool held = inserted.numRowsAffected() == 1;
    if (!held) {
        const Rows refreshed = exec(db,
                                         QStringLiteral("UPDATE HA090MS SET U_DATE = FN_NOW()") + QLatin1String(kKey)
                                             + QLatin1String(kSameCaller),
                                         p);
        held = refreshed.numRowsAffected() == 1;
    }
    out.insert(QStringLiteral("AHOLD_YN"), held ? QStringLiteral("Y") : QStringLiteral("N"));
}

}  // namespace

ProcedureDef procHAI030_06()
{
    QList<ProcParam> params;
    for (const char* n : {"ASALE_DATE", "ALOCKER_NO", "ALOCKER_SEQ", "AU_EMP_NO", "AU_IP", "AEDITSTATUS"})
        params.append({QString::fromLatin1(n), ParamDir::In});
    params.append({QStringLiteral("AHOLD_YN"), ParamDir::Out});
    return {QStringLiteral("PR_HAI030_06"), params, mark};
}

}  // namespace resort_db::procs
