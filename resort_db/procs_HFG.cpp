// Procedures of the course holes and carts: one row a call, written from the
// parameters "A" + column. A new row takes the key it was sent with (a taken
// one fails on the table's key); a change or deletion finds its row by it.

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

// The saved row of `key` is written as the status says: "2" inserted, "1"
// updated (a row gone meanwhile is refused with `missing`), "3" deleted.
void saveKeyed(QSqlDatabase& db, const In& in, const QString& status, const QString& table, const QStringList& key,
               const QList<Column>& cols, const QString& missing)
{
    QVariantMap p = values(db, in, cols);
    if (status == QLatin1String("3")) {
        QVariantMap k;
        for (const QString& c : key)
            k.insert(c, p.value(c));
        exec(db, QStringLiteral("DELETE FROM ") + table + whereKey(key), k);
        return;
    }
    addAudit(p, in);
    const QStringList all = names(cols);
    if (status == QLatin1String("2")) {
        exec(db, insertSql(table, all), p);
        return;
    }
    QStringList rest;
    for (const QString& c : all)
        if (!key.contains(c))
            rest << c;
    if (exec(db, QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + setList(rest) + whereKey(key), p)
            .numRowsAffected()
        != 1)
        raise(missing);
}

// ---- PR_HFI010_01: one hole of a course ------------------------------------

QList<Column> holeColumns()
{
    QList<Column> cols{{QStringLiteral("COURSE_GUBUN")}, {QStringLiteral("HOLE")}};
    QStringList numbers{QStringLiteral("PAR"),          QStringLiteral("YDS"),        QStringLiteral("AREA1"),
                        QStringLiteral("AREA2"),        QStringLiteral("GREEN_AREA"), QStringLiteral("GREEN_COL_AREA"),
                        QStringLiteral("TEE_AREA_TOT")};
    for (int i = 1; i <= 4; ++i)
        numbers << QStringLiteral("TEE_YDS%1").arg(i);
    for (int i = 1; i <= 4; ++i)
        numbers << QStringLiteral("TEE_AREA%1").arg(i);
    numbers << QStringLiteral("FW_AREA") << QStringLiteral("ROUGH_AREA_TOT") << QStringLiteral("ROUGH_AREA1")
            << QStringLiteral("ROUGH_AREA2") << QStringLiteral("BUK_AREA_TOT");
    for (int i = 1; i <= 5; ++i)
        numbers << QStringLiteral("BUK_GN_AREA%1").arg(i);
    for (int i = 1; i <= 5; ++i)
        numbers << QStringLiteral("BUK_FW_AREA%1").arg(i);
    numbers << QStringLiteral("POND_AREA") << QStringLiteral("POND_TON") << QStringLiteral("POND_DEEP")
            << QStringLiteral("HAZARD") << QStringLiteral("CCTV_QTY") << QStringLiteral("TOP_QTY")
            << QStringLiteral("MAP_QTY") << QStringLiteral("WASH_QTY") << QStringLiteral("TONG_QTY");
    for (const QString& n : std::as_const(numbers))
        cols.append({n, Kind::Strokes});   // an empty number is stored as 0
    return cols;
}

void hole(QSqlDatabase& db, const In& in, Out&)
{
    const QString s = status(in, {"1", "2", "3"});
    if (s == QLatin1String("2")) {
        const QString no = arg(in, "AHOLE");
        if (no.size() != 1 || no.at(0) < u'1' || no.at(0) > u'9')
            raise(QStringLiteral("홀번호을(를) 정확히 입력하십시오."));
        if (scalarText(db, QStringLiteral("SELECT 'Y' FROM ZX010MS WHERE HEAD = 'C0101' AND DETAIL = :C"),
                       {{QStringLiteral("C"), arg(in, "ACOURSE_GUBUN")}})
                .isEmpty())
            raise(QStringLiteral("코스을(를) 정확히 입력하십시오."));
    }
    saveKeyed(db, in, s, QStringLiteral("HF010MS"), {QStringLiteral("COURSE_GUBUN"), QStringLiteral("HOLE")},
              holeColumns(), QStringLiteral("저장된 홀 정보가 없습니다. 다시 조회하십시오."));
}

// ---- PR_HGI010_01: one cart ---------------------------------------------

QList<Column> cartColumns()
{
    return {{QStringLiteral("CART_NO")}, {QStringLiteral("CART_NAME")}, {QStringLiteral("RUN_YN")}, {QStringLiteral("REMARK")}};
}

void cart(QSqlDatabase& db, const In& in, Out&)
{
    const QString s = status(in, {"1", "2", "3"});
    if (s == QLatin1String("2") && arg(in, "ACART_NO").isEmpty())
        raise(QStringLiteral("카트번호을(를) 먼저 입력하십시오."));
    // a deleted cart's postings keep their number and name
    saveKeyed(db, in, s, QStringLiteral("HG010MS"), {QStringLiteral("CART_NO")}, cartColumns(),
              QStringLiteral("저장된 카트 정보가 없습니다. 다시 조회하십시오."));
}

}  // namespace

QList<ProcedureDef> familyHFG()
{
    return {
        {QStringLiteral("PR_HFI010_01"), paramsOf({}, holeColumns(), auditStatus()), hole},
        {QStringLiteral("PR_HGI010_01"), paramsOf({}, cartColumns(), auditStatus()), cart},
    };
}

}  // namespace resort_db::procs
