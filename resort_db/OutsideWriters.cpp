#include "OutsideWriters.h"

#include "ResortDb.h"
#include "SqlUtil.h"

#include <QDate>
#include <QTime>

namespace resort_db {

namespace {

const QString kSys = QStringLiteral("SYS");
const QString kLocalIp = QStringLiteral("127.0.0.1");

QString dayPartOf(const QString& hhmm)
{
    if (hhmm < QLatin1String("1100"))
        return QStringLiteral("1");
    if (hhmm < QLatin1String("1500"))
        return QStringLiteral("2");
    return QStringLiteral("3");
}

bool isDate8(const QString& date)
{
    return date.size() == 8 && QDate::fromString(date, QStringLiteral("yyyyMMdd")).isValid();
}

}  // namespace

QStringList teeSheetTimes()
{
    QStringList times;
    for (QTime t(6, 0); t <= QTime(16, 0); t = t.addSecs(7 * 60))
        times << t.toString(QStringLiteral("HHmm"));
    return times;
}

int prepareTeeSheet(QSqlDatabase& db, const QString& date)
{
    if (!isDate8(date))
        throw SqlError(QStringLiteral("영업일자가 올바르지 않습니다: %1").arg(date));
    SqlStatement insert(db, QStringLiteral(
        "INSERT INTO CX032MS (USE_DATE, COURSE_CODE, TEE_TIME, STATUS_CODE, BU_CODE,"
        "                     I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE)"
        " VALUES (:USE_DATE, :COURSE_CODE, :TEE_TIME, 'OP', :BU_CODE,"
        "         :EMP, :IP, FN_NOW(), :EMP, :IP, FN_NOW())"));
    int written = 0;
    const QStringList times = teeSheetTimes();
    for (const QString& course : {QStringLiteral("IC"), QStringLiteral("OC")}) {
        for (const QString& time : times) {
            insert.exec({{QStringLiteral("USE_DATE"), date},
                         {QStringLiteral("COURSE_CODE"), course},
                         {QStringLiteral("TEE_TIME"), time},
                         {QStringLiteral("BU_CODE"), dayPartOf(time)},
                         {QStringLiteral("EMP"), kSys},
                         {QStringLiteral("IP"), kLocalIp}});
            ++written;
        }
    }
    return written;
}

QString bookReservation(QSqlDatabase& db, const Booking& b)
{
    if (!isDate8(b.comeDate))
        throw SqlError(QStringLiteral("예약일자가 올바르지 않습니다: %1").arg(b.comeDate));
    const bool cancelled = b.statusCode == QLatin1String("RC");
    if (!cancelled && b.statusCode != QLatin1String("RV") && b.statusCode != QLatin1String("NS"))
        throw SqlError(QStringLiteral("예약상태가 올바르지 않습니다: %1").arg(b.statusCode));

    const QString slotState = scalarText(db,
        QStringLiteral("SELECT COALESCE(STATUS_CODE, '-') FROM CX032MS"
                       " WHERE USE_DATE = :D AND COURSE_CODE = :C AND TEE_TIME = :T"),
        {{QStringLiteral("D"), b.comeDate}, {QStringLiteral("C"), b.courseCode}, {QStringLiteral("T"), b.comeTime}});
    if (slotState.isEmpty() || (!cancelled && slotState != QLatin1String("OP")))
        throw SqlError(QStringLiteral("예약할 수 없는 티타임입니다: %1 %2 %3").arg(b.comeDate, b.courseCode, b.comeTime));

    QString mobile;
    if (!b.mobileNo.isEmpty()) {
        const QString key = scalarText(db, QStringLiteral("SELECT SETTING_VALUE FROM ZX090MS WHERE SETTING_KEY = 'PROTECT_KEY'"));
        if (key.isEmpty())
            throw SqlError(QStringLiteral("개인정보 보호 키가 설정되지 않았습니다"));
        mobile = protectText(b.mobileNo, key);
    }

    // date + "R" + three digits, the next of the date
    const QString prefix = b.comeDate + u'R';
    const QString last = scalarText(db, QStringLiteral("SELECT MAX(RSV_NO) FROM CA020MS WHERE RSV_NO LIKE :P"),
                                    {{QStringLiteral("P"), prefix + QStringLiteral("___")}});
    const int next = last.isEmpty() ? 1 : last.mid(prefix.size()).toInt() + 1;
    if (next > 999)
        throw SqlError(QStringLiteral("예약번호를 더 줄 수 없습니다: %1").arg(b.comeDate));
    const QString rsvNo = prefix + QStringLiteral("%1").arg(next, 3, 10, QLatin1Char('0'));

    exec(db, QStringLiteral(
        "INSERT INTO CA020MS (RSV_NO, COME_DATE, COURSE_CODE, COME_TIME, STATUS_CODE, RSV_GUBUN, MEMBER_NO,"
        "                     ACCEPT_NO, GUEST_TYPE, CHARGE_GUBUN, RATE_GUBUN, GUEST_NAME, GUEST_ID_NO,"
        "                     GUEST_TEL_NO, VIP_YN, MOBILE_NO, PERSON_CNT, ACCEPT_NAME, ACCEPT_TEL_NO,"
        "                     RSV_WAY, AUTO_CANCEL_YN, REMARKS, I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE)"
        " VALUES (:RSV_NO, :COME_DATE, :COURSE_CODE, :COME_TIME, :STATUS_CODE, :RSV_GUBUN, :MEMBER_NO,"
        "         :ACCEPT_NO, :GUEST_TYPE, :CHARGE_GUBUN, :RATE_GUBUN, :GUEST_NAME, :GUEST_ID_NO,"
        "         :GUEST_TEL_NO, :VIP_YN, :MOBILE_NO, :PERSON_CNT, :ACCEPT_NAME, :ACCEPT_TEL_NO,"
        "         :RSV_WAY, :AUTO_CANCEL_YN, :REMARKS, :EMP, :IP, FN_NOW(), :EMP, :IP, FN_NOW())"),
         QVariantMap{{QStringLiteral("RSV_NO"), rsvNo},
                     {QStringLiteral("COME_DATE"), b.comeDate},
                     {QStringLiteral("COURSE_CODE"), b.courseCode},
                     {QStringLiteral("COME_TIME"), b.comeTime},
                     {QStringLiteral("STATUS_CODE"), b.statusCode},
                     {QStringLiteral("RSV_GUBUN"), b.rsvGubun},
                     {QStringLiteral("MEMBER_NO"), b.memberNo},
                     {QStringLiteral("ACCEPT_NO"), b.acceptNo},
                     {QStringLiteral("GUEST_TYPE"), b.guestType},
                     {QStringLiteral("CHARGE_GUBUN"), b.chargeGubun},
                     {QStringLiteral("RATE_GUBUN"), b.rateGubun},
                     {QStringLiteral("GUEST_NAME"), b.guestName},
                     {QStringLiteral("GUEST_ID_NO"), b.guestIdNo},
                     {QStringLiteral("GUEST_TEL_NO"), b.guestTelNo},
                     {QStringLiteral("VIP_YN"), b.vipYn},
                     {QStringLiteral("MOBILE_NO"), mobile},
                     {QStringLiteral("PERSON_CNT"), qint64(b.personCnt)},
                     {QStringLiteral("ACCEPT_NAME"), b.acceptName},
                     {QStringLiteral("ACCEPT_TEL_NO"), b.acceptTelNo},
                     {QStringLiteral("RSV_WAY"), b.rsvWay},
                     {QStringLiteral("AUTO_CANCEL_YN"), b.autoCancelYn},
                     {QStringLiteral("REMARKS"), b.remarks},
                     {QStringLiteral("EMP"), kSys},
                     {QStringLiteral("IP"), kLocalIp}});

    if (!cancelled)
        exec(db, QStringLiteral("UPDATE CX032MS SET STATUS_CODE = :S, U_EMP_NO = :EMP, U_IP = :IP, U_DATE = FN_NOW()"
                                " WHERE USE_DATE = :D AND COURSE_CODE = :C AND TEE_TIME = :T"),
             {{QStringLiteral("S"), b.statusCode},
              {QStringLiteral("EMP"), kSys},
              {QStringLiteral("IP"), kLocalIp},
              {QStringLiteral("D"), b.comeDate},
              {QStringLiteral("C"), b.courseCode},
              {QStringLiteral("T"), b.comeTime}});
    return rsvNo;
}

int takeDeposit(QSqlDatabase& db, const QString& rsvNo, qint64 amount, const QString& depositDate, bool refunded)
{
    if (rsvNo.isEmpty())
        throw SqlError(QStringLiteral("예약번호가 없습니다"));
    const int seq = scalarText(db, QStringLiteral("SELECT COALESCE(MAX(DEPOSIT_SEQ), 0) + 1 FROM DZ030MS WHERE RSV_NO = :R"),
                               {{QStringLiteral("R"), rsvNo}})
                        .toInt();
    exec(db, QStringLiteral(
        "INSERT INTO DZ030MS (RSV_NO, DEPOSIT_SEQ, DEPOSIT_DATE, DEPOSIT_AMT, CANCEL_YN,"
        "                     I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE)"
        " VALUES (:RSV_NO, :SEQ, :DATE, :AMT, :CANCEL_YN, :EMP, :IP, FN_NOW(), :EMP, :IP, FN_NOW())"),
         QVariantMap{{QStringLiteral("RSV_NO"), rsvNo},
                     {QStringLiteral("SEQ"), qint64(seq)},
                     {QStringLiteral("DATE"), depositDate},
                     {QStringLiteral("AMT"), amount},
                     {QStringLiteral("CANCEL_YN"), refunded ? QStringLiteral("Y") : QStringLiteral("N")},
                     {QStringLiteral("EMP"), kSys},
                     {QStringLiteral("IP"), kLocalIp}});
    return seq;
}

}  // namespace resort_db
