// Game information of a tee slot: "2" confirms it by creating the caddie
// and cart places the back office fills later, "3" takes them back while
// nobody has been put on them. The places are the only sign of a
// confirmation, so a second one is refused and a cancel never leaves
// half the places behind.

#include "FrontDesk.h"
#include "Procedures.h"
#include "SqlUtil.h"

#include <stdexcept>

namespace resort_db::procs {
namespace {

using namespace desk;

const qint64 kMaxPlaces = 4;

QVariantMap slotOf(const In& in)
{
    return {{QStringLiteral("D"), arg(in, "APOST_DATE")},
            {QStringLiteral("C"), arg(in, "APOST_COURSE")},
            {QStringLiteral("T"), arg(in, "APOST_TIME")}};
}

const QString kSlot = QStringLiteral(" WHERE POST_DATE = :D AND POST_COURSE = :C AND POST_TIME = :T");

// One empty place; the first caddie place of the slot is written only when
// it is free, and the answer says whether this call wrote it.
bool insertPlace(QSqlDatabase& db, const char* table, const In& in, qint64 seq, const std::optional<qint64>& caddieFee,
                 bool first = false)
{
    QVariantMap p = slotOf(in);
    p.insert(QStringLiteral("SEQ_NO"), seq);
    p.insert(QStringLiteral("EMP"), arg(in, "AU_EMP_NO"));
    p.insert(QStringLiteral("IP"), arg(in, "AU_IP"));
    const bool caddie = QLatin1String(table) == QLatin1String("HA011MS");
    if (caddie)
        p.insert(QStringLiteral("AMT"), caddieFee ? QVariant(*caddieFee) : QVariant(QString()));
    const Rows q = exec(
        db,
        QStringLiteral("INSERT INTO %1 (POST_DATE, POST_COURSE, POST_TIME, SEQ_NO%2,"
                       " I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE)"
                       " VALUES (:D, :C, :T, :SEQ_NO%3, :EMP, :IP, FN_NOW(), :EMP, :IP, FN_NOW())%4")
            .arg(QLatin1String(table), caddie ? QStringLiteral(", CADY_AMT") : QString(),
                 caddie ? QStringLiteral(", :AMT") : QString(),
                 first ? QStringLiteral(" ON CONFLICT (POST_DATE, POST_COURSE, POST_TIME, SEQ_NO) DO NOTHING") : QString()),
        p);
    return q.numRowsAffected() == 1;
}

void confirm(QSqlDatabase& db, const In& in, QString& msg)
{
    const QString confirmed = QStringLiteral("이미 경기진행 정보가 확정되었습니다");
    if (scalarText(db, QStringLiteral("SELECT COUNT(*) FROM HA011MS") + kSlot, slotOf(in)).toLongLong() > 0) {
        msg = confirmed;
        return;
    }
    const qint64 caddies = numberParam(in, QStringLiteral("APOST_CADY_CNT")).value_or(0);
    const qint64 carts = numberParam(in, QStringLiteral("APOST_CART_CNT")).value_or(0);
    if (caddies < 1 || caddies > kMaxPlaces || carts < 0 || carts > kMaxPlaces) {
        msg = QStringLiteral("캐디는 1명부터, 캐디와 카트는 4까지 배치할 수 있습니다");
        return;
    }
    bool priced = false;
    const qint64 fee = setting(db, QStringLiteral("CADDIE_FEE")).toLongLong(&priced);
    const std::optional<qint64> caddieFee = priced ? std::optional<qint64>(fee) : std::nullopt;

    // The first place decides a race between two desks: the one that finds
    // it taken (once the other committed) writes nothing and is told so.
    if (!insertPlace(db, "HA011MS", in, 1, caddieFee, true)) {
        msg = confirmed;
        return;
    }
    for (qint64 seq = 2; seq <= caddies; ++seq)
        insertPlace(db, "HA011MS", in, seq, caddieFee);
    for (qint64 seq = 1; seq <= carts; ++seq)
        insertPlace(db, "HA012MS", in, seq, std::nullopt);
}

void cancel(QSqlDatabase& db, const In& in, QString& msg)
{
    const qint64 places = scalarText(db, QStringLiteral("SELECT COUNT(*) FROM HA011MS") + kSlot, slotOf(in)).toLongLong()
        + scalarText(db, QStringLiteral("SELECT COUNT(*) FROM HA012MS") + kSlot, slotOf(in)).toLongLong();
    if (places == 0) {
        msg = QStringLiteral("확정된 경기진행 정보가 없습니다");
        return;
    }
    const qint64 filled =
        scalarText(db, QStringLiteral("SELECT COUNT(*) FROM HA011MS") + kSlot + QStringLiteral(" AND CADY_NO IS NOT NULL"),
                   slotOf(in))
            .toLongLong()
        + scalarText(db, QStringLiteral("SELECT COUNT(*) FROM HA012MS") + kSlot + QStringLiteral(" AND CART_NO IS NOT NULL"),
                     slotOf(in))
              .toLongLong();
    if (filled > 0) {
        msg = QStringLiteral("캐디, 카트 배치가 완료된 팀입니다. 배치취소후 처리하십시요");
        return;
    }
    exec(db, QStringLiteral("DELETE FROM HA011MS") + kSlot, slotOf(in));
    exec(db, QStringLiteral("DELETE FROM HA012MS") + kSlot, slotOf(in));
}

void gameInfo(QSqlDatabase& db, const In& in, QHash<QString, QString>& out)
{
    const QString status = arg(in, "APOST_STATUS");
    QString msg;
    if (status == QLatin1String("2"))
        confirm(db, in, msg);
    else if (status == QLatin1String("3"))
        cancel(db, in, msg);
    else
        throw std::runtime_error(("처리구분이 올바르지 않습니다: " + status).toStdString());
    out.insert(QStringLiteral("AMSG"), msg);
}

}  // namespace

ProcedureDef procHAI010_04()
{
    QList<ProcParam> params;
    for (const char* n : {"APOST_DATE", "APOST_COURSE", "APOST_TIME", "APOST_CADY_CNT", "APOST_CART_CNT", "APOST_STATUS",
                          "AU_EMP_NO", "AU_IP"})
        params.append({QString::fromLatin1(n), ParamDir::In});
    params.append({QStringLiteral("AMSG"), ParamDir::Out});
    return {QStringLiteral("PR_HAI010_04"), params, gameInfo};
}

}  // namespace resort_db::procs
