// Demo rows of the reservations family, written the way the reservation
// system writes them: tee sheets from three days back to a week ahead, and
// the day's bookings on both courses (members, non-members, two teams of
// today's group event, two packages with coupon lines, an early-bird guest,
// a member with companions, a delegated booking, a no-show, a cancellation,
// a member with a deposit, the first team of the morning and a late-morning
// pair), plus two bookings for tomorrow.

#include "DemoEvents.h"
#include "OutsideWriters.h"

namespace resort_db::demo_detail {

namespace {

struct Slot {
    int dayOffset;
    const char* course;
    int timeIndex;  // position in the prepared tee sheet
};

}  // namespace

void loadCA(DemoLoader& d)
{
    QSqlDatabase& db = d.db();
    for (int offset = -3; offset <= 7; ++offset)
        prepareTeeSheet(db, d.today().addDays(offset).toString(QStringLiteral("yyyyMMdd")));

    const QStringList times = teeSheetTimes();
    const auto booking = [&](const Slot& s) {
        Booking b;
        b.comeDate = d.today().addDays(s.dayOffset).toString(QStringLiteral("yyyyMMdd"));
        b.courseCode = QString::fromLatin1(s.course);
        b.comeTime = times.at(s.timeIndex);
        b.rateGubun = QStringLiteral("00");
        b.rsvWay = QStringLiteral("1");
        return b;
    };
    const auto member = [&](Booking b, const char* memberNo, const char* name, const char* charge, const char* mobile) {
        b.rsvGubun = QStringLiteral("01");
        b.memberNo = QString::fromLatin1(memberNo);
        b.acceptNo = b.memberNo;
        b.guestType = QStringLiteral("100");
        b.chargeGubun = QString::fromLatin1(charge);
        b.guestName = QString::fromUtf8(name);
        b.acceptName = b.guestName;
        b.mobileNo = QString::fromLatin1(mobile);
        return b;
    };
    const auto guest = [&](Booking b, const char* name, const char* mobile) {
        b.rsvGubun = QStringLiteral("02");
        b.guestType = QStringLiteral("200");
        b.chargeGubun = QStringLiteral("10");
        b.guestName = QString::fromUtf8(name);
        b.acceptName = b.guestName;
        b.mobileNo = QString::fromLatin1(mobile);
        return b;
    };
    const auto group = [&](Booking b, int event, const char* booker) {
        b.rsvGubun = QStringLiteral("03");
        b.memberNo = demoEventNo(d, event);
        b.guestType = QStringLiteral("310");
        b.chargeGubun = QStringLiteral("20");
        b.guestName = QString::fromUtf8(booker);
        b.acceptName = b.guestName;
        return b;
    };

    Booking noShow = member(booking({0, "IC", 1}), "0010080001", "윤서준", "05", "01067890123");
    noShow.statusCode = QStringLiteral("NS");
    noShow.personCnt = 2;
    bookReservation(db, noShow);

    Booking members = member(booking({0, "IC", 9}), "0010010001", "김민준", "00", "01023456789");
    members.personCnt = 3;
    members.vipYn = QStringLiteral("Y");
    members.remarks = QStringLiteral("가족 동반 라운딩");
    bookReservation(db, members);

    bookReservation(db, guest(booking({0, "IC", 10}), "홍길동", "01011112222"));

    bookReservation(db, group(booking({0, "OC", 11}), 1, "하늬산악회 총무 강단체"));
    bookReservation(db, group(booking({0, "OC", 12}), 1, "하늬산악회 총무 강단체"));

    Booking package = guest(booking({0, "IC", 16}), "서패키지", "01033334444");
    package.rsvGubun = QStringLiteral("05");
    package.chargeGubun = QStringLiteral("22");
    package.personCnt = 2;
    const QString packageRsv = bookReservation(db, package);

    Booking cancelled = guest(booking({0, "OC", 20}), "이취소", "01055556666");
    cancelled.statusCode = QStringLiteral("RC");
    bookReservation(db, cancelled);

    Booking deposit = member(booking({0, "IC", 24}), "1020040001", "이도윤", "02", "01056789012");
    deposit.personCnt = 4;
    const QString depositRsv = bookReservation(db, deposit);
    takeDeposit(db, depositRsv, 100000, d.today().addDays(-5).toString(QStringLiteral("yyyyMMdd")));
    takeDeposit(db, depositRsv, 30000, d.today().addDays(-4).toString(QStringLiteral("yyyyMMdd")), true);

    // the OUT course has members and guests too, and the kinds the desk remaps by the reservation
    Booking early = guest(booking({0, "OC", 3}), "오새벽", "01077778888");
    early.chargeGubun = QStringLiteral("88");   // early bird: every visitor becomes "88"
    early.personCnt = 2;
    bookReservation(db, early);
    Booking companions = member(booking({0, "OC", 14}), "0010010003", "김하준", "01", "01045678901");
    companions.remarks = QStringLiteral("동반자 3명");   // companions without membership become "95"
    bookReservation(db, companions);
    Booking delegated = member(booking({0, "IC", 20}), "0010010004", "김지우", "04", "01056781234");
    delegated.guestType = QStringLiteral("200");
    delegated.guestName = QStringLiteral("박위임");   // played on the member's letter of delegation: "04"
    delegated.personCnt = 3;
    bookReservation(db, delegated);
    // a protocol guests' package ("42": its first coupon is a dinner), at the hotel since yesterday
    Booking stay = guest(booking({0, "OC", 18}), "한패키지", "01099990000");
    stay.rsvGubun = QStringLiteral("05");
    stay.chargeGubun = QStringLiteral("42");
    stay.personCnt = 2;
    const QString stayRsv = bookReservation(db, stay);

    // the first team of the morning (settled before noon) and a late-morning pair that takes one of its lockers again
    Booking first = member(booking({0, "IC", 2}), "0010070001", "정하은", "00", "01070701234");
    first.personCnt = 3;
    bookReservation(db, first);
    Booking late = guest(booking({0, "IC", 45}), "남궁민", "01024681357");
    late.personCnt = 2;
    bookReservation(db, late);

    // the OUT course booked at the IN course's 07:10 as well, and the afternoon (day part "2") still to come
    Booking sameTime = guest(booking({0, "OC", 10}), "백동시", "01013572468");
    sameTime.personCnt = 3;
    bookReservation(db, sameTime);
    Booking afternoon = guest(booking({0, "IC", 47}), "박오후", "01086420975");
    afternoon.personCnt = 2;
    bookReservation(db, afternoon);
    bookReservation(db, guest(booking({0, "OC", 50}), "송오후", "01097531357"));
    // and the evening (day part "3")
    Booking evening = guest(booking({0, "OC", 79}), "문저녁", "01036925814");
    evening.personCnt = 3;
    bookReservation(db, evening);

    bookReservation(db, member(booking({1, "IC", 9}), "0010010001", "김민준", "00", "01023456789"));
    bookReservation(db, group(booking({1, "OC", 11}), 2, "미래상사 총무과"));

    // the package behind the package booking, and its two meal coupons
    const QString pkgRsvNo = QStringLiteral("P") + d.todayText() + QStringLiteral("001");
    d.insert(QStringLiteral("CA010MS"), {{QStringLiteral("RSV_NO"), pkgRsvNo},
                                        {QStringLiteral("CHECKIN_DATE"), d.todayText()}});
    const auto coupon = [&](const QString& rsvNo, const QString& pkg, const Booking& b, const char* no, const char* meal,
                            const QString& tel) {
        d.insert(QStringLiteral("CA022MS"),
                 {{QStringLiteral("RSV_NO"), rsvNo},
                  {QStringLiteral("COUPON_NO"), QStringLiteral("C") + d.todayText() + QString::fromLatin1(no)},
                  {QStringLiteral("PKG_RSV_NO"), pkg},
                  {QStringLiteral("UPJANG_CODE"), QStringLiteral("2001")},
                  {QStringLiteral("CHARGE_GUBUN"), b.chargeGubun},
                  {QStringLiteral("COME_DATE"), b.comeDate},
                  {QStringLiteral("COME_TIME"), b.comeTime},
                  {QStringLiteral("GUEST_NAME"), b.guestName},
                  {QStringLiteral("TEL_NO"), tel},
                  {QStringLiteral("REMARKS"), QString::fromLatin1(meal)},
                  {QStringLiteral("FOOD_YN"), QStringLiteral("Y")}});
    };
    coupon(packageRsv, pkgRsvNo, package, "01", "1R", QString());
    coupon(packageRsv, pkgRsvNo, package, "02", "2R", QString());

    // its coupons: the dinner, already sent once, and breakfast on the golf day
    const QString stayPkgNo = QStringLiteral("P") + d.todayText() + QStringLiteral("002");
    d.insert(QStringLiteral("CA010MS"), {{QStringLiteral("RSV_NO"), stayPkgNo},
                                        {QStringLiteral("CHECKIN_DATE"), d.today().addDays(-1).toString(QStringLiteral("yyyyMMdd"))}});
    const QString sentTo = QStringLiteral("010-9999-0000");
    coupon(stayRsv, stayPkgNo, stay, "03", "1R", sentTo);
    coupon(stayRsv, stayPkgNo, stay, "04", "2R", QString());
    d.insert(QStringLiteral("CA023MS"), {{QStringLiteral("RSV_NO"), stayRsv},
                                        {QStringLiteral("COUPON_NO"), QStringLiteral("C") + d.todayText() + QStringLiteral("03")},
                                        {QStringLiteral("SEND_SEQ"), qint64(1)},
                                        {QStringLiteral("UPJANG_CODE"), QStringLiteral("2002")},
                                        {QStringLiteral("GUBUN"), QStringLiteral("가온한식당(석식)")},
                                        {QStringLiteral("CHARGE_NAME"), QStringLiteral("의전(만찬)")},
                                        {QStringLiteral("COME_DATE"), stay.comeDate},
                                        {QStringLiteral("COME_TIME"), stay.comeTime},
                                        {QStringLiteral("GUEST_NAME"), stay.guestName},
                                        {QStringLiteral("TEL_NO"), sentTo},
                                        {QStringLiteral("REMARKS"), QStringLiteral("1R")},
                                        {QStringLiteral("SEND_DATE"), d.todayText() + QStringLiteral("063000")}});
}

}  // namespace resort_db::demo_detail
