/*
 * Works out a visitor's green fee from the calendar, the tee slot, the member's defaults and the
 * tariff table. priceVisitor settles each kind in turn, checks the codes, derives the day kind and
 * day part, then takes the best matching tariff row and its levies. Pricing refusals are returned
 * in the result's msg and end the work at once, so the order of the steps decides which fields are
 * filled. The small rules are kept apart from their queries: dayKind and dayPart look their value
 * up themselves, while priceVisitor feeds the same rules from one combined statement.
 */
#include "PricingCore.h"
#include "SqlUtil.h"

#include <QDate>
#include <QSqlQuery>

namespace resort_db::pricing {
namespace {

// An empty code has no name and costs no query. Needed only when no tariff row is found, since the
// tariff statement brings the names along otherwise.
QString codeName(QSqlDatabase& db, const char* head, const QString& code)
{
    if (code.isEmpty())
        return QString();
    return scalarText(db, QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = :HEAD AND DETAIL = :DETAIL"),
                      {{QStringLiteral("HEAD"), QString::fromLatin1(head)}, {QStringLiteral("DETAIL"), code}});
}

QString setting(QSqlDatabase& db, const QString& key)
{
    return scalarText(db, QStringLiteral("SELECT SETTING_VALUE FROM ZX090MS WHERE SETTING_KEY = :K"),
                      {{QStringLiteral("K"), key}});
}

// "4100001" is an event account, for example; an empty number is not.
bool isEventAccount(const QString& memberNo) { return memberNo.startsWith(QLatin1String("41")); }

// Anything but eight digits gives an invalid date, and so does an impossible day such as
// "20240230". Callers test isValid() or rely on dayOfWeek() being 0.
QDate parseDate(const QString& text)
{
    if (text.size() != 8)
        return QDate();
    for (QChar c : text)
        if (!c.isDigit())
            return QDate();
    return QDate::fromString(text, QStringLiteral("yyyyMMdd"));
}

// The calendar's holiday mark wins over the weekday, so a holiday on a Saturday is "2", not "1".
// An invalid date has weekday 0 and counts as "0".
QString dayKindOf(const QString& holidayYn, const QString& date)
{
    if (holidayYn == QLatin1String("Y"))
        return QStringLiteral("2");
    const int dow = parseDate(date).dayOfWeek();
    return (dow == 6 || dow == 7) ? QStringLiteral("1") : QStringLiteral("0");
}

// The times are compared as text, which works only for four digits with a leading zero: "0930" is
// before "1200", but "930" would sort after it. Noon itself is "2", and an empty time gives "1".
QString dayPartOf(const QString& bu, const QString& time)
{
    if (!bu.isEmpty())
        return bu;
    return time < QLatin1String("1200") ? QStringLiteral("1") : QStringLiteral("2");
}

}  // namespace

QString dayKind(QSqlDatabase& db, const QString& date)
{
    return dayKindOf(scalarText(db, QStringLiteral("SELECT HOLIDAY_YN FROM ZX020MS WHERE CALN_DATE = :D"),
                                {{QStringLiteral("D"), date}}),
                     date);
}

QString dayPart(QSqlDatabase& db, const QString& date, const QString& course, const QString& time)
{
    const QString bu = scalarText(
        db, QStringLiteral("SELECT BU_CODE FROM CX032MS WHERE USE_DATE = :D AND COURSE_CODE = :C AND TEE_TIME = :T"),
        {{QStringLiteral("D"), date}, {QStringLiteral("C"), course}, {QStringLiteral("T"), time}});
    return dayPartOf(bu, time);
}

// Callers must test ok() before using the fee. Checks run in the order sale date, member, charge
// kind, discount kind, round kind, tariff, and the first one that fails sets msg.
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
    // Event accounts are not looked up in BB010MS and so have no defaults of their own. A
    // cancelled membership is filtered out by the query and is refused like an unknown number.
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

    // The caller's value wins, then the member's, then the setting. The setting is queried only
    // when both others are empty, which saves a round trip.
    auto pick = [&](const QString& given, const QString& member, const QString& key) {
        if (!given.isEmpty())
            return given;
        if (!member.isEmpty())
            return member;
        return setting(db, key);
    };
    // Every look-up a visitor's price needs before its tariff, in one statement:
    // a desk's server is a round trip away. A code's name reads "" when the
    // code exists without one, NULL when it does not exist.
    const QString charge = pick(req.chargeGubun, memberCharge, QStringLiteral("DEFAULT_CHARGE_GUBUN"));
    const QString rate = pick(req.rateGubun, memberRate, QStringLiteral("DEFAULT_RATE_GUBUN"));
    // A member has no default for the round kind. The fixed code steps in when the setting is
    // empty too, and it must still exist in the code table like any other.
    QString round = req.roundGubun;
    if (round.isEmpty())
        round = setting(db, QStringLiteral("DEFAULT_ROUND_GUBUN"));
    if (round.isEmpty())
        round = QStringLiteral("A2");
    Rows k = exec(
        db,
        QStringLiteral(
            "SELECT (SELECT COALESCE(DETAIL_NAME, '') FROM ZX010MS WHERE HEAD = 'B0003' AND DETAIL = :CHARGE),"
            " (SELECT COALESCE(DETAIL_NAME, '') FROM ZX010MS WHERE HEAD = 'B0021' AND DETAIL = :RATE),"
            " (SELECT 'Y' FROM ZX010MS WHERE HEAD = 'H0002' AND DETAIL = :ROUND),"
            " (SELECT HOLIDAY_YN FROM ZX020MS WHERE CALN_DATE = :SALE_DATE),"
            " (SELECT BU_CODE FROM CX032MS WHERE USE_DATE = :SALE_DATE AND COURSE_CODE = :COURSE AND TEE_TIME = :TIME)"
            " FROM DUAL"),
        {{QStringLiteral("CHARGE"), charge},
         {QStringLiteral("RATE"), rate},
         {QStringLiteral("ROUND"), round},
         {QStringLiteral("SALE_DATE"), req.saleDate},
         {QStringLiteral("COURSE"), req.comeCourse},
         {QStringLiteral("TIME"), req.comeTime}});
    // Subqueries that find nothing give NULL columns rather than no row, so the one row of DUAL is
    // there to be read.
    k.next();
    // Existence is judged by NULL, not by empty text; a code entered without a name must still
    // pass.
    const bool chargeKnown = !k.isNull(0), rateKnown = !k.isNull(1), roundKnown = !k.isNull(2);
    const QString chargeName = k.text(0), rateName = k.text(1), holiday = k.text(3), bu = k.text(4);
    // Ended only after the texts were copied out, and before the tariff statement starts.
    k.finish();

    // From here each code is stored before its check and its name after it, so a refusal shows the
    // offending code without a name.
    r.chargeGubun = charge;
    if (!chargeKnown) {
        r.msg = QStringLiteral("요금구분이 올바르지 않습니다");
        return r;
    }
    r.chargeGubunName = chargeName;
    r.rateGubun = rate;
    if (!rateKnown) {
        r.msg = QStringLiteral("할인구분이 올바르지 않습니다");
        return r;
    }
    r.rateGubunName = rateName;
    r.roundGubun = round;
    if (!roundKnown) {
        r.msg = QStringLiteral("라운드구분이 올바르지 않습니다");
        return r;
    }

    const QString part = dayPartOf(bu, req.comeTime);
    r.detailGubun = req.detailGubun.isEmpty() ? part : req.detailGubun;
    // Day kind and day part joined: a Saturday morning is "1" + "1" = "11", a holiday afternoon
    // "2" + "2" = "22". Known kinds in the request replace the derived ones separately.
    r.businessGubun = req.businessGubun.isEmpty() ? dayKindOf(holiday, req.saleDate) + part : req.businessGubun;

    // Without a guest type of its own or the row's, the visitor's kind decides.
    const QString guestDefault = eventAccount ? QStringLiteral("310")
        : r.chargeGubun.startsWith(u'0')     ? QStringLiteral("100")
                                              : QStringLiteral("200");

    // The most specific row wins; ties go to the first row entered.
    Rows t = exec(
        db,
        QStringLiteral(
            "SELECT T.TARIFF_SEQ, T.GUEST_TYPE, T.GREEN_FEE, T.EXCISE_AMT, T.EDU_AMT, T.VILLAGE_AMT, T.SPORTS_AMT,"
            " T.TOUR_AMT, T.ASSOC_AMT,"
            " (SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'C0102' AND DETAIL = :DETAIL),"
            " (SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'C0021' AND DETAIL = :BUSINESS),"
            " (SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'Z0006'"
            "     AND DETAIL = COALESCE(:GUEST, T.GUEST_TYPE, :GUEST_DEFAULT))"
            " FROM HZ010MS T"
            " WHERE T.CHARGE_GUBUN = :CHARGE"
            "   AND (T.DATE_FROM IS NULL OR T.DATE_FROM <= :SALE_DATE)"
            "   AND (T.DATE_TO IS NULL OR T.DATE_TO >= :SALE_DATE)"
            "   AND (T.RATE_GUBUN IS NULL OR T.RATE_GUBUN = :RATE)"
            "   AND (T.BUSINESS_GUBUN IS NULL OR T.BUSINESS_GUBUN = :BUSINESS)"
            "   AND (T.ROUND_GUBUN IS NULL OR T.ROUND_GUBUN = :ROUND)"
            " ORDER BY (CASE WHEN T.RATE_GUBUN IS NULL THEN 0 ELSE 1 END"
            "         + CASE WHEN T.BUSINESS_GUBUN IS NULL THEN 0 ELSE 1 END"
            "         + CASE WHEN T.ROUND_GUBUN IS NULL THEN 0 ELSE 1 END) DESC, T.TARIFF_SEQ"
            " LIMIT 1"),
        {{QStringLiteral("CHARGE"), r.chargeGubun},
         {QStringLiteral("SALE_DATE"), req.saleDate},
         {QStringLiteral("RATE"), r.rateGubun},
         {QStringLiteral("BUSINESS"), r.businessGubun},
         {QStringLiteral("ROUND"), r.roundGubun},
         {QStringLiteral("DETAIL"), r.detailGubun},
         {QStringLiteral("GUEST"), req.guestType},
         {QStringLiteral("GUEST_DEFAULT"), guestDefault}});
    // A NULL kind in a tariff row fits every visitor but scores nothing. A row that names discount
    // and round scores 2 and beats one that names only the business kind with 1, whatever their
    // TARIFF_SEQ. Without any row the two names must be fetched separately, and the fee stays -1.
    if (!t.next()) {
        t.finish();
        r.detailGubunName = codeName(db, "C0102", r.detailGubun);
        r.businessGubunName = codeName(db, "C0021", r.businessGubun);
        r.msg = QStringLiteral("요금정보가 등록되어 있지 않습니다(요금구분 %1, 할인구분 %2, 영업구분 %3, 라운드구분 %4)")
                    .arg(r.chargeGubun, r.rateGubun, r.businessGubun, r.roundGubun);
        return r;
    }
    r.detailGubunName = t.text(9);
    r.businessGubunName = t.text(10);
    r.guestTypeName = t.text(11);
    r.tariffSeq = t.value(0).toLongLong();
    const QString rowGuestType = t.value(1).toString();
    r.greenFee = t.value(2).toLongLong();
    // The order must follow the members of Levies: excise, edu, village, sports, tour, assoc. A
    // NULL amount converts to 0.
    r.levies = {t.value(3).toLongLong(), t.value(4).toLongLong(), t.value(5).toLongLong(),
                t.value(6).toLongLong(), t.value(7).toLongLong(), t.value(8).toLongLong()};

    // The same precedence as the COALESCE that fetched guestTypeName; change both together, or
    // code and name will disagree.
    if (!req.guestType.isEmpty())
        r.guestType = req.guestType;
    else if (!rowGuestType.isEmpty())
        r.guestType = rowGuestType;
    else
        r.guestType = guestDefault;
    return r;
}

}  // namespace resort_db::pricing
