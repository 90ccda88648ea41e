// A package meal coupon sent to a phone: the coupon line remembers the
// number (the dialog lists it as the saved one) and every send is recorded
// as it was asked for. Nothing is really sent from here.

#include "FrontDesk.h"
#include "Procedures.h"
#include "SqlUtil.h"

#include <stdexcept>

namespace resort_db::procs {
namespace {

using namespace desk;

const char* const kParams[] = {"AUPJANG_CODE", "AGUBUN",    "ARSV_NO",   "ACHARGE_NAME", "ACOME_DATE",
                               "ACOME_TIME",   "AGUEST_NAME", "ATEL_NO", "ACOUPON_NO",   "AREMARKS",
                               "AU_EMP_NO",    "AU_IP",     "AEDITSTATUS"};

// At least ten digits once the dashes and blanks are gone, and nothing else.
bool isPhoneNumber(QString text)
{
    text.remove(u'-');
    text.remove(u' ');
    if (text.size() < 10)
        return false;
    for (QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

bool insertSend(QSqlDatabase& db, const In& in)
{
    const QVariantMap coupon{{QStringLiteral("R"), arg(in, "ARSV_NO")}, {QStringLiteral("N"), arg(in, "ACOUPON_NO")}};
    QVariantMap p;
    for (const char* n : kParams)
        if (QLatin1String(n) != QLatin1String("AEDITSTATUS"))
            p.insert(QString::fromLatin1(n), arg(in, n));
    p.insert(QStringLiteral("SEND_SEQ"),
             scalarText(db, QStringLiteral("SELECT COALESCE(MAX(SEND_SEQ), 0) + 1 FROM CA023MS WHERE RSV_NO = :R AND COUPON_NO = :N"),
                        coupon)
                 .toLongLong());
    const Rows q = exec(
        db,
        QStringLiteral("INSERT INTO CA023MS (RSV_NO, COUPON_NO, SEND_SEQ, UPJANG_CODE, GUBUN, CHARGE_NAME, COME_DATE,"
                       " COME_TIME, GUEST_NAME, TEL_NO, REMARKS, SEND_DATE, I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE)"
                       " VALUES (:ARSV_NO, :ACOUPON_NO, :SEND_SEQ, :AUPJANG_CODE, :AGUBUN, :ACHARGE_NAME, :ACOME_DATE,"
                       " :ACOME_TIME, :AGUEST_NAME, :ATEL_NO, :AREMARKS, FN_NOW(), :AU_EMP_NO, :AU_IP, FN_NOW(),"
                       " :AU_EMP_NO, :AU_IP, FN_NOW())"
                       " ON CONFLICT (RSV_NO, COUPON_NO, SEND_SEQ) DO NOTHING"),
        p);
    return q.numRowsAffected() == 1;
}

void sendCoupon(QSqlDatabase& db, const In& in, QHash<QString, QString>&)
{
    const QString status = arg(in, "AEDITSTATUS");
    if (status == QLatin1String("3"))
        return;
    if (status != QLatin1String("1") && status != QLatin1String("2"))
        throw std::runtime_error(("처리구분이 올바르지 않습니다: " + status).toStdString());
    const QVariantMap coupon{{QStringLiteral("R"), arg(in, "ARSV_NO")}, {QStringLiteral("N"), arg(in, "ACOUPON_NO")}};
    if (scalarText(db, QStringLiteral("SELECT 'Y' FROM CA022MS WHERE RSV_NO = :R AND COUPON_NO = :N"), coupon).isEmpty())
        throw std::runtime_error("쿠폰정보가 없습니다");
    if (!isPhoneNumber(arg(in, "ATEL_NO")))
        throw std::runtime_error("쿠폰발송 핸드폰번호을(를) 정확히 입력하십시오.");

    QVariantMap p = coupon;
    p.insert(QStringLiteral("TEL_NO"), arg(in, "ATEL_NO"));
    p.insert(QStringLiteral("EMP"), arg(in, "AU_EMP_NO"));
    p.insert(QStringLiteral("IP"), arg(in, "AU_IP"));
    exec(db,
         QStringLiteral("UPDATE CA022MS SET TEL_NO = :TEL_NO, U_EMP_NO = :EMP, U_IP = :IP, U_DATE = FN_NOW()"
                        " WHERE RSV_NO = :R AND COUPON_NO = :N"),
         p);
    // a send another desk numbered meanwhile is seen once it committed: the number is drawn once more
    if (!insertSend(db, in) && !insertSend(db, in))
        throw SqlError(QStringLiteral("CA023MS (RSV_NO=%1, COUPON_NO=%2) 이(가) 이미 존재합니다")
                           .arg(arg(in, "ARSV_NO"), arg(in, "ACOUPON_NO")),
                       true);
}

}  // namespace

ProcedureDef procHAH011_01()
{
    QList<ProcParam> params;
    for (const char* n : kParams)
        params.append({QString::fromLatin1(n), ParamDir::In});
    return {QStringLiteral("PR_HAH011_01"), params, sendCoupon};
}

}  // namespace resort_db::procs
