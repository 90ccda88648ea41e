#include "PricingCore.h"
#include "SqlUtil.h"

#include <QDate>
#include <QSqlQuery>

namespace resort_db::pricing {
namespace {

QString codeName(QSqlDatabase& db, const char* head, const QString& code)
{
    if (code.isEmpty())
        return QString();
    return scalarText(db, QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = :HEAD AND DETAIL = :DETAIL"),
                      {{QStringLiteral("HEAD"), QString::fromLatin1(head)}, {QStringLiteral("DETAIL"), code}});
}

bool isCode(QSqlDatabase& db, const char* head, const QString& code)
{
    if (code.isEmpty())
        return false;
    return !scalarText(db, QStringLiteral("SELECT 'Y' FROM ZX010MS WHERE HEAD = :HEAD AND DETAIL = :DETAIL"),
                       {{QStringLiteral("HEAD"), QString::fromLatin1(head)}, {QStringLiteral("DETAIL"), code}})
                .isEmpty();
}

QString setting(QSqlDatabase& db, const QString& key)
{
    return scalarText(db, QStringLiteral("SELECT SETTING_VALUE FROM ZX090MS WHERE SETTING_KEY = :K"),
                      {{QStringLiteral("K"), key}});
}

bool isEventAccount(const QString& memberNo) { return memberNo.startsWith(QLatin1String("41")); }

QDate parseDate(const QString& text)
{
    if (text.size() != 8)
        return QDate();
    for (QChar c : text)
        if (!c.isDigit())
            return QDate();
    return QDate::fromString(text, QStringLiteral("yyyyMMdd"));
}

}  // namespace

QString dayKind(QSqlDatabase& db, const QString& date)
{
    const QString holiday = scalarText(db, QStringLiteral("SELECT HOLIDAY_YN FROM ZX020MS WHERE CALN_DATE = :D"),
                                       {{QStringLiteral("D"), date}});
    if (holiday == QLatin1String("Y"))
        return QStringLiteral("2");
    const int dow = parseDate(date).dayOfWeek();
    return (dow == 6 || dow == 7) ? QStringLiteral("1") : QStringLiteral("0");
}

QString dayPart(QSqlDatabase& db, const QString& date, const QString& course, const QString& time)
{
    const QString bu = scalarText(
        db, QStringLiteral("SELECT BU_CODE FROM CX032MS WHERE USE_DATE = :D AND COURSE_CODE = :C AND TEE_TIME = :T"),
        {{QStringLiteral("D"), date}, {QStringLiteral("C"), course}, {QStringLiteral("T"), time}});
    if (!bu.isEmpty())
        return bu;
    return time < QLatin1String("1200") ? QStringLiteral("1") : QStringLiteral("2");
}

PriceResult priceVisitor(QSqlDatabase& db, const PriceRequest& req)
{
    PriceResult r;
    if (!parseDate(req.saleDate).isValid()) {
        r.msg = QStringLiteral("영업일자가 올바르지 않습니다");
        return r;
    }

    // Member defaults of charge and discount kind.
    QString memberCharge, memberRate;
    const bool eventAccount = isEventAccount(req.memberNo);
    if (!req.memberNo.isEmpty() && !eventAccount) {
        Rows q = exec(db,
                           QStringLiteral("SELECT GOLF_CODE, GOLF_RATE_CODE FROM BB010MS"
                                          " WHERE MEMBER_NO = :M AND CANCEL_DATE IS NULL"),
                           {{QStringLiteral("M"), req.memberNo}});
        if (!q.next()) {
            r.msg = QStringLiteral("회원정보가 없습니다");
            return r;
        }
        memberCharge = q.value(0).toString();
        memberRate = q.value(1).toString();
    }

    auto pick = [&](const QString& given, const QString& member, const QString& key) {
        if (!given.isEmpty())
            return given;
        if (!member.isEmpty())
            return member;
        return setting(db, key);
    };
    r.chargeGubun = pick(req.chargeGubun, memberCharge, QStringLiteral("DEFAULT_CHARGE_GUBUN"));
    if (!isCode(db, "B0003", r.chargeGubun)) {
        r.msg = QStringLiteral("요금구분이 올바르지 않습니다");
        return r;
    }
    r.chargeGubunName = codeName(db, "B0003", r.chargeGubun);
    r.rateGubun = pick(req.rateGubun, memberRate, QStringLiteral("DEFAULT_RATE_GUBUN"));
    if (!isCode(db, "B0021", r.rateGubun)) {
        r.msg = QStringLiteral("할인구분이 올바르지 않습니다");
        return r;
    }
    r.rateGubunName = codeName(db, "B0021", r.rateGubun);
    r.roundGubun = req.roundGubun;
    if (r.roundGubun.isEmpty())
        r.roundGubun = setting(db, QStringLiteral("DEFAULT_ROUND_GUBUN"));
    if (r.roundGubun.isEmpty())
        r.roundGubun = QStringLiteral("A2");
    if (!isCode(db, "H0002", r.roundGubun)) {
        r.msg = QStringLiteral("라운드구분이 올바르지 않습니다");
        return r;
    }

    const QString part = dayPart(db, req.saleDate, req.comeCourse, req.comeTime);
    r.detailGubun = req.detailGubun.isEmpty() ? part : req.detailGubun;
    r.detailGubunName = codeName(db, "C0102", r.detailGubun);
    r.businessGubun = req.businessGubun.isEmpty() ? dayKind(db, req.saleDate) + part : req.businessGubun;
    r.businessGubunName = codeName(db, "C0021", r.businessGubun);

    // The most specific row wins; ties go to the first row entered.
    Rows t = exec(
        db,
        QStringLiteral(
            "SELECT TARIFF_SEQ, GUEST_TYPE, GREEN_FEE, EXCISE_AMT, EDU_AMT, VILLAGE_AMT, SPORTS_AMT, TOUR_AMT, ASSOC_AMT"
            " FROM HZ010MS"
            " WHERE CHARGE_GUBUN = :CHARGE"
            "   AND (DATE_FROM IS NULL OR DATE_FROM <= :SALE_DATE)"
            "   AND (DATE_TO IS NULL OR DATE_TO >= :SALE_DATE)"
            "   AND (RATE_GUBUN IS NULL OR RATE_GUBUN = :RATE)"
            "   AND (BUSINESS_GUBUN IS NULL OR BUSINESS_GUBUN = :BUSINESS)"
            "   AND (ROUND_GUBUN IS NULL OR ROUND_GUBUN = :ROUND)"
            " ORDER BY (CASE WHEN RATE_GUBUN IS NULL THEN 0 ELSE 1 END"
            "         + CASE WHEN BUSINESS_GUBUN IS NULL THEN 0 ELSE 1 END"
            "         + CASE WHEN ROUND_GUBUN IS NULL THEN 0 ELSE 1 END) DESC, TARIFF_SEQ"
            " LIMIT 1"),
        {{QStringLiteral("CHARGE"), r.chargeGubun},
         {QStringLiteral("SALE_DATE"), req.saleDate},
         {QStringLiteral("RATE"), r.rateGubun},
         {QStringLiteral("BUSINESS"), r.businessGubun},
         {QStringLiteral("ROUND"), r.roundGubun}});
    if (!t.next()) {
        r.msg = QStringLiteral("요금정보가 등록되어 있지 않습니다(요금구분 %1, 할인구분 %2, 영업구분 %3, 라운드구분 %4)")
                    .arg(r.chargeGubun, r.rateGubun, r.businessGubun, r.roundGubun);
        return r;
    }
    r.tariffSeq = t.value(0).toLongLong();
    const QString rowGuestType = t.value(1).toString();
    r.greenFee = t.value(2).toLongLong();
    r.levies = {t.value(3).toLongLong(), t.value(4).toLongLong(), t.value(5).toLongLong(),
                t.value(6).toLongLong(), t.value(7).toLongLong(), t.value(8).toLongLong()};

    if (!req.guestType.isEmpty())
        r.guestType = req.guestType;
    else if (!rowGuestType.isEmpty())
        r.guestType = rowGuestType;
    else if (eventAccount)
        r.guestType = QStringLiteral("310");
    else
        r.guestType = r.chargeGubun.startsWith(u'0') ? QStringLiteral("100") : QStringLiteral("200");
    r.guestTypeName = codeName(db, "Z0006", r.guestType);
    return r;
}

}  // namespace resort_db::pricing
