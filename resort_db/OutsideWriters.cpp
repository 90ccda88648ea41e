/*
 * Writes tee times, golf reservations, deposits, outlet bills, hotel stays and closed golf sales
 * straight into their tables, stamped as system entries. Each public writer checks its input and
 * the rows it depends on first, throws SqlError when they do not fit, and only then inserts. The
 * order of calls matters: a reservation needs a tee sheet slot, a bill charged to a locker needs
 * an unpaid visit, and closing the day needs golf sales lines. The SQL calls FN_NOW, so the
 * connection must have been through initConnection. No transaction is opened here; the caller
 * decides which statements stand or fall together.
 */
#include "OutsideWriters.h"
#include "ProtectKey.h"

#include "ResortDb.h"
#include "SqlUtil.h"

#include "platform/TaxSplit.h"

#include <QDate>
#include <QTime>

#include <optional>

namespace resort_db {

namespace {

// These two fill the employee and address columns for both entry and update in the rows written
// here.
const QString kSys = QStringLiteral("SYS");
const QString kLocalIp = QStringLiteral("127.0.0.1");

// Compares as text, which orders correctly only for zero-padded four-digit times: "0900" sorts
// before "1100", but "900" would sort after it. Each bound belongs to the later part, so on the
// tee sheet 1054 gives "1", 1101 and 1459 give "2", and 1506 gives "3".
QString dayPartOf(const QString& hhmm)
{
    if (hhmm < QLatin1String("1100"))
        return QStringLiteral("1");
    if (hhmm < QLatin1String("1500"))
        return QStringLiteral("2");
    return QStringLiteral("3");
}

// Accepts real calendar days only, so "20240230" is refused. The fixed eight characters also
// matter to the number prefixes built from a date, whose length decides where the counter starts.
bool isDate8(const QString& date)
{
    return date.size() == 8 && QDate::fromString(date, QStringLiteral("yyyyMMdd")).isValid();
}

}  // namespace

// Runs from 0600 in steps of seven minutes. The last entry is 1555, because the next step, 1602,
// is past the 1600 limit; that makes 86 times.
QStringList teeSheetTimes()
{
    // Built on the first call and kept for the life of the program; callers get a copy of the
    // list.
    static const QStringList times = [] {
        QStringList all;
        for (QTime t(6, 0); t <= QTime(16, 0); t = t.addSecs(7 * 60))
            all << t.toString(QStringLiteral("HHmm"));
        return all;
    }();
    return times;
}

// Lays out both courses for one date with every slot open ('OP'), the state bookReservation
// requires. The statement has no clause for slots the date already has, so it is meant for a date
// without a sheet.
int prepareTeeSheet(QSqlDatabase& db, const QString& date)
{
    if (!isDate8(date))
        throw SqlError(QStringLiteral("영업일자가 올바르지 않습니다: %1").arg(date));
    // the whole sheet in one statement, the clock read once: a few round trips, not one per tee time
    const QStringList times = teeSheetTimes();
    QStringList rows;
    QVariantMap values{{QStringLiteral("USE_DATE"), date}, {QStringLiteral("EMP"), kSys}, {QStringLiteral("IP"), kLocalIp}};
    // Each tee time gets its own numbered pair of placeholders, because the VALUES list is built
    // as text while the values stay bound. For i = 3 the row is (:T3, :B3), bound to "0621" and
    // "1".
    for (int i = 0; i < times.size(); ++i) {
        rows << QStringLiteral("(:T%1, :B%1)").arg(i);
        values.insert(QStringLiteral("T%1").arg(i), times.at(i));
        values.insert(QStringLiteral("B%1").arg(i), dayPartOf(times.at(i)));
    }
    values.insert(QStringLiteral("NOW"), scalarText(db, QStringLiteral("SELECT FN_NOW() FROM DUAL")));
    // SQLite names the columns of a bare VALUES list column1, column2 and so on: C.column1 is the
    // course, T.column1 the time and T.column2 its day part. The cross join pairs each course with
    // each time.
    exec(db,
         QStringLiteral("INSERT INTO CX032MS (USE_DATE, COURSE_CODE, TEE_TIME, STATUS_CODE, BU_CODE,"
                        "                     I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE)"
                        " SELECT :USE_DATE, C.column1, T.column1, 'OP', T.column2, :EMP, :IP, :NOW, :EMP, :IP, :NOW"
                        " FROM (VALUES ('IC'), ('OC')) AS C CROSS JOIN (VALUES %1) AS T")
             .arg(rows.join(QStringLiteral(", "))),
         values);
    // Worked out from the list, not reported by the database: 86 times on two courses give 172.
    return int(times.size()) * 2;
}

// Stores one reservation and returns its new number. 'RV' and 'NS' need an open slot and take it;
// 'RC' records a cancelled reservation, which needs the slot to exist but neither requires it open
// nor changes it.
QString bookReservation(QSqlDatabase& db, const Booking& b)
{
    if (!isDate8(b.comeDate))
        throw SqlError(QStringLiteral("예약일자가 올바르지 않습니다: %1").arg(b.comeDate));
    const bool cancelled = b.statusCode == QLatin1String("RC");
    if (!cancelled && b.statusCode != QLatin1String("RV") && b.statusCode != QLatin1String("NS"))
        throw SqlError(QStringLiteral("예약상태가 올바르지 않습니다: %1").arg(b.statusCode));

    // The '-' stands in for a NULL status, so an empty answer can only mean there is no such slot
    // or its status is an empty text. Without it, a cancelled booking on a slot with NULL status
    // would be refused as if the slot were missing.
    const QString slotState = scalarText(db,
        QStringLiteral("SELECT COALESCE(STATUS_CODE, '-') FROM CX032MS"
                       " WHERE USE_DATE = :D AND COURSE_CODE = :C AND TEE_TIME = :T"),
        {{QStringLiteral("D"), b.comeDate}, {QStringLiteral("C"), b.courseCode}, {QStringLiteral("T"), b.comeTime}});
    if (slotState.isEmpty() || (!cancelled && slotState != QLatin1String("OP")))
        throw SqlError(QStringLiteral("예약할 수 없는 티타임입니다: %1 %2 %3").arg(b.comeDate, b.courseCode, b.comeTime));

    // The row must store this result, not b.mobileNo as it came in.
    const QString mobile = protectedValue(db, b.mobileNo);

    // date + "R" + three digits, the next of the date
    const QString prefix = b.comeDate + u'R';
    // The three underscores match exactly three characters, so numbers of another length stay out
    // of the search. MAX compares text, which agrees with numeric order because the counter is
    // zero-padded.
    const QString last = scalarText(db, QStringLiteral("SELECT MAX(RSV_NO) FROM CA020MS WHERE RSV_NO LIKE :P"),
                                    {{QStringLiteral("P"), prefix + QStringLiteral("___")}});
    // The prefix is nine characters long, so "20240501R007" leaves "007" and the next number is
    // "20240501R008". Cancelled reservations count too, and gaps below the highest number are not
    // filled.
    const int next = last.isEmpty() ? 1 : last.mid(prefix.size()).toInt() + 1;
    // A fourth digit would no longer match the search pattern above, and the same number would
    // then be given out again.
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

    // Copies the reservation's status onto the slot. That takes it out of 'OP', so the next
    // booking of the same time is refused by the check above.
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

// Adds one deposit row to a reservation and returns its sequence number. A refunded deposit keeps
// its amount and is marked 'Y' in CANCEL_YN, which FN_DZH030_02 leaves out: 100000 kept and 50000
// refunded sum to 100000. Only an empty reservation number is refused; that the reservation
// exists, and the date and amount, are up to the caller.
int takeDeposit(QSqlDatabase& db, const QString& rsvNo, qint64 amount, const QString& depositDate, bool refunded)
{
    if (rsvNo.isEmpty())
        throw SqlError(QStringLiteral("예약번호가 없습니다"));
    // COALESCE makes the first deposit number 1. Refunded rows count as well, so their numbers are
    // not reused.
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

namespace {

// The open visit of a locker on a date: its last visit, when that is unpaid.
std::optional<qint64> openVisitSeq(QSqlDatabase& db, const QString& date, const QString& locker)
{
    // PAY_YN is tested after the row is read, not in the WHERE clause. Filtering there would pick
    // an older unpaid visit: with visit 1 unpaid and visit 2 paid, the answer must be none, not 1.
    QSqlQuery q = exec(db,
                       QStringLiteral("SELECT LOCKER_SEQ, PAY_YN FROM HA010MS WHERE SALE_DATE = :D AND LOCKER_NO = :L"
                                      " ORDER BY LOCKER_SEQ DESC LIMIT 1"),
                       {{QStringLiteral("D"), date}, {QStringLiteral("L"), locker}});
    if (!q.next() || q.value(1).toString() != QLatin1String("N"))
        return std::nullopt;
    return q.value(0).toLongLong();
}

}  // namespace

// Posts one outlet bill to three tables: its lines to IA010MS, one payment row to IA020MS and its
// heading to HA030MS. The first two use the outlet and terminal codes converted through JA020MS,
// while HA030MS keeps the codes passed in; the bill number is the same in all three. An empty
// locker leaves the bill without a visit. Returns the amount put in HA030MS.
qint64 postOutletBill(QSqlDatabase& db, const QString& date, const QString& outlet, const QString& pos,
                      const QString& bill, const QList<OutletLine>& lines, const QString& locker,
                      const QString& enteredAt)
{
    if (!isDate8(date))
        throw SqlError(QStringLiteral("영업일자가 올바르지 않습니다: %1").arg(date));
    // accountingCloseGolfDay takes lines of 2001 in IA010MS as the sign that a day is closed, so
    // that outlet is not posted from here. The test is on the code passed in, before conversion.
    if (outlet == QLatin1String("2001"))
        throw SqlError(QStringLiteral("골프프론트(2001)의 전표는 업장 포스가 올리지 않습니다"));
    if (pos.isEmpty() || bill.isEmpty() || lines.isEmpty())
        throw SqlError(QStringLiteral("업장 전표가 올바르지 않습니다: %1 %2 %3").arg(outlet, pos, bill));
    QSqlQuery codes = exec(db,
                           QStringLiteral("SELECT MULTI_UPJANG_CODE, MULTI_POS_NO FROM JA020MS"
                                          " WHERE UPJANG_CODE = :U AND POS_NO = :P"),
                           {{QStringLiteral("U"), outlet}, {QStringLiteral("P"), pos}});
    // Both converted codes are required; a missing row and a row with either code empty are
    // refused alike.
    if (!codes.next() || codes.value(0).toString().isEmpty() || codes.value(1).toString().isEmpty())
        throw SqlError(QStringLiteral("포스 변환정보(JA020MS)가 없습니다: %1 %2").arg(outlet, pos));
    const QString salesOutlet = codes.value(0).toString();
    const QString salesPos = codes.value(1).toString();

    // Stays unset for a bill without a locker. A locker that is named must have an open visit, and
    // this is settled before the first insert so a refused bill leaves no rows.
    std::optional<qint64> visitSeq;
    if (!locker.isEmpty()) {
        visitSeq = openVisitSeq(db, date, locker);
        if (!visitSeq)
            throw SqlError(QStringLiteral("정산되지 않은 내장객이 없는 락카입니다: %1").arg(locker));
    }

    // One time for all rows of the bill, either the caller's or a single clock reading. Calling
    // FN_NOW in each statement could give the lines and the heading different seconds.
    const QString stamp = enteredAt.isEmpty() ? scalarText(db, QStringLiteral("SELECT FN_NOW() FROM DUAL")) : enteredAt;
    // Prepared once and run again for each line in the loop below.
    SqlStatement line(db, QStringLiteral(
        "INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, MENU_CODE, UNIT_AMT,"
        "                     SALE_QTY, DC_RATE, DC_AMT, SALE_AMT, NET_AMT, COOK_METHOD,"
        "                     I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE)"
        " VALUES (:SALE_DATE, :UPJANG_CODE, :POS_NO, :BILL_NO, :BILL_SEQ, :SALE_YN, :MENU_CODE, :UNIT_AMT,"
        "         :SALE_QTY, :DC_RATE, :DC_AMT, :SALE_AMT, :NET_AMT, :COOK_METHOD,"
        "         :EMP, :IP, :STAMP, :EMP, :IP, :STAMP)"));
    qint64 valid = 0;
    qint64 voided = 0;
    // Kept apart from the sum because a valid bill can come to zero, for example when a line of
    // 10000 is discounted by 10000. Such a bill still gets its payment row and 'Y'.
    bool anyValid = false;
    qint64 seq = 0;
    for (const OutletLine& l : lines) {
        // The discount amount alone lowers the price; dcRate is only stored. Two at 12000 less
        // 2000 give 22000.
        const qint64 amount = l.unitAmt * l.qty - l.dcAmt;
        (l.voided ? voided : valid) += amount;
        anyValid = anyValid || !l.voided;
        // Voided lines are written too, with their full amount and SALE_YN 'N', and they use up a
        // BILL_SEQ, which starts at 1. COOK_METHOD carries the line's caddie flag.
        line.exec(QVariantMap{{QStringLiteral("SALE_DATE"), date},
                              {QStringLiteral("UPJANG_CODE"), salesOutlet},
                              {QStringLiteral("POS_NO"), salesPos},
                              {QStringLiteral("BILL_NO"), bill},
                              {QStringLiteral("BILL_SEQ"), ++seq},
                              {QStringLiteral("SALE_YN"), l.voided ? QStringLiteral("N") : QStringLiteral("Y")},
                              {QStringLiteral("MENU_CODE"), l.menuCode},
                              {QStringLiteral("UNIT_AMT"), l.unitAmt},
                              {QStringLiteral("SALE_QTY"), l.qty},
                              {QStringLiteral("DC_RATE"), l.dcRate},
                              {QStringLiteral("DC_AMT"), l.dcAmt},
                              {QStringLiteral("SALE_AMT"), amount},
                              {QStringLiteral("NET_AMT"), taxSplit(amount).net},
                              {QStringLiteral("COOK_METHOD"), l.caddie ? QStringLiteral("Y") : QStringLiteral("N")},
                              {QStringLiteral("EMP"), kSys},
                              {QStringLiteral("IP"), kLocalIp},
                              {QStringLiteral("STAMP"), stamp}});
    }

    // The payment covers the valid lines only, so a bill whose lines are all voided has no row in
    // IA020MS.
    if (anyValid)
        exec(db, QStringLiteral(
            "INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, LINE_SEQ, PAY_CODE, SALE_AMT, PAY_SEQ,"
            "                     I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE)"
            " VALUES (:SALE_DATE, :UPJANG_CODE, :POS_NO, :BILL_NO, 1, '180', :AMT, NULL,"
            "         :EMP, :IP, :STAMP, :EMP, :IP, :STAMP)"),
             QVariantMap{{QStringLiteral("SALE_DATE"), date},
                         {QStringLiteral("UPJANG_CODE"), salesOutlet},
                         {QStringLiteral("POS_NO"), salesPos},
                         {QStringLiteral("BILL_NO"), bill},
                         {QStringLiteral("AMT"), valid},
                         {QStringLiteral("EMP"), kSys},
                         {QStringLiteral("IP"), kLocalIp},
                         {QStringLiteral("STAMP"), stamp}});

    // With 22000 valid and 5000 voided, 22000 is posted. When all lines are voided, their sum is
    // posted instead and the heading gets SALE_YN 'N', so the size of the voided bill stays
    // visible.
    const qint64 posted = anyValid ? valid : voided;
    // A bill without a visit passes an empty text here, not 0, which would read as a visit number.
    const QVariant seqValue = visitSeq ? QVariant(*visitSeq) : QVariant(QString());
    // Without a locker, TEMP_LOCKER_NO gets "999" and DECI_LOCKER_NO stays empty; with one, both
    // hold that locker. The two sequence columns share the one :SEQ value.
    exec(db, QStringLiteral(
        "INSERT INTO HA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SEQ_NO, SALE_YN, SALE_AMT, SAVE_GUBUN,"
        "                     TEMP_LOCKER_NO, TEMP_LOCKER_SEQ, DECI_LOCKER_NO, DECI_LOCKER_SEQ,"
        "                     I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE)"
        " VALUES (:SALE_DATE, :UPJANG_CODE, :POS_NO, :BILL_NO, '0001', :SALE_YN, :AMT, '1',"
        "         :TEMP_NO, :SEQ, :DECI_NO, :SEQ, :EMP, :IP, :STAMP, :EMP, :IP, :STAMP)"),
         QVariantMap{{QStringLiteral("SALE_DATE"), date},
                     {QStringLiteral("UPJANG_CODE"), outlet},
                     {QStringLiteral("POS_NO"), pos},
                     {QStringLiteral("BILL_NO"), bill},
                     {QStringLiteral("SALE_YN"), anyValid ? QStringLiteral("Y") : QStringLiteral("N")},
                     {QStringLiteral("AMT"), posted},
                     {QStringLiteral("TEMP_NO"), locker.isEmpty() ? QStringLiteral("999") : locker},
                     {QStringLiteral("DECI_NO"), locker},
                     {QStringLiteral("SEQ"), seqValue},
                     {QStringLiteral("EMP"), kSys},
                     {QStringLiteral("IP"), kLocalIp},
                     {QStringLiteral("STAMP"), stamp}});
    return posted;
}

// Records a hotel stay and, when asked, its transfer row for golf charges. Returns the reservation
// number used, which callers need when they left it empty.
QString checkInHotelGuest(QSqlDatabase& db, const HotelStay& stay)
{
    // The check-out date may be empty, but a date that is given must be real. The order of the two
    // dates is not compared.
    if (!isDate8(stay.checkinDate) || (!stay.checkoutDate.isEmpty() && !isDate8(stay.checkoutDate)))
        throw SqlError(QStringLiteral("투숙일자가 올바르지 않습니다: %1 %2").arg(stay.checkinDate, stay.checkoutDate));
    // A building with no row in DZ021MS gives an empty answer and is refused just like one not
    // marked 'Y'.
    if (stay.room.isEmpty()
        || scalarText(db, QStringLiteral("SELECT EXIST_ROOM FROM DZ021MS WHERE UPJANG_CODE = :U AND DONG_GUBUN = :B"),
                      {{QStringLiteral("U"), stay.upjangCode}, {QStringLiteral("B"), stay.building}})
               != QLatin1String("Y"))
        throw SqlError(QStringLiteral("객실이 없는 동입니다: %1 %2").arg(stay.upjangCode, stay.building));
    // ROOM_NO is the building followed directly by the room: building "A" and room "101" give
    // "A101". The occupancy check must use this joined form, since that is what the table stores.
    const QString roomNo = stay.building + stay.room;
    // Only a stay that is now in house needs the room to be free; one already over is stored with
    // OUT_YN 'Y' whoever is in the room.
    if (stay.inHouse
        && !scalarText(db, QStringLiteral("SELECT RSV_NO FROM DA010MS WHERE UPJANG_CODE = :U AND ROOM_NO = :R"
                                          " AND OUT_YN = 'N'"),
                       {{QStringLiteral("U"), stay.upjangCode}, {QStringLiteral("R"), roomNo}})
                .isEmpty())
        throw SqlError(QStringLiteral("이미 재실중인 객실입니다: %1 %2").arg(stay.upjangCode, roomNo));

    QString rsvNo = stay.rsvNo;
    if (rsvNo.isEmpty()) {
        // The count runs per check-in date across all UPJANG_CODE values, as the search does not
        // filter on it. After "H20240501012" comes "H20240501013".
        const QString prefix = QStringLiteral("H") + stay.checkinDate;
        const QString last = scalarText(db, QStringLiteral("SELECT MAX(RSV_NO) FROM DA010MS WHERE RSV_NO LIKE :P"),
                                        {{QStringLiteral("P"), prefix + QStringLiteral("___")}});
        const int next = last.isEmpty() ? 1 : last.mid(prefix.size()).toInt() + 1;
        rsvNo = prefix + QStringLiteral("%1").arg(next, 3, 10, QLatin1Char('0'));
    }
    exec(db, QStringLiteral(
        "INSERT INTO DA010MS (UPJANG_CODE, RSV_NO, MANAGE_NO, ROOM_NO, OUT_YN, MEMBER_NO, MEMBER_NAME, GUEST_NAME,"
        "                     CHECKIN_DATE, CHECKOUT_DATE, MOBILE_TEL, I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE)"
        " VALUES (:UPJANG_CODE, :RSV_NO, :MANAGE_NO, :ROOM_NO, :OUT_YN, :MEMBER_NO, :MEMBER_NAME, :GUEST_NAME,"
        "         :CHECKIN_DATE, :CHECKOUT_DATE, :MOBILE_TEL, :EMP, :IP, FN_NOW(), :EMP, :IP, FN_NOW())"),
         QVariantMap{{QStringLiteral("UPJANG_CODE"), stay.upjangCode},
                     {QStringLiteral("RSV_NO"), rsvNo},
                     {QStringLiteral("MANAGE_NO"), stay.manageNo},
                     {QStringLiteral("ROOM_NO"), roomNo},
                     {QStringLiteral("OUT_YN"), stay.inHouse ? QStringLiteral("N") : QStringLiteral("Y")},
                     {QStringLiteral("MEMBER_NO"), stay.memberNo},
                     {QStringLiteral("MEMBER_NAME"), stay.memberName},
                     {QStringLiteral("GUEST_NAME"), stay.guestName},
                     {QStringLiteral("CHECKIN_DATE"), stay.checkinDate},
                     {QStringLiteral("CHECKOUT_DATE"), stay.checkoutDate},
                     {QStringLiteral("MOBILE_TEL"), stay.mobileTel},
                     {QStringLiteral("EMP"), kSys},
                     {QStringLiteral("IP"), kLocalIp}});

    if (stay.golfTransfer) {
        // With all three target fields empty, the stay is its own target. If even one is filled,
        // all three are taken as given, including the empty ones. The stay's own target uses
        // rsvNo, not stay.rsvNo, which is empty when the number was drawn above.
        const bool itself = stay.toUpjangCode.isEmpty() && stay.toRsvNo.isEmpty() && stay.toManageNo.isEmpty();
        exec(db, QStringLiteral(
            "INSERT INTO DA050DT (UPJANG_CODE, RSV_NO, MANAGE_NO, MENU_CODE, TO_UPJANG_CODE, TO_RSV_NO, TO_MANAGE_NO,"
            "                     I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE)"
            " VALUES (:UPJANG_CODE, :RSV_NO, :MANAGE_NO, '2001', :TO_UPJANG, :TO_RSV, :TO_MANAGE,"
            "         :EMP, :IP, FN_NOW(), :EMP, :IP, FN_NOW())"),
             QVariantMap{{QStringLiteral("UPJANG_CODE"), stay.upjangCode},
                         {QStringLiteral("RSV_NO"), rsvNo},
                         {QStringLiteral("MANAGE_NO"), stay.manageNo},
                         {QStringLiteral("TO_UPJANG"), itself ? stay.upjangCode : stay.toUpjangCode},
                         {QStringLiteral("TO_RSV"), itself ? rsvNo : stay.toRsvNo},
                         {QStringLiteral("TO_MANAGE"), itself ? stay.manageNo : stay.toManageNo},
                         {QStringLiteral("EMP"), kSys},
                         {QStringLiteral("IP"), kLocalIp}});
    }
    return rsvNo;
}

// Copies the day's golf lines from HA020MS into IA010MS under outlet 2001 and returns how many
// there were. Each visit becomes one bill named after its locker and sequence: locker "045", visit
// 2 gives "0452D", and the lines keep their LINE_SEQ as BILL_SEQ.
int accountingCloseGolfDay(QSqlDatabase& db, const QString& date)
{
    if (!isDate8(date))
        throw SqlError(QStringLiteral("영업일자가 올바르지 않습니다: %1").arg(date));
    // Meant for the INSERT, which names all three values; the two queries before it use only :D
    // and pass a map of their own.
    const QVariantMap p{{QStringLiteral("D"), date}, {QStringLiteral("EMP"), kSys}, {QStringLiteral("IP"), kLocalIp}};
    // The copied lines are themselves the mark of a closed day, so finding one is enough. This
    // check keeps a second run from copying the sales twice.
    if (!scalarText(db, QStringLiteral("SELECT 'Y' FROM IA010MS WHERE SALE_DATE = :D AND UPJANG_CODE = '2001' LIMIT 1"),
                    {{QStringLiteral("D"), date}})
             .isEmpty())
        throw SqlError(QStringLiteral("회계 마감된 영업일자입니다: %1").arg(date));
    const int lines = scalarText(db, QStringLiteral("SELECT COUNT(*) FROM HA020MS WHERE SALE_DATE = :D"),
                                 {{QStringLiteral("D"), date}})
                          .toInt();
    // A day without lines would leave nothing in IA010MS to show that it was closed, so it is
    // refused instead of returning 0.
    if (lines < 1)
        throw SqlError(QStringLiteral("회계 마감할 매출이 없습니다: %1").arg(date));
    // LOCKER_SEQ is one digit (the desk's bill numbers rely on it).
    exec(db,
         QStringLiteral("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, MENU_CODE,"
                        "                     UNIT_AMT, SALE_QTY, SALE_AMT, NET_AMT,"
                        "                     I_EMP_NO, I_IP, I_DATE, U_EMP_NO, U_IP, U_DATE)"
                        " SELECT SALE_DATE, '2001', '01', LOCKER_NO || CAST(LOCKER_SEQ AS TEXT) || 'D', LINE_SEQ, 'Y',"
                        "        MENU_CODE, UNIT_AMT, SALE_QTY, SALE_AMT, NET_AMT, :EMP, :IP, FN_NOW(), :EMP, :IP, FN_NOW()"
                        " FROM HA020MS WHERE SALE_DATE = :D"),
         p);
    return lines;
}

}  // namespace resort_db
