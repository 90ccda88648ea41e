// The walk-in reservation the check-in creates for a tee slot nobody
// booked. Its number (date + "W" + three digits) is drawn inside the
// caller's transaction, so a rolled-back save leaves no reservation and the
// number is drawn again. Refusals answer a code and a text and write nothing.

#include "FrontDesk.h"
#include "ProtectKey.h"
#include "Procedures.h"
#include "SqlUtil.h"

#include <stdexcept>

namespace resort_db::procs {
namespace {

using namespace desk;

const char* const kParams[] = {
    "ASTATUS_CODE", "AACCEPT_NO",   "AMEMBER_NO",    "AGUEST_TYPE",   "ACHARGE_GUBUN", "ARATE_GUBUN",
    "ACOME_DATE",   "ACOME_TIME",   "ACOURSE_CODE",  "AGUEST_NAME",   "AGUEST_ID_NO",  "AGUEST_TEL_NO",
    "AVIP_YN",      "AMOBILE_NO",   "APERSON_CNT",   "AACCEPT_NAME",  "AACCEPT_TEL_NO", "ARSV_GUBUN",
    "ARSV_WAY",     "AAUTO_CANCEL_YN", "AREMARKS",   "AU_EMP_NO",     "AU_IP",         "AEDITSTATUS"};

struct Refusal {
    const char* code;
    QString text;
};

// The checks of a walk-in, in their order; none when it may be written.
// *last gets the date's last walk-in number, read with them.
std::optional<Refusal> refusalOf(QSqlDatabase& db, const In& in, QString* last)
{
    const QString date = arg(in, "ACOME_DATE");
    const QVariantMap slot{{QStringLiteral("D"), date},
                           {QStringLiteral("C"), arg(in, "ACOURSE_CODE")},
                           {QStringLiteral("T"), arg(in, "ACOME_TIME")}};
    if (arg(in, "AEDITSTATUS") != QLatin1String("2"))
        return Refusal{"9001", QStringLiteral("처리구분이 올바르지 않습니다")};
    // Every check that reads, in one statement (a desk's server is a round trip
    // away); the refusals keep their order.
    QVariantMap p = slot;
    p.insert(QStringLiteral("S"), arg(in, "ASTATUS_CODE"));
    const QString prefix = date + u'W';
    p.insert(QStringLiteral("LO"), prefix + QStringLiteral("000"));
    p.insert(QStringLiteral("HI"), prefix + QStringLiteral("999"));
    p.insert(QStringLiteral("P"), prefix + QStringLiteral("___"));
    Rows q = exec(
        db,
        QStringLiteral(
            "SELECT (SELECT CLOSE_YN FROM HC010MS WHERE SALE_DATE = :D),"
            " CASE WHEN EXISTS (SELECT 1 FROM CX032MS S JOIN ZX010MS C ON C.HEAD = 'C0103'"
            "  AND C.DETAIL = S.STATUS_CODE WHERE S.USE_DATE = :D AND S.COURSE_CODE = :C AND S.TEE_TIME = :T"
            "  AND C.ITEM4 = 'Y') THEN 'Y' ELSE 'N' END,"
            " CASE WHEN EXISTS (SELECT 1 FROM CA020MS R JOIN ZX010MS C ON C.HEAD = 'C0103'"
            "  AND C.DETAIL = R.STATUS_CODE WHERE R.COME_DATE = :D AND R.COURSE_CODE = :C AND R.COME_TIME = :T"
            "  AND C.ITEM7 = 'Y') THEN 'Y' ELSE 'N' END,"
            " CASE WHEN EXISTS (SELECT 1 FROM ZX010MS WHERE HEAD = 'C0103' AND DETAIL = :S AND ITEM7 = 'Y')"
            "  THEN 'Y' ELSE 'N' END,"
            // the range keeps it a key search: LIKE alone reads every booking on SQLite
            " (SELECT MAX(RSV_NO) FROM CA020MS WHERE RSV_NO BETWEEN :LO AND :HI AND RSV_NO LIKE :P)"
            " FROM DUAL"),
        p);
    q.next();
    const bool closed = q.value(0).toString() == QLatin1String("Y");
    const bool slotOpen = q.value(1).toString() == QLatin1String("Y");
    const bool booked = q.value(2).toString() == QLatin1String("Y");
    const bool statusLive = q.value(3).toString() == QLatin1String("Y");
    *last = q.text(4);
    q.finish();
    if (closed)
        return Refusal{"1004", QString::fromUtf8(kDayClosed)};
    if (!slotOpen)
        return Refusal{"1002", QStringLiteral("예약할 수 없는 티타임입니다")};
    if (booked)
        return Refusal{"1001", QStringLiteral("이미 예약된 티타임입니다. 다시 조회하십시오.")};
    if (arg(in, "AGUEST_NAME").isEmpty())
        return Refusal{"1003", QStringLiteral("예약자명이 없습니다")};
    if (!statusLive)
        return Refusal{"1005", QStringLiteral("예약상태가 올바르지 않습니다")};
    return std::nullopt;
}

// The next walk-in number of the date after `last`, written only when it is still free.
bool insertWalkIn(QSqlDatabase& db, const In& in, const QString& last, QString* rsvNo)
{
    const QString prefix = arg(in, "ACOME_DATE") + u'W';
    const int next = last.isEmpty() ? 1 : last.mid(prefix.size()).toInt() + 1;
    if (next > 999)
        throw std::runtime_error("워크인 예약번호를 더 줄 수 없습니다");
    *rsvNo = prefix + QStringLiteral("%1").arg(next, 3, 10, QLatin1Char('0'));

    QVariantMap p;
    for (const char* n : kParams) {
        const QString name = QString::fromLatin1(n);
        if (name != QLatin1String("AEDITSTATUS"))
            p.insert(name, in.value(name));
    }
    p.insert(QStringLiteral("RSV_NO"), *rsvNo);
    if (arg(in, "AVIP_YN").isEmpty())
        p.insert(QStringLiteral("AVIP_YN"), QStringLiteral("N"));
    p.insert(QStringLiteral("AMOBILE_NO"), protectedValue(db, arg(in, "AMOBILE_NO")));
    const std::optional<qint64> persons = numberParam(in, QStringLiteral("APERSON_CNT"));
    p.insert(QStringLiteral("APERSON_CNT"), persons ? QVariant(*persons) : QVariant(QString()));
    const Rows q = exec(
        db,
        QStringLiteral(
            "INSERT INTO CA020MS (RSV_NO, COME_DATE, COURSE_CODE, COME_TIME, STATUS_CODE, RSV_GUBUN, MEMBER_NO,"
            " ACCEPT_NO, GUEST_TYPE, CHARGE_GUBUN, RATE_GUBUN, GUEST_NAME, GUEST_ID_NO, GUEST_TEL_NO, VIP_YN,"
            " MOBILE_NO, PERSON_CNT, ACCEPT_NAME, ACCEPT_TEL_NO, RSV_WAY, AUTO_CANCEL_YN, REMARKS,"
            " I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE)"
            " VALUES (:RSV_NO, :ACOME_DATE, :ACOURSE_CODE, :ACOME_TIME, :ASTATUS_CODE, :ARSV_GUBUN, :AMEMBER_NO,"
            " :AACCEPT_NO, :AGUEST_TYPE, :ACHARGE_GUBUN, :ARATE_GUBUN, :AGUEST_NAME, :AGUEST_ID_NO, :AGUEST_TEL_NO,"
            " :AVIP_YN, :AMOBILE_NO, :APERSON_CNT, :AACCEPT_NAME, :AACCEPT_TEL_NO, :ARSV_WAY, :AAUTO_CANCEL_YN,"
            " :AREMARKS, :AU_EMP_NO, :AU_IP, FN_NOW(), :AU_EMP_NO, :AU_IP, FN_NOW())"
            " ON CONFLICT (RSV_NO) DO NOTHING"),
        p);
    return q.numRowsAffected() == 1;
}

void walkIn(QSqlDatabase& db, const In& in, QHash<QString, QString>& out)
{
    out.insert(QStringLiteral("ARSV_NO"), QString());
    // Another desk may take the number (or the slot) meanwhile: its row is
    // seen once it committed, so the checks run again before the second draw.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QString last;
        if (const std::optional<Refusal> r = refusalOf(db, in, &last)) {
            out.insert(QStringLiteral("AMSGCODE"), QString::fromLatin1(r->code));
            out.insert(QStringLiteral("AMSG"), r->text);
            return;
        }
        QString rsvNo;
        if (insertWalkIn(db, in, last, &rsvNo)) {
            out.insert(QStringLiteral("ARSV_NO"), rsvNo);
            out.insert(QStringLiteral("AMSGCODE"), QStringLiteral("0000"));
            out.insert(QStringLiteral("AMSG"), QString());
            return;
        }
    }
    throw SqlError(QStringLiteral("CA020MS (RSV_NO) 이(가) 이미 존재합니다"), true);
}

}  // namespace

ProcedureDef procCAI020_01()
{
    QList<ProcParam> params{{QStringLiteral("ARSV_NO"), ParamDir::InOut}};
    for (const char* n : kParams)
        params.append({QString::fromLatin1(n), ParamDir::In});
    params.append({QStringLiteral("AMSGCODE"), ParamDir::Out});
    params.append({QStringLiteral("AMSG"), ParamDir::Out});
    return {QStringLiteral("PR_CAI020_01"), params, walkIn};
}

}  // namespace resort_db::procs
